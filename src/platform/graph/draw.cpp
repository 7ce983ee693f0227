// Pixels, the viewport, colours, line styles and straight lines: PutPixel,
// Line, LineTo, Rectangle, DrawPoly.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graph/state.h"

namespace graph {

namespace {

// BGI's line style patterns; bit 15 is the first pixel of a line.
constexpr std::uint16_t StylePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Answers the 16-bit pattern that `RawLine` tests bit by bit. `UserBitLn` takes the pattern stored
// by `SetLineStyle`; every other style indexes `StylePatterns`, which `SetLineStyle` only allows
// for styles 0..3.
std::uint16_t CurrentPattern() {
    const auto& g = state;
    return g.line.lineStyle == UserBitLn ? g.line.pattern : StylePatterns[g.line.lineStyle];
}

// A Bresenham line in viewport coordinates, the pattern applied from bit 15.
void RawLine(int x1, int y1, int x2, int y2, std::uint16_t pattern, int color, int mode,
             bool skipLast) {
    // Bresenham with `dy` held negative, so `err` tracks both axes at once. From (0,0) to (3,1):
    // `dx` 3, `dy` -1, `err` 2, and the loop visits (0,0), (1,0), (2,1) and (3,1).
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    // `i` counts every pixel visited, plotted or not, so the pattern repeats every 16 pixels along
    // the line.
    int i = 0;
    for (;;) {
        bool last = x1 == x2 && y1 == y2;
        // With `skipLast` the end point is neither plotted nor counted, so that `DrawPoly` can
        // leave a shared vertex to the next segment.
        if (last && skipLast) break;
        if (pattern & (0x8000 >> (i & 15))) Plot(x1, y1, color, mode);
        ++i;
        if (last) break;
        int e2 = 2 * err;
        // `e2` may pass both tests, and then the step is diagonal.
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

} // namespace

// Takes screen coordinates. A pixel outside the viewport (with clip on) or outside the screen is
// dropped. Each write mode combines the stored index with the colour and passes the result through
// `Index` before storing it; `NotPut` ignores the stored pixel.
void PlotScreen(int sx, int sy, int color, int mode) {
    auto& g = state;
    if (g.view.clip) {
        if (sx < g.view.x1 || sx > g.view.x2 || sy < g.view.y1 || sy > g.view.y2) return;
    }
    if (sx < 0 || sy < 0 || sx >= g.info.width || sy >= g.info.height) return;
    std::uint8_t& p = g.frame[FrameIndex(sx, sy)];
    std::uint8_t c = Index(color);
    switch (mode) {
    case XorPut:
        p = Index(p ^ c);
        break;
    case OrPut:
        p = Index(p | c);
        break;
    case AndPut:
        p = Index(p & c);
        break;
    case NotPut:
        p = Index(~c);
        break;
    default:
        p = c;
        break;
    }
}

// Answers the drawable area in screen coordinates: the whole screen, narrowed to the viewport when
// clip is on.
void ClipRect(int& cx1, int& cy1, int& cx2, int& cy2) {
    const auto& g = state;
    cx1 = 0;
    cy1 = 0;
    cx2 = g.info.width - 1;
    cy2 = g.info.height - 1;
    if (g.view.clip) {
        cx1 = std::max(cx1, g.view.x1);
        cy1 = std::max(cy1, g.view.y1);
        cx2 = std::min(cx2, g.view.x2);
        cy2 = std::min(cy2, g.view.y2);
    }
}

// Ignores the current line style, thickness and write mode, and always draws both end points.
void PlainLine(int x1, int y1, int x2, int y2, int color) {
    RawLine(x1, y1, x2, y2, 0xFFFF, color, CopyPut, false);
}

// Thick lines are three parallel lines, side by side across the line's
// main direction.
void StyledLine(int x1, int y1, int x2, int y2, bool skipLast) {
    const auto& g = state;
    std::uint16_t pattern = CurrentPattern();
    if (g.line.thickness != ThickWidth) {
        RawLine(x1, y1, x2, y2, pattern, g.color, g.writeMode, skipLast);
        return;
    }
    // A line at 45 degrees or flatter is thickened up and down, a steeper one left and right. For
    // (0,0) to (10,2) the three lines are offset by y -1, 0 and +1.
    bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int d = -1; d <= 1; ++d) {
        int ox = flat ? 0 : d, oy = flat ? d : 0;
        RawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, pattern, g.color, g.writeMode, skipLast);
    }
}

// --- Viewport and state ----------------------------------------------------------------

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    auto& g = state;
    if (!Ready()) return;
    // A viewport that is inverted or reaches past the screen is refused: the old viewport and
    // position stay, and `grError` is set.
    if (x1 < 0 || y1 < 0 || x2 >= g.info.width || y2 >= g.info.height || x1 > x2 || y1 > y2) {
        g.result = grError;
        return;
    }
    g.view = ViewPortType{x1, y1, x2, y2, clip};
    g.cpX = g.cpY = 0;
}

