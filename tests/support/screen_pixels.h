// The headless screen read for pixel checks (palette indices from the frame
// buffer), and pictures of it written as PNG files when a check fails.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/graph/graph.h"

namespace testsupport {

// A copy of the whole screen, row by row; empty without graphics.
inline std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = graph::FrameBuffer();
    auto n = static_cast<std::size_t>(graph::FrameWidth() * graph::FrameHeight());
    return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
}

inline int Pixel(int x, int y) {
    return graph::FrameBuffer()[static_cast<std::size_t>(y * graph::FrameWidth() + x)];
}

// The screen inside the rectangle (inclusive corners), row by row.
inline std::vector<std::uint8_t> Region(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            out.push_back(static_cast<std::uint8_t>(Pixel(x, y)));
    return out;
}

// Puts a whole screen copy back, pixel by pixel, whatever the viewport.
inline void PutScreen(const std::vector<std::uint8_t>& copy) {
    graph::ViewPortType view;
    graph::GetViewSettings(view);
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOn);
    const int w = graph::FrameWidth();
    for (int y = 0; y < graph::FrameHeight(); ++y)
        for (int x = 0; x < w; ++x)
            graph::PutPixel(x, y, copy[static_cast<std::size_t>(y * w + x)]);
    graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

// Fills the screen with a pattern of every colour in small diagonal steps,
// so that anything drawn over it, or erased from it, shows.
inline void PaintPattern() {
    const auto w = static_cast<std::size_t>(graph::FrameWidth());
    std::vector<std::uint8_t> copy(w * static_cast<std::size_t>(graph::FrameHeight()));
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
        copy[i] = static_cast<std::uint8_t>((x / 3 + y / 5) % 16);
    }
    PutScreen(copy);
}

// Pixels of colour c inside the rectangle (inclusive corners).
inline int CountColour(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += Pixel(x, y) == c;
    return n;
}

