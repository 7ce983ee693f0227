// The utility menu through the real program: Alt-U or a click on Utility,
// each tool by its digit or a click, Esc, and the time log's password.
#include <gtest/gtest.h>

#include <string>

#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"
#include "support/picture_text.h"
#include "ui/dialog.h"

namespace {

class UtilitiesE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        CopyDemo();
        screen::SetDefaultSettings();
        screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
        screen::SetMenuBar(screen::BarRun, "");
    }
    // The middle of tool button n (from 0) of the menu: a dialog of 32 by 20
    // cells, buttons 20 cells wide from cell (6, 4), three cells apart.
    static std::string ClickTool(int n) {
        ui::ResetDialog();
        ui::BeginDialog(0, 32, 20);
        const int x = ui::Dialog.DialogX + (6 + 10) * 8;
        const int y = ui::Dialog.DialogY + (4 + 3 * n) * 8 + 8;
        ui::ResetDialog();
        return testsupport::ClickLine(x, y);
    }
    bool SamePage(const Picture& a, const Picture& b) const {
        const auto& l = screen::ScreenLayout;
        return a.SameIn(b, 0, l.PageY, 639, l.PageY + l.PageHeight);
    }
};

} // namespace

// The menu opens by key and by mouse and leaves the page as it was on Esc.
TEST_F(UtilitiesE2E, MenuOpensByKeyAndMouseAndCloses) {
    for (const std::string& open :
         {std::string("key Alt-U\n"), testsupport::ClickCommandButton(9)}) {
        RunResult r = RunScript({}, "wait 100\nsnapshot before.png\n" + open +
                                        "wait 100\nsnapshot menu.png\nkey Esc\nwait 100\n"
                                        "snapshot after.png\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << open;
        EXPECT_FALSE(SamePage(Shot("before.png"), Shot("menu.png"))) << open;
        EXPECT_TRUE(SamePage(Shot("before.png"), Shot("after.png"))) << open;
    }
}

// The time log's password: set, choosing the time log (by key or click)
// asks for it; not set, the time log's choice of log or report comes at once.
TEST_F(UtilitiesE2E, TimeLogAsksItsPassword) {
    const std::string base = Read("TS.INF");
    struct Case {
        bool password;
        std::string choose;
    };
    const Case cases[] = {
        {true, "key 1\n"},
        {true, ClickTool(0)},
        {false, "key 1\n"},
        {false, ClickTool(0)},
    };
    for (const auto& c : cases) {
        Write("TS.INF", c.password ? base + "PLOG=LOG\r\n" : base);
        RunResult r =
            RunScript({}, "wait 100\nsnapshot before.png\nkey Alt-U\nwait 100\n" + c.choose +
                              "wait 100\nsnapshot chosen.png\n" + "key Esc\nwait 100\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.choose;
        EXPECT_FALSE(SamePage(Shot("before.png"), Shot("chosen.png")));
        // The password first where one is set; the time log's own choice at once where not.
        EXPECT_EQ(testsupport::PictureShowsText(Shot("chosen.png"), "Time Log is Protected"),
                  c.password)
            << c.password << " " << c.choose;
        EXPECT_EQ(testsupport::PictureShowsText(Shot("chosen.png"), "1 View the Log"), !c.password)
            << c.password << " " << c.choose;
    }
}

// AUTOREMIND=Yes: at a fresh start the day's and tomorrow's reminders are
// shown (the clock says 2 March 2026); none due, or a restart (/X), shows
// nothing.
TEST_F(UtilitiesE2E, RemindersAtAFreshStart) {
    std::string settings = Read("TS.INF");
    settings.replace(settings.find("AUTOREMIND=No"), 13, "AUTOREMIND=Yes");
    Write("TS.INF", settings);
    struct Case {
        std::vector<std::string> args;
        std::string calendar;
        bool shown;
    };
    const Case cases[] = {
        {{}, "2026-03-02 10:30 N R Dentist\r\n2026-03-03 --:-- N R Rent\r\n", true},
        {{"/X"}, "2026-03-02 10:30 N R Dentist\r\n", false},
        {{}, "2026-03-02 10:30 N - Not reminded\r\n2026-03-05 10:00 N R Later\r\n", false},
        {{}, "junk\r\n", false},
    };
    for (const auto& c : cases) {
        Write("TSCAL.TXT", c.calendar);
        RunResult r = RunScript(c.args, "wait 100\nsnapshot start.png\nkey Enter\nwait 100\n"
                                        "snapshot after.png\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.calendar;
        EXPECT_EQ(SamePage(Shot("start.png"), Shot("after.png")), !c.shown) << c.calendar;
    }
}

// In the 640x200 mode (/G9.0) the tools' tallest dialogs still fit the
// screen: their buttons can be seen and clicked. Ten reminders at start, the
// report's settings, a day with ten appointments.
TEST_F(UtilitiesE2E, TallDialogsFitTheLowResolutionScreen) {
    std::string settings = Read("TS.INF");
    settings.replace(settings.find("AUTOREMIND=No"), 13, "AUTOREMIND=Yes");
    Write("TS.INF", settings);
    std::string calendar;
    for (int i = 0; i < 10; ++i)
        calendar +=
            "2026-03-02 1" + std::to_string(i) + ":00 N R Meeting " + std::to_string(i) + "\r\n";
    Write("TSCAL.TXT", calendar);
    struct Case {
        std::string steps, button, close;
    };
    const Case cases[] = {
        {"", "ENTER=Ok", "key Enter\n"},
        {"key Enter\nwait 100\nkey Alt-U\nwait 100\nkey 1\nwait 100\nkey 2\nwait 100\n",
         "ESC=Cancel", "key Esc\n"},
        {"key Enter\nwait 100\nkey Alt-U\nwait 100\nkey 3\nwait 100\nkey Enter\nwait 100\n",
         "ESC=Done", "key Esc\nwait 100\nkey Esc\n"},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript({"/G9.0"}, "wait 100\n" + c.steps + "snapshot tall.png\n" +
                                               c.close + "wait 100\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.button;
        EXPECT_TRUE(testsupport::PictureShowsText(Shot("tall.png"), c.button)) << c.button;
    }
}
