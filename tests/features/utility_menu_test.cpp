// The utility menu: each tool by its digit and by a click, Esc, and the
// passwords of the time log and the phone book.
#include "service_screen.h"

#include "features/utilities/utilities.h"
#include "screen/settings.h"
#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

// A tool that opens is left again by Esc, which the scripts type after
// choosing it.
class UtilityMenu : public ServiceScreen {};

// "click X Y" at the middle of tool button n (from 0) of the menu, a dialog
// of 32 by 20 cells with buttons 20 cells wide from cell (6, 4), three apart.
std::string ClickTool(int n) {
    ui::ResetDialog();
    ui::BeginDialog(0, 32, 20);
    const int x = ui::Dialog.DialogX + (6 + 10) * 8;
    const int y = ui::Dialog.DialogY + (4 + 3 * n) * 8 + 8;
    ui::ResetDialog();
    return "click " + std::to_string(x) + " " + std::to_string(y);
}

} // namespace

TEST_F(UtilityMenu, ChoosesEachToolByKeyAndMouse) {
    struct Case {
        std::vector<std::string> script;
        features::UtilityTool tool;
    };
    const Case cases[] = {
        {{"key 1", "key Esc"}, features::ToolTimeLog},
        {{"key 2", "key Esc"}, features::ToolPhoneBook},
        {{"key 3", "key Esc"}, features::ToolCalendar},
        {{"key 4", "key Enter"}, features::ToolMail},
        {{"key Esc"}, features::ToolNone},
        {{ClickTool(0), "key Esc"}, features::ToolTimeLog},
        {{ClickTool(1), "key Esc"}, features::ToolPhoneBook},
        {{ClickTool(2), "key Esc"}, features::ToolCalendar},
        {{ClickTool(3), "key Enter"}, features::ToolMail},
    };
    for (const auto& c : cases) {
        Stop();
        Start(c.script);
        features::ResetUtilities();
        features::Utilities.LastTool =
            features::ToolCalendar == c.tool ? features::ToolMail : features::ToolCalendar;
        features::UtilityMenu();
        EXPECT_EQ(features::Utilities.LastTool, c.tool) << c.script[0];
        EXPECT_FALSE(ui::Dialog.DialogOpen) << c.script[0];
    }
}

TEST_F(UtilityMenu, ShowsTheFourTools) {
    Start({"key Esc"});
    features::UtilityMenu();
    const std::string texts = DialogTexts();
    for (const char* t :
         {"Utilities", "1 Time Log", "2 Phone Book", "3 Calendar", "4 Mail", "ESC=Cancel"})
        EXPECT_NE(texts.find(t), std::string::npos) << t << " in\n" << texts;
}

// The time log and the phone book ask for their passwords where one is set;
// the calendar and mail are not guarded by them.
TEST_F(UtilityMenu, PasswordsGuardTimeLogAndPhoneBook) {
    struct Case {
        const char* name;
        screen::CommandAccessIndex access;
        std::vector<std::string> script;
        features::UtilityTool tool;
        int beeps; // the wrong password's beep
    };
    const Case cases[] = {
        {"log, right",
         screen::AccessLog,
         {"key 1", "type log", "key Enter", "key Esc"},
         features::ToolTimeLog,
         -1},
        {"log, wrong",
         screen::AccessLog,
         {"key 1", "type lox", "key Enter"},
         features::ToolNone,
         1},
        {"log, Esc", screen::AccessLog, {"key 1", "key Esc"}, features::ToolNone, 0},
        {"phone, right",
         screen::AccessPhoneBook,
         {"key 2", "type log", "key Enter", "key Esc"},
         features::ToolPhoneBook,
         -1},
        {"phone, Esc", screen::AccessPhoneBook, {"key 2", "key Esc"}, features::ToolNone, 0},
        {"calendar, no prompt",
         screen::AccessLog,
         {"key 3", "key Esc"},
         features::ToolCalendar,
         -1},
        {"phone unguarded by the log's",
         screen::AccessLog,
         {"key 2", "key Esc"},
         features::ToolPhoneBook,
         -1},
    };
    for (const auto& c : cases) {
        Stop();
        Start(c.script);
        screen::Settings.CommandAccessTable[c.access].password.plain = "LOG";
        Beeps();
        features::UtilityMenu();
        EXPECT_EQ(features::Utilities.LastTool, c.tool) << c.name;
        if (c.beeps >= 0) {
            EXPECT_EQ(Beeps(), c.beeps) << c.name;
        }
        EXPECT_FALSE(ui::Dialog.DialogOpen) << c.name;
    }
}
