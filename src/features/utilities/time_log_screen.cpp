// The time log tool: a choice between the log itself and its report.
//
// The log is shown in a text file list window in the Time Log colours: the
// window reads only the page it shows, from line starts it remembers, so a
// log of any length opens and scrolls at once. Search finds a text (letter
// case aside) below the first line shown, going round to the top once.
//
// The report dialog edits the report settings, which are written to the
// settings file at once; the report is then shown as lines of text (menu
// bar: Print, Done).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/text.h"
#include "features/files/text_screens.h"
#include "features/settings_file.h"
#include "features/utilities/line_view.h"
#include "features/utilities/time_log_report.h"
#include "features/utilities/time_log_screen.h"
#include "features/utilities/utilities.h"
#include "filelist/file_list.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/globals.h"
#include "startup/keys.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

// The strip above the log and the report, in the Time Log title colours.
void DrawHeading(std::string_view text) {
    // The qualified name reaches the three-argument features::DrawHeading. Unqualified lookup from
    // here would stop at this one-argument wrapper.
    features::DrawHeading(text, screen::Colour(screen::RoleTimeLogTitleBar),
                          screen::Colour(screen::RoleTimeLogTitleText));
}

// The log's columns, over the lines as the window draws them.
constexpr std::string_view LogColumns = "Date       Time  User     Event";
// Key help for the report screen, drawn in the heading strip both at first and by RedrawReport
// after the blanker.
constexpr std::string_view ReportKeys =
    "Up, Down, PgUp, PgDn, Home, End: scroll    Alt-P: print    Esc: done";

} // namespace

// Opens a text list window on the log file, placed on the page and coloured in the Time Log roles.
// It returns the window number, and ViewLog treats 0 as failure.
std::uint8_t OpenLogWindow(std::string_view path) {
    const auto& l = screen::ScreenLayout;
    filelist::OpenRequest q;
    q.Kind = filelist::ListText;
    q.ListColour = screen::Colour(screen::RoleTimeLogBackground);
    q.ListTextColour = screen::Colour(screen::RoleTimeLogText);
    q.TrackColour = screen::Colour(screen::RoleTimeLogScrollBar);
    q.TitleColour = screen::Colour(screen::RoleTimeLogTitleBar);
    q.TitleTextColour = screen::Colour(screen::RoleTimeLogTitleText);
    q.Directory = path;
    // Below the heading strip.
    q.X = l.PageX;
    q.Y = static_cast<std::int16_t>(l.PageY + HeadingHeight());
    q.Width = l.PageWidth;
    // The height shrinks by the same HeadingHeight that Y moved down, so the window still ends at
    // the page's bottom.
    q.Height = static_cast<std::int16_t>(l.PageHeight - HeadingHeight());
    return filelist::OpenFileList(q);
}

// Searches the window's lines, numbered from 1, starting at from and reading one page at a time.
// It returns the first matching line, or 0 when nothing matches or the log has no lines.
std::int32_t FindInLog(std::uint8_t w, std::int32_t from, std::string_view what) {
    auto& win = filelist::Lists.Windows[w];
    const std::int32_t count = win.Count;
    for (std::int32_t done = 0; done < count;) {
        std::int32_t line = (from - 1 + done) % std::max<std::int32_t>(1, count) + 1;
        // A page of the window's rows starts at line; it ends at the log's
        // end or where the search began.
        filelist::ReadTextPage(w, line);
        const std::int32_t n =
            std::min<std::int32_t>({static_cast<std::int32_t>(win.Rows),
                                    filelist::TextPageLineCount, count - line + 1, count - done});
        // TextPageLines is indexed from 1, matching line + i - 1 for the i-th line of the page.
        for (std::int32_t i = 1; i <= n; ++i)
            if (ContainsNoCase(filelist::Lists.TextPageLines[static_cast<std::size_t>(i)].view(),
                               what))
                return line + i - 1;
        // Advances by at least 1, so the loop ends even when a page yields no lines.
        done += std::max<std::int32_t>(1, n);
    }
    return 0;
}

