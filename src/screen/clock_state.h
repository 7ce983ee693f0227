// The status-bar clock's timer state, shared by the clock tick of the event
// loop and the status bar that prepares it.
//
// Stamps are minutes plus seconds / 100 (10:23:45 gives 23.45), so they stay
// below 60; ClockNotYet means "not yet".
#pragma once

#include <cstdint>

namespace screen {

constexpr double ClockNotYet = 100.0;       // a stamp no clock tick can make
constexpr std::uint16_t NoPollSecond = 100; // a second no clock tick can read

// The clock tick's timers.
struct ClockState {
    // The stamp of the last clock tick; ClockNotYet until the clock is drawn.
    double ClockStamp = ClockNotYet;
    // The stamp at which the screen blanker starts; ClockNotYet when not armed.
    double IdleDeadline = ClockNotYet;
    // When the armed blanker starts, on the millisecond clock (sysclock::NowMs).
    std::uint64_t IdleDeadlineMs = 0;
    // The second of the last periodic network check; NoPollSecond when none.
    std::uint16_t LastPollSecond = NoPollSecond;
    // While true the screen blanker is not started. Set only by the built-in
    // features; false at start.
    bool BlankInhibit = false;
};

extern ClockState Clock;
// Back to the values before start-up.
void ResetClock();

// Disarms the blanker's deadline and the network check: the next clock tick
// arms them afresh.
void DisarmTimers();
// DisarmTimers, and the clock counts as never drawn: the next tick draws the
// time and the date.
void ResetClockTimers();

} // namespace screen
