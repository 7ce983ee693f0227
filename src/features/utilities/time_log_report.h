// The time log's report: the summary of the log as lines of text, chosen by
// the report settings (LOGREPORTTITLE= to LOGENDDATE=), and the log's file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "features/utilities/time_log_summary.h"

namespace features {

// The order of the report's rows (LOGSORT=).
constexpr int SortByName = 0;
constexpr int SortByLaunches = 1; // most launches first
constexpr int SortByTime = 2;     // most time first

// What the report shows, as the settings give it.
struct LogReportChoice {
    std::string Title; // LOGREPORTTITLE=; empty: "Time Log Report"
    LogFilter Filter;  // LOGUSER=, LOGSTARTDATE=, LOGENDDATE=, LOGSEARCHSTRING=
    int Sort = SortByName;
    bool Times = true; // LOGTIME=: the time spent is shown
    bool Items = true; // LOGTASK=: the table per item is shown (the one per user always)
};

constexpr std::string_view DefaultReportTitle = "Time Log Report";

LogReportChoice ReportChoiceFromSettings();

// True for an empty text or a real date "YYYY-MM-DD" from 1980 to 2099.
bool ValidLogDate(std::string_view date);

// "H:MM" for minutes.
std::string HoursAndMinutes(long minutes);

// The report's lines for the summary of the log named logName.
std::vector<std::string> ReportLines(const LogSummary& summary, const LogReportChoice& choice,
                                     std::string_view logName);

// The time log file: LOGFILE= (a name without a directory lies in the
// program directory), "TSLOG.TXT" in the program directory when empty.
PathText TimeLogPath();

} // namespace features
