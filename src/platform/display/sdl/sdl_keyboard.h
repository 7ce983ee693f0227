// SDL keyboard events turned into what the PC keyboard interrupt would have
// stored: character and scan-code pairs in the BIOS buffer and the
// shift-state byte.
#pragma once

#include <SDL.h>

namespace display::sdl {

// Forgets a key whose character is still to come with SDL_TEXTINPUT.
void ResetKeyboard();

void KeyDown(const SDL_KeyboardEvent& event);
void KeyUp(const SDL_KeyboardEvent& event);
void TextInput(const SDL_TextInputEvent& event);

// The window lost the keyboard: no shift key is held any more.
void KeyboardFocusLost();

} // namespace display::sdl
