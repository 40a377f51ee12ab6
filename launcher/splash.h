// The Java runtime's splash screen, shown before the virtual machine starts.
#ifndef LAUNCHER_SPLASH_H
#define LAUNCHER_SPLASH_H

#include "launcher/launch_state.h"

namespace launcher {

// Loads the runtime's splash library and hands it the relative image path when
// the configuration asks for it. Nothing here ends the launch.
void showSplashScreen(LaunchState& state);

}  // namespace launcher

#endif
