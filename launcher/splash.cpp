/*
 * When the settings ask for it, loads the runtime's splash library from the program folder, calls
 * its init entry and then hands its load entry the image path. A missing library is logged and
 * ends the function, while a missing entry is logged and skipped, so the splash never stops the
 * launch. The path is kept in state.splashImagePath, which the launch state owns, so the buffer
 * outlives this call.
 */
#include "launcher/splash.h"

#include "launcher/launch_log.h"
#include "launcher/platform.h"

#include <cstring>

namespace launcher {

namespace {

const char kSplashLibraryName[] = "jre/bin/splashscreen.dll";
const char kSplashImagePath[] = "lib/splash.png";
const std::size_t kSplashImagePathSize = 128;

using SplashInitFunction = void (*)();
using SplashLoadFileFunction = int (*)(const char*);

}  // namespace

void showSplashScreen(LaunchState& state) {
    if (!state.settings.useSplash) {
        logLine(state, "No splash screen used");
        return;
    }
    logLine(state, "Trying splash screen");
    logLine(state, "loading splashscreen.dll...");
    void* library = platform::loadLibrary(state.programFolder + platform::localName(kSplashLibraryName));
    if (library == nullptr) {
        logLine(state, "Error: Can't find splashscreen.dll!");
        return;
    }
    if (void* init = platform::findFunction(library, "SplashInit")) {
        reinterpret_cast<SplashInitFunction>(init)();
    } else {
        logLine(state, "Error: Can't find function SplashInit!");
    }
    void* loadFile = platform::findFunction(library, "SplashLoadFile");
    const std::string imagePath = platform::localName(kSplashImagePath);
    state.splashImagePath.assign(kSplashImagePathSize, '\0');
    // The 128-byte buffer is zero-filled first, and the 14-character path plus its terminator
    // takes 15 bytes of it, so the string ends in zeros.
    std::memcpy(state.splashImagePath.data(), imagePath.c_str(), imagePath.size() + 1);
    if (loadFile != nullptr) {
        reinterpret_cast<SplashLoadFileFunction>(loadFile)(state.splashImagePath.data());
    } else {
        logLine(state, "Error: Can't find function SplashLoadFile!");
    }
}

}  // namespace launcher
