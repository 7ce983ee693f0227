// Redrawing regions of the page: widening and clipping, the background, the
// grid, which items are drawn and in what order, the screens of the built-in
// features; page switches, the whole-screen repaint and the blanker.
#include "common/session.h"
#include "page_fixture.h"

#include "menu/item_store.h"
#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/clock_state.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/clock_tick.h"
#include "ui/events.h"
#include "ui/page_render.h"

using namespace pagetest;

namespace {

class RegionTest : public PageTest {};

// The page area of a 640 by 480 screen: (0, 42) to (639, 460).
constexpr int PageTop = 42;
constexpr int PageBottom = 460;

void RedrawPage(bool background = true) {
    const auto& l = screen::ScreenLayout;
    ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, background);
}

} // namespace

// --- Widening and clipping ------------------------------------------------------------

// The region's left edge moves back to a multiple of 8 and its width grows by
// both remainders (of signed division); then it is cut to the page area,
// whose left and top edges it is never above or left of.
TEST_F(RegionTest, WidenedAndClippedToThePageArea) {
    struct Case {
        int x, y, w, h;
        bool drawn;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {13, 100, 20, 10, true, 8, 100, 37, 110},
        {16, 100, 5, 5, true, 16, 100, 26, 105},
        {600, 440, 100, 100, true, 600, 440, 639, PageBottom},
        {0, 0, 50, 50, true, 0, PageTop, 52, 92},
        {-5, 50, 20, 10, true, 0, 50, 19, 60},
        {-20, 50, 30, 10, true, 0, 50, 32, 60},
        {100, 460, 10, 10, true, 96, 460, 112, 460},
        // Wholly right of or below the page area: nothing at all.
        {650, 100, 10, 10, false, 0, 0, 0, 0},
        {0, 470, 10, 5, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << "," << c.w << "," << c.h);
        PaintPattern();
        auto expected = Screen();
        if (c.drawn) FillCopy(expected, c.x1, c.y1, c.x2, c.y2, Background);
        ui::RedrawRegion(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
                         static_cast<std::int16_t>(c.w), static_cast<std::int16_t>(c.h), true);
        EXPECT_TRUE(ScreenEquals(expected, "region_clip"));
    }
}

// Whatever the region, the graphics settings are as they stood: the whole
// screen as viewport, (left, centre) text, the built-in font, solid lines,
// copy mode; the pointer is shown again.
TEST_F(RegionTest, GraphicsSettingsRestored) {
    AddItem(1, 4, 100, 100, 120, 50, "Left~Two");
    menu::Model.PageItems[1]->Align = 0;
    screen::SetMenuBar(screen::BarModify, "");
    screen::Settings.Grid = true;
    const int hides = screen::PointerHideCount();
    ui::RedrawRegion(90, 130, 200, 100, true);
    graph::ViewPortType view;
    graph::GetViewSettings(view);
    EXPECT_EQ(view.x1, 0);
    EXPECT_EQ(view.y1, 0);
    EXPECT_EQ(view.x2, 639);
    EXPECT_EQ(view.y2, 479);
    EXPECT_TRUE(view.clip);
    graph::TextSettingsType text;
    graph::GetTextSettings(text);
    EXPECT_EQ(text.font, graph::DefaultFont);
    EXPECT_EQ(text.charSize, 1);
    EXPECT_EQ(text.horiz, graph::LeftText);
    EXPECT_EQ(text.vert, graph::CenterText);
    graph::LineSettingsType line;
    graph::GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, graph::SolidLn);
    EXPECT_EQ(line.thickness, graph::NormWidth);
    // Copy mode: a pixel drawn twice keeps its colour.
    graph::SetColor(5);
    graph::Line(0, 470, 0, 470);
    graph::Line(0, 470, 0, 470);
    EXPECT_EQ(Pixel(0, 470), 5);
    EXPECT_EQ(screen::PointerHideCount(), hides);
}

// --- Items --------------------------------------------------------------------------------

