// Drawing one item: the five shapes normal and pressed, pixel by pixel; the
// label's lines, alignment and speed key; the size grip of the modify mode.
#include "page_fixture.h"

#include <set>

#include "menu/item_store.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/text_measure.h"
#include "ui/page_render.h"

using namespace pagetest;

namespace {

class ItemTest : public PageTest {};

// A 9 by 7 item at (20, 60) without a label, on a screen of colour a: the
// maps cover one pixel more on every side (3 is the Menu Background, 4 the
// outline, e the fill, f white).
struct ShapeCase {
    const char* name;
    int shape;
    bool pressed;
    std::vector<std::string> rows;
};

const ShapeCase ShapeCases[] = {
    {"plain",
     0,
     false,
     {"aaaaaaaaaaaa", "a4444444444a", "a4eeeeeeee4a", "a4eeeeeeee4a", "a4eeeeeeee4a",
      "a4eeeeeeee4a", "a4eeeeeeee4a", "a4eeeeeeee4a", "a4444444444a", "aaaaaaaaaaaa"}},
    {"plain_pressed",
     0,
     true,
     {"aaaaaaaaaaaa", "a4444444444a", "a4000000004a", "a4000000004a", "a4000000004a",
      "a4000000004a", "a4000000004a", "a4000000004a", "a4444444444a", "aaaaaaaaaaaa"}},
    // The corners are cut from the outer outline only.
    {"double",
     2,
     false,
     {"aaaaaaaaaaaa", "aa44444444aa", "a4444444444a", "a44eeeeee44a", "a44eeeeee44a",
      "a44eeeeee44a", "a44eeeeee44a", "a4444444444a", "aa44444444aa", "aaaaaaaaaaaa"}},
    {"double_pressed",
     2,
     true,
     {"aaaaaaaaaaaa", "aa44444444aa", "a4444444444a", "a4400000044a", "a4400000044a",
      "a4400000044a", "a4400000044a", "a4444444444a", "aa44444444aa", "aaaaaaaaaaaa"}},
    // Two pixels of shadow, leaving the corners at the top right and bottom
    // left open.
    {"shadow",
     3,
     false,
     {"aaaaaaaaaaaa", "a44444444aaa", "a4eeeeee44aa", "a4eeeeee444a", "a4eeeeee444a",
      "a4eeeeee444a", "a4444444444a", "aa444444444a", "aaa44444444a", "aaaaaaaaaaaa"}},
    // Pressed it sits where its shadow was, the background in its old place.
    {"shadow_pressed",
     3,
     true,
     {"aaaaaaaaaaaa", "a333333333aa", "a333333333aa", "a3344444444a", "a334eeeeee4a",
      "a334eeeeee4a", "a334eeeeee4a", "a334eeeeee4a", "aaa44444444a", "aaaaaaaaaaaa"}},
    {"raised",
     4,
     false,
     {"aaaaaaaaaaaa", "aa44444444aa", "a4ffffffff4a", "a4feeeeee44a", "a4feeeeee44a",
      "a4feeeeee44a", "a4feeeeee44a", "a4f44444444a", "aa44444444aa", "aaaaaaaaaaaa"}},
    {"raised_pressed",
     4,
     true,
     {"aaaaaaaaaaaa", "aa44444444aa", "a4444444444a", "a44eeeeeef4a", "a44eeeeeef4a",
      "a44eeeeeef4a", "a44eeeeeef4a", "a44fffffff4a", "aa44444444aa", "aaaaaaaaaaaa"}},
};

} // namespace

TEST_F(ItemTest, ShapesPixelByPixel) {
    for (const ShapeCase& c : ShapeCases) {
        SCOPED_TRACE(c.name);
        FillScreen(Backing);
        menu::MenuItem& item = AddItem(1, c.shape, 0, 0, 9, 7);
        ui::DrawItem(item, 20, 60, c.pressed);
        EXPECT_TRUE(RegionIs(19, 59, c.rows, std::string("shape_") + c.name));
        menu::ClearMenu();
    }
}

