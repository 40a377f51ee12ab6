// The three unscrambling passes of the bootstrap class. Expected values are
// written from the build's constants, so a build with other constants passes too.
#include "launcher/unscramble.h"

#include "build_settings.h"
#include "scramble_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace launcher {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pass = void (*)(std::uint8_t*, std::int32_t);

constexpr std::uint8_t kGuard = 0xA5;  // stands behind the length; no pass may touch it

std::uint8_t u8(std::int64_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFF);
}

// The counter of byte i, worked out in 64 bits and only then narrowed to a
// signed 32-bit value.
std::int64_t counterAt(std::int64_t i) {
    const std::int64_t exact = std::int64_t{build::kScrambleCounterStart} + i * build::kScrambleCounterStep;
    const std::int64_t low32 = static_cast<std::int64_t>(static_cast<std::uint64_t>(exact) & 0xFFFFFFFFu);
    return low32 >= (std::int64_t{1} << 31) ? low32 - (std::int64_t{1} << 32) : low32;
}

// The remainder that pass 1 takes off byte i: it has the counter's sign.
std::int64_t remainderAt(std::int64_t i) {
    return counterAt(i) % std::int64_t{build::kScrambleKey};
}

// Runs the pass over the first `length` bytes of a buffer followed by guard bytes.
Bytes afterPass(Pass pass, Bytes bytes, std::int32_t length) {
    bytes.insert(bytes.end(), 4, kGuard);
    pass(bytes.data(), length);
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i) {
        EXPECT_EQ(bytes[i], kGuard) << "byte " << i << " behind the length was written";
    }
    bytes.resize(bytes.size() - 4);
    return bytes;
}

TEST(Unscramble, ShortAndNegativeLengthsLeaveTheBufferAlone) {
    const Bytes original = {1, 2, 3, 4, 5, 6, 7, 8};
    const Pass passes[] = {unscramblePass1, unscramblePass2, unscramblePass3, unscramble};
    for (const std::int32_t length : {INT32_MIN, -5, -1, 0, 1, 2, 3}) {
        for (std::size_t p = 0; p < 4; ++p) {
            SCOPED_TRACE("length " + std::to_string(length) + ", pass " + std::to_string(p + 1));
            Bytes bytes = original;
            passes[p](bytes.data(), length);
            EXPECT_EQ(bytes, original);
        }
    }
}

TEST(UnscramblePass1, TakesTheCounterRemainderOffEveryByte) {
    for (const std::int32_t length : {4, 5, 6}) {
        SCOPED_TRACE(length);
        Bytes stored;
        Bytes plain;
        for (std::int32_t i = 0; i < length; ++i) {
            plain.push_back(u8(10 * (i + 1)));
            stored.push_back(u8(10 * (i + 1) + remainderAt(i)));
        }
        EXPECT_EQ(afterPass(unscramblePass1, stored, length), plain);
    }
}

TEST(UnscramblePass1, CounterWrapsIn32Bits) {
    // Long enough for the counter to pass 2^31 with the build's step (capped).
    const std::int64_t step = build::kScrambleCounterStep;
    const std::int64_t magnitude = step < 0 ? -step : step;
    const std::int64_t toWrap = magnitude == 0 ? 16 : (std::int64_t{1} << 32) / magnitude + 16;
    const std::int32_t length = static_cast<std::int32_t>(std::min<std::int64_t>(toWrap, std::int64_t{1} << 22));
    Bytes bytes(static_cast<std::size_t>(length), 0);
    unscramblePass1(bytes.data(), length);
    for (std::int32_t i = 0; i < length; ++i) {
        if (bytes[static_cast<std::size_t>(i)] != u8(-remainderAt(i))) {
            FAIL() << "byte " << i << " with counter " << counterAt(i);
        }
    }
}

TEST(UnscramblePass2, RunningSumLessTheKeyFromTheSecondByte) {
    const std::int64_t k = build::kScrambleKey;
    const Bytes input = {10, 20, 30, 40, 50, 60};
    const Bytes expected = {10, u8(30 - k), u8(60 - 2 * k), u8(100 - 3 * k), u8(150 - 4 * k), u8(210 - 5 * k)};
    for (const std::int32_t length : {4, 5, 6}) {
        SCOPED_TRACE(length);
        const Bytes head(input.begin(), input.begin() + length);
        EXPECT_EQ(afterPass(unscramblePass2, head, length), Bytes(expected.begin(), expected.begin() + length));
    }
}

