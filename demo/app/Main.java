// The demo application: greets the user and shows what it was started with.
public class Main {
    public static void main(String[] args) {
        System.out.println("Hello from the demo application!");
        System.out.println("Running on Java " + System.getProperty("java.version")
                + " (" + System.getProperty("java.vm.name") + ")");
        if (args.length == 0) {
            System.out.println("No arguments were given.");
        }
        for (int i = 0; i < args.length; i++) {
            System.out.println("Argument " + (i + 1) + ": " + args[i]);
        }
    }
}
