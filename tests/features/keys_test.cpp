// Which command each key of the main loop runs, and what is asked before it:
// with every command's password set, a protected command's key asks with
// that command's title.
#include "common/session.h"
#include "service_screen.h"

#include <span>

#include "features/help.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/frame.h"
#include "screen/settings.h"
#include "startup/activate.h"
#include "startup/globals.h"
#include "startup/keys.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"

using namespace svctest;

namespace {

struct KeyCase {
    const char* key;
    std::uint8_t code;    // the key code as the keyboard delivers it
    std::uint8_t command; // the command button pressed
    const char* asked;    // the title of the password prompt, or ""
};

class Keys : public ServiceScreen {
  protected:
    // Presses the key in the mode with every password set; Esc cancels a
    // prompt, Enter closes a box.
    void Press(const KeyCase& c, std::uint8_t mode) {
        Start({"key Esc", "key Enter", "key Esc", "key Enter"});
        for (auto& access : screen::Settings.CommandAccessTable)
            access.password.plain = "KEY";
        if (mode == screen::BarModify) screen::SetMenuBar(screen::BarModify, "");
        screen::Frame.LastCommandPressed = 0;
        ui::Dialog.Controls[2].Text.clear();
        ui::Event.EventKeyCode = c.code;
        startup::HandleKey();
    }
};

} // namespace

TEST_F(Keys, RunModeKeysRunTheirCommands) {
    const KeyCase cases[] = {
        {"Alt-I", 151, 1, ""},
        {"Alt-L", 166, 2, "Load is Protected"},
        {"Alt-M", 178, 3, "Modify is Protected"},
        {"PgUp", 201, 4, ""},
        {"Alt-P", 153, 5, ""},
        {"PgDn", 209, 6, ""},
        {"Alt-O", 152, 7, "Temporarily leave Tessaron and go to DOS?"},
        {"Alt-F", 161, 8, "File is Protected"},
        {"Alt-U", 150, 9, "Utility is Protected"},
        {"Alt-X", 173, 10, "Do you really want to Quit?"},
        {"Esc on page 1", 27, 10, "Do you really want to Quit?"},
        {"F1", 187, 11, ""},
    };
    for (const KeyCase& c : cases) {
        Press(c, screen::BarRun);
        EXPECT_EQ(screen::Frame.LastCommandPressed, c.command) << c.key;
        if (*c.asked != '\0') {
            EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), c.asked) << c.key;
        }
        EXPECT_FALSE(startup::State.ExitRequested) << c.key;
        Stop();
    }
}

TEST_F(Keys, ModifyModeKeysRunTheirCommands) {
    const KeyCase cases[] = {
        {"Alt-A", 158, 1, ""}, {"Alt-E", 146, 2, ""},  {"Alt-C", 174, 3, ""}, {"Alt-M", 178, 4, ""},
        {"Alt-Z", 172, 5, ""}, {"Alt-L", 166, 6, ""},  {"Alt-T", 148, 7, ""}, {"Alt-P", 153, 8, ""},
        {"Alt-S", 159, 9, ""}, {"Alt-D", 160, 10, ""}, {"Esc", 27, 10, ""},   {"F1", 187, 11, ""},
    };
    for (const KeyCase& c : cases) {
        Press(c, screen::BarModify);
        EXPECT_EQ(screen::Frame.LastCommandPressed, c.command) << c.key;
        Stop();
    }
}

// Keys that are no command press no button: Enter, Space, the cursor keys.
TEST_F(Keys, OtherKeysRunNothing) {
    for (std::uint8_t code : {std::uint8_t{13}, std::uint8_t{' '}, std::uint8_t{200},
                              std::uint8_t{208}, std::uint8_t{203}, std::uint8_t{205}}) {
        for (std::uint8_t mode : {screen::BarRun, screen::BarModify}) {
            Press(KeyCase{"", code, 0, ""}, mode);
            EXPECT_EQ(screen::Frame.LastCommandPressed, 0) << int(code) << " " << int(mode);
            EXPECT_EQ(session::State.CurrentPage, 1);
            Stop();
        }
    }
}

// An item whose command is an internal command runs it without the question
// "Activate this Item?", even with CONFIRM on; a program's item asks.
TEST_F(Keys, InternalCommandItemsAreNeverConfirmed) {
    Start({"key Esc"});
    screen::Settings.Confirm = true;
    menu::MenuItem* jump = menu::Model.PageItems[1];
    jump->Command = "@PAGE 3";
    startup::ActivateItem(jump);
    EXPECT_EQ(session::State.CurrentPage, 3);
    EXPECT_NE(ui::Dialog.Controls[2].Text.view(), "Activate this Item?");
    Stop();

    Start({"key Esc"});
    screen::Settings.Confirm = true;
    menu::Model.PageItems[1]->Command = "EDIT";
    menu::Model.PageItems[1]->Directory = "C:\\MENU";
    startup::ActivateItem(menu::Model.PageItems[1]);
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Activate this Item?");
    EXPECT_FALSE(startup::State.ExitRequested);
}

// The help box lists every key that HandleKey knows, with what it does in
// the mode shown; the box pages through these lines.
TEST_F(Keys, HelpListsEveryKeyOfTheMode) {
    for (std::uint8_t mode : {screen::BarRun, screen::BarModify}) {
        const bool modify = mode == screen::BarModify;
        const std::vector<features::HelpLine> lines = features::HelpLines(modify);
        // A key that means something else in modify mode is listed with that.
        auto listed = [&](const startup::KeyBinding& b) {
            std::string_view meaning =
                modify && !b.modifyMeaning.empty() ? b.modifyMeaning : b.meaning;
            for (const auto& l : lines)
                if (l.key == b.name && l.meaning.find(meaning) == 0) return true;
            return false;
        };
        for (const auto& b : startup::EveryModeKeys)
            EXPECT_TRUE(listed(b)) << b.name;
        const auto& own = modify ? std::span<const startup::KeyBinding>(startup::ModifyModeKeys)
                                 : std::span<const startup::KeyBinding>(startup::RunModeKeys);
        for (const auto& b : own)
            EXPECT_TRUE(listed(b)) << b.name;
    }
}
