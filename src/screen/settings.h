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

// One palette index 0..15 per role, index role - 1.
extern std::array<std::uint8_t, RoleCount> RoleColours;

// The palette index a role is drawn in.
inline std::uint8_t Colour(ColourRole role) {
    return RoleColours[role - 1];
}

// --- Palette ------------------------------------------------------------------

using PaletteEntry = std::array<std::uint8_t, 3>; // red, green, blue, 0..63
extern const std::array<PaletteEntry, 16> DefaultPalette;
extern std::array<PaletteEntry, 16> Palette;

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
extern std::array<CommandAccess, CommandCount> CommandAccessTable;

// --- Settings variables ---------------------------------------------------------

// Defaults for new items in the menu editor.
extern std::uint8_t DefFillColour;
extern std::uint8_t DefTextColour;
extern std::uint8_t DefLineColour;
extern Text<8> DefFontName;
extern std::uint8_t DefFontSize;
extern std::uint8_t DefButtonShape;
extern std::uint8_t DefButtonAlign;

extern bool Use3D;
extern bool SoundOn;
extern bool Confirm;
extern bool SpeedKeys;
extern bool Grid;
extern bool Snap;
extern bool MilitaryTime;

extern PathText PrinterPort;
extern bool PrintPause;
extern std::uint8_t MouseSpeed;    // 0 slow, 1 medium, 2 fast; other values: driver's own
extern std::uint8_t BlankInterval; // minutes of inactivity before the blanker; 0 never
extern std::uint8_t ScreenBlankType;
extern bool ScreenShuffle;
extern bool Backdrop;
extern PathText BackdropFile;
extern bool KeepLog;
extern PathText LogFile;
extern PromptText LogReportTitle;
extern PromptText LogSearchString;
extern Text<9> LogUser;
extern std::uint8_t LogSort;
extern bool LogTime;
extern bool LogTask;
extern Text<10> LogStartDate;
extern Text<10> LogEndDate;
extern bool UtilityStartFlag; // AUTOREMIND=: the utility start-up service at a fresh start
extern PathText CalendarFile;
extern PathText DefaultItemDirectory; // FILEDIR=: for program items without a directory
extern PathText MailDirectory;
extern bool CheckMail;
extern bool BeepOnMail;
extern PathText PhoneFile;
extern std::uint8_t ComPort; // 1..4
extern std::uint8_t ComMode; // the serial line-settings byte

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
