/*
 * Composes a failure report's box text: first line, support request, address, newline-separated.
 */
#include "launcher/launch_log.h"

#include "build_settings.h"

namespace launcher {

std::string failureMessageText(const std::string& firstLine) {
    return firstLine + "\nPlease contact support:\n" + build::kSupportAddress;
}

}  // namespace launcher