TEST(UnscramblePass3, TwoDifferenceChains) {
    const std::int64_t d = build::kScrambleLengthDivisor;
    const Bytes input = {100, 50, 7, 9, 200, 1};
    const struct {
        std::int32_t length;
        Bytes expected;
    } cases[] = {
        // even chain: 0, 2 (, 4); odd chain: 1, 3 (, 5)
        {4, {u8(100 - 4), u8(50 - 4 / d), u8(7 - 96), u8(9 - (50 - 4 / d))}},
        {5, {u8(100 - 5), u8(50 - 5 / d), u8(7 - 95), u8(9 - (50 - 5 / d)), u8(200 - (7 - 95))}},
        {6,
         {u8(100 - 6), u8(50 - 6 / d), u8(7 - 94), u8(9 - (50 - 6 / d)), u8(200 - (7 - 94)),
          u8(1 - (9 - (50 - 6 / d)))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes head(input.begin(), input.begin() + c.length);
        EXPECT_EQ(afterPass(unscramblePass3, head, c.length), c.expected);
    }
}

TEST(UnscramblePass3, FirstByteLosesTheLowEightBitsOfTheLength) {
    const struct {
        std::int32_t length;
        std::uint8_t first;
        std::uint8_t expected;
    } cases[] = {
        {256, 77, 77},  // multiples of 256 leave byte 0 alone
        {512, 77, 77},
        {1024, 0, 0},
        {257, 0, 255},  // 0 - 1 wraps to 255
        {300, 10, u8(10 - 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes bytes(static_cast<std::size_t>(c.length), 0);
        bytes[0] = c.first;
        unscramblePass3(bytes.data(), c.length);
        EXPECT_EQ(bytes[0], c.expected);
    }
}

Bytes randomBytes(std::mt19937& random, std::size_t length) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(length);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return bytes;
}

Bytes scrambledThenUnscrambled(const Bytes& plain, const testing::ScrambleConstants& constants) {
    Bytes bytes = plain;
    testing::scramble(bytes, constants);
    unscramble(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

TEST(Unscramble, UndoesTheScrambleStepsForAnyContent) {
    std::mt19937 random(20240611);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) {
        lengths.push_back(n);
    }
    lengths.insert(lengths.end(), {511, 512, 513, 4096, 65535, 65536, 65537, 1000003});
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const Bytes plain = randomBytes(random, length);
        EXPECT_EQ(scrambledThenUnscrambled(plain, testing::buildScrambleConstants()), plain);
    }
    // Extreme contents as well.
    for (const std::uint8_t fill : {std::uint8_t{0}, std::uint8_t{255}}) {
        const Bytes plain(1000, fill);
        EXPECT_EQ(scrambledThenUnscrambled(plain, testing::buildScrambleConstants()), plain);
    }
}

// A different value of each constant, one that changes what the passes take off.
std::int8_t otherKey(std::int8_t key) {
    return static_cast<std::int8_t>(key == 127 ? 126 : key + 1);
}

std::int32_t otherDivisor(std::int32_t divisor, std::int32_t length) {
    for (std::int32_t candidate = 1;; ++candidate) {
        if (u8(length / candidate) != u8(length / divisor)) {
            return candidate;
        }
    }
}

std::int32_t nextOf(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

TEST(Unscramble, BytesScrambledWithOtherConstantsDoNotComeBack) {
    std::mt19937 random(7);
    const Bytes plain = randomBytes(random, 1000);
    const testing::ScrambleConstants own = testing::buildScrambleConstants();
    std::vector<std::pair<std::string, testing::ScrambleConstants>> others;
    others.push_back({"key", {otherKey(own.key), own.counterStart, own.counterStep, own.lengthDivisor}});
    others.push_back({"length divisor", {own.key, own.counterStart, own.counterStep, otherDivisor(own.lengthDivisor, 1000)}});
    if (own.key != 1 && own.key != -1) {  // with a key of +-1 pass 1 takes nothing off
        others.push_back({"counter start", {own.key, nextOf(own.counterStart), own.counterStep, own.lengthDivisor}});
        others.push_back({"counter step", {own.key, own.counterStart, nextOf(own.counterStep), own.lengthDivisor}});
    }
    for (const auto& [changed, constants] : others) {
        SCOPED_TRACE("other " + changed);
        EXPECT_NE(scrambledThenUnscrambled(plain, constants), plain);
    }
}

}  // namespace
}  // namespace launcher
