// Fill styles and filled shapes: SetFillStyle, SetFillPattern, Bar, Bar3D,
// FillPoly, FillEllipse, PieSlice, Sector.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/table.h"
#include "platform/graph/arc.h"
#include "platform/graph/state.h"

namespace graph {

namespace {

// BGI's fill patterns 0..11, eight rows each, bit 7 the leftmost pixel.
constexpr FillPatternType FillPatterns[12] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // LtSlashFill
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, // SlashFill
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}, // BkSlashFill
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // InterleaveFill
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // CloseDotFill
};

// Answers the stored user pattern for `UserFill`, otherwise the built-in entry. `SetFillStyle`
// keeps the pattern number within 0..12.
const FillPatternType& CurrentFillPattern() {
    const auto& g = state;
    return g.fill.pattern == UserFill ? g.userPattern : FillPatterns[g.fill.pattern];
}

// Even-odd scanline fill of a polygon (viewport coordinates), no outline.
void FillPolygon(const std::vector<PointType>& pts) {
    // Fewer than three points enclose nothing.
    if (pts.size() < 3) return;
    int minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int cx1, cy1, cx2, cy2;
    ClipRect(cx1, cy1, cx2, cy2);
    // The rows are cut to the clip area, converted back to viewport coordinates.
    minY = std::max(minY, cy1 - state.view.y1);
    maxY = std::min(maxY, cy2 - state.view.y1);
    std::vector<double> xs;
    std::size_t n = pts.size();
    for (int y = minY; y <= maxY; ++y) {
        xs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const PointType& a = pts[i];
            const PointType& b = pts[(i + 1) % n];
            // Horizontal edges add no crossings; the edges beside them supply the span ends.
            if (a.y == b.y) continue;
            // Each edge covers its lower `y` but not its upper one, so a vertex shared by two
            // edges is counted once and the crossings pair up.
            if ((y >= a.y && y < b.y) || (y >= b.y && y < a.y))
                xs.push_back(a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up even-odd. `ceil` and `floor` keep the pixels inside the span;
        // the epsilon keeps an exact integer crossing. For crossings 1.5 and 4.0 the span is 2..4.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            FillSpan(static_cast<int>(std::ceil(xs[i] - 1e-9)),
                     static_cast<int>(std::floor(xs[i + 1] + 1e-9)), y);
    }
}

// Corners in any order. Only rows are clipped here; `FillSpan` clips the columns.
void FillRect(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int cx1, cy1, cx2, cy2;
    ClipRect(cx1, cy1, cx2, cy2);
    int top = std::max(y1, cy1 - state.view.y1);
    int bottom = std::min(y2, cy2 - state.view.y1);
    for (int y = top; y <= bottom; ++y)
        FillSpan(x1, x2, y);
}

void FilledSector(int x, int y, int startAngle, int endAngle, int rx, int ry) {
    auto& g = state;
    // Angles are brought to 0..359 with the end above the start. From 350 to 10 the sector runs
    // 350..370, and equal angles give a whole ellipse.
    int s = startAngle % 360, e = endAngle % 360;
    if (s < 0) s += 360;
    if (e < 0) e += 360;
    if (e <= s) e += 360;
    std::vector<PointType> pts;
    // The polygon is the centre, arc points every 2 degrees, then the exact end point.
    pts.push_back({x, y});
    for (int a = s; a < e; a += 2)
        pts.push_back(ArcPoint(x, y, a, rx, ry));
    pts.push_back(ArcPoint(x, y, e, rx, ry));
    FillPolygon(pts);
    // `DrawArc` must run before the radii, which join the centre to the start and end it records
    // in the state.
    DrawArc(x, y, startAngle, endAngle, rx, ry);
    ArcCoordsType arc = g.arc;
    StyledLine(x, y, arc.xStart, arc.yStart, false);
    StyledLine(x, y, arc.xEnd, arc.yEnd, false);
    Changed();
}

} // namespace

