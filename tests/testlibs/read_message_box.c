/* read_message_box <caption>
 *
 * Finds the message box with the given caption among the top-level windows
 * and prints what a user sees of it, one line each: the caption, then every
 * visible control as its class and its text. Line breaks inside a text are
 * written as \n (and \r), so that each control stays on one line:
 *
 *   caption=Launch Error
 *   Static=Could not open config file.\nPlease contact support:\n...
 *   Button=OK
 *
 * A static control that holds an icon is written as "Static+icon".
 *
 * Exit status 1 when no such window is there. Run under the same Wine prefix
 * as the program that shows the box. */
#include <windows.h>

#include <stdio.h>

static void printEscaped(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text == '\n') {
            fputs("\\n", stdout);
        } else if (*text == '\r') {
            fputs("\\r", stdout);
        } else {
            putchar(*text);
        }
    }
}

static int holdsIcon(HWND control, const char* className) {
    return lstrcmpiA(className, "Static") == 0 && SendMessageA(control, STM_GETICON, 0, 0) != 0;
}

static BOOL CALLBACK printControl(HWND control, LPARAM unused) {
    char className[256];
    char text[4096];
    (void)unused;
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    GetClassNameA(control, className, sizeof className);
    GetWindowTextA(control, text, sizeof text);
    printf("%s%s=", className, holdsIcon(control, className) ? "+icon" : "");
    printEscaped(text);
    putchar('\n');
    return TRUE;
}

int main(int argc, char** argv) {
    HWND box;
    char caption[1024];
    if (argc != 2) {
        fprintf(stderr, "usage: read_message_box <caption>\n");
        return 2;
    }
    /* "#32770" is the class of dialog boxes, message boxes among them. */
    box = FindWindowA("#32770", argv[1]);
    if (box == NULL) {
        fprintf(stderr, "read_message_box: no message box \"%s\"\n", argv[1]);
        return 1;
    }
    GetWindowTextA(box, caption, sizeof caption);
    printf("caption=");
    printEscaped(caption);
    putchar('\n');
    EnumChildWindows(box, printControl, 0);
    fflush(stdout);
    return 0;
}
