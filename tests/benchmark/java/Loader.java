// Started by the launcher: prints the same line as the first thing it does.
public class Loader {
    public static void main(String[] args) {
        System.out.println("first line from Java");
    }
}
