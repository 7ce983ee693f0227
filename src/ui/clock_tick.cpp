#include "ui/clock_tick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/events.h"
#include "ui/pointer.h"

namespace ui {

bool BlankInhibit = false;
bool (*NetworkPollHook)() = nullptr;
void (*BlankScreenHook)() = nullptr;
void (*DialogRedrawHook)() = nullptr;

namespace {

// ClockStamp and IdleDeadline before the clock is drawn, and an IdleDeadline
// that is not armed.
constexpr double NotYet = 100.0;
constexpr std::uint16_t NoPollYet = 100;

// The time at the right end of the status bar; the date too at midnight and
// when the clock has not been drawn since the bar was.
void DrawClock(int hour, int minute) {
    const auto& l = screen::ScreenLayout;
    const int cell = l.CellWidth;
    const int b = l.PageY + l.PageHeight; // the status bar starts at b + 2
    MouseHide();
    screen::SelectFill(screen::Colour(screen::RoleStatusBar));
    graph::SetColor(screen::Colour(screen::RoleStatusText));
    graph::Bar(l.MaxX - 9 * cell, b + 2, l.MaxX - cell, l.MaxY);
    Text<40> t = screen::FormatTime(static_cast<std::uint16_t>(hour),
                                    static_cast<std::uint16_t>(minute), true);
    const auto tl = static_cast<int>(t.size());
    screen::CentreText(static_cast<std::int16_t>(l.MaxX - (tl + 1) * cell),
                       static_cast<std::int16_t>(b + 1), static_cast<std::int16_t>(tl * cell),
                       l.MenuBarHeight, t);
    if ((hour == 0 && minute == 0) || ClockStamp == NotYet) {
        graph::Bar(cell, b + 2, l.MaxX - 9 * cell - 1, l.MaxY);
        Text<40> d = screen::TodayText();
        screen::CentreText(static_cast<std::int16_t>(cell), static_cast<std::int16_t>(b + 1),
                           static_cast<std::int16_t>(static_cast<int>(d.size()) * cell),
                           l.MenuBarHeight, d);
    }
    MouseShow();
}

// Every five seconds in network mode. The second of the last check is kept
// in 16 bits, and the additions wrap as they do there: a check that would
// fall past second 59 is made due at once instead.
void NetworkPoll(std::uint16_t second) {
    auto& last = LastPollSecond;
    if (static_cast<std::uint16_t>(last + 5) <= second) {
        if (NetworkPollHook && NetworkPollHook()) MouseEventMask = EvMoved;
        last = second;
    } else if (last == NoPollYet || second < last) {
        last = second;
        if (second + 5 > 59) last = static_cast<std::uint16_t>(second - 59);
    }
}

// The stamp of a second of the hour, made as the tick makes it.
double StampOf(int second) {
    return second / 60 + (second % 60) / 100.0;
}

// The first second of the hour whose stamp reaches a stamp below 60: the
// tick in that second is the first to find it reached.
int FirstSecondReaching(double stamp) {
    const double minute = std::floor(stamp);
    const int near =
        static_cast<int>(minute) * 60 + static_cast<int>(std::lround((stamp - minute) * 100.0));
    for (int second = near - 1; second <= near + 1; ++second)
        if (StampOf(second) >= stamp) return second;
    return near + 2;
}

} // namespace

void ClockTick() {
    const sysclock::DateTime now = sysclock::Now();

    if (static_cast<int>(ClockStamp) != now.minute && screen::StatusClockShown &&
        startup::TimerEnabled)
        DrawClock(now.hour, now.minute);

    ClockStamp = now.minute + now.second / 100.0;

    if (startup::NetworkMode) NetworkPoll(static_cast<std::uint16_t>(now.second));

    if (ClockStamp >= IdleDeadline && screen::BlankInterval > 0 && !BlankInhibit) {
        if (BlankScreenHook) {
            BlankScreenHook();
            if (DialogOpenHook && DialogOpenHook() && DialogRedrawHook) DialogRedrawHook();
            MouseEventMask = EvIdleTimeout;
            return;
        }
    }

    // After the clock wraps to a new hour, a deadline set an hour ahead
    // comes back within reach. The mark of a deadline that is not armed
    // stays as it is: the full redraw sets it while the loop waits, and
    // bringing it back would start the blanker at minute 40.
    if (IdleDeadline != NotYet && IdleDeadline >= 60 && IdleDeadline - 60 >= ClockStamp)
        IdleDeadline -= 60;
}

void RestartIdleTimer() {
    ClockTick();
    IdleDeadline = ClockStamp + screen::BlankInterval;
    // An armed deadline never takes the value of the "not armed" mark: where
    // the next tick would bring it back an hour, that is done now; otherwise
    // the next value up stands for it (and is reached a second later at most).
    if (IdleDeadline == NotYet) {
        if (IdleDeadline - 60 >= ClockStamp)
            IdleDeadline -= 60;
        else
            IdleDeadline = std::nextafter(NotYet, 2 * NotYet);
    }
}

std::uint32_t MsUntilTickDue() {
    const sysclock::DateTime now = sysclock::Now();
    const auto intoSecond = static_cast<std::uint32_t>(now.hundredths * 10);
    std::uint32_t due = 60000 - (static_cast<std::uint32_t>(now.second) * 1000 + intoSecond);
    if (startup::NetworkMode) {
        // The check falls five seconds after the last one. It can be due at
        // once (as the wrap of its count makes it); a tick that starts the
        // count afresh (the first, or one in a new minute) is due at once; a
        // count that would pass :59 waits for the minute.
        const auto next = static_cast<std::uint16_t>(LastPollSecond + 5);
        if (next <= now.second || LastPollSecond == NoPollYet || now.second < LastPollSecond)
            return 1;
        if (next <= 59)
            due = std::min(due, static_cast<std::uint32_t>(next - now.second) * 1000 - intoSecond);
    }
    // A deadline of 60 and more lies beyond the hour; it is brought back at
    // the tick of minute 0, which comes anyway.
    if (screen::BlankInterval > 0 && !BlankInhibit && BlankScreenHook && IdleDeadline < 60) {
        const int nowSecond = now.minute * 60 + now.second;
        const int deadline = FirstSecondReaching(IdleDeadline);
        if (deadline <= nowSecond) return 1;
        due = std::min(due, static_cast<std::uint32_t>(deadline - nowSecond) * 1000 - intoSecond);
    }
    return std::max<std::uint32_t>(due, 1);
}

} // namespace ui
