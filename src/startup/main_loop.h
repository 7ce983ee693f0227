// The main loop: one event at a time until ExitRequested.
#pragma once

namespace startup {

void MainLoop();

} // namespace startup
