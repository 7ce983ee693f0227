/*
 * Splits DOS text into lines that point into the given text, without copying it. DosTextLines cuts
 * at the first Ctrl-Z and then splits the same way as AllDosTextLines. Digits reads fixed-width
 * numbers.
 */
#include "features/dos_text.h"

namespace features {

std::vector<std::string_view> DosTextLines(std::string_view text) {
    // For the text A CR LF B Ctrl-Z C, only A CR LF B is kept, which gives the lines A and B.
    if (const std::size_t z = text.find('\x1A'); z != std::string_view::npos)
        text = text.substr(0, z);
    return AllDosTextLines(text);
}

std::vector<std::string_view> AllDosTextLines(std::string_view text) {
    while (!text.empty() && text.back() == '\x1A')
        text.remove_suffix(1);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        // A last line with no line end is kept. A line end at the very end leaves text empty, so
        // no empty line follows it.
        if (end == std::string_view::npos) break;
        // A CR directly followed by LF counts as one line end. A lone CR or a lone LF ends a line
        // by itself.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool Digits(std::string_view s, std::size_t at, std::size_t n, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        // For example, "0812" read from 1 for 2 digits gives 81.
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace features
