// The phone book tool: the entries sorted by name in a list over the page
// (menu bar: Print, Done), with the buttons Add, Edit, Delete, Dial and Hang
// up below it. Typing letters finds the first entry whose name begins with
// them. Every change is written to the file at once.
//
// Dial sends the current entry's number to the modem on the port COMPORT=
// names with the line settings MODE=, and shows the modem's answer in the
// status bar (Esc stops the wait and hangs up); Hang up sends ATH. A port with no device behind it
// is said to be so, and nothing is sent.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/result.h"
#include "features/files/text_screens.h"
#include "features/utilities/dialler.h"
#include "features/utilities/line_view.h"
#include "features/utilities/phone_book_file.h"
#include "features/utilities/utilities.h"
#include "platform/comport/comport.h"
#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/keys.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"
#include "ui/progress.h"

namespace features {

namespace {

// How long the modem has to answer: a call may ring for half a minute.
constexpr std::uint32_t DialWaitMs = 45000;
constexpr std::uint32_t HangUpWaitMs = 3000;
constexpr std::uint32_t KeyWaitMs = 10; // between looks at the keyboard while dialling

enum PhoneCommand : std::uint8_t {
    PhoneNone = 0,
    PhoneAdd,
    PhoneEdit,
    PhoneDelete,
    PhoneDial,
    PhoneHangUp,
    PhonePrint,
    PhoneDone,
};

struct PhoneButton {
    std::string_view label;
    char hotKey;
    PhoneCommand command;
};

constexpr std::array<PhoneButton, 5> Buttons{{
    {"Add", 'A', PhoneAdd},
    {"Edit", 'E', PhoneEdit},
    {"Delete", 'l', PhoneDelete},
    {"Dial", 'i', PhoneDial},
    {"Hang up", 'H', PhoneHangUp},
}};

constexpr std::int16_t ButtonRowCells = 4; // the strip under the list

struct PhoneScreen {
    PhoneBookData book;
    std::vector<std::string> lines;
    LineView view;
    std::string prefix; // the letters typed to find an entry
};

// The label box of button i (as the menu bar's: the button is drawn 2 pixels
// larger).
void ButtonBox(std::size_t i, std::int16_t& x, std::int16_t& y, std::int16_t& w, std::int16_t& h) {
    const auto& l = screen::ScreenLayout;
    w = static_cast<std::int16_t>(9 * l.CellWidth);
    h = static_cast<std::int16_t>(2 * l.CellHeight);
    x = static_cast<std::int16_t>(l.PageX + l.CellWidth * 2 +
                                  static_cast<int>(i) * (w + 3 * l.CellWidth));
    y = static_cast<std::int16_t>(l.PageY + l.PageHeight - ButtonRowCells * l.CellHeight +
                                  l.CellHeight);
}

void DrawButtons() {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::SelectFill(screen::Colour(screen::RoleDialogInterior));
    const int top = l.PageY + l.PageHeight - ButtonRowCells * l.CellHeight + 1;
    graph::Bar(l.PageX, top, l.PageX + l.PageWidth, l.PageY + l.PageHeight);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        std::int16_t x, y, w, h;
        ButtonBox(i, x, y, w, h);
        screen::DrawCommandButton(x, y, w, h, Buttons[i].label, Buttons[i].hotKey, false);
    }
    screen::MouseShow();
}

PhoneCommand ButtonAt(std::int16_t px, std::int16_t py) {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        std::int16_t x, y, w, h;
        ButtonBox(i, x, y, w, h);
        if (px >= x - 2 && px <= x + w + 2 && py >= y - 2 && py <= y + h + 2)
            return Buttons[i].command;
    }
    return PhoneNone;
}

void Refill(PhoneScreen& s) {
    s.lines.clear();
    for (const PhoneEntry& e : s.book.Entries)
        s.lines.push_back(PhoneLine(e));
    if (s.lines.empty()) s.lines.emplace_back("(no entries: Add makes one)");
    s.view.Count = static_cast<std::int32_t>(s.book.Entries.size());
    FitLineView(s.view);
}

