// A menu without items: the user is told how to add the first one, and may
// go to modify mode at once.
#include "service_screen.h"

#include "menu/item_store.h"
#include "screen/frame.h"
#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

class EmptyMenu : public ServiceScreen {};

TEST_F(EmptyMenu, TellsHowToAddTheFirstItem) {
    const struct {
        const char* answer;
        std::uint8_t mode;
    } cases[] = {{"key Enter", screen::BarModify}, {"key Esc", screen::BarRun}};
    for (const auto& c : cases) {
        Start({c.answer});
        menu::ClearMenu();
        features::EmptyMenuService("C:\\MENU\\NEW.MNU");
        const std::string texts = DialogTexts();
        EXPECT_NE(texts.find("NEW.MNU has no items"), std::string::npos) << texts;
        EXPECT_NE(texts.find("Add (Alt-A)"), std::string::npos) << texts;
        EXPECT_EQ(screen::Frame.BarMode, c.mode) << c.answer;
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        Stop();
    }
}

// Modify mode asks the menu's Modify password first.
TEST_F(EmptyMenu, ModifyPasswordIsAsked) {
    Start({"key Enter", "key Esc"});
    menu::ClearMenu();
    screen::Settings.CommandAccessTable[screen::AccessModify].password.plain = "EDIT";
    features::EmptyMenuService("C:\\MENU\\NEW.MNU");
    EXPECT_EQ(screen::Frame.BarMode, screen::BarRun);
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Modify is Protected");
}
