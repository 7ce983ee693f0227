// The status-bar clock's timer state, shared by the clock tick of the event
// loop and the status bar that prepares it.
//
// Stamps are minutes plus seconds / 100 (10:23:45 gives 23.45), so they stay
// below 60; 100.0 means "not yet".
#pragma once

#include <cstdint>

namespace ui {

// The stamp of the last clock tick; 100.0 until the clock is drawn.
extern double ClockStamp;
// The stamp at which the screen blanker starts; 100.0 when not armed.
extern double IdleDeadline;
// When the armed blanker starts, on the millisecond clock (sysclock::NowMs).
extern std::uint64_t IdleDeadlineMs;
// The second of the last periodic network check; 100 when there was none.
extern std::uint16_t LastPollSecond;

} // namespace ui
