// Reading DOS text files: their lines, and fixed-width numbers within a
// line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace features {

// The lines of a DOS text file up to a Ctrl-Z; a line ends in CR LF, LF or
// CR. An end of line at the very end makes no empty last line.
std::vector<std::string_view> DosTextLines(std::string_view text);

// The lines of a DOS text file that is written back: a Ctrl-Z within it is
// kept in its line (what follows it is no less the user's); only those at the
// very end are passed over.
std::vector<std::string_view> AllDosTextLines(std::string_view text);

// The n digits of s from at as a number; false when one is no digit (s must
// hold at + n characters).
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& value);

} // namespace features
