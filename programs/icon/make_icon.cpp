// make_icon <output.ico>
//
// Draws the application icon and writes it as an icon file with three images:
// 16x16 with a 256-colour palette, 32x32 in 32-bit colour with alpha, and
// 48x48 in 24-bit colour. The picture: a teal disc with a dark rim and a white
// arrow pointing right, on a transparent ground. Runs on the build machine.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The parts of the picture; Ground is transparent.
enum Part : std::uint8_t { Ground = 0, Rim = 1, Disc = 2, Arrow = 3 };
const Colour kPartColours[] = {{0, 0, 0}, {8, 64, 72}, {24, 150, 160}, {255, 255, 255}};

// The part at a point of the unit square, (0,0) top left.
Part partAt(double x, double y) {
    const double dx = x - 0.5;
    const double dy = y - 0.5;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0.48) {
        return Ground;
    }
    if (distance > 0.41) {
        return Rim;
    }
    // A triangle pointing right: left edge at x = 0.37, tip at x = 0.72.
    const double halfHeight = 0.22 * (0.72 - x) / (0.72 - 0.37);
    if (x >= 0.37 && x <= 0.72 && std::fabs(dy) <= halfHeight) {
        return Arrow;
    }
    return Disc;
}

Part partOfPixel(int size, int column, int row) {
    return partAt((column + 0.5) / size, (row + 0.5) / size);
}

// How much of a pixel the picture covers, from 4x4 samples: 0 to 255.
std::uint8_t coverageOfPixel(int size, int column, int row) {
    int covered = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (partAt((column + (i + 0.5) / 4) / size, (row + (j + 0.5) / 4) / size) != Ground) {
                ++covered;
            }
        }
    }
    return static_cast<std::uint8_t>(covered * 255 / 16);
}

void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void padRow(Bytes& out, std::size_t rowStart) {
    while ((out.size() - rowStart) % 4 != 0) {
        out.push_back(0);
    }
}

std::size_t rowBytes(int size, int bitCount) {
    return ((static_cast<std::size_t>(size) * bitCount + 31) / 32) * 4;
}

// The bitmap header of an icon image: its height counts colour and mask.
void putBitmapHeader(Bytes& out, int size, int bitCount, std::uint32_t paletteSize) {
    const std::size_t imageBytes = (rowBytes(size, bitCount) + rowBytes(size, 1)) * size;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bitCount));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(imageBytes));
    put32(out, 0);
    put32(out, 0);
    put32(out, paletteSize);
    put32(out, 0);
}

// The transparency mask: a set bit lets the ground show through. Rows bottom up.
void putMask(Bytes& out, int size) {
    for (int row = size - 1; row >= 0; --row) {
        const std::size_t rowStart = out.size();
        for (int byteStart = 0; byteStart < size; byteStart += 8) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8 && byteStart + bit < size; ++bit) {
                if (partOfPixel(size, byteStart + bit, row) == Ground) {
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
                }
            }
            out.push_back(bits);
        }
        padRow(out, rowStart);
    }
}

// 256-colour palette: the picture's parts first, the rest black.
Bytes paletteImage(int size) {
    Bytes out;
    putBitmapHeader(out, size, 8, 256);
    for (int index = 0; index < 256; ++index) {
        const Colour colour = index < 4 ? kPartColours[index] : Colour{0, 0, 0};
        out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
    }
    for (int row = size - 1; row >= 0; --row) {
        const std::size_t rowStart = out.size();
        for (int column = 0; column < size; ++column) {
            out.push_back(partOfPixel(size, column, row));
        }
        padRow(out, rowStart);
    }
    putMask(out, size);
    return out;
}

Bytes trueColourImage(int size, int bitCount) {
    Bytes out;
    putBitmapHeader(out, size, bitCount, 0);
    for (int row = size - 1; row >= 0; --row) {
        const std::size_t rowStart = out.size();
        for (int column = 0; column < size; ++column) {
            const Part part = partOfPixel(size, column, row);
            const Colour colour = kPartColours[part == Ground ? Rim : part];
            out.insert(out.end(), {colour.blue, colour.green, colour.red});
            if (bitCount == 32) {
                out.push_back(coverageOfPixel(size, column, row));
            }
        }
        padRow(out, rowStart);
    }
    putMask(out, size);
    return out;
}

struct IconImage {
    int size;
    int bitCount;
    Bytes data;
};

Bytes iconFile(const std::vector<IconImage>& images) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        out.push_back(static_cast<std::uint8_t>(image.size));
        out.push_back(static_cast<std::uint8_t>(image.size));
        out.push_back(0);  // colour count: 0 for 256 colours and more
        out.push_back(0);
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(image.bitCount));
        put32(out, static_cast<std::uint32_t>(image.data.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IconImage& image : images) {
        out.insert(out.end(), image.data.begin(), image.data.end());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon <output.ico>\n");
        return 2;
    }
    const Bytes icon = iconFile({
        {16, 8, paletteImage(16)},
        {32, 32, trueColourImage(32, 32)},
        {48, 24, trueColourImage(48, 24)},
    });
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
    if (!out) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