void GetViewSettings(ViewPortType& viewport) {
    viewport = state.view;
}

void ClearViewPort() {
    auto& g = state;
    if (!Ready()) return;
    // Clears every viewport row, whether clip is on or off, `x2 - x1 + 1` bytes per row.
    for (int y = g.view.y1; y <= g.view.y2; ++y)
        std::memset(&g.frame[FrameIndex(g.view.x1, y)], 0,
                    static_cast<std::size_t>(g.view.x2 - g.view.x1) + 1);
    g.cpX = g.cpY = 0;
    Changed();
}

void ClearDevice() {
    auto& g = state;
    if (!Ready()) return;
    std::fill(g.frame.begin(), g.frame.end(), 0);
    g.cpX = g.cpY = 0;
    Changed();
}

void SetColor(int color) {
    state.color = Drawn(color);
}
int GetColor() {
    return state.color;
}

void SetWriteMode(int mode) {
    auto& g = state;
    // Any other mode leaves the write mode unchanged and sets `grError`.
    if (mode != CopyPut && mode != XorPut) {
        g.result = grError;
        return;
    }
    g.writeMode = mode;
}

void MoveTo(int x, int y) {
    state.cpX = x;
    state.cpY = y;
}

void MoveRel(int dx, int dy) {
    state.cpX += dx;
    state.cpY += dy;
}

int GetX() {
    return state.cpX;
}
int GetY() {
    return state.cpY;
}

void SetLineStyle(int lineStyle, std::uint16_t pattern, int thickness) {
    auto& g = state;
    if (lineStyle < SolidLn || lineStyle > UserBitLn ||
        (thickness != NormWidth && thickness != ThickWidth)) {
        g.result = grError;
        return;
    }
    g.line.lineStyle = lineStyle;
    // The pattern of a built-in style is stored as well, so `GetLineSettings` reports the pattern
    // actually drawn.
    g.line.pattern = lineStyle == UserBitLn ? pattern : StylePatterns[lineStyle];
    g.line.thickness = thickness;
}

void GetLineSettings(LineSettingsType& settings) {
    settings = state.line;
}

// --- Pixels and lines -------------------------------------------------------------------

void PutPixel(int x, int y, int color) {
    if (!Ready()) return;
    // Always drawn with `CopyPut`, whatever `SetWriteMode` chose.
    Plot(x, y, Drawn(color), CopyPut);
    Changed();
}

int GetPixel(int x, int y) {
    const auto& g = state;
    // Viewport coordinates are made screen coordinates; the clip setting is not consulted. An
    // empty frame, as before `InitGraph`, answers 0.
    int sx = x + g.view.x1, sy = y + g.view.y1;
    if (g.frame.empty() || sx < 0 || sy < 0 || sx >= g.info.width || sy >= g.info.height) return 0;
    return g.frame[FrameIndex(sx, sy)];
}

void Line(int x1, int y1, int x2, int y2) {
    if (!Ready()) return;
    StyledLine(x1, y1, x2, y2, false);
    Changed();
}

void LineTo(int x, int y) {
    auto& g = state;
    if (!Ready()) return;
    // Draws from the current position, then moves it to the end point. `LineRel` relies on this.
    StyledLine(g.cpX, g.cpY, x, y, false);
    g.cpX = x;
    g.cpY = y;
    Changed();
}

void LineRel(int dx, int dy) {
    LineTo(state.cpX + dx, state.cpY + dy);
}

// Each edge pixel is drawn once, so that a rectangle drawn twice in XorPut
// leaves no trace at the corners.
void Rectangle(int x1, int y1, int x2, int y2) {
    if (!Ready()) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    StyledLine(x1, y1, x2, y1, false);
    // A one-row rectangle draws its top edge only.
    if (y2 > y1) StyledLine(x1, y2, x2, y2, false);
    // The sides cover only the rows between the top and bottom edges. With `y2 - y1` equal to 1
    // the two edges already cover every row, so no sides are drawn.
    if (y2 - y1 >= 2) {
        StyledLine(x1, y1 + 1, x1, y2 - 1, false);
        // When `x1` equals `x2` the right side would be the left side again.
        if (x2 > x1) StyledLine(x2, y1 + 1, x2, y2 - 1, false);
    }
    Changed();
}

// Joined segments share their end points, drawn once each.
void DrawPoly(int numPoints, const PointType* points) {
    if (!Ready()) return;
    if (numPoints < 2 || points == nullptr) {
        state.result = grError;
        return;
    }
    // A polygon whose last point repeats its first is closed; its first point is drawn by the
    // first segment.
    bool closed = points[0].x == points[numPoints - 1].x && points[0].y == points[numPoints - 1].y;
    for (int i = 0; i + 1 < numPoints; ++i) {
        bool last = i + 2 == numPoints;
        // Every segment but the last skips its end point, which the next segment draws. The last
        // skips it too when closed. For an open A, B, C, segment AB leaves B out and BC draws B
        // and C.
        StyledLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, !last || closed);
    }
    Changed();
}

} // namespace graph
