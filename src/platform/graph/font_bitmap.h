// The built-in 8x8 font (font 0): the PC character set, code page 437.
#pragma once

#include <cstdint>

namespace graph {

// Row r of character c is Font8x8[c][r]; bit 7 is the leftmost pixel.
extern const std::uint8_t Font8x8[256][8];

} // namespace graph
