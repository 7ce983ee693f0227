/*
 * Measures item text in a stroked font by splitting it at each '~' into lines and asking the
 * graphics library for each line's width and height. SelectFont runs first so the sizes come out
 * in the item's font and scale. ResetTextStyle runs last, so later drawing is back in the built-in
 * font.
 */
#include "screen/text_measure.h"

#include <algorithm>

#include "platform/graph/graph.h"

namespace screen {

namespace {

constexpr std::size_t MaxItemText = 80;
constexpr char LineSeparator = '~';

} // namespace

void SelectFont(std::string_view fontName, std::uint8_t size) {
    int font = graph::InstallUserFont(fontName);
    // When the font cannot be installed, the style is left untouched and the text is measured in
    // whatever font was already current.
    if (graph::GraphResult() != graph::grOk) return;
    graph::SetTextStyle(font, graph::HorizDir, 1);
    // The small font is designed a third as large as the others.
    if (font == graph::SmallFont)
        graph::SetUserCharSize(size, 10, size, 10);
    else
        graph::SetUserCharSize(size, 30, size, 30);
}

void ResetTextStyle() {
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
}

void MeasureText(std::string_view fontName, std::uint8_t size, std::string_view text,
                 std::int16_t& width, std::int16_t& height) {
    SelectFont(fontName, size);
    text = text.substr(0, MaxItemText);
    int w = 0;
    int h = 0;
    while (!text.empty()) {
        std::string_view line = text;
        // For "Ab~Cde" the first pass takes "Ab" and leaves "Cde", and the second takes "Cde" and
        // empties the text; the width is the wider of the two lines and the height is the sum of
        // their heights.
        std::size_t tilde = text.find(LineSeparator);
        if (tilde != std::string_view::npos) {
            line = text.substr(0, tilde);
            text.remove_prefix(tilde + 1);
        } else {
            text = std::string_view();
        }
        w = std::max(w, graph::TextWidth(line));
        h += graph::TextHeight(line);
    }
    width = static_cast<std::int16_t>(w);
    height = static_cast<std::int16_t>(h);
    ResetTextStyle();
}

} // namespace screen
