/*
 * Finds the memory settings file, per user or in the program folder, and lets the leading digits
 * of its first line replace the maximum heap size.
 */
#include "launcher/memory_settings.h"

#include "launcher/launch_log.h"
#include "launcher/platform.h"
#include "launcher/text_lines.h"

#include <cstdlib>

namespace launcher {

namespace {

const char kMemorySettingsName[] = "memory.config";

// The value of an environment variable, or nothing when it is not set.
std::optional<std::string> environmentVariable(const char* name) {
    // A variable that is set but empty gives an empty text, which memorySettingsPath treats like
    // an unset one.
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

std::string memorySettingsPath(const LaunchState& state) {
    const std::optional<std::string>& relativeFolder = state.settings.relMemConfPath;
    if (relativeFolder) {
        const std::optional<std::string> drive = environmentVariable("HOMEDRIVE");
        const std::optional<std::string> home = environmentVariable("HOMEPATH");
        if (drive && !drive->empty() && home && !home->empty()) {
            // With HOMEDRIVE "C:", HOMEPATH "\Users\me" and the folder "App", this gives
            // "C:\Users\me\App\memory.config" on Windows.
            return *drive + *home + platform::kFolderSeparator + *relativeFolder + platform::kFolderSeparator +
                   kMemorySettingsName;
        }
    }
    return state.programFolder + kMemorySettingsName;
}

std::string maxHeapSizeOf(std::istream& memoryFile) {
    return leadingDigits(readTextLine(memoryFile, kMaxMemoryLineLength).text);
}

void readMemorySettings(LaunchState& state) {
    const std::string path = memorySettingsPath(state);
    logLine(state, "Looking for user memory settings in ", path);
    std::ifstream memoryFile = openSettingsFile(path);
    if (!memoryFile.is_open()) {
        logLine(state, "Could not open user memory settings file ", path, "!");
        return;
    }
    // An opened file always replaces the value, even when its first line has no leading digits,
    // which leaves an empty but set heap size.
    state.settings.xmx = maxHeapSizeOf(memoryFile);
}

}  // namespace launcher
