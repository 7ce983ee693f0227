// PNG pictures of a surface.
#pragma once

#include "platform/display/display.h"

namespace display {

// Writes the surface as an 8-bit RGB PNG of its palette colours, without the
// pointer. False, with nothing left behind, when the file cannot be written.
bool WriteSurfacePng(const Surface& surface, const char* path);

} // namespace display
