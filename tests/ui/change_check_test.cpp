// The shared menu's change check: another user's save is loaded with a
// notice, also within the two seconds of one time stamp; nothing happens
// while the file is as loaded, outside run mode, or once the file is gone;
// a file that cannot be loaded is tried again.
#include "dialog_fixture.h"

#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "screen/frame.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "support/temp_drive.h"
#include "ui/change_check.h"
#include "ui/dialog.h"

using namespace dlgtest;

namespace {

PathText menuName = "C:\\SHARED.MNU";

// A menu of one page titled title with one item; titles of one length give
// files of one length.
std::string MenuFile(const std::string& title) {
    return "Tessaron-1.07\r\n\r\n1\r\n" + title +
           "\r\n1 4 14 0 0 67 30 10 10 120 60 0 0 0 4 1\r\nSANS\r\nCalc\r\n\r\nCALC\r\n\r\n";
}

class ChangeCheck : public DialogTest {
  protected:
    TempDrive drive;

    void Open(const std::string& title, const std::vector<std::string>& script = {}) {
        drive.Write("SHARED.MNU", MenuFile(title));
        Start(script);
        ui::MenuFileNameHook = [] { return menuName.view(); };
        ui::MenuReloadHook = menu::LoadMenu;
        menu::ClearMenu();
        ASSERT_TRUE(menu::LoadMenu(menuName));
        ui::RedrawScreen();
        Beeps();
    }
    // Another user saves the menu, as every save does.
    void OtherUserSaves(const std::string& title) {
        ASSERT_EQ(dos::WriteWholeFile(menuName, MenuFile(title)), 0);
    }
    void TearDown() override {
        ui::MenuFileNameHook = nullptr;
        ui::MenuReloadHook = nullptr;
        DialogTest::TearDown();
    }
};

} // namespace

TEST_F(ChangeCheck, AnotherUsersSaveIsLoadedWithANotice) {
    Open("First");
    ui::CheckMenuChanged(true);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "First");

    // Saved again at once with as many bytes: the time stamp may be the same.
    OtherUserSaves("Other");
    const auto before = sysclock::NowMs();
    ui::CheckMenuChanged(true);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "The menu has been modified by another user!");
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Other");
    EXPECT_EQ(menu::Model.MenuFileTime, screen::FileTimeStamp(menuName));
    EXPECT_EQ(menu::Model.MenuFileVersion, dos::FileVersion(menuName));
    EXPECT_GE(sysclock::NowMs() - before, 1500u); // the notice stays 1.5 seconds
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    // Redrawn: the screen is the new menu's, without the notice.
    auto shown = Screen();
    ui::RedrawScreen();
    EXPECT_TRUE(ScreenEquals(shown, "change_check_redrawn"));

    ui::CheckMenuChanged(true);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ChangeCheck, WithoutRedrawTheCallerDrawsTheScreen) {
    Open("First");
    auto page = Screen();
    OtherUserSaves("Other");
    ui::CheckMenuChanged(false);
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Other");
    EXPECT_NE(Screen(), page); // the notice is still there
}

TEST_F(ChangeCheck, OnlyInRunMode) {
    Open("First");
    OtherUserSaves("Other");
    screen::SetMenuBar(screen::BarModify, "");
    ui::CheckMenuChanged(true);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "First");
    screen::SetMenuBar(screen::BarRun, "");
    ui::CheckMenuChanged(true);
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Other");
}

TEST_F(ChangeCheck, UnloadableFilesAreTriedAgainGoneFilesAreNot) {
    // Enter reads each load error.
    Open("First", {"key Enter", "key Enter"});
    drive.Write("SHARED.MNU", "This is no menu\r\n");
    ui::CheckMenuChanged(true);
    EXPECT_EQ(menu::Model.MenuFileTime, 0u);
    EXPECT_EQ(Beeps(), 2); // the notice and the load error
    ui::CheckMenuChanged(true);
    EXPECT_EQ(Beeps(), 2); // again, while the file is there

    std::filesystem::remove(drive.Host("SHARED.MNU"));
    ui::CheckMenuChanged(true);
    Beeps();
    ui::CheckMenuChanged(true);
    EXPECT_EQ(Beeps(), 0);
}
