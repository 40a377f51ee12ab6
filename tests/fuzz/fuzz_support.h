// Shared pieces of the fuzz targets.
#ifndef LAUNCHER_TESTS_FUZZ_SUPPORT_H
#define LAUNCHER_TESTS_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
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
