// The Load/Create Menu dialog in the real program: Load (Alt-L or its
// button) picks another menu by keys or by the mouse, a new name makes a new
// empty menu, Esc reloads the menu shown, a file that is no menu and a name
// that is no DOS name are refused and asked again; and a menu that cannot be
// loaded at start leads to the dialog.
#include <gtest/gtest.h>

#include <string>

#include "common/banner.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"
#include "support/picture_text.h"

namespace {

// A menu file: its page titles, and one item on each page, labelled in the
// built-in font.
std::string MenuFile(std::initializer_list<const char*> pages) {
    std::string s = "Tessaron-1.07\r\n\r\n" + std::to_string(pages.size()) + "\r\n";
    for (const char* title : pages)
        s += std::string(title) + "\r\n";
    int page = 1;
    for (const char* title : pages) {
        s += std::to_string(page++) + " 4 14 0 0 67 30 10 40 200 60 0 0 0 1 1\r\nDEFAULT\r\n";
        s += std::string(title) + " item\r\n\r\nTRUE\r\n\r\n";
    }
    return s;
}

class LoadPromptE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\n");
        Write("TEST.MNU", MenuFile({"First Page", "Second Page"}));
        Write("OTHER.MNU", MenuFile({"Other Start"}));
        Write("BAD.MNU", "not a menu\r\n");
        Write("NOTES.TXT", "notes");
        screen::SetDefaultSettings();
        layout_ = screen::ComputeScreenLayout(639, 479);
        screen::ScreenLayout = layout_;
        screen::SetMenuBar(screen::BarRun, "");
    }

    // "click X Y" at the middle of command button n of run mode (2: Load).
    // "click X Y" at a place of the dialog (62 x 24 cells, centred in the page
    // area), in pixels from its corner.
    std::string Click(int x, int y) const {
        const int dx = layout_.PageX + layout_.PageWidth / 2 - 62 * 8 / 2;
        const int dy = layout_.PageY + layout_.PageHeight / 2 - 24 * 8 / 2;
        return "click " + std::to_string(dx + x) + " " + std::to_string(dy + y) + "\n";
    }
    // The middle of row r of the list of menus (BAD, OTHER, TEST).
    std::string ClickRow(int r) const { return Click(16 + 60, 80 + 2 + 10 * r + 5); }

    // The MENUFILE= the run saved.
    std::string SavedMenu() const {
        const std::string s = Read("TS.INF");
        const std::size_t at = s.find("MENUFILE=");
        return at == std::string::npos ? "" : s.substr(at + 9, s.find('\r', at) - at - 9);
    }

    screen::ScreenLayoutRecord layout_;
};

} // namespace

// Another menu chosen in the list, by keys and by the mouse (the Load button,
// a click on its name): its first page shows, also when the second page of
// the menu before was shown, and it is the menu of the next start.
TEST_F(LoadPromptE2E, ChoosesAnotherMenuByKeysAndByMouse) {
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"keys", "key Alt-L\nwait 100\nsnapshot dialog.png\nkey Tab\nkey Up\nwait 50\n"
                 "snapshot followed.png\nkey Enter\n"},
        {"mouse",
         testsupport::ClickCommandButton(2) + "wait 100\nsnapshot dialog.png\n" + ClickRow(1)},
    };
    for (const Case& c : cases) {
        RunResult r = RunScript({}, "wait 100\nkey PgDn\nwait 50\n" + c.script +
                                        "wait 100\nsnapshot loaded.png\nkey Alt-X\nkey Enter\n");
        EXPECT_EQ(r.status, 0) << c.what;
        Picture dialog = Shot("dialog.png"), loaded = Shot("loaded.png");
        EXPECT_TRUE(testsupport::PictureShowsText(dialog, "Load/Create Menu")) << c.what;
        for (const char* menu : {"BAD", "OTHER", "TEST"})
            EXPECT_TRUE(testsupport::PictureShowsText(dialog, menu)) << c.what << " " << menu;
        EXPECT_FALSE(testsupport::PictureShowsText(dialog, "NOTES")) << c.what;
        EXPECT_TRUE(testsupport::PictureShowsText(loaded, "Other Start")) << c.what;
        EXPECT_TRUE(testsupport::PictureShowsText(loaded, "Other Start item")) << c.what;
        EXPECT_FALSE(testsupport::PictureShowsText(loaded, "Load/Create Menu")) << c.what;
        EXPECT_EQ(SavedMenu(), "C:\\OTHER.MNU") << c.what;
        EXPECT_EQ(SavedPage(), 1) << c.what;
    }
    // The name follows the list as the arrows move in it.
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("followed.png"), "OTHER"));
}

