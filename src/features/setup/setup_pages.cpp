// The pages of the setup dialog: building each, following it while it runs
// (the live changes of the colour and palette pages), and taking its fields
// back into the copy being edited.
//
// Index:
//   helpers
//   building: the common controls, each page
//   following the running dialog
//   taking the fields back
#include <algorithm>
#include <array>
#include <string>

#include "features/settings_file.h"
#include "features/setup/setup.h"
#include "features/setup/setup_pages.h"
#include "platform/graph/graph.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "startup/keys.h"
#include "ui/events.h"
#include "ui/messages.h"

namespace features {

namespace {

// --- Helpers ------------------------------------------------------------------------------

constexpr std::array<std::string_view, SetupPageCount> TabLabels = {
    "Colours", "Palette", "Options", "Files", "Extras", "Commands"};
// Alt with the letter picks a tab. Commands uses 'm' because 'C' already belongs to Colours;
// AltLetter uppercases it first.
constexpr std::array<char, SetupPageCount> TabHotKeys = {'C', 'P', 'O', 'F', 'E', 'm'};

// Indexed by Setup.Page, so the order must match the page numbers and TabLabels.
constexpr std::array<std::string_view, SetupPageCount> Prompts = {
    "Up/Down choose a role, Left/Right its colour; ENTER saves, ESC cancels",
    "PgUp/PgDn choose a colour; type red, green, blue 0 to 63; ENTER saves",
    "Check what you want, Alt and a letter toggles; ENTER saves, ESC cancels",
    "Type the names of files and directories; ENTER saves, ESC cancels",
    "Settings of the editor and the utilities; ENTER saves, ESC cancels",
    "A letter shows or hides a button, a digit sets a password; ENTER saves",
};

constexpr std::array<std::string_view, 3> ComponentNames = {"Red", "Green", "Blue"};
// The highest level a red, green or blue component takes, which ParseNumber and the gauge clamp
// both use.
constexpr int ComponentMax = 63;
// Pixels of the gauge per level: 64 levels over 32 cells.
constexpr int GaugeStep = 4;

// The command access records with a show key, and the letter that toggles
// each (underlined in its label); '\0': none.
constexpr std::array<char, screen::CommandCount> ShowHotKeys = {
    'I', 'L', 'M', 'P', 'A', 'D', 'F', '\0', 'U', '\0', '\0', '\0', 'x', 'H'};
// The records with a password key, numbered 1..9 by the digit that changes it.
constexpr std::array<std::uint8_t, screen::CommandCount> PasswordDigits = {0, 1, 0, 0, 0, 2, 3,
                                                                           4, 5, 6, 7, 8, 9, 0};

// Uppercasing first makes a lower-case hot key such as 'm' give the same Alt code as 'M'.
std::uint8_t AltLetter(char hotKey) {
    return ui::AltKey(UpperChar(hotKey));
}

// Every page reads and writes this copy, Setup.Work.Settings.
auto& Work() {
    return Setup.Work.Settings;
}

// Controls are numbered from 1; the number 0 stands for "none" in every Setup field that records a
// control.
ui::Control& ControlAt(std::uint8_t n) {
    return ui::Dialog.Controls[n];
}

// A group whose first number is 0 was not built on this page, so nothing matches it. For example,
// first 5 and count 16 accept 5 through 20.
bool InRange(std::uint8_t n, std::uint8_t first, int count) {
    return first != 0 && n >= first && n < first + count;
}

// Returns the new control's number, which is the ControlCount before the call plus one.
std::uint8_t Add(const ui::ControlSpec& spec) {
    return ui::AddControl(spec);
}

std::uint8_t DialogInterior() {
    return screen::Colour(screen::RoleDialogInterior);
}

// "Title Bar: colour 1".
LineText RoleChoiceText() {
    // Setup.Role counts from 1, the label and colour arrays from 0.
    LineText t = screen::RoleLabels[Setup.Role - 1];
    t += ": colour ";
    t += NumberText(Work().RoleColours[Setup.Role - 1]).view();
    return t;
}

// "Colour 7".
LineText EntryChoiceText() {
    LineText t = "Colour ";
    t += NumberText(Setup.Entry).view();
    return t;
}

// A number of digits only, within [low, high]; false otherwise.
bool ParseNumber(std::string_view text, int low, int high, int& value) {
    // Leading and trailing blanks are allowed. More than 5 characters is refused, so v can reach
    // at most 99999 and cannot overflow an int. For example, " 42 " with range 0..63 gives 42,
    // while "-1" and "" fail.
    text = screen::TrimmedBlanks(text);
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    value = v;
    return true;
}

// The text as the settings file may hold it: no control characters (a line
// break would end the line and could start another key), no blanks around.
LineText CleanText(std::string_view text) {
    // Bytes 128 and above are kept; only bytes below 32 and 127 are dropped. For example, "a\tb "
    // becomes "ab".
    LineText clean;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u != 127) clean += c;
    }
    return LineText(screen::TrimmedBlanks(clean.view()));
}

