// The line list of the report and the phone book: keys move the current line
// (or the view where there is none) and keep it shown; presses on the scroll
// bar page, on a row choose it.
#include <gtest/gtest.h>

#include "features/utilities/line_view.h"
#include "screen/layout.h"
#include "ui/events.h"

namespace {

// 10 rows of 10 pixels (8-pixel cells, 4-pixel margins): 108 pixels high.
features::LineView View(std::int32_t count, std::int32_t top, std::int32_t current) {
    screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
    return features::LineView{
        .X = 0, .Y = 100, .W = 400, .H = 108, .Count = count, .Top = top, .Current = current};
}

} // namespace

TEST(LineView, KeysMoveAndKeepTheCurrentLineShown) {
    struct Case {
        std::int32_t count, top, current;
        std::uint8_t key;
        std::int32_t wantTop, wantCurrent;
    };
    const Case cases[] = {
        {100, 0, 0, ui::KeyDown, 0, 1},
        {100, 0, 9, ui::KeyDown, 1, 10},
        {100, 5, 5, ui::KeyUp, 4, 4},
        {100, 0, 0, ui::KeyUp, 0, 0},
        {100, 0, 3, ui::KeyPgDn, 10, 13},
        {100, 90, 95, ui::KeyPgDn, 90, 99},
        {100, 20, 25, ui::KeyPgUp, 10, 15},
        {100, 50, 55, ui::KeyHome, 0, 0},
        {100, 0, 0, ui::KeyEnd, 90, 99},
        {5, 0, 2, ui::KeyEnd, 0, 4},
        {0, 0, 0, ui::KeyDown, 0, 0},
        // No current line: the view itself moves, and stops at the last page.
        {100, 0, -1, ui::KeyDown, 1, -1},
        {100, 85, -1, ui::KeyPgDn, 90, -1},
        {100, 40, -1, ui::KeyEnd, 90, -1},
        {100, 3, -1, ui::KeyPgUp, 0, -1},
        {5, 0, -1, ui::KeyPgDn, 0, -1},
    };
    for (const auto& c : cases) {
        features::LineView v = View(c.count, c.top, c.current);
        ASSERT_EQ(features::LineViewRows(v), 10);
        EXPECT_TRUE(features::LineViewKey(v, c.key));
        EXPECT_EQ(v.Top, c.wantTop) << c.count << " " << c.top << " " << int(c.key);
        EXPECT_EQ(v.Current, c.wantCurrent) << c.count << " " << c.top << " " << int(c.key);
    }
    features::LineView v = View(100, 0, 0);
    EXPECT_FALSE(features::LineViewKey(v, ui::KeyEnter));
}

TEST(LineView, PressesChooseRowsAndScroll) {
    struct Case {
        std::int16_t x, y;
        std::int32_t top, current;
        std::int32_t answer, wantTop, wantCurrent;
    };
    const Case cases[] = {
        {50, 104 + 3 * 10 + 5, 20, 20, 23, 20, 23}, // the fourth row
        {50, 104 + 5, 0, 7, 0, 0, 0},               // the first row
        {390, 180, 0, 0, -1, 10, 10},               // the track below the thumb: a page down
        {390, 120, 0, 0, -1, 0, 0},                 // the thumb itself
        {390, 130, 50, 55, -1, 40, 49},             // above it: a page up
        {390, 102, 50, 50, -1, 49, 50},             // the up arrow: a line
        {390, 205, 90, 95, -1, 90, 95},             // the down arrow at the end
        {500, 150, 0, 0, -1, 0, 0},                 // outside
    };
    for (const auto& c : cases) {
        features::LineView v = View(100, c.top, c.current);
        EXPECT_EQ(features::LineViewPress(v, c.x, c.y), c.answer) << c.x << "," << c.y;
        EXPECT_EQ(v.Top, c.wantTop) << c.x << "," << c.y;
        EXPECT_EQ(v.Current, c.wantCurrent) << c.x << "," << c.y;
    }
    features::LineView few = View(3, 0, 0);
    EXPECT_EQ(features::LineViewPress(few, 50, 104 + 5 * 10 + 5), -1); // below the last line
}
