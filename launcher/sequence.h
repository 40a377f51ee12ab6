// The launch from the program's entry to its exit status.
#ifndef LAUNCHER_SEQUENCE_H
#define LAUNCHER_SEQUENCE_H

#include "launcher/launch_state.h"

#include <string>

namespace launcher {

// The program's path up to and including its last folder separator; empty when
// it has none.
std::string programFolderOf(const std::string& programPath);

// The part after the last folder separator, less its last four characters.
std::string programBaseNameOf(const std::string& programPath);

// Runs every step of a launch in order and gives back the exit status:
// 0 after Loader.main has returned, 1 when the configuration file cannot be
// opened, -1 for every failure after it was read.
int runLaunch(LaunchState& state, int argc, char** argv);

// The entry of both programs.
int launchMain(Program program, int argc, char** argv);

}  // namespace launcher

#endif
