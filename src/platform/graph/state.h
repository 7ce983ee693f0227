// The graphics library's state and the pixel routines its files share.
// Private to platform/graph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph.h"

namespace graph {

struct ModeInfo {
    int width;
    int height;
    int colors; // 2, 4 or 16
    const char* name;
};

struct StrokeGlyph {
    int left = 0, right = 0;       // advance is right - left
    std::vector<std::int8_t> path; // x, y pairs; a pair (-128, -128) lifts the pen
};

// A stroked face loaded from Hershey data (ASCII 32..127).
struct StrokeFont {
    bool loaded = false;
    std::array<StrokeGlyph, 96> glyphs;
    double unit = 1.0; // pixels per font unit at scale 1:1
    int descent = 0;   // font units from the baseline down to the descender line
    int drop = 0;      // font units the glyphs lie below the line's baseline
};

constexpr std::int8_t PenUp = -128;
// Hershey coordinates: capitals from -12 to the baseline at 9.
constexpr int HersheyCapTop = -12;
constexpr int HersheyBaseline = 9;

struct State {
    bool active = false;
    int result = grOk;
    int driver = 0;
    int mode = 0;
    ModeInfo info{640, 480, 16, "VGAHi"};
    int maxColor = 15;
    std::vector<std::uint8_t> frame;
    std::string fontDir; // host directory from InitGraph's path, "" when none

    // Viewport (screen coordinates, inclusive) and current position.
    ViewPortType view;
    int cpX = 0, cpY = 0;

    int color = 15;
    int writeMode = CopyPut;
    LineSettingsType line;
    FillSettingsType fill;
    FillPatternType userPattern{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    ArcCoordsType arc;

    // Text.
    TextSettingsType text;
    int multX = 1, divX = 1, multY = 1, divY = 1;

    // Palette: entries name colour registers of 6-bit components.
    std::array<std::uint8_t, 16> paletteReg{};
    int bkColor = 0;
    std::array<std::array<std::uint8_t, 3>, 256> dac{};
    std::uint8_t shown[16][3] = {};
    // Two-colour modes: the colour (0 or 1) each colour number is drawn in.
    std::array<std::uint8_t, 16> twoColorMap{};

    // Installed driver names (numbered from FirstUserDriver).
    std::vector<std::string> userDrivers;
};

extern State state;

// Font table: names of fonts 1.. (upper case); index 0 unused.
extern std::vector<std::string> fontNames;

// --- Shared helpers ---

bool Ready(); // sets grNoInitGraph when graphics are not started
void Changed();
// Plots at screen coordinates, clipped to the screen or, when clipping is on,
// to the viewport; mode is a write mode.
void PlotScreen(int sx, int sy, int color, int mode);
// Plots at viewport coordinates.
inline void Plot(int x, int y, int color, int mode) {
    PlotScreen(x + state.view.x1, y + state.view.y1, color, mode);
}
// The palette index of colour c on this screen.
inline std::uint8_t Index(int c) {
    return static_cast<std::uint8_t>(c & state.maxColor);
}
// The palette index a colour number given to SetColor, SetFillStyle,
// SetFillPattern or PutPixel is drawn in.
inline std::uint8_t Drawn(int c) {
    if (state.maxColor == 1) return state.twoColorMap[static_cast<std::size_t>(c & 15)];
    return Index(c);
}
// The place of screen pixel (sx, sy) in the frame; both on the screen.
inline std::size_t FrameIndex(int sx, int sy) {
    return static_cast<std::size_t>(sy) * static_cast<std::size_t>(state.info.width) +
           static_cast<std::size_t>(sx);
}
// Clip rectangle in screen coordinates.
void ClipRect(int& cx1, int& cy1, int& cx2, int& cy2);
// Fills a horizontal run (viewport coordinates) with the current fill.
void FillSpan(int x1, int x2, int y);
// A solid one-pixel line in viewport coordinates, used by text and arcs.
void PlainLine(int x1, int y1, int x2, int y2, int color);
// Draws a line in the current style and write mode; skipLast leaves the end point out.
void StyledLine(int x1, int y1, int x2, int y2, bool skipLast);

// Palette defaults for the current mode; updates the shown colours.
void ResetPalette();
// Text and font state back to defaults.
void ResetText();
const StrokeFont* LoadStrokeFont(int font);
void ForgetLoadedFonts();

} // namespace graph
