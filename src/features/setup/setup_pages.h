// The setup dialog's units among themselves: building each page, taking its
// fields back into the copy being edited, following it while it runs, the
// colour preview, the password change and the help box.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "features/setup/setup.h"
#include "screen/settings.h"
#include "ui/dialog.h"

namespace features {

// Control numbers of every page: the bar that clears the page's area, the
// tabs, then ENTER=Ok, ESC=Cancel and F1=Help; the page's own follow.
constexpr std::uint8_t SetupClearing = 1;
constexpr std::uint8_t SetupFirstTab = 2;
constexpr std::uint8_t SetupOkButton = SetupFirstTab + 6;
constexpr std::uint8_t SetupCancelButton = SetupOkButton + 1;
constexpr std::uint8_t SetupHelpButton = SetupOkButton + 2;
// Per palette component: its label, field, gauge and level bar.
constexpr int ComponentControls = 4;

// Begins the dialog of the page Setup.Page and adds its controls, the focus
// on focus when it is a text field of the page, otherwise on its first one.
void BuildSetupPage(std::uint8_t focus);
// The status-bar prompt of the page shown.
std::string_view SetupPrompt();
// Takes the fields of the page shown into Setup.Work. A number out of its
// range (or a font that does not exist) is refused: a message names the
// range, the field keeps its stored value and the answer is false, with
// Setup.Refocus on the field.
bool TakeSetupPage();

// The message that refuses a value of the field: the range of a number, the
// names a font may have.
LineText RangeMessage(const SetupField& f);

// Follows the running dialog (ui::Dialog.StepWatch): a role, swatch or palette
// entry chosen, a component typed or clicked, all shown at once.
void WatchSetupStep(ui::DialogRun& run);
// What a control that ended the run on the palette page asks for (after
// the fields were taken): another entry shown, a component set by a press in
// its gauge (drawn by the next run), or nothing because a field was refused.
enum PaletteStep : std::uint8_t { PaletteNone, PaletteNewEntry, PaletteChanged, PaletteRefused };
PaletteStep ActOnPalette(std::uint8_t chosen);

// Sets a control's text and marks it to be drawn; the text entry's working
// copy follows when the control is being edited.
void SetControlText(std::uint8_t control, std::string_view text);

// Draws the preview of the colour roles in its frame (ui::Dialog.DrawWatch).
void DrawColourPreview();

// Sets or clears the password of command access record i, asking the old
// one first when there is one. Leaves sub-dialogs on the screen.
void ChangeCommandPassword(int i);

// The help box of the page shown; leaves it on the screen.
void ShowSetupHelp();

// The text of a number, "42".
Text<8> NumberText(int n);

} // namespace features