namespace {

// Clears the redraw hook and its state, so the blanker stops redrawing this screen. The report's
// state points at a local in ShowReport, so it must be cleared before that function returns. The
// frame titles and the run menu bar are then restored and the whole screen is redrawn.
void LeaveScreen() {
    ui::FeatureScreenHook = nullptr;
    ui::FeatureScreenState = nullptr;
    screen::Frame.SearchTitleFirst.clear();
    screen::Frame.SearchTitleSecond.clear();
    screen::SetMenuBar(screen::BarRun, "");
    ui::RedrawScreen();
}

// --- The log -------------------------------------------------------------------------

void SearchLog(std::uint8_t w, PathText& text, bool ask) {
    // Asks for the text when the menu command calls for it, or when nothing was searched yet. F3
    // and Alt-N otherwise reuse the previous text.
    if (ask || text.empty()) {
        // The typed text goes into a copy, so cancelling or entering nothing keeps the previous
        // search text.
        PathText typed = text;
        const bool ok = ui::InputBox("Search the time log for:", typed);
        ui::CloseDialog();
        // The list and strip are redrawn after the input box closes, even on cancel, since the box
        // was drawn over them.
        filelist::DrawFileList(w, true);
        DrawHeading(LogColumns);
        if (!ok || typed.empty()) return;
        text = typed;
    }
    const auto& win = filelist::Lists.Windows[w];
    // Below the first line shown: the next match each time.
    const std::int32_t found = FindInLog(w, win.Top + 2, text.view());
    if (found == 0) {
        ui::ShowMessage("Text not found.");
        ui::CloseDialog();
        filelist::DrawFileList(w, true);
        DrawHeading(LogColumns);
        return;
    }
    // The window scrolls only on a match; a miss leaves it where it was.
    filelist::ScrollToLine(w, found);
}

void ViewLog() {
    const PathText path = TimeLogPath();
    dos::Handle h = -1;
    // The file is opened only to tell a missing log from other errors. It is closed at once, and
    // the list window opens the path itself.
    const int rc = dos::Open(path.view(), dos::OpenRead, h);
    if (rc == result::FileNotFound) {
        std::string m = "There is no time log yet: " + std::string(path.view());
        // Cut to 80 characters because a long path would make the message too long.
        ui::ShowMessage(m.substr(0, 80));
        ui::CloseDialog();
        return;
    }
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return;
    }
    dos::Close(h);
    // The titles and menu bar are set before DrawFrame so the frame draws them; LeaveScreen clears
    // them.
    screen::Frame.SearchTitleFirst = "Time Log";
    screen::Frame.SearchTitleSecond = path.view();
    screen::SetMenuBar(screen::BarSearchPrint, "");
    screen::DrawFrame();
    const std::uint8_t w = OpenLogWindow(path.view());
    DrawHeading(LogColumns);
    // The window comes back by itself after the blanker; the strip does not.
    ui::FeatureScreenHook = [](const void*) { DrawHeading(LogColumns); };
    // The hook is installed before this check, so LeaveScreen clears it on the failure path too.
    if (w == 0) {
        screen::Beep();
        LeaveScreen();
        return;
    }
    PathText search;
    for (bool done = false; !done;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        // Menu bar events carry the command in detail. Keys are mapped below, and any other event
        // gives 0, which does nothing.
        std::uint8_t cmd = e == ui::EvMenuBar ? detail : 0;
        if (e == ui::EvKey) {
            const std::uint8_t key = ui::Event.EventKeyCode;
            // Alt and function keys come as extended codes; a typed
            // character may share the code.
            const bool ext = ui::Event.EventKeyExtended;
            // CommandButtonForKey maps menu hot keys. A plain Esc then forces Done (3); the
            // extended check keeps an extended key with the same code from doing so.
            cmd = ui::CommandButtonForKey();
            if (!ext && key == ui::KeyEsc)
                cmd = 3;
            else if (cmd == 0 && ext && (key == ui::FKey(3) || key == ui::AltKey('N')))
                SearchLog(w, search, false);
            else if (cmd == 0 && ext && (key == ui::KeyUp || key == ui::KeyDown))
                // The text window moves by pages; a line at a time here.
                filelist::ScrollFileList(w, key == ui::KeyUp ? 1 : 2);
        }
        // Command 1 searches and asks for the text, 2 prints the log file and redraws the list and
        // strip, and 3 ends the loop.
        switch (cmd) {
        case 1:
            SearchLog(w, search, true);
            break;
        case 2:
            PrintFile(path.view());
            filelist::DrawFileList(w, true);
            DrawHeading(LogColumns);
            break;
        case 3:
            done = true;
            break;
        default:
            break;
        }
    }
    // The window is closed before LeaveScreen redraws the screen.
    filelist::CloseFileList(w);
    LeaveScreen();
}

