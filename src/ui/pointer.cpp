#include "ui/pointer.h"

#include "platform/display/display.h"

namespace ui {

namespace {

struct PointerState {
    // The driver's visibility counter: 0 shown, negative hidden. After a
    // driver reset the pointer is hidden once; start-up shows it.
    int visibility = -1;
    // Where the display draws the pointer's hot spot (kept by the mouse layer).
    int x = 0;
    int y = 0;
};

PointerState state;

} // namespace

void MouseHide() {
    auto& g = state;
    if (g.visibility == 0) display::SetPointer(g.x, g.y, false);
    --g.visibility;
}

void MouseShow() {
    auto& g = state;
    if (g.visibility == 0) return;
    ++g.visibility;
    if (g.visibility == 0) display::SetPointer(g.x, g.y, true);
}

int PointerHideCount() {
    return -state.visibility;
}

} // namespace ui
