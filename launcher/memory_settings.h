// The memory settings file: a per-user or installation-wide maximum heap size.
#ifndef LAUNCHER_MEMORY_SETTINGS_H
#define LAUNCHER_MEMORY_SETTINGS_H

#include "launcher/launch_state.h"

#include <istream>
#include <string>

namespace launcher {

// The per-user path when "[RELMEMCONFPATH]" is set and HOMEDRIVE and HOMEPATH
// are both set and not empty; otherwise the program folder's file.
std::string memorySettingsPath(const LaunchState& state);

// The maximum heap size a memory settings file gives: the decimal digits at the
// start of its first line (at most 1023 characters), possibly none.
std::string maxHeapSizeOf(std::istream& memoryFile);

// Replaces the maximum heap size when the chosen file can be opened.
void readMemorySettings(LaunchState& state);

}  // namespace launcher

#endif
