// What display.cpp shares with its back ends.
//
// display.cpp chooses a back end and keeps what both need: the surface, the
// pointer overlay, the "screen changed" flag and the hand-over of input to
// the BIOS keyboard buffer and the mouse listener. Each back end (sdl/,
// headless/) fills the same small table of entry points.
#pragma once

#include <cstdint>

#include "platform/display/display.h"

namespace display {

// The pointer overlay as the mouse driver layer last set it.
struct Pointer {
    std::uint16_t screenMask[16] = {}; // row 0 first, bit 15 leftmost
    std::uint16_t cursorMask[16] = {};
    int hotX = 0;
    int hotY = 0;
    int x = 0; // position of the hot spot, framebuffer pixels
    int y = 0;
    bool visible = false;
};

struct Backend {
    const char* name;
    // Starts on CurrentSurface(); false when this back end cannot run here.
    bool (*open)();
    // Releases everything open acquired.
    void (*close)();
    // Hands pending keys over without waiting; shows a changed screen. Never
    // a mouse event: the program may have one of those still to take.
    void (*poll)();
    // Blocks until host input arrives or timeoutMs passes, then hands input
    // over in its order, as much as the program can take at once: keys, or
    // one mouse event. The program waits only once it has taken what it was
    // given. Never spins.
    void (*wait)(std::uint32_t timeoutMs);
};

extern const Backend SdlBackend;
extern const Backend HeadlessBackend;

const Surface& CurrentSurface();
const Pointer& CurrentPointer();

// True once since the last call when the framebuffer, the palette or the
// pointer changed.
bool TakeInvalidated();
void MarkInvalidated();

// A key as the keyboard interrupt stores it; false when the buffer is full.
bool SendKey(std::uint8_t ch, std::uint8_t scan);
// A mouse state for the listener, clipped to the surface.
void SendMouse(int x, int y, int buttons);
void RequestQuit();

// Writes TS_SNAPSHOT, when set, as the process ends.
void WriteEndSnapshot();

} // namespace display
