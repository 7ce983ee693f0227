// The everyday services used through the real program by keyboard and
// mouse: the page chooser, F3 and F8, the screen blanker, the help and /H,
// the backdrop of the demo, and a menu without items.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"
#include "ui/dialog.h"

namespace {

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ServicesE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        CopyDemo();
        screen::SetDefaultSettings();
        screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
        screen::SetMenuBar(screen::BarRun, "");
    }
    // Where a dialog of w by h cells lies, as the program centres it.
    static void DialogAt(int w, int h, int& x, int& y) {
        ui::ResetDialog();
        ui::BeginDialog(0, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
        x = ui::Dialog.DialogX;
        y = ui::Dialog.DialogY;
        ui::ResetDialog();
    }
    // "click X Y" on the chooser's button of the n-th page listed (from 0):
    // the demo's four pages make a chooser of 48 by 24 cells, one column of
    // buttons 34 cells wide from cell (2, 5), three cells apart.
    static std::string ClickChooserPage(int n) {
        int x = 0, y = 0;
        DialogAt(48, 24, x, y);
        return testsupport::ClickLine(x + (2 + 17) * 8, y + (5 + 3 * n) * 8 + 8);
    }
    void SetSetting(const std::string& key, const std::string& value) {
        // A line start before the first line too.
        std::string s = "\n" + Read("TS.INF");
        const std::size_t at = s.find("\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = s.find("\r\n", at + 1);
        s.replace(at + 1, end - at - 1, key + "=" + value);
        Write("TS.INF", s.substr(1));
    }
    static bool SamePage(const Picture& a, const Picture& b) {
        const auto& l = screen::ScreenLayout;
        return a.SameIn(b, 0, l.PageY, 639, l.PageY + l.PageHeight);
    }
};

// The password of the demo's page 4, typed into its prompt.
const std::string Play = "wait 100\ntype PLAY\nkey Enter\n";

} // namespace

