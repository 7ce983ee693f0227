// Reading a menu file: a DOS text file read once, front to back, through a
// 10240-byte buffer, with the number and text-field rules of the menu format.
// Shared by the loader and the converter.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "menu/menu_file.h"
#include "platform/dos/dos.h"

namespace menu::detail {

struct MenuReader {
    dos::Handle handle = -1;
    // Strict: only carriage return ends a line, as the menu format says. Loose
    // (the converter): a line feed or a carriage return alone also ends one.
    bool looseLineEnds = false;
    // The first error; once set, every read gives 0 or an empty text.
    int error = result::Ok;
    bool physicalEnd = false;
    std::uint32_t pos = 0;
    std::uint32_t len = 0;
    std::array<char, MenuReadBufferSize> buffer;
};

// Opens the file for reading; the result code.
int OpenReader(MenuReader& r, std::string_view fileName, bool looseLineEnds);
// Closes the file; the result of closing.
int CloseReader(MenuReader& r);

// True at the end of the data: the end of the file or a Ctrl-Z.
bool AtEnd(MenuReader& r);

// Reads up to max characters of the current line into out (stopping before
// the line end or a Ctrl-Z) and does not advance past the line end.
void ReadText(MenuReader& r, char* out, std::size_t max, std::size_t& length);
// Advances past the next line end (a carriage return and one line feed right
// after it).
void SkipLine(MenuReader& r);

// A whole line as a text field: its first N characters; the rest is skipped.
template <std::size_t N>
void ReadLine(MenuReader& r, Text<N>& out) {
    char chars[N];
    std::size_t length = 0;
    ReadText(r, chars, N, length);
    out.assign(std::string_view(chars, length));
    SkipLine(r);
}

// Reads a signed decimal number: blanks, tabs and line ends before it are
// skipped; at the end of the data it is 0 without an error; a token that is
// not a decimal integer within 32 bits sets error 106 and gives 0.
std::int32_t ReadNumber(MenuReader& r);

// Reads what follows the identification line: the Modify password, the page
// lines and the items, linking each item at the end of its page. The result
// code: 0, a read error, 106 for a malformed number, a page count outside
// 0..40 or an item page outside 1..40, -100 when no record can be allocated.
int ReadMenuBody(MenuReader& r);

} // namespace menu::detail
