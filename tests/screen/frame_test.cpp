// The screen frame: button sets and their layout, the three bars, the
// button under the pointer, the date and time texts.
#include "pixel_fixture.h"

#include <fstream>
#include <iterator>

#include "common/table.h"
#include "features/settings_file.h"

#include "common/session.h"
#include "menu/menu_file.h"
#include "platform/graph/graph.h"
#include "screen/clock_state.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "startup/globals.h"

using namespace screentest;

namespace {

class FrameTest : public ScreenTest {
  protected:
    // Sets page titles for pages 1 and 12, makes page 1 current and clears network mode, mail and
    // the frame title, so each case starts from the same frame.
    void SetUp() override {
        ScreenTest::SetUp();
        menu::Model.PageTitle[1] = "Main Menu";
        menu::Model.PageTitle[12] = "Games";
        session::State.CurrentPage = 1;
        session::State.NetworkMode = false;
        session::State.MailCount = 0;
        screen::Frame.TitleText.clear();
    }
    // The menu model and session are reset afterwards, so the titles and state set here do not
    // leak into later tests.
    void TearDown() override {
        menu::ResetModel();
        session::Reset();
        ScreenTest::TearDown();
    }

    // Changes a run-mode show flag. It only takes effect at the next SetMenuBar, which lays the
    // buttons out.
    static void Show(screen::CommandAccessIndex i, bool on) {
        screen::Settings.CommandAccessTable[i].show = on;
    }
};

// One expected button: its label, hot key, visibility and X position.
struct Placed {
    const char* label;
    char hotKey;
    bool visible;
    int x;
};

// The buttons 1..n against what is expected; Y, W and H follow from the layout.
void ExpectButtons(const std::vector<Placed>& want) {
    // CommandButtons is indexed from 1, so want[i] is checked against button i + 1.
    ASSERT_EQ(screen::Frame.CommandButtonCount, want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& b = screen::Frame.CommandButtons[i + 1];
        SCOPED_TRACE(::testing::Message() << "button " << i + 1 << " " << want[i].label);
        EXPECT_EQ(b.Label.view(), want[i].label);
        EXPECT_EQ(b.HotKey, want[i].hotKey);
        EXPECT_EQ(b.Visible, want[i].visible);
        EXPECT_EQ(b.X, want[i].x);
        EXPECT_EQ(b.Y, 23);
        // The width is one 8-pixel cell per character plus one more: "Info" gives 8*5 = 40. Y and
        // H are the same for every button.
        EXPECT_EQ(b.W, 8 * (b.Label.size() + 1));
        EXPECT_EQ(b.H, 14);
    }
}

} // namespace

// --- Button sets ----------------------------------------------------------------------

// Groups separated by a cell; the arrows 4 pixels closer to "Page"; each
// button n one pixel further right than the one before it; Help at the right.
TEST_F(FrameTest, RunModeWithEveryButtonShown) {
    // Worked positions: Info at 9 ends at 49, and Load at 66 follows after 17 pixels (9 plus an
    // 8-pixel cell between groups). Modify is at 106 + 9 = 115. Page is at 204 + 5, which is 4
    // closer than 9. Help at 567 + 64 + 2 = 633 stays 6 pixels in from the right edge.
    screen::SetMenuBar(screen::BarRun, "Tessaron");
    ExpectButtons({{"Info", 'I', true, 9},
                   {"Load", 'L', true, 66},
                   {"Modify", 'M', true, 115},
                   {"\x1E", '\0', true, 188},
                   {"Page", 'P', true, 209},
                   {"\x1F", '\0', true, 254},
                   {"DOS", 'O', true, 287},
                   {"File", 'F', true, 328},
                   {"Utility", 'U', true, 377},
                   {"Exit", 'x', true, 458},
                   {"F1=Help", '\0', true, 567}});
    EXPECT_EQ(screen::Frame.BarMode, screen::BarRun);
    EXPECT_EQ(screen::Frame.TitleText.view(), "Tessaron");
}

