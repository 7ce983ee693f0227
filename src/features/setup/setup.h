// Setup: every setting of the settings file edited on screen (SetupDialog,
// the Setup command of modify mode).
//
// One dialog of six pages, reached by the tabs along its top (Alt and the
// underlined letter): Colours (the 31 colour roles, each given one of the 16
// palette colours, with a preview of what they colour), Palette (the 16
// entries, red, green and blue 0..63, the screen following at once), Options
// and Extras (switches and numbers), Files (the file and directory names) and
// Commands (the command access table: the Show flags and the passwords).
//
// The settings are edited in a copy (Setup.Work). ENTER=Ok takes the page's
// fields, writes the copy to the settings file through the atomic writer and
// applies it (palette, colours, menu bar, grid, blanker, mouse speed, the
// menu file); a failed write shows its message and the dialog stays.
// ESC=Cancel drops the copy and puts the palette back: every setting and the
// screen are as they were.
//
// Numbers typed out of range are refused with a message naming the range
// and the field shows the value it had; text fields lose control characters
// (a typed line break cannot make another key of the file); passwords are
// typed starred and kept only as their hash.
//
// Index:
//   pages and the state record
//   the field table (Options, Files, Extras)
//   layout (in cells, for the dialog and the tests' clicks)
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/text.h"
#include "screen/settings.h"

namespace features {

// --- Pages and the state record ---------------------------------------------------

enum SetupPageNumber : std::uint8_t {
    SetupColours = 0,
    SetupPalette,
    SetupOptions,
    SetupFiles,
    SetupExtras,
    SetupCommands,
};
constexpr int SetupPageCount = 6;

// Everything setup edits: the settings variables and the menu file's name.
struct SetupSettings {
    screen::SettingsState Settings{};
    PathText MenuFile{};
};

constexpr int SetupMaxFields = 48;

struct SetupState {
    bool Open = false;                // the setup dialog is on the screen
    std::uint8_t Page = SetupColours; // the page shown
    SetupSettings Work{};             // as edited: OK takes it, Cancel drops it
    std::uint8_t Role = 1;            // the colour role chosen, 1..RoleCount
    std::uint8_t Entry = 0;           // the palette entry chosen, 0..15
    // Control numbers of the page shown (0: not on it).
    std::uint8_t FirstRole = 0;      // 31 role buttons
    std::uint8_t FirstSwatch = 0;    // 16 swatches
    std::uint8_t ChoiceText = 0;     // the chosen role or entry in words
    std::uint8_t Preview = 0;        // the frame the colour preview is drawn in
    std::uint8_t Sample = 0;         // the palette entry's sample
    std::uint8_t FirstComponent = 0; // per component: field, gauge, level (3 each)
    std::uint8_t DefaultButton = 0;
    std::uint8_t Refocus = 0; // the field to edit when the page is built again
    std::array<std::uint8_t, SetupMaxFields> FieldControl{}; // by field index
    std::array<std::uint8_t, screen::CommandCount> ShowBox{};
    std::array<std::uint8_t, screen::CommandCount> PasswordButton{};
    std::array<std::uint8_t, screen::CommandCount> PasswordState{};
};

extern SetupState Setup;
// Back to the values before the first setup.
void ResetSetup();

// --- The field table ------------------------------------------------------------------

enum SetupFieldType : std::uint8_t { FieldCheck, FieldNumber, FieldText };

// One setting of the Options, Files or Extras page. A check box sits at
// (X, Y) with its label as caption; a number or text field has its label at
// (LabelX, Y) and the field at (X, Y), W cells wide.
struct SetupField {
    std::uint8_t Page;
    std::string_view Key; // the settings key, "SOUND="
    std::string_view Label;
    std::string_view Help; // what the setting does, for the help box
    SetupFieldType Type;
    std::int16_t LabelX, X, Y, W;
    char HotKey;            // check boxes: the underlined letter, Alt + it toggles
    std::int16_t Low, High; // numbers: the accepted range
    bool& (*Flag)(SetupSettings&);
    std::uint8_t& (*Number)(SetupSettings&);
    std::string_view (*GetText)(const SetupSettings&);
    void (*SetText)(SetupSettings&, std::string_view);
    std::size_t MaxLength; // texts: the most characters the setting holds
};

std::span<const SetupField> SetupFields();

// The nine stroked fonts an item may be drawn in.
bool IsFontName(std::string_view name);

// --- Layout -----------------------------------------------------------------------------

constexpr std::int16_t SetupWidth = 76; // cells
constexpr std::int16_t SetupHeight = 42;
// The tabs along the top: tab p at (SetupTabX + p * SetupTabPitch, SetupTabY).
constexpr std::int16_t SetupTabX = 2, SetupTabY = 1, SetupTabW = 11, SetupTabPitch = 12;
// ENTER=Ok, ESC=Cancel, F1=Help along the bottom.
constexpr std::int16_t SetupButtonY = 38;
constexpr std::int16_t SetupOkX = 14, SetupCancelX = 32, SetupHelpX = 50, SetupButtonW = 12;
// Colours: role r (1-based) in two columns of 16 rows, 2 cells apart.
constexpr std::int16_t SetupRoleX = 2, SetupRoleColumnPitch = 22, SetupRoleY = 5, SetupRoleW = 20;
constexpr int SetupRolesPerColumn = 16;
// Colours: swatches in two rows of eight; Palette: one row of sixteen.
constexpr std::int16_t SetupColourSwatchX = 46, SetupColourSwatchY = 5;
constexpr std::int16_t SetupPaletteSwatchX = 4, SetupPaletteSwatchY = 5;
// Colours: the preview, 224 by 176 pixels.
constexpr std::int16_t SetupPreviewX = 46, SetupPreviewY = 14, SetupPreviewW = 28,
                       SetupPreviewH = 22;
// Palette: the components' fields and gauges (one cell of the gauge is two
// levels: 0..63 over 32 cells).
constexpr std::int16_t SetupComponentY = 12, SetupComponentPitch = 4;
constexpr std::int16_t SetupComponentFieldX = 12, SetupGaugeX = 20, SetupGaugeW = 32;
constexpr std::int16_t SetupDefaultX = 56, SetupDefaultY = 30;
// Commands: record i on row SetupCommandY + 2 i.
constexpr std::int16_t SetupCommandY = 7, SetupShowX = 4, SetupPasswordButtonX = 26,
                       SetupPasswordStateX = 40;

// The cell of role r's button, swatch colour c, or palette swatch e.
constexpr std::int16_t SetupRoleCellX(int r) {
    return static_cast<std::int16_t>(SetupRoleX +
                                     ((r - 1) / SetupRolesPerColumn) * SetupRoleColumnPitch);
}
constexpr std::int16_t SetupRoleCellY(int r) {
    return static_cast<std::int16_t>(SetupRoleY + 2 * ((r - 1) % SetupRolesPerColumn));
}
constexpr std::int16_t SetupColourSwatchCellX(int c) {
    return static_cast<std::int16_t>(SetupColourSwatchX + 3 * (c % 8));
}
constexpr std::int16_t SetupColourSwatchCellY(int c) {
    return static_cast<std::int16_t>(SetupColourSwatchY + 3 * (c / 8));
}
constexpr std::int16_t SetupPaletteSwatchCellX(int e) {
    return static_cast<std::int16_t>(SetupPaletteSwatchX + 4 * e);
}

} // namespace features
