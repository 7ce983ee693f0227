// Keys without a character (F1, the arrows, Alt and Ctrl combinations) are
// translated from the key-down event. Characters come from SDL_TEXTINPUT, so
// the host's keyboard layout applies, and are given the scan code of the US
// key that types them. A key handled at key-down swallows the text event SDL
// may send after it.
#include "platform/display/sdl/sdl_keyboard.h"

#include <array>

#include "platform/bios/bios.h"
#include "platform/display/backend.h"
#include "platform/display/keys.h"

namespace display::sdl {

namespace {

struct State {
    bool swallowText = false; // the key-down just handled also sends text
};
State state;

struct NamedMapping {
    SDL_Keycode sym;
    NamedKey key;
};

static constexpr std::array<NamedMapping, 25> NamedKeys = {{
    {SDLK_ESCAPE, NamedKey::Esc},    {SDLK_BACKSPACE, NamedKey::Backspace},
    {SDLK_TAB, NamedKey::Tab},       {SDLK_RETURN, NamedKey::Enter},
    {SDLK_SPACE, NamedKey::Space},   {SDLK_HOME, NamedKey::Home},
    {SDLK_UP, NamedKey::Up},         {SDLK_PAGEUP, NamedKey::PgUp},
    {SDLK_LEFT, NamedKey::Left},     {SDLK_RIGHT, NamedKey::Right},
    {SDLK_END, NamedKey::End},       {SDLK_DOWN, NamedKey::Down},
    {SDLK_PAGEDOWN, NamedKey::PgDn}, {SDLK_INSERT, NamedKey::Ins},
    {SDLK_DELETE, NamedKey::Del},    {SDLK_F1, NamedKey::F1},
    {SDLK_F2, NamedKey::F2},         {SDLK_F3, NamedKey::F3},
    {SDLK_F4, NamedKey::F4},         {SDLK_F5, NamedKey::F5},
    {SDLK_F6, NamedKey::F6},         {SDLK_F7, NamedKey::F7},
    {SDLK_F8, NamedKey::F8},         {SDLK_F9, NamedKey::F9},
    {SDLK_F10, NamedKey::F10},
}};

// The numeric keypad: with Num Lock (inverted by Shift) its keys type
// characters with their own scan codes, otherwise they act as the gray keys.
// Keys without hasNav type their character whatever the lock state.
struct KeypadMapping {
    SDL_Keycode sym;
    char ch;
    std::uint8_t scan;
    bool hasNav;
    NamedKey nav;
};

static constexpr std::array<KeypadMapping, 15> KeypadKeys = {{
    {SDLK_KP_7, '7', 0x47, true, NamedKey::Home},
    {SDLK_KP_8, '8', 0x48, true, NamedKey::Up},
    {SDLK_KP_9, '9', 0x49, true, NamedKey::PgUp},
    {SDLK_KP_4, '4', 0x4B, true, NamedKey::Left},
    {SDLK_KP_5, '5', 0x4C, false, NamedKey::Count},
    {SDLK_KP_6, '6', 0x4D, true, NamedKey::Right},
    {SDLK_KP_1, '1', 0x4F, true, NamedKey::End},
    {SDLK_KP_2, '2', 0x50, true, NamedKey::Down},
    {SDLK_KP_3, '3', 0x51, true, NamedKey::PgDn},
    {SDLK_KP_0, '0', 0x52, true, NamedKey::Ins},
    {SDLK_KP_PERIOD, '.', 0x53, true, NamedKey::Del},
    {SDLK_KP_MINUS, '-', 0x4A, false, NamedKey::Count},
    {SDLK_KP_PLUS, '+', 0x4E, false, NamedKey::Count},
    {SDLK_KP_MULTIPLY, '*', 0x37, false, NamedKey::Count},
    {SDLK_KP_DIVIDE, '/', 0x35, false, NamedKey::Count},
}};

// AltGr arrives as the mode key on layouts that have it; it is no Alt.
bool AltHeld(Uint16 mod) {
    return (mod & KMOD_ALT) && !(mod & KMOD_MODE);
}

Modifier ModifierOf(Uint16 mod) {
    if (AltHeld(mod)) return Modifier::Alt;
    if (mod & KMOD_CTRL) return Modifier::Ctrl;
    if (mod & KMOD_SHIFT) return Modifier::Shift;
    return Modifier::None;
}

// The shift-state byte (40:17h) from SDL's modifier state. Scroll Lock and
// the Insert toggle are kept by the BIOS itself.
void UpdateShiftState(Uint16 mod) {
    std::uint8_t state = bios::ShiftState() & (bios::ShiftScrollLock | bios::ShiftInsert);
    if (mod & KMOD_RSHIFT) state |= bios::ShiftRight;
    if (mod & KMOD_LSHIFT) state |= bios::ShiftLeft;
    if (mod & KMOD_CTRL) state |= bios::ShiftCtrl;
    if (AltHeld(mod)) state |= bios::ShiftAlt;
    if (mod & KMOD_NUM) state |= bios::ShiftNumLock;
    if (mod & KMOD_CAPS) state |= bios::ShiftCapsLock;
    bios::SetShiftState(state);
}

void Send(BiosKey key) {
    SendKey(key.ch, key.scan);
}

void SendNamed(NamedKey key, Modifier mod) {
    BiosKey out;
    if (NamedKeyCode(key, mod, out)) Send(out);
}

} // namespace

void ResetKeyboard() {
    state = State{};
}

void KeyDown(const SDL_KeyboardEvent& event) {
    auto& g = state;
    const SDL_Keysym& k = event.keysym;
    UpdateShiftState(k.mod);
    Modifier mod = ModifierOf(k.mod);
    g.swallowText = false;

    for (const KeypadMapping& pad : KeypadKeys) {
        if (pad.sym != k.sym) continue;
        g.swallowText = true;
        bool numeric = ((k.mod & KMOD_NUM) != 0) != ((k.mod & KMOD_SHIFT) != 0);
        if (pad.hasNav && !numeric) {
            SendNamed(pad.nav, mod == Modifier::Shift ? Modifier::None : mod);
        } else if (mod != Modifier::Alt && mod != Modifier::Ctrl) {
            Send(BiosKey{static_cast<std::uint8_t>(pad.ch), pad.scan});
        }
        return;
    }
    if (k.sym == SDLK_KP_ENTER) {
        g.swallowText = true;
        SendNamed(NamedKey::Enter, mod);
        return;
    }
    for (const NamedMapping& named : NamedKeys) {
        if (named.sym != k.sym) continue;
        g.swallowText = true;
        // The BIOS flips the Insert bit of the shift state on every Ins press.
        if (named.key == NamedKey::Ins && mod == Modifier::None)
            bios::SetShiftState(bios::ShiftState() ^ bios::ShiftInsert);
        SendNamed(named.key, mod);
        return;
    }
    if ((mod == Modifier::Ctrl || mod == Modifier::Alt) && k.sym > ' ' && k.sym < 0x7F) {
        g.swallowText = true;
        BiosKey out;
        if (ComboKeyCode(static_cast<char>(k.sym), mod, out)) Send(out);
    }
}

void KeyUp(const SDL_KeyboardEvent& event) {
    UpdateShiftState(event.keysym.mod);
}

void TextInput(const SDL_TextInputEvent& event) {
    auto& g = state;
    if (g.swallowText) {
        g.swallowText = false;
        return;
    }
    // SDL gives UTF-8; the program reads code page 437.
    const auto* s = reinterpret_cast<const unsigned char*>(event.text);
    while (*s) {
        std::uint32_t codePoint = *s;
        int length = 1;
        if (*s >= 0xF0) {
            codePoint = *s & 0x07;
            length = 4;
        } else if (*s >= 0xE0) {
            codePoint = *s & 0x0F;
            length = 3;
        } else if (*s >= 0xC0) {
            codePoint = *s & 0x1F;
            length = 2;
        }
        int i = 1;
        for (; i < length && (s[i] & 0xC0) == 0x80; ++i)
            codePoint = codePoint << 6 | (s[i] & 0x3F);
        s += i;
        if (i != length) continue; // a broken sequence types nothing
        std::uint8_t ch = Cp437FromUnicode(codePoint);
        if (ch >= 0x20 && ch != 0x7F) Send(CharKey(ch));
    }
}

void KeyboardFocusLost() {
    bios::SetShiftState(
        static_cast<std::uint8_t>(bios::ShiftState() & ~(bios::ShiftLeft | bios::ShiftRight |
                                                         bios::ShiftCtrl | bios::ShiftAlt)));
    state.swallowText = false;
}

} // namespace display::sdl
