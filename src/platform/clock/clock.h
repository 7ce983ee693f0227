// The machine's clock: wall-clock time for the DOS date and time services and
// a millisecond counter for delays and timeouts.
//
// With TS_CLOCK="YYYY-MM-DD HH:MM:SS" the clock is virtual: it starts at that
// time and moves only through Sleep (the program's delays and the input
// script's waits), so headless runs are repeatable. Otherwise it is the host's.
#pragma once

#include <cstdint>

namespace sysclock {

struct DateTime {
    int year, month, day; // 1980.., 1..12, 1..31
    int dayOfWeek;        // 0 Sunday .. 6 Saturday
    int hour, minute, second, hundredths;
};

// Reads TS_CLOCK; called once at start. Safe to call again (tests).
void Init();
bool IsVirtual();

// Milliseconds since Init, from a monotonic source.
std::uint64_t NowMs();

// Waits ms milliseconds: sleeps for real, or advances the virtual clock.
void Sleep(std::uint32_t ms);

// The local date and time now.
DateTime Now();

// Parses "YYYY-MM-DD HH:MM:SS"; false when malformed.
bool Parse(const char* text, DateTime& out);

} // namespace sysclock
