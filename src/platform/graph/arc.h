// Ellipse geometry shared by the arc and fill routines. Private to platform/graph.
#pragma once

#include <vector>

#include "platform/graph/graph.h"

namespace graph {

// The point at angle degrees on the ellipse (viewport coordinates), as
// GetArcCoords reports it.
PointType ArcPoint(int cx, int cy, int angle, int rx, int ry);
// half[dy] is the ellipse's half width dy rows above or below the centre.
void EllipseHalfWidths(int rx, int ry, std::vector<int>& half);
// Draws the outline from startAngle to endAngle and records the arc coordinates.
void DrawArc(int x, int y, int startAngle, int endAngle, int rx, int ry);
// The vertical radius that makes a circle of this radius round on the screen.
int AspectRadius(int radius);

} // namespace graph
