// The demo menu used through the real program: pages by key and by arrow
// button, items by speed key and by click, run mode and modify mode.
#include <gtest/gtest.h>

#include <string>

#include "common/table.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"

namespace {

class MenuE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        CopyDemo();
        // The demo's run-mode buttons, laid out as the program lays them out.
        screen::SetDefaultSettings();
        screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
        screen::SetMenuBar(screen::BarRun, "");
    }
    // "click X Y" at the middle of command button n of run mode.
    // "click X Y" at the middle of an item placed at (x, y, w, h) on the page.
    static std::string ClickItem(int x, int y, int w, int h) {
        const auto& l = screen::ScreenLayout;
        return "click " + std::to_string(l.PageX + x + w / 2) + " " +
               std::to_string(l.PageY + y + h / 2) + "\n";
    }
};

// The demo's first page: Applications (A, to page 2) at 40,100 170x60, System
// Tools (S, to page 3) at 234,100, Games (to page 4, password PLAY) at 428,100;
// its pages 1 to 4 hold items.
const std::string Applications = "40 100 170 60";
// The password of page 4, typed into its prompt.
const std::string Play = "wait 100\ntype PLAY\nkey Enter\n";

} // namespace

// Every way onto a page whose password differs from the page shown asks for
// it; a refused or cancelled password keeps the page shown.
TEST_F(MenuE2E, ProtectedPageAsksForItsPasswordEveryWay) {
    struct Case {
        std::string script;
        int page;
    };
    const std::string toPage3 = "key PgDn\nkey PgDn\n";
    const Case cases[] = {
        {"key End\nwait 100\nkey Esc\n", 1},
        {"key End\nwait 100\ntype WRONG\nkey Enter\n", 1},
        {"key End\n" + Play, 4},
        {toPage3 + "key PgDn\nwait 100\nkey Esc\n", 3},
        {toPage3 + "key PgDn\n" + Play, 4},
        {toPage3 + testsupport::ClickCommandButton(6) + "wait 100\nkey Esc\n",
         3}, // the next-page arrow
        {toPage3 + testsupport::ClickCommandButton(6) + Play, 4},
        // The Games item jumps to page 4.
        {ClickItem(428, 100, 170, 60) + "wait 100\nkey Esc\n", 1},
        {ClickItem(428, 100, 170, 60) + Play, 4},
        // Modify mode: the page keys ask too.
        {"key Alt-M\n" + toPage3 + "key PgDn\nwait 100\nkey Esc\nkey Esc\n", 3},
        {"key Alt-M\n" + toPage3 + "key PgDn\n" + Play + "key Esc\n", 4},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript({}, "wait 100\n" + c.script + "key Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(SavedPage(), c.page) << c.script;
    }
}

TEST_F(MenuE2E, PagesByKeyAndByArrowButton) {
    struct Case {
        std::string script;
        int page;
    };
    const Case cases[] = {
        {"key PgDn\n", 2},
        {"key PgDn\nkey PgDn\nkey PgUp\n", 2},
        {"key PgUp\n", 1},                      // page 0 does not exist
        {"key End\n" + Play, 4},                // the highest page with items
        {"key End\n" + Play + "key PgDn\n", 4}, // nothing beyond it in run mode
        {"key End\n" + Play + "key Home\n", 1},
        {"key End\n" + Play + "key Esc\n", 1},   // Esc goes back to page 1
        {testsupport::ClickCommandButton(6), 2}, // the next-page arrow
        {testsupport::ClickCommandButton(6) + testsupport::ClickCommandButton(6) +
             testsupport::ClickCommandButton(4),
         2},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript({}, "wait 100\n" + c.script + "key Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(SavedPage(), c.page) << c.script;
        EXPECT_EQ(Read("TS_APP.BAT"), "CD \\\r\n") << c.script; // Alt-X quit
    }
}

TEST_F(MenuE2E, ItemsBySpeedKeyAndByClick) {
    struct Case {
        std::string script;
        int page;
    };
    const Case cases[] = {
        {"key A\n", 2},
        {"key a\n", 2}, // upper-cased before the search
        {"key S\n", 3},
        {ClickItem(40, 100, 170, 60), 2},
        {ClickItem(234, 100, 170, 60), 3},
        {"key A\nkey Enter\n", 2}, // Enter does nothing in the main loop
    };
    for (const auto& c : cases) {
        RunResult r = RunScript({}, "wait 100\n" + c.script + "key Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(SavedPage(), c.page) << c.script;
    }
}

TEST_F(MenuE2E, PageJumpBackToThePreviousPage) {
    // Page 2's "Back" item jumps to the page shown before (-1).
    std::string menu = Read("TS.MNU");
    ASSERT_NE(menu.find("Back"), std::string::npos);
    RunResult r = RunScript({}, "wait 100\nkey S\nkey PgUp\nkey B\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(SavedPage(), 3); // 3, then 2, then back to 3
}

TEST_F(MenuE2E, ActivatedItemIsShownPressed) {
    // With CONFIRM on the question waits, so the pressed item can be seen.
    std::string settings = Read("TS.INF");
    settings.replace(settings.find("CONFIRM=No"), 10, "CONFIRM=Yes");
    Write("TS.INF", settings);
    RunResult r = RunScript({}, "wait 100\nsnapshot before.png\n" + ClickItem(40, 190, 170, 60) +
                                    "wait 100\nsnapshot asking.png\nkey Esc\nwait 100\n"
                                    "snapshot after.png\nkey Alt-X\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    Picture before = Shot("before.png"), asking = Shot("asking.png"), after = Shot("after.png");
    ASSERT_EQ(before.width, 640);
    const auto& l = screen::ScreenLayout;
    int x1 = l.PageX + 40, y1 = l.PageY + 190;
    // The item's frame changed while the question was asked, and is back after.
    EXPECT_FALSE(before.SameIn(asking, x1, y1, x1 + 3, y1 + 3));
    EXPECT_TRUE(before.SameIn(after, 0, l.PageY, 639, l.PageY + l.PageHeight));
    // Esc declined the launch; Enter confirmed the quit.
    EXPECT_EQ(Read("TS_APP.BAT"), "CD \\\r\n");
}

TEST_F(MenuE2E, ModifyAndDoneSwitchTheBarAndTheTitle) {
    std::string menuBefore = Read("TS.MNU");
    RunResult r = RunScript({}, "wait 100\nsnapshot run.png\nkey Alt-M\nwait 100\n"
                                "snapshot modify.png\nkey Esc\nwait 100\nsnapshot done.png\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Picture run = Shot("run.png"), modify = Shot("modify.png"), done = Shot("done.png");
    const auto& l = screen::ScreenLayout;
    int titleBottom = l.TitleBarHeight - 3;
    int barBottom = l.TitleBarHeight + l.MenuBarHeight - 2;
    EXPECT_FALSE(run.SameIn(modify, 0, 0, 639, titleBottom));                  // MODIFY (...)
    EXPECT_FALSE(run.SameIn(modify, 0, titleBottom + 1, 639, barBottom));      // other buttons
    EXPECT_FALSE(run.SameIn(modify, 0, l.PageY, 639, l.PageY + l.PageHeight)); // grid, grips
    EXPECT_TRUE(run.SameIn(done, 0, 0, 639, 479));
    // Done without a change leaves the menu file untouched.
    EXPECT_EQ(Read("TS.MNU"), menuBefore);
}

TEST_F(MenuE2E, HelpKeyPressesTheHelpButton) {
    RunResult r = RunScript({}, "wait 100\nsnapshot run.png\nkey F1\nwait 100\nsnapshot help.png\n"
                                "key Esc\nkey Enter\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Picture run = Shot("run.png"), help = Shot("help.png");
    const auto& b = screen::Frame.CommandButtons[11];
    // The F1=Help button's bevel is drawn sunken while its command runs.
    EXPECT_FALSE(run.SameIn(help, b.X - 2, b.Y - 2, b.X - 2, b.Y - 2));
}

TEST_F(MenuE2E, EveryPageOfTheDemoDraws) {
    std::string script = "wait 100\nsnapshot page1.png\n";
    for (int p = 2; p <= 4; ++p)
        script += "key PgDn\n" + std::string(p == 4 ? Play : "") + "wait 100\nsnapshot page" +
                  std::to_string(p) + ".png\n";
    RunResult r = RunScript({}, script + "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    const auto& l = screen::ScreenLayout;
    Picture first = Shot("page1.png");
    for (int p = 2; p <= 4; ++p) {
        Picture page = Shot("page" + std::to_string(p) + ".png");
        ASSERT_EQ(page.width, 640) << p;
        EXPECT_FALSE(first.SameIn(page, 0, l.PageY, 639, l.PageY + l.PageHeight)) << p;
    }
}

TEST_F(MenuE2E, ConfirmationsBeforeQuitAndDosShell) {
    std::string settings = Read("TS.INF");
    settings.replace(settings.find("CONFIRM=No"), 10, "CONFIRM=Yes");
    Write("TS.INF", settings);
    // Esc answers no: the program goes on; Enter answers yes.
    RunResult r = RunScript({}, "wait 100\nkey Alt-X\nwait 100\nsnapshot asked.png\nkey Esc\n"
                                "wait 100\nsnapshot still.png\nkey Alt-X\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TS_APP.BAT"), "CD \\\r\n");
    Picture asked = Shot("asked.png"), still = Shot("still.png");
    const auto& l = screen::ScreenLayout;
    EXPECT_FALSE(asked.SameIn(still, 0, l.PageY, 639, l.PageY + l.PageHeight));

    r = RunScript({}, "wait 100\nkey Alt-O\nkey Esc\nkey Alt-O\nkey Enter\n",
                  {{"COMSPEC", "C:\\COMMAND.COM"}, {"PROMPT", "$P$G"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TS_APP.BAT").rfind("PROMPT Type EXIT to return to Tessaron...$_$P$G\r\n", 0),
              0u);
}
