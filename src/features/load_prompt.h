// The rule of the Load/Create Menu dialog for the names it answers.
#pragma once

#include <string_view>

#include "common/text.h"

namespace features {

// Why the typed menu name cannot be loaded, as the message tells the user;
// empty when it can. A name is a DOS file name: letters, digits and the
// punctuation DOS allows, parts of up to 8 characters with an extension of up
// to 3, an optional drive letter in front and directories before it ("." and
// ".." among them), and not a device (CON, NUL, ...).
PromptText MenuNameFault(std::string_view name);

} // namespace features