// The rounded box: open corners, straight edges in the line colour, the
// interior in the fill (black when pressed), the same from every side.
TEST_F(ItemTest, RoundedShapeNormalAndPressed) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "normal");
        FillScreen(Backing);
        menu::MenuItem& item = AddItem(1, 1, 0, 0, 30, 20);
        ui::DrawItem(item, 100, 100, pressed);
        const int inside = pressed ? 0 : FillC;
        for (auto [x, y] : {std::pair{100, 100}, {130, 100}, {100, 120}, {130, 120}})
            EXPECT_EQ(Pixel(x, y), Backing) << x << "," << y;
        for (int x = 105; x <= 125; ++x) {
            EXPECT_EQ(Pixel(x, 100), LineC) << x;
            EXPECT_EQ(Pixel(x, 120), LineC) << x;
        }
        for (int y = 105; y <= 115; ++y) {
            EXPECT_EQ(Pixel(100, y), LineC) << y;
            EXPECT_EQ(Pixel(130, y), LineC) << y;
        }
        EXPECT_EQ(CountColour(101, 101, 129, 119, inside) + CountColour(101, 101, 129, 119, LineC),
                  29 * 19 - CountColour(101, 101, 129, 119, Backing));
        EXPECT_EQ(CountColour(106, 106, 124, 114, inside), 19 * 9);
        for (int y = 99; y <= 121; ++y)
            for (int x = 99; x <= 131; ++x)
                ASSERT_EQ(Pixel(x, y), Pixel(230 - x, y)) << x << "," << y;
        EXPECT_EQ(CountColour(99, 99, 131, 99, Backing) + CountColour(99, 121, 131, 121, Backing),
                  2 * 33);
        menu::ClearMenu();
    }
}

// A shape number this version does not know draws nothing; the modify-mode
// grip still marks the item.
TEST_F(ItemTest, UnknownShapeDrawsOnlyTheGrip) {
    menu::MenuItem& item = AddItem(1, 7, 0, 0, 40, 30, "Odd");
    ui::DrawItem(item, 100, 100, false);
    EXPECT_EQ(CountColour(90, 90, 150, 140, Backing), 61 * 51);
    screen::SetMenuBar(screen::BarModify, "");
    ui::DrawItem(item, 100, 100, false);
    EXPECT_EQ(CountColour(90, 90, 150, 140, 0), 9 + 8);
}

// --- The label --------------------------------------------------------------------------

