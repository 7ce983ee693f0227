// PNG pictures of a surface.
#pragma once

#include "platform/display/display.h"

namespace display {

// Writes the surface as an 8-bit indexed PNG: its palette indices with its 16
// palette colours (6-bit components made 8-bit), without the pointer. False,
// with nothing left behind, when the file cannot be written.
bool WriteSurfacePng(const Surface& surface, const char* path);

} // namespace display
