// The text viewer and the text editor, each a screen of its own over the
// page area, and printing a file or a text on the printer port of the
// settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace features {

// Shows the text file page by page (menu bar: Edit, Print, Done); Edit goes
// on into the editor. Errors opening it are shown with their text.
void ViewTextFile(std::string_view path);

// Edits the text file (menu bar: Save, Print, Done). A file larger than
// MaxEditBytes is refused with a message.
void EditTextFile(std::string_view path);
constexpr std::uint32_t MaxEditBytes = 4u << 20;

// Prints text on the port of PRINTERPORT=; a failure is shown with its
// text. True when printed.
bool PrintText(std::string_view text);
// Prints the file (read whole) as PrintDocument does; errors are shown.
bool PrintFile(std::string_view path);
// Prints a DOS text up to its Ctrl-Z: whole, or with PRINTPAUSE=Yes page by page (60 lines
// and a form feed each), asking before each next page. False when a print
// failed (shown) or the user stopped.
bool PrintDocument(std::string_view text);

// The byte offset of the first file line after the one beginning at byte
// from that holds what, letter case ignored, within the characters of each
// line the viewer shows (255); -1 when none does. Lines end with CR LF, a
// lone CR or LF; Ctrl-Z ends the file.
std::int64_t FindInFile(std::string_view path, std::uint32_t from, std::string_view what);

// The editor's text, as lines, read from DOS text (CR LF, a lone CR or LF,
// Ctrl-Z ends it), and written back as DOS text.
struct EditText {
    std::vector<std::string> Lines;
    bool EndsWithBreak = false; // the last line had its line end
    bool CtrlZ = false;         // the file ended with Ctrl-Z
};
EditText ParseText(std::string_view data);
std::string JoinText(const EditText& text);

} // namespace features
