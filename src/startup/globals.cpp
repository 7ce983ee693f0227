/*
 * Defines the one start-up state and the menu loader hook, which stays null until it is set.
 */
#include "startup/globals.h"

namespace startup {

StartupState State;
bool (*MenuLoaderHook)(std::string_view) = nullptr;

void ResetState() {
    State = StartupState{};
}

} // namespace startup
