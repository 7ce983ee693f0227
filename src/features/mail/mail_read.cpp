// The reading screen: the user's mail list over the upper part of the page
// area, newest first, and the chosen message below it, each with a scroll
// bar. Up, Down, Home, End and a press on a row choose; PgUp and PgDn move
// through a long message; the New Message button under the list (or Alt-N,
// Ins) writes a new one. The list is read again whenever the mail count
// differs from the rows shown, so mail that comes meanwhile appears.
#include <algorithm>

#include "common/session.h"
#include "features/dos_text.h"
#include "features/files/text_screens.h"
#include "features/mail/mail.h"
#include "features/utilities/line_view.h"
#include "network/network.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

enum ReadCommand : std::uint8_t {
    CmdNone = 0,
    CmdReply = 1,
    CmdForward = 2,
    CmdCopy = 3,
    CmdPrint = 4,
    CmdDelete = 5,
    CmdDone = 6,
    CmdNew = 7,
};

constexpr std::string_view ReadPrompt =
    "Up/Down choose a message, PgUp/PgDn scroll it, Alt-N writes a new one";

// The list pane's height: the whole rows (of the list view's pitch) that
// fit in two fifths of the page area, at least three, and its margins.
int ListHeight() {
    const auto& l = screen::ScreenLayout;
    const int pitch = l.CellHeight + 2;
    return std::max(3, (l.PageHeight * 2 / 5 - 8) / pitch) * pitch + 8;
}

// The bottom of the list's rows; the button strip lies under it.
int RowsBottom() {
    return screen::ScreenLayout.PageY + ListHeight();
}

int StripHeight() {
    return 2 * screen::ScreenLayout.CellHeight + 10;
}

int ListBottom() {
    return RowsBottom() + StripHeight() + 2;
}

// The list of messages, and the chosen one's text, each with a scroll bar.
LineView ListView() {
    const auto& l = screen::ScreenLayout;
    return LineView{.X = l.PageX,
                    .Y = l.PageY,
                    .W = static_cast<std::int16_t>(l.PageWidth + 1),
                    .H = static_cast<std::int16_t>(ListHeight()),
                    .Background = screen::Colour(screen::RoleListBoxInterior),
                    .Text = screen::Colour(screen::RoleListBoxText),
                    .Track = screen::Colour(screen::RoleListBoxScrollBar),
                    .Count = static_cast<std::int32_t>(Mail.Entries.size()),
                    .Top = Mail.Top,
                    .Current = Mail.Entries.empty() ? -1 : Mail.Current};
}

LineView TextView() {
    const auto& l = screen::ScreenLayout;
    const bool none = Mail.Entries.empty();
    return LineView{.X = l.PageX,
                    .Y = static_cast<std::int16_t>(ListBottom() + 1),
                    .W = static_cast<std::int16_t>(l.PageWidth + 1),
                    .H = static_cast<std::int16_t>(l.PageY + l.PageHeight - ListBottom()),
                    .Background = screen::Colour(screen::RoleViewerBackground),
                    .Text = screen::Colour(screen::RoleViewerText),
                    .Track = screen::Colour(screen::RoleViewerScrollBar),
                    .Count = none ? 1 : static_cast<std::int32_t>(Mail.TextLines.size()),
                    .Top = none ? 0 : Mail.TextTop};
}

constexpr std::string_view NewLabel = "New Message";

// The label box of the New Message button (drawn 2 pixels larger).
void NewButtonBox(std::int16_t& x, std::int16_t& y, std::int16_t& w, std::int16_t& h) {
    const auto& l = screen::ScreenLayout;
    w = static_cast<std::int16_t>((static_cast<int>(NewLabel.size()) + 4) * l.CellWidth);
    h = static_cast<std::int16_t>(2 * l.CellHeight);
    x = static_cast<std::int16_t>(l.PageX + 2 * l.CellWidth);
    y = static_cast<std::int16_t>(RowsBottom() + 2 + (StripHeight() - h) / 2);
}

bool OnNewButton(int px, int py) {
    std::int16_t x, y, w, h;
    NewButtonBox(x, y, w, h);
    return px >= x - 2 && px <= x + w + 2 && py >= y - 2 && py <= y + h + 2;
}

// Characters a line of the text pane holds (the scroll bar and margins off).
std::size_t Columns() {
    const auto& l = screen::ScreenLayout;
    return static_cast<std::size_t>(std::max(1, (l.PageWidth - 24) / l.CellWidth));
}

std::int32_t Count() {
    return static_cast<std::int32_t>(Mail.Entries.size());
}

// The chosen message's text as display lines: its header, a blank line and
// its lines, each cut into pieces of the pane's width.
void LoadText() {
    auto& g = Mail;
    g.TextLines.clear();
    g.TextTop = 0;
    if (g.Entries.empty()) return;
    const network::MailEntry& e = g.Entries[static_cast<std::size_t>(g.Current)];
    if (e.Damaged) {
        g.TextLines = {"This entry of the mail list is damaged.", "Delete removes it."};
        return;
    }
    std::vector<std::string> lines = HeaderLines(e);
    lines.emplace_back();
    std::string text;
    if (network::ReadMailText(e.TextFile.view(), text) != result::Ok)
        lines.emplace_back("(The text of this message is missing.)");
    const std::string clean = CleanMailText(text);
    for (std::string_view l : DosTextLines(clean))
        lines.emplace_back(l);
    const std::size_t cols = Columns();
    for (const std::string& l : lines) {
        if (l.empty()) g.TextLines.emplace_back();
        for (std::size_t at = 0; at < l.size(); at += cols)
            g.TextLines.push_back(l.substr(at, cols));
    }
}

