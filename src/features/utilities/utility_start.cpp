// The utility start-up service (AUTOREMIND=, at a fresh start): the
// reminders of the calendar file for today and tomorrow in a message box;
// with none, nothing is shown. A calendar file that cannot be read shows
// nothing either.
#include <algorithm>
#include <string>

#include "common/result.h"
#include "features/utilities/calendar_file.h"
#include "platform/clock/clock.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/services.h"
#include "ui/dialog.h"

namespace features {

namespace {

constexpr std::size_t MaxShown = 10;     // reminder lines in the box
constexpr std::size_t MaxLineCells = 60; // characters of one line

// The reminder lines the box may hold: at most MaxShown, fewer where the
// screen is too short for the box (eleven rows of its own, two a line).
std::size_t LinesThatFit() {
    const auto& l = screen::ScreenLayout;
    const int rows = (l.MaxY + 1) / l.CellHeight - 2;
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(rows - 11, 0) / 2), 2,
                                   MaxShown);
}

} // namespace

void UtilityStartService() {
    CalendarData data;
    if (LoadCalendar(CalendarPath("").view(), data) != result::Ok) return;
    const sysclock::DateTime now = sysclock::Now();
    std::vector<std::string> lines =
        Reminders(data.Appointments, now.year, now.month, now.day, screen::Settings.MilitaryTime);
    if (lines.empty()) return;
    const std::size_t fit = LinesThatFit();
    if (lines.size() > fit) {
        const std::size_t more = lines.size() - (fit - 1);
        lines.resize(fit - 1);
        lines.push_back("... and " + std::to_string(more) + " more");
    }
    std::size_t widest = 9;
    for (auto& l : lines) {
        for (char& c : l)
            if (static_cast<unsigned char>(c) >= 127) c = '?';
        if (l.size() > MaxLineCells) l.resize(MaxLineCells);
        widest = std::max(widest, l.size());
    }
    auto w = static_cast<std::int16_t>(widest + 6);
    if (w < 30) w = 30;
    if (w % 2 != 0) ++w;
    const auto rows = static_cast<std::int16_t>(lines.size());
    ui::BeginDialog(0, w, static_cast<std::int16_t>(rows * 2 + 11));
    ui::AddControl({.Kind = ui::CtlStaticText,
                    .Style = 1,
                    .X = 0,
                    .Y = 1,
                    .W = w,
                    .H = 2,
                    .Text = "Reminders"});
    for (std::int16_t i = 0; i < rows; ++i)
        ui::AddControl({.Kind = ui::CtlStaticText,
                        .X = 3,
                        .Y = static_cast<std::int16_t>(4 + 2 * i),
                        .H = 1,
                        .Text = lines[static_cast<std::size_t>(i)]});
    ui::AddOkButton(static_cast<std::int16_t>(w / 2 - 5), static_cast<std::int16_t>(rows * 2 + 6),
                    10);
    screen::Beep();
    ui::RunDialog("Press ENTER after you have read the reminders", true);
    ui::CloseDialog();
}

} // namespace features
