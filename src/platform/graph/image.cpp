// Saved screen regions: ImageSize, GetImage, PutImage.
#include <algorithm>
#include <cstdlib>

#include "platform/graph/state.h"

namespace graph {

namespace {

int ScreenPixel(int sx, int sy) {
    const auto& g = state;
    if (sx < 0 || sy < 0 || sx >= g.info.width || sy >= g.info.height) return 0;
    return g.frame[FrameIndex(sx, sy)];
}

} // namespace

// The image's header holds width - 1 and height - 1 as 16-bit words, as BGI's
// does; one byte per pixel follows.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
    std::uint32_t w = static_cast<std::uint32_t>(std::abs(x2 - x1) + 1);
    std::uint32_t h = static_cast<std::uint32_t>(std::abs(y2 - y1) + 1);
    return 4 + w * h;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
    const auto& g = state;
    if (!Ready() || bitmap == nullptr) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    auto* out = static_cast<std::uint8_t*>(bitmap);
    std::uint16_t w1 = static_cast<std::uint16_t>(x2 - x1);
    std::uint16_t h1 = static_cast<std::uint16_t>(y2 - y1);
    out[0] = static_cast<std::uint8_t>(w1 & 0xFF);
    out[1] = static_cast<std::uint8_t>(w1 >> 8);
    out[2] = static_cast<std::uint8_t>(h1 & 0xFF);
    out[3] = static_cast<std::uint8_t>(h1 >> 8);
    std::uint8_t* p = out + 4;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            *p++ = static_cast<std::uint8_t>(ScreenPixel(x + g.view.x1, y + g.view.y1));
}

// Pixels outside the viewport (with clipping on) or the screen are left out.
void PutImage(int x, int y, const void* bitmap, int mode) {
    auto& g = state;
    if (!Ready() || bitmap == nullptr) return;
    if (mode < CopyPut || mode > NotPut) {
        g.result = grError;
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(bitmap);
    int w = (in[0] | in[1] << 8) + 1;
    int h = (in[2] | in[3] << 8) + 1;
    const std::uint8_t* p = in + 4;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            Plot(x + col, y + row, *p++, mode);
    Changed();
}

} // namespace graph
