// runtime_file <product file> <rt.jar>
//
// Writes the runtime file whose size the launcher compares with the product
// code: a sparse file as large as the code of the product file's first line.
#include "launcher/product_code.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: runtime_file <product file> <rt.jar>\n");
        return 2;
    }
    std::ifstream productFile(argv[1], std::ios::binary);
    if (!productFile) {
        std::fprintf(stderr, "runtime_file: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto size = static_cast<std::uint32_t>(launcher::productCodeOf(productFile));
    std::ofstream(argv[2], std::ios::binary | std::ios::trunc).close();
    if (truncate(argv[2], static_cast<off_t>(size)) != 0) {
        std::fprintf(stderr, "runtime_file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