TEST_F(FrameTest, RunModeHiddenButtonsKeepTheirNumbersAndTakeNoRoom) {
    Show(screen::AccessLoad, false);
    Show(screen::AccessModify, false);
    // A hidden button keeps its number and its label but advances the position by only one pixel.
    // With Load and Modify hidden, the buttons sit at 66 and 67 and the up arrow at 68.
    screen::SetMenuBar(screen::BarRun, "");
    // The gap after Modify goes with Load and Modify.
    ExpectButtons({{"Info", 'I', true, 9},
                   {"Load", 'L', false, 66},
                   {"Modify", 'M', false, 67},
                   {"\x1E", '\0', true, 68},
                   {"Page", 'P', true, 89},
                   {"\x1F", '\0', true, 134},
                   {"DOS", 'O', true, 167},
                   {"File", 'F', true, 208},
                   {"Utility", 'U', true, 257},
                   {"Exit", 'x', true, 338},
                   {"F1=Help", '\0', true, 567}});

    // Arrows off: Page moves no closer to anything; DOS..Utility off: no gap.
    Show(screen::AccessLoad, true);
    Show(screen::AccessModify, true);
    // With the arrows hidden, Page sits one pixel past the hidden up arrow (189) and is not pulled
    // in 4 pixels. The hidden DOS, File and Utility take 243..245 and Exit follows at 246 with no
    // group gap; a hidden Help still keeps 567.
    Show(screen::AccessPageArrows, false);
    Show(screen::AccessDos, false);
    Show(screen::AccessFile, false);
    Show(screen::AccessUtility, false);
    Show(screen::AccessHelp, false);
    screen::SetMenuBar(screen::BarRun, "");
    ExpectButtons({{"Info", 'I', true, 9},
                   {"Load", 'L', true, 66},
                   {"Modify", 'M', true, 115},
                   {"\x1E", '\0', false, 188},
                   {"Page", 'P', true, 189},
                   {"\x1F", '\0', false, 234},
                   {"DOS", 'O', false, 243},
                   {"File", 'F', false, 244},
                   {"Utility", 'U', false, 245},
                   {"Exit", 'x', true, 246},
                   {"F1=Help", '\0', false, 567}});
}

TEST_F(FrameTest, RunModeWithEveryButtonHiddenDrawsAnEmptyBar) {
    for (auto& c : screen::Settings.CommandAccessTable)
        c.show = false;
    screen::SetMenuBar(screen::BarRun, "");
    // Hiding every button still leaves all 11 buttons in place, merely invisible.
    ASSERT_EQ(screen::Frame.CommandButtonCount, 11);
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(At(screen::Frame.CommandButtons, i).Visible) << i;
    screen::DrawMenuBar();
    const int menuBar = screen::Colour(screen::RoleMenuBar);
    // The empty bar covers rows 19..40 (22 rows) in the menu bar colour with a black line on row
    // 41. CommandButtonAt finds no button anywhere along it.
    EXPECT_EQ(CountColour(0, 19, 639, 40, menuBar), 640 * 22);
    EXPECT_EQ(CountColour(0, 41, 639, 41, 0), 640);
    for (int x : {0, 100, 567, 639})
        EXPECT_EQ(screen::CommandButtonAt(static_cast<std::int16_t>(x), 30), 0);
}

TEST_F(FrameTest, ModifyModeShowsEveryButtonAndClearsTheTitle) {
    screen::Settings.Use3D = false;
    // Hiding Info has no effect here: modify mode ignores the show flags and the title passed in,
    // and it empties TitleText.
    Show(screen::AccessInfo, false); // the show settings are for run mode only
    screen::Frame.TitleText = "Tessaron";
    screen::SetMenuBar(screen::BarModify, "ignored");
    ExpectButtons({{"Add", 'A', true, 9},
                   {"Edit", 'E', true, 50},
                   {"Copy", 'C', true, 99},
                   {"Move", 'M', true, 148},
                   {"Size", 'z', true, 197},
                   {"Delete", 'l', true, 246},
                   {"Title", 'T', true, 311},
                   {"Protect", 'P', true, 368},
                   {"Setup", 'S', true, 441},
                   {"Done", 'D', true, 498},
                   {"F1=Help", '\0', true, 567}});
    EXPECT_TRUE(screen::Frame.TitleText.empty());
    EXPECT_EQ(screen::Frame.BarMode, screen::BarModify);
}

