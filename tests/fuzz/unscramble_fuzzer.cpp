// The unscrambling passes undo the scrambling steps: any bytes, scrambled and
// then unscrambled, come back; fewer than 4 bytes are never touched.
#include "fuzz_support.h"

#include "launcher/unscramble.h"
#include "scramble_steps.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using launcher::fuzzing::require;
    const std::vector<std::uint8_t> original(data, data + size);
    std::vector<std::uint8_t> bytes = original;
    launcher::testing::scramble(bytes, launcher::testing::buildScrambleConstants());
    if (size < 4) {
        require(bytes == original);
    }
    const auto length = static_cast<std::int32_t>(size);
    launcher::unscramblePass1(bytes.data(), length);
    launcher::unscramblePass2(bytes.data(), length);
    launcher::unscramblePass3(bytes.data(), length);
    require(bytes == original);
    return 0;
}
