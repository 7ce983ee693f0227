// Gregorian dates for the calendar's month grid.
#include "features/utilities/month_grid.h"

namespace features {

// A year is leap when divisible by 4 but not by 100, unless it is divisible by 400, so 2000 has a
// February 29. The month must be 1..12.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int DayOfWeek(int year, int month, int day) {
    static constexpr std::array<int, 12> offsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, so that year's leap day does not
    // shift them.
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 +
            offsets[static_cast<std::size_t>(month - 1)] + day) %
           7;
}

std::array<int, 42> MonthGrid(int year, int month, int firstWeekday) {
    std::array<int, 42> grid{};
    // The blank cells before day 1. A month starting Wednesday (3) in weeks starting Monday (1)
    // has lead (3-1+7)%7 = 2. Lead is at most 6 and a month at most 31 days, so the days fit in 42
    // cells; the rest stay 0.
    const int lead = (DayOfWeek(year, month, 1) - firstWeekday % 7 + 7) % 7;
    const int days = DaysInMonth(year, month);
    for (int d = 1; d <= days; ++d)
        grid[static_cast<std::size_t>(lead + d - 1)] = d;
    return grid;
}

bool AddDays(CalendarDate& date, int days) {
    CalendarDate d = date;
    while (days > 0) {
        // A step past the month's end costs left+1 and lands on day 1 of the next month. January
        // 30 plus 5: left is 1, 3 days remain, so the date becomes February 4.
        const int left = DaysInMonth(d.Year, d.Month) - d.Day;
        if (days <= left) {
            d.Day += days;
            break;
        }
        days -= left + 1;
        d.Day = 1;
        if (++d.Month > 12) {
            d.Month = 1;
            if (++d.Year > LastCalendarYear) return false;
        }
    }
    while (days < 0) {
        if (-days < d.Day) {
            d.Day += days;
            break;
        }
        // Going back by the current day lands on the previous month's last day.
        days += d.Day;
        if (--d.Month < 1) {
            d.Month = 12;
            if (--d.Year < FirstCalendarYear) return false;
        }
        d.Day = DaysInMonth(d.Year, d.Month);
    }
    // The date is written only after success, so a false return leaves it unchanged.
    date = d;
    return true;
}

bool AddMonths(CalendarDate& date, int months) {
    // Months are counted from year 0. 2025-11 plus 3 gives 24313, which is year 2026, month 2; a
    // day 31 then becomes 28.
    const int index = date.Year * 12 + (date.Month - 1) + months;
    const int year = index / 12;
    if (index < 0 || year < FirstCalendarYear || year > LastCalendarYear) return false;
    date.Year = year;
    date.Month = index % 12 + 1;
    if (date.Day > DaysInMonth(date.Year, date.Month))
        date.Day = DaysInMonth(date.Year, date.Month);
    return true;
}

} // namespace features
