/*
 * Builds the headless screen that the service tests share. Start points the input script at a file
 * on the temporary drive, enters C:\MENU, sets the environment and the session and startup state,
 * then opens the run screen at a fixed clock time and adds three titled pages holding four items
 * before page 1 is shown. Stop closes the screen only once Start has run. The free helpers compare
 * pixel pictures, save snapshots, join the last dialog's texts and give a small menu file.
 */
#include "service_screen.h"
#include "common/session.h"

#include <cstdlib>

#include "menu/menu_file.h"
#include "screen/layout.h"
#include "startup/globals.h"
#include "support/input_script.h"
#include "support/menu_screen.h"
#include "ui/dialog.h"

namespace svctest {

namespace {

void AddItem(int page, int x, int y, const char* label) {
    // Each item is 180 by 90; the fill colour is set only when an item was actually made.
    if (menu::MenuItem* item = testsupport::AddShownItem(page, x, y, 180, 90, label))
        item->FillColour = 14;
}

} // namespace

void ServiceScreen::Start(const std::vector<std::string>& script) {
    started_ = true;
    testsupport::UseInputScript(drive.Host("input.txt"), script);
    drive.Enter("MENU");
    setenv("COMSPEC", "C:\\COMMAND.COM", 1);
    setenv("PROMPT", "$P$G", 1);
    unsetenv("TESSARON");

    session::State.StartDirectory = "C:\\MENU";
    startup::State.LaunchBatchPath = "C:\\MENU\\TS_APP.BAT";
    startup::State.MenuFileName = "C:\\MENU\\MAIN.MNU";
    startup::State.UserName.clear();
    session::State.NetworkMode = false;
    startup::State.ExitRequested = false;
    startup::State.SwitchCount = 0;

    // A failed ASSERT here returns from Start only, so the pages below are not added.
    ASSERT_TRUE(testsupport::OpenRunScreen("1994-01-05 10:23:05"));
    menu::Model.PageTitle[1] = "Main Menu";
    menu::Model.PageTitle[2] = "Games";
    menu::Model.PageTitle[3] = "Tools";
    AddItem(1, 40, 30, "Editor");
    AddItem(1, 300, 160, "Mail");
    AddItem(2, 40, 30, "Chess");
    AddItem(3, 40, 30, "Calculator");
    testsupport::ShowRunScreen();
}

void ServiceScreen::Stop() {
    // A test that never called Start reaches here through TearDown and does nothing.
    if (!started_) return;
    testsupport::CloseRunScreen();
    startup::State.ExitRequested = false;
}

std::vector<std::uint8_t> PageArea() {
    const auto& l = screen::ScreenLayout;
    return testsupport::Region(l.PageX, l.PageY, l.PageX + l.PageWidth - 1,
                               l.PageY + l.PageHeight - 1);
}

::testing::AssertionResult SamePixels(const std::vector<std::uint8_t>& actual,
                                      const std::vector<std::uint8_t>& expected) {
    // Sizes are checked first, so Differences always gets two pictures of one length and d.first
    // indexes both.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "sizes " << actual.size() << " and " << expected.size();
    testsupport::PixelDifference d = testsupport::Differences(actual, expected);
    if (d.count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << d.count << " pixels differ, the first at index " << d.first << ": "
           << int(actual[d.first]) << " instead of " << int(expected[d.first]);
}

std::string SaveScreen(const std::string& name) {
    return testsupport::SaveSnapshot(testsupport::TestDirectory("services"), name);
}

std::string DialogTexts() {
    std::string s;
    // Control 0 is skipped; an empty control still gives an empty line.
    for (int i = 1; i <= ui::Dialog.ControlCount; ++i)
        s += ui::Dialog.Controls[static_cast<std::size_t>(i)].Text.str() + "\n";
    return s;
}

std::string SmallMenuFile() {
    return "Tessaron-1.07\r\n"
           "\r\n"
           "2\r\n"
           "Other Menu\r\n"
           "Second\r\n"
           "2 4 14 0 0 67 30 10 10 120 60 0 0 0 4 1\r\n"
           "SANS\r\n"
           "Calc\r\n"
           "\r\n"
           "CALC\r\n"
           "\r\n";
}

} // namespace svctest
