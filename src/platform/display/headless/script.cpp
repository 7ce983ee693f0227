/*
 * Parses one line of the headless input script into a Command: a command word matched without
 * regard to case, then its arguments. Blank lines and lines starting with '#' succeed and leave
 * out as a default Command. The word helpers take the string_view by reference and shrink it, so
 * each call uses up what it reads. The text of "type" and "key" is turned from UTF-8 into code
 * page 437; the mouse commands share ParsePoint, and "snapshot" takes an optional region from the
 * end of the line. On failure Parse returns false with a message in error, and out may be partly
 * filled.
 */
#include "platform/display/headless/script.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace display::script {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word of s.
std::string_view NextWord(std::string_view& s) {
    s = TrimLeft(s);
    std::size_t end = 0;
    while (end < s.size() && !IsBlank(s[end]))
        ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// Only a is folded to lower case, so b must be written in lower case: "TYPE" matches "type", but a
// b of "Type" would match nothing.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The whole word must be a number: "12px" fails because from_chars stops before "px", and a value
// outside the range of Number fails as well.
template <typename Number>
bool ParseNumber(std::string_view word, Number& out) {
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// The length of the UTF-8 sequence starting at s[0] and its code point; 0
// when s does not start with a well-formed sequence of more than one byte.
std::size_t DecodeUtf8(std::string_view s, std::uint32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    std::uint8_t lead = byte(0);
    // Leads 0x80 to 0xC1 give length 0: continuation bytes, and 0xC0 and 0xC1, which could only
    // start overlong two-byte forms.
    std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Checking the size first keeps byte(i) inside s when a sequence is cut short at the end of
    // the line.
    if (length == 0 || lead >= 0xF5 || s.size() < length) return 0;
    // The lead keeps 7 - length payload bits. For "é", C3 A9: length 2, so 0xC3 & 0x1F = 0x03,
    // then 0x03 << 6 | 0x29 = 0xE9.
    codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    // The smallest code point each length may carry, so overlong forms fail: E0 80 80 decodes to
    // 0, below 0x800.
    static constexpr std::array<std::uint32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < Smallest[length] || codePoint > 0x10FFFF) return 0;
    return length;
}

// Script text is UTF-8; the program sees code page 437. A byte that starts no
// UTF-8 sequence is taken as a code page 437 character as it is.
bool ToCodePage(std::string_view text, std::string& out, std::string& error) {
    out.clear();
    while (!text.empty()) {
        std::uint32_t codePoint = 0;
        std::size_t length =
            static_cast<std::uint8_t>(text[0]) >= 0x80 ? DecodeUtf8(text, codePoint) : 0;
        if (length == 0) {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        // A result of 0 is taken as no mapping; a script character outside code page 437 fails the
        // whole line instead of being dropped.
        std::uint8_t ch = Cp437FromUnicode(codePoint);
        if (ch == 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
            error = std::string("character ") + hex + " is not in code page 437";
            return false;
        }
        out += static_cast<char>(ch);
        text.remove_prefix(length);
    }
    return true;
}

// X Y [right] of the mouse commands.
bool ParsePoint(std::string_view rest, bool buttonAllowed, Command& out, std::string& error) {
    std::string_view x = NextWord(rest);
    std::string_view y = NextWord(rest);
    std::string_view button = NextWord(rest);
    if (!ParseNumber(x, out.x) || !ParseNumber(y, out.y)) {
        error = "expected X Y in pixels";
        return false;
    }
    // Bit 0 is the left button and bit 1 the right, as in the buttons Execute combines. For move,
    // any third word is an error.
    out.button = 1;
    if (!button.empty()) {
        if (!buttonAllowed || !SameWord(button, "right")) {
            error = "unexpected \"" + std::string(button) + "\"";
            return false;
        }
        out.button = 2;
    }
    if (!Trim(rest).empty()) {
        error = "unexpected \"" + std::string(Trim(rest)) + "\"";
        return false;
    }
    return true;
}

} // namespace

bool Parse(std::string_view line, Command& out, std::string& error) {
    out = Command{};
    // A script written with CRLF line ends keeps its '\r' after getline, so it is stripped here
    // before any word is read.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::string_view rest = TrimLeft(line);
    if (rest.empty() || rest.front() == '#') return true;

    std::string_view word = NextWord(rest);
    if (SameWord(word, "type")) {
        // The rest of the line after one separating blank, spaces included.
        if (!rest.empty()) rest.remove_prefix(1);
        out.op = Op::Type;
        return ToCodePage(rest, out.text, error);
    }
    if (SameWord(word, "key")) {
        std::string name;
        if (!ToCodePage(Trim(rest), name, error)) return false;
        // Both lookups must succeed, since Execute picks key or shiftedKey according to the
        // script's shift state at run time.
        if (!KeyByName(name, false, out.key) || !KeyByName(name, true, out.shiftedKey)) {
            error = "unknown key \"" + std::string(Trim(rest)) + "\"";
            return false;
        }
        out.op = Op::Key;
        return true;
    }
    if (SameWord(word, "click")) {
        out.op = Op::Click;
        return ParsePoint(rest, true, out, error);
    }
    if (SameWord(word, "press")) {
        out.op = Op::Press;
        return ParsePoint(rest, true, out, error);
    }
    if (SameWord(word, "release")) {
        out.op = Op::Release;
        return ParsePoint(rest, true, out, error);
    }
    if (SameWord(word, "move")) {
        out.op = Op::Move;
        return ParsePoint(rest, false, out, error);
    }
    if (SameWord(word, "shift")) {
        std::string_view how = Trim(rest);
        if (SameWord(how, "down")) {
            out.op = Op::ShiftDown;
            return true;
        }
        if (SameWord(how, "up")) {
            out.op = Op::ShiftUp;
            return true;
        }
        error = "expected shift down or shift up";
        return false;
    }
    if (SameWord(word, "wait")) {
        if (!ParseNumber(Trim(rest), out.ms)) {
            error = "expected wait MS";
            return false;
        }
        out.op = Op::Wait;
        return true;
    }
    if (SameWord(word, "snapshot")) {
        // A region is four numbers after the name: the last four words.
        std::string_view name = Trim(rest);
        int region[4] = {0, 0, 0, 0};
        std::string_view words = name;
        int found = 0;
        // Numbers are taken from the end: "snapshot shot.png 10 20 100 50" fills region[3] = 50,
        // region[2] = 100, region[1] = 20, region[0] = 10 and leaves "shot.png". With fewer than
        // four trailing numbers, as in "snapshot a 1 2", the whole text "a 1 2" stays the name.
        for (; found < 4; ++found) {
            std::size_t blank = words.find_last_of(" \t");
            if (blank == std::string_view::npos ||
                !ParseNumber(words.substr(blank + 1), region[3 - found]))
                break;
            words = Trim(words.substr(0, blank));
        }
        if (found == 4) {
            // A width or height of 0 would select no pixels, so the line is refused rather than
            // written as an empty picture.
            if (region[2] <= 0 || region[3] <= 0) {
                error = "expected a region of width and height above 0";
                return false;
            }
            name = words;
            out.x = region[0];
            out.y = region[1];
            out.width = region[2];
            out.height = region[3];
        }
        out.text = std::string(name);
        if (out.text.empty()) {
            error = "expected snapshot FILE.png [X Y WIDTH HEIGHT]";
            return false;
        }
        out.op = Op::Snapshot;
        return true;
    }
    error = "unknown command \"" + std::string(word) + "\"";
    return false;
}

} // namespace display::script
