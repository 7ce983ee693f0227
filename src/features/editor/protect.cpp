// Protect: the menu's Modify password, the password of the page shown and,
// for a picked item, its password and protected flag, in one dialog.
//
// Passwords are typed in star fields (letters, digits and blanks, upper
// case), which start with the password as it is; the menu file keeps them in
// its own plain form. A password that is set is changed only after its old
// value has been typed; letter case does not count.
#include <string>

#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/menu_file.h"
#include "screen/frame.h"
#include "startup/keys.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"

namespace features {

namespace {

constexpr std::int16_t PasswordCharacters = 3;
constexpr std::string_view ProtectPrompt =
    "Passwords: letters, digits, blanks  TAB: next field  ENTER=Ok  ESC=Cancel";

// Adds a caption at column 2 and, on the same row, an edit line at column 24 that starts with the
// current password and holds up to PasswordText::Capacity characters. It returns the edit line's
// control number, which EditProtection later uses to read back what was typed.
std::uint8_t AddPasswordRow(int y, std::string_view caption, std::string_view password) {
    ui::AddControl({.Kind = ui::CtlStaticText,
                    .X = 2,
                    .Y = static_cast<std::int16_t>(y),
                    .H = 2,
                    .Text = caption});
    return ui::AddControl({.Kind = ui::CtlEditLine,
                           .Value = static_cast<std::int16_t>(PasswordText::Capacity),
                           .Aux = 1,
                           .Style = PasswordCharacters,
                           .X = 24,
                           .Y = static_cast<std::int16_t>(y),
                           .W = 16,
                           .H = 2,
                           .Text = password});
}

// The new password, or the old one when the change was refused (refused is
// then set). An unchanged password keeps its letter case.
PasswordText Changed(std::string_view whose, const PasswordText& old, std::string_view typed,
                     bool& refused) {
    // A value that differs only in letter case counts as unchanged and needs no old password: old
    // "Abc" with typed "ABC" returns "Abc" as it was.
    if (EqualNoCase(old.view(), typed)) return old;
    if (MayChangePassword(whose, old.view(), typed)) return PasswordText(typed);
    // refused is only ever set, never cleared, so one flag gathers refusals from all the calls
    // that share it.
    refused = true;
    return old;
}

} // namespace

bool MayChangePassword(std::string_view whose, std::string_view old, std::string_view typed) {
    // An empty old password, or a typed value equal to it in any case, passes without a question;
    // clearing a set password still asks for the old one.
    if (old.empty() || EqualNoCase(old, typed)) return true;
    screen::StoredPassword stored;
    // Only the plain form is filled in; the old value is checked against what the user types under
    // the title "Old password of <whose>:".
    stored.plain = old;
    const std::string title = "Old password of " + std::string(whose) + ":";
    return CheckPassword(title, 1, stored, 0, 0);
}

void EditProtection() {
    const int page = session::State.CurrentPage;
    // The page number indexes PagePassword, so a page outside 1..PageCount leaves the dialog
    // unopened.
    if (page < 1 || page > menu::PageCount) return;
    menu::MenuItem* item = PickedItem();
    // A reference into Settings: assigning to it later changes the Modify password itself.
    auto& modify = screen::Settings.CommandAccessTable[screen::AccessModify].password;

    // The item rows (password at row 8, check box at 11) need the taller dialog; the buttons go at
    // height - 4, which is row 15 or row 9.
    const std::int16_t height = item != nullptr ? 19 : 13;
    ui::BeginDialog(2, 58, height);
    const std::uint8_t modifyField = AddPasswordRow(2, "Modify (this menu):", modify.plain.view());
    const std::uint8_t pageField =
        AddPasswordRow(5, "Page " + std::to_string(page) + ":",
                       menu::Model.PagePassword[static_cast<std::size_t>(page)].view());
    std::uint8_t itemField = 0, protectedBox = 0;
    if (item != nullptr) {
        itemField = AddPasswordRow(8, "Picked item:", item->Password.view());
        const std::string_view caption = "Protected: asked before start";
        protectedBox = ui::AddControl({.Kind = ui::CtlCheckBox,
                                       .X = 24,
                                       .Y = 11,
                                       .W = static_cast<std::int16_t>(3 + caption.size()),
                                       .H = 2,
                                       .Text = caption,
                                       .State = item->Protected == 1,
                                       .ActivateKey = ui::AltKey('T'),
                                       .HotKey = 't'});
    }
    const auto buttonRow = static_cast<std::int16_t>(height - 4);
    const std::uint8_t ok = ui::AddControl({.Kind = ui::CtlPushButton,
                                            .X = 16,
                                            .Y = buttonRow,
                                            .W = 11,
                                            .H = 2,
                                            .Text = "ENTER=Ok",
                                            .ActivateKey = ui::KeyEnter});
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = 30,
                    .Y = buttonRow,
                    .W = 12,
                    .H = 2,
                    .Text = "ESC=Cancel",
                    .ActivateKey = ui::KeyEsc});
    // Only the Ok button confirms; Esc or any other ending counts as Cancel.
    const bool confirmed = ui::RunDialog(ProtectPrompt, true) == ok;
    // The typed text is copied out of each field before the fields are wiped below.
    auto typed = [](std::uint8_t n) { return PasswordText(ui::Dialog.Controls[n].Text.view()); };
    const PasswordText newModify = typed(modifyField);
    const PasswordText newPage = typed(pageField);
    const PasswordText newItem = item != nullptr ? typed(itemField) : PasswordText();
    const bool isProtected = item != nullptr && ui::Dialog.Controls[protectedBox].State;
    // What was typed stays nowhere but here.
    for (std::uint8_t field : {modifyField, pageField, itemField})
        ui::Dialog.Controls[field].Text.clear();
    // This wipe runs before the cancel check, so typed passwords are cleared whether or not the
    // dialog was confirmed.
    for (auto& line : ui::Dialog.EditLines)
        line.clear();
    if (!confirmed) {
        ui::CloseDialog();
        return;
    }

    bool refused = false;
    // Menu, page and item are checked in that order, and each may ask for its own old password; a
    // refusal for one does not stop the others.
    const PasswordText menuPassword = Changed("the menu", modify.plain, newModify.view(), refused);
    const PasswordText pagePassword =
        Changed("page " + std::to_string(page),
                menu::Model.PagePassword[static_cast<std::size_t>(page)], newPage.view(), refused);
    const PasswordText itemPassword =
        item != nullptr ? Changed("the item", item->Password, newItem.view(), refused)
                        : PasswordText();
    // The protected flag is compared as 0 or 1, so only a real change of any value counts.
    const bool changed =
        menuPassword.view() != modify.plain.view() ||
        pagePassword.view() != menu::Model.PagePassword[static_cast<std::size_t>(page)].view() ||
        (item != nullptr && (itemPassword.view() != item->Password.view() ||
                             (isProtected ? 1 : 0) != item->Protected));
    if (changed) {
        // The undo copy is taken before anything is written, so Ctrl-Z returns the state from
        // before the dialog.
        RecordUndo();
        if (menuPassword.view() != modify.plain.view()) {
            modify.plain = menuPassword;
            // The hash is cleared only when the plain text changes; an unchanged Modify password
            // keeps its stored hash.
            modify.hash.clear();
        }
        menu::Model.PagePassword[static_cast<std::size_t>(page)] = pagePassword;
        if (item != nullptr) {
            item->Password = itemPassword;
            item->Protected = isProtected ? 1 : 0;
        }
        menu::Model.MenuModified = true;
    }
    // The message comes after the accepted changes have been stored, so the other passwords still
    // take effect.
    if (refused) ui::ShowMessage("A password was NOT changed: its old value was not typed.");
    ui::CloseDialog();
}

} // namespace features
