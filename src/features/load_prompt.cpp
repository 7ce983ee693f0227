// The Load/Create Menu dialog: a name field with the proposed menu and the
// list of the menu files of the start directory.
//
//   Name: [MAIN                                ]
//   Menus in C:\MENU             [ ENTER=Ok   ]
//   | MAIN                |      [ ESC=Cancel ]
//   | WORK                |
//
// The field has the keyboard first: a name typed and Enter loads that menu, or
// starts a new one when no such file exists. Tab (or Up, Down) gives the
// keyboard to the list, Tab or a press on the field takes it back. In the
// list the arrow keys, PgUp, PgDn, Home, End and a typed first letter move
// the current entry, and its name follows into the field; Enter or a press on
// a name loads that menu at once, as choosing a file does in every file list.
// Esc cancels.
//
// The answer is a file name only, never a command: a menu of the start
// directory by its name alone, or a path the user typed (C:\MENUS\WORK). It
// must be a DOS name: letters, digits and the punctuation DOS allows, 8.3
// parts, a drive letter only in front, not a device (CON, NUL, ...); another
// is refused with a message and the dialog comes back with it. Whatever
// extension is typed, the caller loads the name with ".MNU".
#include "features/load_prompt.h"

#include <array>
#include <string_view>

#include "common/session.h"
#include "common/text.h"
#include "filelist/file_list.h"
#include "screen/paths.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/text_entry.h"

namespace features {

namespace {

// The controls, in the order they are added.
constexpr std::uint8_t NameField = 3;
constexpr std::uint8_t MenuList = 5;
constexpr std::uint8_t OkButton = 6;

constexpr std::int16_t DialogWidth = 62; // wide enough to cover the start-up message
constexpr std::int16_t DialogHeight = 24;
constexpr std::int16_t ListWidth = 40;
constexpr std::int16_t NameStyle = 4; // the text entry's file name characters

constexpr std::string_view FieldPrompt =
    "Type a menu name (a new name makes a new menu), or TAB to the list";
constexpr std::string_view ListPrompt =
    "Choose a menu with the arrows and ENTER, or click it; TAB: back to the name";

// Characters DOS allows in a name besides letters and digits.
constexpr std::string_view NamePunctuation = "!#$%&'()-@^_`{}~";
// Names DOS gives to its devices, with any extension.
constexpr std::array<std::string_view, 12> DeviceNames = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') ||
           NamePunctuation.find(c) != std::string_view::npos;
}

// One part of a path: up to 8 characters, optionally a dot and up to 3 more
// (a dot with nothing after it means no extension).
bool IsShortName(std::string_view part) {
    const std::size_t dot = part.find('.');
    const std::string_view base = part.substr(0, dot);
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
    return !base.empty() && base.size() <= 8 && ext.size() <= 3 &&
           ext.find('.') == std::string_view::npos;
}

bool IsDeviceName(std::string_view part) {
    const std::string_view base = part.substr(0, part.find('.'));
    for (std::string_view device : DeviceNames)
        if (screen::UpperCase(base).view() == device) return true;
    return false;
}

} // namespace

PromptText MenuNameFault(std::string_view name) {
    if (name.empty()) return "Type the name of a menu, or choose one in the list.";
    for (char c : name) {
        if (IsNameChar(c) || c == '\\' || c == ':' || c == '.') continue;
        const auto code = static_cast<unsigned char>(c);
        if (code <= 32 || code >= 127)
            return "A menu name cannot hold blanks or special characters.";
        PromptText fault = "A menu name cannot hold \"";
        fault += std::string_view(&c, 1);
        fault += "\".";
        return fault;
    }
    PromptText invalid = "Not a valid DOS file name: ";
    invalid += name;
    std::string_view rest = name;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (!IsLetter(rest[0])) return invalid;
        rest.remove_prefix(2);
    }
    if (!rest.empty() && rest[0] == '\\') rest.remove_prefix(1);
    for (;;) {
        const std::size_t slash = rest.find('\\');
        const std::string_view part = rest.substr(0, slash);
        if (slash == std::string_view::npos) {
            if (!IsShortName(part) || part.find(':') != std::string_view::npos) return invalid;
            if (IsDeviceName(part)) {
                PromptText device(part.substr(0, part.find('.')));
                device += " is a device, not a menu file.";
                return device;
            }
            return {};
        }
        const bool relative = part == "." || part == "..";
        if (!relative && (!IsShortName(part) || part.find(':') != std::string_view::npos))
            return invalid;
        rest.remove_prefix(slash + 1);
    }
}

