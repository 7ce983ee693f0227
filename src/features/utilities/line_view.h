// A list of text lines over a rectangle of the screen, one line a row, with a
// scroll bar at its right and, where the list has one, a current line shown
// in the marked colours. The time log's report and the phone book draw their
// lines through it; the caller holds the lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace features {

struct LineView {
    std::int16_t X = 0; // pixels: the whole view, scroll bar included
    std::int16_t Y = 0;
    std::int16_t W = 0;
    std::int16_t H = 0;
    std::uint8_t Background = 0;
    std::uint8_t Text = 15;
    std::uint8_t Track = 7;
    std::int32_t Count = 0;    // lines
    std::int32_t Top = 0;      // the line in the first row
    std::int32_t Current = -1; // the marked line; -1: the view has none
};

// Rows shown (at least 1).
std::int32_t LineViewRows(const LineView& v);

// Moves by Up, Down, PgUp, PgDn, Home or End: the current line where there is
// one (the view follows it), else the view itself. False for any other key.
bool LineViewKey(LineView& v, std::uint8_t key);

// Keeps Top and Current within the lines (after the count changed), and the
// current line shown.
void FitLineView(LineView& v);

// A press at (x, y): on the scroll bar it pages (above the thumb up, below
// it down; the arrows at its ends a line); on a row it makes that line
// current. Answers the line pressed, -1 when none was (or the view scrolled).
std::int32_t LineViewPress(LineView& v, std::int16_t x, std::int16_t y);

// Draws the lines from Top, cut to the width, and the scroll bar.
void DrawLineView(const LineView& v, const std::vector<std::string>& lines);

// The height of a heading strip: a row of text.
std::int16_t HeadingHeight();
// A heading strip across the page area's top in the colours given, with the
// text from its left (where the view's lines begin).
void DrawHeading(std::string_view text, std::uint8_t fill, std::uint8_t colour);

} // namespace features
