// The memory settings file on any bytes: the maximum heap size is the run of
// digits that opens the file, at most 1023 of them.
#include "fuzz_support.h"

#include "launcher/memory_settings.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = launcher::fuzzing::bytesOf(data, size);
    std::istringstream memoryFile(bytes);
    const std::string value = launcher::maxHeapSizeOf(memoryFile);

    using launcher::fuzzing::require;
    require(value.size() <= launcher::kMaxMemoryLineLength);
    require(launcher::fuzzing::allDigits(value));
    require(bytes.compare(0, value.size(), value) == 0);
    const bool cutByLength = value.size() == launcher::kMaxMemoryLineLength;
    require(cutByLength || value.size() == bytes.size() || bytes[value.size()] < '0' || bytes[value.size()] > '9');
    return 0;
}
