// Creation and destruction of the Java virtual machine inside the process.
#ifndef LAUNCHER_JVM_H
#define LAUNCHER_JVM_H

#include "launcher/launch_state.h"

namespace launcher {

// Loads the runtime's library by its path and creates the virtual machine with
// the option list. Answers false, after its log line (and for a library that
// cannot be loaded its failure report), when the launch must end.
bool createJavaVm(LaunchState& state);

// Destroys the virtual machine; waits for the application's non-daemon threads.
void destroyJavaVm(LaunchState& state);

}  // namespace launcher

#endif
