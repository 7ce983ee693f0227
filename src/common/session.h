// What every layer may read of the run: the page shown, the mode, the start
// directory, the drives and the waiting mail. The start-up sets it, the page switch and
// the mail poll keep it; nothing here draws or loads.
#pragma once

#include <cstdint>

#include "common/text.h"

namespace session {

struct SessionState {
    std::uint8_t CurrentPage = 1;  // the page shown, 1..40 (PAGE=)
    std::uint8_t PreviousPage = 1; // the page shown before it (PREVPAGE=)
    bool NetworkMode = false;      // started with /N
    bool TimerEnabled = true;      // started without /T: clock, checks and blanker run
    PathText StartDirectory;       // "C:\MENU": the start drive and directory
    int MailCount = 0;             // entries waiting in the user's mail list
    Text<26> AvailableDrives;      // the drive letters, in DOS order ("ACD")
};

extern SessionState State;

// Back to the values before start-up.
void Reset();

} // namespace session