// Later items cover earlier ones; moving one to the end of the list brings
// it to the front.
TEST_F(RegionTest, LaterItemsCoverEarlierOnes) {
    menu::MenuItem& a = AddItem(1, 0, 100, 100, 60, 40);
    menu::MenuItem& b = AddItem(1, 0, 130, 120, 60, 40);
    b.FillColour = 12;
    RedrawPage();
    EXPECT_EQ(Pixel(140, PageTop + 130), 12);
    EXPECT_EQ(Pixel(110, PageTop + 110), FillC);
    EXPECT_EQ(Pixel(180, PageTop + 150), 12);
    menu::BringToFront(&a);
    RedrawPage();
    EXPECT_EQ(Pixel(140, PageTop + 130), FillC);
    EXPECT_EQ(Pixel(160, PageTop + 140), LineC);
    EXPECT_EQ(Pixel(180, PageTop + 150), 12);
}

// An item partly inside the region is drawn clipped to it; items elsewhere
// are not touched.
TEST_F(RegionTest, ItemsClippedToTheRegion) {
    AddItem(1, 0, 100, 100, 60, 40);
    AddItem(1, 0, 400, 300, 60, 40);
    PaintPattern();
    auto expected = Screen();
    // (96, 142, 30, 10) widens to (96, 142)-(132, 152).
    FillCopy(expected, 96, 142, 132, 152, Background);
    FillCopy(expected, 100, 142, 132, 142, LineC);
    FillCopy(expected, 100, 143, 100, 152, LineC);
    FillCopy(expected, 101, 143, 132, 152, FillC);
    ui::RedrawRegion(96, 142, 30, 10, true);
    EXPECT_TRUE(ScreenEquals(expected, "region_items_clipped"));
}

// Items are looked at 3 pixels larger than they are: a label reaching out of
// its item is drawn into a region that starts right of the item only when
// the item's right edge plus 3 reaches the region.
TEST_F(RegionTest, ItemsLookedAtThreePixelsLarger) {
    for (int width : {41, 40}) {
        SCOPED_TRACE(width);
        menu::ClearMenu();
        AddItem(1, 0, 100, 100, width, 40, "WWWWWWWWWWWW");
        FillScreen(Backing);
        ui::RedrawRegion(144, PageTop + 100, 80, 40, true);
        const int ink = CountColour(144, PageTop + 100, 224, PageTop + 140, TextC);
        if (width == 41)
            EXPECT_GT(ink, 0);
        else
            EXPECT_EQ(ink, 0);
        EXPECT_EQ(CountColour(144, PageTop + 100, 224, PageTop + 140, Background) + ink, 81 * 41);
    }
}

// Hidden items are not drawn and keep their place in the list.
TEST_F(RegionTest, HiddenItemsStayInvisible) {
    menu::MenuItem& a = AddItem(1, 0, 100, 100, 60, 40);
    menu::MenuItem& hidden = AddItem(1, 0, 120, 110, 60, 40, "Hidden");
    menu::MenuItem& c = AddItem(1, 0, 300, 100, 60, 40);
    hidden.Shown = false;
    hidden.FillColour = 12;
    RedrawPage();
    EXPECT_EQ(CountColour(0, PageTop, 639, PageBottom, 12), 0);
    EXPECT_EQ(CountColour(0, PageTop, 639, PageBottom, TextC), 0);
    EXPECT_EQ(Pixel(170, PageTop + 145), Background);
    EXPECT_EQ(Pixel(130, PageTop + 120), FillC);
    EXPECT_EQ(Pixel(330, PageTop + 120), FillC);
    ASSERT_EQ(menu::Model.PageItems[1], &a);
    EXPECT_EQ(a.Next, &hidden);
    EXPECT_EQ(hidden.Next, &c);
}

