// The settings vocabulary: the colour roles, the palette, the command access
// table, the settings variables and the ordered table of settings keys.
//
// These are run-wide globals, filled by the settings reader at start and
// written back by the settings writer at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace screen {

// --- Colour roles -------------------------------------------------------------

constexpr int RoleCount = 31;

enum ColourRole : std::uint8_t {
    RoleMenuBackground = 1,
    RoleTitleBar,
    RoleTitleText,
    RoleMenuBar,
    RoleMenuText,
    RoleStatusBar,
    RoleStatusText,
    RoleCommandButtons,
    RoleDialogInterior,
    RoleDialogBorder,
    RoleDialogText,
    RoleDialogEditBox,
    RoleDialogEditText,
    RoleListBoxTitleBar,
    RoleListBoxTitleText,
    RoleListBoxInterior,
    RoleListBoxText,
    RoleListBoxScrollBar,
    RoleViewerBackground,
    RoleViewerText,
    RoleViewerScrollBar,
    RoleEditorBackground,
    RoleEditorText,
    RoleEditorCursor,
    RoleEditorCursorText,
    RoleEditorScrollBar,
    RoleTimeLogTitleBar,
    RoleTimeLogTitleText,
    RoleTimeLogBackground,
    RoleTimeLogText,
    RoleTimeLogScrollBar,
};

// Labels shown by the setup screen, in role order (index role - 1).
extern const std::array<std::string_view, RoleCount> RoleLabels;

// --- Palette ------------------------------------------------------------------

using PaletteEntry = std::array<std::uint8_t, 3>; // red, green, blue, 0..63
extern const std::array<PaletteEntry, 16> DefaultPalette;

// A two-colour screen shows each palette entry black (0) or white (1) by its
// brightness: white when the entry's luma is more than half of full.
std::uint8_t TwoColourShade(const PaletteEntry& entry);
// The shades of the sixteen entries of Palette.
std::array<std::uint8_t, 16> TwoColourShades();

// --- Command access table -----------------------------------------------------

constexpr int CommandCount = 14;

enum CommandAccessIndex : std::uint8_t {
    AccessInfo = 0,
    AccessLoad,
    AccessModify,
    AccessPage,
    AccessPageArrows,
    AccessDos,
    AccessFile,
    AccessLaunch,
    AccessUtility,
    AccessLog,
    AccessPhoneBook,
    AccessMail,
    AccessExit,
    AccessHelp,
};

// A password as the settings file keeps it: never in the clear. Hash holds a
// salted one-way hash (libsodium's password-hash string); a password written
// in the clear by hand is held in Plain until it is hashed on the next write.
struct StoredPassword {
    PasswordText plain;
    Text<128> hash;

    bool empty() const { return plain.empty() && hash.empty(); }
    void clear() {
        plain.clear();
        hash.clear();
    }
};

struct CommandAccess {
    StoredPassword password; // empty: the command is not protected
    bool show = true;        // false hides the command's button in run mode
    std::uint8_t extra = 0;  // used by the setup screen only
};

extern const std::array<std::string_view, CommandCount> CommandLabels;

// --- Settings variables ---------------------------------------------------------

// Every setting of the settings file but the screen layout. SetDefaultSettings
// puts the whole record back to its defaults.
struct SettingsState {
    // One palette index 0..15 per role, index role - 1.
    std::array<std::uint8_t, RoleCount> RoleColours{};
    std::array<PaletteEntry, 16> Palette{};
    std::array<CommandAccess, CommandCount> CommandAccessTable{};
    // Defaults for new items in the menu editor.
    std::uint8_t DefFillColour{};
    std::uint8_t DefTextColour{};
    std::uint8_t DefLineColour{};
    Text<8> DefFontName{};
    std::uint8_t DefFontSize{};
    std::uint8_t DefButtonShape{};
    std::uint8_t DefButtonAlign{};
    bool Use3D{};
    bool SoundOn{};
    bool Confirm{};
    bool SpeedKeys{};
    bool Grid{};
    bool Snap{};
    bool MilitaryTime{};
    PathText PrinterPort{};
    bool PrintPause{};
    std::uint8_t MouseSpeed{};    // 0 slow, 1 medium, 2 fast; other values: driver's own
    std::uint8_t BlankInterval{}; // minutes of inactivity before the blanker; 0 never
    std::uint8_t ScreenBlankType{};
    bool ScreenShuffle{};
    bool Backdrop{};
    PathText BackdropFile{};
    bool KeepLog{};
    PathText LogFile{};
    PromptText LogReportTitle{};
    PromptText LogSearchString{};
    Text<9> LogUser{};
    std::uint8_t LogSort{};
    bool LogTime{};
    bool LogTask{};
    Text<10> LogStartDate{};
    Text<10> LogEndDate{};
    bool UtilityStartFlag{}; // AUTOREMIND=: the utility start-up service at a fresh start
    PathText CalendarFile{};
    PathText DefaultItemDirectory{}; // FILEDIR=: for program items without a directory
    PathText MailDirectory{};
    bool CheckMail{};
    bool BeepOnMail{};
    PathText PhoneFile{};
    std::uint8_t ComPort{}; // 1..4
    std::uint8_t ComMode{}; // the serial line-settings byte
};

extern SettingsState Settings;

// The palette index a role is drawn in.
inline std::uint8_t Colour(ColourRole role) {
    return Settings.RoleColours[role - 1];
}

// Puts every settings variable, role colour, palette entry and access record
// back to its default (used before reading the settings file). The roles take
// the defaults of the display: on a two-colour one (ColourDisplay false)
// every text is black on white or white on black.
void SetDefaultSettings();

// --- The key table ------------------------------------------------------------

constexpr int SettingsKeyCount = 110;
// The settings keys in their fixed order, each ending in "=".
extern const std::array<std::string_view, SettingsKeyCount> SettingsKeys;

} // namespace screen
