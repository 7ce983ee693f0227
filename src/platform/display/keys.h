// Host keys as the PC BIOS keyboard service (interrupt 16h, function 00h)
// delivers them: a character code with the key's scan code, or 0 and the scan
// code for keys without a character (F1 is 0/59, Home 0/71, Alt-X 0/45).
// Both back ends translate through these tables: the window from SDL key
// events, the headless run from the key names of its input script.
#pragma once

#include <cstdint>
#include <string_view>

namespace display {

struct BiosKey {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0; // 0 with ch 0: no key
};

inline bool operator==(BiosKey a, BiosKey b) {
    return a.ch == b.ch && a.scan == b.scan;
}

// The keys that have a name of their own.
enum class NamedKey : std::uint8_t {
    Esc,
    Backspace,
    Tab,
    Enter,
    Space,
    Home,
    Up,
    PgUp,
    Left,
    Right,
    End,
    Down,
    PgDn,
    Ins,
    Del,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Count
};

// The shift key held with a key; Alt wins over Ctrl, Ctrl over Shift.
enum class Modifier : std::uint8_t { None, Shift, Ctrl, Alt };

// The pair for a named key; false when the BIOS delivers nothing for that
// combination (Ctrl-Up, Alt-Enter ...).
bool NamedKeyCode(NamedKey key, Modifier mod, BiosKey& out);

// The pair for a character typed on a US keyboard: the character with the
// scan code of the key that gives it (0 when no key does).
BiosKey CharKey(std::uint8_t ch);

// The pair for Ctrl or Alt with a letter or digit key, named by its unshifted
// character ('x', '1'); false when the BIOS delivers nothing (Ctrl-1).
bool ComboKeyCode(char key, Modifier mod, BiosKey& out);

// The pair for a key name of the input script: "Enter", "F1", "Alt-X",
// "Shift-Tab", "Ctrl-End", any named key with a "Shift-", "Ctrl-" or "Alt-"
// prefix that the BIOS knows, or one character ("a", "%"). Names are matched
// without regard to case; a single character is taken as it is. With
// shiftHeld a named key without a prefix gives its shifted form (Tab gives
// Shift-Tab, F1 gives Shift-F1). False for an unknown name.
bool KeyByName(std::string_view name, bool shiftHeld, BiosKey& out);

// The code page 437 character for a Unicode code point; 0 when it has none.
std::uint8_t Cp437FromUnicode(std::uint32_t codePoint);

} // namespace display
