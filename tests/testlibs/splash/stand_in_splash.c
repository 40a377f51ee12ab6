/* A stand-in for the runtime's splash screen library. Which entry points it
 * has is chosen at build time; each one says on standard output that it was
 * called, SplashLoadFile with the path it received. */
#include <stdio.h>

#ifdef _WIN32
#define SPLASH_EXPORT __declspec(dllexport)
#else
#define SPLASH_EXPORT __attribute__((visibility("default")))
#endif

#ifdef WITH_SPLASH_INIT
SPLASH_EXPORT void SplashInit(void) {
    printf("SplashInit called\n");
    fflush(stdout);
}
#endif

#ifdef WITH_SPLASH_LOAD_FILE
SPLASH_EXPORT int SplashLoadFile(const char* path) {
    printf("SplashLoadFile called with %s\n", path);
    fflush(stdout);
    return 1;
}
#endif

/* Every library exports something, also the one without either entry point. */
SPLASH_EXPORT void SplashClose(void) {
}
