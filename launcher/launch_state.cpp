/*
 * The constructor defaults failure reports to the platform's message box.
 */
#include "launcher/launch_state.h"

#include "launcher/platform.h"

namespace launcher {

LaunchState::LaunchState(Program program) : program(program), showMessageBox(platform::showMessageBox) {}

}  // namespace launcher