TEST_F(ServicesE2E, PageChooserByKeyboardAndMouse) {
    struct Case {
        std::string script;
        int page;
    };
    const Case cases[] = {
        {"key Alt-P\nwait 100\nkey Down\nkey Enter\n", 2},
        {"key Alt-P\nwait 100\nkey End\nkey Up\nkey Enter\n", 3},
        {"key Alt-P\nwait 100\nkey 3\nkey Enter\n", 3},
        {"key Alt-P\nwait 100\nkey 4\nkey Enter\n" + Play, 4},
        {"key Alt-P\nwait 100\nkey 4\nkey Enter\nwait 100\nkey Esc\n", 1},
        {"key Alt-P\nwait 100\nkey Down\nkey Esc\n", 1},
        {testsupport::ClickCommandButton(5) + "wait 100\n" + ClickChooserPage(2), 3},
        {testsupport::ClickCommandButton(5) + "wait 100\n" + ClickChooserPage(1), 2},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript({}, "wait 100\n" + c.script + "wait 100\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(SavedPage(), c.page) << c.script;
    }
    // The chooser on the screen, and gone after.
    RunResult r = RunScript({}, "wait 100\nsnapshot before.png\nkey Alt-P\nwait 100\n"
                                "snapshot chooser.png\nkey Esc\nwait 100\nsnapshot after.png\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(SamePage(Shot("before.png"), Shot("chooser.png")));
    EXPECT_TRUE(SamePage(Shot("before.png"), Shot("after.png")));
}

TEST_F(ServicesE2E, FindByF3AndStartWithEnter) {
    // Found on page 2 and shown pressed: Esc leaves it there.
    RunResult r = RunScript({}, "wait 100\nkey A\nwait 100\nsnapshot page2.png\nkey Home\n"
                                "key F3\nwait 100\ntype calc\nkey Enter\nwait 100\n"
                                "snapshot found.png\nkey Esc\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(SavedPage(), 2);
    // The Calculator item at 350,140 of page 2 is drawn pressed: its face
    // changed, the rest of the page not.
    const auto& l = screen::ScreenLayout;
    const Picture page2 = Shot("page2.png"), found = Shot("found.png");
    EXPECT_FALSE(page2.SameIn(found, l.PageX + 350, l.PageY + 140, l.PageX + 599, l.PageY + 199));
    EXPECT_TRUE(page2.SameIn(found, l.PageX, l.PageY, l.PageX + 300, l.PageY + l.PageHeight));
    // Enter starts it.
    r = RunScript({}, "wait 100\nkey F3\nwait 100\ntype calc\nkey Enter\nwait 100\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(Read("TS_APP.BAT").find("CALC.SH"), std::string::npos) << Read("TS_APP.BAT");
    // Found on the page shown: the page stays.
    r = RunScript({}, "wait 100\nkey F3\nwait 100\ntype Games\nkey Enter\nwait 100\nkey Esc\n"
                      "wait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(SavedPage(), 1);
}

TEST_F(ServicesE2E, F8GoesBackAndForth) {
    const struct {
        std::string script;
        int page;
    } cases[] = {
        {"key A\nkey F8\n", 1},
        {"key A\nkey F8\nkey F8\n", 2},
        {"key S\nkey PgUp\nkey F8\n", 3},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript({}, "wait 100\n" + c.script + "key Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(SavedPage(), c.page) << c.script;
    }
}

// F5 blanks the screen; the key that ends it does nothing else. After
// INTERVAL minutes without input the blanker starts by itself and a
// movement of the mouse ends it.
TEST_F(ServicesE2E, BlankerByKeyAndByIdleTime) {
    SetSetting("INTERVAL", "1");
    RunResult r = RunScript({}, "wait 100\nsnapshot before.png\nkey F5\nwait 2000\n"
                                "snapshot blank.png\nkey A\nwait 100\nsnapshot after.png\n"
                                "wait 61000\nsnapshot idle.png\nmove 300 300\nwait 100\n"
                                "snapshot back.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(SavedPage(), 1); // the A was not taken as a speed key
    EXPECT_EQ(Shot("blank.png").Lit(), 0);
    EXPECT_EQ(Shot("idle.png").Lit(), 0);
    EXPECT_TRUE(SamePage(Shot("before.png"), Shot("after.png")));
    EXPECT_TRUE(SamePage(Shot("before.png"), Shot("back.png")));
    // The moving kinds show something on a dark screen.
    for (const char* kind : {"1", "2"}) {
        SetSetting("SCREENBLANKTYPE", kind);
        r = RunScript({}, "wait 100\nkey F5\nwait 5000\nsnapshot moving.png\nkey Esc\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0);
        const Picture moving = Shot("moving.png");
        EXPECT_GT(moving.Lit(), 0) << kind;
        EXPECT_LT(moving.Lit(), moving.width * moving.height / 10) << kind;
    }
}

TEST_F(ServicesE2E, HelpAtStartAndPagedByMouse) {
    RunResult r = RunScript({"/H"}, "wait 100\nsnapshot help.png\nkey PgDn\nwait 100\n"
                                    "snapshot help2.png\nkey Enter\nwait 100\nsnapshot run.png\n"
                                    "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(SamePage(Shot("help.png"), Shot("help2.png")));
    EXPECT_FALSE(SamePage(Shot("help.png"), Shot("run.png")));
    // Without /H no help: the first screen is the menu.
    r = RunScript({}, "wait 100\nsnapshot plain.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(SamePage(Shot("plain.png"), Shot("run.png")));
    // F1, then the box's PgDn button (9 cells wide at cell 14 of row 38 of
    // a box of 68 by 42 cells) pages as the key does.
    int x = 0, y = 0;
    DialogAt(68, 42, x, y);
    r = RunScript({}, "wait 100\nkey F1\nwait 100\n" +
                          testsupport::ClickLine(x + 14 * 8 + 36, y + 38 * 8 + 8) +
                          "wait 100\nsnapshot clicked.png\nkey Enter\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(SamePage(Shot("clicked.png"), Shot("help2.png")));
}

// The demo shows its backdrop under the page; without it, or with a file
// that is no picture, the page is the Menu Background colour.
TEST_F(ServicesE2E, DemoBackdrop) {
    const auto& l = screen::ScreenLayout;
    RunResult r = RunScript({}, "wait 100\nsnapshot backdrop.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    const Picture backdrop = Shot("backdrop.png");
    // The sky's dark blue at the page's top left corner.
    EXPECT_EQ(backdrop.At(l.PageX + 2, l.PageY + 2), (std::array<std::uint8_t, 3>{0, 0, 194}));

    SetSetting("BACKDROP", "No");
    r = RunScript({}, "wait 100\nsnapshot plain.png\nkey Alt-X\n");
    const Picture plain = Shot("plain.png");
    EXPECT_FALSE(SamePage(backdrop, plain));
    EXPECT_TRUE(backdrop.SameIn(plain, 0, 0, 639, l.PageY - 1)); // the bars alike
    for (const std::string file : {"NONE.PCX", "TS.MNU"}) {
        SetSetting("BACKDROP", "Yes");
        SetSetting("BACKDROPFILE", file);
        r = RunScript({}, "wait 100\nsnapshot none.png\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << file;
        EXPECT_TRUE(SamePage(Shot("none.png"), plain)) << file;
    }
}

// The README's screenshots: the script of tools/screenshots runs through on
// the demo and takes every picture.
TEST_F(ServicesE2E, ScreenshotScriptTakesEveryPicture) {
    std::string script = ReadHostFile(std::string(TS_SOURCE_DIR) + "/tools/screenshots.script");
    ASSERT_FALSE(script.empty());
    for (std::size_t at; (at = script.find("SHOTS/")) != std::string::npos;)
        script.replace(at, 6, root.string() + "/");
    RunResult r = RunScript({}, script);
    EXPECT_EQ(r.status, 0); // it ends with Alt-X, not by running out
    for (const char* shot : {"run-mode.png", "page-chooser.png", "help-dialog.png", "find-item.png",
                             "modify-mode.png"})
        EXPECT_EQ(Shot(shot).width, 640) << shot;
    EXPECT_FALSE(SamePage(Shot("run-mode.png"), Shot("page-chooser.png")));
    EXPECT_FALSE(SamePage(Shot("run-mode.png"), Shot("modify-mode.png")));
}

// The demo's picture is the one the backdrop tool draws.
TEST_F(ServicesE2E, DemoBackdropIsDrawnByTheTool) {
    RunResult r = RunProgram(std::string(TS_BINARY_DIR) + "/tsbackdrop", root,
                             {(root / "DRAWN.PCX").string()}, {});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DRAWN.PCX"), Read("BACKDROP.PCX"));
    EXPECT_GT(Read("BACKDROP.PCX").size(), 128u);
}

// A menu without items says in the status bar how to add one; the keys
// work at once, and Modify clears the advice.
TEST_F(ServicesE2E, EmptyMenuAdvisesInTheStatusBar) {
    Write("EMPTY.MNU", "Tessaron-1.07\r\n\r\n1\r\nNothing Yet\r\n");
    SetSetting("MENUFILE", "C:\\EMPTY.MNU");
    RunResult r = RunScript({}, "wait 100\nsnapshot advice.png\nkey Alt-M\nwait 100\n"
                                "snapshot modify.png\nkey Esc\nwait 100\nsnapshot run.png\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TS_APP.BAT"), "CD \\\r\n"); // Alt-X quit
    const auto& l = screen::ScreenLayout;
    const int status = l.PageY + l.PageHeight + 2;
    const Picture advice = Shot("advice.png"), modify = Shot("modify.png"), run = Shot("run.png");
    EXPECT_FALSE(advice.SameIn(run, 0, status, 639, 479));             // the advice, then the clock
    EXPECT_FALSE(modify.SameIn(run, 0, 0, 639, l.TitleBarHeight - 3)); // MODIFY (...)
    EXPECT_TRUE(advice.SameIn(run, 0, 0, 639, status - 1));
}
