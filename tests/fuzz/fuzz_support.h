// Shared pieces of the fuzz targets.
#ifndef LAUNCHER_TESTS_FUZZ_SUPPORT_H
#define LAUNCHER_TESTS_FUZZ_SUPPORT_H

#include "failing_read.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace launcher::fuzzing {

// A broken promise is a finding: the fuzzer stops and keeps the input.
inline void require(bool promise) {
    if (!promise) {
        __builtin_trap();
    }
}

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

// A settings file as the fuzzer gives it: the first two bytes (low byte first)
// are the position at which its reading fails, the rest are its bytes. A
// position at or past the end never fails; an input of fewer than two bytes is
// an empty file that never fails.
struct FuzzedFile {
    FuzzedFile(const std::uint8_t* data, std::size_t size)
        : bytes(size < 2 ? std::string() : bytesOf(data + 2, size - 2)),
          failAt(size < 2 ? bytes.size() : std::size_t{data[0]} | std::size_t{data[1]} << 8) {}

    // The file read through a stream that fails at failAt ...
    launcher::testing::FailingReadStream failingStream() const { return {bytes, failAt}; }
    // ... reads as the file cut there.
    std::istringstream cutStream() const { return std::istringstream(bytes.substr(0, failAt)); }

    std::string bytes;
    std::size_t failAt;
};

// Reads the file through its failing stream and again as the file cut where
// that stream fails: the two readings must agree. Answers what they gave.
template <typename Read>
auto readAsCutFile(const FuzzedFile& file, Read read) {
    auto failing = file.failingStream();
    const auto result = read(failing);
    auto cut = file.cutStream();
    require(read(cut) == result);
    return result;
}

inline bool allDigits(const std::string& text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace launcher::fuzzing

#endif
