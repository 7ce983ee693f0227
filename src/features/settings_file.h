// The settings file: KEY=value lines in the order of the key table, DOS text.
//
// Booleans are "Yes" and "No", numbers decimal, palette entries three numbers
// 0..63 ("42,42,42"), passwords salted one-way hashes. Missing keys keep their
// defaults; unknown keys and malformed values are ignored.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/settings.h"

namespace features {

// The longest settings file read; anything after it is ignored.
constexpr std::size_t MaxSettingsFileSize = std::size_t{64} * 1024;

// Applies the settings lines of text to the settings variables (on top of
// their current values). Stops at Ctrl-Z.
void ParseSettings(std::string_view text);
// The settings file's contents for the current variables: every key in table
// order, CR LF line ends. Passwords still in the clear are hashed first.
std::string FormatSettings();

// Reads fileName (a DOS path): defaults, then the file's lines. A missing or
// unreadable file leaves the defaults; the result is the DOS error code.
int ReadSettingsFile(std::string_view fileName);
// Writes the settings to fileName (dos::WriteWholeFile: through a temporary
// file of its own beside it, so the old file stays whole if anything fails).
int WriteSettingsFile(std::string_view fileName);

// Shows the palette on the screen: the sixteen colours, or on a two-colour
// screen which entries show white.
void ShowPalette(const std::array<screen::PaletteEntry, 16>& palette);

// Salted one-way hash of a password (libsodium's password-hash string).
bool HashPassword(std::string_view plain, Text<128>& hash);
// True when typed is the stored password (hashed or, as written by hand,
// plain), whatever the letter case.
bool PasswordMatches(const screen::StoredPassword& stored, std::string_view typed);

} // namespace features
