// The main loop and the command dispatch of run mode and modify mode.
#pragma once

#include <cstdint>

namespace startup {

// Reads events until ExitRequested.
void MainLoop();
// A press on the page area: activates or edits the item under the pointer.
void HandlePageClick();
// A key: a command, a page key or a speed key.
void HandleKey();
// Runs command button n of the current menu bar; 0 does nothing.
void RunCommand(std::uint8_t n);
// Switches to page (1..40). From a command or key the highest page with items
// limits it in run mode; from a page-jump item its password is asked for when
// it differs from the current page's.
void GoToPage(int page, bool fromCommand);
// 0: run mode, 2: modify mode.
void EnterMode(std::uint8_t mode);
// Lets the user pick another menu and loads it; the start-up form (false)
// follows a failed load and may end the program.
void LoadMenuDialog(bool fromCommand);
void ConfirmDosShell();
void ConfirmQuit();

} // namespace startup
