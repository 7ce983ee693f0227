// Script lines that work the setup dialog by mouse: where its controls are on
// the screen, from the dialog's layout in cells, centred in the page area as
// every dialog is.
#pragma once

#include <string>
#include <vector>

#include "features/setup/setup.h"
#include "screen/layout.h"

namespace setupscript {

struct Point {
    int x, y;
};

// The screen point (dx, dy) pixels into cell (x, y) of the setup dialog on a
// screen whose last row is maxY (640 wide); a dialog too tall for the page
// area sits at row 3.
inline Point At(int x, int y, int dx, int dy, int maxY = 479) {
    const auto l = screen::ComputeScreenLayout(639, maxY);
    const int w = features::SetupWidth * l.CellWidth, h = features::SetupHeight * l.CellHeight;
    const int left = l.PageX + l.PageWidth / 2 - w / 2;
    int top = l.PageY + l.PageHeight / 2 - h / 2;
    if (top + h > l.MaxY && top > 0) top = 3;
    return {left + x * l.CellWidth + dx, top + y * l.CellHeight + dy};
}

// The script line that clicks there.
inline std::string Click(int x, int y, int dx, int dy, int maxY = 479) {
    const Point p = At(x, y, dx, dy, maxY);
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Role r's button (1..31) and the swatch of colour c on the colours page.
inline std::string ClickRole(int r) {
    return Click(features::SetupRoleCellX(r), features::SetupRoleCellY(r), 40, 4);
}
inline std::string ClickColour(int c, int maxY = 479) {
    return Click(features::SetupColourSwatchCellX(c), features::SetupColourSwatchCellY(c), 8, 10,
                 maxY);
}
// The palette page's swatch of entry e, and the gauge of component c (0 red,
// 1 green, 2 blue) at level v.
inline std::string ClickEntry(int e) {
    return Click(features::SetupPaletteSwatchCellX(e), features::SetupPaletteSwatchY, 12, 10);
}
inline std::string ClickLevel(int c, int v) {
    return Click(features::SetupGaugeX,
                 features::SetupComponentY + c * features::SetupComponentPitch, v * 4 + 2, 8);
}
// A field of the table: a check box is clicked (toggled), a number or text
// field emptied and typed into.
inline std::vector<std::string> SetField(const features::SetupField& f, const std::string& value) {
    if (f.Type == features::FieldCheck) return {Click(f.X, f.Y, 8, 4)};
    return {Click(f.X, f.Y, 12, 8), "key Ctrl-End", "type " + value};
}
// Command access record i's password button on the commands page.
inline std::string ClickPasswordButton(int i) {
    return Click(features::SetupPasswordButtonX, features::SetupCommandY + 2 * i, 40, 4);
}
// The tab of page p, by mouse.
inline std::string ClickTab(int p) {
    return Click(features::SetupTabX + p * features::SetupTabPitch, features::SetupTabY, 40, 8);
}

} // namespace setupscript
