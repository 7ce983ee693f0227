// The program's run-wide state set up at start: the saved switches, the
// start directory, the names of the per-run files and the start mode.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace startup {

constexpr int MaxSwitches = 8;

extern std::array<SwitchText, MaxSwitches + 1> SwitchList; // entries 1..SwitchCount
extern std::uint8_t SwitchCount;
extern PathText StartDirectory; // "C:\MENU": the start drive and directory
extern PathText LaunchBatchPath;
extern PathText SettingsPath;
extern PathText MenuFileName;
extern Text<9> UserName;
extern bool FreshStart;
extern bool NetworkMode;
extern bool TimerEnabled;
extern bool VSwitchAbsent;
extern bool OSwitchGiven;
extern std::int16_t GraphDriver;
extern std::int16_t GraphMode;
extern bool ExitRequested;
// Loads a menu file: set at start, used by the change check and the features.
extern bool (*MenuLoaderHook)(std::string_view fileName);
extern std::uint8_t CurrentPage;       // the page shown, 1..40 (PAGE=)
extern std::uint8_t PreviousPage;      // the page shown before it (PREVPAGE=)
extern Text<26> AvailableDriveLetters; // the drives that exist, "ABCF"

} // namespace startup
