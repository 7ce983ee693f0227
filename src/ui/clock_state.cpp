/*
 * Defines the shared clock and blanker state, starting unarmed and undrawn.
 */
#include "ui/clock_state.h"

namespace ui {

double ClockStamp = 100.0;
double IdleDeadline = 100.0;
// Only read once IdleDeadline holds a stamp other than 100.0.
std::uint64_t IdleDeadlineMs = 0;
std::uint16_t LastPollSecond = 100;

} // namespace ui