// --- Building ----------------------------------------------------------------------------

void AddCommonControls() {
    // Clears what an earlier page drew between the tabs and the buttons.
    Add({.Kind = ui::CtlBar,
         .Value = 1,
         .Aux = DialogInterior(),
         .Style = -1,
         .X = 1,
         .Y = 4,
         .W = SetupWidth - 2,
         .H = SetupButtonY - 5});
    // One tab button per page; State marks the current page's tab as pressed.
    for (int p = 0; p < SetupPageCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        Add({.Kind = ui::CtlChoiceButton,
             .X = static_cast<std::int16_t>(SetupTabX + p * SetupTabPitch),
             .Y = SetupTabY,
             .W = SetupTabW,
             .H = 2,
             .Text = TabLabels[i],
             .State = p == Setup.Page,
             .ActivateKey = AltLetter(TabHotKeys[i]),
             .HotKey = TabHotKeys[i]});
    }
    // The OK, Cancel and Help buttons answer to Enter, Esc and F1 as well as to clicks.
    Add({.Kind = ui::CtlPushButton,
         .X = SetupOkX,
         .Y = SetupButtonY,
         .W = SetupButtonW,
         .H = 2,
         .Text = "ENTER=Ok",
         .ActivateKey = ui::KeyEnter});
    Add({.Kind = ui::CtlPushButton,
         .X = SetupCancelX,
         .Y = SetupButtonY,
         .W = SetupButtonW,
         .H = 2,
         .Text = "ESC=Cancel",
         .ActivateKey = ui::KeyEsc});
    Add({.Kind = ui::CtlPushButton,
         .X = SetupHelpX,
         .Y = SetupButtonY,
         .W = SetupButtonW,
         .H = 2,
         .Text = "F1=Help",
         .ActivateKey = ui::KeyF1});
}

// A text in a read-only field, drawn again whole when it changes.
std::uint8_t AddInfo(std::int16_t x, std::int16_t y, std::int16_t w, std::string_view text) {
    // Callers keep the returned number so that SetControlText can replace the text later.
    return Add({.Kind = ui::CtlInfoField, .X = x, .Y = y, .W = w, .H = 2, .Text = text});
}

void AddText(std::int16_t x, std::int16_t y, std::int16_t h, std::string_view text) {
    Add({.Kind = ui::CtlStaticText, .X = x, .Y = y, .H = h, .Text = text});
}

// On a two-colour screen the colour pages say why they hold nothing.
void AddTwoColourNotice() {
    Add({.Kind = ui::CtlStaticText,
         .Style = 1,
         .Y = 15,
         .H = 2,
         .Text = "Colours do not apply on a two-colour screen."});
    Add({.Kind = ui::CtlStaticText,
         .Style = 1,
         .Y = 18,
         .H = 2,
         .Text = "They are kept as they are for a colour screen."});
}

