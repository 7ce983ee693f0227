// The clock tick of the waiting loop: the status-bar clock, the periodic
// network check, the screen blanker after the idle interval.
//
// The tick reads the time of day, redraws the clock when the minute changed
// (and the date at midnight or when the clock was never drawn), keeps
// screen::ClockStamp, runs the network check every five seconds in network mode and
// starts the blanker once the armed deadline is reached. The deadline is
// kept on the millisecond clock, so an INTERVAL of N minutes means N minutes
// for every N up to 255; screen::IdleDeadline, the stamp form, only marks whether it
// is armed.
//
// The work of other subsystems is reached through hooks that those
// subsystems set; a hook left null is skipped.
#pragma once

#include <cstdint>

#include "screen/clock_state.h"

namespace ui {

// The network check, every five seconds in network mode: the shared-menu
// change check (while no dialog is open), the mail poll (with CHECKMAIL).
// Answers true while a network message waits to be shown; the tick then
// posts EvMoved so that the waiting GetEvent returns and the main loop can
// show it. Set by the network subsystem; null: no check.
extern bool (*NetworkPollHook)();

// BlankScreen with redraw: runs the screen blanker until the user ends it,
// then redraws the whole screen, which flushes the keyboard buffer and
// disarms screen::IdleDeadline. Set by the page rendering; null: the idle deadline
// passes without effect.
extern void (*BlankScreenHook)();

// Draws the open dialog again completely, with StatusText as its prompt,
// after the blanker has redrawn the screen. Set by the dialogs; called only
// while DialogOpenHook answers true.
extern void (*DialogRedrawHook)();

// One step of the timekeeping. Called while GetEvent waits, at least as often
// as MsUntilTickDue asks.
void ClockTick();
// The milliseconds from now until a tick can next change something (at least
// 1): the next minute, which the status-bar clock and the stamps show; the
// second of the next network check in network mode; the second in which the
// blanker's deadline falls. Ticks in between would change nothing, so the
// waiting loop may leave the processor to the host until then.
std::uint32_t MsUntilTickDue();
// ClockTick, then arms the blanker's deadline INTERVAL minutes ahead. Called at the
// start of every GetEvent and when a dialog closes.
void RestartIdleTimer();

} // namespace ui
