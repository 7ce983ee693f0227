#include "ui/messages.h"

#include <array>
#include <charconv>

#include "common/result.h"
#include "menu/menu_file.h"
#include "screen/paths.h"
#include "screen/sounds.h"
#include "ui/dialog.h"
#include "ui/events.h"

namespace ui {

namespace {

constexpr std::size_t MaxMessage = 80;

struct ErrorText {
    std::int16_t code;
    std::string_view text;
};

// Codes 2 to 17 are DOS error codes, 101 to 162 the file layer's I/O error
// codes; 254 and -100 are the system's own.
constexpr std::array ErrorTexts = {
    ErrorText{result::FileNotFound, "File NOT found."},
    ErrorText{result::PathNotFound, "Path does NOT exist."},
    ErrorText{result::AccessDenied, "File access denied."},
    ErrorText{result::InvalidDrive, "Drive does NOT exist."},
    ErrorText{17, "Cannot rename across drives."},
    ErrorText{result::DiskFull, "Disk is full."},
    ErrorText{result::InvalidFormat, "Invalid file format."},
    ErrorText{result::ReadOnlyMedia, "Disk is write protected."},
    ErrorText{result::ReadFault, "Cannot read from drive."},
    ErrorText{162, "Cannot read from drive."},
    ErrorText{result::WriteFault, "Error writing to device."},
    ErrorText{result::NoFileName, "Filename was not specified."},
    ErrorText{result::OutOfMemory, "Not enough memory!"},
};

std::string_view Cut(std::string_view text, std::size_t most) {
    return text.substr(0, most);
}

// The menu loader's failures, in a box that closes again at once unless a
// dialog was already open (which the caller then closes with its own).
void ShowLoadError(int code) {
    ShowIOError(static_cast<std::int16_t>(code), !Dialog.DialogOpen);
}

} // namespace

void InstallMessageHooks() {
    menu::LoadErrorHook = ShowLoadError;
}

void ShowWait(std::string_view text) {
    text = Cut(text, MaxMessage);
    auto w = static_cast<std::int16_t>(text.size() + 10);
    BeginDialog(0, w, 8);
    AddControl({.Kind = CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "*"});
    AddControl({.Kind = CtlStaticText, .X = 8, .Y = 3, .H = 1, .Text = text});
    DrawDialog("* Please wait *", true);
}

void ShowMessage(std::string_view text) {
    text = Cut(text, MaxMessage);
    auto w = static_cast<std::int16_t>(text.size() + 10);
    BeginDialog(0, w, 13);
    AddControl({.Kind = CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "!"});
    AddControl({.Kind = CtlStaticText, .X = 8, .Y = 3, .H = 1, .Text = text});
    AddOkButton(static_cast<std::int16_t>(w / 2 - 5), 8, 10);
    screen::Beep();
    RunDialog("Press ENTER after you have read the message", true);
}

bool AskYesNo(std::string_view text) {
    text = Cut(text, LineText::Capacity);
    // At least 28 cells, and always wide enough for the question, so that
    // closing the box repaints everything it drew.
    auto w = static_cast<std::int16_t>(text.size() + 11);
    if (w < 28) w = 28;
    BeginDialog(0, w, 13);
    AddControl({.Kind = CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "?"});
    AddControl({.Kind = CtlStaticText, .X = 8, .Y = 3, .H = 1, .Text = text});
    std::uint8_t yes = AddControl({.Kind = CtlPushButton,
                                   .X = static_cast<std::int16_t>(w / 2 - 12),
                                   .Y = 8,
                                   .W = 11,
                                   .H = 2,
                                   .Text = "ENTER=Yes",
                                   .ActivateKey = KeyEnter});
    AddControl({.Kind = CtlPushButton,
                .X = static_cast<std::int16_t>(w / 2 + 1),
                .Y = 8,
                .W = 11,
                .H = 2,
                .Text = "ESC=No",
                .ActivateKey = KeyEsc});
    return RunDialog("Press ENTER for Yes, or ESC for No", true) == yes;
}

Text<40> IOErrorText(std::int16_t code) {
    for (const auto& e : ErrorTexts)
        if (e.code == code) return e.text;
    std::array<char, 8> digits{};
    auto end = std::to_chars(digits.data(), digits.data() + digits.size(), code).ptr;
    Text<40> text = "Unknown Error #";
    text += std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    return text;
}

void ShowIOError(std::int16_t code, bool closeAfter) {
    ShowMessage(IOErrorText(code).view());
    if (closeAfter) CloseDialog();
}

bool InputBox(std::string_view prompt, PathText& answer) {
    // Split before cutting, so that a long proposal is not cut short by the
    // prompt's limit.
    std::string_view p = prompt;
    std::size_t caret = p.find('^');
    if (caret != std::string_view::npos) {
        answer = p.substr(caret + 1);
        p = p.substr(0, caret);
    }
    p = Cut(p, MaxMessage);
    auto w = static_cast<std::int16_t>(p.size() > 52 ? p.size() + 4 : 56);
    if (w % 2 != 0) ++w;

    BeginDialog(2, w, 13);
    AddControl({.Kind = CtlStaticText, .Style = 1, .Y = 2, .H = 1, .Text = p});
    // The field takes as much as the answer holds, so that nothing typed is
    // lost; it shows 50 characters and scrolls sideways beyond them.
    std::uint8_t field = AddControl({.Kind = CtlEditLine,
                                     .Value = static_cast<std::int16_t>(PathText::Capacity),
                                     .Aux = 1,
                                     .X = static_cast<std::int16_t>(w / 2 - 26),
                                     .Y = 5,
                                     .W = 52,
                                     .H = 2,
                                     .Text = answer.view()});
    std::uint8_t ok = AddOkButton(static_cast<std::int16_t>(w / 2 - 12), 9, 11);
    AddCancelButton(static_cast<std::int16_t>(w / 2 + 1), 9, 11);

    std::uint8_t chosen =
        RunDialog("Type required information and press ENTER to continue or ESC to cancel", true);
    if (chosen != ok) return false;
    answer = Dialog.Controls[field].Text.view();
    screen::TrimBlanks(answer);
    return true;
}

} // namespace ui
