// The setup dialog: its run from page to page, OK (write and apply), Cancel
// (everything as it was), the password change of the commands page and the
// help box.
#include <array>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/session.h"
#include "features/settings_file.h"
#include "features/setup/setup.h"
#include "features/setup/setup_pages.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "startup/globals.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

SetupState Setup;

void ResetSetup() {
    Setup = SetupState{};
}

namespace {

// What the dialog does after a control ended a run.
enum SetupNext : std::uint8_t {
    RunAgain, // the same controls; what changed is drawn
    NewPage,  // another page in the same frame
    Repaint,  // the page again in full: a box was drawn over it
    Closed,
};

// --- OK and Cancel -------------------------------------------------------------------------

// Saves the menu being edited when it changed and shows the menu file the
// settings now name; when that cannot be read the menu stays as it was.
void SwitchMenu(const PathText& oldMenu) {
    PathText newMenu = startup::State.MenuFileName;
    EndMenuEdit(oldMenu.view(), 1);
    if (menu::Model.MenuModified) {
        int rc = SaveMenu(oldMenu.view());
        if (rc != result::Ok) {
            ui::ShowIOError(static_cast<std::int16_t>(rc), true);
            startup::State.MenuFileName = oldMenu;
            WriteSettingsFile(startup::State.SettingsPath.view());
            BeginMenuEdit(oldMenu.view(), 1);
            return;
        }
    }
    menu::ClearMenu();
    if (!menu::LoadMenu(newMenu.view())) {
        menu::ClearMenu();
        menu::LoadMenu(oldMenu.view());
        startup::State.MenuFileName = oldMenu;
        WriteSettingsFile(startup::State.SettingsPath.view());
    } else {
        session::State.PreviousPage = session::State.CurrentPage;
        session::State.CurrentPage = 1;
    }
    // A menu that may not be edited now is shown in run mode.
    if (!BeginMenuEdit(startup::State.MenuFileName.view(), 1)) startup::EnterMode(screen::BarRun);
}

// The menu file named on the files page: a DOS file name in the start
// directory with ".MNU" when it has no extension. False, with a message,
// when it names no file.
bool TakeMenuFile(bool& changed) {
    PathText typed = screen::TrimmedBlanks(Setup.Work.MenuFile.view());
    changed = !EqualNoCase(typed.view(), startup::State.MenuFileName.view());
    if (!changed) return true;
    PathText name;
    if (!typed.empty())
        name = screen::MakeFileName(session::State.StartDirectory.view(), typed, ".MNU");
    if (name.empty() || !screen::FileExists(name.view())) {
        LineText message = "Menu file NOT found: ";
        message += typed.view();
        ui::ShowMessage(message.view().substr(0, PromptText::Capacity));
        Setup.Page = SetupFiles;
        Setup.Refocus = 0;
        Setup.Work.MenuFile = startup::State.MenuFileName;
        return false;
    }
    Setup.Work.MenuFile = name;
    return true;
}

// OK: the page's fields, then the settings written at once and applied. A
// failed write leaves every setting as it was and the dialog open.
bool FinishSetup() {
    if (!TakeSetupPage()) return false;
    bool menuChanged = false;
    if (!TakeMenuFile(menuChanged)) return false;

    const screen::SettingsState before = screen::Settings;
    const PathText oldMenu = startup::State.MenuFileName;
    screen::Settings = Setup.Work.Settings;
    startup::State.MenuFileName = Setup.Work.MenuFile;
    int rc = WriteSettingsFile(startup::State.SettingsPath.view());
    if (rc != result::Ok) {
        screen::Settings = before;
        startup::State.MenuFileName = oldMenu;
        LineText text = "Settings NOT saved: ";
        text += ui::IOErrorText(static_cast<std::int16_t>(rc)).view();
        ui::ShowMessage(text.view());
        return false;
    }

    Setup.Open = false;
    ShowPalette(screen::Settings.Palette);
    ui::ApplyMouseSpeed();
    ui::CloseDialog(); // also restarts the blanker's timer with the new interval
    const auto& s = screen::Settings;
    if (s.Backdrop != before.Backdrop || s.BackdropFile.view() != before.BackdropFile.view()) {
        ReleaseBackdrop();
        if (s.Backdrop) LoadBackdrop(s.BackdropFile.view());
    }
    if (menuChanged) SwitchMenu(oldMenu);
    // The run-mode buttons follow the show flags; the whole screen the colours.
    const PromptText title = screen::Frame.TitleText;
    screen::SetMenuBar(screen::Frame.BarMode, title.view());
    ui::RedrawScreen();
    Setup.Work = SetupSettings{};
    return true;
}

// Cancel: the palette shown as the settings have it; nothing else changed.
void CancelSetup() {
    Setup.Open = false;
    ShowPalette(screen::Settings.Palette);
    ui::CloseDialog();
    Setup.Work = SetupSettings{};
}

SetupNext Act(std::uint8_t chosen) {
    if (chosen == SetupOkButton) return FinishSetup() ? Closed : Repaint;
    if (chosen == SetupCancelButton) {
        CancelSetup();
        return Closed;
    }
    if (chosen == SetupHelpButton) {
        ShowSetupHelp();
        return Repaint;
    }
    if (chosen >= SetupFirstTab && chosen < SetupFirstTab + SetupPageCount) {
        if (!TakeSetupPage()) return Repaint;
        Setup.Page = static_cast<std::uint8_t>(chosen - SetupFirstTab);
        return NewPage;
    }
    switch (ActOnPalette(chosen)) {
    case PaletteNewEntry:
        Setup.Refocus = ui::Dialog.FocusControl;
        return NewPage;
    case PaletteChanged:
        return RunAgain;
    case PaletteRefused:
        return Repaint;
    case PaletteNone:
        break;
    }
    for (std::size_t i = 0; i < Setup.PasswordButton.size(); ++i)
        if (Setup.PasswordButton[i] != 0 && chosen == Setup.PasswordButton[i]) {
            TakeSetupPage();
            ChangeCommandPassword(static_cast<int>(i));
            return Repaint;
        }
    if (chosen != 0 && chosen == Setup.DefaultButton) {
        Setup.Work.Settings.Palette = screen::DefaultPalette;
        ShowPalette(Setup.Work.Settings.Palette);
        ui::DrawControl(chosen, false);
        // The page shows the entry chosen with its default values.
        Setup.Refocus = ui::Dialog.FocusControl;
        return NewPage;
    }
    if (chosen != 0 && ui::Dialog.Controls[chosen].ControlKind == ui::CtlPushButton)
        ui::DrawControl(chosen, false);
    return RunAgain;
}

} // namespace

