// Internal commands: each one does what its command does; a bad page
// number or an unknown command shows a message that names it. Also the
// information and help boxes.
#include "common/session.h"
#include "service_screen.h"

#include <filesystem>

#include "common/banner.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/page_render.h"

using namespace svctest;

namespace {

class Internal : public ServiceScreen {};

bool Holds(const std::string& texts, std::string_view part) {
    return texts.find(part) != std::string::npos;
}

} // namespace

// @PAGE n goes to page n, in any letter case.
TEST_F(Internal, PageSwitches) {
    Start();
    features::RunInternalCommand("Tools", "@PAGE 3");
    EXPECT_EQ(session::State.CurrentPage, 3);
    EXPECT_EQ(session::State.PreviousPage, 1);
    features::RunInternalCommand("Games", "@page  2 ");
    EXPECT_EQ(session::State.CurrentPage, 2);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(Beeps(), 0);
    // The page shown already: a beep, nothing drawn anew.
    std::vector<std::uint8_t> before = Screen();
    features::RunInternalCommand("Games", "@PAGE 2");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(SamePixels(Screen(), before));
}

// A page that does not exist or no number at all: a message, no switch.
TEST_F(Internal, BadPageNumbers) {
    for (std::string_view command :
         {"@PAGE 99", "@PAGE 41", "@PAGE 0", "@PAGE", "@PAGE x", "@PAGE 3x", "@PAGE -1"}) {
        Start({"key Enter"});
        features::RunInternalCommand("Jump", command);
        EXPECT_EQ(session::State.CurrentPage, 1) << command;
        EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "@PAGE needs a page number from 1 to 40.")
            << command;
        EXPECT_FALSE(ui::Dialog.DialogOpen) << command;
        EXPECT_EQ(Beeps(), 1) << command;
        Stop();
    }
}

// A protected page asks for its password, as a page-jump item does.
TEST_F(Internal, ProtectedPage) {
    Start({"type key", "key Enter"});
    menu::Model.PagePassword[3] = "KEY";
    features::RunInternalCommand("Tools", "@PAGE 3");
    EXPECT_EQ(session::State.CurrentPage, 3);
    Stop();

    Start({"type key", "key Esc"});
    menu::Model.PagePassword[3] = "KEY";
    features::RunInternalCommand("Tools", "@PAGE 3");
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
}

// An unknown command shows a message naming it and the item.
TEST_F(Internal, UnknownCommand) {
    for (std::string_view command : {"@FORMAT C:", "@", "@PAGES 3"}) {
        Start({"key Enter"});
        features::RunInternalCommand("Disk~Tools", command);
        std::string name(command.substr(0, command.find(' ')));
        EXPECT_EQ(ui::Dialog.Controls[2].Text.str(),
                  "Unknown command \"" + name + "\" in item Disk Tools")
            << command;
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        EXPECT_EQ(session::State.CurrentPage, 1);
        EXPECT_FALSE(startup::State.ExitRequested);
        Stop();
    }
}

// @LOAD loads the named menu file (".MNU" added, the start directory when
// it has none) and shows its first page; a name that names no file is
// refused and the menu stays.
TEST_F(Internal, LoadMenu) {
    Start();
    drive.Write("MENU/OTHER.MNU", SmallMenuFile());
    session::State.CurrentPage = 3;
    features::RunInternalCommand("Other", "@LOAD other");
    EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENU\\OTHER.MNU");
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_EQ(menu::Model.ItemCount, 1);
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Other Menu");
    ASSERT_NE(menu::Model.PageItems[2], nullptr);
    EXPECT_EQ(menu::Model.PageItems[2]->Label.view(), "Calc");
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    Stop();

    Start({"key Enter"});
    features::RunInternalCommand("Other", "@LOAD NOSUCH");
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Menu file not found: C:\\MENU\\NOSUCH.MNU");
    EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENU\\MAIN.MNU");
    EXPECT_EQ(menu::Model.ItemCount, 4);
    EXPECT_FALSE(std::filesystem::exists(drive.Host("MENU/NOSUCH.MNU")));
}

// @LOAD without a name opens the load dialog; Esc there reloads the menu
// shown. When its file can no longer be read, the user is told once and stays
// in the menu, now empty, drawn from the model: no prompt comes back for
// ever, no freed item stays on the page.
TEST_F(Internal, LoadThatCannotReloadLeavesTheEmptyMenu) {
    Start({"key Esc", "key Enter"});
    drive.Write("MENU/MAIN.MNU", "not a menu\r\n");
    features::RunInternalCommand("Reload", "@LOAD");
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Invalid file format.");
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(menu::Model.ItemCount, 0);
    EXPECT_FALSE(menu::Model.MenuModified); // not saved over the file unless edited
    EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENU\\MAIN.MNU");
    std::vector<std::uint8_t> shown = Screen();
    ui::RedrawScreen();
    EXPECT_TRUE(SamePixels(Screen(), shown));
}

