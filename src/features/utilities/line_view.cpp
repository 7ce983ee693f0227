/*
 * Draws and drives a scrolling list of text lines whose strings the caller keeps, while LineView
 * holds the rectangle, colours, line count, first row shown and the marked line. Keys and presses
 * change Top and Current, and FitLineView then pulls both back inside the count and keeps Current
 * on screen. DrawLineView paints from those fields, and DrawHeading paints a strip above the list.
 * Row height, the bar width and the thumb's place come from the same helpers in drawing and
 * hit-testing, so what is pressed matches what is drawn.
 */
#include "features/utilities/line_view.h"

#include <algorithm>

#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "ui/events.h"

namespace features {

namespace {

constexpr std::int16_t BarWidth = 16; // pixels, the scroll bar
constexpr std::int16_t Margin = 4;    // pixels round the text

// A text cell plus 2 pixels; LineViewRows, LineViewPress and DrawLineView all step by this height.
std::int16_t RowHeight() {
    return static_cast<std::int16_t>(screen::ScreenLayout.CellHeight + 2);
}

// The largest Top that still fills every row. With 30 lines and 10 rows it is 20; with fewer lines
// than rows it is 0.
std::int32_t LastTop(const LineView& v) {
    return std::max<std::int32_t>(0, v.Count - LineViewRows(v));
}

// The thumb's top: the share of Top within the lines beyond the first page.
int ThumbY(const LineView& v) {
    // The track starts under the top arrow box and stops three bar widths short of the bottom,
    // leaving room for the thumb and the bottom box. With H 200, trackH is 152, so Top 10 of a
    // last top of 20 puts the thumb at Y+16+76.
    const int trackTop = v.Y + BarWidth, trackH = v.H - 3 * BarWidth;
    const std::int32_t last = LastTop(v);
    return trackTop +
           (last > 0 ? static_cast<int>(static_cast<long long>(trackH) * v.Top / last) : 0);
}

} // namespace

std::int32_t LineViewRows(const LineView& v) {
    return std::max<std::int32_t>(1, (v.H - 2 * Margin) / RowHeight());
}

void FitLineView(LineView& v) {
    const std::int32_t rows = LineViewRows(v);
    // Current is fitted only when the view has one; -1 passes through unchanged.
    if (v.Current >= 0) {
        v.Current = std::clamp<std::int32_t>(v.Current, 0, std::max<std::int32_t>(0, v.Count - 1));
        if (v.Current < v.Top) v.Top = v.Current;
        // A current line below the last row pulls Top down so that it becomes the bottom row. With
        // 10 rows, Current 25 and Top 10, Top becomes 16.
        if (v.Current >= v.Top + rows) v.Top = v.Current - rows + 1;
    }
    // Clamped last, so a shrunken Count also pulls Top back.
    v.Top = std::clamp<std::int32_t>(v.Top, 0, LastTop(v));
}

bool LineViewKey(LineView& v, std::uint8_t key) {
    const std::int32_t rows = LineViewRows(v);
    const bool marked = v.Current >= 0;
    // at refers to Current when a line is marked, otherwise to Top, so the same keys move the mark
    // or scroll the view.
    std::int32_t& at = marked ? v.Current : v.Top;
    switch (key) {
    case ui::KeyUp:
        --at;
        break;
    case ui::KeyDown:
        ++at;
        break;
    case ui::KeyPgUp:
        at -= rows;
        // Top moves by a page with the mark, so the marked line keeps its row instead of jumping
        // to the edge.
        if (marked) v.Top -= rows;
        break;
    case ui::KeyPgDn:
        at += rows;
        if (marked) v.Top += rows;
        break;
    case ui::KeyHome:
        at = 0;
        break;
    case ui::KeyEnd:
        at = marked ? v.Count - 1 : LastTop(v);
        break;
    default:
        return false;
    }
    // Current is clamped before FitLineView so that Top follows a valid line.
    if (marked) v.Current = std::clamp<std::int32_t>(v.Current, 0, std::max(0, v.Count - 1));
    FitLineView(v);
    return true;
}

std::int32_t LineViewPress(LineView& v, std::int16_t x, std::int16_t y) {
    if (x < v.X || x >= v.X + v.W || y < v.Y || y >= v.Y + v.H) return -1;
    // The rightmost BarWidth pixels are the scroll bar. A press on the thumb itself falls through
    // every branch and only re-clamps.
    if (x >= v.X + v.W - BarWidth) {
        const std::int32_t rows = LineViewRows(v);
        if (y < v.Y + BarWidth)
            --v.Top;
        else if (y >= v.Y + v.H - BarWidth)
            ++v.Top;
        else if (y < ThumbY(v))
            v.Top -= rows;
        else if (y >= ThumbY(v) + BarWidth)
            v.Top += rows;
        v.Top = std::clamp<std::int32_t>(v.Top, 0, LastTop(v));
        // Current is held inside the new page, so FitLineView does not scroll back to it.
        if (v.Current >= 0)
            v.Current = std::clamp<std::int32_t>(v.Current, v.Top, v.Top + rows - 1);
        FitLineView(v);
        return -1;
    }
    // Negative offsets truncate toward row 0, which is why a press above the top margin is refused
    // separately.
    const std::int32_t line = v.Top + (y - v.Y - Margin) / RowHeight();
    if (y < v.Y + Margin || line >= v.Count) return -1;
    // Current changes only in views that have a marked line; the line pressed is returned either
    // way.
    if (v.Current >= 0) v.Current = line;
    return line;
}

void DrawLineView(const LineView& v, const std::vector<std::string>& lines) {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::SelectFill(v.Background);
    graph::Bar(v.X, v.Y, v.X + v.W - 1, v.Y + v.H - 1);
    graph::SetColor(0);
    graph::Rectangle(v.X, v.Y, v.X + v.W - 1, v.Y + v.H - 1);
    graph::SetTextJustify(graph::LeftText, graph::TopText);
    const std::int32_t rows = LineViewRows(v);
    const int textW = v.W - BarWidth - 2 * Margin;
    // The number of characters that fit; longer lines are cut, never wrapped, and at least one is
    // shown.
    const auto cols = static_cast<std::size_t>(std::max(1, textW / l.CellWidth));
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::int32_t n = v.Top + r;
        // Stops at whichever is fewer, Count or the caller's lines.
        if (n >= v.Count || n >= static_cast<std::int32_t>(lines.size())) break;
        const int y = v.Y + Margin + r * RowHeight();
        // The marked line is inverted: a bar in the text colour with the text in the background
        // colour.
        if (n == v.Current) {
            screen::SelectFill(v.Text);
            graph::Bar(v.X + 2, y, v.X + v.W - BarWidth - 2, y + RowHeight() - 2);
            graph::SetColor(v.Background);
        } else {
            graph::SetColor(v.Text);
        }
        const std::string& s = lines[static_cast<std::size_t>(n)];
        graph::OutTextXY(v.X + Margin, y + 1, std::string_view(s).substr(0, cols));
    }
    // The scroll bar: a track, an arrow box at each end, the thumb at Top's share.
    const int bx = v.X + v.W - BarWidth, by = v.Y, bh = v.H;
    screen::SelectFill(v.Track);
    graph::Bar(bx, by, bx + BarWidth - 1, by + bh - 1);
    graph::SetColor(0);
    graph::Rectangle(bx, by, bx + BarWidth - 1, by + bh - 1);
    graph::Rectangle(bx, by, bx + BarWidth - 1, by + BarWidth - 1);
    graph::Rectangle(bx, by + bh - BarWidth, bx + BarWidth - 1, by + bh - 1);
    graph::OutTextXY(bx + 4, by + 4, "\x1E");
    graph::OutTextXY(bx + 4, by + bh - BarWidth + 4, "\x1F");
    const int thumbY = ThumbY(v);
    screen::SelectFill(v.Text);
    graph::Bar(bx + 2, thumbY + 1, bx + BarWidth - 3, thumbY + BarWidth - 2);
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    screen::MouseShow();
}

std::int16_t HeadingHeight() {
    return static_cast<std::int16_t>(screen::ScreenLayout.CellHeight + 6);
}

void DrawHeading(std::string_view text, std::uint8_t fill, std::uint8_t colour) {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::SelectFill(fill);
    // The bar spans the page width, with both ends included, and is HeadingHeight tall; the phone
    // book starts its view just below it.
    graph::Bar(l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + HeadingHeight() - 1);
    graph::SetColor(colour);
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    // Vertically centred, and indented by the same Margin as the list lines, so the heading's
    // columns line up with them.
    graph::OutTextXY(l.PageX + Margin, l.PageY + HeadingHeight() / 2, text);
    screen::MouseShow();
}

} // namespace features
