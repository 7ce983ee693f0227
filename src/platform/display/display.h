// The screen the program draws on, and the host input behind it.
//
// Two back ends share this interface: an SDL2 window (integer scaling, the
// mouse pointer drawn as an overlay) and a headless one whose input comes
// from a script (TS_INPUT) and whose screen can be written as a PNG
// (TS_SNAPSHOT). TS_DISPLAY=headless, or no usable display, selects headless.
// SDL is used nowhere else in the program.
#pragma once

#include <cstdint>

namespace display {

// An indexed framebuffer with a 16-entry palette of 6-bit components, owned
// by the graphics library; the display only reads it.
struct Surface {
    const std::uint8_t* pixels = nullptr; // width * height palette indices
    int width = 0;
    int height = 0;
    const std::uint8_t (*palette)[3] = nullptr; // 16 entries, 0..63 each
    int colours = 16; // colours in use: 16, or 2 on the two-colour screens
};

// Mouse input from the host, in framebuffer pixels; buttons: bit 0 left,
// bit 1 right.
using MouseListener = void (*)(int x, int y, int buttons);

// Opens the back end on the surface. False when nothing could be opened.
bool Open(const Surface& surface);
// Closes the back end; a headless run writes TS_SNAPSHOT first.
void Close();
bool IsOpen();
bool IsHeadless();

// The framebuffer or palette changed; shown at the next Poll or Wait.
void Invalidate();

// Moves pending host keys into the BIOS keyboard buffer without waiting,
// and shows a changed screen. Mouse input goes over only in Wait.
void Poll();
// Waits until host input arrives or timeoutMs passes, then hands it over in
// its order and as much as the program can take before it next waits: keys
// for the BIOS keyboard buffer, or one mouse state for the listener. In a
// headless run this executes the next script command; when the script is
// used up, the screen is written to TS_SNAPSHOT and the process ends with
// status 3.
void Wait(std::uint32_t timeoutMs);

void SetMouseListener(MouseListener listener);

// True once the user has asked to close the window; the program decides what
// to do about it.
bool QuitRequested();
// Answers QuitRequested and clears it, so that one close is acted on once.
bool TakeQuitRequest();

// The pointer overlay: a 16x16 shape from the driver's screen and cursor
// masks with its hot spot, shown at (x, y) when visible.
void SetPointerShape(const std::uint16_t screenMask[16], const std::uint16_t cursorMask[16],
                     int hotX, int hotY);
void SetPointer(int x, int y, bool visible);

// Writes the current screen as an 8-bit indexed PNG with its palette.
bool WriteSnapshot(const char* path);

} // namespace display
