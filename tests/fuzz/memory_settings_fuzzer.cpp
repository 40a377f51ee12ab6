// The memory settings file on any bytes, read through a stream that may fail at
// a position the input chooses: it reads as the file cut there, and the
// maximum heap size is the run of digits that opens it, at most 1023 of them.
#include "fuzz_support.h"

#include "launcher/memory_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const launcher::fuzzing::FuzzedFile file(data, size);
    const std::string value =
        launcher::fuzzing::readAsCutFile(file, [](std::istream& in) { return launcher::maxHeapSizeOf(in); });

    using launcher::fuzzing::require;
    const std::string& bytes = file.bytes;
    require(value.size() <= launcher::kMaxMemoryLineLength);
    require(launcher::fuzzing::allDigits(value));
    require(bytes.compare(0, value.size(), value) == 0);
    const bool cutByLength = value.size() == launcher::kMaxMemoryLineLength;
    const bool cutByFailure = value.size() == file.failAt;
    require(cutByLength || cutByFailure || value.size() == bytes.size() || bytes[value.size()] < '0' ||
            bytes[value.size()] > '9');
    return 0;
}
