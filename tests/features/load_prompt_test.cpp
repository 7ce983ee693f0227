// The Load/Create Menu dialog: the proposed name, a name typed, the menus of
// the start directory chosen by keys and by the mouse, Esc; the rule for the
// names it answers.
#include "service_screen.h"

#include <string>

#include "common/session.h"
#include "features/load_prompt.h"
#include "filelist/file_list.h"
#include "screen/layout.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"

using namespace svctest;

namespace {

// C:\MENU holds the menus MAIN, OTHER and WORK, a text file and a directory
// with a menu; OTHER is
// the menu shown, so the list starts on it (MAIN, OTHER, WORK: row 1).
class LoadPrompt : public ServiceScreen {
  protected:
    void Begin(const std::vector<std::string>& script) {
        Start(script);
        for (const char* menu : {"MENU/MAIN.MNU", "MENU/OTHER.MNU", "MENU/WORK.MNU"})
            drive.Write(menu, SmallMenuFile());
        // Neither a text file nor a menu below is listed.
        drive.Write("MENU/ZNOTES.TXT", "notes");
        drive.Write("MENU/ZZ/DEEP.MNU", SmallMenuFile());
        filelist::ResetFileLists();
        filelist::InitFileLists();
        filelist::InstallFileListHooks();
    }
    void TearDown() override {
        filelist::ResetFileLists();
        ui::FileListEventHook = nullptr;
        ui::FileListRedrawHook = nullptr;
        ui::FileListControlHook = nullptr;
        ui::FileListDrawHook = nullptr;
        Stop();
    }

    // "click X Y" at the middle of a place in the dialog (62 x 24 cells,
    // centred in the page area), x and y in pixels from its corner.
    static std::string Click(int x, int y) {
        const auto l = screen::ComputeScreenLayout(639, 479);
        const int dx = l.PageX + l.PageWidth / 2 - 62 * 8 / 2;
        const int dy = l.PageY + l.PageHeight / 2 - 24 * 8 / 2;
        return "click " + std::to_string(dx + x) + " " + std::to_string(dy + y);
    }
    // The middle of row r of the list (at cell 2, 10; rows of 10 pixels).
    static std::string ClickRow(int r) { return Click(16 + 60, 80 + 2 + 10 * r + 5); }
    // The right end of the name field (cells 9 to 60 of row 5).
    static std::string ClickFieldEnd() { return Click(58 * 8, 5 * 8 + 8); }
    // ENTER=Ok and ESC=Cancel (cells 46 to 60, rows 10 and 13).
    static std::string ClickOk() { return Click(53 * 8, 11 * 8); }
    static std::string ClickCancel() { return Click(53 * 8, 14 * 8); }
};

} // namespace

// What the user does, and the name answered (empty: cancelled, the name
// left as it was).
TEST_F(LoadPrompt, AnswersTheNameTypedOrChosen) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        const char* answer;
    };
    const Case cases[] = {
        {"Enter takes the proposed menu by its name", {"key Enter"}, "OTHER"},
        {"a click on ENTER=Ok too", {ClickOk()}, "OTHER"},
        {"Esc cancels", {"type zz", "key Esc"}, ""},
        {"and a click on ESC=Cancel", {ClickCancel()}, ""},
        {"a new name", {"key Ctrl-End", "type brandnew", "key Enter"}, "BRANDNEW"},
        {"a path",
         {"key Ctrl-End", "type c:\\menus\\Work.mnu", "key Enter"},
         "C:\\MENUS\\WORK.MNU"},
        {"Tab, Down and Enter: the menu after the proposed one",
         {"key Tab", "key Down", "key Enter"},
         "WORK"},
        {"Down into the list, Up and Enter", {"key Down", "key Up", "key Enter"}, "MAIN"},
        {"a first letter in the list", {"key Tab", "key W", "key Enter"}, "WORK"},
        {"End in the list: the last menu", {"key Tab", "key End", "key Enter"}, "WORK"},
        {"the name follows the list; Tab back, typed on",
         {"key Tab", "key Up", "key Tab", "type 2", "key Enter"},
         "MAIN2"},
        {"Esc in the list cancels", {"key Tab", "key Down", "key Esc"}, ""},
        {"a click on a menu loads it at once", {ClickRow(2)}, "WORK"},
        {"a click on the field takes the keys back",
         {"key Tab", "key Home", ClickFieldEnd(), "type x", "key Enter"},
         "MAINX"},
    };
    for (const Case& c : cases) {
        Begin(c.script);
        startup::State.MenuFileName = "C:\\MENU\\OTHER.MNU";
        PathText name = startup::State.MenuFileName, mask = "*.MNU";
        const bool answered = features::LoadMenuPrompt("Load/Create Menu", name, mask);
        EXPECT_EQ(answered, *c.answer != '\0') << c.what;
        EXPECT_EQ(name.view(), answered ? c.answer : "C:\\MENU\\OTHER.MNU") << c.what;
        EXPECT_EQ(mask.view(), "*.MNU") << c.what;
        EXPECT_EQ(Beeps(), 0) << c.what;
        // The dialog stays for the caller; its list window is closed.
        EXPECT_TRUE(ui::Dialog.DialogOpen) << c.what;
        EXPECT_EQ(filelist::Lists.StackDepth, 0) << c.what;
        TearDown();
    }
}

