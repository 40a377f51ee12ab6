/* windows-parent.exe [-empty] [-set NAME=VALUE]... [-unset NAME]... <program> [arguments...]
 *
 * Starts a Windows program the way a Windows parent does and reports the
 * whole 32-bit exit code that such a parent sees, which a Unix parent of Wine
 * only sees the low 8 bits of. The tests start every Windows program through
 * it.
 *
 * The program gets an environment block of the parent's own making: this
 * process's environment with each -set variable set (an empty VALUE included)
 * and each -unset variable removed, also those that Wine sets itself for a
 * program started from outside (HOMEDRIVE, HOMEPATH). With -empty it gets an
 * empty command line, so no program path at all; otherwise its command line is
 * the program and the arguments, each quoted so that the C runtime splits them
 * back as they were. Standard input, output and error are handed on.
 *
 * When the program has ended, the last line on standard error is
 * "windows-parent: exit code " and the code as 8 hexadecimal digits, and the
 * parent ends with the same code. It ends with 3 when it cannot start the
 * program and with 2 on wrong arguments. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define MAX_CHANGES 64

struct Change {
    const wchar_t* name;    /* up to '=' or the end */
    size_t nameLength;
    const wchar_t* entry;   /* NAME=VALUE for -set, NULL for -unset */
};

static struct Change changes[MAX_CHANGES];
static int changeCount = 0;

static void* allocate(size_t size) {
    void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (memory == NULL) {
        fputs("windows-parent: out of memory\n", stderr);
        ExitProcess(2);
    }
    return memory;
}

static int addChange(const wchar_t* text, int isSet) {
    const wchar_t* equals = wcschr(text, L'=');
    if (changeCount == MAX_CHANGES || (isSet && (equals == NULL || equals == text)) || (!isSet && *text == L'\0')) {
        return 0;
    }
    changes[changeCount].name = text;
    changes[changeCount].nameLength = isSet ? (size_t)(equals - text) : wcslen(text);
    changes[changeCount].entry = isSet ? text : NULL;
    ++changeCount;
    return 1;
}

/* True when the entry NAME=... names a variable that a change sets or removes. */
static int changed(const wchar_t* entry) {
    const wchar_t* equals = wcschr(entry + 1, L'=');
    const size_t length = equals == NULL ? wcslen(entry) : (size_t)(equals - entry);
    for (int i = 0; i < changeCount; ++i) {
        if (changes[i].nameLength == length && _wcsnicmp(changes[i].name, entry, length) == 0) {
            return 1;
        }
    }
    return 0;
}

static int byName(const void* left, const void* right) {
    return _wcsicmp(*(const wchar_t* const*)left, *(const wchar_t* const*)right);
}

/* This process's environment with the changes made, sorted by name as Windows
 * keeps a block, each entry ended by a zero and the block by one more. */
static wchar_t* environmentBlock(void) {
    wchar_t* own = GetEnvironmentStringsW();
    size_t count = (size_t)changeCount;
    for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
        ++count;
    }
    const wchar_t** entries = allocate((count + 1) * sizeof *entries);
    size_t used = 0;
    size_t size = 1;
    for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
        if (!changed(entry)) {
            entries[used++] = entry;
            size += wcslen(entry) + 1;
        }
    }
    for (int i = 0; i < changeCount; ++i) {
        if (changes[i].entry != NULL) {
            entries[used++] = changes[i].entry;
            size += wcslen(changes[i].entry) + 1;
        }
    }
    qsort(entries, used, sizeof *entries, byName);
    wchar_t* block = allocate(size * sizeof *block);
    wchar_t* at = block;
    for (size_t i = 0; i < used; ++i) {
        const size_t length = wcslen(entries[i]) + 1;
        memcpy(at, entries[i], length * sizeof *at);
        at += length;
    }
    *at = L'\0';
    return block;
}

/* Appends one argument, quoted where the C runtime needs it: backslashes are
 * doubled before a quote and at the end, a quote is escaped. */
static wchar_t* appendArgument(wchar_t* at, const wchar_t* argument) {
    if (*argument != L'\0' && wcspbrk(argument, L" \t\"") == NULL) {
        wcscpy(at, argument);
        return at + wcslen(argument);
    }
    *at++ = L'"';
    for (const wchar_t* c = argument;; ++c) {
        size_t backslashes = 0;
        while (*c == L'\\') {
            ++backslashes;
            ++c;
        }
        if (*c == L'\0' || *c == L'"') {
            backslashes *= 2;
        }
        while (backslashes-- > 0) {
            *at++ = L'\\';
        }
        if (*c == L'\0') {
            break;
        }
        if (*c == L'"') {
            *at++ = L'\\';
        }
        *at++ = *c;
    }
    *at++ = L'"';
    return at;
}

static wchar_t* commandLineOf(int count, wchar_t** arguments) {
    size_t size = 1;
    for (int i = 0; i < count; ++i) {
        size += 2 * wcslen(arguments[i]) + 3;
    }
    wchar_t* line = allocate(size * sizeof *line);
    wchar_t* at = line;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            *at++ = L' ';
        }
        at = appendArgument(at, arguments[i]);
    }
    *at = L'\0';
    return line;
}

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    int empty = 0;
    for (; first < argc; ++first) {
        if (wcscmp(argv[first], L"-empty") == 0) {
            empty = 1;
        } else if (wcscmp(argv[first], L"-set") == 0 && first + 1 < argc && addChange(argv[first + 1], 1)) {
            ++first;
        } else if (wcscmp(argv[first], L"-unset") == 0 && first + 1 < argc && addChange(argv[first + 1], 0)) {
            ++first;
        } else {
            break;
        }
    }
    if (first >= argc || argv[first][0] == L'-') {
        fputs("usage: windows-parent [-empty] [-set NAME=VALUE]... [-unset NAME]... <program> [arguments...]\n",
              stderr);
        return 2;
    }
    wchar_t emptyLine[1] = {L'\0'};
    wchar_t* line = empty ? emptyLine : commandLineOf(argc - first, argv + first);
    STARTUPINFOW startup;
    PROCESS_INFORMATION process;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    /* A command line names the program itself, which Windows then looks for
     * as a parent's shell would (a bare "cmd" included); an empty one names
     * nothing. */
    if (!CreateProcessW(empty ? argv[first] : NULL, line, NULL, NULL, TRUE, CREATE_UNICODE_ENVIRONMENT,
                        environmentBlock(), NULL, &startup, &process)) {
        fwprintf(stderr, L"windows-parent: cannot start %ls (%lu)\n", argv[first], GetLastError());
        return 3;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    fprintf(stderr, "windows-parent: exit code %08lx\n", (unsigned long)code);
    fflush(stderr);
    return (int)code;
}
