// The calendar file's appointments and the reminders of a day.
#include "features/utilities/calendar_file.h"
#include "features/utilities/dos_text.h"
#include "features/utilities/month_grid.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace features {

namespace {

bool ParseLine(std::string_view s, Appointment& a) {
    if (s.size() < 20 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ' ' || s[18] != ' ' || (s.size() > 20 && s[20] != ' '))
        return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32) return false;
    if (!Digits(s, 0, 4, a.Year) || !Digits(s, 5, 2, a.Month) || !Digits(s, 8, 2, a.Day))
        return false;
    if (a.Year < FirstCalendarYear || a.Year > LastCalendarYear || a.Month < 1 || a.Month > 12 ||
        a.Day < 1 || a.Day > DaysInMonth(a.Year, a.Month))
        return false;
    if (s.substr(11, 5) == "--:--") {
        a.Hour = -1;
        a.Minute = 0;
    } else if (!Digits(s, 11, 2, a.Hour) || !Digits(s, 14, 2, a.Minute) || a.Hour > 23 ||
               a.Minute > 59) {
        return false;
    }
    if (s[17] != 'Y' && s[17] != 'N') return false;
    if (s[19] != 'R' && s[19] != '-') return false;
    a.Yearly = s[17] == 'Y';
    a.Remind = s[19] == 'R';
    a.Text = s.size() > 21 ? std::string(s.substr(21)) : std::string();
    return true;
}

std::string TimeText(const Appointment& a, bool military) {
    if (a.Hour < 0) return "";
    std::array<char, 16> b{};
    if (military)
        std::snprintf(b.data(), b.size(), "%02d:%02d ", a.Hour, a.Minute);
    else
        std::snprintf(b.data(), b.size(), "%d:%02d%s ", a.Hour % 12 == 0 ? 12 : a.Hour % 12,
                      a.Minute, a.Hour < 12 ? "am" : "pm");
    return b.data();
}

} // namespace

std::vector<Appointment> ParseCalendar(std::string_view text) {
    std::vector<Appointment> book;
    for (std::string_view line : DosTextLines(text)) {
        Appointment a;
        if (ParseLine(line, a)) book.push_back(a);
    }
    return book;
}

bool FallsOn(const Appointment& a, int year, int month, int day) {
    if (a.Month != month || a.Day != day) return false;
    return a.Yearly ? year >= a.Year : year == a.Year;
}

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
        for (const Appointment* a : due)
            lines.push_back(when + TimeText(*a, military) + a->Text);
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

} // namespace features
