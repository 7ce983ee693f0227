// The mouse driver (interrupt 33h) as the program sees it, over the host's
// pointer as the display delivers it.
//
// The driver keeps what a DOS mouse driver keeps: the visibility counter
// (0 shown, each hide one lower, a show never above 0), the position confined
// to the horizontal and vertical ranges, the button state with press and
// release counters per button, the mickey ratio with its motion counters, the
// graphics cursor (screen and cursor masks with a hot spot, shown by the
// display as an overlay, never drawn into the framebuffer) and one user event
// handler called with the condition mask.
//
// Host input arrives through the display's mouse listener (HostInput) while
// the program polls or waits for input; that is where the event handler runs,
// in place of the interrupt.
//
// The pointer follows the host pointer pixel for pixel, so a click lands where
// the host (a window or an input script) put it; the host's own pointer speed
// applies. The mickey ratio therefore does not change the speed of the
// pointer: it scales the motion counters (function 0Bh), as on a driver the
// ratio relates mickeys to pixels.
//
// TS_MOUSE=none installs no driver: Reset answers that there is no mouse and
// every other function does nothing and answers zeros. Any other value, or
// none, installs it. The variable is read at every Reset, and at the first
// call when no Reset came before.
#pragma once

#include <cstdint>

namespace mouse {

// Condition mask bits of the event handler.
constexpr std::uint16_t CondMoved = 0x01;
constexpr std::uint16_t CondLeftDown = 0x02;
constexpr std::uint16_t CondLeftUp = 0x04;
constexpr std::uint16_t CondRightDown = 0x08;
constexpr std::uint16_t CondRightUp = 0x10;
constexpr std::uint16_t CondAll = 0x1F;

// Button state bits; buttons are numbered 0 (left) and 1 (right).
constexpr std::uint16_t ButtonLeft = 0x01;
constexpr std::uint16_t ButtonRight = 0x02;
constexpr int ButtonCount = 2;

// Called with the conditions that occurred (those of the call mask), the
// button state and the pointer position, as AX, BX, CX and DX on a driver.
using EventHandler = void (*)(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x,
                              std::int16_t y);

// Functions 05h and 06h: the button state now, and for the button asked
// about the presses (or releases) since the last call with the position of
// the latest one.
struct ButtonInfo {
    std::uint16_t status = 0;
    std::uint16_t count = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// 00h: resets the driver. The pointer is hidden (counter -1), put in the
// middle of the screen with the default arrow, the ranges become the whole
// screen, the ratio 8 by 16, the counters 0, and the event handler is
// removed. True when a mouse is present; buttonCount receives its buttons
// (0 when absent).
bool Reset(std::uint16_t& buttonCount);
bool Present();

// 01h, 02h: one level towards shown, one level deeper hidden.
void Show();
void Hide();
// The visibility counter (the internal cursor flag of function 2Ah): 0 while
// the pointer shows, negative while hidden; 0 without a mouse.
int CursorFlag();

// 03h: button state and position.
void GetState(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y);
// 04h: moves the pointer, confined to the ranges. The handler is not called.
void SetPosition(std::int16_t x, std::int16_t y);

// 05h, 06h for button 0 or 1; another number only answers the state.
ButtonInfo PressInfo(int button);
ButtonInfo ReleaseInfo(int button);

// 07h, 08h: the ranges confining the pointer; the bounds may come in either
// order. The pointer is moved inside at once.
void SetXRange(std::int16_t a, std::int16_t b);
void SetYRange(std::int16_t a, std::int16_t b);

// 09h: the graphics cursor. masks holds 16 screen-mask words followed by 16
// cursor-mask words, row 0 first, bit 15 the leftmost pixel; each pixel under
// the pointer is ANDed with the screen mask and XORed with the cursor mask.
// The hot spot is the pixel of the shape that sits at the position.
void SetGraphicsCursor(std::int16_t hotX, std::int16_t hotY, const std::uint16_t masks[32]);

// 0Bh: mickeys moved since the last call (horizontal, vertical).
void ReadMotion(std::int16_t& dx, std::int16_t& dy);

// 0Ch: the user event handler and its call mask; mask 0 or a null handler
// stops the calls.
void SetEventHandler(std::uint16_t mask, EventHandler handler);

// 0Fh: mickeys per 8 pixels, horizontally and vertically (defaults 8 and 16).
// Values below 1 are taken as 1.
void SetMickeyRatio(std::int16_t horizontal, std::int16_t vertical);

// The host pointer at (x, y) in screen pixels with the buttons held (bit 0
// left, bit 1 right). The display calls this as its mouse listener once the
// driver is reset; the tests may call it directly.
void HostInput(int x, int y, int buttons);

} // namespace mouse