// Without background only the items are drawn over what is there.
TEST_F(RegionTest, WithoutBackgroundOnlyItems) {
    AddItem(1, 0, 100, 100, 60, 40);
    PaintPattern();
    auto expected = Screen();
    FillCopy(expected, 100, PageTop + 100, 160, PageTop + 140, LineC);
    FillCopy(expected, 101, PageTop + 101, 159, PageTop + 139, FillC);
    RedrawPage(false);
    EXPECT_TRUE(ScreenEquals(expected, "region_no_background"));
}

// Only the items of the current page are drawn.
TEST_F(RegionTest, OnlyTheCurrentPage) {
    AddItem(2, 0, 100, 100, 60, 40);
    RedrawPage();
    EXPECT_EQ(CountColour(0, PageTop, 639, PageBottom, Background), 640 * 419);
    session::State.CurrentPage = 2;
    RedrawPage();
    EXPECT_EQ(Pixel(130, PageTop + 120), FillC);
}

// --- Background: backdrop and grid ---------------------------------------------------------

namespace {

struct BackdropCall {
    int calls = 0;
    std::int16_t sx = 0, sy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool answer = true;
} backdrop;

bool FakeBackdrop(std::int16_t sx, std::int16_t sy, std::int16_t x1, std::int16_t y1,
                  std::int16_t x2, std::int16_t y2) {
    backdrop.calls++;
    backdrop.sx = sx;
    backdrop.sy = sy;
    backdrop.x1 = x1;
    backdrop.y1 = y1;
    backdrop.x2 = x2;
    backdrop.y2 = y2;
    if (!backdrop.answer) return false;
    // The viewport is the rectangle: paint all of it.
    graph::SetFillStyle(graph::SolidFill, 5);
    graph::Bar(0, 0, 1000, 1000);
    return true;
}

} // namespace

// With BACKDROP on, the backdrop is asked for the region, with its offset in
// the picture; when it has no picture, and with BACKDROP off, the region
// takes the Menu Background.
TEST_F(RegionTest, BackdropUnderTheRegion) {
    AddItem(1, 0, 100, 20, 60, 40);
    ui::BackdropHook = FakeBackdrop;
    screen::Settings.Backdrop = true;
    backdrop = {};
    PaintPattern();
    auto expected = Screen();
    // (90, 30, 84, 50) widens to (88, 30, 90, 50), and its top is raised to
    // the page's: (88, 42)-(178, 92); the item is clipped to it.
    FillCopy(expected, 88, PageTop, 178, 92, 5);
    FillCopy(expected, 100, 62, 160, 92, LineC);
    FillCopy(expected, 101, 63, 159, 92, FillC);
    ui::RedrawRegion(90, 30, 84, 50, true);
    EXPECT_EQ(backdrop.calls, 1);
    EXPECT_EQ(backdrop.sx, 88);
    EXPECT_EQ(backdrop.sy, 0);
    EXPECT_EQ(backdrop.x1, 88);
    EXPECT_EQ(backdrop.y1, PageTop);
    EXPECT_EQ(backdrop.x2, 178);
    EXPECT_EQ(backdrop.y2, 92);
    EXPECT_TRUE(ScreenEquals(expected, "region_backdrop"));

    // No picture loaded: the Menu Background.
    backdrop = {};
    backdrop.answer = false;
    ui::RedrawRegion(90, 30, 84, 50, true);
    EXPECT_EQ(backdrop.calls, 1);
    FillCopy(expected, 88, PageTop, 178, 92, Background);
    FillCopy(expected, 100, 62, 160, 92, LineC);
    FillCopy(expected, 101, 63, 159, 92, FillC);
    EXPECT_TRUE(ScreenEquals(expected, "region_backdrop_none"));

    // BACKDROP off: the picture is not asked for.
    backdrop = {};
    screen::Settings.Backdrop = false;
    ui::RedrawRegion(90, 30, 84, 50, true);
    EXPECT_EQ(backdrop.calls, 0);
    EXPECT_TRUE(ScreenEquals(expected, "region_backdrop_off"));
}

namespace {

// A grid dot of the page: on every 8th line below the page top, every 8th
// pixel from the eighth.
bool GridDot(int x, int y) {
    const int row = y - PageTop;
    return row > 0 && row % 8 == 0 && row / 8 <= 418 / 8 && x % 8 == 7;
}

} // namespace

