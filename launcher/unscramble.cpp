#include "launcher/unscramble.h"

#include "build_settings.h"

namespace launcher {

namespace {

constexpr std::int32_t kMinimumLength = 4;

std::uint8_t low8(std::int32_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

// The remainder of a truncating division. A key of -1 leaves no remainder; the
// hardware division would trap on the smallest counter, so it is not asked.
std::int32_t remainderOf(std::int32_t counter, std::int32_t key) {
    return key == -1 ? 0 : counter % key;
}

}  // namespace

// Byte i loses the remainder of (counter start + i * counter step) by the key.
void unscramblePass1(std::uint8_t* bytes, std::int32_t length) {
    if (length < kMinimumLength) {
        return;
    }
    const std::int32_t key = build::kScrambleKey;
    std::uint32_t counter = static_cast<std::uint32_t>(build::kScrambleCounterStart);
    for (std::int32_t i = 0; i < length; ++i) {
        const std::int32_t remainder = remainderOf(static_cast<std::int32_t>(counter), key);
        bytes[i] = static_cast<std::uint8_t>(bytes[i] - low8(remainder));
        counter += static_cast<std::uint32_t>(build::kScrambleCounterStep);
    }
}

// A running sum less the key byte; the first byte stays.
void unscramblePass2(std::uint8_t* bytes, std::int32_t length) {
    if (length < kMinimumLength) {
        return;
    }
    const std::uint8_t key = low8(build::kScrambleKey);
    std::uint8_t sum = bytes[0];
    for (std::int32_t i = 1; i < length; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i] - key);
        bytes[i] = sum;
    }
}

// Two difference chains, over the even and over the odd indices; the first byte
// of each loses the length or the length divided by the divisor.
void unscramblePass3(std::uint8_t* bytes, std::int32_t length) {
    if (length < kMinimumLength) {
        return;
    }
    bytes[0] = static_cast<std::uint8_t>(bytes[0] - low8(length));
    bytes[1] = static_cast<std::uint8_t>(bytes[1] - low8(length / build::kScrambleLengthDivisor));
    for (std::int32_t i = 2; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] - bytes[i - 2]);
    }
}

void unscramble(std::uint8_t* bytes, std::int32_t length) {
    unscramblePass1(bytes, length);
    unscramblePass2(bytes, length);
    unscramblePass3(bytes, length);
}

}  // namespace launcher
