// The host's requests to end the program: SIGINT (Ctrl-C at a terminal),
// SIGTERM (kill, a shutdown) and SIGHUP (the terminal went away).
//
// The handlers only note the signal and make WakeFd readable, so that a wait
// for input wakes at once; the program's waiting loop acts on the request
// (it ends the program as Quit does). A signal the process was started with
// ignored (as under nohup) stays ignored. The SDL subsystems are told to
// install no handlers of their own.
#pragma once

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

} // namespace signals
