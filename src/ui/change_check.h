// The shared menu's change check: in network mode several users run one
// menu file, and when another user has saved it since it was loaded, the
// menu is loaded again and the user is told so. The clock tick's network
// check runs it every five seconds while no dialog is open; the Modify
// command runs it before modify mode begins, so that the newest menu is
// edited.
#pragma once

#include <string_view>

namespace ui {

// The name of the menu file shown. Set by the start-up; null: no check.
extern std::string_view (*MenuFileNameHook)();
// Loads a menu file into the emptied menu (the start-up's menu loader), which
// sets MenuFileTime and MenuFileVersion anew (both 0 when it fails). Set by
// the start-up; null: no check.
extern bool (*MenuReloadHook)(std::string_view fileName);

// In run mode, when the menu file's time stamp or version differs from the
// loaded menu's: a beep, the notice "The menu has been modified by another
// user!", the menu loaded again, the watch pointer for at least 1.5 seconds;
// with redraw the screen is drawn again. A file that cannot be loaded is
// tried again at the next check while it exists.
void CheckMenuChanged(bool redraw);

} // namespace ui
