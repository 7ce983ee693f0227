#include "platform/display/compose.h"

namespace display {

std::uint32_t PaletteColour(const Surface& surface, std::uint8_t index) {
    const std::uint8_t* c = surface.palette[index & 15];
    return 0xFF000000u | static_cast<std::uint32_t>(Expand6(c[0])) << 16 |
           static_cast<std::uint32_t>(Expand6(c[1])) << 8 | Expand6(c[2]);
}

void ComposeFrame(const Surface& surface, const Pointer& pointer, std::uint32_t* out) {
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = PaletteColour(surface, static_cast<std::uint8_t>(i));

    const int count = surface.width * surface.height;
    for (int i = 0; i < count; ++i)
        out[i] = colours[surface.pixels[i] & 15];
    if (!pointer.visible) return;

    // The driver's graphics cursor: each pixel is ANDed with the screen mask
    // and then XORed with the cursor mask, a set bit standing for all colour
    // bits of the pixel.
    const std::uint8_t allBits = surface.colours == 2 ? 1 : 15;
    const int left = pointer.x - pointer.hotX;
    const int top = pointer.y - pointer.hotY;
    for (int row = 0; row < 16; ++row) {
        int y = top + row;
        if (y < 0 || y >= surface.height) continue;
        for (int col = 0; col < 16; ++col) {
            int x = left + col;
            if (x < 0 || x >= surface.width) continue;
            std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> col);
            std::uint8_t index = surface.pixels[y * surface.width + x];
            if (!(pointer.screenMask[row] & bit)) index = 0;
            if (pointer.cursorMask[row] & bit) index ^= allBits;
            out[y * surface.width + x] = colours[index & 15];
        }
    }
}

} // namespace display
