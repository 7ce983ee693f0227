// The time log's summary on a fixture log with known totals: pairing of
// launches and returns per user, filters by user and dates, bad lines.
#include <gtest/gtest.h>

#include <string>

#include "features/utilities/time_log_summary.h"

namespace {

// JOHN: Word 10:00-10:45 (45), Chess 11:00-11:30 (30), Word over midnight
// 23:50-00:20 (30). MARY: Word 10:10-12:10 (120), Chess launched and never
// back. "-" (no user): Calc 09:00-09:05 (5). A second launch by JOHN before
// his return leaves the first without time. Bad lines between.
const std::string Fixture = "2026-03-02 09:00 -        Launch Calc\r\n"
                            "2026-03-02 09:05 -        Return\r\n"
                            "2026-03-02 10:00 JOHN     Launch Word Processor\r\n"
                            "2026-03-02 10:10 MARY     Launch Word Processor\r\n"
                            "2026-03-02 10:45 JOHN     Return\r\n"
                            "2026-02-30 10:50 JOHN     Launch Bad Date\r\n"
                            "2026-03-02 25:00 JOHN     Launch Bad Time\r\n"
                            "\x01\x02junk\xff\xfe\r\n"
                            "2026-03-02 10:5\r\n"
                            "2026-03-02 11:00 JOHN     Launch Chess\r\n"
                            "2026-03-02 11:30 JOHN     Return\r\n"
                            "2026-03-02 12:10 MARY     Return\r\n"
                            "2026-03-02 13:00 MARY     Launch Chess\r\n"
                            "2026-03-03 08:00 JOHN     Launch Chess\r\n"
                            "2026-03-03 23:50 JOHN     Launch Word Processor\r\n"
                            "2026-03-04 00:20 JOHN     Return\r\n"
                            "\x1A"
                            "2026-03-04 01:00 JOHN     Launch After The End\r\n";

// Builds "Name:Launches/Minutes " for each total in the order the summary lists them, with a
// trailing blank, so an empty list gives "" as the "nobody" cases expect.
std::string Totals(const std::vector<features::LogTotals>& v) {
    std::string s;
    for (const auto& t : v)
        s += t.Name + ":" + std::to_string(t.Launches) + "/" + std::to_string(t.Minutes) + " ";
    return s;
}

} // namespace

// Each case runs the whole fixture through one filter. For example, "all" gives Word Processor
// 3/195: JOHN's 45 plus MARY's 120 plus JOHN's 30 over midnight. Chess gets 3 launches but only 30
// minutes, because MARY's launch never returns and JOHN's 08:00 launch is overtaken by his next
// one.
TEST(TimeLogSummary, TotalsPerItemAndUser) {
    struct Case {
        const char* name;
        features::LogFilter filter;
        std::string items;
        std::string users;
    };
    // The user filter matches a whole name regardless of case, so "john" finds JOHN but "JO" finds
    // nobody. The item filter matches part of a title regardless of case.
    const Case cases[] = {
        {"all", {}, "Calc:1/5 Chess:3/30 Word Processor:3/195 ", "-:1/5 JOHN:4/105 MARY:2/120 "},
        {"JOHN", {"JOHN", "", "", ""}, "Chess:2/30 Word Processor:2/75 ", "JOHN:4/105 "},
        {"from 3 March",
         {"", "2026-03-03", "", ""},
         "Chess:1/0 Word Processor:1/30 ",
         "JOHN:2/30 "},
        {"2 March only",
         {"", "2026-03-02", "2026-03-02", ""},
         "Calc:1/5 Chess:2/30 Word Processor:2/165 ",
         "-:1/5 JOHN:2/75 MARY:2/120 "},
        {"nobody", {"ANNE", "", "", ""}, "", ""},
        {"items holding \"word\"",
         {"", "", "", "word"},
         "Word Processor:3/195 ",
         "JOHN:2/75 MARY:1/120 "},
        {"john's chess", {"john", "", "", "CHESS"}, "Chess:2/30 ", "JOHN:2/30 "},
        {"JO is no user", {"JO", "", "", ""}, "", ""},
    };
    for (const auto& c : cases) {
        const features::LogSummary s = features::SummariseTimeLog(Fixture, c.filter);
        EXPECT_EQ(Totals(s.Items), c.items) << c.name;
        EXPECT_EQ(Totals(s.Users), c.users) << c.name;
        // The count of bad lines stays at 4 under every filter: the bad date, the bad hour, the
        // junk and the cut line. The launch after the Ctrl-Z is neither counted nor bad, which
        // keeps JOHN at 4 launches.
        EXPECT_EQ(s.BadLines, 4) << c.name;
    }
}

TEST(TimeLogSummary, EmptyAndCutLogs) {
    EXPECT_TRUE(features::SummariseTimeLog("", {}).Items.empty());
    // The cut last line counts as the one bad line, leaving the Word launch unreturned at 0
    // minutes.
    const features::LogSummary cut =
        features::SummariseTimeLog("2026-03-02 10:00 JOHN     Launch Word\r\n2026-03-02 10:3", {});
    EXPECT_EQ(Totals(cut.Items), "Word:1/0 ");
    EXPECT_EQ(cut.BadLines, 1);
}