// Reads the list again, newest first, keeping the chosen message chosen
// where it is still there.
void LoadList() {
    auto& g = Mail;
    network::MailRecordBytes chosen{};
    const bool had = !g.Entries.empty();
    if (had) chosen = g.Entries[static_cast<std::size_t>(g.Current)].Raw;
    network::ReadMailList(network::State.UserName.view(), g.Entries);
    std::reverse(g.Entries.begin(), g.Entries.end());
    session::State.MailCount = Count();
    std::int32_t at = 0;
    for (std::int32_t i = 0; had && i < Count(); ++i)
        if (g.Entries[static_cast<std::size_t>(i)].Raw == chosen) at = i;
    g.Current = std::min(at, std::max(0, Count() - 1));
    LineView v = ListView();
    FitLineView(v);
    g.Top = v.Top;
    LoadText();
}

void DrawList() {
    const auto& l = screen::ScreenLayout;
    const auto& g = Mail;
    std::vector<std::string> rows;
    for (const network::MailEntry& e : g.Entries)
        rows.push_back(ListRow(e).str());
    DrawLineView(ListView(), rows);
    screen::MouseHide();
    screen::SelectFill(screen::Colour(screen::RoleDialogInterior));
    graph::Bar(l.PageX, RowsBottom(), l.PageX + l.PageWidth, ListBottom() - 1);
    graph::SetColor(graph::Black);
    graph::Line(l.PageX, ListBottom(), l.PageX + l.PageWidth, ListBottom());
    std::int16_t x, y, w, h;
    NewButtonBox(x, y, w, h);
    screen::DrawCommandButton(x, y, w, h, NewLabel, 'N', false);
    screen::MouseShow();
}

void DrawText() {
    static const std::vector<std::string> none = {"No mail."};
    DrawLineView(TextView(), Mail.Entries.empty() ? none : Mail.TextLines);
}

void DrawScreen(bool frame) {
    if (frame) {
        Text<80> title = "Mail for ";
        title += network::State.UserName.view();
        screen::SetMenuBar(screen::BarMailRead, title.view());
        screen::DrawFrame();
        ui::ShowPrompt(ReadPrompt, true);
    }
    DrawList();
    DrawText();
}

void Choose(std::int32_t n) {
    auto& g = Mail;
    if (g.Entries.empty()) return;
    n = std::clamp(n, 0, Count() - 1);
    if (n == g.Current) return;
    g.Current = n;
    LineView v = ListView();
    FitLineView(v);
    g.Top = v.Top;
    LoadText();
    DrawList();
    DrawText();
}

// After PgUp, PgDn or a press on the text's scroll bar moved the view.
void ScrollText(const LineView& v) {
    if (v.Top == Mail.TextTop) return;
    Mail.TextTop = v.Top;
    DrawText();
}

const network::MailEntry* Chosen() {
    const auto& g = Mail;
    if (g.Entries.empty()) return nullptr;
    const network::MailEntry& e = g.Entries[static_cast<std::size_t>(g.Current)];
    return e.Damaged ? nullptr : &e;
}

std::string ChosenText() {
    std::string text;
    if (const network::MailEntry* e = Chosen()) network::ReadMailText(e->TextFile.view(), text);
    return CleanMailText(text);
}

ReadCommand CommandFor(std::uint8_t event, std::uint8_t detail) {
    const auto& ev = ui::Event;
    if (event == ui::EvMenuBar)
        return detail >= CmdReply && detail <= CmdDone ? static_cast<ReadCommand>(detail) : CmdNone;
    if (event == ui::EvLeftDown) return OnNewButton(ev.EventX, ev.EventY) ? CmdNew : CmdNone;
    if (event != ui::EvKey) return CmdNone;
    if (!ev.EventKeyExtended) return ev.EventKeyCode == ui::KeyEsc ? CmdDone : CmdNone;
    if (const std::uint8_t button = ui::CommandButtonForKey(); button != 0)
        return static_cast<ReadCommand>(button);
    switch (ev.EventKeyCode) {
    case ui::KeyDel:
        return CmdDelete;
    case ui::AltKey('N'):
    case ui::KeyIns:
        return CmdNew;
    default:
        return CmdNone;
    }
}

