// The mouse pointer's visibility, counted as the mouse driver counts it.
//
// Every routine that draws hides the pointer first and shows it at the end;
// the pairs nest because the driver keeps a counter: 0 means shown, each
// hide lowers it by one, each show raises it by one but never above 0.
#pragma once

namespace ui {

// Hides the pointer (one level deeper).
void MouseHide();
// Undoes one MouseHide; the pointer shows again when every hide is undone.
// A show with nothing hidden changes nothing.
void MouseShow();
// The hides not yet undone: 0 while the pointer shows.
int PointerHideCount();

} // namespace ui
