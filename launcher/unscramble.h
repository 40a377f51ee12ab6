// The three passes that restore the bootstrap class from its stored form.
#ifndef LAUNCHER_UNSCRAMBLE_H
#define LAUNCHER_UNSCRAMBLE_H

#include <cstdint>

namespace launcher {

// Each pass rewrites the bytes in place in one forward sweep and leaves a
// buffer of fewer than 4 bytes alone. They run in the order 1, 2, 3.
void unscramblePass1(std::uint8_t* bytes, std::int32_t length);
void unscramblePass2(std::uint8_t* bytes, std::int32_t length);
void unscramblePass3(std::uint8_t* bytes, std::int32_t length);

// The three passes in their order.
void unscramble(std::uint8_t* bytes, std::int32_t length);

}  // namespace launcher

#endif
