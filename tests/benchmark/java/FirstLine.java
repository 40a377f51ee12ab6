// Started by the java command: prints its line as the first thing it does.
public class FirstLine {
    public static void main(String[] args) {
        System.out.println("first line from Java");
    }
}
