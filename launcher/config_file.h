// The configuration file: its choice and its reading into the launch settings.
#ifndef LAUNCHER_CONFIG_FILE_H
#define LAUNCHER_CONFIG_FILE_H

#include "launcher/launch_state.h"

#include <istream>

namespace launcher {

// Graphical program: the program's base name followed by ".config" when that
// file opens, else "loader64.config"; both in the program folder.
void chooseConfigFile(LaunchState& state);

// Console program: always "loader64.config" in the program folder.
void useDefaultConfigFile(LaunchState& state);

// Reads the lines of a configuration into the settings and the head of the
// option list, up to and including the empty line after a final newline.
void readConfigLines(std::istream& config, LaunchState& state);

// Reads the chosen file, then the memory settings. Answers false, after the
// failure report, when the file cannot be opened: the launch then ends with
// status 1.
bool readConfigFile(LaunchState& state);

}  // namespace launcher

#endif
