// The picture shown for a surface: palette indices turned into colours, with
// the mouse pointer laid over it. The framebuffer itself is never touched.
#pragma once

#include <cstdint>

#include "platform/display/backend.h"

namespace display {

// A 6-bit palette component (0..63) as 8 bits (0..255).
constexpr std::uint8_t Expand6(std::uint8_t c) {
    return static_cast<std::uint8_t>((c & 63) * 255 / 63);
}

// The colour of palette entry index as 0xFFRRGGBB.
std::uint32_t PaletteColour(const Surface& surface, std::uint8_t index);

// Fills out (width * height words, 0xFFRRGGBB) with the surface's colours and,
// when visible, the pointer.
void ComposeFrame(const Surface& surface, const Pointer& pointer, std::uint32_t* out);

} // namespace display
