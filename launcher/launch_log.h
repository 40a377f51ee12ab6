// The launch log on standard output and the failure report.
#ifndef LAUNCHER_LAUNCH_LOG_H
#define LAUNCHER_LAUNCH_LOG_H

#include "launcher/launch_state.h"

#include <ostream>
#include <string>

namespace launcher {

// Writes the pieces back to back, then a newline, and flushes: one line of the log.
template <typename... Pieces>
void logLine(LaunchState& state, const Pieces&... pieces) {
    std::ostream& out = *state.log;
    ((out << pieces), ...);
    out << '\n';
    out.flush();
}

// The text of a failure report's message box: its first line, the request to
// contact support and the support address.
std::string failureMessageText(const std::string& firstLine);

// Writes the log line, then shows the message box and waits until it is closed.
template <typename... Pieces>
void reportFailure(LaunchState& state, const std::string& messageFirstLine, const Pieces&... logPieces) {
    logLine(state, logPieces...);
    state.showMessageBox(failureMessageText(messageFirstLine));
}

}  // namespace launcher

#endif
