// Item text in the stroked fonts: choosing a font at an item's text size and
// measuring text of several lines.
//
// Fonts are named by the base name of their font file ("TRIP", "LITT", ...).
// An item's text size Size scales "LITT" by Size/10 and every other font by
// Size/30. The character "~" separates the lines of item text.
#pragma once

#include <cstdint>
#include <string_view>

namespace screen {

// Makes the named stroked font current at the item text size. When the
// graphics library refuses the name (its font table is full) the text style
// stays as it was.
void SelectFont(std::string_view fontName, std::uint8_t size);
// Back to the built-in 8x8 font, horizontal, size 1.
void ResetTextStyle();
// The size in pixels of item text (up to 80 characters): the widest line's
// width and the sum of the lines' heights; 0 and 0 for an empty text. A "~"
// at the very end adds no line. Leaves the built-in font current.
void MeasureText(std::string_view fontName, std::uint8_t size, std::string_view text,
                 std::int16_t& width, std::int16_t& height);

} // namespace screen
