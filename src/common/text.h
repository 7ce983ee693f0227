// Fixed-capacity texts of 8-bit characters.
//
// A Text<N> holds at most N characters, like a length-prefixed string of the
// old runtime: assigning or appending more cuts the value at N without an
// error. Characters are bytes 0..255; a Text may hold NUL bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
struct Text {
    static_assert(N > 0 && N <= 255, "texts hold 1 to 255 characters");
    static constexpr std::size_t Capacity = N;

    std::uint8_t len = 0;
    std::array<char, N + 1> chars{}; // always NUL-terminated after len

    constexpr Text() = default;
    constexpr Text(std::string_view s) { assign(s); }
    constexpr Text(const char* s) { assign(std::string_view(s)); }
    template <std::size_t M>
    constexpr Text(const Text<M>& other) {
        assign(other.view());
    }

    constexpr Text& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    constexpr Text& operator=(const char* s) {
        assign(std::string_view(s));
        return *this;
    }
    template <std::size_t M>
    constexpr Text& operator=(const Text<M>& other) {
        assign(other.view());
        return *this;
    }

    // Replaces the value; anything past the capacity is cut.
    constexpr void assign(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        for (std::size_t i = 0; i < n; ++i)
            chars[i] = s[i];
        len = static_cast<std::uint8_t>(n);
        chars[n] = '\0';
    }

    // Appends as much of s as fits.
    constexpr Text& append(std::string_view s) {
        std::size_t room = N - len;
        std::size_t n = s.size() < room ? s.size() : room;
        for (std::size_t i = 0; i < n; ++i)
            chars[len + i] = s[i];
        len = static_cast<std::uint8_t>(len + n);
        chars[len] = '\0';
        return *this;
    }
    constexpr Text& append(char c) { return append(std::string_view(&c, 1)); }
    constexpr Text& operator+=(std::string_view s) { return append(s); }
    constexpr Text& operator+=(char c) { return append(c); }

    // Removes count characters from position pos (0-based).
    constexpr void erase(std::size_t pos, std::size_t count) {
        if (pos >= len) return;
        if (count > len - pos) count = len - pos;
        for (std::size_t i = pos; i + count < len; ++i)
            chars[i] = chars[i + count];
        len = static_cast<std::uint8_t>(len - count);
        chars[len] = '\0';
    }

    // Inserts s at position pos (0-based); the result is cut at the capacity.
    constexpr void insert(std::size_t pos, std::string_view s) {
        if (pos > len) pos = len;
        std::array<char, N + 1> old = chars;
        std::size_t oldLen = len;
        len = static_cast<std::uint8_t>(pos);
        append(s);
        append(std::string_view(old.data() + pos, oldLen - pos));
    }

    constexpr void clear() {
        len = 0;
        chars[0] = '\0';
    }

    constexpr std::size_t size() const { return len; }
    constexpr bool empty() const { return len == 0; }
    constexpr std::string_view view() const { return std::string_view(chars.data(), len); }
    constexpr operator std::string_view() const { return view(); }
    const char* c_str() const { return chars.data(); }
    std::string str() const { return std::string(view()); }

    constexpr char& operator[](std::size_t i) { return chars[i]; }
    constexpr char operator[](std::size_t i) const { return chars[i]; }
    constexpr char back() const { return len ? chars[len - 1] : '\0'; }

    friend constexpr bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
};

// The text lengths shared by the whole system.
using PathText = Text<79>;
using PageTitleText = Text<40>;
using ItemText = Text<70>;
using PasswordText = Text<12>;
using SwitchText = Text<15>;
using PromptText = Text<80>;
using LineText = Text<255>;

// The letter in upper case; other characters as they are (ASCII letters only,
// as DOS compares names).
constexpr char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the texts are equal when letter case is ignored.
constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

// Whether text holds what when letter case is ignored; an empty what is held
// by every text.
constexpr bool ContainsNoCase(std::string_view text, std::string_view what) {
    if (what.size() > text.size()) return false;
    for (std::size_t at = 0; at + what.size() <= text.size(); ++at)
        if (EqualNoCase(text.substr(at, what.size()), what)) return true;
    return false;
}