void AddColoursPage() {
    // This records the number the next Add will hand out, so role r becomes control FirstRole + r
    // - 1, as ShowRole and WatchColours assume. The role buttons must therefore be added in one
    // unbroken run.
    Setup.FirstRole = static_cast<std::uint8_t>(ui::Dialog.ControlCount + 1);
    for (int r = 1; r <= screen::RoleCount; ++r)
        Add({.Kind = ui::CtlOptionButton,
             .X = SetupRoleCellX(r),
             .Y = SetupRoleCellY(r),
             .W = SetupRoleW,
             .H = 1,
             .Text = screen::RoleLabels[static_cast<std::size_t>(r - 1)],
             .State = r == Setup.Role});
    // Swatch c becomes control FirstSwatch + c, and Aux carries its colour. State marks the chosen
    // role's current colour.
    Setup.FirstSwatch = static_cast<std::uint8_t>(ui::Dialog.ControlCount + 1);
    for (int c = 0; c < 16; ++c)
        Add({.Kind = ui::CtlSwatch,
             .Aux = static_cast<std::int16_t>(c),
             .X = SetupColourSwatchCellX(c),
             .Y = SetupColourSwatchCellY(c),
             .W = 2,
             .H = 2,
             .State = c == Work().RoleColours[Setup.Role - 1]});
    // Kept so that ShowRole can rewrite the "role: colour" line.
    Setup.ChoiceText = AddInfo(SetupColourSwatchX, 11, 28, RoleChoiceText().view());
    Setup.Preview = Add({.Kind = ui::CtlBar,
                         .Value = 0,
                         .X = SetupPreviewX,
                         .Y = SetupPreviewY,
                         .W = SetupPreviewW,
                         .H = SetupPreviewH});
    // Each dialog redraw calls DrawColourPreview, which is how the preview follows a change.
    ui::Dialog.DrawWatch = DrawColourPreview;
}

// The level bar of component c shows value (its gauge is drawn first, to
// clear a longer bar).
void SetLevel(int c, int value) {
    // Each component's controls were added as name, field, gauge, level bar, so the level bar is
    // at offset 3 and the gauge just before it. Setting value 63 gives a width of 252 pixels, and
    // 0 gives an empty bar.
    auto level = static_cast<std::uint8_t>(Setup.FirstComponent + c * ComponentControls + 3);
    ControlAt(level).W = static_cast<std::int16_t>(value * GaugeStep);
    ControlAt(level).Dirty = true;
    ControlAt(static_cast<std::uint8_t>(level - 1)).Dirty = true;
}

void AddPalettePage() {
    // Entry e becomes control FirstSwatch + e.
    Setup.FirstSwatch = static_cast<std::uint8_t>(ui::Dialog.ControlCount + 1);
    for (int e = 0; e < 16; ++e)
        Add({.Kind = ui::CtlSwatch,
             .Aux = static_cast<std::int16_t>(e),
             .X = SetupPaletteSwatchCellX(e),
             .Y = SetupPaletteSwatchY,
             .W = 3,
             .H = 2,
             .State = e == Setup.Entry});
    Setup.ChoiceText = AddInfo(SetupPaletteSwatchX, 9, 28, EntryChoiceText().view());
    // Aux is the chosen entry, so the sample shows whatever colour that palette entry currently
    // has.
    Setup.Sample = Add({.Kind = ui::CtlBar,
                        .Value = 1,
                        .Aux = Setup.Entry,
                        .Style = 0,
                        .X = 56,
                        .Y = SetupComponentY,
                        .W = 16,
                        .H = 12});
    // Component c's controls start at FirstComponent + c * ComponentControls.
    Setup.FirstComponent = static_cast<std::uint8_t>(ui::Dialog.ControlCount + 1);
    for (int c = 0; c < 3; ++c) {
        const auto i = static_cast<std::size_t>(c);
        auto y = static_cast<std::int16_t>(SetupComponentY + c * SetupComponentPitch);
        AddText(4, y, 2, ComponentNames[i]);
        // Value limits typing to 2 characters, enough for 63.
        Add({.Kind = ui::CtlEditLine,
             .Value = 2,
             .Aux = 1,
             .Style = 1,
             .X = SetupComponentFieldX,
             .Y = y,
             .W = 6,
             .H = 2,
             .Text = NumberText(Work().Palette[Setup.Entry][i]).view()});
        Add({.Kind = ui::CtlBar,
             .Value = 1,
             .Aux = screen::Colour(screen::RoleDialogEditBox),
             .Style = 0,
             .X = SetupGaugeX,
             .Y = y,
             .W = SetupGaugeW,
             .H = 2});
        // No width is given here; SetLevel below sets it from the stored level.
        Add({.Kind = ui::CtlBar,
             .Value = 1,
             .Aux = screen::Colour(screen::RoleDialogEditText),
             .Style = -1,
             .X = SetupGaugeX,
             .Y = y,
             .H = 2});
        SetLevel(c, Work().Palette[Setup.Entry][i]);
    }
    Setup.DefaultButton = Add({.Kind = ui::CtlPushButton,
                               .X = SetupDefaultX,
                               .Y = SetupDefaultY,
                               .W = SetupButtonW,
                               .H = 2,
                               .Text = "Default",
                               .ActivateKey = AltLetter('D'),
                               .HotKey = 'D'});
    AddText(4, 26, 1, "Tab, Up and Down go from one number to the next; a click in a");
    AddText(4, 28, 1, "bar sets its number. Default: the palette of a fresh installation.");
}

