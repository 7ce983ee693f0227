/*
 * Wraps each mouse-driver call the screen code uses in a thin routine that forwards it, and keeps
 * the mouse status found at start-up in Pointer. Each pointer shape pairs a 32-word mask table
 * with a hot spot. SetPointerShape hands both to the driver, and ShowBusyPointer switches between
 * the watch and the arrow. A call with busy set should therefore be followed by one without it to
 * bring the arrow back.
 */
#include "screen/pointer.h"

namespace screen {

PointerState Pointer;

// Assigning a fresh PointerState sets MousePresent back to false and MouseButtonCount back to 0.
void ResetPointer() {
    Pointer = PointerState{};
}

namespace {

// Each block: screen mask rows 0-15, then cursor mask rows 0-15; row 0 first,
// bit 15 the leftmost pixel.
constexpr PointerMasks WatchMasks = {
    0xC003, 0x8001, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, // screen
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x8001, 0xC003, 0xC3C3, //
    0x3FFC, 0x4002, 0x8001, 0x9FF9, 0x9EF9, 0x9EF9, 0x9EF9, 0x9EF9, // cursor
    0x9EF9, 0x9F79, 0x9FB9, 0x9FF9, 0x8001, 0x4002, 0x27E4, 0x3C3C, //
};

constexpr PointerMasks ArrowMasks = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, // screen
    0x003F, 0x003F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F, //
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, // cursor
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000, //
};

constexpr PointerMasks OpenHandMasks = {
    0xF001, 0xE000, 0xE000, 0xE000, 0xE000, 0xE000, 0x8000, 0x0000, // screen
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x8001, //
    0x0000, 0x0DB6, 0x0DB6, 0x0DB6, 0x0DB6, 0x0DB6, 0x0DB6, 0x6DB6, // cursor
    0x6DB6, 0x6FFE, 0x6FFE, 0x7FFE, 0x7FFE, 0x7FFE, 0x3FFC, 0x0000, //
};

constexpr PointerMasks FingerMasks = {
    0xF3FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE001, 0x8000, 0x0000, // screen
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x8001, //
    0x0000, 0x0C00, 0x0C00, 0x0C00, 0x0C00, 0x0C00, 0x0DB6, 0x6DB6, // cursor
    0x6DB6, 0x6FFE, 0x6FFE, 0x7FFE, 0x7FFE, 0x7FFE, 0x3FFC, 0x0000, //
};

} // namespace

// The hot spot is the pixel of the 16x16 image, counted from its top left corner, that marks the
// pointer's position.
const PointerShape WatchPointer = {&WatchMasks, 4, 0};
const PointerShape ArrowPointer = {&ArrowMasks, 0, 0};
const PointerShape OpenHandPointer = {&OpenHandMasks, 8, 8};
const PointerShape FingerPointer = {&FingerMasks, 4, 0};

void MouseReset(bool& present, std::uint16_t& buttonCount) {
    present = mouse::Reset(buttonCount);
}

void MouseHide() {
    mouse::Hide();
}

void MouseShow() {
    mouse::Show();
}

// The driver's cursor flag is 0 while the pointer shows and falls by one per hide. Negating it
// gives the hides not yet undone: after two hides the flag is -2, so the result is 2.
int PointerHideCount() {
    return -mouse::CursorFlag();
}

void MouseSetPos(std::int16_t x, std::int16_t y) {
    mouse::SetPosition(x, y);
}

void MousePressInfo(int button, MousePressRecord& info) {
    info = mouse::PressInfo(button);
}

void MouseSetXRange(std::int16_t a, std::int16_t b) {
    mouse::SetXRange(a, b);
}

void MouseSetYRange(std::int16_t a, std::int16_t b) {
    mouse::SetYRange(a, b);
}

void MouseSetShape(std::int16_t hotX, std::int16_t hotY, const std::uint16_t* masks) {
    mouse::SetGraphicsCursor(hotX, hotY, masks);
}

void MouseSetHandler(std::uint16_t mask, mouse::EventHandler routine) {
    mouse::SetEventHandler(mask, routine);
}

void MouseSetRatio(std::int16_t horizontal, std::int16_t vertical) {
    mouse::SetMickeyRatio(horizontal, vertical);
}

// shape.Masks must point at a table. data() passes the 16 screen-mask words followed by the 16
// cursor-mask words, the order MouseSetShape expects.
void SetPointerShape(const PointerShape& shape) {
    MouseSetShape(shape.HotX, shape.HotY, shape.Masks->data());
}

void ShowBusyPointer(bool busy) {
    SetPointerShape(busy ? WatchPointer : ArrowPointer);
}

} // namespace screen
