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
