// The hand-off: the launch batch file that runs an item's commands, the DOS
// shell or Quit after the program has ended.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace startup {

enum LaunchMode : std::uint8_t {
    LaunchNormal = 0,   // commands through the command interpreter, then the way back
    LaunchDosShell = 1, // an interactive command interpreter, then the way back
    LaunchQuit = 2,     // the quit line only
    LaunchNoReturn = 3, // commands as they are, no way back (!BYE, TSDOS.BAT)
    LaunchNoShell = 4,  // commands as they are, then the way back (!NOSHELL)
};

// The result of the last launch: 0, a DOS error code, 254 nothing to run,
// 255 declined by the user.

// The command interpreter's name: COMSPEC without the extension of its last part.
PathText ShellName();

// Writes the launch batch file; sets ExitRequested when the program is to end.
void WriteLaunchFile(LaunchMode mode, std::string_view title, std::string_view directory,
                     std::string_view commands, bool pause);
// Makes path the current drive and directory (asking for a diskette on A: or
// B:); sets LaunchResult on failure and then returns to where it was.
void EnterDirectory(std::string_view path);
// Asks for a diskette in drive A: or B: other than the start drive; false when
// the user answers no (LaunchResult 255).
bool CheckDiskette(char letter);

void DosShell();
void Quit();

// The hook through which the built-in features start programs; set at start.
extern void (*LaunchWriterHook)(LaunchMode, std::string_view, std::string_view, std::string_view,
                                bool);

} // namespace startup