// The commands that the menu bar guards ask for the same password.
TEST_F(Internal, GuardedLikeTheirCommands) {
    struct Case {
        const char* command;
        screen::CommandAccessIndex access;
    };
    for (Case c : {Case{"@LOAD OTHER", screen::AccessLoad}, Case{"@DOS", screen::AccessDos},
                   Case{"@QUIT", screen::AccessExit}}) {
        Start({"type nope", "key Enter"});
        drive.Write("MENU/OTHER.MNU", SmallMenuFile());
        screen::Settings.CommandAccessTable[c.access].password.plain = "KEY";
        features::RunInternalCommand("Guarded", c.command);
        EXPECT_EQ(Beeps(), 1) << c.command;
        EXPECT_FALSE(startup::State.ExitRequested) << c.command;
        EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENU\\MAIN.MNU") << c.command;
        EXPECT_FALSE(std::filesystem::exists(drive.Host("MENU/TS_APP.BAT"))) << c.command;
        Stop();
    }
}

// @DOS and @QUIT hand over through the launch file as DOS and Exit do.
TEST_F(Internal, DosAndQuit) {
    Start();
    screen::Settings.Confirm = false;
    features::RunInternalCommand("Shell", "@DOS");
    EXPECT_TRUE(startup::State.ExitRequested);
    EXPECT_EQ(drive.Read("MENU/TS_APP.BAT"), "PROMPT Type EXIT to return to Tessaron...$_$P$G\r\n"
                                             "C:\r\n"
                                             "CD C:\\\r\n"
                                             "C:\\COMMAND\r\n"
                                             "PROMPT $P$G\r\n"
                                             "C:\r\n"
                                             "CD C:\\MENU\r\n"
                                             "TS /X\r\n");
    Stop();

    // With CONFIRM on the question comes first; no keeps the menu.
    Start({"key Esc", "key Enter"});
    screen::Settings.Confirm = true;
    features::RunInternalCommand("Bye", "@quit");
    EXPECT_FALSE(startup::State.ExitRequested);
    features::RunInternalCommand("Bye", "@quit");
    EXPECT_TRUE(startup::State.ExitRequested);
    EXPECT_EQ(drive.Read("MENU/TS_APP.BAT"), "CD \\\r\n");
}

// @BLANK runs the blanker and repaints the screen after it.
TEST_F(Internal, Blank) {
    Start();
    std::vector<std::uint8_t> page = PageArea();
    screen::SelectFill(4);
    screen::FillBar(100, 100, 300, 300);
    ASSERT_FALSE(SamePixels(PageArea(), page));
    features::RunInternalCommand("Blank", "@BLANK");
    EXPECT_TRUE(SamePixels(PageArea(), page));
}

// @INFO and F2: the program's name and version, the user, the menu file,
// the page and how many pages have items, the items, the network mode and
// the date; closed with Enter.
TEST_F(Internal, Information) {
    Start({"snapshot /tmp/tessaron_services/info.png", "key Enter"});
    startup::State.UserName = "JOHN";
    session::State.NetworkMode = true;
    features::RunInternalCommand("Games", "@PAGE 2");
    std::vector<std::uint8_t> before = Screen();
    features::RunInternalCommand("Info", "@INFO");
    std::string texts = DialogTexts();
    EXPECT_TRUE(Holds(texts, Banner)) << texts;
    EXPECT_TRUE(Holds(texts, "User:\nJOHN\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Menu file:\nC:\\MENU\\MAIN.MNU\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Page:\n2 (3 pages with items)\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Items:\n4\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Network mode:\nYes\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Date:\nWednesday, January 5, 1994\n")) << texts;
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(SamePixels(Screen(), before));
    Stop();

    Start({"key Enter"});
    features::ShowInfo();
    texts = DialogTexts();
    EXPECT_TRUE(Holds(texts, "User:\n(none)\n")) << texts;
    EXPECT_TRUE(Holds(texts, "Network mode:\nNo\n")) << texts;
}

// @HELP and F1: the keys of the mode shown, in a box that fits the page.
TEST_F(Internal, Help) {
    Start({"snapshot /tmp/tessaron_services/help_run.png", "key Enter",
           "snapshot /tmp/tessaron_services/help_modify.png", "key Enter"});
    const auto& l = screen::ScreenLayout;
    features::RunInternalCommand("Help", "@HELP");
    std::string texts = DialogTexts();
    for (std::string_view key : {"F1\nHelp\n", "F2\nInformation\n", "F5\nScreen blanker\n",
                                 "PgUp\nPage before\n", "PgDn\nPage after\n", "Home\nFirst page\n",
                                 "End\nLast page\n", "Alt-I\nInfo\n", "Alt-X\nExit\n", "speed key"})
        EXPECT_TRUE(Holds(texts, key)) << key << "\n" << texts;
    EXPECT_LE(ui::Dialog.DialogW, l.PageWidth);
    EXPECT_LE(ui::Dialog.DialogH, l.PageHeight);
    EXPECT_FALSE(ui::Dialog.DialogOpen);

    screen::SetMenuBar(screen::BarModify, "");
    features::ShowHelp();
    texts = DialogTexts();
    for (std::string_view key : {"F1\nHelp\n", "Alt-A\nAdd\n", "Alt-S\nSetup\n", "Alt-D\nDone\n"})
        EXPECT_TRUE(Holds(texts, key)) << key << "\n" << texts;
    EXPECT_FALSE(Holds(texts, "Alt-X")) << texts;
    EXPECT_LE(ui::Dialog.DialogW, l.PageWidth);
    EXPECT_LE(ui::Dialog.DialogH, l.PageHeight);
}
