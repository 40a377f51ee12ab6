// The product code and the check of the private Java runtime against it.
#ifndef LAUNCHER_PRODUCT_CODE_H
#define LAUNCHER_PRODUCT_CODE_H

#include "launcher/launch_state.h"

#include <cstdint>
#include <istream>
#include <string_view>

namespace launcher {

// Folds the lower-case letters a to z of a line into a code; every other byte is
// skipped. The text ends at its first zero byte; the arithmetic wraps modulo 2^32.
std::int32_t foldProductCode(std::string_view line);

// The code of a product file's content: the fold of its first line (at most
// 255 characters).
std::int32_t productCodeOf(std::istream& productFile);

// Reads "product64.config" in the program folder; 0 when it gives no code.
std::int32_t readProductCode(LaunchState& state);

// The runtime file's size narrowed to its low 32 bits, read as signed.
std::int32_t narrowedSize(std::uint64_t size);

// Compares the size of the runtime's rt.jar with the product code; on a
// mismatch or a missing file reports the failure and answers false.
bool checkJavaVersion(LaunchState& state);

}  // namespace launcher

#endif
