#include "startup/globals.h"

namespace startup {

std::array<SwitchText, MaxSwitches + 1> SwitchList{};
std::uint8_t SwitchCount = 0;
PathText StartDirectory;
PathText LaunchBatchPath;
PathText SettingsPath;
PathText MenuFileName;
Text<9> UserName;
bool FreshStart = true;
bool NetworkMode = false;
bool TimerEnabled = true;
bool VSwitchAbsent = true;
bool OSwitchGiven = false;
std::int16_t GraphDriver = 0;
std::int16_t GraphMode = 0;
bool ExitRequested = false;
bool (*MenuLoaderHook)(std::string_view) = nullptr;
std::uint8_t CurrentPage = 1;
std::uint8_t PreviousPage = 1;
Text<26> AvailableDriveLetters;

} // namespace startup
