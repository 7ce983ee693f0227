/*
 * Builds each zoom effect as a list of outline rectangles and draws that list twice in
 * exclusive-or through RunEffect or FlyTo: the first pass shows the outlines and the second erases
 * them. The step builders are pure functions of their coordinates, which lets the sequences be
 * computed and checked apart from drawing. BeginRubberBand must come before any pass and
 * EndRubberBand after the last, because they set and restore the colour, line style, write mode
 * and pointer that DrawOutlines relies on.
 */
#include "screen/zoom.h"

#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/pointer.h"
#include "screen/sounds.h"

namespace screen {

namespace {

constexpr int ZoomDivisor = 15;  // each edge covers its distance in 15 steps
constexpr int GlideDivisor = 12; // the glide takes 12 steps
constexpr std::uint16_t GlideDelayMs = 1;
constexpr std::uint16_t RubberBandPattern = 0x3333; // two pixels on, two off
constexpr int RubberBandColour = 15;

using i16 = std::int16_t;

i16 Short(int v) {
    return static_cast<i16>(v);
}

// Keeps every step at one pixel or more; a rectangle narrower than 15 gives w / 15 = 0, and
// without this clamp the loops would never move.
int AtLeastOne(int v) {
    return v < 1 ? 1 : v;
}

// Outlines in white, dashed, in exclusive-or, with the pointer out of the way.
void BeginRubberBand() {
    graph::SetColor(RubberBandColour);
    graph::SetLineStyle(graph::UserBitLn, RubberBandPattern, graph::NormWidth);
    graph::SetWriteMode(graph::XorPut);
    MouseHide();
}

void EndRubberBand() {
    MouseShow();
    graph::SetWriteMode(graph::CopyPut);
    graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
}

// Draws and erases the sequence, with the sound (if any) between the passes.
void RunEffect(const OutlineSequence& steps, void (*betweenPasses)(), std::uint16_t delayMs = 0) {
    // The sound plays between the passes, while every outline is on screen; the second pass erases
    // them because exclusive-or drawing the same outline again undoes it.
    BeginRubberBand();
    DrawOutlines(steps, delayMs);
    if (betweenPasses) betweenPasses();
    DrawOutlines(steps, delayMs);
    EndRubberBand();
}

} // namespace

// --- Step sequences ------------------------------------------------------------------

OutlineSequence ZoomOpenSteps(i16 x, i16 y, i16 w, i16 h) {
    // For x 0 and w 100, sx is 6 and the centre is 50: cx runs 44, 38, ... 2 and clamps to 0 on
    // the ninth step, while cw runs 12, 24, ... 96 and clamps to 100. The loop goes on until all
    // four values reach their targets, so the slower axis sets the number of steps.
    const int sx = AtLeastOne(w / ZoomDivisor);
    const int sy = AtLeastOne(h / ZoomDivisor);
    i16 cx = Short(x + w / 2), cy = Short(y + h / 2), cw = 0, ch = 0;
    OutlineSequence steps;
    do {
        cx = cx - sx <= x ? x : Short(cx - sx);
        cy = cy - sy <= y ? y : Short(cy - sy);
        cw = cw + 2 * sx >= w ? w : Short(cw + 2 * sx);
        ch = ch + 2 * sy >= h ? h : Short(ch + 2 * sy);
        steps.push_back({cx, cy, cw, ch});
    } while (cx != x || cy != y || cw != w || ch != h);
    return steps;
}

OutlineSequence ZoomCloseSteps(i16 x, i16 y, i16 w, i16 h) {
    const int sx = AtLeastOne(w / ZoomDivisor);
    const int sy = AtLeastOne(h / ZoomDivisor);
    const i16 centreX = Short(x + w / 2);
    const i16 centreY = Short(y + h / 2);
    i16 cx = x, cy = y, cw = w, ch = h;
    OutlineSequence steps;
    do {
        cx = cx + sx >= centreX ? centreX : Short(cx + sx);
        cy = cy + sy >= centreY ? centreY : Short(cy + sy);
        // Width and height clamp at 0 and x and y clamp at the centre, so the last outline is a
        // point at the centre.
        cw = cw - 2 * sx <= 0 ? i16{0} : Short(cw - 2 * sx);
        ch = ch - 2 * sy <= 0 ? i16{0} : Short(ch - 2 * sy);
        steps.push_back({cx, cy, cw, ch});
    } while (cx != centreX || cy != centreY || cw != 0 || ch != 0);
    return steps;
}

OutlineSequence ZoomBetweenSteps(i16 x1, i16 y1, i16 w1, i16 h1, i16 x2, i16 y2, i16 w2, i16 h2) {
    OutlineSequence steps;
    if (y2 >= y1) return steps;
    // Left and top steps are at least 1 toward the target, but the right and bottom steps may be
    // zero or negative. The width grows by dl + dr, so that the right edge moves by dr while the
    // left edge moves by dl.
    const int dl = AtLeastOne((x1 - x2) / ZoomDivisor);
    const int dt = AtLeastOne((y1 - y2) / ZoomDivisor);
    const int dr = ((x2 + w2) - (x1 + w1)) / ZoomDivisor;
    const int db = ((y2 + h2) - (y1 + h1)) / ZoomDivisor;
    // A target that does not enclose the source can make a growth step zero
    // or negative: that dimension then stays where it is, and the sequence
    // ends with the first step that changes nothing.
    auto grow = [](i16 v, int step, i16 target) -> i16 {
        if (v + step >= target) return target;
        if (step <= 0 && v < target) return v; // can never reach it
        return Short(v + step);
    };
    const Outline target{x2, y2, w2, h2};
    Outline r{x1, y1, w1, h1};
    while (!(r == target)) {
        Outline next{r.x - dl <= x2 ? x2 : Short(r.x - dl), r.y - dt <= y2 ? y2 : Short(r.y - dt),
                     grow(r.w, dl + dr, w2), grow(r.h, dt + db, h2)};
        // Ending here stops a loop that could otherwise run forever when a dimension cannot reach
        // its target.
        if (next == r) break;
        r = next;
        steps.push_back(r);
    }
    return steps;
}

OutlineSequence FlyToSteps(i16 x1, i16 y1, i16 w1, i16 h1, i16 x2, i16 y2, i16 w2, i16 h2) {
    // The source centred on the target.
    const i16 tx = Short(x2 + w2 / 2 - w1 / 2);
    const i16 ty = Short(y2 + h2 / 2 - h1 / 2);
    // A distance shorter than 12 truncates to a step of 0, and glide then jumps straight to the
    // end in a single outline. For x1 30 and tx 270 the step is 20, and the glide lands exactly on
    // 270 after 12 steps.
    const int sx = (tx - x1) / GlideDivisor;
    const int sy = (ty - y1) / GlideDivisor;
    auto glide = [](i16 v, int step, i16 to) -> i16 {
        if (v == to || step == 0) return to;
        if (step > 0) return v + step >= to ? to : Short(v + step);
        return v + step <= to ? to : Short(v + step);
    };
    i16 x = x1, y = y1;
    OutlineSequence steps;
    do {
        x = glide(x, sx, tx);
        y = glide(y, sy, ty);
        steps.push_back({x, y, w1, h1});
    } while (x != tx || y != ty);
    return steps;
}

void DrawOutlines(const OutlineSequence& steps, std::uint16_t delayMs) {
    for (const Outline& r : steps) {
        graph::Rectangle(r.x, r.y, r.x + r.w, r.y + r.h);
        display::Poll();
        if (delayMs) speaker::Delay(delayMs);
    }
}

// --- Effects ----------------------------------------------------------------------------

void ZoomOpen(i16 x, i16 y, i16 w, i16 h, bool withSound) {
    RunEffect(ZoomOpenSteps(x, y, w, h), withSound ? RisingSweep : nullptr);
}

void ZoomClose(i16 x, i16 y, i16 w, i16 h, bool withSound) {
    RunEffect(ZoomCloseSteps(x, y, w, h), withSound ? FallingSweep : nullptr);
}

void ZoomBetween(i16 x1, i16 y1, i16 w1, i16 h1, i16 x2, i16 y2, i16 w2, i16 h2) {
    // The check is repeated here so that no sweep sounds when there is nothing to draw.
    if (y2 >= y1) return;
    RunEffect(ZoomBetweenSteps(x1, y1, w1, h1, x2, y2, w2, h2), nullptr);
    RisingSweep();
}

void FlyTo(i16 x1, i16 y1, i16 w1, i16 h1, i16 x2, i16 y2, i16 w2, i16 h2, bool zoomAtEnd) {
    OutlineSequence steps = FlyToSteps(x1, y1, w1, h1, x2, y2, w2, h2);
    BeginRubberBand();
    DrawOutlines(steps, GlideDelayMs);
    // The second glide pass erases the gliding outline before the zoom starts.
    DrawOutlines(steps, GlideDelayMs);
    if (zoomAtEnd) {
        // The do-while always adds at least one outline, so steps has a last element, and that
        // outline sits at tx and ty.
        const Outline& end = steps.back();
        ZoomBetween(end.x, end.y, w1, h1, x2, y2, w2, h2);
    }
    EndRubberBand();
}

} // namespace screen