void DrawScreen(const PhoneScreen& s) {
    screen::DrawFrame();
    LineView shown = s.view;
    if (s.book.Entries.empty()) {
        shown.Count = 1;
        shown.Current = -1;
    }
    DrawHeading(PhoneLine({"Name", "Number", "Note"}), screen::Colour(screen::RoleListBoxTitleBar),
                screen::Colour(screen::RoleListBoxTitleText));
    DrawLineView(shown, s.lines);
    DrawButtons();
}

void Status(std::string_view text) {
    ui::ShowPrompt(text.substr(0, PromptText::Capacity), true);
}

// The letters typed to find an entry are forgotten, and leave the status bar.
void ForgetPrefix(PhoneScreen& s) {
    if (s.prefix.empty()) return;
    s.prefix.clear();
    Status("");
}

// After a dialog: the dialog's closing painted the menu's page over ours.
void AfterDialog(PhoneScreen& s) {
    ui::CloseDialog();
    DrawScreen(s);
}

bool Save(PhoneScreen& s) {
    const int rc = SavePhoneBook(s.book);
    if (rc == result::Ok) return true;
    ui::ShowIOError(static_cast<std::int16_t>(rc), false);
    AfterDialog(s);
    return false;
}

// Edits an entry in a dialog; false when cancelled.
bool AskEntry(PhoneScreen& s, PhoneEntry& e, std::string_view heading) {
    for (;;) {
        constexpr std::int16_t width = 60, height = 17;
        constexpr std::uint8_t nameField = 3; // after the heading and its caption
        ui::BeginDialog(nameField, width, height);
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .Style = 1, .Y = 1, .W = width, .H = 2, .Text = heading});
        std::array<std::uint8_t, 3> field{};
        constexpr std::array<std::string_view, 3> captions = {"Name:", "Number:", "Note:"};
        const std::array<std::string_view, 3> values = {e.Name, e.Number, e.Note};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto y = static_cast<std::int16_t>(4 + 3 * i);
            ui::AddControl(
                {.Kind = ui::CtlStaticText, .X = 2, .Y = y, .H = 2, .Text = captions[i]});
            field[i] = ui::AddControl({.Kind = ui::CtlEditLine,
                                       .Value = 60,
                                       .Aux = 1,
                                       .X = 11,
                                       .Y = y,
                                       .W = 46,
                                       .H = 2,
                                       .Text = values[i]});
        }
        const std::uint8_t ok = ui::AddOkButton(15, 13, 11);
        ui::AddCancelButton(31, 13, 12);
        const bool confirmed = ui::RunDialog("TAB: next field  ENTER=Ok  ESC=Cancel", true) == ok;
        PhoneEntry typed{PhoneField(ui::Dialog.Controls[field[0]].Text.view()),
                         PhoneField(ui::Dialog.Controls[field[1]].Text.view()),
                         PhoneField(ui::Dialog.Controls[field[2]].Text.view())};
        if (!confirmed) {
            AfterDialog(s);
            return false;
        }
        AfterDialog(s);
        e = typed;
        if (!e.Name.empty()) return true;
        ui::ShowMessage("An entry needs a name.");
        AfterDialog(s);
    }
}

// The entry's place after sorting.
void MakeCurrent(PhoneScreen& s, const PhoneEntry& e) {
    SortPhoneBook(s.book);
    for (std::size_t i = 0; i < s.book.Entries.size(); ++i) {
        const PhoneEntry& x = s.book.Entries[i];
        if (x.Name == e.Name && x.Number == e.Number && x.Note == e.Note)
            s.view.Current = static_cast<std::int32_t>(i);
    }
    Refill(s);
    DrawScreen(s);
}

PhoneEntry* Current(PhoneScreen& s) {
    if (s.book.Entries.empty()) return nullptr;
    return &s.book.Entries[static_cast<std::size_t>(s.view.Current)];
}