namespace {

// The name as the field proposes it: a menu of the start directory by its
// name alone (MAIN), any other by its whole path.
PathText ShownName(std::string_view name) {
    const PathText upper = screen::UpperCase(name).view();
    std::string_view file = upper.view();
    const std::size_t slash = file.rfind('\\');
    if (slash != std::string_view::npos) {
        // C:\ keeps its "\": the directory of a file in a root.
        const std::size_t dirEnd = slash == 2 && file[1] == ':' ? 3 : slash;
        const LineText start = screen::UpperCase(session::State.StartDirectory.view());
        if (file.substr(0, dirEnd) != start.view()) return upper;
        file.remove_prefix(slash + 1);
    }
    constexpr std::string_view MenuExtension = ".MNU";
    if (file.size() > MenuExtension.size() && file.ends_with(MenuExtension))
        file.remove_suffix(MenuExtension.size());
    return file;
}

// The dialog's window of the list; 0 when none could be opened.
std::uint8_t ListWindow() {
    return static_cast<std::uint8_t>(ui::Dialog.Controls[MenuList].Value);
}

// Makes the entry named like the proposed menu the list's current one.
void ShowProposedInList(std::uint8_t w, std::string_view shown) {
    std::int32_t index = 0;
    for (const auto* e = filelist::Lists.Windows[w].Head; e != nullptr; e = e->Next, ++index) {
        if (e->Name.view() != shown) continue;
        filelist::ToggleFocusFrame(w);
        filelist::SetCurrentEntry(w, index);
        filelist::ToggleFocusFrame(w);
        return;
    }
}

// Puts the list's current entry into the name field.
void TakeCurrentEntry(std::uint8_t w) {
    PathText directory, entry;
    bool isNew = false;
    filelist::GetFileListChoice(w, directory, entry, isNew);
    if (entry.empty()) return;
    ui::Control& field = ui::Dialog.Controls[NameField];
    field.Text = entry.view();
    field.CursorCol = static_cast<std::int16_t>(field.Text.size());
    field.Aux = 1;
    field.Dirty = true;
    ui::DrawDialog("", false);
}

bool IsFocusKey(std::uint8_t code, bool extended) {
    if (!extended) return code == ui::KeyTab;
    return code == ui::KeyShiftTab || code == ui::KeyUp || code == ui::KeyDown;
}

bool ForTheField(std::uint8_t event) {
    return event == ui::EvKey || event == ui::EvLeftDown || event == ui::EvRightDown ||
           event == ui::EvListAction || event == ui::EvIdleTimeout;
}

bool FieldWasHit() {
    return ui::Event.EventKeyCode == ui::TextEntryHitMark;
}

// Builds the dialog and runs it until a name is loaded or Esc; typed holds
// the proposed name, and the name to load when the answer is true.
bool RunPrompt(std::string_view title, std::string_view mask, PathText& typed) {
    ui::BeginDialog(NameField, DialogWidth, DialogHeight);
    ui::AddControl({.Kind = ui::CtlStaticText, .Style = 1, .Y = 2, .H = 1, .Text = title});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = 5, .W = 5, .H = 2, .Text = "Name:"});
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Value = static_cast<std::int16_t>(PathText::Capacity),
                    .Aux = 1,
                    .Style = NameStyle,
                    .X = 9,
                    .Y = 5,
                    .W = 51,
                    .H = 2,
                    .Text = typed.view()});
    PromptText where = "Menus in ";
    where += session::State.StartDirectory.view();
    ui::AddControl({.Kind = ui::CtlStaticText,
                    .X = 2,
                    .Y = 8,
                    .H = 1,
                    .Text = where.view().substr(0, ListWidth)});
    const PathText listed = screen::JoinPath(session::State.StartDirectory, mask);
    ui::AddControl({.Kind = ui::CtlFileList,
                    .Style = 4, // the names of the matching files, without extensions
                    .X = 2,
                    .Y = 10,
                    .W = ListWidth,
                    .H = 12,
                    .Text = listed.view(),
                    .State = true});
    ui::AddOkButton(46, 10, 14);
    ui::AddCancelButton(46, 13, 14);
    ui::DrawDialog(FieldPrompt, true);
    const std::uint8_t w = ListWindow();
    if (w != 0) ShowProposedInList(w, typed.view());

    ui::DialogRun run;
    bool inList = false;
    bool fromList = false;
    while (!run.Done) {
        if (!inList) {
            // The field edits with the text entry's own steps.
            ui::Dialog.FocusControl = NameField;
            ui::BeginEdit();
            while (!run.Done && !inList) {
                ui::ToggleCaret();
                do
                    run.Event = ui::GetEvent(run.Detail);
                while (!ForTheField(run.Event));
                ui::ToggleCaret();
                if (run.Event == ui::EvIdleTimeout) {
                    ui::ToggleCaret(); // the redrawn screen took the caret away
                } else if (run.Event == ui::EvKey) {
                    if (w != 0 && IsFocusKey(ui::Event.EventKeyCode, ui::Event.EventKeyExtended))
                        inList = true;
                    else
                        ui::EditKey(run);
                } else if (run.Event == ui::EvListAction) {
                    inList = true;
                    fromList = run.Detail == filelist::ListArea;
                    run.Done = fromList;
                } else {
                    ui::Event.EventKeyCode = 0;
                    ui::DialogStep(run, run.Event);
                    if (FieldWasHit()) ui::BeginEdit();
                }
            }
            if (inList) ui::ShowPrompt(ListPrompt, true);
            continue;
        }
        // The list has the keyboard: the focus is off the field.
        ui::Dialog.FocusControl = MenuList;
        const std::int32_t before = filelist::Lists.Windows[w].Current;
        run.Event = ui::GetEvent(run.Detail);
        if (run.Event == ui::EvListAction) {
            fromList = run.Detail == filelist::ListArea;
            run.Done = fromList;
        } else if (run.Event == ui::EvKey && ui::Event.EventKeyCode == ui::KeyTab) {
            inList = false;
        } else if (run.Event == ui::EvKey && ui::Event.EventKeyExtended &&
                   ui::Event.EventKeyCode == ui::KeyShiftTab) {
            inList = false;
        } else if (run.Event == ui::EvKey || run.Event == ui::EvLeftDown ||
                   run.Event == ui::EvRightDown) {
            ui::DialogStep(run, run.Event);
            if (FieldWasHit()) inList = false;
        }
        if (filelist::Lists.Windows[w].Current != before) TakeCurrentEntry(w);
        if (!inList) ui::ShowPrompt(FieldPrompt, true);
    }
    if (fromList) TakeCurrentEntry(w);
    if (w != 0) filelist::CloseFileList(w);
    typed = ui::Dialog.Controls[NameField].Text.view();
    return fromList || run.Chosen == OkButton;
}

} // namespace

bool LoadMenuPrompt(std::string_view title, PathText& name, PathText& mask) {
    if (mask.empty()) mask = "*.MNU";
    PathText typed = ShownName(name.view());
    for (;;) {
        if (!RunPrompt(title, mask.view(), typed)) return false;
        screen::TrimBlanks(typed);
        typed = screen::UpperCase(typed.view()).view();
        const PromptText fault = MenuNameFault(typed.view());
        if (fault.empty()) {
            name = typed;
            return true;
        }
        ui::ShowMessage(fault.view());
        // The message goes with the dialog under it; the dialog comes back
        // with what was typed.
        ui::CloseDialog();
    }
}

} // namespace features