void SetupDialog() {
    ResetSetup();
    Setup.Open = true;
    Setup.Work.Settings = screen::Settings;
    Setup.Work.MenuFile = startup::State.MenuFileName;

    SetupNext next = Repaint;
    while (next != Closed) {
        if (next != RunAgain) {
            BuildSetupPage(Setup.Refocus);
            Setup.Refocus = 0;
        }
        // The page's prompt, unless the dialog covers the status bar (on a
        // screen too low for it), where the bar would be drawn over it.
        const auto& l = screen::ScreenLayout;
        if (next == NewPage &&
            ui::Dialog.DialogY + ui::Dialog.DialogH + 7 < l.PageY + l.PageHeight + 1)
            ui::ShowPrompt(SetupPrompt(), true);
        std::uint8_t chosen = ui::RunDialog(SetupPrompt(), next == Repaint);
        next = Act(chosen);
    }
}

// --- Passwords ------------------------------------------------------------------------------

namespace {

constexpr std::int16_t PasswordStyle = 3; // starred, letters, digits and blanks, upper case

// Forgets what was typed into a field: its text and the text entry's copy.
void WipeField(std::uint8_t field) {
    ui::Dialog.Controls[field].Text.clear();
    ui::Dialog.Controls[field].CursorCol = 0;
    for (auto& line : ui::Dialog.EditLines)
        line.clear();
}

// Asks for the new password twice. True with hash set, or with clear set
// when both fields were left empty; false when cancelled or the two differ.
bool AskNewPassword(std::string_view label, Text<128>& hash, bool& clear) {
    constexpr std::int16_t w = 46;
    constexpr std::uint8_t First = 5, Second = 7;
    ui::BeginDialog(First, w, 18);
    ui::AddControl({.Kind = ui::CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "?"});
    LineText title = "New password of ";
    title += label;
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 8, .Y = 2, .H = 2, .Text = title.view()});
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .X = 8, .Y = 4, .H = 2, .Text = "Both empty: no password."});
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .X = 8, .Y = 7, .W = 9, .H = 2, .Text = "Password:"});
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Value = static_cast<std::int16_t>(PasswordText::Capacity),
                    .Aux = 1,
                    .Style = PasswordStyle,
                    .X = 19,
                    .Y = 7,
                    .W = 16,
                    .H = 2});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 8, .Y = 10, .W = 9, .H = 2, .Text = "Again:"});
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Value = static_cast<std::int16_t>(PasswordText::Capacity),
                    .Aux = 1,
                    .Style = PasswordStyle,
                    .X = 19,
                    .Y = 10,
                    .W = 16,
                    .H = 2});
    std::uint8_t ok = ui::AddControl({.Kind = ui::CtlPushButton,
                                      .X = w / 2 - 12,
                                      .Y = 14,
                                      .W = 11,
                                      .H = 2,
                                      .Text = "ENTER=Ok",
                                      .ActivateKey = ui::KeyEnter});
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = w / 2 + 1,
                    .Y = 14,
                    .W = 11,
                    .H = 2,
                    .Text = "ESC=Cancel",
                    .ActivateKey = ui::KeyEsc});
    std::uint8_t chosen =
        ui::RunDialog("Type the new password twice (Tab: the second field), then ENTER", true);
    PasswordText first = ui::Dialog.Controls[First].Text.view();
    PasswordText second = ui::Dialog.Controls[Second].Text.view();
    WipeField(First);
    WipeField(Second);
    bool same = first.view() == second.view();
    bool answer = false;
    if (chosen == ok && !same) {
        ui::ShowMessage("The two passwords differ: nothing was changed.");
    } else if (chosen == ok && first.empty()) {
        clear = true;
        answer = true;
    } else if (chosen == ok) {
        clear = false;
        answer = HashPassword(first.view(), hash);
        if (!answer) ui::ShowIOError(result::OutOfMemory, false);
    }
    first.clear();
    second.clear();
    return answer;
}

} // namespace

