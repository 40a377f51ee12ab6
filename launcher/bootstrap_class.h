// The bootstrap class Loader: read, unscrambled, defined and its main called.
#ifndef LAUNCHER_BOOTSTRAP_CLASS_H
#define LAUNCHER_BOOTSTRAP_CLASS_H

#include "launcher/launch_state.h"

namespace launcher {

// Runs the Java application and gives back the exit status: 0 once Loader.main
// has returned and the virtual machine is destroyed, -1 when a step failed.
int runBootstrapClass(LaunchState& state, int argc, char** argv);

}  // namespace launcher

#endif