// Only this page's rows get a control. FieldControl[i] stays 0 for the rest, and TakeFieldsPage
// skips those rows.
void AddFieldsPage() {
    auto fields = SetupFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SetupField& f = fields[i];
        if (f.Page != Setup.Page) continue;
        if (f.Type == FieldCheck) {
            // The width of 3 + the label's length leaves room for the box before the label.
            Setup.FieldControl[i] = Add({.Kind = ui::CtlCheckBox,
                                         .X = f.X,
                                         .Y = f.Y,
                                         .W = static_cast<std::int16_t>(3 + f.Label.size()),
                                         .H = 1,
                                         .Text = f.Label,
                                         .State = f.Flag(Setup.Work),
                                         .ActivateKey = AltLetter(f.HotKey),
                                         .HotKey = f.HotKey});
            continue;
        }
        AddText(f.LabelX, f.Y, 2, f.Label);
        // Filled only for number rows; text rows show their stored text instead.
        Text<8> number;
        if (f.Type == FieldNumber) number = NumberText(f.Number(Setup.Work));
        // For number rows MaxLength is 3; for text rows it is the member's capacity.
        Setup.FieldControl[i] =
            Add({.Kind = ui::CtlEditLine,
                 .Value = static_cast<std::int16_t>(f.MaxLength),
                 .Aux = 1,
                 .Style = static_cast<std::int16_t>(f.Type == FieldNumber ? 1 : 0),
                 .X = f.X,
                 .Y = f.Y,
                 .W = f.W,
                 .H = 2,
                 .Text = f.Type == FieldNumber ? number.view() : f.GetText(Setup.Work)});
    }
}

