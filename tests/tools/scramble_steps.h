// The inverse of the launcher's unscrambling passes: turns a class file into
// its stored form. Used only to make test fixtures and the demo.
#ifndef LAUNCHER_TESTS_SCRAMBLE_STEPS_H
#define LAUNCHER_TESTS_SCRAMBLE_STEPS_H

#include <cstdint>
#include <string>
#include <vector>

namespace launcher::testing {

struct ScrambleConstants {
    std::int8_t key;
    std::int32_t counterStart;
    std::int32_t counterStep;
    std::int32_t lengthDivisor;
};

// The constants this build's launcher unscrambles with.
ScrambleConstants buildScrambleConstants();

// Undoes pass 3, then pass 2, then pass 1. A buffer of fewer than 4 bytes is
// stored unchanged.
void scramble(std::vector<std::uint8_t>& bytes, const ScrambleConstants& constants);

// The stored form of a class file for this build's launcher.
std::string scrambledForThisBuild(const std::string& plain);

}  // namespace launcher::testing

#endif