// The dialog shows the title, the proposed name by its name alone, and the
// menus of the start directory.
TEST_F(LoadPrompt, ShowsTheProposedNameAndTheStartDirectory) {
    Begin({"key Esc"});
    PathText name = "C:\\MENU\\MAIN.MNU", mask = "*.MNU";
    EXPECT_FALSE(features::LoadMenuPrompt("Load/Create Menu", name, mask));
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "Load/Create Menu");
    EXPECT_EQ(ui::Dialog.Controls[3].Text.view(), "MAIN");
    EXPECT_EQ(ui::Dialog.Controls[4].Text.view(), "Menus in C:\\MENU");
    EXPECT_EQ(ui::Dialog.Controls[5].Text.view(), "C:\\MENU\\*.MNU");
}

// A menu of another directory is proposed by its whole path.
TEST_F(LoadPrompt, ProposesAMenuElsewhereByItsPath) {
    Begin({"key Enter"});
    PathText name = "C:\\MENUS\\WORK.MNU", mask = "*.MNU";
    EXPECT_TRUE(features::LoadMenuPrompt("Load/Create Menu", name, mask));
    EXPECT_EQ(name.view(), "C:\\MENUS\\WORK.MNU");
}

// A name that is no DOS name is refused with a message (one beep), and the
// dialog comes back with it, to be mended.
TEST_F(LoadPrompt, RefusesAnInvalidNameAndAsksAgain) {
    Begin({"key Ctrl-End", "type work*", "key Enter", "key Enter", "key Backspace", "key Enter"});
    PathText name = "C:\\MENU\\MAIN.MNU", mask = "*.MNU";
    EXPECT_TRUE(features::LoadMenuPrompt("Load/Create Menu", name, mask));
    EXPECT_EQ(name.view(), "WORK");
    EXPECT_EQ(Beeps(), 1);
}

TEST(MenuNameRule, TellsWhyANameCannotBeLoaded) {
    struct Case {
        const char* name;
        const char* fault; // empty: taken
    };
    const Case cases[] = {
        {"WORK", ""},
        {"WORK.MNU", ""},
        {"WORK.", ""},
        {"12345678.ABC", ""},
        {"C:\\MENUS\\WORK", ""},
        {"\\MENUS\\WORK", ""},
        {"..\\OLD\\WORK", ""},
        {"A:WORK", ""},
        {"$MY-MENU", ""},
        {"", "Type the name of a menu, or choose one in the list."},
        {"WO RK", "A menu name cannot hold blanks or special characters."},
        {"WORK*", "A menu name cannot hold \"*\"."},
        {"W?RK", "A menu name cannot hold \"?\"."},
        {"WORK|X", "A menu name cannot hold \"|\"."},
        {"WORK;RM", "A menu name cannot hold \";\"."},
        {"C:/WORK", "A menu name cannot hold \"/\"."},
        {"WORK\"", "A menu name cannot hold \"\"\"."},
        {"WORK\r", "A menu name cannot hold blanks or special characters."},
        {"TOOLONGNAME", "Not a valid DOS file name: TOOLONGNAME"},
        {"WORK.MENU", "Not a valid DOS file name: WORK.MENU"},
        {"A.B.C", "Not a valid DOS file name: A.B.C"},
        {".MNU", "Not a valid DOS file name: .MNU"},
        {"C:", "Not a valid DOS file name: C:"},
        {"C:\\MENUS\\", "Not a valid DOS file name: C:\\MENUS\\"},
        {"C:\\\\WORK", "Not a valid DOS file name: C:\\\\WORK"},
        {"1:WORK", "Not a valid DOS file name: 1:WORK"},
        {"C:\\A:B", "Not a valid DOS file name: C:\\A:B"},
        {"..", "Not a valid DOS file name: .."},
        {"CON", "CON is a device, not a menu file."},
        {"nul.mnu", "nul is a device, not a menu file."},
        {"C:\\MENUS\\LPT1", "LPT1 is a device, not a menu file."},
        {"COM5", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(features::MenuNameFault(c.name).view(), c.fault) << c.name;
}
