// The calendar's month grid: six weeks of seven days, the week starting on
// the day chosen in the calendar's setup.
#pragma once

#include <array>

namespace features {

constexpr int FirstCalendarYear = 1980;
constexpr int LastCalendarYear = 2099;

int DaysInMonth(int year, int month);
// 0 Sunday .. 6 Saturday.
int DayOfWeek(int year, int month, int day);

// Cell r * 7 + c holds the day shown in week row r, column c (0: empty).
// firstWeekday: the day of column 0 (0 Sunday, 1 Monday...).
std::array<int, 42> MonthGrid(int year, int month, int firstWeekday);

// A day of the calendar's years.
struct CalendarDate {
    int Year = FirstCalendarYear, Month = 1, Day = 1;
};

// The date days after (before, when negative) the date; false, the date
// unchanged, when that leaves 1980 to 2099.
bool AddDays(CalendarDate& date, int days);
// The same day months later (earlier), the last day of a shorter month; false,
// the date unchanged, when that leaves 1980 to 2099.
bool AddMonths(CalendarDate& date, int months);

} // namespace features