// The smallest rectangle holding every pixel of the given one whose colour
// inked(colour) accepts; false when there is none.
template <typename Inked>
bool InkBoxWhere(int x1, int y1, int x2, int y2, Inked inked, int& left, int& top, int& right,
                 int& bottom) {
    bool any = false;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (!inked(Pixel(x, y))) continue;
            if (!any) {
                left = right = x;
                top = bottom = y;
                any = true;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return any;
}

// The smallest rectangle holding every pixel not of colour background inside
// the given one; false when there is none.
inline bool InkBox(int x1, int y1, int x2, int y2, int background, int& left, int& top, int& right,
                   int& bottom) {
    return InkBoxWhere(
        x1, y1, x2, y2, [background](int c) { return c != background; }, left, top, right, bottom);
}

// Where two pictures of the same size differ: how many pixels, and the index
// of the first.
struct PixelDifference {
    std::size_t count = 0;
    std::size_t first = 0;
};

inline PixelDifference Differences(const std::vector<std::uint8_t>& actual,
                                   const std::vector<std::uint8_t>& expected) {
    PixelDifference d;
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        if (actual[i] != expected[i] && d.count++ == 0) d.first = i;
    return d;
}

// Writes w by h palette indices as a PNG in the colours the palette shows;
// indices it does not cover show as magenta.
inline bool WriteIndexedPng(const std::string& path, const std::vector<std::uint8_t>& pixels, int w,
                            int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colors[256] = {};
    for (int i = 0; i < 16; ++i) {
        std::uint8_t rgb[3];
        graph::GetShownColor(i, rgb);
        colors[i] = {static_cast<png_byte>(rgb[0] * 255 / 63),
                     static_cast<png_byte>(rgb[1] * 255 / 63),
                     static_cast<png_byte>(rgb[2] * 255 / 63)};
    }
    for (int i = 16; i < 256; ++i)
        colors[i] = {255, 0, 255};
    png_set_PLTE(png, info, colors, 256);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(&pixels[static_cast<std::size_t>(y * w)]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Writes the screen as the display shows it (its snapshot) as DIR/NAME.png
// and answers the path.
inline std::string SaveSnapshot(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    display::WriteSnapshot(path.c_str());
    return path;
}

// Writes the screen and what was expected of it as DIR/NAME_actual.png and
// DIR/NAME_expected.png; answers the words that name them.
inline std::string SaveActualAndExpected(const std::vector<std::uint8_t>& actual,
                                         const std::vector<std::uint8_t>& expected,
                                         const std::filesystem::path& dir,
                                         const std::string& name) {
    std::filesystem::create_directories(dir);
    std::string actualPath = (dir / (name + "_actual.png")).string();
    std::string expectedPath = (dir / (name + "_expected.png")).string();
    WriteIndexedPng(actualPath, actual, graph::FrameWidth(), graph::FrameHeight());
    WriteIndexedPng(expectedPath, expected, graph::FrameWidth(), graph::FrameHeight());
    return "see " + actualPath + " and " + expectedPath;
}

// The screen compared with an expected copy of it. On a mismatch names the
// first difference and writes both pictures to dir.
inline ::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                               const std::string& name,
                                               const std::filesystem::path& dir) {
    std::vector<std::uint8_t> actual = Screen();
    if (actual == expected) return ::testing::AssertionSuccess();
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "the screen has " << actual.size() << " pixels, the copy " << expected.size();
    PixelDifference d = Differences(actual, expected);
    const std::size_t w = static_cast<std::size_t>(graph::FrameWidth());
    return ::testing::AssertionFailure()
           << d.count << " pixels differ, first at (" << d.first % w << "," << d.first / w
           << "): " << int(actual[d.first]) << " instead of " << int(expected[d.first]) << "; "
           << SaveActualAndExpected(actual, expected, dir, name);
}

// What a character of a hex picture stands for: '0'..'9' and 'a'..'f' a
// palette index, '?' any colour (-1); any other character no colour (-2).
inline int HexColour(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c == '?' ? -1 : -2;
}

// The screen at (x, y) compared with rows of characters, colourOf(character)
// giving the palette index it stands for (-1 any colour, -2 none); cells off
// the screen do not match. On a mismatch names the first difference, shows
// what the region holds and writes the screen, and the screen with the
// expected cells pasted in, to dir.
template <typename ColourOf>
::testing::AssertionResult RegionMatches(int x, int y, const std::vector<std::string>& rows,
                                         ColourOf colourOf, const std::string& name,
                                         const std::filesystem::path& dir) {
    std::vector<std::uint8_t> actual = Screen();
    std::vector<std::uint8_t> expected = actual;
    const int w = graph::FrameWidth(), h = graph::FrameHeight();
    int bad = 0;
    std::string first, seen;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const int px = x + static_cast<int>(c), py = y + static_cast<int>(r);
            const int want = colourOf(rows[r][c]);
            const std::string at = "(" + std::to_string(px) + "," + std::to_string(py) + ")";
            if (px < 0 || py < 0 || px >= w || py >= h) {
                seen += ' ';
                if (want != -1 && bad++ == 0) first = at + " is off the screen";
                continue;
            }
            const auto i = static_cast<std::size_t>(py * w + px);
            const int got = actual[i];
            seen += got < 16 ? "0123456789abcdef"[got] : '+';
            if (want == -1) continue;
            if (want >= 0) expected[i] = static_cast<std::uint8_t>(want);
            if (got != want && bad++ == 0)
                first = at + " is " + std::to_string(got) + ", expected " +
                        (want >= 0 ? std::to_string(want)
                                   : "no colour ('" + rows[r].substr(c, 1) + "')");
        }
        seen += '\n';
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels differ, first " << first << "; the region holds\n"
           << seen << SaveActualAndExpected(actual, expected, dir, name);
}

} // namespace testsupport
