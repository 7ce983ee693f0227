// The time log: with the KEEPLOG setting on, one line for every launch and
// one for every return to the menu, appended to the log file (LOGFILE; a
// name without a directory lies in the program directory; "TSLOG.TXT" there
// when the setting is empty). A DOS text file of lines such as
//
//   1994-01-05 10:23 JOHN     Launch Word Processor
//   1994-01-05 11:02 JOHN     Return
//
// date, time (24-hour), the user name in 8 columns ("-" when there is none),
// the event, and for a launch the item's title with its "~" line breaks as
// blanks. Control characters in a name or title become blanks: a line is
// always one line.
//
// Earlier lines are never touched: the file is opened and written at its
// end. A Ctrl-Z that ends the file is written over (DOS text ends there), and
// a last line without its CR LF gets one first, so that the new line stands
// on its own. A log that cannot be written is passed over in silence: the
// launch goes on.
//
// Several users log to one file: each append holds a lock on the whole file
// while it reads the end and writes, and the line goes in with one write at
// the file's end, so that lines written at the same moment never split each
// other or get lost; where the file system keeps no locks, the one write at
// the end still keeps them whole.
#include <array>
#include <cstdio>
#include <string>

#include "common/result.h"
#include "features/utilities/time_log_report.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"

namespace features {

namespace {

constexpr char CtrlZ = '\x1A';
constexpr std::uint32_t WholeFile = 0xFFFFFFFF; // the length of a lock on all of the file

// The text as one line's field: "~" and control characters are blanks.
std::string Field(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '~' || static_cast<unsigned char>(c) < 32 || c == '\x7F') c = ' ';
    return s;
}

std::string LogLine(int kind, std::string_view title) {
    sysclock::DateTime now = sysclock::Now();
    std::array<char, 24> stamp{};
    std::snprintf(stamp.data(), stamp.size(), "%04d-%02d-%02d %02d:%02d ", now.year, now.month,
                  now.day, now.hour, now.minute);
    std::string user =
        startup::State.UserName.empty() ? "-" : Field(startup::State.UserName.view());
    user.resize(8, ' ');
    std::string line = std::string(stamp.data()) + user + ' ';
    if (kind == 1) {
        line += "Launch";
        std::string t = Field(title);
        std::string_view trimmed = screen::TrimmedBlanks(t);
        if (!trimmed.empty()) line += ' ' + std::string(trimmed);
    } else {
        line += "Return";
    }
    return line + "\r\n";
}

// Where the new line goes in an open log of size bytes, and whether it must
// first end the last line. Reads the file's last two bytes.
int FindEnd(dos::Handle h, std::uint32_t size, std::uint32_t& at, bool& needsLineEnd) {
    at = size;
    needsLineEnd = false;
    if (size == 0) return 0;
    std::array<char, 2> tail{};
    std::uint32_t n = size >= 2 ? 2 : 1, done = 0;
    int r = dos::Seek(h, size - n);
    if (r == 0) r = dos::Read(h, tail.data(), n, done);
    if (r != 0 || done != n) return r != 0 ? r : result::ReadFault;
    char last = tail[n - 1];
    if (last == CtrlZ) {
        at = size - 1;
        if (at == 0) return 0;
        last = tail[0];
    }
    needsLineEnd = last != '\n';
    return 0;
}

int AppendLine(std::string_view path, std::string line) {
    dos::Handle h = -1;
    int r = dos::Open(path, dos::OpenReadWrite, h);
    // A log that is missing is made by the first to come; the others open it.
    if (r == result::FileNotFound) {
        r = dos::CreateNew(path, h);
        if (r == dos::FileExists) r = dos::Open(path, dos::OpenReadWrite, h);
    }
    if (r != 0) return r;
    // Each writer holds the whole file while it looks at the end and appends,
    // so that the lines of users who launch at the same moment follow each
    // other whole.
    const bool locked = dos::LockRegion(h, 0, WholeFile) == result::Ok;
    std::uint32_t size = 0, at = 0;
    bool needsLineEnd = false;
    r = dos::FileSize(h, size);
    if (r == 0) r = FindEnd(h, size, at, needsLineEnd);
    if (needsLineEnd) line = "\r\n" + line;
    // The Ctrl-Z is written over only under the lock: without one, another
    // writer's line may already follow it.
    if (r == 0 && at < size && locked) r = dos::SetFileSize(h, at);
    // One write at the end: where the file system keeps no locks, lines still
    // do not split each other.
    if (r == 0) r = dos::AppendWrite(h, line.data(), static_cast<std::uint32_t>(line.size()));
    if (locked) dos::UnlockRegion(h, 0, WholeFile);
    int c = dos::Close(h);
    return r != 0 ? r : c;
}

} // namespace

void WriteTimeLog(int kind, std::string_view title) {
    if (!screen::Settings.KeepLog) return;
    AppendLine(TimeLogPath(), LogLine(kind, title));
}

} // namespace features
