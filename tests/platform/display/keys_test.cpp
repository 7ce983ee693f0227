/*
 * Checks the key translations that input scripts rely on: KeyByName turns a name such as "Alt-X"
 * into a BIOS scan and character pair, with a flag for a held Shift; CharKey gives the US keyboard
 * scan code for a character; and Cp437FromUnicode maps a code point to its code page 437 byte, or
 * 0 when there is none. Expected results are written as the word scan << 8 | character that Word
 * builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/keys.h"

using display::BiosKey;
using display::KeyByName;

namespace {

// scan << 8 | character, as the BIOS returns a key in AX.
std::uint16_t Word(BiosKey k) {
    // For example Enter, scan 0x1C and character 0x0D, gives 0x1C0D.
    return static_cast<std::uint16_t>(k.scan << 8 | k.ch);
}

struct NameCase {
    const char* name;
    std::uint16_t expected;
};

} // namespace

TEST(KeyNames, EveryScriptNameGivesTheBiosPair) {
    // Extended keys have character 0, so their words end in 00; a single character gives its own
    // byte with its key's scan code; "\x82" has no key, so its scan is 0; Ctrl with a letter gives
    // the control character, as Ctrl-C gives 0x03.
    const NameCase cases[] = {
        {"Enter", 0x1C0D},
        {"Esc", 0x011B},
        {"Tab", 0x0F09},
        {"Shift-Tab", 0x0F00},
        {"Backspace", 0x0E08},
        {"Space", 0x3920},
        {"Up", 0x4800},
        {"Down", 0x5000},
        {"Left", 0x4B00},
        {"Right", 0x4D00},
        {"Home", 0x4700},
        {"End", 0x4F00},
        {"PgUp", 0x4900},
        {"PgDn", 0x5100},
        {"Ins", 0x5200},
        {"Del", 0x5300},
        {"F1", 0x3B00},
        {"F5", 0x3F00},
        {"F10", 0x4400},
        {"Alt-A", 0x1E00},
        {"Alt-X", 0x2D00},
        {"Alt-Z", 0x2C00},
        {"Ctrl-End", 0x7500},
        {"a", 0x1E61},
        {"A", 0x1E41},
        {"%", 0x0625},
        {"~", 0x297E},
        {"/", 0x352F},
        {"0", 0x0B30},
        {"\\", 0x2B5C},
        {"\x82", 0x0082},
        // Names are matched without regard to case.
        {"enter", 0x1C0D},
        {"ALT-x", 0x2D00},
        {"shift-TAB", 0x0F00},
        {"pgdn", 0x5100},
        // Other combinations the BIOS knows.
        {"Shift-F1", 0x5400},
        {"Ctrl-F10", 0x6700},
        {"Alt-F4", 0x6B00},
        {"Ctrl-Home", 0x7700},
        {"Ctrl-Left", 0x7300},
        {"Ctrl-Right", 0x7400},
        {"Ctrl-PgUp", 0x8400},
        {"Ctrl-PgDn", 0x7600},
        {"Ctrl-Enter", 0x1C0A},
        {"Ctrl-Backspace", 0x0E7F},
        {"Alt-1", 0x7800},
        {"Alt-0", 0x8100},
        {"Alt--", 0x8200},
        {"Alt-=", 0x8300},
        {"Ctrl-C", 0x2E03},
        {"Ctrl-z", 0x2C1A},
        {"Ctrl-[", 0x1A1B},
        {"Ctrl-2", 0x0300},
    };
    for (const NameCase& c : cases) {
        BiosKey key;
        ASSERT_TRUE(KeyByName(c.name, false, key)) << c.name;
        EXPECT_EQ(Word(key), c.expected) << c.name;
    }
}

TEST(KeyNames, NamesWithoutABiosKeyAreRefused) {
    // The empty name, "Alt-" with nothing after it, and "Enterprise", which only begins with a key
    // name, are all refused, so a name must match as a whole.
    for (const char* name : {"", "F11", "F0", "Ctrl-Up", "Alt-Enter", "Alt-Tab", "Ctrl-1", "Alt-",
                             "Shift-a", "Hyper-X", "Enterprise", "\t", "\x7F", "Alt-Alt-X"}) {
        BiosKey key;
        EXPECT_FALSE(KeyByName(name, false, key)) << '"' << name << '"';
    }
}

// The program reads an extended key as 128 plus its scan code; the codes
// below are the ones its key table gives for these keys.
TEST(KeyNames, ExtendedKeysGiveTheProgramsKeyCodes) {
    // Returns 128 plus the scan code and also checks the character is 0; for example Alt-Q, scan
    // 0x10, gives 144.
    auto code = [](const std::string& name) {
        BiosKey key;
        EXPECT_TRUE(KeyByName(name, false, key)) << name;
        EXPECT_EQ(key.ch, 0) << name;
        return 128 + key.scan;
    };
    struct Row {
        const char* letters;
        int first;
    };
    // Each row starts at its first letter's scan code plus 128: Q is 0x10 giving 144, A is 0x1E
    // giving 158, Z is 0x2C giving 172, and the letters after it follow one by one.
    for (Row row : {Row{"QWERTYUIOP", 144}, Row{"ASDFGHJKL", 158}, Row{"ZXCVBNM", 172}}) {
        for (int i = 0; row.letters[i]; ++i)
            EXPECT_EQ(code(std::string("Alt-") + row.letters[i]), row.first + i) << row.letters[i];
    }
    // F1 has scan 0x3B, that is 59, so its code is 187, which is 186 + 1.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(code("F" + std::to_string(i)), 186 + i);
    const std::pair<const char*, int> named[] = {
        {"Shift-Tab", 143}, {"Home", 199},  {"Up", 200},  {"PgUp", 201},
        {"Left", 203},      {"Right", 205}, {"End", 207}, {"Down", 208},
        {"PgDn", 209},      {"Ins", 210},   {"Del", 211}, {"Ctrl-End", 245},
    };
    for (auto [name, expected] : named)
        EXPECT_EQ(code(name), expected) << name;
}

TEST(KeyNames, HeldShiftGivesTheShiftedFormOfNamedKeysOnly) {
    // With the shift flag set, Tab becomes Shift-Tab 0x0F00 and F1 and F10 become 0x5400 and
    // 0x5D00, while Enter, Home, a letter and the Ctrl and Alt combinations keep the words they
    // have without Shift.
    const NameCase cases[] = {
        {"Tab", 0x0F00},  {"F1", 0x5400}, {"F10", 0x5D00},      {"Enter", 0x1C0D},
        {"Home", 0x4700}, {"a", 0x1E61},  {"Ctrl-End", 0x7500}, {"Alt-X", 0x2D00},
    };
    for (const NameCase& c : cases) {
        BiosKey key;
        ASSERT_TRUE(KeyByName(c.name, true, key)) << c.name;
        EXPECT_EQ(Word(key), c.expected) << c.name;
    }
}

TEST(KeyNames, CharactersOfTheUsKeyboardCarryTheirKeysScanCode) {
    // One character of every row, with and without Shift.
    const std::pair<char, std::uint8_t> cases[] = {
        {'1', 0x02}, {'!', 0x02}, {'=', 0x0D}, {'+', 0x0D}, {'q', 0x10}, {'P', 0x19},
        {']', 0x1B}, {'a', 0x1E}, {':', 0x27}, {'"', 0x28}, {'`', 0x29}, {'|', 0x2B},
        {'z', 0x2C}, {'M', 0x32}, {'?', 0x35}, {' ', 0x39},
    };
    for (auto [ch, scan] : cases) {
        BiosKey key = display::CharKey(static_cast<std::uint8_t>(ch));
        EXPECT_EQ(key.ch, static_cast<std::uint8_t>(ch)) << ch;
        EXPECT_EQ(key.scan, scan) << ch;
    }
    // 0x82 is typed by no key, so its scan is 0 and the word is the character alone.
    EXPECT_EQ(Word(display::CharKey(0x82)), 0x0082); // no key types it: scan 0
}

TEST(KeyNames, CodePage437FromUnicode) {
    // Code points with a code page 437 byte map to it, for example U+00E9 to 0x82 and U+00A0 to
    // 0xFF; U+20AC and U+00C0 have none and give 0.
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {
        {'A', 'A'},     {0x00C7, 0x80}, {0x00E9, 0x82}, {0x00FC, 0x81}, {0x00A3, 0x9C},
        {0x00DF, 0xE1}, {0x2588, 0xDB}, {0x00A0, 0xFF}, {0x20AC, 0},    {0x00C0, 0},
    };
    for (auto [codePoint, expected] : cases)
        EXPECT_EQ(display::Cp437FromUnicode(codePoint), expected) << std::hex << codePoint;
}
