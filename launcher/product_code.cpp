/*
 * Reads the product file in the program folder and folds the lower-case letters of its first line
 * into a signed 32-bit code, which checkJavaVersion later compares with the low 32 bits of the
 * runtime's rt.jar size. readProductCode must have stored its answer in state.settings.productCode
 * before checkJavaVersion runs. An unreadable product file gives the code 0, so the check then
 * passes only for a file size whose low 32 bits are all zero.
 */
#include "launcher/product_code.h"

#include "build_settings.h"
#include "launcher/launch_log.h"
#include "launcher/platform.h"
#include "launcher/text_lines.h"

namespace launcher {

namespace {
const char kProductFileName[] = "product64.config";
const char kRuntimeFileName[] = "jre/lib/rt.jar";
}  // namespace

std::int32_t foldProductCode(std::string_view line) {
    std::uint32_t code = 0;
    for (const char c : line) {
        if (c == '\0') {
            break;
        }
        if (c >= 'a' && c <= 'z') {
            // Each letter multiplies the code so far by the base and then adds that letter's table
            // value, so from 0 the line "ab" gives kFoldLetterValues[0] * kFoldBase +
            // kFoldLetterValues[1].
            code = code * build::kFoldBase + build::kFoldLetterValues[static_cast<std::size_t>(c - 'a')];
        }
    }
    // Unsigned arithmetic wraps without overflow; the final cast reads the same 32 bits as signed.
    return static_cast<std::int32_t>(code);
}

std::int32_t productCodeOf(std::istream& productFile) {
    return foldProductCode(readTextLine(productFile, kMaxLineLength).text);
}

std::int32_t readProductCode(LaunchState& state) {
    const std::string path = state.programFolder + kProductFileName;
    logLine(state, "Looking for product file in ", path);
    std::ifstream productFile = openSettingsFile(path);
    if (!productFile.is_open()) {
        logLine(state, "Could not open product file ", path, "!");
        return 0;
    }
    return productCodeOf(productFile);
}

std::int32_t narrowedSize(std::uint64_t size) {
    // For example, 2^32 + 5 narrows to 5, and 0xFFFFFFFF narrows to -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(size));
}

bool checkJavaVersion(LaunchState& state) {
    logLine(state, "Check Java Version...");
    const std::string path = state.programFolder + platform::localName(kRuntimeFileName);
    const std::optional<std::uint64_t> size = platform::fileSize(path);
    if (!size) {
        reportFailure(state, "Error #18", "Error: #18");
        return false;
    }
    if (narrowedSize(*size) != state.settings.productCode) {
        reportFailure(state, "Error #17", "Error: #17");
        return false;
    }
    return true;
}

}  // namespace launcher
