/* hostile-start.exe [-empty] <program> [arguments...]
 *
 * Starts a Windows program the way a hostile parent could: every variable
 * HOSTILE_<NAME> of its own environment is handed on as <NAME> (Wine sets some
 * variables, such as HOMEDRIVE, itself for programs started from outside), and
 * with -empty the program gets an empty command line, so no program path at
 * all. Waits for the program and ends with its exit code. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static const char kPrefix[] = "HOSTILE_";

static void handOnHostileVariables(void) {
    char* block = GetEnvironmentStringsA();
    for (const char* entry = block; *entry != '\0'; entry += strlen(entry) + 1) {
        if (strncmp(entry, kPrefix, sizeof kPrefix - 1) != 0) {
            continue;
        }
        const char* name = entry + sizeof kPrefix - 1;
        const char* equals = strchr(name, '=');
        if (equals == NULL) {
            continue;
        }
        char nameOnly[256];
        const size_t length = (size_t)(equals - name);
        if (length == 0 || length >= sizeof nameOnly) {
            continue;
        }
        memcpy(nameOnly, name, length);
        nameOnly[length] = '\0';
        SetEnvironmentVariableA(nameOnly, equals + 1);
    }
    FreeEnvironmentStringsA(block);
}

/* The own arguments from argv[first] (the program) on, as the program's
 * command line: each word is quoted again. */
static char* commandLineFor(int argc, char** argv, int first) {
    size_t size = 3;
    for (int i = first; i < argc; ++i) {
        size += strlen(argv[i]) + 3;
    }
    char* line = (char*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    for (int i = first; i < argc; ++i) {
        if (i > first) {
            strcat(line, " ");
        }
        strcat(line, "\"");
        strcat(line, argv[i]);
        strcat(line, "\"");
    }
    return line;
}

int main(int argc, char** argv) {
    int first = 1;
    int empty = 0;
    if (argc > 1 && strcmp(argv[1], "-empty") == 0) {
        empty = 1;
        first = 2;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: hostile-start [-empty] <program> [arguments...]\n");
        return 2;
    }
    handOnHostileVariables();
    char emptyLine[1] = {'\0'};
    char* line = empty ? emptyLine : commandLineFor(argc, argv, first);
    STARTUPINFOA startup;
    PROCESS_INFORMATION process;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (!CreateProcessA(argv[first], line, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "hostile-start: cannot start %s (%lu)\n", argv[first], GetLastError());
        return 3;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}
