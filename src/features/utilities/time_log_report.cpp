// The report's text: a head naming the log and the choice, a table per item
// (with LOGTASK=Yes), a table per user and the total.
#include "features/utilities/time_log_report.h"

#include <algorithm>
#include <cstdio>

#include "features/dos_text.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace features {

namespace {

// Width of the name column: Padded cuts longer names to it, and the dash rule under each heading
// is one shorter so a blank stays before the counts.
constexpr std::size_t NameWidth = 40;
constexpr std::string_view DefaultLogName = "TSLOG.TXT";

// Cuts s to at most width characters, then pads it with blanks to exactly width, so every row's
// counts start in the same column.
std::string Padded(std::string_view s, std::size_t width) {
    std::string r(s.substr(0, width));
    r.resize(width, ' ');
    return r;
}

// The launches are right-aligned in 9 columns, and the time in 10 more only when times is set.
// Heading rows go through here with the words "Launches" and "Time", so the titles line up over
// the numbers.
std::string Row(std::string_view name, const std::string& launches, const std::string& time,
                bool times) {
    char counts[32];
    std::snprintf(counts, sizeof counts, "%9s", launches.c_str());
    std::string line = Padded(name, NameWidth) + counts;
    if (times) {
        char t[32];
        std::snprintf(t, sizeof t, "%10s", time.c_str());
        line += t;
    }
    return line;
}

// rows arrives by value, so sorting never reorders the summary. stable_sort keeps the incoming
// name order among ties: two users with 5 launches each stay alphabetical under SortByLaunches.
void Table(std::vector<std::string>& out, std::string_view heading, std::vector<LogTotals> rows,
           const LogReportChoice& c) {
    std::stable_sort(rows.begin(), rows.end(), [&](const LogTotals& a, const LogTotals& b) {
        if (c.Sort == SortByLaunches) return a.Launches > b.Launches;
        if (c.Sort == SortByTime) return a.Minutes > b.Minutes;
        return false; // the summary's rows come sorted by name
    });
    out.push_back(Row(heading, "Launches", "Time", c.Times));
    out.push_back(Row(std::string(NameWidth - 1, '-'), "--------", "-------", c.Times));
    for (const LogTotals& t : rows)
        out.push_back(Row(t.Name, std::to_string(t.Launches), HoursAndMinutes(t.Minutes), c.Times));
    // An empty table still gets its heading and rule, then this note. The blank line after it
    // separates the next table or the total.
    if (rows.empty()) out.push_back("(no launches)");
    out.emplace_back();
}

} // namespace

LogReportChoice ReportChoiceFromSettings() {
    const auto& s = screen::Settings;
    LogReportChoice c;
    c.Title = std::string(screen::TrimmedBlanks(s.LogReportTitle.view()));
    c.Filter.User = std::string(screen::TrimmedBlanks(s.LogUser.view()));
    c.Filter.First = std::string(screen::TrimmedBlanks(s.LogStartDate.view()));
    c.Filter.Last = std::string(screen::TrimmedBlanks(s.LogEndDate.view()));
    c.Filter.Search = std::string(screen::TrimmedBlanks(s.LogSearchString.view()));
    // Any LOGSORT above SortByTime becomes name order, so Table only ever meets the three known
    // values.
    c.Sort = s.LogSort <= SortByTime ? s.LogSort : SortByName;
    c.Times = s.LogTime;
    c.Items = s.LogTask;
    return c;
}

bool ValidLogDate(std::string_view d) {
    if (d.empty()) return true;
    int y = 0, m = 0, day = 0;
    // Each part must sit at a fixed position: "2024-02-29" passes, while "2024-2-29" fails on its
    // length of 9.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-' || !Digits(d, 0, 4, y) ||
        !Digits(d, 5, 2, m) || !Digits(d, 8, 2, day))
        return false;
    if (y < 1980 || y > 2099 || m < 1 || m > 12 || day < 1) return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Within 1980 to 2099, divisibility by 4 picks exactly the leap years. For example, 2023-02-29
    // fails because last is 28.
    const int last = m == 2 && y % 4 == 0 ? 29 : days[m - 1]; // 2000 is a leap year
    return day <= last;
}

std::string HoursAndMinutes(long minutes) {
    char s[32];
    // 135 minutes gives "2:15". Hours are not wrapped at 24, so 1500 minutes gives "25:00".
    std::snprintf(s, sizeof s, "%ld:%02ld", minutes / 60, minutes % 60);
    return s;
}

std::vector<std::string> ReportLines(const LogSummary& summary, const LogReportChoice& c,
                                     std::string_view logName) {
    std::vector<std::string> out;
    out.push_back(c.Title.empty() ? std::string(DefaultReportTitle) : c.Title);
    out.push_back("Log: " + std::string(logName));
    const LogFilter& f = c.Filter;
    out.push_back("User: " + (f.User.empty() ? std::string("all") : f.User) +
                  "   Dates: " + (f.First.empty() ? std::string("first") : f.First) + " to " +
                  (f.Last.empty() ? std::string("last") : f.Last) +
                  (f.Search.empty() ? std::string() : "   Items holding: " + f.Search));
    // Shown only when the summary counted skipped lines.
    if (summary.BadLines > 0)
        out.push_back(std::to_string(summary.BadLines) +
                      " line(s) of the log are no launch or return and were passed over.");
    out.emplace_back();
    if (c.Items) Table(out, "Item", summary.Items, c);
    Table(out, "User", summary.Users, c);
    // The total is summed from the user rows only, so it is the same whether or not the item table
    // is shown.
    int launches = 0;
    long minutes = 0;
    for (const LogTotals& t : summary.Users) {
        launches += t.Launches;
        minutes += t.Minutes;
    }
    out.push_back(Row("Total", std::to_string(launches), HoursAndMinutes(minutes), c.Times));
    return out;
}

PathText TimeLogPath() {
    std::string_view name = screen::TrimmedBlanks(screen::Settings.LogFile.view());
    // An empty or all-blank LOGFILE falls back to the default name.
    if (name.empty()) name = DefaultLogName;
    return screen::MakeFileName(screen::ProgramDirectory(), name, "");
}

} // namespace features
