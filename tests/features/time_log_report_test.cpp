// The time log's report: the tables chosen by the settings, their order, the
// time column, the dates accepted.
#include <gtest/gtest.h>

#include <string>

#include "features/utilities/time_log_report.h"

namespace {

// Each item and user has its launches, then its minutes; with these numbers the total is 280
// minutes, and JOHN and Chess hold 200 minutes each.
features::LogSummary Sample() {
    features::LogSummary s;
    s.Items = {{"Calc", 3, 5}, {"Chess", 1, 200}, {"Word", 2, 75}};
    s.Users = {{"ANNE", 2, 80}, {"JOHN", 4, 200}};
    return s;
}

// The names of a table's rows, in order, from the line after its rule.
std::string Rows(const std::vector<std::string>& lines, const std::string& heading) {
    // Finds the first line that starts with the heading and a space, skips it and its rule, then
    // takes each row's text up to the first double space until a blank line. A missing heading
    // leaves i past the end, so the result is "".
    std::string names;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind(heading + " ", 0) != 0)
        ++i;
    for (i += 2; i < lines.size() && !lines[i].empty(); ++i)
        names += lines[i].substr(0, lines[i].find("  ")) + ",";
    return names;
}

// A substring match in any line, so a time like "3:20" counts wherever it appears.
bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(TimeLogReport, TablesFollowTheChoice) {
    struct Case {
        int sort;
        bool times, items;
        std::string itemRows, userRows;
    };
    // Worked orders: by launches Calc (3), Word (2), Chess (1); by time Chess (200), Word (75),
    // Calc (5). With items off, no Item heading is found and Rows gives "".
    const Case cases[] = {
        {features::SortByName, true, true, "Calc,Chess,Word,", "ANNE,JOHN,"},
        {features::SortByLaunches, true, true, "Calc,Word,Chess,", "JOHN,ANNE,"},
        {features::SortByTime, false, true, "Chess,Word,Calc,", "JOHN,ANNE,"},
        {features::SortByName, true, false, "", "ANNE,JOHN,"},
    };
    for (const auto& c : cases) {
        features::LogReportChoice choice;
        choice.Sort = c.sort;
        choice.Times = c.times;
        choice.Items = c.items;
        const auto lines = features::ReportLines(Sample(), choice, "C:\\TSLOG.TXT");
        EXPECT_EQ(lines.front(), "Time Log Report") << c.sort;
        EXPECT_EQ(Rows(lines, "Item"), c.itemRows) << c.sort;
        EXPECT_EQ(Rows(lines, "User"), c.userRows) << c.sort;
        EXPECT_EQ(Holds(lines, "4:40"), c.times) << c.sort; // the total: 280 minutes
        EXPECT_EQ(Holds(lines, "3:20"), c.times) << c.sort; // JOHN's and Chess's time
        EXPECT_TRUE(Holds(lines, "Total")) << c.sort;
    }
}

TEST(TimeLogReport, TheHeadNamesTheLogTheFilterAndTheBadLines) {
    features::LogSummary s = Sample();
    s.BadLines = 3;
    features::LogReportChoice choice;
    choice.Title = "March";
    // The filter's fields are user, first date, last date and item text; an empty last date is
    // reported as "to last".
    choice.Filter = {"JOHN", "2026-03-01", "", "word"};
    const auto lines = features::ReportLines(s, choice, "C:\\LOGS\\A.TXT");
    EXPECT_EQ(lines[0], "March");
    EXPECT_EQ(lines[1], "Log: C:\\LOGS\\A.TXT");
    EXPECT_EQ(lines[2], "User: JOHN   Dates: 2026-03-01 to last   Items holding: word");
    EXPECT_TRUE(Holds(lines, "3 line(s)"));
    // An empty summary with the default choice still yields a report, saying there were no
    // launches.
    EXPECT_TRUE(Holds(features::ReportLines({}, {}, "X"), "(no launches)"));
}

TEST(TimeLogReport, DatesAndTimes) {
    struct Case {
        const char* date;
        bool ok;
    };
    // Empty is accepted; 1979 and 2100 are refused; 29 February passes only in leap years, 2000
    // included; the format must be exactly YYYY-MM-DD.
    const Case cases[] = {
        {"", true},
        {"2026-03-02", true},
        {"2000-02-29", true},
        {"2024-02-29", true},
        {"2026-02-29", false},
        {"2026-04-31", false},
        {"1979-12-31", false},
        {"2100-01-01", false},
        {"2026-3-02", false},
        {"2026/03/02", false},
        {"2026-03-0x", false},
        {"2026-13-01", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(features::ValidLogDate(c.date), c.ok) << c.date;
    // Minutes become h:mm with no cap on hours: 6001 is 100 hours and 1 minute.
    EXPECT_EQ(features::HoursAndMinutes(0), "0:00");
    EXPECT_EQ(features::HoursAndMinutes(75), "1:15");
    EXPECT_EQ(features::HoursAndMinutes(6001), "100:01");
}
