// The calendar file (CALENDARFILE=; "TSCAL.TXT" in the program directory
// when the setting is empty): a DOS text file of one appointment a line,
//
//   2026-03-02 10:30 N R Dentist
//   2026-12-24 --:-- Y - Christmas Eve
//
// the date, the time ("--:--": none), "Y" when it repeats every year ("N"
// when not), "R" when it reminds ("-" when not), and the text. Lines that
// do not read so are passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace features {

struct Appointment {
    int Year = 0, Month = 0, Day = 0;
    int Hour = -1, Minute = 0; // Hour -1: no time
    bool Yearly = false;
    bool Remind = false;
    std::string Text;
};

// The appointments of the file's text; unreadable lines are passed over.
std::vector<Appointment> ParseCalendar(std::string_view text);

// True when the appointment falls on the date (a yearly one on its month and
// day of any later year).
bool FallsOn(const Appointment& a, int year, int month, int day);

// The reminder lines for the day and the next: "Today 10:30 Dentist",
// "Tomorrow Christmas Eve", in that order, each day's by time.
std::vector<std::string> Reminders(const std::vector<Appointment>& book, int year, int month,
                                   int day, bool military);

} // namespace features
