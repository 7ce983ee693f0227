/*
 * Holds the one shared clock-tick state, and the resets that put its timers back to the not-yet
 * values.
 */
#include "screen/clock_state.h"

namespace screen {

ClockState Clock;

void ResetClock() {
    Clock = ClockState{};
}

void DisarmTimers() {
    Clock.IdleDeadline = ClockNotYet;
    Clock.LastPollSecond = NoPollSecond;
}

void ResetClockTimers() {
    Clock.ClockStamp = ClockNotYet;
    DisarmTimers();
}

} // namespace screen
