// The calendar file's appointments and the reminders of a day.
#include "features/utilities/calendar_file.h"
#include "features/dos_text.h"
#include "features/utilities/month_grid.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/result.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace features {

namespace {

// Used by CalendarPath only when both the given name and the setting are blank after trimming.
constexpr std::string_view DefaultCalendarName = "TSCAL.TXT";
// 1u << 20 is 1,048,576 bytes; LoadCalendar checks it before allocating the read buffer.
constexpr std::uint32_t MaxCalendarBytes = 1u << 20;
// Matched without regard to case when read, but always written back in this form.
constexpr std::string_view FirstDayKey = "FIRSTDAY=";
// Indexed by weekday 0 Sunday to 6 Saturday, the same numbering as CalendarData::FirstWeekday, so
// one table serves both reading and writing the FIRSTDAY line.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

bool ValidDate(int year, int month, int day) {
    return year >= FirstCalendarYear && year <= LastCalendarYear && month >= 1 && month <= 12 &&
           day >= 1 && day <= DaysInMonth(year, month);
}

// Fixed columns: year 0-3, '-' at 4, month 5-6, '-' at 7, day 8-9, time 11-15, Y or N at 17, R or
// - at 19, and the text from 21 after a space at 20. Fields of a may be partly set when this
// returns false; the caller then discards a.
bool ParseLine(std::string_view s, Appointment& a) {
    // The separators are checked before any digits are read, so every later index lies inside the
    // 20 characters this test guarantees.
    if (s.size() < 20 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ' ' || s[18] != ' ' || (s.size() > 20 && s[20] != ' '))
        return false;
    // Any control character, a tab included, rejects the line, so it is kept verbatim instead of
    // becoming an appointment.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32) return false;
    if (!Digits(s, 0, 4, a.Year) || !Digits(s, 5, 2, a.Month) || !Digits(s, 8, 2, a.Day))
        return false;
    if (!ValidDate(a.Year, a.Month, a.Day)) return false;
    // No time is stored as Hour -1 with Minute 0, which SortKey and the time sorts place before
    // every timed entry of the day.
    if (s.substr(11, 5) == "--:--") {
        a.Hour = -1;
        a.Minute = 0;
    } else if (!Digits(s, 11, 2, a.Hour) || !Digits(s, 14, 2, a.Minute) || a.Hour > 23 ||
               a.Minute > 59) {
        return false;
    }
    // Only the upper-case letters are accepted; "y" or "r" turn the line into a kept line.
    if (s[17] != 'Y' && s[17] != 'N') return false;
    if (s[19] != 'R' && s[19] != '-') return false;
    a.Yearly = s[17] == 'Y';
    a.Remind = s[19] == 'R';
    // A line of exactly 21 characters gives empty text; trailing spaces of the text are kept.
    a.Text = s.size() > 21 ? std::string(s.substr(21)) : std::string();
    return true;
}

// The weekday of a "FIRSTDAY=" line, -1 when the line is none.
int FirstDayLine(std::string_view s) {
    // At least one character must follow the key, and it must be a full day name in any case:
    // "firstday=monday" gives 1, "FIRSTDAY=Mon" gives -1.
    if (s.size() <= FirstDayKey.size() ||
        !EqualNoCase(s.substr(0, FirstDayKey.size()), FirstDayKey))
        return -1;
    const std::string_view name = s.substr(FirstDayKey.size());
    for (std::size_t d = 0; d < DayNames.size(); ++d)
        if (EqualNoCase(name, DayNames[d])) return static_cast<int>(d);
    return -1;
}

// Inverse of ParseLine: the fixed part is always 20 characters, so a parsed line with its text
// comes back unchanged, and empty text yields a bare 20-character line that ParseLine still
// accepts.
std::string LineOf(const Appointment& a) {
    std::array<char, 32> b{};
    if (a.Hour < 0)
        std::snprintf(b.data(), b.size(), "%04d-%02d-%02d --:-- %c %c", a.Year, a.Month, a.Day,
                      a.Yearly ? 'Y' : 'N', a.Remind ? 'R' : '-');
    else
        std::snprintf(b.data(), b.size(), "%04d-%02d-%02d %02d:%02d %c %c", a.Year, a.Month, a.Day,
                      a.Hour, a.Minute, a.Yearly ? 'Y' : 'N', a.Remind ? 'R' : '-');
    std::string line = b.data();
    if (!a.Text.empty()) line += ' ' + a.Text;
    return line;
}

// Mixed-radix key: Hour + 1 maps no-time (-1) to 0, so timeless entries sort first, and 23:59
// gives 1439, below the day's 25 * 60. 2026-03-02 10:30 gives 1,264,371,000 + 690; even year 2099
// stays near 1.31 billion, inside a 32-bit int.
int SortKey(const Appointment& a) {
    return ((a.Year * 13 + a.Month) * 32 + a.Day) * 25 * 60 + (a.Hour + 1) * 60 + a.Minute;
}

// Only spaces are trimmed; tabs stay.
std::string_view Blanked(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// A number of 1 to maxDigits digits at the front of s, taken off s.
bool TakeNumber(std::string_view& s, std::size_t maxDigits, int& value) {
    // The whole digit run is counted first, so a run longer than maxDigits fails rather than being
    // split: "20261" as a year fails, and leading zeros count, so "002" as a month fails.
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9')
        ++n;
    if (n == 0 || n > maxDigits) return false;
    // The run is all digits here, so Digits' result needs no check.
    Digits(s, 0, n, value);
    s.remove_prefix(n);
    return true;
}

} // namespace

// FirstWeekday and the kept lines are dropped.
std::vector<Appointment> ParseCalendar(std::string_view text) {
    return ParseCalendarData(text).Appointments;
}

// Each line is tried as an appointment, then as FIRSTDAY, and otherwise kept verbatim; a later
// FIRSTDAY line overrides an earlier one, and duplicate appointments are all kept.
CalendarData ParseCalendarData(std::string_view text) {
    CalendarData data;
    for (std::string_view line : AllDosTextLines(text)) {
        Appointment a;
        if (ParseLine(line, a))
            data.Appointments.push_back(std::move(a));
        else if (const int d = FirstDayLine(line); d >= 0)
            data.FirstWeekday = d;
        else
            data.Kept.emplace_back(line);
    }
    return data;
}

std::string CalendarText(const CalendarData& data) {
    std::string out;
    // Sunday is not written because it is the parse default, so a file's "FIRSTDAY=Sunday" line
    // disappears on save yet reloads the same; values outside 1 to 6 write nothing.
    if (data.FirstWeekday > 0 && data.FirstWeekday < 7)
        out += std::string(FirstDayKey) +
               std::string(DayNames[static_cast<std::size_t>(data.FirstWeekday)]) + "\r\n";
    // Pointers are sorted so data keeps file order; stable_sort keeps equal keys in file order.
    std::vector<const Appointment*> order;
    for (const Appointment& a : data.Appointments)
        order.push_back(&a);
    std::stable_sort(order.begin(), order.end(), [](const Appointment* p, const Appointment* q) {
        return SortKey(*p) < SortKey(*q);
    });
    for (const Appointment* a : order)
        out += LineOf(*a) + "\r\n";
    // Kept lines always go last, wherever they stood in the file.
    for (const std::string& k : data.Kept)
        out += k + "\r\n";
    return out;
}

// A yearly entry matches from its own year onward, never before; a yearly 29 February matches only
// years that have that day.
bool FallsOn(const Appointment& a, int year, int month, int day) {
    if (a.Month != month || a.Day != day) return false;
    return a.Yearly ? year >= a.Year : year == a.Year;
}

// 12-hour form: hour 0 gives "12:05am", 12 gives "12:05pm", 13 gives "1:05pm"; military pads to
// "09:05".
std::string AppointmentTime(const Appointment& a, bool military) {
    if (a.Hour < 0) return "";
    std::array<char, 16> b{};
    if (military)
        std::snprintf(b.data(), b.size(), "%02d:%02d", a.Hour, a.Minute);
    else
        std::snprintf(b.data(), b.size(), "%d:%02d%s", a.Hour % 12 == 0 ? 12 : a.Hour % 12,
                      a.Minute, a.Hour < 12 ? "am" : "pm");
    return b.data();
}

// The outputs change only when the whole text reads; a short year such as "26" reaches ValidDate
// as it stands.
bool ReadTypedDate(std::string_view s, int& year, int& month, int& day) {
    s = Blanked(s);
    int y = 0, m = 0, d = 0;
    // Spaces inside are not skipped, so "2026 - 3 - 2" fails.
    if (!TakeNumber(s, 4, y) || s.empty() || s.front() != '-') return false;
    s.remove_prefix(1);
    if (!TakeNumber(s, 2, m) || s.empty() || s.front() != '-') return false;
    s.remove_prefix(1);
    if (!TakeNumber(s, 2, d) || !s.empty()) return false;
    if (!ValidDate(y, m, d)) return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool ReadTypedTime(std::string_view s, int& hour, int& minute) {
    s = Blanked(s);
    if (s.empty() || s == "--:--") {
        hour = -1;
        minute = 0;
        return true;
    }
    int h = 0, m = 0;
    if (!TakeNumber(s, 2, h)) return false;
    if (!s.empty() && s.front() == ':') {
        s.remove_prefix(1);
        if (s.size() < 2 || !TakeNumber(s, 2, m)) return false;
    }
    s = Blanked(s);
    if (!s.empty()) {
        // OR with 0x20 folds an upper-case letter to lower case, so "PM", "pm", "P" and "p" read
        // alike; with a suffix the hour must be 1 to 12.
        const char c = static_cast<char>(s.front() | 0x20);
        if ((c != 'a' && c != 'p') || (s.size() > 1 && (s.size() != 2 || (s[1] | 0x20) != 'm')) ||
            h < 1 || h > 12)
            return false;
        // 12am becomes 0, 12pm stays 12, 1pm becomes 13.
        h = h % 12 + (c == 'p' ? 12 : 0);
    }
    // Without a suffix any hour 0 to 23 is taken.
    if (h > 23 || m > 59) return false;
    hour = h;
    minute = m;
    return true;
}

// Two passes: the given day, then the next, whose date is rolled over after the first pass, so
// 2026-12-31 is followed by 2027-01-01. Only entries marked to remind are listed, timeless ones
// first since -1 * 60 sorts low.
std::vector<std::string> Reminders(const std::vector<Appointment>& book, int year, int month,
                                   int day, bool military) {
    std::vector<std::string> lines;
    int y = year, m = month, d = day;
    for (const char* when : {"Today ", "Tomorrow "}) {
        std::vector<const Appointment*> due;
        for (const Appointment& a : book)
            if (a.Remind && FallsOn(a, y, m, d)) due.push_back(&a);
        std::stable_sort(due.begin(), due.end(), [](const Appointment* p, const Appointment* q) {
            return p->Hour * 60 + p->Minute < q->Hour * 60 + q->Minute;
        });
        for (const Appointment* a : due) {
            const std::string time = AppointmentTime(*a, military);
            // An empty time adds no space, giving "Tomorrow Christmas Eve".
            lines.push_back(when + (time.empty() ? time : time + " ") + a->Text);
        }
        if (++d > DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    return lines;
}

PathText CalendarPath(std::string_view name) {
    name = screen::TrimmedBlanks(name);
    if (name.empty()) name = screen::TrimmedBlanks(screen::Settings.CalendarFile.view());
    if (name.empty()) name = DefaultCalendarName;
    return screen::MakeFileName(screen::ProgramDirectory(), name, "");
}

int LoadCalendar(std::string_view path, CalendarData& data) {
    // Reset first so every return, errors included, leaves at least an empty calendar.
    data = CalendarData{};
    dos::Handle h = -1;
    const int rc = dos::Open(path, dos::OpenRead, h);
    if (rc == 2) return result::Ok; // no file yet: an empty calendar
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0;
    dos::FileSize(h, size);
    if (size > MaxCalendarBytes) {
        dos::Close(h);
        return result::OutOfMemory;
    }
    // done may be less than size; the text is cut to what was read.
    std::string text(size, '\0');
    std::uint32_t done = 0;
    const int read = size > 0 ? dos::Read(h, text.data(), size, done) : result::Ok;
    // Closed before the read's result is checked, so a failed read still releases the handle.
    dos::Close(h);
    if (read != result::Ok) return read;
    text.resize(done);
    data = ParseCalendarData(text);
    return result::Ok;
}

// CalendarText rewrites the file in its sorted form, FIRSTDAY line first and kept lines last.
int SaveCalendar(std::string_view path, const CalendarData& data) {
    return dos::WriteWholeFile(path, CalendarText(data));
}

} // namespace features
