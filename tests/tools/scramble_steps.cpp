/*
 * Builds a stored class file by running three inverse passes over the buffer in place: the bytes
 * gain the plain byte two places back, then become differences plus the key byte, and last gain
 * the counter's remainder by the key. buildScrambleConstants supplies this build's constants, and
 * scrambledForThisBuild applies both to string contents.
 */
#include "scramble_steps.h"

#include "build_settings.h"

namespace launcher::testing {

ScrambleConstants buildScrambleConstants() {
    return {build::kScrambleKey, build::kScrambleCounterStart, build::kScrambleCounterStep,
            build::kScrambleLengthDivisor};
}

void scramble(std::vector<std::uint8_t>& bytes, const ScrambleConstants& constants) {
    const std::size_t n = bytes.size();
    // The upper bound keeps the byte count exact as an int32 length.
    if (n < 4 || n > 0x7FFFFFFF) {
        return;
    }
    const std::int32_t length = static_cast<std::int32_t>(n);
    const std::vector<std::uint8_t> plain = bytes;

    // Undo pass 3: every byte gains the plain byte two places before it.
    std::vector<std::uint8_t> x(n);
    // The first two bytes have no byte two places back, so they gain the low byte of the length
    // and of length divided by lengthDivisor instead.
    x[0] = static_cast<std::uint8_t>(plain[0] + static_cast<std::uint8_t>(length));
    x[1] = static_cast<std::uint8_t>(plain[1] + static_cast<std::uint8_t>(length / constants.lengthDivisor));
    for (std::size_t i = 2; i < n; ++i) {
        x[i] = static_cast<std::uint8_t>(plain[i] + plain[i - 2]);
    }

    // Undo pass 2: differences plus the key byte.
    const std::uint8_t key = static_cast<std::uint8_t>(constants.key);
    bytes[0] = x[0];
    for (std::size_t i = 1; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(x[i] - x[i - 1] + key);
    }

    // Undo pass 1: add back the counter's remainder by the key.
    std::uint32_t counter = static_cast<std::uint32_t>(constants.counterStart);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t c = static_cast<std::int32_t>(counter);
        // The counter wraps as unsigned and is read back as signed, so remainders follow C++
        // truncation toward zero; a key of -1 gives 0 directly, since INT_MIN % -1 is undefined.
        const std::int32_t remainder = constants.key == -1 ? 0 : c % constants.key;
        bytes[i] = static_cast<std::uint8_t>(bytes[i] + static_cast<std::uint8_t>(remainder));
        counter += static_cast<std::uint32_t>(constants.counterStep);
    }
}

std::string scrambledForThisBuild(const std::string& plain) {
    std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    scramble(bytes, buildScrambleConstants());
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace launcher::testing