void AddCommandsPage() {
    AddText(SetupShowX, 4, 2, "Shown (letter)");
    AddText(SetupPasswordButtonX, 4, 2, "Password (digit)");
    // Row i sits at SetupCommandY + 2*i, and the show box, password button and state all share
    // that row.
    for (int i = 0; i < screen::CommandCount; ++i) {
        const auto r = static_cast<std::size_t>(i);
        auto y = static_cast<std::int16_t>(SetupCommandY + 2 * i);
        std::string_view label = screen::CommandLabels[r];
        // ActivateKey is the plain upper-case letter, not Alt with it, matching this page's
        // prompt.
        if (ShowHotKeys[r] != '\0') {
            Setup.ShowBox[r] =
                Add({.Kind = ui::CtlCheckBox,
                     .X = SetupShowX,
                     .Y = y,
                     .W = static_cast<std::int16_t>(3 + label.size()),
                     .H = 1,
                     .Text = label,
                     .State = Work().CommandAccessTable[r].show,
                     .ActivateKey = static_cast<std::uint8_t>(UpperChar(ShowHotKeys[r])),
                     .HotKey = ShowHotKeys[r]});
        } else {
            // The indented labels stand under the command they belong to.
            AddText(static_cast<std::int16_t>(SetupShowX + 3), y, 1, label);
        }
        // The password button answers to its digit key, '0' plus that digit.
        if (PasswordDigits[r] != 0) {
            Text<12> button = NumberText(PasswordDigits[r]);
            button += "=Change";
            Setup.PasswordButton[r] =
                Add({.Kind = ui::CtlPushButton,
                     .X = SetupPasswordButtonX,
                     .Y = y,
                     .W = 10,
                     .H = 1,
                     .Text = button.view(),
                     .ActivateKey = static_cast<std::uint8_t>('0' + PasswordDigits[r])});
            // The state text says only whether a password is set; the password itself is never
            // shown.
            bool set = !Work().CommandAccessTable[r].password.empty();
            Setup.PasswordState[r] = Add({.Kind = ui::CtlStaticText,
                                          .X = SetupPasswordStateX,
                                          .Y = y,
                                          .H = 1,
                                          .Text = set ? "protected" : "none"});
        } else if (i == screen::AccessModify) {
            // The modify command has no digit here; its row says where its protection is set
            // instead.
            AddText(SetupPasswordButtonX, y, 1, "the menu's own (Protect)");
        }
    }
}

// The first text field of the page, 0 when it has none.
std::uint8_t FirstTextField() {
    // Returns the number of the first edit line, which becomes the focus when none was asked for.
    for (int i = 1; i <= ui::Dialog.ControlCount; ++i)
        if (ui::Dialog.Controls[static_cast<std::size_t>(i)].ControlKind == ui::CtlEditLine)
            return static_cast<std::uint8_t>(i);
    return 0;
}

// --- Following the running dialog ----------------------------------------------------------

void ShowRole(int role, int colour) {
    // Choosing another role shows that role's stored colour, and the colour argument is ignored.
    // On the same role the colour is stored into Work, which is how Left/Right change a role's
    // colour.
    if (role != Setup.Role) {
        Setup.Role = static_cast<std::uint8_t>(role);
        ui::SelectInGroup(static_cast<std::uint8_t>(Setup.FirstRole + role - 1),
                          ui::CtlOptionButton);
        colour = Work().RoleColours[static_cast<std::size_t>(role - 1)];
    } else {
        Work().RoleColours[static_cast<std::size_t>(role - 1)] = static_cast<std::uint8_t>(colour);
    }
    // The swatch of the shown colour becomes the selected one.
    ui::SelectInGroup(static_cast<std::uint8_t>(Setup.FirstSwatch + colour), ui::CtlSwatch);
    SetControlText(Setup.ChoiceText, RoleChoiceText().view());
    ui::DrawDialog("", false); // the text and, through the watch, the preview
}

// A chosen role or swatch outranks the key, and key is 0 whenever a control was chosen. Up and
// Down wrap across the roles, and Left/Right wrap over 16 colours: colour 0 with Left gives
// (0+15)%16 = 15.
void WatchColours(std::uint8_t chosen, std::uint8_t key) {
    int role = Setup.Role;
    int colour = Work().RoleColours[static_cast<std::size_t>(role - 1)];
    if (InRange(chosen, Setup.FirstRole, screen::RoleCount))
        role = chosen - Setup.FirstRole + 1;
    else if (InRange(chosen, Setup.FirstSwatch, 16))
        colour = chosen - Setup.FirstSwatch;
    else if (key == ui::KeyUp)
        role = role == 1 ? screen::RoleCount : role - 1;
    else if (key == ui::KeyDown)
        role = role == screen::RoleCount ? 1 : role + 1;
    else if (key == ui::KeyLeft)
        colour = (colour + 15) % 16;
    else if (key == ui::KeyRight)
        colour = (colour + 1) % 16;
    else
        return;
    ShowRole(role, colour);
}

// The edit field is the second control of each component's group.
std::uint8_t ComponentField(int c) {
    return static_cast<std::uint8_t>(Setup.FirstComponent + c * ComponentControls + 1);
}