// The BIOS port of COMPORT= (0 for COM1); false, said, when no device
// answers there.
bool PortReady(PhoneScreen& s, std::uint16_t& port) {
    const auto& set = screen::Settings;
    port = static_cast<std::uint16_t>(set.ComPort >= 1 && set.ComPort <= 4 ? set.ComPort - 1 : 0);
    const bool bound = (comport::Init(port, set.ComMode) >> 8 & comport::LineTimeOut) == 0;
    if (bound) return true;
    char m[80];
    std::snprintf(m, sizeof m, "No serial port is bound to COM%u: nothing can be dialled.",
                  static_cast<unsigned>(port + 1));
    ui::ShowMessage(m);
    AfterDialog(s);
    return false;
}

void DialCurrent(PhoneScreen& s) {
    const PhoneEntry* e = Current(s);
    if (e == nullptr) {
        screen::Beep();
        return;
    }
    if (!DiallableNumber(e->Number)) {
        ui::ShowMessage("The number may hold only digits, blanks and , - ( ) # * + P T W.");
        AfterDialog(s);
        return;
    }
    std::uint16_t port = 0;
    if (!PortReady(s, port)) return;
    Status("Dialling " + e->Number + " ...  ESC: stop");
    std::string answer;
    const int rc = Dial(port, screen::Settings.ComMode, e->Number, answer, DialWaitMs, [] {
        // A short wait lets the keys in (where input arrives only while the
        // program waits); Esc stops.
        display::Wait(KeyWaitMs);
        return ui::PollInterrupt(false);
    });
    if (rc == DialStopped) {
        // Anything sent stops a modem's dialling; ATH also hangs up.
        HangUp(port, screen::Settings.ComMode, answer, HangUpWaitMs);
        Status("Dialling stopped.");
        return;
    }
    Status(rc == DialAnswered ? "Modem: " + answer : std::string("The modem did not answer."));
}

void HangUpLine(PhoneScreen& s) {
    std::uint16_t port = 0;
    if (!PortReady(s, port)) return;
    std::string answer;
    const int rc = HangUp(port, screen::Settings.ComMode, answer, HangUpWaitMs);
    Status(rc == DialAnswered ? "Hung up. Modem: " + answer
                              : std::string("Hung up; the modem did not answer."));
}

void Print(PhoneScreen& s) {
    std::string text = "Phone Book\r\n\r\n";
    for (const PhoneEntry& e : s.book.Entries)
        text += PhoneLine(e) + "\r\n";
    PrintText(text + '\f');
    DrawScreen(s);
}

void Act(PhoneScreen& s, PhoneCommand c) {
    ForgetPrefix(s);
    switch (c) {
    case PhoneAdd: {
        PhoneEntry e;
        if (!AskEntry(s, e, "New entry")) return;
        s.book.Entries.push_back(e);
        MakeCurrent(s, e);
        Save(s);
        break;
    }
    case PhoneEdit: {
        PhoneEntry* at = Current(s);
        if (at == nullptr) {
            screen::Beep();
            return;
        }
        PhoneEntry e = *at;
        if (!AskEntry(s, e, "Edit entry")) return;
        *at = e;
        MakeCurrent(s, e);
        Save(s);
        break;
    }
    case PhoneDelete: {
        const PhoneEntry* at = Current(s);
        if (at == nullptr) {
            screen::Beep();
            return;
        }
        const bool yes = ui::AskYesNo("Delete " + at->Name + "?");
        ui::CloseDialog();
        if (yes) {
            s.book.Entries.erase(s.book.Entries.begin() + s.view.Current);
            Refill(s);
            Save(s);
        }
        DrawScreen(s);
        break;
    }
    case PhoneDial:
        DialCurrent(s);
        break;
    case PhoneHangUp:
        HangUpLine(s);
        break;
    case PhonePrint:
        Print(s);
        break;
    default:
        break;
    }
}

