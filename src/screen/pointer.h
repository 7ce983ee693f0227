// The program's layer over the mouse driver: one routine per driver function
// it uses, the mouse status found at start-up, and the four pointer shapes.
//
// None of these routines asks whether a driver is present; where there is no
// mouse, the driver does nothing (platform/mouse).
//
// The pointer's visibility is counted as the mouse driver counts it. Every
// routine that draws hides the pointer first and shows it at the end; the
// pairs nest: 0 means shown, each hide lowers the counter by one, each show
// raises it by one but never above 0.
#pragma once

#include <array>
#include <cstdint>

#include "platform/mouse/mouse.h"

namespace screen {

// --- Mouse status ------------------------------------------------------------------

// Filled at start-up by MouseReset: a driver answered, with this many buttons.
// The mouse found at start-up.
struct PointerState {
    bool MousePresent = false;
    std::uint16_t MouseButtonCount = 0;
};

extern PointerState Pointer;
// Back to the values before start-up.
void ResetPointer();

// --- Driver functions ---------------------------------------------------------------

// Resets the driver (which also removes the event handler); present tells
// whether a mouse answered.
void MouseReset(bool& present, std::uint16_t& buttonCount);
// Hides the pointer (one level deeper).
void MouseHide();
// Undoes one MouseHide; the pointer shows again when every hide is undone.
// A show with nothing hidden changes nothing.
void MouseShow();
// The hides not yet undone: 0 while the pointer shows (and without a mouse).
int PointerHideCount();
void MouseSetPos(std::int16_t x, std::int16_t y);
// Presses of button (0 left, 1 right) since the last call, with the position
// of the latest; the driver then forgets them.
using MousePressRecord = mouse::ButtonInfo;
void MousePressInfo(int button, MousePressRecord& info);
// The pointer is kept between the two bounds, given in either order.
void MouseSetXRange(std::int16_t a, std::int16_t b);
void MouseSetYRange(std::int16_t a, std::int16_t b);
// masks: 16 screen-mask words, then 16 cursor-mask words.
void MouseSetShape(std::int16_t hotX, std::int16_t hotY, const std::uint16_t* masks);
// The driver calls routine with the conditions of mask that occurred.
void MouseSetHandler(std::uint16_t mask, mouse::EventHandler routine);
// Mickeys per 8 pixels, horizontally and vertically.
void MouseSetRatio(std::int16_t horizontal, std::int16_t vertical);

// --- Pointer shapes -------------------------------------------------------------------

using PointerMasks = std::array<std::uint16_t, 32>; // screen mask rows, cursor mask rows

struct PointerShape {
    const PointerMasks* Masks;
    std::int16_t HotX;
    std::int16_t HotY;
};

extern const PointerShape WatchPointer;    // shown during long operations
extern const PointerShape ArrowPointer;    // the normal pointer
extern const PointerShape OpenHandPointer; // for the built-in features
extern const PointerShape FingerPointer;   // a hand pointing up

// Gives the driver the shape's masks and hot spot.
void SetPointerShape(const PointerShape& shape);
// The watch while busy work runs, the arrow again after it.
void ShowBusyPointer(bool busy);

} // namespace screen