// A component's field while it is typed: a number within the range shows on
// the screen at once; the entry itself takes it when the page is left or
// another entry is chosen (or refuses it then).
void ShowTyped(int c) {
    // Work is not changed here. An unparsable or out-of-range text leaves the stored level in rgb,
    // so the screen palette and the bar fall back to the stored value.
    const auto& e = Work().Palette[Setup.Entry];
    std::array<int, 3> rgb = {e[0], e[1], e[2]};
    int value = 0;
    if (ParseNumber(ControlAt(ComponentField(c)).Text.view(), 0, ComponentMax, value))
        rgb[static_cast<std::size_t>(c)] = value;
    graph::SetRGBPalette(Setup.Entry, rgb[0], rgb[1], rgb[2]);
    SetLevel(c, rgb[static_cast<std::size_t>(c)]);
    ui::DrawDialog("", false);
}

// Choosing another entry or a level in a gauge ends the run, so that the
// fields typed so far are taken (or refused) first.
void WatchPalette(ui::DialogRun& run, std::uint8_t key) {
    // Only a mouse press counts here; other events that chose a control go on below.
    const std::uint8_t chosen = run.Chosen;
    bool press = run.Event == ui::EvLeftDown || run.Event == ui::EvRightDown;
    // Offsets 2 and 3 are the gauge and the level bar. Ending the run lets ActOnPalette take the
    // typed fields before it acts.
    if (InRange(chosen, Setup.FirstSwatch, 16) ||
        (press && InRange(chosen, Setup.FirstComponent, 3 * ComponentControls) &&
         (chosen - Setup.FirstComponent) % ComponentControls >= 2)) {
        run.Done = true;
        return;
    }
    if (key == ui::KeyPgUp || key == ui::KeyPgDn) {
        // Wraps over the 16 entries: PgUp from entry 0 gives 15. Setting Chosen to that swatch
        // makes ActOnPalette treat the key like a click on it.
        int entry = key == ui::KeyPgUp ? (Setup.Entry + 15) % 16 : (Setup.Entry + 1) % 16;
        run.Chosen = static_cast<std::uint8_t>(Setup.FirstSwatch + entry);
        run.Done = true;
        return;
    }
    // Only typing changes a field, so only key events refresh the preview, and only for the
    // focused component.
    if (run.Event != ui::EvKey) return;
    for (int c = 0; c < 3; ++c)
        if (ui::Dialog.FocusControl == ComponentField(c)) ShowTyped(c);
}

} // namespace

// --- Shared -------------------------------------------------------------------------------

LineText RangeMessage(const SetupField& f) {
    // For example, "Mouse speed 0-2 takes a number from 0 to 2." The text form reads sensibly only
    // for the font row, whose help is its list of names.
    LineText message = f.Label;
    if (f.Type == FieldNumber) {
        message += " takes a number from ";
        message += NumberText(f.Low).view();
        message += " to ";
        message += NumberText(f.High).view();
    } else {
        message += " takes one of "; // the font names, which its help lists
        message += f.Help;
    }
    message += ".";
    return message;
}

// The values shown here are small; Text<8> holds them.
Text<8> NumberText(int n) {
    return Text<8>(std::to_string(n));
}

std::string_view SetupPrompt() {
    return Prompts[Setup.Page];
}

// The cursor moves to the end of the new text. The focused edit line also works from
// Dialog.EditLines[1], so that copy is replaced too; otherwise typing would go on from the old
// text.
void SetControlText(std::uint8_t control, std::string_view text) {
    ui::Control& c = ControlAt(control);
    c.Text = text;
    c.CursorCol = static_cast<std::int16_t>(c.Text.size());
    c.Dirty = true;
    if (control == ui::Dialog.FocusControl && c.ControlKind == ui::CtlEditLine) {
        c.Aux = 1;
        ui::Dialog.EditLines[1] = c.Text;
    }
}

