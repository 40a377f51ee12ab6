// The product file on any bytes: only its first line counts.
#include "fuzz_support.h"

#include "launcher/product_code.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = launcher::fuzzing::bytesOf(data, size);
    std::istringstream productFile(bytes);
    const std::int32_t code = launcher::productCodeOf(productFile);

    const std::size_t newline = bytes.find('\n');
    if (newline != std::string::npos) {
        std::istringstream firstLineOnly(bytes.substr(0, newline));
        launcher::fuzzing::require(launcher::productCodeOf(firstLineOnly) == code);
    }
    return 0;
}
