// The calendar screen: the month grid of the chosen day over the page area in
// the Dialog Interior colour, today and the days with appointments marked,
// the chosen day's appointments beside it, and the calendar's menu bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "features/utilities/calendar_file.h"
#include "features/utilities/month_grid.h"

namespace features {

struct CalendarRecord {
    CalendarDate Chosen;  // the day chosen; its month is shown
    CalendarData Data;    // the calendar file shown
    PathText Path;        // its full name
    bool Writable = true; // false when it could not be read: nothing is saved over it
    // The day's list while it runs: its first and last line (option buttons).
    std::uint8_t FirstListLine = 0, LastListLine = 0;
};

extern CalendarRecord Calendar;

void ResetCalendar();

// Where the screen draws, in pixels, from the screen layout.
struct CalendarGeometry {
    std::int16_t HeadY = 0;            // the month's name
    std::int16_t GridX = 0, GridY = 0; // the top left of the first week's first day
    std::int16_t CellW = 0, CellH = 0; // one day
    std::int16_t ListX = 0, ListY = 0, ListW = 0, ListH = 0; // the chosen day's appointments
    std::int16_t LineH = 0;                                  // one line of that list
};

CalendarGeometry CalendarLayout();

// The day of the month shown under the point, 0 if none.
int CalendarDayAt(std::int16_t x, std::int16_t y);

// The chosen day's appointments by time (pointers into Calendar.Data).
std::vector<Appointment*> AppointmentsOfChosenDay();

// "Monday, March 2, 2026".
std::string DayTitle(const CalendarDate& d);

// Draws the whole page area.
void DrawCalendar();

} // namespace features

namespace features {

// --- The calendar's dialogs (each redraws the calendar when it closes) -------

// The chosen day's appointments in a list, with Add, Edit, Delete and Done.
void DayDialog();
// Delete: the one appointment of the chosen day after a question, or the one
// chosen in the day's list; a beep when the day has none.
void DeleteOnChosenDay();
// Asks a date and chooses it.
void GotoDialog();
// The first day of the week and 12- or 24-hour times.
void SetupCalendar();
// Another calendar file, from a list of the program directory or typed.
void LoadCalendarDialog();
// Writes Calendar.Data to its file; false (after a message) when it could not.
bool SaveShownCalendar();

} // namespace features