// Every recorded control number is reset first. Only the new page's builder sets them again, and a
// number left over from another page would match one of this page's controls in InRange or
// TakeFieldsPage.
void BuildSetupPage(std::uint8_t focus) {
    Setup.FirstRole = Setup.FirstSwatch = Setup.ChoiceText = Setup.Preview = 0;
    Setup.Sample = Setup.FirstComponent = Setup.DefaultButton = 0;
    Setup.FieldControl.fill(0);
    Setup.ShowBox.fill(0);
    Setup.PasswordButton.fill(0);
    Setup.PasswordState.fill(0);

    ui::BeginDialog(0, SetupWidth, SetupHeight);
    AddCommonControls();
    bool colourPage = Setup.Page == SetupColours || Setup.Page == SetupPalette;
    // On a two-colour screen the colour pages get only the notice. FirstRole, FirstSwatch and
    // FirstComponent stay 0, so the watchers and TakePalettePage pass over those pages.
    if (colourPage && !screen::ColourDisplay)
        AddTwoColourNotice();
    else if (Setup.Page == SetupColours)
        AddColoursPage();
    else if (Setup.Page == SetupPalette)
        AddPalettePage();
    else if (Setup.Page == SetupCommands)
        AddCommandsPage();
    else
        AddFieldsPage();

    // The requested focus is kept only if it names an edit line on the new page; otherwise it goes
    // to the first text field, or to 0.
    bool field = focus >= 1 && focus <= ui::Dialog.ControlCount &&
                 ControlAt(focus).ControlKind == ui::CtlEditLine;
    ui::Dialog.FocusControl = field ? focus : FirstTextField();
    // From now on, each step of the running dialog passes through WatchSetupStep.
    ui::Dialog.StepWatch = WatchSetupStep;
}

void WatchSetupStep(ui::DialogRun& run) {
    if (run.Done) return;
    // A key typed into a field reaches no control: what was chosen before
    // it is forgotten below, so that it is not taken again for the key.
    std::uint8_t key = run.Event == ui::EvKey && run.Chosen == 0 ? ui::Event.EventKeyCode : 0;
    // The watchers run only when their page was really built, which is not the case on a
    // two-colour screen.
    if (Setup.Page == SetupColours && Setup.FirstRole != 0)
        WatchColours(run.Chosen, key);
    else if (Setup.Page == SetupPalette && Setup.FirstSwatch != 0)
        WatchPalette(run, key);
    // The text entry moves the focus to a field hit by a press: it needs it.
    if (!run.Done && ui::Event.EventKeyCode != ui::KeyEntryHit) run.Chosen = 0;
}

