// Small routines on texts, DOS path names and files that the whole system
// shares: upper-casing, trimming, command-line macros, joining and splitting
// paths, completing file names, file tests and time stamps, the drives that
// exist, the program's directory, the keyboard flush and the scrambling of
// short texts. File helpers report failure only through their results.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace screen {

// The text (cut to 255) with the letters a to z made upper case.
LineText UpperCase(std::string_view text);

// The text without its leading and trailing spaces (code 32 only).
std::string_view TrimmedBlanks(std::string_view text);
// Removes all leading and trailing spaces; tabs stay.
template <std::size_t N>
void TrimBlanks(Text<N>& text) {
    text = Text<N>(TrimmedBlanks(text.view()));
}

// Replaces every occurrence of the macro ("!USER") in the line, matched in any
// letter case, by the value; the result is cut to 255. True when at least one
// replacement was made. Text just inserted is not searched again, so a value
// holding the macro is inserted once.
bool ReplaceMacro(LineText& line, std::string_view macro, std::string_view value);

// Reads and discards every key waiting in the keyboard buffer.
void FlushKeyboard();

// The packed DOS date and time of a file, 0 when it cannot be opened.
std::uint32_t FileTimeStamp(std::string_view name);

// The part of a path after its last "\" or ":" (all of it when it has neither).
PathText FileNameOf(std::string_view path);

// The directory and the name joined with one "\" (the name alone when the
// directory is empty).
PathText JoinPath(std::string_view dir, std::string_view name);

// Splits a path into its directory (without a trailing "\" unless it is a
// root such as C:\) and its file name. A path naming an existing directory is
// all directory. An empty path gives "\" and no name. The current drive and
// directories are left as they were.
void SplitDirectory(std::string_view path, PathText& dir, PathText& name);

// The upper-cased name completed with the default directory when it has none
// and with the forced extension (".MNU") when one is given.
PathText MakeFileName(std::string_view defaultDir, std::string_view name,
                      std::string_view forcedExt);

// True when the name is not empty and names a file that can be opened.
bool FileExists(std::string_view name);

// Erases the file when it exists; an error is ignored.
void DeleteFileIfPresent(std::string_view name);

// The letters of the drives that exist: the floppies of the equipment word
// ("A", "AB"), then every mapped drive from C to Z, also one whose host
// directory is missing or unreadable (entering it answers its DOS error).
// Nothing is selected, so the current drive and directory stay.
Text<26> AvailableDrives();

// The environment variable TESSARON, or the directory the program started in.
PathText ProgramDirectory();

// A reversible, keyless scrambling of up to 12 characters: code c at position
// i (from 1) becomes (2c + i) mod 256 when encoding; decoding undoes it.
Text<12> ScrambleText(std::string_view text, bool encode);

} // namespace screen
