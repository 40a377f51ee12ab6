/* A stand-in splash screen library that imports testjvm_import.dll: it loads
 * only when the loader finds that library. Each entry point says on standard
 * output that it was called, with the number the library answers. */
#include <stdio.h>

#include "import_answer.h"

__declspec(dllexport) void SplashInit(void) {
    printf("SplashInit called, import answers %d\n", importAnswer());
    fflush(stdout);
}

__declspec(dllexport) int SplashLoadFile(const char* path) {
    printf("SplashLoadFile called with %s, import answers %d\n", path, importAnswer());
    fflush(stdout);
    return 1;
}
