// PNG pictures of a surface.
#pragma once

#include "platform/display/display.h"

namespace display {

// Writes the surface as an 8-bit indexed PNG: its palette indices with its 16
// palette colours (6-bit components made 8-bit), without the pointer. False,
// with nothing left behind, when the file cannot be written.
//
// With a region of width and height above 0, only that part of the surface
// (clipped to it) is written.
struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
bool WriteSurfacePng(const Surface& surface, const char* path, Region region = {});

} // namespace display
