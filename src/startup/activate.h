// Activating an item: a page jump, or a program handed over through the
// launch batch file.
#pragma once

#include <string_view>

#include "common/text.h"
#include "startup/launch.h"

namespace menu {
struct MenuItem;
}

namespace startup {

void ActivateItem(menu::MenuItem* item);

// Plays the glide, expands the macros, asks for confirmation, the password
// or the parameters; false when the user declined. mode may become
// LaunchNoReturn (!BYE) or LaunchNoShell (!NOSHELL).
bool PrepareCommand(const menu::MenuItem& item, std::string_view directory,
                    std::string_view command, bool ask, bool isProtected, bool plain,
                    std::string_view password, LineText& finalCommand, LaunchMode& mode);

// True when the command holds a parameter prompt ("[" or "]").
bool HasParameterPrompt(std::string_view command);

} // namespace startup
