#include "ui/clock_tick.h"
#include "common/session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/events.h"

namespace ui {

bool (*NetworkPollHook)() = nullptr;
void (*BlankScreenHook)() = nullptr;
void (*DialogRedrawHook)() = nullptr;

namespace {

using screen::ClockNotYet;
using screen::NoPollSecond;

// The time at the right end of the status bar; the date too at midnight and
// when the clock has not been drawn since the bar was.
void DrawClock(int hour, int minute) {
    const auto& l = screen::ScreenLayout;
    const int cell = l.CellWidth;
    const int b = l.PageY + l.PageHeight; // the status bar starts at b + 2
    screen::MouseHide();
    screen::SelectFill(screen::Colour(screen::RoleStatusBar));
    graph::SetColor(screen::Colour(screen::RoleStatusText));
    graph::Bar(l.MaxX - 9 * cell, b + 2, l.MaxX - cell, l.MaxY);
    Text<40> t = screen::FormatTime(static_cast<std::uint16_t>(hour),
                                    static_cast<std::uint16_t>(minute), true);
    const auto tl = static_cast<int>(t.size());
    screen::CentreText(static_cast<std::int16_t>(l.MaxX - (tl + 1) * cell),
                       static_cast<std::int16_t>(b + 1), static_cast<std::int16_t>(tl * cell),
                       l.MenuBarHeight, t);
    if ((hour == 0 && minute == 0) || screen::Clock.ClockStamp == ClockNotYet) {
        graph::Bar(cell, b + 2, l.MaxX - 9 * cell - 1, l.MaxY);
        Text<40> d = screen::TodayText();
        screen::CentreText(static_cast<std::int16_t>(cell), static_cast<std::int16_t>(b + 1),
                           static_cast<std::int16_t>(static_cast<int>(d.size()) * cell),
                           l.MenuBarHeight, d);
    }
    screen::MouseShow();
}

// Every five seconds in network mode. The second of the last check is kept
// in 16 bits, and the additions wrap as they do there: a check that would
// fall past second 59 is made due at once instead.
void NetworkPoll(std::uint16_t second) {
    auto& last = screen::Clock.LastPollSecond;
    if (static_cast<std::uint16_t>(last + 5) <= second) {
        if (NetworkPollHook && NetworkPollHook()) Event.MouseEventMask = EvMoved;
        last = second;
    } else if (last == NoPollSecond || second < last) {
        last = second;
        if (second + 5 > 59) last = static_cast<std::uint16_t>(second - 59);
    }
}

} // namespace

void ClockTick() {
    const sysclock::DateTime now = sysclock::Now();

    if (static_cast<int>(screen::Clock.ClockStamp) != now.minute &&
        screen::Frame.StatusClockShown && session::State.TimerEnabled)
        DrawClock(now.hour, now.minute);

    screen::Clock.ClockStamp = now.minute + now.second / 100.0;

    if (session::State.NetworkMode) NetworkPoll(static_cast<std::uint16_t>(now.second));

    // The blanker's deadline is kept on the millisecond clock: an interval of
    // an hour or more cannot be told apart on minute-and-second stamps.
    if (screen::Clock.IdleDeadline != ClockNotYet &&
        sysclock::NowMs() >= screen::Clock.IdleDeadlineMs && screen::Settings.BlankInterval > 0 &&
        !screen::Clock.BlankInhibit) {
        if (BlankScreenHook) {
            BlankScreenHook();
            if (DialogOpenHook && DialogOpenHook() && DialogRedrawHook) DialogRedrawHook();
            Event.MouseEventMask = EvIdleTimeout;
            return;
        }
    }
}

void RestartIdleTimer() {
    ClockTick();
    screen::Clock.IdleDeadlineMs =
        sysclock::NowMs() + std::uint64_t{screen::Settings.BlankInterval} * 60'000;
    // The stamp of the deadline, minutes and seconds as the clock shows them;
    // any value but the "not armed" mark arms it.
    screen::Clock.IdleDeadline =
        std::fmod(screen::Clock.ClockStamp + screen::Settings.BlankInterval, 60.0);
}

std::uint32_t MsUntilTickDue() {
    const sysclock::DateTime now = sysclock::Now();
    const auto intoSecond = static_cast<std::uint32_t>(now.hundredths * 10);
    std::uint32_t due = 60000 - (static_cast<std::uint32_t>(now.second) * 1000 + intoSecond);
    if (session::State.NetworkMode) {
        // The check falls five seconds after the last one. It can be due at
        // once (as the wrap of its count makes it); a tick that starts the
        // count afresh (the first, or one in a new minute) is due at once; a
        // count that would pass :59 waits for the minute.
        const std::uint16_t last = screen::Clock.LastPollSecond;
        const auto next = static_cast<std::uint16_t>(last + 5);
        if (next <= now.second || last == NoPollSecond || now.second < last) return 1;
        if (next <= 59)
            due = std::min(due, static_cast<std::uint32_t>(next - now.second) * 1000 - intoSecond);
    }
    // The blanker's deadline, on the millisecond clock.
    if (screen::Settings.BlankInterval > 0 && !screen::Clock.BlankInhibit && BlankScreenHook &&
        screen::Clock.IdleDeadline != ClockNotYet) {
        const std::uint64_t nowMs = sysclock::NowMs();
        if (screen::Clock.IdleDeadlineMs <= nowMs) return 1;
        due = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(due, screen::Clock.IdleDeadlineMs - nowMs));
    }
    return std::max<std::uint32_t>(due, 1);
}

} // namespace ui
