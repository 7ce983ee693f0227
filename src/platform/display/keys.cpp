#include "platform/display/keys.h"

#include <array>
#include <cstddef>

namespace display {

namespace {

// Key codes are written as the BIOS returns them in AX: scan << 8 | character.
constexpr BiosKey Split(std::uint16_t code) {
    return BiosKey{static_cast<std::uint8_t>(code & 0xFF), static_cast<std::uint8_t>(code >> 8)};
}

struct NamedRow {
    std::string_view name;
    std::uint16_t plain, shift, ctrl, alt; // 0: the BIOS stores nothing
};

// The gray keys of the enhanced keyboard as function 00h reports them (the
// E0h prefix byte becomes 0).
// clang-format off
static constexpr std::array<NamedRow, static_cast<std::size_t>(NamedKey::Count)> NamedKeys = {{
    // name         plain   shift   ctrl    alt
    {"Esc",       0x011B, 0x011B, 0x011B, 0x0000},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0000},
    {"Tab",       0x0F09, 0x0F00, 0x0000, 0x0000},
    {"Enter",     0x1C0D, 0x1C0D, 0x1C0A, 0x0000},
    {"Space",     0x3920, 0x3920, 0x3920, 0x3920},
    {"Home",      0x4700, 0x4700, 0x7700, 0x0000},
    {"Up",        0x4800, 0x4800, 0x0000, 0x0000},
    {"PgUp",      0x4900, 0x4900, 0x8400, 0x0000},
    {"Left",      0x4B00, 0x4B00, 0x7300, 0x0000},
    {"Right",     0x4D00, 0x4D00, 0x7400, 0x0000},
    {"End",       0x4F00, 0x4F00, 0x7500, 0x0000},
    {"Down",      0x5000, 0x5000, 0x0000, 0x0000},
    {"PgDn",      0x5100, 0x5100, 0x7600, 0x0000},
    {"Ins",       0x5200, 0x5200, 0x0000, 0x0000},
    {"Del",       0x5300, 0x5300, 0x0000, 0x0000},
    {"F1",        0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2",        0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3",        0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4",        0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5",        0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6",        0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7",        0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8",        0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9",        0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10",       0x4400, 0x5D00, 0x6700, 0x7100},
}};
// clang-format on

// The character keys of the US keyboard, row by row: the first key's scan
// code, the characters without and with Shift.
struct CharRow {
    std::uint8_t firstScan;
    std::string_view plain;
    std::string_view shifted;
};

static constexpr std::array<CharRow, 5> CharRows = {{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
}};

// Ctrl with a character key: the control character and the key's scan code.
static constexpr std::array<std::pair<char, std::uint16_t>, 6> CtrlPunctuation = {{
    {'2', 0x0300},
    {'6', 0x071E},
    {'-', 0x0C1F},
    {'[', 0x1A1B},
    {']', 0x1B1D},
    {'\\', 0x2B1C},
}};

// Alt with the top row: Alt-1 .. Alt-0, Alt-minus, Alt-equals give 78h..83h.
constexpr std::string_view AltTopRow = "1234567890-=";
constexpr std::uint8_t AltTopRowFirstScan = 0x78;

// Code page 437, characters 80h..FFh as Unicode code points.
static constexpr std::array<std::uint16_t, 128> Cp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The scan code of the key whose unshifted character is c; 0 when none.
std::uint8_t ScanOfPlain(char c) {
    for (const CharRow& row : CharRows) {
        std::size_t at = row.plain.find(c);
        if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
    }
    return 0;
}

} // namespace

bool NamedKeyCode(NamedKey key, Modifier mod, BiosKey& out) {
    auto index = static_cast<std::size_t>(key);
    if (index >= NamedKeys.size()) return false;
    const NamedRow& row = NamedKeys[index];
    std::uint16_t code = row.plain;
    switch (mod) {
    case Modifier::None:
        code = row.plain;
        break;
    case Modifier::Shift:
        code = row.shift;
        break;
    case Modifier::Ctrl:
        code = row.ctrl;
        break;
    case Modifier::Alt:
        code = row.alt;
        break;
    }
    if (code == 0) return false;
    out = Split(code);
    return true;
}

BiosKey CharKey(std::uint8_t ch) {
    for (const CharRow& row : CharRows) {
        for (std::string_view chars : {row.plain, row.shifted}) {
            std::size_t at = chars.find(static_cast<char>(ch));
            if (at != std::string_view::npos)
                return BiosKey{ch, static_cast<std::uint8_t>(row.firstScan + at)};
        }
    }
    return BiosKey{ch, 0};
}

bool ComboKeyCode(char key, Modifier mod, BiosKey& out) {
    key = Lower(key);
    std::uint8_t scan = ScanOfPlain(key);
    if (scan == 0 || key == ' ') return false;
    bool letter = key >= 'a' && key <= 'z';
    if (mod == Modifier::Alt) {
        // Alt with a letter gives 0 and the letter's scan code; the top row
        // has codes of its own.
        if (letter) {
            out = BiosKey{0, scan};
            return true;
        }
        std::size_t at = AltTopRow.find(key);
        if (at == std::string_view::npos) return false;
        out = BiosKey{0, static_cast<std::uint8_t>(AltTopRowFirstScan + at)};
        return true;
    }
    if (mod == Modifier::Ctrl) {
        if (letter) {
            out = BiosKey{static_cast<std::uint8_t>(key - 'a' + 1), scan};
            return true;
        }
        for (const auto& [c, code] : CtrlPunctuation) {
            if (c == key) {
                out = Split(code);
                return true;
            }
        }
    }
    return false;
}

bool KeyByName(std::string_view name, bool shiftHeld, BiosKey& out) {
    if (name.size() == 1) {
        // One character stands for itself, whatever the shift state.
        out = CharKey(static_cast<std::uint8_t>(name[0]));
        return out.ch >= 0x20 && out.ch != 0x7F;
    }

    Modifier mod = Modifier::None;
    struct Prefix {
        std::string_view text;
        Modifier mod;
    };
    for (Prefix p : {Prefix{"Shift-", Modifier::Shift}, Prefix{"Ctrl-", Modifier::Ctrl},
                     Prefix{"Alt-", Modifier::Alt}}) {
        if (name.size() > p.text.size() && SameName(name.substr(0, p.text.size()), p.text)) {
            mod = p.mod;
            name.remove_prefix(p.text.size());
            break;
        }
    }

    if (name.size() == 1) {
        if (mod == Modifier::Ctrl || mod == Modifier::Alt) return ComboKeyCode(name[0], mod, out);
        return false;
    }
    if (mod == Modifier::None && shiftHeld) mod = Modifier::Shift;
    for (std::size_t i = 0; i < NamedKeys.size(); ++i) {
        if (SameName(NamedKeys[i].name, name))
            return NamedKeyCode(static_cast<NamedKey>(i), mod, out);
    }
    return false;
}

std::uint8_t Cp437FromUnicode(std::uint32_t codePoint) {
    if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
    for (std::size_t i = 0; i < Cp437High.size(); ++i)
        if (Cp437High[i] == codePoint) return static_cast<std::uint8_t>(0x80 + i);
    return 0;
}

} // namespace display