// A new name makes a new, empty menu; it is not written until it is edited.
TEST_F(LoadPromptE2E, ANewNameMakesAnEmptyMenu) {
    RunResult r =
        RunScript({}, "wait 100\nkey Alt-L\nwait 100\nkey Ctrl-End\ntype fresh\n"
                      "wait 50\nsnapshot typed.png\nkey Enter\nwait 100\nsnapshot new.png\n"
                      "key Alt-X\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    // (The caret stands right after the last letter.)
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("typed.png"), "fres"));
    // The title bar of a menu without pages shows the program's name.
    Picture created = Shot("new.png");
    EXPECT_TRUE(testsupport::PictureShowsText(created, Banner));
    EXPECT_FALSE(testsupport::PictureShowsText(created, "First Page"));
    EXPECT_FALSE(testsupport::PictureShowsText(created, "Load/Create Menu"));
    EXPECT_EQ(SavedMenu(), "C:\\FRESH.MNU");
    EXPECT_FALSE(Exists("FRESH.MNU"));
}

// Esc reloads the menu shown and keeps its page.
TEST_F(LoadPromptE2E, EscKeepsTheMenuAndItsPage) {
    RunResult r = RunScript({}, "wait 100\nkey PgDn\nwait 50\nkey Alt-L\nwait 100\ntype x\n"
                                "key Esc\nwait 100\nsnapshot back.png\nkey Alt-X\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    Picture back = Shot("back.png");
    EXPECT_TRUE(testsupport::PictureShowsText(back, "Second Page item"));
    EXPECT_FALSE(testsupport::PictureShowsText(back, "Load/Create Menu"));
    EXPECT_EQ(SavedMenu(), "C:\\TEST.MNU");
    EXPECT_EQ(SavedPage(), 2);
}

// A file that is no menu, and a name that is no DOS name: the message, then
// the dialog again with the name typed.
TEST_F(LoadPromptE2E, RefusesWhatCannotBeLoadedAndAsksAgain) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"bad", "Invalid file format."},
        {"bad?", "A menu name cannot hold \"?\"."},
        {"con", "CON is a device, not a menu file."},
    };
    for (const Case& c : cases) {
        RunResult r = RunScript(
            {}, std::string("wait 100\nkey Alt-L\nwait 100\nkey Ctrl-End\ntype ") + c.typed +
                    "\nkey Enter\nwait 100\nsnapshot message.png\nkey Enter\nwait 100\n"
                    "snapshot again.png\nkey Esc\nwait 100\nsnapshot back.png\n"
                    "key Alt-X\nkey Enter\n");
        EXPECT_EQ(r.status, 0) << c.typed;
        EXPECT_TRUE(testsupport::PictureShowsText(Shot("message.png"), c.message)) << c.typed;
        Picture again = Shot("again.png");
        EXPECT_TRUE(testsupport::PictureShowsText(again, "Load/Create Menu")) << c.typed;
        EXPECT_FALSE(testsupport::PictureShowsText(again, c.message)) << c.typed;
        EXPECT_TRUE(testsupport::PictureShowsText(Shot("back.png"), "First Page item")) << c.typed;
        EXPECT_EQ(SavedMenu(), "C:\\TEST.MNU") << c.typed;
    }
}

// A menu that cannot be loaded at start: its error, the message that no menu
// could be loaded, then the dialog, from which another menu is chosen.
TEST_F(LoadPromptE2E, AFailedLoadAtStartLeadsToTheDialog) {
    Write("TS.INF", "MENUFILE=C:\\BAD.MNU\r\nSOUND=No\r\n");
    RunResult r =
        RunScript({}, "wait 100\nkey Enter\nwait 100\nsnapshot serious.png\nkey Enter\nwait 100\n"
                      "snapshot dialog.png\nkey Tab\nkey Down\nkey Enter\nwait 100\n"
                      "snapshot loaded.png\nkey Alt-X\nkey Enter\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(testsupport::PictureShowsText(
        Shot("serious.png"), "A serious error prevented me from loading the menu!"));
    Picture dialog = Shot("dialog.png");
    EXPECT_TRUE(testsupport::PictureShowsText(dialog, "Load/Create Menu"));
    EXPECT_TRUE(testsupport::PictureShowsText(dialog, "BAD"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("loaded.png"), "Other Start item"));
    EXPECT_EQ(SavedMenu(), "C:\\OTHER.MNU");
}