// A typed letter: the entry beginning with the letters typed so far, or with
// this one alone.
void Find(PhoneScreen& s, char c) {
    s.prefix += c;
    int at = FindPhoneEntry(s.book, s.prefix);
    if (at < 0) {
        s.prefix = std::string(1, c);
        at = FindPhoneEntry(s.book, s.prefix);
    }
    if (at < 0) {
        s.prefix.clear();
        screen::Beep();
        return;
    }
    s.view.Current = at;
    FitLineView(s.view);
    DrawLineView(s.view, s.lines);
    Status("Find: " + s.prefix);
}

// The command of menu-bar button n (Print, Done).
PhoneCommand BarCommand(std::uint8_t n) {
    return n == 1 ? PhonePrint : n == 2 ? PhoneDone : PhoneNone;
}

PhoneCommand KeyCommand(std::uint8_t key, bool extended) {
    if (extended && key == ui::KeyIns) return PhoneAdd;
    if (extended && key == ui::KeyDel) return PhoneDelete;
    if (!extended && key == ui::KeyEnter) return PhoneEdit;
    if (!extended && key == ui::KeyEsc) return PhoneDone;
    // Alt keys come as extended codes; a typed character may share the code.
    if (!extended) return PhoneNone;
    for (const PhoneButton& b : Buttons)
        if (key == ui::AltKey(static_cast<char>(b.hotKey & ~0x20))) return b.command;
    return BarCommand(ui::CommandButtonForKey());
}

} // namespace

void PhoneBookTool() {
    PhoneScreen s;
    const int rc = LoadPhoneBook(s.book);
    if (rc == 8) {
        ui::ShowMessage("The phone book file is too large to read.");
        ui::CloseDialog();
        return;
    }
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return;
    }
    const auto& l = screen::ScreenLayout;
    s.view = LineView{.X = l.PageX,
                      .Y = static_cast<std::int16_t>(l.PageY + HeadingHeight()),
                      .W = static_cast<std::int16_t>(l.PageWidth + 1),
                      .H = static_cast<std::int16_t>(l.PageHeight - ButtonRowCells * l.CellHeight +
                                                     1 - HeadingHeight()),
                      .Background = screen::Colour(screen::RoleListBoxInterior),
                      .Text = screen::Colour(screen::RoleListBoxText),
                      .Track = screen::Colour(screen::RoleListBoxScrollBar),
                      .Current = 0};
    Refill(s);
    std::string title = "Phone Book - " + std::string(PhoneBookPath().view());
    screen::SetMenuBar(screen::BarPrintOnly, std::string_view(title).substr(0, 80));
    DrawScreen(s);
    ui::FeatureScreenHook = [](const void* state) {
        DrawScreen(*static_cast<const PhoneScreen*>(state));
    };
    ui::FeatureScreenState = &s;
    for (;;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        PhoneCommand cmd = PhoneNone;
        if (e == ui::EvMenuBar) cmd = BarCommand(detail);
        if (e == ui::EvKey) {
            const std::uint8_t key = ui::Event.EventKeyCode;
            const bool extended = ui::Event.EventKeyExtended;
            cmd = KeyCommand(key, extended);
            if (cmd == PhoneNone && extended && LineViewKey(s.view, key)) {
                ForgetPrefix(s);
                DrawLineView(s.view, s.lines);
            } else if (cmd == PhoneNone && !extended && key >= 32 && key < 127) {
                Find(s, static_cast<char>(key));
            }
        } else if (e == ui::EvLeftDown) {
            cmd = ButtonAt(ui::Event.EventX, ui::Event.EventY);
            if (cmd == PhoneNone && !s.book.Entries.empty()) {
                ForgetPrefix(s);
                const std::int32_t before = s.view.Current;
                const std::int32_t row = LineViewPress(s.view, ui::Event.EventX, ui::Event.EventY);
                DrawLineView(s.view, s.lines);
                // A press on the current entry edits it.
                if (row >= 0 && row == before) cmd = PhoneEdit;
            }
        }
        if (cmd == PhoneDone) break;
        if (cmd != PhoneNone) Act(s, cmd);
    }
    ui::FeatureScreenHook = nullptr;
    ui::FeatureScreenState = nullptr;
    screen::SetMenuBar(screen::BarRun, "");
    ui::RedrawScreen();
}

} // namespace features
