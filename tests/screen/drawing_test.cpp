// The drawing vocabulary, pixel by pixel.
#include "pixel_fixture.h"

#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/text_measure.h"

using namespace screentest;

namespace {

// Adds nothing to ScreenTest; it only gives these cases that fixture and its pixel helpers (Pixel,
// CountColour, RegionIs, InkBox, Screen).
class DrawingTest : public ScreenTest {};

// Paints a solid rectangle straight through graph rather than through screen::SelectFill, so the
// ground laid under a panel or button does not depend on the code being checked. It leaves the
// fill style set to solid in the given colour.
void FillRect(int x1, int y1, int x2, int y2, int colour) {
    graph::SetFillStyle(graph::SolidFill, colour);
    graph::Bar(x1, y1, x2, y2);
}

} // namespace

// --- Fills and bars ------------------------------------------------------------------

TEST_F(DrawingTest, SelectFillDithersLightGreyOnlyOnTwoColourDisplays) {
    // colourDisplay picks the kind of display and colour is what SelectFill receives; pattern and
    // fillColour are what GetFillSettings must report afterwards.
    struct Case {
        bool colourDisplay;
        std::uint8_t colour;
        int pattern;
        int fillColour;
    };
    // Only colour 7 on a two-colour display turns into a user pattern drawn in colour 0. The same
    // 7 on a colour display, and 8 or 15 on a two-colour one, stay solid fills of the colour asked
    // for.
    for (Case c : {Case{false, 7, graph::UserFill, 0}, Case{true, 7, graph::SolidFill, 7},
                   Case{false, 8, graph::SolidFill, 8}, Case{false, 15, graph::SolidFill, 15}}) {
        screen::ColourDisplay = c.colourDisplay;
        screen::SelectFill(c.colour);
        graph::FillSettingsType s;
        graph::GetFillSettings(s);
        EXPECT_EQ(s.pattern, c.pattern) << "colour " << int(c.colour);
        EXPECT_EQ(s.color, c.fillColour) << "colour " << int(c.colour);
        // The pattern bytes are compared only in the dithered case, because a solid fill has no
        // user pattern to read back.
        if (c.pattern == graph::UserFill) {
            graph::FillPatternType p;
            graph::GetFillPattern(p);
            EXPECT_EQ(p, (graph::FillPatternType{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
        }
    }
}

// A negative top-left corner is raised to 0 instead of dropping the bar: (-5, -5)-(10, 10) becomes
// (0, 0)-(10, 10), 11 by 11 = 121 pixels. The second count, over the whole 640 by 480 screen,
// shows that no pixel was set anywhere else.
TEST_F(DrawingTest, FillBarRaisesNegativeTopLeftToZero) {
    screen::SelectFill(14);
    screen::FillBar(-5, -5, 10, 10);
    EXPECT_EQ(CountColour(0, 0, 10, 10, 14), 121);
    EXPECT_EQ(CountColour(0, 0, 639, 479, 14), 121);
}

// A bottom-right coordinate below zero in either axis makes FillBar draw nothing, even when the
// other corner is on screen. All 640*480 pixels must still be colour 0.
TEST_F(DrawingTest, FillBarWithNegativeBottomRightDrawsNothing) {
    screen::SelectFill(14);
    screen::FillBar(0, 0, -1, 10);
    screen::FillBar(0, 0, 10, -1);
    screen::FillBar(-8, -8, -2, -2);
    EXPECT_EQ(CountColour(0, 0, 639, 479, 0), 640 * 480);
}

// The arguments read as the corners (2, 2) and (6, 5), then fill 14 and outline 4. The outline
// covers exactly that rectangle and the fill covers the 3 by 2 inside it. The ring of 0 around it
// shows that nothing spills out; each string is one hex digit per pixel, starting at (1, 1).
TEST_F(DrawingTest, DrawBoxFillsInsideTheOutline) {
    screen::DrawBox(2, 2, 6, 5, 14, 4);
    EXPECT_TRUE(RegionIs(1, 1,
                         {
                             "0000000",
                             "0444440",
                             "04eee40",
                             "04eee40",
                             "0444440",
                             "0000000",
                         },
                         "draw_box"));
}

// --- Rectangles ------------------------------------------------------------------------

TEST(RectTest, UnionRectHoldsBoth) {
    // Each rectangle is x, y, width, height, and its right edge is x + width.
    struct Case {
        std::int16_t a[4], b[4], want[4];
    };
    for (const Case& c : {
             // Worked example for the first case: a spans x 10..15 and y 10..15, b spans x 0..3
             // and y 20..23. The union runs x 0..15 (w 15) and y 10..23 (h 13). The fourth case
             // shows that a zero-sized rectangle at the origin still counts, because its edge at 0
             // bounds the result.
             Case{{10, 10, 5, 5}, {0, 20, 3, 3}, {0, 10, 15, 13}},
             Case{{0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
             Case{{2, 2, 3, 3}, {0, 0, 10, 10}, {0, 0, 10, 10}},
             Case{{0, 0, 0, 0}, {-5, -5, 2, 2}, {-5, -5, 5, 5}},
             Case{{100, 50, 20, 10}, {130, 40, 5, 5}, {100, 40, 35, 20}},
         }) {
        // UnionRect widens x, y, w and h in place, so copies of a are passed in and then compared
        // with want.
        std::int16_t x = c.a[0], y = c.a[1], w = c.a[2], h = c.a[3];
        screen::UnionRect(x, y, w, h, c.b[0], c.b[1], c.b[2], c.b[3]);
        EXPECT_EQ((std::array{x, y, w, h}),
                  (std::array{c.want[0], c.want[1], c.want[2], c.want[3]}))
            << "(" << c.a[0] << "," << c.a[1] << "," << c.a[2] << "," << c.a[3] << ") with ("
            << c.b[0] << "," << c.b[1] << "," << c.b[2] << "," << c.b[3] << ")";
    }
}

// A rectangle (x, y, w, h) covers pixels x..x+w inclusive in each axis. That is why a rectangle
// that only touches the edge of another overlaps it.
TEST(RectTest, RectsOverlapCountsTouchingEdges) {
    struct Case {
        std::int16_t b[4];
        bool overlap;
    };
    // Against (0, 0, 10, 10), which covers pixels 0..10 both ways.
    for (const Case& c : {
             Case{{10, 10, 5, 5}, true},  // shares the corner pixel (10, 10)
             Case{{11, 0, 5, 5}, false},  // starts one pixel right of it
             Case{{0, 11, 5, 5}, false},  // one pixel below
             Case{{-5, -5, 5, 5}, true},  // ends on (0, 0)
             Case{{-6, 0, 5, 5}, false},  // ends one pixel left
             Case{{3, 3, 1, 1}, true},    // inside
             Case{{-5, -5, 30, 30}, true} // around
         }) {
        EXPECT_EQ(screen::RectsOverlap(0, 0, 10, 10, c.b[0], c.b[1], c.b[2], c.b[3]), c.overlap)
            << c.b[0] << "," << c.b[1] << "," << c.b[2] << "," << c.b[3];
        // The same check with the two rectangles swapped, so RectsOverlap must give the same
        // answer in either order for every case.
        EXPECT_EQ(screen::RectsOverlap(c.b[0], c.b[1], c.b[2], c.b[3], 0, 0, 10, 10), c.overlap)
            << "swapped " << c.b[0] << "," << c.b[1];
    }
}

// --- Outlines and panels -----------------------------------------------------------------

TEST_F(DrawingTest, CutCornerBoxLeavesTheCornersOut) {
    // DrawCutCornerBox takes no colour argument; it draws in the current colour set here.
    graph::SetColor(15);
    // With 2, 2, 4, 3 the outline spans x 2..6 and y 2..5, that is x..x+w and y..y+h. The four
    // corner pixels are left out and the inside is left untouched.
    screen::DrawCutCornerBox(2, 2, 4, 3);
    EXPECT_TRUE(RegionIs(1, 1,
                         {
                             "0000000",
                             "00fff00",
                             "0f000f0",
                             "0f000f0",
                             "00fff00",
                             "0000000",
                         },
                         "cut_corner_box"));
}

// The bounding box is x 10..30 and y 10..22. The outline is drawn in the current colour 15 and the
// interior in the fill selected with SelectFill(1), which is checked at (20, 16).
TEST_F(DrawingTest, RoundedBoxIsClosedFilledAndRoundsItsCorners) {
    graph::SetColor(15);
    screen::SelectFill(1);
    screen::DrawRoundedBox(10, 10, 20, 12);
    // The corner pixels of the bounding box stay outside.
    for (auto [x, y] : {std::pair{10, 10}, {30, 10}, {10, 22}, {30, 22}})
        EXPECT_EQ(Pixel(x, y), 0) << x << "," << y;
    // Straight edges between the arcs.
    EXPECT_EQ(CountColour(14, 10, 26, 10, 15), 13);
    // The straight top and bottom edges run x 14..26, which is 13 pixels, so each rounded corner
    // takes 4 pixels at either end. The sides run y 14..18.
    EXPECT_EQ(CountColour(14, 22, 26, 22, 15), 13);
    EXPECT_EQ(CountColour(10, 14, 10, 18, 15), 5);
    EXPECT_EQ(CountColour(30, 14, 30, 18, 15), 5);
    EXPECT_EQ(Pixel(20, 16), 1);
    // Closed: a row through the middle meets the outline exactly twice.
    int crossings = 0;
    // The side counts above put outline pixels at x 10 and x 30 on row 16. Exactly two crossings
    // means no gap in the outline and no second line inside it.
    for (int x = 5; x <= 35; ++x)
        crossings += Pixel(x, 16) == 15;
    EXPECT_EQ(crossings, 2);
}

// fill -1 means the frame only. Each of the nine rows is ten characters wide and covers x 1..10;
// the rows run y 1..9.
struct PanelCase {
    const char* name;
    std::int16_t fill;
    bool bevelled, sunken, outlined, colourDisplay;
    // Each expected string is one hex digit per pixel.
    std::vector<std::string> rows; // (1, 1) to (10, 9) over a ground of colour 5
};

class PanelTest : public ScreenTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, DrawsFrameAndFill) {
    const PanelCase& c = GetParam();
    screen::ColourDisplay = c.colourDisplay;
    // A ground of colour 5 is laid first, so any pixel that DrawPanel does not touch reads as 5.
    FillRect(0, 0, 12, 12, 5);
    // DrawPanel(3, 3, 5, 4) covers x 3..8 and y 3..7. The outline, when drawn, lies one pixel
    // outside that, at x 2 and x 9 and at y 2 and y 8.
    screen::DrawPanel(3, 3, 5, 4, c.fill, c.bevelled, c.sunken, c.outlined);
    EXPECT_TRUE(RegionIs(1, 1, c.rows, std::string("panel_") + c.name));
}

// The name generator turns each case's name into its test name; the names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelTest,
    ::testing::Values(
        // Fill -1: the frame only, the interior keeps what was there.
        PanelCase{"frame_only",
                  -1,
                  true,
                  false,
                  true,
                  true,
                  {"5555555555", "5000000005", "50fffff705", "50f5555805", "50f5555805",
                   "50f5555805", "5078888805", "5000000005", "5555555555"}},
        PanelCase{"raised",
                  14,
                  true,
                  false,
                  true,
                  true,
                  {"5555555555", "5000000005", "50fffff705", "50feeee805", "50feeee805",
                   "50feeee805", "5078888805", "5000000005", "5555555555"}},
        // Sunken: light and shadow change places; the meeting corners stay grey.
        PanelCase{"sunken",
                  14,
                  true,
                  true,
                  true,
                  true,
                  {"5555555555", "5000000005", "5088888705", "508eeeef05", "508eeeef05",
                   "508eeeef05", "507fffff05", "5000000005", "5555555555"}},
        // Without the outline the shadow is black.
        PanelCase{"not_outlined",
                  14,
                  true,
                  false,
                  false,
                  true,
                  {"5555555555", "5555555555", "55fffff755", "55feeee055", "55feeee055",
                   "55feeee055", "5570000055", "5555555555", "5555555555"}},
        // A two-colour display has no dark grey.
        PanelCase{"two_colour",
                  14,
                  true,
                  false,
                  true,
                  false,
                  {"5555555555", "5000000005", "50fffff705", "50feeee005", "50feeee005",
                   "50feeee005", "5070000005", "5000000005", "5555555555"}},
        // Flat and raised: the button colour (7) whatever the fill.
        PanelCase{"flat_raised",
                  14,
                  false,
                  false,
                  true,
                  true,
                  {"5555555555", "5000000005", "5000000005", "5007777005", "5007777005",
                   "5007777005", "5000000005", "5000000005", "5555555555"}},
        PanelCase{"flat_sunken",
                  14,
                  false,
                  true,
                  false,
                  true,
                  {"5555555555", "5555555555", "5500000055", "550eeee055", "550eeee055",
                   "550eeee055", "5500000055", "5555555555", "5555555555"}},
        PanelCase{"flat_frame_only",
                  -1,
                  false,
                  false,
                  false,
                  true,
                  {"5555555555", "5555555555", "5500000055", "5505555055", "5505555055",
                   "5505555055", "5500000055", "5555555555", "5555555555"}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// --- Text ----------------------------------------------------------------------------------

TEST_F(DrawingTest, CentreTextCentresOnTheBoxAndRestoresTheJustification) {
    // The box is x, y, w, h, and (cx, cy) is where centred text must land. Worked: (100, 100, 40,
    // 20) gives 100 + 40/2 = 120 and 100 + 20/2 + 1 = 111. (101, 100, 41, 21) gives 101 + 20 =
    // 121, because the halving is an integer one, and 100 + 10 + 1 = 111.
    struct Case {
        std::int16_t x, y, w, h;
        int cx, cy;
    };
    for (Case c : {Case{100, 100, 40, 20, 120, 111}, Case{101, 100, 41, 21, 121, 111},
                   Case{0, 0, 639, 18, 319, 10}}) {
        // The expected picture is drawn by hand with centre justification. The screen is then
        // cleared and the justification set to LeftText, so CentreText has to change it itself and
        // then put it back.
        graph::ClearDevice();
        graph::SetColor(15);
        graph::SetTextJustify(graph::CenterText, graph::CenterText);
        graph::OutTextXY(c.cx, c.cy, "Ag");
        auto expected = Screen();
        graph::ClearDevice();
        graph::SetTextJustify(graph::LeftText, graph::CenterText);
        screen::CentreText(c.x, c.y, c.w, c.h, "Ag");
        EXPECT_TRUE(ScreenEquals(expected, "centre_text"));
        graph::TextSettingsType t;
        graph::GetTextSettings(t);
        EXPECT_EQ(t.horiz, graph::LeftText);
        EXPECT_EQ(t.vert, graph::CenterText);
    }
}

TEST_F(DrawingTest, MeasureTextOfSeveralLines) {
    // The stroked font is measured first, then ResetTextStyle brings back the default. The
    // assertion makes sure the two widths differ, otherwise a MeasureText that ignored the font
    // could still pass.
    screen::SelectFont("TRIP", 30);
    const int wideWidth = graph::TextWidth("WIDE");
    const int lineHeight = graph::TextHeight("W");
    screen::ResetTextStyle();
    ASSERT_GT(wideWidth, graph::TextWidth("WIDE")); // really the stroked font

    std::int16_t w = -1, h = -1;
    // "~" separates lines. The width is that of the widest line and the height is the number of
    // lines times the height of "W".
    screen::MeasureText("TRIP", 30, "W~WIDE", w, h);
    EXPECT_EQ(w, wideWidth);
    EXPECT_EQ(h, 2 * lineHeight);
    screen::MeasureText("TRIP", 30, "WIDE~", w, h); // a final "~" adds no line
    EXPECT_EQ(w, wideWidth);
    EXPECT_EQ(h, lineHeight);
    // An empty string measures 0 by 0, and every call leaves the default font selected.
    screen::MeasureText("TRIP", 30, "", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    graph::TextSettingsType t;
    graph::GetTextSettings(t);
    EXPECT_EQ(t.font, graph::DefaultFont);
}

// With align 0, 1 and 2 the anchors are 108, 200 and 292 in the box (100, 200, 200, 60): the left
// edge plus 8, the centre 100 + 100, and the right edge 300 less 8.
struct ItemTextCase {
    const char* font;
    std::uint8_t size;
    std::uint8_t align;
    int anchorX; // in the box (100, 200, 200, 60)
    // raise is the correction for each face and size, taken from the instances below: SCRI gets 10
    // at both 30 and 31, TRIP 30 gets 5, LITT 12 gets 2 and GOTH 45 gets 7.
    int raise;   // above the box's centre row 230
};

class ItemTextTest : public ScreenTest, public ::testing::WithParamInterface<ItemTextCase> {};

// Each face is drawn where the same text drawn by hand at the anchor,
// raised by the baseline correction, lands.
TEST_P(ItemTextTest, AnchorsAndRaisesTheText) {
    const ItemTextCase& c = GetParam();
    graph::SetColor(14);
    screen::SelectFont(c.font, c.size);
    graph::SetTextJustify(c.align, graph::CenterText);
    graph::OutTextXY(c.anchorX, 230 - c.raise, "Mail");
    screen::ResetTextStyle();
    auto expected = Screen();
    // Makes sure the hand-drawn picture has ink, so that an empty picture matched against an empty
    // screen cannot pass.
    ASSERT_GT(640 * 480 - CountColour(0, 0, 639, 479, 0), 0);

    graph::ClearDevice();
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    screen::DrawItemText(100, 200, 200, 60, c.font, c.size, c.align, "Mail");
    EXPECT_TRUE(ScreenEquals(expected, std::string("item_text_") + c.font));
    graph::TextSettingsType t;
    graph::GetTextSettings(t);
    EXPECT_EQ(t.font, graph::DefaultFont);
    // The default font is restored, but the horizontal justification is left at the item's align
    // rather than the LeftText set before the call.
    EXPECT_EQ(t.horiz, c.align);
}

INSTANTIATE_TEST_SUITE_P(Faces, ItemTextTest,
                         ::testing::Values(ItemTextCase{"SCRI", 30, 1, 200, 10},
                                           ItemTextCase{"TRIP", 30, 0, 108, 5},
                                           ItemTextCase{"SCRI", 31, 2, 292, 10},
                                           // The name is compared as stored.
                                           ItemTextCase{"scri", 30, 1, 200, 5},
                                           ItemTextCase{"LITT", 12, 1, 200, 2},
                                           ItemTextCase{"GOTH", 45, 2, 292, 7}),
                         [](const ::testing::TestParamInfo<ItemTextCase>& info) {
                             const ItemTextCase& c = info.param;
                             // The generated name gives font, size and align, and it is unique
                             // across the instances.
                             return std::string(c.font) + "_" + std::to_string(c.size) + "_align" +
                                    std::to_string(c.align);
                         });

// --- Buttons -----------------------------------------------------------------------------

struct HotKeyCase {
    const char* label;
    char hotKey;
    // letter is the index in label of the character that must be underlined.
    int letter; // which letter is underlined, -1 none
};

class HotKeyTest : public ScreenTest, public ::testing::WithParamInterface<HotKeyCase> {};

// The underline is what the hot key adds to the label; it lies under the
// letter, one pixel to its left, below the middle of the box.
TEST_P(HotKeyTest, UnderlinesTheFirstOccurrenceOfTheHotKey) {
    const HotKeyCase& c = GetParam();
    // Without 3D there is no shadow, so the only difference between the two drawings below is the
    // underline.
    screen::Settings.Use3D = false;
    const int cx = 140, cy = 107; // box (100, 100, 80, 14)
    // The same label is drawn twice on the same ground, once with no hot key and once with it. The
    // changed pixels are then exactly what the hot key adds.
    FillRect(90, 90, 190, 125, 7);
    screen::DrawButtonLabel(100, 100, 80, 14, c.label, '\0', false);
    auto plain = Screen();
    FillRect(90, 90, 190, 125, 7);
    screen::DrawButtonLabel(100, 100, 80, 14, c.label, c.hotKey, false);
    auto underlined = Screen();

    // The bounding box of the changed pixels is built here, and every changed pixel must be colour
    // 0. right stays -1 when nothing changed.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == underlined[i]) continue;
        int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
        EXPECT_EQ(underlined[i], 0) << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (c.letter < 0) {
        EXPECT_EQ(right, -1) << "an underline was drawn; see " << SaveScreen("hot_key");
        return;
    }
    // The label is centred in 8-pixel cells. For "Exit", labelLeft = 140 - 4*4 = 124, and letter 1
    // gives cell = 124 + 8 - 1 = 131. The underline must then lie within x 131..138 and rows
    // 108..112, and be at least 6 pixels wide.
    const int labelLeft = cx - 4 * static_cast<int>(std::string_view(c.label).size());
    const int cell = labelLeft + 8 * c.letter - 1;
    EXPECT_GE(left, cell);
    EXPECT_LE(right, cell + 7);
    EXPECT_GT(top, cy);
    EXPECT_LE(bottom, cy + 5);
    EXPECT_GE(right - left, 5) << SaveScreen("hot_key");
}

INSTANTIATE_TEST_SUITE_P(
    Labels, HotKeyTest,
    ::testing::Values(HotKeyCase{"Exit", 'x', 1}, HotKeyCase{"Exit", 'E', 0},
                      HotKeyCase{"Delete", 'e', 1}, HotKeyCase{"Delete", 'l', 2},
                      HotKeyCase{"Exit", 'X', -1}, // case-sensitive
                      HotKeyCase{"Exit", 'q', -1}, HotKeyCase{"Exit", '\0', -1}),
    [](const ::testing::TestParamInfo<HotKeyCase>& info) {
        const HotKeyCase& c = info.param;
        // A zero hot key is written as "none", since a NUL cannot appear in a test name. The index
        // is appended so repeated label and key pairs still get distinct names.
        std::string key = c.hotKey ? std::string(1, c.hotKey) : "none";
        return std::string(c.label) + "_" + key + "_" + std::to_string(info.index);
    });

TEST_F(DrawingTest, ButtonLabelColoursAndShadow) {
    struct Case {
        bool use3D, pressed;
        // Here face is the colour of the label's own pixels and shadow is the colour of the copy
        // offset behind it, or -1 when there is none.
        int face;   // the label's colour
        int shadow; // its shadow's colour, -1 none
    };
    // Flat labels are 0, or 15 when pressed, with no shadow. In 3D the label is 15 with a 0
    // shadow, and pressing swaps the two colours.
    for (Case c : {Case{false, false, 0, -1}, Case{false, true, 15, -1}, Case{true, false, 15, 0},
                   Case{true, true, 0, 15}}) {
        SCOPED_TRACE(::testing::Message() << "3D " << c.use3D << " pressed " << c.pressed);
        screen::Settings.Use3D = c.use3D;
        FillRect(90, 90, 190, 125, 7);
        screen::DrawButtonLabel(100, 100, 80, 14, "I", '\0', c.pressed);
        int l, t, r, b;
        // InkBox finds the box around every pixel in the region that differs from the ground
        // colour 7.
        ASSERT_TRUE(InkBox(90, 90, 190, 125, 7, l, t, r, b));
        // Whatever colours the label used, DrawButtonLabel leaves the current drawing colour at 0.
        EXPECT_EQ(graph::GetColor(), 0);
        if (c.shadow < 0) {
            // One colour only, centred on (140, 107).
            EXPECT_EQ(CountColour(l, t, r, b, c.face) + CountColour(l, t, r, b, 7),
                      (r - l + 1) * (b - t + 1));
            EXPECT_NEAR((l + r) / 2.0, 140, 1);
            EXPECT_NEAR((t + b) / 2.0, 107, 1);
            continue;
        }
        // The shadow shows below and right of the face, one pixel out.
        EXPECT_GT(CountColour(l, t, r, b, c.face), 0);
        // The right column and the bottom row of the ink box may hold only shadow or ground. Each
        // must contain at least one shadow pixel, which puts the shadow below and to the right of
        // the face.
        for (int y = t; y <= b; ++y)
            EXPECT_EQ(Pixel(r, y) == c.shadow || Pixel(r, y) == 7, true) << "row " << y;
        for (int x = l; x <= r; ++x)
            EXPECT_EQ(Pixel(x, b) == c.shadow || Pixel(x, b) == 7, true) << "column " << x;
        EXPECT_GT(CountColour(r, t, r, b, c.shadow), 0);
        EXPECT_GT(CountColour(l, b, r, b, c.shadow), 0);
    }
}

TEST_F(DrawingTest, CommandButtonIsTwoPixelsLargerThanItsLabelBox) {
    struct Case {
        bool use3D, pressed;
        // The corner regions are one hex digit per pixel. With the button at (100, 100, 40, 14),
        // its outline lies at x 97 and 142 and at y 97 and 116, which is X-3..X+W+2.
        std::vector<std::string> corner;    // (97, 97) to (100, 100)
        std::vector<std::string> farCorner; // (139, 112) to (142, 116)
    };
    for (const Case& c : {
             Case{true,
                  false,
                  {"0000", "0fff", "0f77", "0f77"},
                  {"7780", "7780", "7780", "8880", "0000"}},
             Case{true,
                  true,
                  {"0000", "0888", "0877", "0877"},
                  {"77f0", "77f0", "77f0", "fff0", "0000"}},
             Case{false,
                  false,
                  {"0000", "0000", "0077", "0077"},
                  {"7700", "7700", "7700", "0000", "0000"}},
             Case{false,
                  true,
                  {"0000", "0000", "0000", "0000"},
                  {"0000", "0000", "0000", "0000", "0000"}},
         }) {
        screen::Settings.Use3D = c.use3D;
        graph::ClearDevice();
        screen::DrawCommandButton(100, 100, 40, 14, "Load", 'L', c.pressed);
        std::string name = std::string("command_button_") + (c.use3D ? "3d" : "flat") +
                           (c.pressed ? "_pressed" : "");
        EXPECT_TRUE(RegionIs(97, 97, c.corner, name));
        EXPECT_TRUE(RegionIs(139, 112, c.farCorner, name));
        // Nothing outside the outline.
        EXPECT_EQ(CountColour(90, 90, 150, 96, 0), 61 * 7);
        EXPECT_EQ(CountColour(143, 90, 150, 120, 0), 8 * 31);
    }
}

TEST_F(DrawingTest, EditBoxIsSunkenWithItsText) {
    // RoleColours is indexed by role - 1, so role numbers start at 1.
    screen::Settings.RoleColours[screen::RoleDialogEditBox - 1] = 14;
    screen::Settings.RoleColours[screen::RoleDialogEditText - 1] = 4;
    // DrawEditBox(100, 100, 80, 14) fills the inside with the edit box colour 14. It puts light on
    // the right and bottom and black on the top and left, and leaves the two corners where these
    // meet at 7.
    screen::DrawEditBox(100, 100, 80, 14, "Hi");
    // Without an outline the shadow of a bevel is black.
    EXPECT_TRUE(RegionIs(97, 97, {"0000", "0eee", "0eee"}, "edit_box"));
    EXPECT_TRUE(RegionIs(180, 114, {"eef", "eef", "fff"}, "edit_box"));
    EXPECT_EQ(Pixel(182, 97), 7);
    EXPECT_EQ(Pixel(97, 116), 7);
    // The text in the edit text colour, starting one cell less two pixels in.
    int l, t, r, b;
    ASSERT_TRUE(InkBox(98, 98, 181, 115, 14, l, t, r, b));
    // The text starts at 100 + 8 - 2 = 106, one 8-pixel cell in, less two.
    EXPECT_EQ(l, 106);
    EXPECT_EQ(CountColour(l, t, r, b, 4) + CountColour(l, t, r, b, 14), (r - l + 1) * (b - t + 1));
}

TEST_F(DrawingTest, PageViewportClipsToThePageArea) {
    const auto& l = screen::ScreenLayout;
    // SetPageViewport(true) makes the page area the clipping viewport.
    screen::SetPageViewport(true);
    graph::ViewPortType v;
    graph::GetViewSettings(v);
    EXPECT_EQ(
        (std::array{v.x1, v.y1, v.x2, v.y2}),
        (std::array<int, 4>{l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + l.PageHeight}));
    EXPECT_TRUE(v.clip);
    screen::SelectFill(2);
    // A bar far larger than the screen fills exactly (PageWidth + 1) by (PageHeight + 1) pixels,
    // so coordinates after this call are relative to the page and clipped to it.
    screen::FillBar(-10, -10, 2000, 2000); // clipped by the viewport
    EXPECT_EQ(CountColour(0, 0, 639, 479, 2), (l.PageWidth + 1) * (l.PageHeight + 1));
    // SetPageViewport(false) returns to the full 640 by 480 screen.
    screen::SetPageViewport(false);
    graph::GetViewSettings(v);
    EXPECT_EQ((std::array{v.x1, v.y1, v.x2, v.y2}), (std::array<int, 4>{0, 0, 639, 479}));
}
