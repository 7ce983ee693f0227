// The time log's summary. A line is "YYYY-MM-DD HH:MM USER     Launch Title"
// or "... Return": the user in columns 18 to 25, the event from column 27.
// Anything else (a bad date or time, a cut line, binary junk) is counted as
// a bad line and passed over.
#include "features/utilities/time_log_summary.h"

#include <algorithm>
#include <map>

#include "common/text.h"
#include "features/dos_text.h"

namespace features {

namespace {

// One parsed log line. Minute counts from a fixed origin, so a return minus its launch gives the
// minutes spent even across midnight, month or year ends.
struct LogLine {
    std::string date; // "YYYY-MM-DD"
    long minute = 0;  // minutes from 1 March 0000
    std::string user;
    bool launch = false;
    std::string title;
};

// Expects month 1 to 12, which ParseLine checks first. Uses the Gregorian leap rule: 2000 is a
// leap year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Days from 1 March of year 0 to the date.
long DayNumber(int year, int month, int day) {
    // The count starts in March, so the leap day is the last day of a year and January and
    // February count with the year before. For 1 March, doy = (153*0+2)/5 + 1 - 1 = 0; for 1
    // January, the month term is 1+9 = 10, giving (1530+2)/5 = 306.
    if (month < 3) --year;
    const long era = year / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

// Only spaces are stripped. Other characters below 32 have already made the line bad.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool ParseLine(std::string_view s, LogLine& out) {
    // The fixed columns: at least 32 characters, so the event starting at index 26 has room for
    // "Return". The user occupies indexes 17 to 24, between the spaces at 16 and 25.
    if (s.size() < 32 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ' ' || s[25] != ' ')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!Digits(s, 0, 4, year) || !Digits(s, 5, 2, month) || !Digits(s, 8, 2, day) ||
        !Digits(s, 11, 2, hour) || !Digits(s, 14, 2, minute))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59)
        return false;
    // Any character below 32 (a tab, a stray CR, binary junk) makes the whole line bad.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32) return false;
    out.date = std::string(s.substr(0, 10));
    out.minute = DayNumber(year, month, day) * 1440 + hour * 60 + minute;
    out.user = std::string(Trimmed(s.substr(17, 8)));
    const std::string_view event = s.substr(26);
    if (event == "Return") {
        out.launch = false;
        // A user field of only spaces trims to empty, and the line counts as bad.
        return !out.user.empty();
    }
    // Accepts "Launch" alone or "Launch " with a title, and rejects "Launched". The title may trim
    // to empty.
    if (event.substr(0, 6) != "Launch" || (event.size() > 6 && event[6] != ' ')) return false;
    out.launch = true;
    out.title = std::string(Trimmed(event.substr(6)));
    return !out.user.empty();
}

// A std::map iterates in key order, so both vectors come out sorted by name, byte by byte and
// case-sensitive.
std::vector<LogTotals> Sorted(const std::map<std::string, LogTotals>& m) {
    std::vector<LogTotals> v;
    for (const auto& [name, t] : m)
        v.push_back(t);
    return v;
}

} // namespace

LogSummary SummariseTimeLog(std::string_view text, const LogFilter& filter) {
    LogSummary summary;
    std::map<std::string, LogTotals> items, users;
    std::map<std::string, LogLine> open; // each user's launch still without its return
    // Adds one launch and its minutes to the item's totals (keyed by title) and to the user's
    // totals. Operator[] creates a total the first time a key is seen.
    auto count = [&](const LogLine& launch, long minutes) {
        for (auto* m : {&items, &users}) {
            const std::string& key = m == &items ? launch.title : launch.user;
            LogTotals& t = (*m)[key];
            t.Name = key;
            ++t.Launches;
            t.Minutes += minutes;
        }
    };
    auto counts = [&](const LogLine& l) {
        if (!filter.User.empty() && !EqualNoCase(l.user, filter.User)) return false;
        // Dates are compared as strings, which orders correctly because "YYYY-MM-DD" has fixed
        // width.
        if (!filter.First.empty() && l.date < filter.First) return false;
        if (!filter.Last.empty() && l.date > filter.Last) return false;
        return ContainsNoCase(l.title, filter.Search);
    };
    for (std::string_view line : DosTextLines(text)) {
        // Blank lines are skipped without counting as bad.
        if (Trimmed(line).empty()) continue;
        LogLine l;
        if (!ParseLine(line, l)) {
            ++summary.BadLines;
            continue;
        }
        auto it = open.find(l.user);
        if (l.launch) {
            if (it != open.end()) {
                // A second launch by the same user closes the first one, which counts with 0
                // minutes.
                if (counts(it->second)) count(it->second, 0);
                open.erase(it);
            }
            open.emplace(l.user, l);
        } else if (it != open.end()) {
            // A return dated before its launch counts 0 minutes, never a negative number.
            const long spent = std::max(0L, l.minute - it->second.minute);
            if (counts(it->second)) count(it->second, spent);
            open.erase(it);
        }
    }
    // Launches still open at the end of the log count with 0 minutes.
    for (const auto& [user, launch] : open)
        if (counts(launch)) count(launch, 0);
    summary.Items = Sorted(items);
    summary.Users = Sorted(users);
    return summary;
}

} // namespace features
