// The product file on any bytes, read through a stream that may fail at a
// position the input chooses: it reads as the file cut there, and only its
// first line counts.
#include "fuzz_support.h"

#include "launcher/product_code.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const launcher::fuzzing::FuzzedFile file(data, size);
    const std::int32_t code =
        launcher::fuzzing::readAsCutFile(file, [](std::istream& in) { return launcher::productCodeOf(in); });

    using launcher::fuzzing::require;
    const std::string& bytes = file.bytes;
    const std::size_t newline = bytes.find('\n');
    if (newline != std::string::npos && newline < file.failAt) {
        std::istringstream firstLineOnly(bytes.substr(0, newline));
        require(launcher::productCodeOf(firstLineOnly) == code);
    }
    return 0;
}