// Pattern rows and columns follow the screen, not the shape, so that
// neighbouring fills join seamlessly. On a two-colour screen the pattern's
// clear bits take the other colour, so that a pattern in colour 0 still shows.
void FillSpan(int x1, int x2, int y) {
    // Takes viewport coordinates and writes straight to the frame, ignoring the write mode.
    auto& g = state;
    if (x1 > x2) std::swap(x1, x2);
    int cx1, cy1, cx2, cy2;
    ClipRect(cx1, cy1, cx2, cy2);
    int sy = y + g.view.y1;
    if (sy < cy1 || sy > cy2) return;
    int sx1 = std::max(x1 + g.view.x1, cx1);
    int sx2 = std::min(x2 + g.view.x1, cx2);
    if (sx1 > sx2) return;
    std::uint8_t* row = &g.frame[FrameIndex(0, sy)];
    std::uint8_t on = Index(g.fill.color);
    // Solid and empty fills write the whole span at once; `EmptyFill` writes 0.
    if (g.fill.pattern == SolidFill || g.fill.pattern == EmptyFill) {
        std::memset(row + sx1, g.fill.pattern == SolidFill ? on : 0,
                    static_cast<std::size_t>(sx2 - sx1) + 1);
        return;
    }
    // The colour for clear pattern bits: the other colour on a two-colour screen, otherwise 0.
    std::uint8_t off = g.maxColor == 1 ? static_cast<std::uint8_t>(on ^ 1) : 0;
    // The pattern row comes from the screen row `sy & 7`, the bit from `sx & 7`. For `sx` 10 the
    // mask is `0x80 >> 2`, that is `0x20`.
    std::uint8_t bits = CurrentFillPattern()[sy & 7];
    for (int sx = sx1; sx <= sx2; ++sx)
        row[sx] = (bits & (0x80 >> (sx & 7))) ? on : off;
}

void SetFillStyle(int pattern, int color) {
    auto& g = state;
    // Pattern numbers outside 0..12 leave the fill unchanged and set `grError`.
    if (pattern < EmptyFill || pattern > UserFill) {
        g.result = grError;
        return;
    }
    g.fill.pattern = pattern;
    g.fill.color = Drawn(color);
}

void SetFillPattern(const FillPatternType& pattern, int color) {
    auto& g = state;
    // The pattern is kept even after `SetFillStyle` later picks a built-in one, and
    // `GetFillPattern` still answers it.
    g.userPattern = pattern;
    g.fill.pattern = UserFill;
    g.fill.color = Drawn(color);
}

void GetFillSettings(FillSettingsType& settings) {
    settings = state.fill;
}
void GetFillPattern(FillPatternType& pattern) {
    pattern = state.userPattern;
}

void Bar(int x1, int y1, int x2, int y2) {
    if (!Ready()) return;
    FillRect(x1, y1, x2, y2);
    Changed();
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag) {
    if (!Ready()) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The face is filled first, then outlined in the current line style. The depth edges run up
    // and to the right, offset by `(+depth, -depth)`.
    FillRect(x1, y1, x2, y2);
    Rectangle(x1, y1, x2, y2);
    if (depth > 0) {
        StyledLine(x2, y2, x2 + depth, y2 - depth, false);
        StyledLine(x2 + depth, y2 - depth, x2 + depth, y1 - depth, false);
        if (topFlag) {
            StyledLine(x2 + depth, y1 - depth, x1 + depth, y1 - depth, false);
            StyledLine(x1 + depth, y1 - depth, x1, y1, false);
            StyledLine(x2, y1, x2 + depth, y1 - depth, false);
        }
    }
    Changed();
}

// Filled first, then outlined in the current colour and line style.
void FillPoly(int numPoints, const PointType* points) {
    if (!Ready()) return;
    if (numPoints < 2 || points == nullptr) {
        state.result = grError;
        return;
    }
    // The copy is filled, then closed by repeating the first point, so that `DrawPoly` draws the
    // closing edge and draws each vertex once.
    std::vector<PointType> pts(points, points + numPoints);
    FillPolygon(pts);
    pts.push_back(points[0]);
    DrawPoly(static_cast<int>(pts.size()), pts.data());
    Changed();
}

void FillEllipse(int x, int y, int xRadius, int yRadius) {
    if (!Ready()) return;
    std::vector<int> half;
    EllipseHalfWidths(xRadius, yRadius, half);
    // Each row's span is mirrored about the centre. The centre row (`dy` 0) is filled once.
    for (int dy = 0; dy <= yRadius; ++dy) {
        FillSpan(x - At(half, dy), x + At(half, dy), y - dy);
        if (dy != 0) FillSpan(x - At(half, dy), x + At(half, dy), y + dy);
    }
    // The outline is a whole ellipse, drawn over the fill.
    DrawArc(x, y, 0, 360, xRadius, yRadius);
}

void PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
    if (!Ready()) return;
    // The vertical radius comes from `AspectRadius`, so that the slice is round on the screen.
    FilledSector(x, y, startAngle, endAngle, radius, AspectRadius(radius));
}

void Sector(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    if (!Ready()) return;
    FilledSector(x, y, startAngle, endAngle, xRadius, yRadius);
}

} // namespace graph
