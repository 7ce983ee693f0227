#include "screen/clock_state.h"

namespace screen {

double ClockStamp = ClockNotYet;
double IdleDeadline = ClockNotYet;
std::uint64_t IdleDeadlineMs = 0;
std::uint16_t LastPollSecond = NoPollSecond;

void DisarmTimers() {
    IdleDeadline = ClockNotYet;
    LastPollSecond = NoPollSecond;
}

void ResetClockTimers() {
    ClockStamp = ClockNotYet;
    DisarmTimers();
}

} // namespace screen
