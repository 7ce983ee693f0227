// Start-up and shutdown: the command line, the names of the per-run files,
// the graphics start, and the program's run from start to exit.
#pragma once

#include <string_view>

#include "common/text.h"

namespace startup {

// The text of the last saved switch that matches letter: for '?', an entry
// with no "/" or beginning with "/?"; otherwise an entry beginning with "/"
// and the letter. True when that text is not empty.
bool FindSwitch(char letter, PromptText& out);

// Keeps the program's arguments for StartUp (argv[0] is the program).
void SetArguments(int argc, const char* const* argv);

// Fills SwitchList from the arguments (upper case, at most 8, 15 characters).
void ReadSwitches(int argc, const char* const* argv);

// True when name may be a user name: 1 to 8 letters, digits, "_" or "-".
bool ValidUserName(std::string_view name);

// Sets the hooks through which lower layers reach the features, the loader,
// the launch writer, the dialogs, the messages, the pages and the pointer.
void InstallHooks();

// The start-up steps; false when graphics could not be started. When it must
// end the program at once (a driver that cannot be installed, a user name
// that cannot name a file), it writes the line to standard output and sets
// AbortStart.
bool StartUp();

void InstallGraphicsDriver(std::string_view fileName);

// The whole run, from the platform's start to the exit code (always 0).
int RunProgram(int argc, const char* const* argv);

} // namespace startup
