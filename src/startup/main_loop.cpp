#include "startup/main_loop.h"

#include "platform/bios/bios.h"
#include "platform/display/display.h"
#include "startup/globals.h"

namespace startup {

namespace {

constexpr std::uint8_t KeyEsc = 27;
constexpr std::uint8_t ScanAltX = 45;

} // namespace

// Until the menu itself is in place the loop waits for the keys that leave
// the program: Esc or Alt-X, or the window being closed.
void MainLoop() {
    while (!ExitRequested) {
        display::Wait(50);
        while (bios::KeyAvailable()) {
            std::uint16_t key = bios::TakeKey();
            std::uint8_t ch = key & 0xFF, scan = key >> 8;
            if (ch == KeyEsc || (ch == 0 && scan == ScanAltX)) ExitRequested = true;
        }
        if (display::QuitRequested()) ExitRequested = true;
    }
}

} // namespace startup
