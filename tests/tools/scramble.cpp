// scramble <plain class file> <stored file> [key counter-start counter-step length-divisor]
//
// Writes a class file in the stored form that the launcher unscrambles. Without
// constants it uses this build's; with them it makes a file for another build.
#include "scramble_steps.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7) {
        std::fprintf(stderr, "usage: scramble <in> <out> [key counter-start counter-step length-divisor]\n");
        return 2;
    }
    launcher::testing::ScrambleConstants constants = launcher::testing::buildScrambleConstants();
    if (argc == 7) {
        constants.key = static_cast<std::int8_t>(std::atoi(argv[3]));
        constants.counterStart = static_cast<std::int32_t>(std::atol(argv[4]));
        constants.counterStep = static_cast<std::int32_t>(std::atol(argv[5]));
        constants.lengthDivisor = static_cast<std::int32_t>(std::atol(argv[6]));
        if (constants.key == 0 || constants.lengthDivisor == 0) {
            std::fprintf(stderr, "scramble: key and length divisor must not be 0\n");
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "scramble: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    launcher::testing::scramble(bytes, constants);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "scramble: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
