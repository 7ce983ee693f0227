// The backdrop: a PCX picture under the page, loaded at start when BACKDROP
// is on (BACKDROPFILE names it; a name without a directory is looked for in
// the program directory) and drawn by the page through ui::BackdropHook.
//
// The picture's top left corner sits at the page area's; a picture larger
// than the page is cut, a smaller one leaves the rest of the page in the
// Menu Background colour. Its colours are mapped to the nearest of the 16
// the screen shows (on a two-colour screen, to black or white), again
// whenever the palette has changed since. A file that is missing, cannot be
// read or is no PCX picture leaves the backdrop off; LastResult says why.
#pragma once

#include <cstdint>

#include "platform/imaging/imaging.h"

namespace features {

// The largest backdrop file read; a larger one is refused unread.
constexpr std::uint32_t MaxBackdropBytes = 16u << 20;

struct BackdropState {
    bool Loaded = false;
    imaging::Picture Picture;
    int LastResult = 0; // of the last LoadBackdrop: 0, a DOS error code or 106
};

extern BackdropState Backdrop;
// No picture: the backdrop off and its memory freed.
void ResetBackdrop();

} // namespace features