TEST_F(FrameTest, CalendarGapsAndMailButtons) {
    screen::SetMenuBar(screen::BarCalendar, "Calendar");
    // The calendar buttons use 9-pixel gaps with no group gaps. Both arrows are 16 wide (9 + 16 +
    // 9 = 34), and Prev Year, 80 wide, is followed by Next Year at 59 + 80 + 9 = 148.
    ExpectButtons({{"\x1E", '\0', true, 9},
                   {"\x1F", '\0', true, 34},
                   {"Prev Year", 'P', true, 59},
                   {"Next Year", 'N', true, 148},
                   {"Today", 'T', true, 237},
                   {"Goto", 'G', true, 294},
                   {"Delete", 'l', true, 351},
                   {"Load", 'o', true, 424},
                   {"Setup", 'S', true, 473},
                   {"Done", 'D', true, 538}});
    screen::SetMenuBar(screen::BarMailSend, "Send Mail");
    ExpectButtons({{"Send", 'S', true, 9}, {"ESC=Cancel", '\0', true, 58}});
    screen::SetMenuBar(screen::BarMailRead, "Read Mail");
    ExpectButtons({{"Reply", 'R', true, 9},
                   {"Forward Mail", 'F', true, 66},
                   {"Copy to File", 'C', true, 179},
                   {"Print", 'P', true, 292},
                   {"Delete", 'l', true, 349},
                   {"Done", 'D', true, 414}});
}

TEST_F(FrameTest, EachModeSetsTheTitleItsWay) {
    struct Case {
        std::uint8_t mode;
        int buttons;
        const char* title; // after SetMenuBar(mode, "New") with "Old" before
    };
    screen::Frame.SearchTitleFirst = "Time Log";
    screen::Frame.SearchTitleSecond = "Report";
    for (Case c :
         {Case{0, 11, "New"}, Case{1, 0, "Old"}, Case{2, 11, ""}, Case{3, 3, "New"},
          Case{4, 3, "Time Log - Report"}, Case{5, 3, "New"}, Case{6, 2, "New"}, Case{7, 6, "New"},
          Case{8, 10, "New"}, Case{9, 2, "New"}, Case{10, 0, "Old"}, Case{255, 0, "Old"}}) {
        screen::Frame.TitleText = "Old";
        screen::Frame.MenuBarText = "prompt";
        screen::Frame.StatusText = "status";
        screen::SetMenuBar(c.mode, "New");
        EXPECT_EQ(screen::Frame.CommandButtonCount, c.buttons) << "mode " << int(c.mode);
        EXPECT_EQ(screen::Frame.TitleText.view(), c.title) << "mode " << int(c.mode);
        EXPECT_TRUE(screen::Frame.MenuBarText.empty());
        EXPECT_TRUE(screen::Frame.StatusText.empty());
        EXPECT_EQ(screen::Frame.BarMode, c.mode);
        for (int i = 1; i <= c.buttons; ++i)
            EXPECT_TRUE(At(screen::Frame.CommandButtons, i).Visible)
                << "mode " << int(c.mode) << " " << i;
    }
    // The search titles are cleared so that they do not carry into later tests.
    screen::Frame.SearchTitleFirst.clear();
    screen::Frame.SearchTitleSecond.clear();
}

// --- The button under the pointer ------------------------------------------------------

