// The host's requests to end the program: SIGINT (Ctrl-C at a terminal),
// SIGTERM (kill, a shutdown) and SIGHUP (the terminal went away).
//
// The handlers only note the signal and make WakeFd readable, so that a wait
// for input wakes at once; the program's waiting loop acts on the request
// (it ends the program as Quit does). A signal the process was started with
// ignored (as under nohup) stays ignored. The SDL subsystems are told to
// install no handlers of their own.
#pragma once

#include <cstdint>

namespace signals {

// Installs the three handlers; safe to call again.
void Install();
// Gives the three signals back their earlier handling (tests).
void Restore();

// The signal that came and has not been taken, 0 when none.
int Pending();
// Answers Pending and clears it.
int Take();

// A descriptor that is readable while a signal is pending (-1 before
// Install), for waits on host input.
int WakeFd();

// What a wait on host input of timeoutMs watches besides the input: the
// descriptor that a signal makes readable, and the time. A request that is
// already pending when the wait starts is taken after it; it does not wake
// the wait at once (with nobody to take it, every wait would end at once) but
// cuts it to PendingWaitMs.
constexpr std::uint32_t PendingWaitMs = 100;
struct Wake {
    int fd = -1; // -1: none
    std::uint32_t timeoutMs = 0;
};
Wake WakeFor(std::uint32_t timeoutMs);

} // namespace signals