// In modify mode with GRID on the page shows a field of dots 8 pixels
// apart, drawn in exclusive-or white over the background.
TEST_F(RegionTest, GridOfDotsInModifyMode) {
    screen::SetMenuBar(screen::BarModify, "");
    screen::Settings.Grid = true;
    RedrawPage();
    int wrong = 0;
    for (int y = PageTop; y <= PageBottom; ++y)
        for (int x = 0; x <= 639; ++x)
            wrong += Pixel(x, y) != (GridDot(x, y) ? (Background ^ 15) : Background);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CountColour(0, PageTop, 639, PageBottom, Background ^ 15), 80 * 52);
}

TEST_F(RegionTest, NoGridInRunModeOrWithGridOff) {
    struct Case {
        std::uint8_t mode;
        bool grid;
    };
    for (Case c : {Case{screen::BarRun, true}, Case{screen::BarModify, false}}) {
        screen::SetMenuBar(c.mode, "");
        screen::Settings.Grid = c.grid;
        RedrawPage();
        EXPECT_EQ(CountColour(0, PageTop, 639, PageBottom, Background), 640 * 419);
    }
}

// A region redrawn alone shows the dots exactly where the whole page has
// them, whatever its position.
TEST_F(RegionTest, GridDotsKeepTheirPlacesInARegion) {
    screen::SetMenuBar(screen::BarModify, "");
    screen::Settings.Grid = true;
    AddItem(1, 2, 20, 50, 60, 40, "Grid");
    RedrawPage();
    const auto whole = Screen();
    for (auto [x, y, w, h] :
         {std::array{13, 100, 50, 30}, std::array{3, 43, 9, 9}, std::array{621, 451, 40, 40}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        PaintPattern();
        ui::RedrawRegion(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), true);
        int left = x - x % 8, right = std::min(left + w + w % 8 + x % 8, 639);
        int bottom = std::min(y + h, PageBottom);
        int wrong = 0;
        for (int py = y; py <= bottom; ++py)
            for (int px = left; px <= right; ++px)
                wrong += Pixel(px, py) != whole[static_cast<std::size_t>(py * 640 + px)];
        EXPECT_EQ(wrong, 0);
    }
}

// --- The screens of the built-in features ---------------------------------------------------

namespace {

int fileListDraws = 0;
int dialogDrops = 0;
bool dialogOpen = false;
std::array<int, 4> restoreRegion{};

} // namespace

// The calendar screen paints the whole page area as a dialog while one is
// open, and makes it the region the dialog restores; the file list screens
// draw their front window; other screens draw nothing.
TEST_F(RegionTest, ScreensOfTheFeatures) {
    ui::FileListRedrawHook = [] { ++fileListDraws; };
    ui::DialogOpenHook = [] { return dialogOpen; };
    ui::DialogRestoreRegionHook = [](std::int16_t x, std::int16_t y, std::int16_t w,
                                     std::int16_t h) {
        restoreRegion = {x, y, w, h};
    };
    AddItem(1, 0, 100, 100, 60, 40);
    const auto blank = Screen();
    for (std::uint8_t mode : std::initializer_list<std::uint8_t>{3, 4, 5, 6, 7, 9}) {
        SCOPED_TRACE(int(mode));
        screen::Frame.BarMode = mode;
        fileListDraws = 0;
        ui::RedrawRegion(0, 50, 100, 100, true);
        EXPECT_EQ(fileListDraws, 1);
        EXPECT_EQ(Screen(), blank);
    }
    for (std::uint8_t mode : std::initializer_list<std::uint8_t>{1, 10, 200}) {
        screen::Frame.BarMode = mode;
        ui::RedrawRegion(0, 50, 100, 100, true);
        EXPECT_EQ(Screen(), blank);
    }
    EXPECT_EQ(fileListDraws, 1);

    screen::Frame.BarMode = screen::BarCalendar;
    dialogOpen = false;
    restoreRegion = {};
    ui::RedrawRegion(0, 50, 100, 100, true);
    EXPECT_EQ(Screen(), blank);
    EXPECT_EQ(restoreRegion, (std::array<int, 4>{0, 0, 0, 0}));

    dialogOpen = true;
    screen::Settings.Use3D = true;
    ui::RedrawRegion(0, 50, 100, 100, true);
    EXPECT_EQ(restoreRegion, (std::array<int, 4>{0, PageTop, 639, 418}));
    const int interior = screen::Colour(screen::RoleDialogInterior);
    EXPECT_EQ(Pixel(1, PageTop), 15);
    EXPECT_EQ(Pixel(639, PageBottom), 0);
    EXPECT_EQ(CountColour(1, PageTop + 1, 638, PageBottom - 1, interior), 638 * 417);
    EXPECT_EQ(CountColour(0, 0, 639, PageTop - 1, Backing), 640 * PageTop);
    EXPECT_EQ(CountColour(0, PageBottom + 1, 639, 479, Backing), 640 * 19);
}

