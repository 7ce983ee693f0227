// The start-up subsystem's state for the whole run: the saved switches, the
// names of the per-run files, the start mode and the graphics chosen. What
// the lower layers read of the run lives in common/session.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/session.h"
#include "common/text.h"

namespace startup {

constexpr int MaxSwitches = 8;

struct StartupState {
    std::array<SwitchText, MaxSwitches + 1> SwitchList{}; // entries 1..SwitchCount
    std::uint8_t SwitchCount = 0;
    PathText LaunchBatchPath;
    PathText SettingsPath;
    PathText MenuFileName;
    Text<9> UserName;
    bool FreshStart = true;
    bool VSwitchAbsent = true;
    bool OSwitchGiven = false;
    std::int16_t GraphDriver = 0;
    std::int16_t GraphMode = 0;
    bool ExitRequested = false;
    bool AbortStart = false; // the start failed with a line on standard output
    int LaunchResult = 0;    // the result of the last launch-file write
};

extern StartupState State;

// Back to the values before start-up.
void ResetState();

// Loads a menu file: set at start, used by the change check and the features.
extern bool (*MenuLoaderHook)(std::string_view fileName);

} // namespace startup
