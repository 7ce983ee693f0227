// The calendar file's appointments and the reminders of a day and the next.
#include <gtest/gtest.h>

#include <string>

#include "features/utilities/calendar_file.h"

namespace {

// Each good line is a date, a time or "--:--", a Y/N yearly flag, an R/- reminder flag and the
// text; the first seven lines are good, and the next six (a day or time that does not exist, a
// year past 2099, a bad flag, junk and a line cut short) must be passed over.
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

// Every line gets its own trailing "|", so no lines give "" and two give "a|b|".
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v)
        s += l + "|";
    return s;
}

} // namespace

// Appointments keep the file's order, so Dentist stays ahead of Early train here; "--:--" reads as
// Hour -1.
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

// Today's reminders come first, then tomorrow's, each by time: on 2026-03-02 Early train (08:05)
// comes before Dentist (10:30) though the file lists Dentist first; Not reminded stays out because
// of its "-" flag; the yearly Birthday from 2020-03-03 shows as tomorrow.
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
    // Parsed once and shared by every case.
    const auto book = features::ParseCalendar(Book);
    for (const auto& c : cases)
        EXPECT_EQ(Joined(features::Reminders(book, c.y, c.m, c.d, c.military)), c.lines)
            << c.y << "-" << c.m << "-" << c.d;
}

// The whole file read and written back: the appointments by date and time,
// the first weekday, and every line that is no appointment as it was.
TEST(CalendarFile, WritesBackWhatItCannotRead) {
    // A 5000-character line must neither stop the reading nor be cut: it is kept as a line, and an
    // appointment whose text is that long still counts.
    const std::string overlong(5000, 'z');
    const std::string text = "2026-03-02 10:30 N R Dentist\r\n"
                             "FIRSTDAY=wednesday\r\n"
                             "\x01\x02\xff junk\r\n"
                             "2020-03-03 --:-- Y R Birthday\n" +
                             overlong +
                             "\r\n"
                             "2026-02-29 10:00 N R No such day\r\n"
                             "FIRSTDAY=Someday\r\n"
                             "2026-03-02 08:05 N - " +
                             overlong + "\r\n2026-03-0";
    // "wednesday" is read whatever its case, and the unreadable "FIRSTDAY=Someday" stays an
    // ordinary line.
    const features::CalendarData data = features::ParseCalendarData(text);
    EXPECT_EQ(data.FirstWeekday, 3);
    // Dentist, Birthday (ended by a bare "\n") and the long 08:05 line; the 29 February of 2026
    // does not exist.
    ASSERT_EQ(data.Appointments.size(), 3u);
    // Written back: the FIRSTDAY line first, then the appointments sorted by date and time, then
    // every other line in its old order, each ended by "\r\n", including the last line that had no
    // ending.
    EXPECT_EQ(features::CalendarText(data), "FIRSTDAY=Wednesday\r\n"
                                            "2020-03-03 --:-- Y R Birthday\r\n"
                                            "2026-03-02 08:05 N - " +
                                                overlong +
                                                "\r\n"
                                                "2026-03-02 10:30 N R Dentist\r\n"
                                                "\x01\x02\xff junk\r\n" +
                                                overlong +
                                                "\r\n"
                                                "2026-02-29 10:00 N R No such day\r\n"
                                                "FIRSTDAY=Someday\r\n"
                                                "2026-03-0\r\n");
    // Read again, the text is the same.
    EXPECT_EQ(features::CalendarText(features::ParseCalendarData(features::CalendarText(data))),
              features::CalendarText(data));
    // Empty data writes no FIRSTDAY line at all.
    EXPECT_EQ(features::CalendarText({}), "");
}

// Years 1980 to 2099 are taken, with spaces around and one-digit months or days; 1900 is no leap
// year, 2000 is one.
TEST(CalendarFile, ReadsTypedDates) {
    struct Case {
        const char* typed;
        bool ok;
        int y, m, d;
    };
    const Case cases[] = {
        {"2026-03-02", true, 2026, 3, 2},  {" 2026-3-2 ", true, 2026, 3, 2},
        {"2000-02-29", true, 2000, 2, 29}, {"1900-02-29", false, 0, 0, 0},
        {"2026-02-29", false, 0, 0, 0},    {"1980-01-01", true, 1980, 1, 1},
        {"1979-12-31", false, 0, 0, 0},    {"2099-12-31", true, 2099, 12, 31},
        {"2100-01-01", false, 0, 0, 0},    {"2026-13-01", false, 0, 0, 0},
        {"2026-00-10", false, 0, 0, 0},    {"2026-03-", false, 0, 0, 0},
        {"2026-03-02x", false, 0, 0, 0},   {"", false, 0, 0, 0},
        {"02-03-2026", false, 0, 0, 0},    {"2026-003-02", false, 0, 0, 0},
    };
    // The date is packed as y*10000+m*100+d so that one check covers all three, e.g. 2026, 3, 2
    // gives 20260302.
    for (const auto& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(features::ReadTypedDate(c.typed, y, m, d), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.typed;
        }
    }
}

// Times are 24-hour, or 12-hour with a, am, p or pm in either case and with or without a space;
// 12am is 0 and 12pm is 12; empty or "--:--" means no time (hour -1); 13 with pm, 0 with am,
// one-digit minutes and a bare "123" are refused.
TEST(CalendarFile, ReadsTypedTimes) {
    struct Case {
        const char* typed;
        bool ok;
        int hour, minute;
    };
    const Case cases[] = {
        {"13:05", true, 13, 5},   {"0:00", true, 0, 0},     {"23:59", true, 23, 59},
        {"1:05pm", true, 13, 5},  {"1:05 PM", true, 13, 5}, {"12:30am", true, 0, 30},
        {"12:00pm", true, 12, 0}, {"9a", true, 9, 0},       {"11:15p", true, 23, 15},
        {"", true, -1, 0},        {"--:--", true, -1, 0},   {"24:00", false, 0, 0},
        {"12:60", false, 0, 0},   {"13:00pm", false, 0, 0}, {"0:30am", false, 0, 0},
        {"1:5", false, 0, 0},     {"1:05x", false, 0, 0},   {"noon", false, 0, 0},
        {"1:05pmm", false, 0, 0}, {"123", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Both start at 7 so that an accepted read has to set them; packed as h*100+m, no time
        // gives -100.
        int h = 7, m = 7;
        EXPECT_EQ(features::ReadTypedTime(c.typed, h, m), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(h * 100 + m, c.hour * 100 + c.minute) << c.typed;
        }
    }
}

// A Ctrl-Z inside the file (binary junk) ends nothing: the appointments after
// it are read and its line is kept; Ctrl-Zs at the very end are dropped.
TEST(CalendarFile, ReadsPastAControlZ) {
    // The \x1A inside starts a junk line that is kept; the one at the end is dropped.
    const features::CalendarData data = features::ParseCalendarData(
        "2026-03-05 --:-- N - Later\r\n\x1Ajunk\r\n2026-03-02 10:30 N R Dentist\r\n\x1A");
    // Dentist is sorted ahead of Later, and the junk line follows the appointments.
    EXPECT_EQ(features::CalendarText(data), "2026-03-02 10:30 N R Dentist\r\n"
                                            "2026-03-05 --:-- N - Later\r\n\x1Ajunk\r\n");
}
