// The calendar's month grids: leap years, the range's edges, a month
// starting on each weekday, and either first day of the week.
#include <gtest/gtest.h>

#include <string>

#include "features/utilities/month_grid.h"

namespace {

// The grid's first row and the position of the last day: "lead/last".
std::string Shape(int year, int month, int firstWeekday) {
    const auto g = features::MonthGrid(year, month, firstWeekday);
    int lead = 0;
    while (g[static_cast<std::size_t>(lead)] == 0)
        ++lead;
    int last = 41;
    while (g[static_cast<std::size_t>(last)] == 0)
        --last;
    return std::to_string(lead) + "/" + std::to_string(last) + "/" +
           std::to_string(g[static_cast<std::size_t>(last)]);
}

} // namespace

TEST(MonthGrid, GridsOfKnownMonths) {
    struct Case {
        int year, month, firstWeekday;
        std::string shape; // empty cells before day 1 / cell of the last day / last day
    };
    const Case cases[] = {
        {2000, 2, 0, "2/30/29"},  // Tuesday 1 February 2000, a leap year (by 400)
        {2000, 2, 1, "1/29/29"},  // weeks from Monday
        {1980, 1, 0, "2/32/31"},  // the first month shown: Tuesday
        {2099, 12, 0, "2/32/31"}, // the last: Tuesday 1 December 2099
        {1999, 2, 0, "1/28/28"},  // no leap year
        {2096, 2, 0, "3/31/29"},  // leap year
        // A month starting on each weekday, Sunday to Saturday (weeks from Sunday).
        {2026, 2, 0, "0/27/28"},
        {2026, 6, 0, "1/30/30"},
        {2026, 9, 0, "2/31/30"},
        {2026, 4, 0, "3/32/30"},
        {2026, 1, 0, "4/34/31"},
        {2026, 5, 0, "5/35/31"},
        {2026, 8, 0, "6/36/31"},
        {2026, 8, 1, "5/35/31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shape(c.year, c.month, c.firstWeekday), c.shape)
            << c.year << "-" << c.month << " from " << c.firstWeekday;
}

TEST(MonthGrid, DaysFollowInOrder) {
    for (int y = features::FirstCalendarYear; y <= features::LastCalendarYear; ++y)
        for (int m = 1; m <= 12; ++m) {
            const auto g = features::MonthGrid(y, m, 1);
            int expected = 0;
            for (int v : g)
                if (v != 0) {
                    ASSERT_EQ(v, ++expected) << y << "-" << m;
                }
            ASSERT_EQ(expected, features::DaysInMonth(y, m));
        }
}

// Steps of days and months, across months, leap days and the range's edges
// (a step beyond them is refused and leaves the date).
TEST(MonthGrid, StepsOfDaysAndMonths) {
    struct Case {
        features::CalendarDate from;
        int days, months;
        bool ok;
        features::CalendarDate to;
    };
    const Case cases[] = {
        {{2026, 3, 2}, 1, 0, true, {2026, 3, 3}},
        {{2026, 3, 1}, -1, 0, true, {2026, 2, 28}},
        {{2000, 3, 1}, -1, 0, true, {2000, 2, 29}},
        {{2026, 12, 31}, 1, 0, true, {2027, 1, 1}},
        {{2026, 1, 31}, 7, 0, true, {2026, 2, 7}},
        {{2026, 3, 2}, -365, 0, true, {2025, 3, 2}},
        {{1980, 1, 1}, -1, 0, false, {1980, 1, 1}},
        {{1980, 1, 7}, -6, 0, true, {1980, 1, 1}},
        {{1980, 1, 7}, -7, 0, false, {1980, 1, 7}},
        {{2099, 12, 31}, 1, 0, false, {2099, 12, 31}},
        {{2099, 12, 28}, 7, 0, false, {2099, 12, 28}},
        {{2026, 1, 31}, 0, 1, true, {2026, 2, 28}},
        {{2024, 1, 31}, 0, 1, true, {2024, 2, 29}},
        {{2024, 2, 29}, 0, 12, true, {2025, 2, 28}},
        {{2026, 3, 15}, 0, -3, true, {2025, 12, 15}},
        {{1980, 1, 15}, 0, -1, false, {1980, 1, 15}},
        {{1980, 12, 15}, 0, -12, false, {1980, 12, 15}},
        {{2099, 12, 15}, 0, 1, false, {2099, 12, 15}},
        {{2099, 1, 15}, 0, 12, false, {2099, 1, 15}},
    };
    for (const auto& c : cases) {
        features::CalendarDate d = c.from;
        const bool ok =
            c.months != 0 ? features::AddMonths(d, c.months) : features::AddDays(d, c.days);
        const std::string where = std::to_string(c.from.Year) + "-" + std::to_string(c.from.Month) +
                                  "-" + std::to_string(c.from.Day) + " " + std::to_string(c.days) +
                                  "d " + std::to_string(c.months) + "m";
        EXPECT_EQ(ok, c.ok) << where;
        EXPECT_EQ(d.Year * 10000 + d.Month * 100 + d.Day,
                  c.to.Year * 10000 + c.to.Month * 100 + c.to.Day)
            << where;
    }
}
