// The utility menu (the Utility command, Alt-U): one button a tool, Time
// Log, Phone Book, Calendar and Mail, chosen by a click or by its digit;
// "ESC=Cancel" leaves. The time log and the phone book ask for their own
// passwords where the settings give one; a wrong or cancelled password
// leaves without opening the tool.
#include <array>
#include <string_view>

#include "features/utilities/utilities.h"
#include "screen/settings.h"
#include "startup/services.h"
#include "ui/dialog.h"

namespace features {

UtilitiesRecord Utilities;

void ResetUtilities() {
    Utilities = UtilitiesRecord{};
}

namespace {

struct ToolButton {
    std::string_view caption;
    std::uint8_t key;
    UtilityTool tool;
};

constexpr std::array<ToolButton, 4> ToolButtons{{
    {"1 Time Log", '1', ToolTimeLog},
    {"2 Phone Book", '2', ToolPhoneBook},
    {"3 Calendar", '3', ToolCalendar},
    {"4 Mail", '4', ToolMail},
}};

constexpr std::int16_t MenuWidth = 32; // cells
constexpr std::int16_t FirstRow = 4;   // cells, the first tool button
constexpr std::int16_t RowPitch = 3;   // cells from one tool button to the next
constexpr std::int16_t ButtonWidth = 20;

// Shows the menu; the tool chosen, ToolNone on Esc.
UtilityTool ChooseTool() {
    constexpr auto height = static_cast<std::int16_t>(FirstRow + RowPitch * ToolButtons.size() + 4);
    ui::BeginDialog(0, MenuWidth, height);
    ui::AddControl({.Kind = ui::CtlStaticText,
                    .Style = 1,
                    .X = 0,
                    .Y = 1,
                    .W = MenuWidth,
                    .H = 2,
                    .Text = "Utilities"});
    std::uint8_t first = 0;
    for (std::size_t i = 0; i < ToolButtons.size(); ++i) {
        const std::uint8_t c = ui::AddControl(
            {.Kind = ui::CtlPushButton,
             .X = static_cast<std::int16_t>((MenuWidth - ButtonWidth) / 2),
             .Y = static_cast<std::int16_t>(FirstRow + RowPitch * static_cast<std::int16_t>(i)),
             .W = ButtonWidth,
             .H = 2,
             .Text = ToolButtons[i].caption,
             .ActivateKey = ToolButtons[i].key});
        if (i == 0) first = c;
    }
    const std::uint8_t cancel =
        ui::AddCancelButton(static_cast<std::int16_t>((MenuWidth - ButtonWidth) / 2),
                            static_cast<std::int16_t>(height - 3), ButtonWidth);
    const std::uint8_t chosen = ui::RunDialog("Click a tool or type its number; ESC cancels", true);
    ui::CloseDialog();
    if (chosen == cancel || chosen < first || chosen >= first + ToolButtons.size()) return ToolNone;
    return ToolButtons[static_cast<std::size_t>(chosen - first)].tool;
}

const screen::StoredPassword& Password(screen::CommandAccessIndex i) {
    return screen::Settings.CommandAccessTable[i].password;
}

} // namespace

void UtilityMenu() {
    Utilities.LastTool = ToolNone;
    const UtilityTool tool = ChooseTool();
    switch (tool) {
    case ToolTimeLog:
        if (!CheckPassword("Time Log is Protected", 1, Password(screen::AccessLog), 0, 1)) return;
        Utilities.LastTool = tool;
        TimeLogTool();
        break;
    case ToolPhoneBook:
        if (!CheckPassword("Phone Book is Protected", 1, Password(screen::AccessPhoneBook), 0, 1))
            return;
        Utilities.LastTool = tool;
        PhoneBookTool();
        break;
    case ToolCalendar:
        Utilities.LastTool = tool;
        CalendarTool();
        break;
    case ToolMail:
        Utilities.LastTool = tool;
        OpenMail();
        break;
    case ToolNone:
        break;
    }
}

} // namespace features
