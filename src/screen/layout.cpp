#include "screen/layout.h"

namespace screen {

ScreenLayoutRecord ScreenLayout;
bool ColourDisplay = true;

ScreenLayoutRecord ComputeScreenLayout(int maxX, int maxY) {
    ScreenLayoutRecord l;
    l.MaxX = static_cast<std::int16_t>(maxX);
    l.MaxY = static_cast<std::int16_t>(maxY);
    l.CellWidth = 8;
    l.CellHeight = 8;
    // The title bar fills rows 0..TitleBarHeight-3 and must hold the envelope
    // (rows 3..TitleBarHeight-5, flap tip at row 9); the menu bar's buttons
    // have MenuBarHeight-8 rows of label plus a frame of 3 on each side.
    if (maxY + 1 >= 480) {
        l.TitleBarHeight = 20;
        l.MenuBarHeight = 22;
    } else if (maxY + 1 >= 350) {
        l.TitleBarHeight = 18;
        l.MenuBarHeight = 20;
    } else {
        l.TitleBarHeight = 16;
        l.MenuBarHeight = 18;
    }
    l.PageX = 0;
    l.PageY = static_cast<std::int16_t>(l.TitleBarHeight + l.MenuBarHeight);
    l.PageWidth = l.MaxX;
    // The status bar has as many filled rows as the title bar, below one black line.
    int pageBottom = maxY - l.TitleBarHeight + 1;
    l.PageHeight = static_cast<std::int16_t>(pageBottom - l.PageY);
    return l;
}

} // namespace screen
