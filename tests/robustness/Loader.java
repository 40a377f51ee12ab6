// The bootstrap class of the hostile-input launches: shows that Loader.main ran
// and with which arguments.
public class Loader {
    public static void main(String[] arguments) {
        System.out.println("Loader.main:" + String.join("|", arguments));
    }
}