// The repaint of the whole screen lets a feature screen drawn by its own code
// draw itself over the page area, with its state, after the file list
// windows; the menu's run and modify mode do not call it.
TEST_F(RegionTest, RepaintCallsTheFeatureScreenHook) {
    static int calls = 0;
    static const void* given = nullptr;
    static int fileListDrawsBefore = -1;
    static const int state = 7;
    ui::FileListRedrawHook = [] { ++fileListDraws; };
    ui::FeatureScreenHook = [](const void* s) {
        ++calls;
        given = s;
        fileListDrawsBefore = fileListDraws;
    };
    ui::FeatureScreenState = &state;
    for (std::uint8_t mode : std::initializer_list<std::uint8_t>{3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(int(mode));
        screen::Frame.BarMode = mode;
        calls = 0;
        given = nullptr;
        fileListDraws = 0;
        fileListDrawsBefore = -1;
        ui::RedrawScreen();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(given, &state);
        if (mode != screen::BarCalendar) {
            EXPECT_EQ(fileListDrawsBefore, 1);
        }
    }
    for (std::uint8_t mode : {screen::BarRun, screen::BarModify}) {
        screen::Frame.BarMode = mode;
        calls = 0;
        ui::RedrawScreen();
        EXPECT_EQ(calls, 0);
    }
}

// --- Pages ------------------------------------------------------------------------------

namespace {

class SwitchPageTest : public RegionTest {
  protected:
    void SetUp() override {
        RegionTest::SetUp();
        menu::Model.PageTitle[1] = "First";
        menu::Model.PageTitle[2] = "Second";
        AddItem(1, 0, 100, 100, 60, 40);
        AddItem(2, 4, 300, 200, 60, 40);
        dialogDrops = 0;
        ui::DialogDroppedHook = [] { ++dialogDrops; };
        speaker::ResetLog();
    }
};

} // namespace

TEST_F(SwitchPageTest, PagesOutsideOneToFortyChangeNothing) {
    session::State.CurrentPage = 1;
    session::State.PreviousPage = 3;
    screen::Settings.SoundOn = true;
    const auto before = Screen();
    for (int page : {0, 41, -1, 256}) {
        ui::SwitchPage(page, true);
        EXPECT_EQ(session::State.CurrentPage, 1);
        EXPECT_EQ(session::State.PreviousPage, 3);
    }
    EXPECT_EQ(Screen(), before);
    EXPECT_TRUE(speaker::ToneLog().empty());
    EXPECT_EQ(dialogDrops, 0);
}

// The page becomes current, the one shown before it previous; the title bar
// and the page are drawn, an open dialog is forgotten. With the effect the
// page tone sounds (200 Hz for 30 ms) when SOUND is on, and the zoom leaves
// nothing behind.
TEST_F(SwitchPageTest, SwitchesAndDrawsThePage) {
    screen::Settings.SoundOn = true;
    const int hides = screen::PointerHideCount();
    ui::SwitchPage(2, true);
    EXPECT_EQ(session::State.CurrentPage, 2);
    EXPECT_EQ(session::State.PreviousPage, 1);
    EXPECT_EQ(dialogDrops, 1);
    EXPECT_EQ(screen::PointerHideCount(), hides);
    auto tones = speaker::ToneLog();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 200);
    EXPECT_EQ(tones[0].lengthMs, 30u);
    const auto withEffect = Screen();
    EXPECT_EQ(Pixel(330, PageTop + 220), FillC); // the item of page 2
    EXPECT_EQ(Pixel(130, PageTop + 120), Background);
    EXPECT_NE(CountColour(0, 0, 639, 17, screen::Colour(screen::RoleTitleBar)), 0);

    // The same page again without the effect: the same screen, no tone.
    FillScreen(Backing);
    speaker::ResetLog();
    ui::SwitchPage(2, false);
    EXPECT_EQ(session::State.PreviousPage, 2);
    EXPECT_TRUE(speaker::ToneLog().empty());
    // The status and menu bars are not part of a page switch.
    auto expected = withEffect;
    FillCopy(expected, 0, 19, 639, PageTop - 1, Backing);
    FillCopy(expected, 0, PageBottom + 1, 639, 479, Backing);
    EXPECT_TRUE(ScreenEquals(expected, "switch_page"));

    // The title bar shows the new page: drawing it again changes nothing.
    ui::SwitchPage(1, false);
    const auto first = Screen();
    screen::DrawTitleBar();
    EXPECT_EQ(Screen(), first);
    EXPECT_EQ(Pixel(130, PageTop + 120), FillC);
}