void ChangeCommandPassword(int i) {
    const auto r = static_cast<std::size_t>(i);
    auto& stored = Setup.Work.Settings.CommandAccessTable[r].password;
    std::string_view label = screen::TrimmedBlanks(screen::CommandLabels[r]);
    if (!stored.empty()) {
        LineText title = "Old password of ";
        title += label;
        if (!CheckPassword(title.view(), 1, stored, 0, 0)) return;
    }
    Text<128> hash;
    bool clear = false;
    if (!AskNewPassword(label, hash, clear)) return;
    stored.clear();
    if (!clear) stored.hash = hash;
}

// --- Help ------------------------------------------------------------------------------------

namespace {

struct HelpLine {
    std::string_view what;
    std::string_view does;
};

constexpr std::array<HelpLine, 4> ColourHelp = {{
    {"Up, Down, a click", "choose the colour role"},
    {"Left, Right, swatch", "give the role one of the 16 palette colours"},
    {"The preview", "frame, dialog, list box, viewer, editor, time log"},
    {"Two-colour screen", "colours do not apply there"},
}};

constexpr std::array<HelpLine, 4> PaletteHelp = {{
    {"PgUp, PgDn, swatch", "choose the palette entry"},
    {"Red, Green, Blue", "type 0 to 63, or click in the bar"},
    {"Tab, Up, Down", "from one number to the next"},
    {"Default (Alt-D)", "the palette of a fresh installation"},
}};

constexpr std::array<HelpLine, 3> CommandHelp = {{
    {"Letter, check box", "shows or hides the command's button"},
    {"Digit, n=Change", "sets or clears the command's password"},
    {"Old password", "asked first when the command has one"},
}};

constexpr std::array<HelpLine, 3> CommonHelp = {{
    {"Alt + letter, tabs", "another page"},
    {"ENTER=Ok", "saves the settings and applies them"},
    {"ESC=Cancel", "leaves every setting as it was"},
}};

} // namespace

void ShowSetupHelp() {
    std::vector<HelpLine> lines;
    switch (Setup.Page) {
    case SetupColours:
        lines.assign(ColourHelp.begin(), ColourHelp.end());
        break;
    case SetupPalette:
        lines.assign(PaletteHelp.begin(), PaletteHelp.end());
        break;
    case SetupCommands:
        lines.assign(CommandHelp.begin(), CommandHelp.end());
        break;
    default:
        for (const SetupField& f : SetupFields())
            if (f.Page == Setup.Page) lines.push_back({f.Label, f.Help});
        break;
    }
    lines.insert(lines.end(), CommonHelp.begin(), CommonHelp.end());

    // A line between the lines while they fit so.
    constexpr std::int16_t w = 74, FirstRow = 5;
    const int pitch = lines.size() <= 14 ? 2 : 1;
    const auto buttonRow =
        static_cast<std::int16_t>(FirstRow + pitch * static_cast<int>(lines.size()) + 1);
    ui::BeginDialog(0, w, static_cast<std::int16_t>(buttonRow + 4));
    ui::AddControl({.Kind = ui::CtlStaticText,
                    .Style = 1,
                    .Y = 2,
                    .H = 1,
                    .Text = "Setup: what each setting does"});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto row = static_cast<std::int16_t>(FirstRow + pitch * static_cast<int>(i));
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .X = 3, .Y = row, .H = 1, .Text = lines[i].what});
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .X = 24, .Y = row, .H = 1, .Text = lines[i].does});
    }
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = w / 2 - 5,
                    .Y = buttonRow,
                    .W = 10,
                    .H = 2,
                    .Text = "ENTER=Ok",
                    .ActivateKey = ui::KeyEnter});
    ui::RunDialog("Press ENTER to close", true);
}

} // namespace features