void Navigate(std::uint8_t event) {
    const auto& ev = ui::Event;
    auto& g = Mail;
    if (event == ui::EvLeftDown) {
        // A row chooses its message; the scroll bars move their pane.
        LineView list = ListView();
        const std::int32_t row = LineViewPress(list, ev.EventX, ev.EventY);
        if (row >= 0) {
            Choose(row);
        } else if (list.Top != g.Top) {
            g.Top = list.Top;
            if (list.Current >= 0 && list.Current != g.Current) {
                g.Current = list.Current;
                LoadText();
                DrawText();
            }
            DrawList();
        }
        LineView text = TextView();
        if (!g.Entries.empty() && LineViewPress(text, ev.EventX, ev.EventY) < 0) ScrollText(text);
        return;
    }
    if (event != ui::EvKey || !ev.EventKeyExtended) return;
    switch (ev.EventKeyCode) {
    case ui::KeyUp:
        Choose(g.Current - 1);
        break;
    case ui::KeyDown:
        Choose(g.Current + 1);
        break;
    case ui::KeyHome:
        Choose(0);
        break;
    case ui::KeyEnd:
        Choose(Count() - 1);
        break;
    case ui::KeyPgUp:
    case ui::KeyPgDn: {
        LineView text = TextView();
        LineViewKey(text, ev.EventKeyCode);
        ScrollText(text);
        break;
    }
    default:
        break;
    }
}

// A DOS error over the screen drawn again (a closed dialog leaves its
// picture behind).
void ShowError(int rc) {
    DrawScreen(true);
    if (rc == dos::LockViolation) {
        ui::ShowMessage("Your mail list is in use; try again later.");
        ui::CloseDialog();
    } else {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
    }
}

void CopyToFile(const network::MailEntry& e) {
    PathText file = Mail.CopyFile;
    const bool ok = ui::InputBox("Copy the message to file:", file);
    ui::CloseDialog();
    if (!ok || file.empty()) return;
    Mail.CopyFile = file;
    // The lists and texts there change only under their locks.
    if (network::InMailDirectory(file.view())) {
        DrawScreen(true);
        ui::ShowMessage("Copy to File does not write into the mail directory.");
        ui::CloseDialog();
        return;
    }
    const int rc = CopyMailToFile(e, ChosenText(), file.view());
    if (rc != result::Ok) ShowError(rc);
}

void Delete(const network::MailEntry& e) {
    const bool yes = ui::AskYesNo("Delete this message?");
    ui::CloseDialog();
    if (!yes) return;
    const int rc = DeleteMail(e);
    if (rc != result::Ok) ShowError(rc);
}

// Runs a command; true when the screen must be drawn again whole.
bool Run(ReadCommand cmd) {
    const network::MailEntry* chosen = Chosen();
    // Delete also takes damaged entries away.
    const network::MailEntry* any =
        Mail.Entries.empty() ? nullptr : &Mail.Entries[static_cast<std::size_t>(Mail.Current)];
    switch (cmd) {
    case CmdReply:
        if (chosen == nullptr) break;
        SendScreen("Reply", chosen->Sender.view(), ReplySubject(chosen->Subject.view()).view(), "");
        return true;
    case CmdForward: {
        if (chosen == nullptr) break;
        Text<network::MailSubjectLength> subject = "Fwd: ";
        subject += chosen->Subject.view();
        SendScreen("Forward Mail", "", subject.view(), ForwardedText("", *chosen, ChosenText()));
        return true;
    }
    case CmdCopy:
        if (chosen == nullptr) break;
        CopyToFile(*chosen);
        return true;
    case CmdPrint:
        if (chosen == nullptr) break;
        PrintText(MessageAsDosText(*chosen, ChosenText()));
        return true;
    case CmdDelete:
        if (any == nullptr) break;
        Delete(*any);
        return true;
    case CmdNew:
        SendScreen("Send Mail", "", "", "");
        return true;
    default:
        return false;
    }
    screen::Beep();
    return false;
}

void ReadingScreen() {
    auto& g = Mail;
    g.Entries.clear();
    g.Current = 0;
    g.Top = 0;
    LoadList();
    DrawScreen(true);
    for (;;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        const ReadCommand cmd = CommandFor(e, detail);
        if (cmd == CmdDone) break;
        if (cmd != CmdNone) {
            if (Run(cmd)) {
                LoadList();
                DrawScreen(true);
            }
        } else if (e == ui::EvIdleTimeout) {
            DrawScreen(true);
        } else {
            Navigate(e);
        }
        // Mail that came or went meanwhile (the poll counts it).
        if (session::State.MailCount != Count()) {
            LoadList();
            DrawScreen(false);
        }
    }
}

} // namespace

void OpenMail() {
    if (!session::State.NetworkMode || network::State.UserName.empty()) {
        ui::ShowMessage("Mail is for the users of a network (network mode).");
        ui::CloseDialog();
        return;
    }
    const auto& access = screen::Settings.CommandAccessTable[screen::AccessMail];
    if (!CheckPassword("Mail is Protected", 1, access.password, 0, 1)) return;
    std::vector<network::MailEntry> entries;
    network::ReadMailList(network::State.UserName.view(), entries);
    // With no mail to read, the mail opens for writing.
    if (entries.empty())
        SendScreen("Send Mail", "", "", "");
    else
        ReadingScreen();
    ResetMail();
    network::ReadMailCount();
    screen::SetMenuBar(0, "");
    ui::RedrawScreen();
}

} // namespace features
