#include "launcher/memory_settings.h"

#include "launcher/launch_log.h"
#include "launcher/platform.h"
#include "launcher/text_lines.h"

#include <fstream>

namespace launcher {

namespace {
const char kMemorySettingsName[] = "memory.config";
}  // namespace

std::string memorySettingsPath(const LaunchState& state) {
    const std::optional<std::string>& relativeFolder = state.settings.relMemConfPath;
    if (relativeFolder) {
        const std::optional<std::string> drive = platform::environmentVariable("HOMEDRIVE");
        const std::optional<std::string> home = platform::environmentVariable("HOMEPATH");
        if (drive && !drive->empty() && home && !home->empty()) {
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
    std::ifstream memoryFile(path, std::ios::binary);
    if (!memoryFile.is_open()) {
        logLine(state, "Could not open user memory settings file ", path, "!");
        return;
    }
    state.settings.xmx = maxHeapSizeOf(memoryFile);
}

}  // namespace launcher
