// Gregorian dates for the calendar's month grid.
#include "features/utilities/month_grid.h"

namespace features {

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int DayOfWeek(int year, int month, int day) {
    static constexpr std::array<int, 12> offsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 +
            offsets[static_cast<std::size_t>(month - 1)] + day) %
           7;
}

std::array<int, 42> MonthGrid(int year, int month, int firstWeekday) {
    std::array<int, 42> grid{};
    const int lead = (DayOfWeek(year, month, 1) - firstWeekday % 7 + 7) % 7;
    const int days = DaysInMonth(year, month);
    for (int d = 1; d <= days; ++d)
        grid[static_cast<std::size_t>(lead + d - 1)] = d;
    return grid;
}

} // namespace features