// --- The report ------------------------------------------------------------------------

struct ReportControls {
    // The control numbers AddControl returned, kept to read the values back after RunDialog.
    // byName is only the first of the three sort buttons; the others are read at byName + 1 and
    // byName + 2.
    std::uint8_t title, search, user, first, last, byName, times, items, ok;
};

// Puts the caption at column 2 and the edit line at column 22 on the same row, with length as the
// control's Value and width as its W. It returns the edit line's number.
std::uint8_t AddField(std::int16_t y, std::string_view caption, std::string_view text,
                      std::int16_t length, std::int16_t width) {
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = y, .H = 2, .Text = caption});
    return ui::AddControl({.Kind = ui::CtlEditLine,
                           .Value = length,
                           .Aux = 1,
                           .X = 22,
                           .Y = y,
                           .W = width,
                           .H = 2,
                           .Text = text});
}

// The report settings in a dialog; true when confirmed and kept. Dates that
// are no dates are refused with a message and the dialog comes back.
bool AskReportSettings() {
    auto& s = screen::Settings;
    // The dialog edits local copies, so Settings changes only when a confirmed dialog is being
    // written.
    PromptText title = s.LogReportTitle, search = s.LogSearchString;
    Text<9> user = s.LogUser;
    Text<10> first = s.LogStartDate, last = s.LogEndDate;
    // An out-of-range LOGSORT is shown as Name, as in ReportChoiceFromSettings.
    int sort = s.LogSort <= SortByTime ? s.LogSort : SortByName;
    bool times = s.LogTime, items = s.LogTask;
    // The loop repeats only after a refused date. The dialog is rebuilt from the values typed
    // last, so the user's entries are not lost.
    for (;;) {
        // Three rows from field to field, two where the screen is too short.
        const auto& l = screen::ScreenLayout;
        // A 480-pixel screen (MaxY 479) with 14-pixel cells has 34 rows, which gives pitch 3; with
        // 16-pixel cells it has 30 rows, which gives pitch 2.
        const int pitch = (l.MaxY + 1) / l.CellHeight >= 33 ? 3 : 2;
        auto row = [pitch](int n) { return static_cast<std::int16_t>(2 + pitch * n); };
        constexpr std::int16_t width = 64;
        // row(8) holds the OK and Cancel buttons. With pitch 3 it is 26, so the dialog is 31 high.
        const auto height = static_cast<std::int16_t>(row(8) + 5);
        ui::BeginDialog(2, width, height);
        ReportControls c{};
        c.title = AddField(row(0), "Report title:", title.view(), 60, 40);
        c.search = AddField(row(1), "Items holding:", search.view(), 60, 40);
        c.user = AddField(row(2), "User (all: empty):", user.view(), 8, 12);
        c.first = AddField(row(3), "From (YYYY-MM-DD):", first.view(), 10, 14);
        c.last = AddField(row(4), "To (YYYY-MM-DD):", last.view(), 10, 14);
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .X = 2, .Y = row(5), .H = 2, .Text = "Sort by:"});
        constexpr std::string_view sorts[] = {"Name", "Launches", "Time"};
        // Three option buttons at columns 22, 35 and 48, each with its first letter as hot key and
        // Alt plus that letter to activate. The one matching the current sort starts set.
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t n = ui::AddControl({.Kind = ui::CtlOptionButton,
                                                   .X = static_cast<std::int16_t>(22 + 13 * i),
                                                   .Y = row(5),
                                                   .W = 12,
                                                   .H = 2,
                                                   .Text = sorts[i],
                                                   .State = sort == i,
                                                   .ActivateKey = ui::AltKey(sorts[i][0]),
                                                   .HotKey = sorts[i][0]});
            if (i == 0) c.byName = n;
        }
        c.times = ui::AddControl({.Kind = ui::CtlCheckBox,
                                  .X = 22,
                                  .Y = row(6),
                                  .W = 24,
                                  .H = 2,
                                  .Text = "Show the time spent",
                                  .State = times,
                                  .ActivateKey = ui::AltKey('W'),
                                  .HotKey = 'w'});
        c.items = ui::AddControl({.Kind = ui::CtlCheckBox,
                                  .X = 22,
                                  .Y = row(7),
                                  .W = 24,
                                  .H = 2,
                                  .Text = "Show each item",
                                  .State = items,
                                  .ActivateKey = ui::AltKey('I'),
                                  .HotKey = 'i'});
        c.ok = ui::AddOkButton(18, static_cast<std::int16_t>(row(8) + 1), 11);
        ui::AddCancelButton(33, static_cast<std::int16_t>(row(8) + 1), 12);
        // The result is true only when RunDialog returns the OK button's number; Cancel and Esc
        // give false.
        const bool confirmed =
            ui::RunDialog("TAB: next field  ENTER: show the report  ESC: cancel", true) == c.ok;
        // The values are read back and trimmed whether or not the dialog was confirmed; on cancel,
        // the return below drops them.
        auto text = [](std::uint8_t n) {
            return screen::TrimmedBlanks(ui::Dialog.Controls[n].Text.view());
        };
        title = text(c.title);
        search = text(c.search);
        user = text(c.user);
        first = text(c.first);
        last = text(c.last);
        for (int i = 0; i < 3; ++i)
            if (ui::Dialog.Controls[static_cast<std::size_t>(c.byName + i)].State) sort = i;
        times = ui::Dialog.Controls[c.times].State;
        items = ui::Dialog.Controls[c.items].State;
        ui::CloseDialog();
        if (!confirmed) return false;
        // Dates are checked only after a confirm, and an empty date passes.
        if (!ValidLogDate(first.view()) || !ValidLogDate(last.view())) {
            ui::ShowMessage("A date reads YYYY-MM-DD, from 1980 to 2099, or is empty.");
            ui::CloseDialog();
            continue;
        }
        // A snapshot for rollback: if writing fails, Settings returns to what was there before the
        // dialog.
        const screen::SettingsState before = s;
        s.LogReportTitle = title;
        s.LogSearchString = search;
        s.LogUser = user;
        s.LogStartDate = first;
        s.LogEndDate = last;
        s.LogSort = static_cast<std::uint8_t>(sort);
        s.LogTime = times;
        s.LogTask = items;
        const int rc = WriteSettingsFile(startup::State.SettingsPath.view());
        if (rc != result::Ok) {
            s = before;
            ui::ShowIOError(static_cast<std::int16_t>(rc), true);
            return false;
        }
        return true;
    }
}

