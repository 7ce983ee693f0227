// Mapping pictures to the screen's colours and showing them in part.
#include <algorithm>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/imaging/imaging.h"

namespace imaging {

namespace {

// 6-bit palette components to the 8-bit ones of pictures: 63 is 255.
int Wide(std::uint8_t v) {
    return (v * 255 + 31) / 63;
}

} // namespace

int NearestColour(Rgb c, const std::uint8_t (*palette)[3], int count) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const long dr = c.r - Wide(palette[i][0]);
        const long dg = c.g - Wide(palette[i][1]);
        const long db = c.b - Wide(palette[i][2]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void MapToPalette(Picture& picture, const std::uint8_t (*palette)[3]) {
    picture.Indices.resize(picture.Colours.size());
    // Pictures repeat their colours: the last colour mapped is kept.
    Rgb last{};
    auto lastIndex = static_cast<std::uint8_t>(NearestColour(last, palette, 16));
    for (std::size_t i = 0; i < picture.Colours.size(); ++i) {
        const Rgb c = picture.Colours[i];
        if (!(c == last)) {
            last = c;
            lastIndex = static_cast<std::uint8_t>(NearestColour(c, palette, 16));
        }
        picture.Indices[i] = lastIndex;
    }
    std::memcpy(picture.MappedTo, palette, sizeof picture.MappedTo);
}

bool MappedToPalette(const Picture& picture, const std::uint8_t (*palette)[3]) {
    return picture.Indices.size() == picture.Colours.size() &&
           std::memcmp(picture.MappedTo, palette, sizeof picture.MappedTo) == 0;
}

bool ShowPart(const Picture& picture, int sourceX, int sourceY, int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return true;
    if (picture.Indices.size() != picture.Colours.size() || picture.Indices.empty()) return false;
    // The picture's top left corner on the screen, and the part of the
    // rectangle it reaches.
    const int originX = x1 - sourceX, originY = y1 - sourceY;
    const int left = std::max(x1, originX), top = std::max(y1, originY);
    const int right = std::min(x2, originX + picture.Width - 1);
    const int bottom = std::min(y2, originY + picture.Height - 1);
    const bool covered = left == x1 && top == y1 && right == x2 && bottom == y2;
    if (right < left || bottom < top) return false;

    graph::ViewPortType view{};
    graph::GetViewSettings(view);
    const int w = right - left + 1;
    // One line at a time as an image: width - 1, height - 1, the pixels.
    std::vector<std::uint8_t> line(4 + static_cast<std::size_t>(w));
    line[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
    line[1] = static_cast<std::uint8_t>((w - 1) >> 8);
    for (int y = top; y <= bottom; ++y) {
        const std::size_t from =
            static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(picture.Width) +
            static_cast<std::size_t>(left - originX);
        std::copy_n(picture.Indices.begin() + static_cast<std::ptrdiff_t>(from), w,
                    line.begin() + 4);
        graph::PutImage(left - view.x1, y - view.y1, line.data(), graph::CopyPut);
    }
    return covered;
}

} // namespace imaging