TEST_F(SwitchPageTest, NoToneWithSoundOff) {
    screen::Settings.SoundOn = false;
    ui::SwitchPage(2, true);
    EXPECT_EQ(session::State.CurrentPage, 2);
    EXPECT_TRUE(speaker::ToneLog().empty());
}

// --- The whole screen ----------------------------------------------------------------------

// Waiting keys are discarded, the idle and network timers disarmed, and
// every pixel is drawn: the frame and the page.
TEST_F(RegionTest, RedrawScreenPaintsEverything) {
    AddItem(1, 3, 100, 100, 60, 40, "One");
    PaintPattern();
    screen::DrawFrame();
    RedrawPage();
    const auto expected = Screen();

    PaintPattern();
    bios::PushKey('a', 30);
    bios::PushKey('b', 48);
    screen::Clock.IdleDeadline = 12.5;
    screen::Clock.LastPollSecond = 7;
    const int hides = screen::PointerHideCount();
    ui::RedrawScreen();
    EXPECT_FALSE(bios::KeyAvailable());
    EXPECT_EQ(screen::Clock.IdleDeadline, 100.0);
    EXPECT_EQ(screen::Clock.LastPollSecond, 100);
    EXPECT_EQ(screen::PointerHideCount(), hides);
    EXPECT_TRUE(ScreenEquals(expected, "redraw_screen"));
}

// After the blanker, the screen is repainted whole; the idle timer of the
// clock tick reaches the same through its hook.
TEST_F(RegionTest, BlankScreenRepaints) {
    AddItem(1, 1, 100, 100, 60, 40, "One");
    screen::DrawFrame();
    RedrawPage();
    const auto expected = Screen();
    PaintPattern();
    screen::Clock.IdleDeadline = 3.0;
    ui::BlankScreen(true);
    EXPECT_EQ(screen::Clock.IdleDeadline, 100.0);
    EXPECT_TRUE(ScreenEquals(expected, "blank_screen"));

    ASSERT_NE(ui::BlankScreenHook, nullptr);
    PaintPattern();
    screen::Clock.IdleDeadline = 3.0;
    ui::BlankScreenHook();
    EXPECT_EQ(screen::Clock.IdleDeadline, 100.0);
    EXPECT_TRUE(ScreenEquals(expected, "blank_screen_hook"));
}
