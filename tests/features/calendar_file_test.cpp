// The calendar file's appointments and the reminders of a day and the next.
#include <gtest/gtest.h>

#include <string>

#include "features/utilities/calendar_file.h"

namespace {

const std::string Book = "2026-03-02 10:30 N R Dentist\r\n"
                         "2026-03-02 08:05 N R Early train\r\n"
                         "2026-03-02 --:-- N - Not reminded\r\n"
                         "2020-03-03 --:-- Y R Birthday\r\n"
                         "2000-02-29 14:00 Y R Leap day\r\n"
                         "2026-12-31 23:00 N R Year end\r\n"
                         "2027-01-01 00:15 N R New year\r\n"
                         "2026-02-29 10:00 N R No such day\r\n"
                         "2026-03-02 24:00 N R No such time\r\n"
                         "2100-01-01 10:00 N R Out of range\r\n"
                         "2026-03-02 10:30 X R Bad flag\r\n"
                         "\x01\x02\xff junk\r\n"
                         "2026-03-0";

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v)
        s += l + "|";
    return s;
}

} // namespace

TEST(CalendarFile, ReadsGoodLinesAndPassesOverBadOnes) {
    const auto book = features::ParseCalendar(Book);
    ASSERT_EQ(book.size(), 7u);
    EXPECT_EQ(book[0].Hour, 10);
    EXPECT_EQ(book[0].Minute, 30);
    EXPECT_TRUE(book[0].Remind);
    EXPECT_FALSE(book[2].Remind);
    EXPECT_EQ(book[2].Hour, -1);
    EXPECT_TRUE(book[3].Yearly);
    EXPECT_EQ(book[6].Text, "New year");
}

TEST(CalendarFile, RemindersOfTodayAndTomorrow) {
    struct Case {
        int y, m, d;
        bool military;
        std::string lines;
    };
    const Case cases[] = {
        {2026, 3, 2, true, "Today 08:05 Early train|Today 10:30 Dentist|Tomorrow Birthday|"},
        {2026, 3, 2, false, "Today 8:05am Early train|Today 10:30am Dentist|Tomorrow Birthday|"},
        {2026, 3, 1, true, "Tomorrow 08:05 Early train|Tomorrow 10:30 Dentist|"},
        {2019, 3, 3, true, ""},                            // before the yearly one began
        {2024, 2, 28, false, "Tomorrow 2:00pm Leap day|"}, // leap year
        {2023, 2, 28, true, ""},                           // no 29 February
        {2026, 12, 31, true, "Today 23:00 Year end|Tomorrow 00:15 New year|"},
        {2026, 6, 1, true, ""},
    };
    const auto book = features::ParseCalendar(Book);
    for (const auto& c : cases)
        EXPECT_EQ(Joined(features::Reminders(book, c.y, c.m, c.d, c.military)), c.lines)
            << c.y << "-" << c.m << "-" << c.d;
}
