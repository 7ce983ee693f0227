// The zoom effects: an outline that grows out of an area's centre when it
// opens, shrinks into it when it closes, grows from one rectangle into an
// enclosing one, or glides from an item to the centre of the page first.
//
// Every effect draws its sequence of outlines twice in exclusive-or mode
// (white, two pixels on and two off): the first pass shows them, the second
// erases them again, so nothing is saved and the screen ends as it was. The
// pointer is hidden meanwhile. Afterwards the write mode is copy and lines
// are solid and thin. Sounds come from screen/sounds.h.
//
// Rectangles are origin and extent (right edge X + W, bottom edge Y + H);
// arithmetic is 16-bit signed, division truncates toward zero.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

// Grows an outline from the rectangle's centre to the rectangle, 15 steps on
// each edge; a rising sweep between the passes when withSound.
void ZoomOpen(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, bool withSound);
// Shrinks an outline from the rectangle to its centre; a falling sweep
// between the passes when withSound.
void ZoomClose(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, bool withSound);
// Grows an outline from the source into the target, which encloses it, then
// a rising sweep. Does nothing at all unless the target's top lies above the
// source's.
void ZoomBetween(std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1,
                 std::int16_t x2, std::int16_t y2, std::int16_t w2, std::int16_t h2);
// Glides an outline the size of the source in 12 steps (1 ms each) until it
// is centred on the target; with zoomAtEnd it then grows into the target
// (ZoomBetween).
void FlyTo(std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1, std::int16_t x2,
           std::int16_t y2, std::int16_t w2, std::int16_t h2, bool zoomAtEnd);

// --- Step sequences ---------------------------------------------------------------
//
// The outlines each effect draws, in order; both passes draw exactly these.

struct Outline {
    std::int16_t x, y, w, h;
    bool operator==(const Outline&) const = default;
};
using OutlineSequence = std::vector<Outline>;

OutlineSequence ZoomOpenSteps(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h);
OutlineSequence ZoomCloseSteps(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h);
// Empty when the target's top is not above the source's. Ends early when a
// step would change nothing, which happens when the target does not enclose
// the source.
OutlineSequence ZoomBetweenSteps(std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1,
                                 std::int16_t x2, std::int16_t y2, std::int16_t w2,
                                 std::int16_t h2);
OutlineSequence FlyToSteps(std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1,
                           std::int16_t x2, std::int16_t y2, std::int16_t w2, std::int16_t h2);

// Draws each outline of the sequence once in the current line style, colour
// and write mode, showing each on the display; waits delayMs after each.
void DrawOutlines(const OutlineSequence& steps, std::uint16_t delayMs = 0);

} // namespace screen
