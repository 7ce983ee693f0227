// The screen's geometry, set once at start from the graphics mode: the bands
// of the frame, the default font's character cell and the page area.
#pragma once

#include <cstdint>

namespace screen {

struct ScreenLayoutRecord {
    std::int16_t MaxX = 639;
    std::int16_t MaxY = 479;
    std::int16_t TitleBarHeight = 20;
    std::int16_t MenuBarHeight = 22;
    std::int16_t CellWidth = 8;
    std::int16_t CellHeight = 8;
    std::int16_t PageX = 0;
    std::int16_t PageY = 42;
    std::int16_t PageWidth = 639;
    std::int16_t PageHeight = 418;
};

extern ScreenLayoutRecord ScreenLayout;
extern bool ColourDisplay; // the mode shows 16 colours (false: two colours)

// Computes the layout for a screen of (maxX + 1) x (maxY + 1) pixels: bars tall
// enough for the 8x8 font, the mail envelope and the command buttons, and a
// page area filling the rest.
ScreenLayoutRecord ComputeScreenLayout(int maxX, int maxY);

} // namespace screen
