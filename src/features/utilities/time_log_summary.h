// The time log's summary: each launch paired with the next return of the
// same user, and per item and per user the number of launches and the
// minutes spent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace features {

struct LogTotals {
    std::string Name; // the item's title, or the user ("-": no user name)
    int Launches = 0;
    long Minutes = 0; // launches with no later return add no time
};

// Which launches count: the user's only (letter case aside; empty: all users), those on days
// from First to Last ("YYYY-MM-DD"; empty: no bound), and those of items
// whose title holds Search (letter case aside; empty: every item).
struct LogFilter {
    std::string User;
    std::string First;
    std::string Last;
    std::string Search;
};

struct LogSummary {
    std::vector<LogTotals> Items; // sorted by name
    std::vector<LogTotals> Users; // sorted by name
    int BadLines = 0;             // lines that are no launch or return; passed over
};

// Reads the log's DOS text (lines as the launches write them; Ctrl-Z ends
// it). A return pairs with the last open launch of its user; a launch that
// follows an open one of the same user leaves that one without time.
LogSummary SummariseTimeLog(std::string_view text, const LogFilter& filter);

} // namespace features
