// Circles, ellipses and arcs: Circle, Arc, Ellipse, GetArcCoords, and the
// ellipse outline that the filled shapes share.
#include <cmath>
#include <vector>

#include "common/table.h"
#include "platform/graph/arc.h"
#include "platform/graph/state.h"

namespace graph {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The points of one quadrant of an ellipse with radii rx, ry (midpoint
// algorithm), from (0, ry) to (rx, 0), y counted upward.
std::vector<PointType> Quadrant(int rx, int ry) {
    std::vector<PointType> q;
    if (rx <= 0 || ry <= 0) {
        for (int y = ry; y > 0; --y)
            q.push_back({0, y});
        for (int x = 0; x <= rx; ++x)
            q.push_back({x, 0});
        return q;
    }
    double rx2 = double(rx) * rx, ry2 = double(ry) * ry;
    int x = 0, y = ry;
    double p = ry2 - rx2 * ry + 0.25 * rx2;
    while (2 * ry2 * x < 2 * rx2 * y) {
        q.push_back({x, y});
        ++x;
        if (p < 0) {
            p += 2 * ry2 * x + ry2;
        } else {
            --y;
            p += 2 * ry2 * x - 2 * rx2 * y + ry2;
        }
    }
    p = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
    while (y >= 0) {
        q.push_back({x, y});
        --y;
        if (p > 0) {
            p += rx2 - 2 * rx2 * y;
        } else {
            ++x;
            p += 2 * ry2 * x - 2 * rx2 * y + rx2;
        }
    }
    return q;
}

// Angles normalised so that start is in [0, 360) and end follows it
// counter-clockwise, at most one full turn on.
void NormaliseAngles(int& start, int& end) {
    start %= 360;
    if (start < 0) start += 360;
    end %= 360;
    if (end < 0) end += 360;
    if (end <= start) end += 360;
}

bool InRange(double angle, int start, int end) {
    constexpr double eps = 1e-6;
    return (angle >= start - eps && angle <= end + eps) ||
           (angle + 360 >= start - eps && angle + 360 <= end + eps);
}

void OneArc(int cx, int cy, int start, int end, int rx, int ry, int color, bool whole) {
    for (const PointType& p : Quadrant(rx, ry)) {
        for (int s = 0; s < 4; ++s) {
            int dx = (s & 1) ? -p.x : p.x;
            int dy = (s & 2) ? -p.y : p.y; // upward
            if (whole) {
                Plot(cx + dx, cy - dy, color, CopyPut);
                continue;
            }
            double a = std::atan2(double(dy) / (ry > 0 ? ry : 1), double(dx) / (rx > 0 ? rx : 1));
            double deg = a * 180.0 / Pi;
            if (deg < 0) deg += 360.0;
            if (InRange(deg, start, end)) Plot(cx + dx, cy - dy, color, CopyPut);
        }
    }
}

} // namespace

PointType ArcPoint(int cx, int cy, int angle, int rx, int ry) {
    double a = angle * Pi / 180.0;
    return {cx + static_cast<int>(std::lround(rx * std::cos(a))),
            cy - static_cast<int>(std::lround(ry * std::sin(a)))};
}

void EllipseHalfWidths(int rx, int ry, std::vector<int>& half) {
    half.assign(static_cast<std::size_t>(ry < 0 ? 0 : ry) + 1, 0);
    for (const PointType& p : Quadrant(rx, ry))
        if (p.y >= 0 && p.y <= ry && p.x > At(half, p.y)) At(half, p.y) = p.x;
}

// Arcs follow the line thickness (3 draws the radii around it too) but not
// the line style or the write mode, as in BGI.
void DrawArc(int x, int y, int startAngle, int endAngle, int rx, int ry) {
    auto& g = state;
    bool whole = false;
    int s = startAngle, e = endAngle;
    if ((endAngle - startAngle) % 360 == 0 && endAngle != startAngle) whole = true;
    NormaliseAngles(s, e);
    PointType a = ArcPoint(x, y, s, rx, ry);
    PointType b = ArcPoint(x, y, e, rx, ry);
    g.arc = ArcCoordsType{x, y, a.x, a.y, b.x, b.y};
    int lo = g.line.thickness == ThickWidth ? -1 : 0;
    int hi = -lo;
    for (int d = lo; d <= hi; ++d) {
        if (rx + d < 0 || ry + d < 0) continue;
        OneArc(x, y, s, e, rx + d, ry + d, g.color, whole);
    }
    // The end points GetArcCoords reports are always part of the arc.
    Plot(a.x, a.y, g.color, CopyPut);
    Plot(b.x, b.y, g.color, CopyPut);
    Changed();
}

int AspectRadius(int radius) {
    int xasp = 0, yasp = 0;
    GetAspectRatio(xasp, yasp);
    return static_cast<int>(std::lround(double(radius) * xasp / yasp));
}

void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    if (!Ready()) return;
    DrawArc(x, y, startAngle, endAngle, xRadius, yRadius);
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
    if (!Ready()) return;
    DrawArc(x, y, startAngle, endAngle, radius, AspectRadius(radius));
}

void Circle(int x, int y, int radius) {
    if (!Ready()) return;
    DrawArc(x, y, 0, 360, radius, AspectRadius(radius));
}

void GetArcCoords(ArcCoordsType& coords) {
    coords = state.arc;
}

} // namespace graph
