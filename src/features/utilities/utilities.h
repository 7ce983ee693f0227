// The utilities: the menu of tools that the Utility command opens.
#pragma once

#include <cstdint>

namespace features {

// The tools of the utility menu, in the order of their buttons.
enum UtilityTool : std::uint8_t {
    ToolNone = 0,
    ToolTimeLog,
    ToolPhoneBook,
    ToolCalendar,
    ToolMail,
};

struct UtilitiesRecord {
    // The tool last chosen in the utility menu (after its password, if any,
    // was given); ToolNone when the menu was cancelled or refused.
    UtilityTool LastTool = ToolNone;
};

extern UtilitiesRecord Utilities;

void ResetUtilities();

// The tools behind the menu's buttons; those not built yet beep.
void TimeLogTool();
void PhoneBookTool();
void CalendarTool();

} // namespace features