TEST_F(FrameTest, CommandButtonAtCoversTheDrawnButton) {
    screen::SetMenuBar(screen::BarRun, "");
    // Load is at (66, 23, 40, 14).
    const auto& b = screen::Frame.CommandButtons[2]; // Load: (66, 23, 40, 14)
    struct Case {
        int x, y;
        std::uint8_t button;
    };
    // The hit area reaches two pixels beyond each edge: X-2 and X+W+1 hit, X-3 and X+W+2 miss. For
    // Load that is x 64..107 and y 21..38. The point (570, 30) falls on Help, button 11.
    for (Case c : {Case{b.X - 2, 30, 2}, Case{b.X - 3, 30, 0}, Case{b.X + b.W + 1, 30, 2},
                   Case{b.X + b.W + 2, 30, 0}, Case{80, b.Y - 2, 2}, Case{80, b.Y - 3, 0},
                   Case{80, b.Y + b.H + 1, 2}, Case{80, b.Y + b.H + 2, 0}, Case{570, 30, 11}})
        EXPECT_EQ(
            screen::CommandButtonAt(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
            c.button)
            << c.x << "," << c.y;

    Show(screen::AccessLoad, false);
    // With Load hidden, Modify moves to 67. Its hit area starts at 65, so (66, 30) finds button 3.
    screen::SetMenuBar(screen::BarRun, "");
    // Modify has moved into Load's place; the hidden Load is never found.
    for (int x = 60; x < 130; ++x)
        EXPECT_NE(screen::CommandButtonAt(static_cast<std::int16_t>(x), 30), 2) << x;
    EXPECT_EQ(screen::CommandButtonAt(66, 30), 3);
}

TEST_F(FrameTest, CommandButtonAtPrefersTheHighestNumberWhereButtonsOverlap) {
    screen::SetMenuBar(screen::BarPrintOnly, "");
    // Button 2 is moved to start 10 pixels into button 1. A point covered by both then reports 2,
    // while button 1's own X, which is outside button 2's area, still reports 1.
    screen::Frame.CommandButtons[2].X =
        screen::Frame.CommandButtons[1].X + 10; // overlap on purpose
    EXPECT_EQ(screen::CommandButtonAt(screen::Frame.CommandButtons[1].X + 12, 30), 2);
    EXPECT_EQ(screen::CommandButtonAt(screen::Frame.CommandButtons[1].X, 30), 1);
}

// --- Drawing the bars --------------------------------------------------------------------

// The bands of the frame, each in its colour, with the black lines between;
// the whole screen is kept as a picture to look at (TEMPDIR/frame_run.png and
// frame_modify.png), with the demo installation's settings when it has them,
// the page area in its background colour and mail waiting in network mode.
class FrameSnapshotTest : public FrameTest, public ::testing::WithParamInterface<std::uint8_t> {
  protected:
    // When the demo settings file exists, its settings are parsed and its 16 palette entries
    // loaded, so the saved picture shows those colours. Without the file, the defaults stay.
    void SetUp() override {
        FrameTest::SetUp();
        std::ifstream in(std::string(TS_SOURCE_DIR) + "/demo/TS.INF", std::ios::binary);
        if (!in) return;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        features::ParseSettings(text);
        for (int i = 0; i < 16; ++i) {
            const auto& e = screen::Settings.Palette[static_cast<std::size_t>(i)];
            graph::SetRGBPalette(i, e[0], e[1], e[2]);
        }
    }
};

TEST_P(FrameSnapshotTest, FrameBandsAndLines) {
    const auto& l = screen::ScreenLayout;
    session::State.NetworkMode = true;
    session::State.MailCount = 3;
    screen::SetMenuBar(GetParam(), "");
    // The page area is painted in the menu background colour here, so the whole middle band can be
    // checked against that colour.
    screen::SelectFill(screen::Colour(screen::RoleMenuBackground));
    graph::Bar(l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + l.PageHeight);
    const int hides = screen::PointerHideCount();
    screen::DrawFrame();
    // DrawFrame must leave the pointer hide count as it found it.
    EXPECT_EQ(screen::PointerHideCount(), hides);
    SaveScreen(GetParam() == screen::BarRun ? "frame_run" : "frame_modify");

    const int title = screen::Colour(screen::RoleTitleBar);
    const int titleText = screen::Colour(screen::RoleTitleText);
    const int menuBar = screen::Colour(screen::RoleMenuBar);
    const int status = screen::Colour(screen::RoleStatusBar);
    // The bands are the title on rows 0..17, whose left 32 columns hold the envelope, then black
    // on 18 and the menu bar from 19 with black on 41. The page follows on 42..460 (419 rows),
    // black on 461 and the status bar on 462..479.
    EXPECT_EQ(CountColour(32, 0, 639, 17, title) + CountColour(32, 0, 639, 17, titleText),
              608 * 18);
    EXPECT_EQ(CountColour(0, 18, 639, 18, 0), 640);
    EXPECT_EQ(CountColour(0, 19, 639, 19, menuBar), 640);
    EXPECT_EQ(CountColour(0, 41, 639, 41, 0), 640);
    EXPECT_EQ(CountColour(0, 42, 639, 460, screen::Colour(screen::RoleMenuBackground)), 640 * 419);
    EXPECT_EQ(CountColour(0, 461, 639, 461, 0), 640);
    EXPECT_EQ(CountColour(0, 462, 639, 479, status), 640 * 18);
    EXPECT_FALSE(screen::Frame.MenuBarTextShown);
    EXPECT_FALSE(screen::Frame.CommandButtonDown);
    // Every visible button has its outline and its bevel, Help at the right edge.
    for (int i = 1; i <= screen::Frame.CommandButtonCount; ++i) {
        const auto& b = At(screen::Frame.CommandButtons, i);
        EXPECT_EQ(Pixel(b.X - 3, b.Y - 3), 0) << i;
        EXPECT_EQ(Pixel(b.X + b.W + 2, b.Y + b.H + 2), 0) << i;
        if (screen::Settings.Use3D) {
            // Each button's outline corners are at (X-3, Y-3) and (X+W+2, Y+H+2). With 3D, the
            // raised bevel's light corner is at (X-2, Y-2).
            EXPECT_EQ(Pixel(b.X - 2, b.Y - 2), 15) << i;
        }
    }
    EXPECT_EQ(screen::Frame.CommandButtons[11].Label.view(), "F1=Help");
    EXPECT_EQ(screen::Frame.CommandButtons[11].X + screen::Frame.CommandButtons[11].W + 2, 639 - 6);
}

INSTANTIATE_TEST_SUITE_P(Modes, FrameSnapshotTest,
                         ::testing::Values(screen::BarRun, screen::BarModify));

namespace {

// The title bar as it must look: its colour, the line and the texts centred.
std::vector<std::uint8_t> ExpectedTitleBar(std::string_view title, std::string_view page) {
    // Draws the reference title bar by hand, captures it and clears the screen for the drawing
    // under test.
    graph::SetFillStyle(graph::SolidFill, screen::Colour(screen::RoleTitleBar));
    graph::Bar(0, 0, 639, 17);
    graph::SetColor(0);
    graph::Line(0, 18, 639, 18);
    graph::SetColor(screen::Colour(screen::RoleTitleText));
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    graph::OutTextXY(319, 10, title);
    // The page number is centred 8 + 4*len in from 639. With 8-pixel characters, its right edge
    // sits 8 pixels from the screen edge: "12" is centred at 623 and spans 615..630.
    if (!page.empty()) graph::OutTextXY(639 - 8 - 4 * static_cast<int>(page.size()), 10, page);
    // Left justification is restored so that the reference ends in the state the drawing functions
    // leave.
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    auto expected = Screen();
    graph::ClearDevice();
    return expected;
}

} // namespace

TEST_F(FrameTest, TitleShowsThePageTitleAndNumber) {
    screen::SetMenuBar(screen::BarRun, "");
    auto expected = ExpectedTitleBar("Main Menu", "1");
    screen::DrawTitleBar();
    EXPECT_TRUE(ScreenEquals(expected, "title_run"));

    session::State.CurrentPage = 12;
    expected = ExpectedTitleBar("Games", "12");
    screen::DrawTitleBar();
    EXPECT_TRUE(ScreenEquals(expected, "title_page_12"));
}

TEST_F(FrameTest, TitleInModifyModeWrapsThePageTitle) {
    screen::SetMenuBar(screen::BarModify, "");
    auto expected = ExpectedTitleBar("MODIFY (Main Menu)", "1");
    screen::DrawTitleBar();
    EXPECT_TRUE(ScreenEquals(expected, "title_modify"));
}

TEST_F(FrameTest, TitleTextTakesPrecedenceAndHidesThePageNumber) {
    // A title text replaces the page title and hides the page number. SetMenuBar(BarNone, ...)
    // keeps it unchanged, as in the "Old" cases above.
    screen::SetMenuBar(screen::BarRun, "Tessaron 1.07");
    auto expected = ExpectedTitleBar("Tessaron 1.07", "");
    screen::DrawTitleBar();
    EXPECT_TRUE(ScreenEquals(expected, "title_text"));
    screen::SetMenuBar(screen::BarNone, "other");
    screen::DrawTitleBar();
    EXPECT_TRUE(ScreenEquals(expected, "title_text_kept"));
}

TEST_F(FrameTest, MailEnvelopeInNetworkMode) {
    session::State.NetworkMode = true;
    session::State.MailCount = 3;
    screen::SetMenuBar(screen::BarRun, "");
    screen::DrawTitleBar();
    SaveScreen("title_mail");
    const int t = screen::Colour(screen::RoleTitleBar);
    const std::string T(1, "0123456789abcdef"[t]);
    // The outline from (6, 3) to (30, 15), white inside.
    EXPECT_EQ(CountColour(6, 3, 30, 3, 0), 25);
    EXPECT_EQ(CountColour(6, 15, 30, 15, 0), 25);
    EXPECT_EQ(CountColour(6, 3, 6, 15, 0), 13);
    EXPECT_EQ(CountColour(30, 3, 30, 15, 0), 13);
    EXPECT_EQ(CountColour(7, 10, 29, 14, 15), 23 * 5);
    // The flap: black lines from both top corners meet at (18, 9).
    EXPECT_EQ(Pixel(18, 9), 0);
    EXPECT_EQ(CountColour(18, 4, 18, 9, 0), 1);
    for (int x : {7, 12, 17, 19, 24, 29})
        EXPECT_GE(CountColour(x, 4, x, 9, 0), 1) << x;
    // Above row 10 the inside holds only white and the two black flap lines, and a line reaches
    // every sampled column.
    EXPECT_EQ(CountColour(7, 4, 29, 9, 15) + CountColour(7, 4, 29, 9, 0), 23 * 6);
    // Nothing outside it on the left.
    EXPECT_EQ(CountColour(0, 0, 5, 17, t), 6 * 18);
    EXPECT_EQ(CountColour(6, 0, 30, 2, t), 25 * 3);
    // The count right of it in the title text colour.
    int l, tp, r, b;
    // A mail count of 3 puts its ink between x 35 and 42. A count of 123 shows two digits, so the
    // ink ends between x 44 and 50.
    ASSERT_TRUE(InkBox(32, 0, 60, 17, t, l, tp, r, b));
    EXPECT_GE(l, 35);
    EXPECT_LE(r, 42);
    EXPECT_GT(CountColour(l, tp, r, b, screen::Colour(screen::RoleTitleText)), 0);

    // A count of three digits shows its first two.
    session::State.MailCount = 123;
    screen::DrawTitleBar();
    ASSERT_TRUE(InkBox(32, 0, 60, 17, t, l, tp, r, b));
    EXPECT_LE(r, 50);
    EXPECT_GT(r, 43);
}

TEST_F(FrameTest, NoEnvelopeWithoutMailOutsideNetworkModeOrInTheMailModes) {
    struct Case {
        bool network;
        int mail;
        std::uint8_t mode;
    };
    const int t = screen::Colour(screen::RoleTitleBar);
    // No mail, no network mode, or the mail modes 6 and 7 each leave x 0..60 of the title bar (61
    // by 18 pixels) entirely in the title bar colour.
    for (Case c : {Case{false, 5, 0}, Case{true, 0, 0}, Case{true, 5, 6}, Case{true, 5, 7}}) {
        session::State.NetworkMode = c.network;
        session::State.MailCount = c.mail;
        screen::SetMenuBar(c.mode, "");
        screen::DrawTitleBar();
        EXPECT_EQ(CountColour(0, 0, 60, 17, t), 61 * 18)
            << "network " << c.network << " mail " << c.mail << " mode " << int(c.mode);
    }
}

TEST_F(FrameTest, MenuBarPromptReplacesTheButtons) {
    screen::SetMenuBar(screen::BarRun, "");
    // A prompt text replaces the buttons. It is drawn in the menu text colour from x 8, centred
    // near row 30, and MenuBarTextShown is set.
    screen::Frame.MenuBarText = "Click where the item goes";
    screen::DrawMenuBar();
    EXPECT_TRUE(screen::Frame.MenuBarTextShown);
    const int bar = screen::Colour(screen::RoleMenuBar);
    const int text = screen::Colour(screen::RoleMenuText);
    int l, t, r, b;
    ASSERT_TRUE(InkBox(0, 19, 639, 40, bar, l, t, r, b));
    EXPECT_EQ(l, 8);
    EXPECT_EQ(CountColour(l, t, r, b, bar) + CountColour(l, t, r, b, text),
              (r - l + 1) * (b - t + 1));
    EXPECT_NEAR((t + b) / 2.0, 30, 1);

    screen::Frame.MenuBarText.clear();
    // Emptying the prompt and redrawing brings the buttons back and clears the flag.
    screen::DrawMenuBar();
    EXPECT_FALSE(screen::Frame.MenuBarTextShown);
}

TEST_F(FrameTest, PressAndReleaseAButton) {
    screen::SetMenuBar(screen::BarRun, "");
    screen::DrawMenuBar();
    const auto& b = screen::Frame.CommandButtons[1];
    // The bevel corner at (X-2, Y-2) shows the button's state: 15 when raised, 8 when sunken.
    // Redrawing the menu bar raises every button again and clears CommandButtonDown.
    EXPECT_EQ(Pixel(b.X - 2, b.Y - 2), 15);
    screen::PressCommandButton(1, true);
    EXPECT_TRUE(screen::Frame.CommandButtonDown);
    EXPECT_EQ(Pixel(b.X - 2, b.Y - 2), 8); // sunken
    screen::DrawMenuBar();
    EXPECT_FALSE(screen::Frame.CommandButtonDown);
    EXPECT_EQ(Pixel(b.X - 2, b.Y - 2), 15);

    // A hidden button is not drawn, but the flag follows.
    Show(screen::AccessInfo, false);
    screen::SetMenuBar(screen::BarRun, "");
    screen::DrawMenuBar();
    auto before = Screen();
    // Pressing a hidden button changes no pixel but still sets CommandButtonDown.
    screen::PressCommandButton(1, true);
    EXPECT_TRUE(screen::Frame.CommandButtonDown);
    EXPECT_TRUE(ScreenEquals(before, "hidden_press"));
}

TEST_F(FrameTest, StatusBarWithTextOrPreparedForTheClock) {
    screen::SetMenuBar(screen::BarRun, "");
    // With no status text, DrawStatusBar sets ClockStamp, IdleDeadline and LastPollSecond to 100
    // and marks the clock as shown. It draws only the empty bar.
    screen::Clock.ClockStamp = 12.5;
    screen::Clock.IdleDeadline = 17.5;
    screen::Clock.LastPollSecond = 30;
    screen::DrawStatusBar();
    EXPECT_EQ(screen::Clock.ClockStamp, 100.0);
    EXPECT_EQ(screen::Clock.IdleDeadline, 100.0);
    EXPECT_EQ(screen::Clock.LastPollSecond, 100);
    EXPECT_TRUE(screen::Frame.StatusClockShown);
    EXPECT_FALSE(screen::Frame.StatusTextShown);
    // Only the bar: the clock comes with the next tick.
    EXPECT_EQ(CountColour(0, 462, 639, 479, screen::Colour(screen::RoleStatusBar)), 640 * 18);

    // With a status text, the clock fields are left alone (ClockStamp keeps 12.5). The text is
    // centred near x 319 and fits within 23 cells, the length of this text.
    screen::Frame.StatusText = "Select the item to copy";
    screen::Clock.ClockStamp = 12.5;
    screen::DrawStatusBar();
    EXPECT_TRUE(screen::Frame.StatusTextShown);
    EXPECT_FALSE(screen::Frame.StatusClockShown);
    EXPECT_EQ(screen::Clock.ClockStamp, 12.5);
    int l, t, r, b;
    ASSERT_TRUE(InkBox(0, 462, 639, 479, screen::Colour(screen::RoleStatusBar), l, t, r, b));
    EXPECT_NEAR((l + r) / 2.0, 319, 1);
    EXPECT_EQ(r - l + 1 <= 8 * 23, true);
    EXPECT_EQ(CountColour(0, 461, 639, 461, 0), 640);
}

// --- Pointer ---------------------------------------------------------------------------------

TEST(PointerTest, HidesNestAndAShowNeverGoesAboveVisible) {
    // The starting hide count is saved and restored at the end, so other tests see the pointer as
    // it was.
    const int start = screen::PointerHideCount();
    while (screen::PointerHideCount() > 0)
        screen::MouseShow();
    EXPECT_EQ(screen::PointerHideCount(), 0);
    // A show at count 0 leaves it at 0. Hides then nest, and each show undoes exactly one of them.
    screen::MouseShow(); // already shown: stays at 0
    EXPECT_EQ(screen::PointerHideCount(), 0);
    screen::MouseHide();
    screen::MouseHide();
    EXPECT_EQ(screen::PointerHideCount(), 2);
    screen::MouseShow();
    EXPECT_EQ(screen::PointerHideCount(), 1);
    screen::MouseShow();
    EXPECT_EQ(screen::PointerHideCount(), 0);
    for (int i = 0; i < start; ++i)
        screen::MouseHide();
}

TEST_F(FrameTest, EveryBarDrawingLeavesThePointerAsItWas) {
    screen::SetMenuBar(screen::BarRun, "");
    // One hide is added first, so each drawing call is checked from a non-zero count. The
    // MouseShow at the end takes it back.
    screen::MouseHide();
    const int hides = screen::PointerHideCount();
    for (auto draw :
         {screen::DrawTitleBar, screen::DrawMenuBar, screen::DrawStatusBar, screen::DrawFrame}) {
        draw();
        EXPECT_EQ(screen::PointerHideCount(), hides);
    }
    screen::PressCommandButton(3, true);
    EXPECT_EQ(screen::PointerHideCount(), hides);
    screen::MouseShow();
}

// --- Date and time texts -------------------------------------------------------------------

TEST(DateTimeTest, FormatDate) {
    // The arguments are month, day and year, and the day is not zero-padded.
    EXPECT_EQ(screen::FormatDate(1, 5, 1994).view(), "January 5, 1994");
    EXPECT_EQ(screen::FormatDate(12, 31, 2000).view(), "December 31, 2000");
    EXPECT_EQ(screen::FormatDate(9, 10, 2024).view(), "September 10, 2024");
}

TEST(DateTimeTest, FormatTimeIn12And24Hours) {
    struct Case {
        bool military;
        std::uint16_t hour, minute;
        bool longForm;
        const char* text;
    };
    for (Case c : {
             // In 12-hour time hour 0 reads as 12 AM and hour 12 as PM. The long form adds " AM"
             // or " PM" and the short form "a" or "p". Military time shows the hour unpadded, with
             // no suffix, in either form, and minutes always have two digits.
             Case{false, 0, 30, true, "12:30 AM"},
             Case{false, 0, 30, false, "12:30a"},
             Case{false, 9, 5, true, "9:05 AM"},
             Case{false, 11, 59, false, "11:59a"},
             Case{false, 12, 0, true, "12:00 PM"},
             Case{false, 12, 0, false, "12:00p"},
             Case{false, 13, 5, true, "1:05 PM"},
             Case{false, 13, 5, false, "1:05p"},
             Case{false, 23, 10, true, "11:10 PM"},
             Case{true, 9, 5, true, "9:05"},
             Case{true, 13, 5, false, "13:05"},
             Case{true, 0, 0, true, "0:00"},
             Case{true, 23, 59, false, "23:59"},
         }) {
        screen::Settings.MilitaryTime = c.military;
        EXPECT_EQ(screen::FormatTime(c.hour, c.minute, c.longForm).view(), c.text)
            << c.hour << ":" << c.minute << " military " << c.military << " long " << c.longForm;
    }
    // MilitaryTime is a shared setting, so it is put back for later tests.
    screen::Settings.MilitaryTime = false;
}

TEST_F(FrameTest, TodayTextNamesTheDay) {
    // The fixture's clock stands at 1994-01-05 10:23:45, a Wednesday.
    EXPECT_EQ(screen::TodayText().view(), "Wednesday, January 5, 1994");
}
