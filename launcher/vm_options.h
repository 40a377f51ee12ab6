// The virtual machine library path, the settings listing and the option list.
#ifndef LAUNCHER_VM_OPTIONS_H
#define LAUNCHER_VM_OPTIONS_H

#include "launcher/launch_state.h"

namespace launcher {

// Builds the library path, lists the settings, completes the option list behind
// the configuration's parameter lines and lists it, ending with "Starting JVM".
void buildVmOptions(LaunchState& state);

}  // namespace launcher

#endif
