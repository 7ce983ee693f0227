// The calendar file (CALENDARFILE=; "TSCAL.TXT" in the program directory
// when the setting is empty): a DOS text file of one appointment a line,
//
//   FIRSTDAY=Monday
//   2026-03-02 10:30 N R Dentist
//   2026-12-24 --:-- Y - Christmas Eve
//
// the date, the time ("--:--": none), "Y" when it repeats every year ("N"
// when not), "R" when it reminds ("-" when not), and the text. A line
// "FIRSTDAY=" and a day name sets the first day of the calendar's weeks
// (Sunday when there is none). Lines that read otherwise are kept as they
// are and written back after the appointments, so that nothing the user did
// not delete is lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace features {

struct Appointment {
    int Year = 0, Month = 0, Day = 0;
    int Hour = -1, Minute = 0; // Hour -1: no time
    bool Yearly = false;
    bool Remind = false;
    std::string Text;
};

// The whole file: the appointments in file order, the first weekday and the
// lines that are no appointment.
struct CalendarData {
    std::vector<Appointment> Appointments;
    int FirstWeekday = 0; // 0 Sunday .. 6 Saturday
    std::vector<std::string> Kept;
};

// The appointments of the file's text; unreadable lines are passed over.
std::vector<Appointment> ParseCalendar(std::string_view text);
// The whole file's text read.
CalendarData ParseCalendarData(std::string_view text);
// The file's text: the first weekday (when not Sunday), the appointments by
// date and time, then the kept lines; each line ends in CR LF.
std::string CalendarText(const CalendarData& data);

// True when the appointment falls on the date (a yearly one on its month and
// day of any later year).
bool FallsOn(const Appointment& a, int year, int month, int day);

// The appointment's time as the calendar shows it: "10:30am" or "10:30"
// (military), empty for none.
std::string AppointmentTime(const Appointment& a, bool military);

// Reads a typed date, "2026-03-02" (also "2026-3-2"), within the calendar's
// years; false when it is none.
bool ReadTypedDate(std::string_view s, int& year, int& month, int& day);
// Reads a typed time: "" or "--:--" for none (hour -1), "13:05", "1:05pm",
// "1:05 PM", "1:05p", "9am"; false when it is none.
bool ReadTypedTime(std::string_view s, int& hour, int& minute);

// The reminder lines for the day and the next: "Today 10:30am Dentist",
// "Tomorrow Christmas Eve", in that order, each day's by time.
std::vector<std::string> Reminders(const std::vector<Appointment>& book, int year, int month,
                                   int day, bool military);

// The calendar file named by name (empty: the setting, or "TSCAL.TXT"); a
// name without a directory lies in the program directory.
PathText CalendarPath(std::string_view name);
// 0 or the DOS error; a missing file is an empty calendar (0); a file of
// more than 1 MB is refused (result::OutOfMemory) rather than read short.
int LoadCalendar(std::string_view path, CalendarData& data);
// Writes the whole file in one step (dos::WriteWholeFile); 0 or the error.
int SaveCalendar(std::string_view path, const CalendarData& data);

} // namespace features