// The size grip: two black arms of 8 pixels from (x+w-8, y+h-8), in modify
// mode and only with a mouse.
TEST_F(ItemTest, SizeGripInModifyModeWithAMouse) {
    struct Case {
        std::uint8_t mode;
        bool mouse;
        bool grip;
    };
    for (Case c : {Case{screen::BarModify, true, true}, Case{screen::BarModify, false, false},
                   Case{screen::BarRun, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " mouse " << c.mouse);
        FillScreen(Backing);
        screen::SetMenuBar(c.mode, "");
        screen::Pointer.MousePresent = c.mouse;
        menu::MenuItem& item = AddItem(1, 0, 0, 0, 40, 30);
        ui::DrawItem(item, 100, 100, false);
        // The item's bottom right corner, from (131, 121); the arms cover
        // the outline where they meet it.
        const std::vector<std::string> withGrip = {
            "eeeeeeeee4a", "e000000000a", "e0eeeeeee4a", "e0eeeeeee4a", "e0eeeeeee4a",
            "e0eeeeeee4a", "e0eeeeeee4a", "e0eeeeeee4a", "e0eeeeeee4a", "4044444444a"};
        const std::vector<std::string> without = {
            "eeeeeeeee4a", "eeeeeeeee4a", "eeeeeeeee4a", "eeeeeeeee4a", "eeeeeeeee4a",
            "eeeeeeeee4a", "eeeeeeeee4a", "eeeeeeeee4a", "eeeeeeeee4a", "4444444444a"};
        EXPECT_TRUE(RegionIs(131, 121, c.grip ? withGrip : without, "grip"));
        EXPECT_EQ(CountColour(100, 100, 140, 130, 0), c.grip ? 17 : 0);
        menu::ClearMenu();
    }
}

namespace {

// Draws the item at (100, 100) of the whole screen on a clean screen and
// answers the ink box of its label (colour TextC) within the item.
struct Ink {
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

Ink DrawAndFindLabel(const menu::MenuItem& item) {
    FillScreen(Backing);
    ui::DrawItem(item, 100, 100, false);
    Ink ink;
    ink.any = InkBox(100, 100, 100 + item.Width, 100 + item.Height, TextC, ink.left, ink.top,
                     ink.right, ink.bottom);
    return ink;
}

} // namespace

// Alignment: left text starts a cell in, right text ends a cell in, centred
// text sits on the middle (glyphs keep their own side bearings, so the inks
// are compared with each other); the label's colour is the text colour.
TEST_F(ItemTest, LabelAlignment) {
    std::int16_t width = 0, height = 0;
    screen::MeasureText("SANS", 30, "Label", width, height);
    menu::MenuItem& item = AddItem(1, 0, 0, 0, 300, 60, "Label");
    item.Align = 0;
    Ink left = DrawAndFindLabel(item);
    item.Align = 1;
    Ink centre = DrawAndFindLabel(item);
    item.Align = 2;
    Ink right = DrawAndFindLabel(item);
    ASSERT_TRUE(left.any && centre.any && right.any);
    // Left from 108, centred on 250, right up to 392.
    EXPECT_NEAR(centre.left - left.left, (250 - width / 2) - 108, 1);
    EXPECT_NEAR(right.left - left.left, (392 - width) - 108, 1);
    EXPECT_GE(left.left, 108);
    EXPECT_LE(right.right, 392);
    EXPECT_EQ(left.right - left.left, centre.right - centre.left);
    EXPECT_EQ(left.top, centre.top);
    EXPECT_EQ(left.top, right.top);
}

// Two lines stack one line height ("Xy") apart, the pair centred where one
// line would be: the ink of "H~H" is the ink of "H" moved up and down.
TEST_F(ItemTest, TwoLinesCentreAroundTheMiddle) {
    std::int16_t w = 0, lineHeight = 0, oneHeight = 0, twoHeight = 0;
    screen::MeasureText("SANS", 30, "Xy", w, lineHeight);
    screen::MeasureText("SANS", 30, "H", w, oneHeight);
    screen::MeasureText("SANS", 30, "H~H", w, twoHeight);
    ASSERT_GT(lineHeight, 0);
    const int up = (100 / 2 - twoHeight / 2) - (100 / 2 - oneHeight / 2);
    const int down = up + lineHeight;
    EXPECT_LT(up, 0);
    EXPECT_GT(down, 0);

    menu::MenuItem& item = AddItem(1, 0, 0, 0, 200, 100, "H");
    FillScreen(Backing);
    ui::DrawItem(item, 100, 100, false);
    std::set<std::pair<int, int>> expected;
    for (int y = 101; y < 200; ++y)
        for (int x = 101; x < 300; ++x)
            if (Pixel(x, y) == TextC) {
                expected.insert({x, y + up});
                expected.insert({x, y + down});
            }
    ASSERT_FALSE(expected.empty());
    item.Label = "H~H";
    FillScreen(Backing);
    ui::DrawItem(item, 100, 100, false);
    std::set<std::pair<int, int>> actual;
    for (int y = 101; y < 200; ++y)
        for (int x = 101; x < 300; ++x)
            if (Pixel(x, y) == TextC) actual.insert({x, y});
    EXPECT_EQ(actual, expected);
}

// With SPEEDKEYS the first line reads "G = Games"; the second line is not
// prefixed. Drawn exactly as a label that holds those words itself.
TEST_F(ItemTest, SpeedKeyLeadsTheFirstLineOnly) {
    menu::MenuItem& keyed = AddItem(1, 0, 0, 0, 300, 80, "Games~Two");
    keyed.SpeedKey = 'G';
    screen::Settings.SpeedKeys = true;
    FillScreen(Backing);
    ui::DrawItem(keyed, 100, 100, false);
    const auto withKey = Screen();

    screen::Settings.SpeedKeys = false;
    keyed.Label = "G = Games~Two";
    FillScreen(Backing);
    ui::DrawItem(keyed, 100, 100, false);
    EXPECT_TRUE(ScreenEquals(withKey, "speedkey_label"));

    keyed.Label = "Games~Two";
    FillScreen(Backing);
    ui::DrawItem(keyed, 100, 100, false);
    EXPECT_NE(Screen(), withKey);
}

// The label of the raised shape is black on white relief whatever the text
// colour: white at the item's place, black one pixel down and right.
TEST_F(ItemTest, RaisedLabelInRelief) {
    menu::MenuItem& item = AddItem(1, 4, 0, 0, 200, 60, "Relief");
    item.FillColour = 7;
    ui::DrawItem(item, 100, 100, false);
    EXPECT_EQ(CountColour(102, 102, 298, 158, TextC), 0);
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(InkBox(103, 103, 296, 157, 0, l, t, r, b));
    int wl = 0, wt = 0, wr = 0, wb = 0;
    ASSERT_TRUE(InkBox(103, 103, 296, 157, 15, wl, wt, wr, wb));
    EXPECT_EQ(l, wl + 1);
    EXPECT_EQ(t, wt + 1);
    // Pressed: black at the place, white below and right.
    FillScreen(Backing);
    ui::DrawItem(item, 100, 100, true);
    ASSERT_TRUE(InkBox(103, 103, 296, 157, 15, wl, wt, wr, wb));
    ASSERT_TRUE(InkBox(103, 103, 296, 157, 0, l, t, r, b));
    EXPECT_EQ(wl, l + 1);
    EXPECT_EQ(wt, t + 1);
}

// Pressed labels of the filled shapes turn white on black; the shadow shape
// keeps its colours and moves its label one pixel down and right (two from
// its normal place).
TEST_F(ItemTest, PressedLabels) {
    for (int shape : {0, 1, 2}) {
        SCOPED_TRACE(shape);
        menu::MenuItem& item = AddItem(1, shape, 0, 0, 200, 60, "Press");
        Ink normal = DrawAndFindLabel(item);
        FillScreen(Backing);
        ui::DrawItem(item, 100, 100, true);
        int l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(InkBox(102, 102, 298, 158, 15, l, t, r, b));
        EXPECT_EQ(l, normal.left);
        EXPECT_EQ(t, normal.top);
        EXPECT_EQ(CountColour(102, 102, 298, 158, TextC), 0);
        menu::ClearMenu();
    }
    menu::MenuItem& item = AddItem(1, 3, 0, 0, 200, 60, "Press");
    Ink normal = DrawAndFindLabel(item);
    FillScreen(Backing);
    ui::DrawItem(item, 100, 100, true);
    Ink pressed;
    pressed.any =
        InkBox(100, 100, 300, 160, TextC, pressed.left, pressed.top, pressed.right, pressed.bottom);
    ASSERT_TRUE(normal.any && pressed.any);
    EXPECT_EQ(pressed.left, normal.left + 2);
    EXPECT_EQ(pressed.top, normal.top + 2);
}

// A label longer than 70 characters cannot be stored; a speed key prefix
// that makes the first line longer is cut at 70 characters.
TEST_F(ItemTest, SpeedKeyPrefixCutAt70) {
    menu::MenuItem& item = AddItem(1, 0, 0, 0, 630, 60, std::string(70, 'i'));
    item.SpeedKey = 'K';
    item.Align = 0;
    item.FontName = "LITT";
    item.FontSize = 4;
    screen::Settings.SpeedKeys = true;
    FillScreen(Backing);
    ui::DrawItem(item, 0, 100, false);
    const auto withKey = Screen();
    screen::Settings.SpeedKeys = false;
    item.Label = "K = " + std::string(66, 'i');
    FillScreen(Backing);
    ui::DrawItem(item, 0, 100, false);
    EXPECT_TRUE(ScreenEquals(withKey, "speedkey_cut"));
}

// Drawing hides the pointer and shows it again.
TEST_F(ItemTest, PointerHiddenAndShownInPairs) {
    menu::MenuItem& item = AddItem(1, 4, 0, 0, 100, 40, "Pair");
    const int hides = screen::PointerHideCount();
    ui::DrawItem(item, 10, 60, true);
    EXPECT_EQ(screen::PointerHideCount(), hides);
}