// WatchPalette ends the run, and the caller then passes the chosen control here. The typed fields
// are taken first; if they are refused, the entry and the levels stay as they are.
PaletteStep ActOnPalette(std::uint8_t chosen) {
    if (Setup.Page != SetupPalette || Setup.FirstSwatch == 0) return PaletteNone;
    const bool entry = InRange(chosen, Setup.FirstSwatch, 16);
    const bool gauge = InRange(chosen, Setup.FirstComponent, 3 * ComponentControls) &&
                       (chosen - Setup.FirstComponent) % ComponentControls >= 2;
    if (!entry && !gauge) return PaletteNone;
    if (!TakeSetupPage()) return PaletteRefused;
    if (entry) {
        Setup.Entry = static_cast<std::uint8_t>(chosen - Setup.FirstSwatch);
        return PaletteNewEntry;
    }
    // The level under the press, 0 to 63 over the gauge.
    const int c = (chosen - Setup.FirstComponent) / ComponentControls;
    // Control X is relative to the dialog, so this gives the press's distance from the gauge's
    // left edge. The gauge and the level bar share their X, so a hit on either gives the same
    // scale.
    const int x = ui::Event.EventX - (ui::Dialog.DialogX + ControlAt(chosen).X);
    // For example, 100 pixels in gives 100/4 = 25. Anything past 252 clamps to 63, and a press
    // left of the edge clamps to 0.
    const int value = std::clamp(x / GaugeStep, 0, ComponentMax);
    auto& e = Work().Palette[Setup.Entry];
    // Stored straight into Work, because TakeSetupPage has just accepted the typed fields.
    e[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(value);
    graph::SetRGBPalette(Setup.Entry, e[0], e[1], e[2]);
    // Rewriting the field makes the next take read the level just set instead of the old text.
    SetControlText(ComponentField(c), NumberText(value).view());
    SetLevel(c, value);
    return PaletteChanged;
}

// --- Taking the fields back ------------------------------------------------------------------

namespace {

// Setup.Refocus names the control that should hold the focus once the message is gone.
void Refuse(std::string_view message, std::uint8_t field) {
    ui::ShowMessage(message);
    Setup.Refocus = field;
}

// Each component's field must hold a number 0..63; a refused one shows the
// stored value again, on the screen too.
bool TakePalettePage() {
    // FirstComponent 0 means the two-colour notice was shown, so there is nothing to take.
    if (Setup.FirstComponent == 0) return true;
    std::array<int, 3> values{};
    for (int c = 0; c < 3; ++c) {
        // All three fields are checked before any is stored, so a refusal leaves the entry whole.
        // ShowPalette returns the screen to Work's palette, undoing ShowTyped's preview.
        if (!ParseNumber(ControlAt(ComponentField(c)).Text.view(), 0, ComponentMax,
                         values[static_cast<std::size_t>(c)])) {
            ShowPalette(Work().Palette);
            Refuse("Red, green and blue take numbers from 0 to 63.", ComponentField(c));
            return false;
        }
    }
    for (std::size_t c = 0; c < 3; ++c)
        Work().Palette[Setup.Entry][c] = static_cast<std::uint8_t>(values[c]);
    return true;
}

// Check boxes and valid values are stored as they are met. A bad value records only the first
// refused field and its message, and the rows after it are still taken.
bool TakeFieldsPage() {
    auto fields = SetupFields();
    std::uint8_t refused = 0;
    LineText message;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SetupField& f = fields[i];
        std::uint8_t n = Setup.FieldControl[i];
        if (n == 0) continue;
        const ui::Control& c = ControlAt(n);
        if (f.Type == FieldCheck) {
            f.Flag(Setup.Work) = c.State;
            continue;
        }
        if (f.Type == FieldNumber) {
            // A value the file held is kept as it is; a typed one must be
            // within the range.
            int value = 0;
            // A text left unchanged keeps the stored number even when it lies outside the row's
            // range.
            if (c.Text.view() == NumberText(f.Number(Setup.Work)).view()) continue;
            if (ParseNumber(c.Text.view(), f.Low, f.High, value)) {
                f.Number(Setup.Work) = static_cast<std::uint8_t>(value);
            } else if (refused == 0) {
                refused = n;
                message = RangeMessage(f);
            }
            continue;
        }
        LineText text = CleanText(c.Text.view());
        // The font row is found by its key and uppercased, so "sans" is stored as "SANS".
        if (f.Key == "DEFFONTNAME=") {
            text = screen::UpperCase(text.view());
            if (!IsFontName(text.view())) {
                if (refused == 0) {
                    refused = n;
                    message = RangeMessage(f);
                }
                continue;
            }
        }
        // Cleaned first, then cut to MaxLength, which keeps the text within the member's capacity.
        f.SetText(Setup.Work, text.view().substr(0, f.MaxLength));
    }
    if (refused == 0) return true;
    Refuse(message.view(), refused);
    return false;
}

// Only the show boxes are read here; the password rows are not.
void TakeCommandsPage() {
    for (std::size_t i = 0; i < Setup.ShowBox.size(); ++i)
        if (Setup.ShowBox[i] != 0)
            Work().CommandAccessTable[i].show = ControlAt(Setup.ShowBox[i]).State;
}

} // namespace

// The Colours page writes each change into Work as it is made, so it has nothing left to take and
// falls to the default, as do pages that were not built.
bool TakeSetupPage() {
    switch (Setup.Page) {
    case SetupPalette:
        return TakePalettePage();
    case SetupOptions:
    case SetupFiles:
    case SetupExtras:
        return TakeFieldsPage();
    case SetupCommands:
        TakeCommandsPage();
        return true;
    default:
        return true;
    }
}

} // namespace features
