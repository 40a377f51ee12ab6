// Reports and clears a Java exception that a class-loading step left pending.
#ifndef LAUNCHER_JAVA_EXCEPTION_H
#define LAUNCHER_JAVA_EXCEPTION_H

#include "launcher/launch_state.h"

namespace launcher {

// True when an exception was pending: it has then been reported with its
// message text and cleared. False when none was pending; nothing was done.
bool checkJavaException(LaunchState& state);

}  // namespace launcher

#endif