// Reads the whole log for the report; 0 or the DOS error (a missing log is
// an empty one).
int ReadLog(std::string& data) {
    // Cleared first, so a missing log reads as empty data with Ok.
    data.clear();
    dos::Handle h = -1;
    const int rc = dos::Open(TimeLogPath().view(), dos::OpenRead, h);
    if (rc == result::FileNotFound) return result::Ok;
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0, done = 0;
    dos::FileSize(h, size);
    // The buffer is sized to the file, then shrunk to the bytes actually read, so a short read
    // leaves no blank tail. Read's result is the one returned.
    data.resize(size);
    // Read is skipped for an empty file.
    const int read = size > 0 ? dos::Read(h, data.data(), size, done) : result::Ok;
    data.resize(done);
    dos::Close(h);
    return read;
}

// The report on the screen, for its drawing after the blanker.
struct Report {
    // Holds references only, so it must not outlive the view and the lines. ShowReport keeps it on
    // its own stack, and LeaveScreen clears the pointer before that returns.
    const LineView& view;
    const std::vector<std::string>& lines;
};

// Called by the blanker's redraw with FeatureScreenState, which ShowReport points at its Report.
void RedrawReport(const void* state) {
    const Report& r = *static_cast<const Report*>(state);
    DrawHeading(ReportKeys);
    DrawLineView(r.view, r.lines);
}

