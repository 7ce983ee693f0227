// The machine's clock run virtually (TS_CLOCK), so that dates, times and
// delays in a test are the same on every run.
#pragma once

#include <stdlib.h>

#include "platform/clock/clock.h"

namespace testsupport {

// Runs the clock virtually from when ("YYYY-MM-DD HH:MM:SS").
inline void UseVirtualClock(const char* when) {
    setenv("TS_CLOCK", when, 1);
    sysclock::Init();
}

inline void UseRealClock() {
    unsetenv("TS_CLOCK");
    sysclock::Init();
}

} // namespace testsupport
