// Finds a line of text in the built-in 8x8 font in a snapshot: the glyphs
// are drawn on the headless screen, then looked for in the picture in any one
// colour, their background in any other.
#pragma once

#include <string_view>
#include <vector>

#include "platform/graph/graph.h"
#include "support/headless_screen.h"
#include "support/png_read.h"

namespace testsupport {

inline bool PictureShowsText(const Picture& picture, std::string_view text) {
    if (!OpenHeadlessGraph()) return false;
    graph::ClearDevice();
    graph::SetColor(15);
    graph::SetTextJustify(graph::LeftText, graph::TopText);
    graph::OutTextXY(0, 0, text);
    const int w = static_cast<int>(text.size()) * 8, h = 8;
    std::vector<bool> ink(static_cast<std::size_t>(w * h));
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool on = graph::GetPixel(x, y) != 0;
            ink[static_cast<std::size_t>(y * w + x)] = on;
            if (on && firstX < 0) {
                firstX = x;
                firstY = y;
            }
        }
    CloseHeadlessGraph();
    if (firstX < 0) return false;
    for (int y = 0; y + h <= picture.height; ++y)
        for (int x = 0; x + w <= picture.width; ++x) {
            const auto colour = picture.At(x + firstX, y + firstY);
            bool match = true;
            for (int gy = 0; gy < h && match; ++gy)
                for (int gx = 0; gx < w && match; ++gx)
                    match = (picture.At(x + gx, y + gy) == colour) ==
                            ink[static_cast<std::size_t>(gy * w + gx)];
            if (match) return true;
        }
    return false;
}

} // namespace testsupport
