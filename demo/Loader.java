import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

// The demo's bootstrap class: args[0] is the application jar, the remaining
// arguments belong to the application's own main. The class loader over the
// jar asks the system class loader first, whose class path is the
// configuration's [CLASSPATH]: that lists demo.jar, so no class file in the
// folder the program is started from can come first.
public class Loader {
    public static void main(String[] args) throws Exception {
        URL jar = new File(args[0]).toURI().toURL();
        URLClassLoader applicationLoader = new URLClassLoader(new URL[] {jar}, Loader.class.getClassLoader());
        Thread.currentThread().setContextClassLoader(applicationLoader);
        Class<?> mainClass = Class.forName("Main", true, applicationLoader);
        Method main = mainClass.getMethod("main", String[].class);
        main.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
    }
}