// Each line ends in CR LF, and a form feed ends the text, which ejects the printer's page.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out + '\f';
}

// Reads the whole log and summarises it with the filter from the settings the dialog just saved.
void ShowReport() {
    std::string data;
    const int rc = ReadLog(data);
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return;
    }
    const LogReportChoice choice = ReportChoiceFromSettings();
    const std::vector<std::string> lines =
        ReportLines(SummariseTimeLog(data, choice.Filter), choice, TimeLogPath().view());
    // The menu bar carries the first line, which is the report's title.
    screen::SetMenuBar(screen::BarPrintOnly, lines.front());
    screen::DrawFrame();
    const auto& l = screen::ScreenLayout;
    LineView v{.X = l.PageX,
               .Y = static_cast<std::int16_t>(l.PageY + HeadingHeight()),
               .W = static_cast<std::int16_t>(l.PageWidth + 1),
               .H = static_cast<std::int16_t>(l.PageHeight + 1 - HeadingHeight()),
               .Background = screen::Colour(screen::RoleTimeLogBackground),
               .Text = screen::Colour(screen::RoleTimeLogText),
               .Track = screen::Colour(screen::RoleTimeLogScrollBar),
               .Count = static_cast<std::int32_t>(lines.size())};
    DrawHeading(ReportKeys);
    DrawLineView(v, lines);
    // The hook is set only after the first drawing. shown lives until LeaveScreen clears the
    // pointer at the end of this function.
    const Report shown{v, lines};
    ui::FeatureScreenHook = RedrawReport;
    ui::FeatureScreenState = &shown;
    for (;;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        std::uint8_t cmd = e == ui::EvMenuBar ? detail : 0;
        if (e == ui::EvKey) {
            const std::uint8_t key = ui::Event.EventKeyCode;
            const bool ext = ui::Event.EventKeyExtended;
            cmd = ui::CommandButtonForKey();
            // Here a plain Esc maps to 2, because this menu bar has only Print (1) and Done (2).
            if (!ext && key == ui::KeyEsc)
                cmd = 2;
            else if (cmd == 0 && ext && LineViewKey(v, key))
                DrawLineView(v, lines);
        } else if (e == ui::EvLeftDown) {
            // Any left press is passed to LineViewPress, and the view is always redrawn
            // afterwards.
            LineViewPress(v, ui::Event.EventX, ui::Event.EventY);
            DrawLineView(v, lines);
        }
        if (cmd == 1) {
            // Prints the joined report, then redraws the strip and the lines.
            PrintText(Joined(lines));
            DrawHeading(ReportKeys);
            DrawLineView(v, lines);
        }
        if (cmd == 2) break;
    }
    LeaveScreen();
}

// Which of the two: 1 the log, 2 the report, 0 cancelled.
int ChooseLogOrReport() {
    constexpr std::int16_t width = 30, height = 14;
    ui::BeginDialog(0, width, height);
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .Style = 1, .Y = 1, .W = width, .H = 2, .Text = "Time Log"});
    const std::uint8_t log = ui::AddControl({.Kind = ui::CtlPushButton,
                                             .X = 5,
                                             .Y = 4,
                                             .W = 20,
                                             .H = 2,
                                             .Text = "1 View the Log",
                                             .ActivateKey = '1'});
    const std::uint8_t report = ui::AddControl({.Kind = ui::CtlPushButton,
                                                .X = 5,
                                                .Y = 7,
                                                .W = 20,
                                                .H = 2,
                                                .Text = "2 Report",
                                                .ActivateKey = '2'});
    ui::AddCancelButton(5, 10, 20);
    const std::uint8_t chosen =
        ui::RunDialog("Click a choice or type its number; ESC cancels", true);
    ui::CloseDialog();
    // The choice is the number of the pressed button; Cancel, Esc or anything else gives 0.
    return chosen == log ? 1 : chosen == report ? 2 : 0;
}

} // namespace

void TimeLogTool() {
    switch (ChooseLogOrReport()) {
    case 1:
        ViewLog();
        break;
    case 2:
        // The report is shown only when the settings were confirmed and written.
        if (AskReportSettings()) ShowReport();
        break;
    default:
        break;
    }
}

} // namespace features
