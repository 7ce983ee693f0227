// The password prompt of protected commands, pages and items.
//
// The password field is the text entry's password style: letters, digits and
// blanks, stored upper case and shown as one "*" per character, so that the
// typed text is never drawn. Passwords are therefore compared without regard
// to letter case. The typed text is wiped from the dialog as soon as it has
// been compared; it is never written anywhere.
#include <string>

#include "common/text.h"
#include "features/settings_file.h"
#include "screen/paths.h"
#include "screen/sounds.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/text_entry.h"

namespace features {

namespace {

constexpr std::int16_t PasswordStyle = 3; // the text entry's starred, upper-case filter
constexpr std::uint8_t PasswordField = 4; // the field's control number in the box

// Forgets what was typed: the field's text and the text entry's working copy.
void WipeTyped(std::uint8_t field) {
    ui::Dialog.Controls[field].Text.clear();
    ui::Dialog.Controls[field].CursorCol = 0;
    for (auto& line : ui::Dialog.EditLines)
        line.clear();
}

} // namespace

// One box a try: the title, "Password:" and a starred field, "ENTER=Ok" and
// "ESC=Cancel". A wrong password beeps and asks again while tries remain.
// Esc refuses at once, without a sound. The box stays on the screen for the
// caller (an item's launch zooms out of it, a page switch paints over it),
// except for the menu-bar commands (forCommand), whose dispatch leaves no
// dialog behind.
bool CheckPassword(std::string_view title, int tries, const screen::StoredPassword& password,
                   int forModify, int forCommand) {
    if (password.empty()) return true;

    title = title.substr(0, PromptText::Capacity);
    auto w = static_cast<std::int16_t>(std::max<std::size_t>(title.size() + 11, 40));
    if (w % 2 != 0) ++w;
    std::string_view prompt = forModify == 1
                                  ? "Type the password of this menu, then ENTER; ESC cancels"
                                  : "Type the password, then ENTER; ESC cancels";
    bool allowed = false;
    for (int left = std::max(tries, 1); left > 0 && !allowed; --left) {
        ui::BeginDialog(PasswordField, w, 13);
        ui::AddControl({.Kind = ui::CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "?"});
        ui::AddControl({.Kind = ui::CtlStaticText, .X = 8, .Y = 2, .H = 2, .Text = title});
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .X = 8, .Y = 5, .W = 9, .H = 2, .Text = "Password:"});
        ui::AddControl({.Kind = ui::CtlEditLine,
                        .Value = static_cast<std::int16_t>(PasswordText::Capacity),
                        .Aux = 1,
                        .Style = PasswordStyle,
                        .X = 18,
                        .Y = 5,
                        .W = 16,
                        .H = 2});
        std::uint8_t ok = ui::AddOkButton(static_cast<std::int16_t>(w / 2 - 12), 9, 11);
        ui::AddCancelButton(static_cast<std::int16_t>(w / 2 + 1), 9, 11);

        std::uint8_t chosen = ui::RunDialog(prompt, true);
        PasswordText typed = ui::Dialog.Controls[PasswordField].Text.view();
        WipeTyped(PasswordField);
        if (chosen != ok) break;
        allowed = PasswordMatches(password, typed.view());
        typed.clear();
        if (!allowed) screen::Beep();
    }
    if (forCommand == 1 && ui::Dialog.DialogOpen) ui::CloseDialog();
    return allowed;
}

} // namespace features
