// The text viewer, the text editor and printing.
//
// The viewer is a text file list window over the page area: it reads only the
// page shown, from remembered line starts, so a file of any size opens at
// once. The editor holds the whole text as lines and draws them itself.
#include "features/files/text_screens.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/result.h"
#include "common/text.h"
#include "features/files/file_ops.h"
#include "filelist/file_list.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/printer/printer.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

// Reads the whole file; 0 or the DOS error. limit: the largest size taken
// (larger: 8, not enough memory).
int ReadWhole(std::string_view path, std::string& data, std::uint32_t limit) {
    dos::Handle h = -1;
    int rc = dos::Open(path, dos::OpenRead, h);
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0;
    // The size comes from the open handle. data is trimmed to the bytes Read reports, so a short
    // read gives a shorter string together with Read's code. An empty file skips Read and returns
    // 0 with empty data.
    dos::FileSize(h, size);
    if (size > limit) {
        dos::Close(h);
        return 8;
    }
    data.resize(size);
    std::uint32_t done = 0;
    rc = size > 0 ? dos::Read(h, data.data(), size, done) : result::Ok;
    data.resize(done);
    dos::Close(h);
    return rc;
}

void LeaveScreen() {
    // The hook and its state are cleared before the redraw, so the redraw no longer calls
    // DrawEditor on an Editor that is about to go out of scope.
    ui::FeatureScreenHook = nullptr;
    ui::FeatureScreenState = nullptr;
    screen::SetMenuBar(0, "");
    ui::RedrawScreen();
}

// found: the display line (from 1) where the last search found its text, 0
// for none.
void Search(std::uint8_t w, bool ask, std::int32_t& found) {
    // It asks when told to or when there is no search text yet. A cancelled or empty answer keeps
    // the old text and found. A new text resets found, so the search starts again from the view.
    if (ask || Files.SearchText.empty()) {
        PathText text = Files.SearchText;
        const bool ok = ui::InputBox("Search for:", text);
        ui::CloseDialog();
        filelist::DrawFileList(w, true);
        if (!ok || text.empty()) return;
        Files.SearchText = text;
        found = 0;
    }
    const auto& win = filelist::Lists.Windows[w];
    // From the file line below the one at the top of the view, or below the
    // one found last while it is shown (on the last page the view cannot
    // bring it to the top).
    std::int32_t after = win.Top + 1;
    if (found > after && found <= win.Top + win.Rows) after = found;
    const std::int64_t at = FindInFile(win.Directory.view(), filelist::TextOffsetOfLine(w, after),
                                       Files.SearchText.view());
    // The byte offset of the match is turned back into a display line. A miss gives 0, which
    // counts as not found.
    found = at < 0 ? 0 : filelist::TextLineAtOffset(w, static_cast<std::uint32_t>(at));
    if (found == 0) {
        ui::ShowMessage("Text not found.");
        ui::CloseDialog();
        filelist::DrawFileList(w, true);
        return;
    }
    filelist::ScrollToLine(w, found);
}

} // namespace

// The characters of a file line the viewer shows (the rest of a longer line
// is not shown, so not searched).
namespace {
// A line is cut to this many characters before it is matched.
constexpr std::size_t ShownLineLength = 255;
// The size of each dos::Read. The buffer is allocated on each call.
constexpr std::uint32_t SearchBlock = 64u << 10;
} // namespace

// Read block by block from from on, never whole.
std::int64_t FindInFile(std::string_view path, std::uint32_t from, std::string_view what) {
    // Returns the byte offset where the first matching line starts, or -1 on a miss or when the
    // open or seek fails.
    dos::Handle h = -1;
    if (dos::Open(path, dos::OpenRead, h) != result::Ok) return -1;
    if (dos::Seek(h, from) != result::Ok) {
        dos::Close(h);
        return -1;
    }
    std::vector<char> block(SearchBlock);
    std::string line;
    line.reserve(ShownLineLength);
    std::uint32_t offset = from, lineStart = from;
    bool first = true, afterCr = false, found = false, end = false;
    // The first line is never tested, because from is the start of a line already at the top or
    // already found. lineStart moves on only while nothing is found, so on a match it still holds
    // that line's start.
    auto endLine = [&](std::uint32_t next) {
        if (!first && !what.empty() && ContainsNoCase(line, what)) found = true;
        first = false;
        line.clear();
        if (!found) lineStart = next;
    };
    while (!found && !end) {
        std::uint32_t got = 0;
        if (dos::Read(h, block.data(), SearchBlock, got) != result::Ok || got == 0) break;
        for (std::uint32_t i = 0; i < got && !found; ++i, ++offset) {
            const char c = block[i];
            // CR LF counts as one break. Example: from 0 in "ab\r\ncd", the CR at offset 2 ends
            // "ab" and sets lineStart to 3, and the LF then only moves lineStart to 4, the start
            // of "cd".
            if (afterCr) {
                afterCr = false;
                if (c == '\n') {
                    lineStart = offset + 1;
                    continue;
                }
            }
            // Ctrl-Z ends the text, as in ParseText, so the bytes after it are never searched.
            if (c == 0x1A) {
                end = true;
                break;
            }
            if (c == '\n' || c == '\r') {
                afterCr = c == '\r';
                endLine(offset + 1);
            } else if (line.size() < ShownLineLength) {
                line += c;
            }
        }
    }
    // A last line with no break after it is tested here.
    if (!found && !line.empty()) endLine(offset);
    dos::Close(h);
    return found ? static_cast<std::int64_t>(lineStart) : -1;
}

bool PrintText(std::string_view text) {
    // Only printer::NotSetUp gets its own message naming the port. Any other failure goes to the
    // general I/O error box. The result is true only when Print returned 0.
    const int rc = printer::Print(screen::Settings.PrinterPort.view(), text);
    if (rc == printer::NotSetUp) {
        char m[120];
        std::snprintf(m, sizeof m, "No printer is set up for %s.",
                      screen::Settings.PrinterPort.c_str());
        ui::ShowMessage(m);
        ui::CloseDialog();
        return false;
    }
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return false;
    }
    return true;
}

bool PrintFile(std::string_view path) {
    std::string data;
    // With the largest 32-bit limit, no file is refused as too large here. The whole file is held
    // in memory while it prints.
    const int rc = ReadWhole(path, data, 0xFFFFFFFFu);
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return false;
    }
    return PrintDocument(data);
}

bool PrintDocument(std::string_view text) {
    // Ctrl-Z ends a DOS text; it is not printed.
    text = text.substr(0, text.find('\x1a'));
    // Pages are separated by form feeds; PRINTPAUSE asks before each next page.
    if (!screen::Settings.PrintPause) return PrintText(text);
    // Without the pause setting the text goes as one piece. With it, ParseText splits the text
    // into lines and each page of 60 is sent with CR LF after each line and a form feed. Example:
    // 130 lines give pages of 60, 60 and 10, with a question before the second and the third.
    EditText t = ParseText(text);
    constexpr std::size_t PageLines = 60;
    for (std::size_t i = 0; i < t.Lines.size(); i += PageLines) {
        if (i > 0) {
            const bool go = ui::AskYesNo("Ready for the next page?");
            ui::CloseDialog();
            // No stops printing, and the pages already sent stay sent.
            if (!go) return false;
        }
        std::string page;
        for (std::size_t k = i; k < std::min(t.Lines.size(), i + PageLines); ++k)
            page += t.Lines[k] + "\r\n";
        page += '\f';
        if (!PrintText(page)) return false;
    }
    return true;
}

// --- The viewer ------------------------------------------------------------------------

void ViewTextFile(std::string_view path) {
    {
        dos::Handle h = -1;
        // Opening once first turns a file that cannot be opened into an I/O error box before the
        // screen changes. The handle is closed at once because the list window reads the file
        // itself.
        const int rc = dos::Open(path, dos::OpenRead, h);
        if (rc != result::Ok) {
            ui::ShowIOError(static_cast<std::int16_t>(rc), true);
            return;
        }
        dos::Close(h);
    }
    // file keeps its own copy of the path, which the menu bar, the list window, printing and the
    // editor use after the loop.
    const PathText file = path;
    screen::SetMenuBar(3, file.view());
    screen::DrawFrame();
    const auto& l = screen::ScreenLayout;
    filelist::OpenRequest q;
    q.Kind = filelist::ListText;
    q.ListColour = screen::Colour(screen::RoleViewerBackground);
    q.ListTextColour = screen::Colour(screen::RoleViewerText);
    q.TrackColour = screen::Colour(screen::RoleViewerScrollBar);
    q.TitleColour = screen::Colour(screen::RoleListBoxTitleBar);
    q.TitleTextColour = screen::Colour(screen::RoleListBoxTitleText);
    q.Directory = file.view();
    q.X = l.PageX;
    q.Y = l.PageY;
    q.Width = l.PageWidth;
    q.Height = l.PageHeight;
    const std::uint8_t w = filelist::OpenFileList(q);
    // OpenFileList returns 0 when no window opened. That gets a beep, and the page is restored.
    if (w == 0) {
        screen::Beep();
        LeaveScreen();
        return;
    }
    bool edit = false;
    std::int32_t found = 0; // the display line of the last search's find
    for (bool done = false; !done;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        std::uint8_t cmd = 0;
        if (e == ui::EvMenuBar) cmd = detail;
        // Commands come as extended keys but Esc; a typed character may
        // share an extended key's code.
        const std::uint8_t key = ui::Event.EventKeyCode;
        const bool ext = ui::Event.EventKeyExtended;
        // CommandButtonForKey may turn a key into a menu command. A plain Esc always becomes
        // command 3. The keys handled locally are looked at only when no command claimed the key.
        if (e == ui::EvKey) cmd = ui::CommandButtonForKey();
        if (e == ui::EvKey && !ext && key == ui::KeyEsc) {
            cmd = 3;
        } else if (e == ui::EvKey && cmd == 0 && ext) {
            switch (key) {
            case ui::KeyUp:
            case ui::KeyDown:
                // The text window moves by pages only; a line at a time here.
                filelist::ScrollFileList(w, key == ui::KeyUp ? 1 : 2);
                break;
            case ui::AltKey('S'):
                Search(w, true, found);
                break;
            case ui::AltKey('N'):
            case ui::FKey(3):
                Search(w, false, found);
                break;
            default:
                break;
            }
        }
        // Command 1 leaves the loop to open the editor on the same file. Command 2 prints the
        // whole file and then redraws the list over whatever the print dialogs covered. Command 3
        // leaves.
        switch (cmd) {
        case 1:
            edit = true;
            done = true;
            break;
        case 2:
            PrintFile(file.view());
            filelist::DrawFileList(w, true);
            break;
        case 3:
            done = true;
            break;
        default:
            break;
        }
    }
    // The list window is closed before EditTextFile so the editor can take the page. In that case
    // LeaveScreen runs at the editor's end.
    filelist::CloseFileList(w);
    if (edit) {
        EditTextFile(file.view());
        return;
    }
    LeaveScreen();
}

// --- The editor --------------------------------------------------------------------------

EditText ParseText(std::string_view data) {
    EditText t;
    // Everything from the first Ctrl-Z on is dropped, and CtrlZ records that it was there, so
    // JoinText can put one back. CR LF, a lone CR and a lone LF each end one line. Example:
    // "a\r\nb\r\n" gives a and b with EndsWithBreak true, while "a\nb" gives a and b with it
    // false.
    const auto z = data.find('\x1a');
    if (z != std::string_view::npos) {
        t.CtrlZ = true;
        data = data.substr(0, z);
    }
    std::string line;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
            t.Lines.push_back(line);
            line.clear();
            t.EndsWithBreak = true;
        } else {
            line += c;
            t.EndsWithBreak = false;
        }
    }
    // A final piece with no break is added. An empty text still gets one empty line, so Lines is
    // never empty, which the editor relies on when it indexes Lines[Row].
    if (!line.empty() || t.Lines.empty()) t.Lines.push_back(line);
    if (data.empty()) t.EndsWithBreak = false;
    return t;
}

std::string JoinText(const EditText& text) {
    // CR LF goes between lines, and after the last line only when EndsWithBreak is set. Lone CR or
    // LF breaks therefore come back as CR LF, while the final break and the Ctrl-Z are kept.
    std::string out;
    for (std::size_t i = 0; i < text.Lines.size(); ++i) {
        out += text.Lines[i];
        if (i + 1 < text.Lines.size() || text.EndsWithBreak) out += "\r\n";
    }
    if (text.CtrlZ) out += '\x1a';
    return out;
}

namespace {

// The editor's whole state: the text, the cursor and scroll position in lines and columns, whether
// to ask before leaving, a range of marked lines whose two ends may be in either order, and a
// clipboard of whole lines.
struct Editor {
    EditText Text;
    std::size_t Row = 0; // cursor line
    std::size_t Col = 0; // cursor column
    std::size_t Top = 0; // first line shown
    // The first column shown.
    std::size_t Left = 0;
    bool Changed = false;
    bool Marking = false;
    std::size_t MarkFrom = 0, MarkTo = 0;
    std::vector<std::string> Clip;
};

// The page less 2 pixels of margin on each side, counted in cells, and never less than 1. Example:
// a page 404 pixels high with 16-pixel cells shows 25 rows.
int RowsShown() {
    const auto& l = screen::ScreenLayout;
    return std::max(1, (l.PageHeight - 4) / l.CellHeight);
}
int ColumnsShown() {
    const auto& l = screen::ScreenLayout;
    return std::max(1, (l.PageWidth - 4) / l.CellWidth);
}

// Repaints the whole page: the background, each visible line cut to Left and the columns shown,
// marked lines on the cursor colour, and the cursor cell last. Justify is set for drawing and set
// to 0, 1 at the end.
void DrawEditor(const Editor& ed) {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::SelectFill(screen::Colour(screen::RoleEditorBackground));
    graph::Bar(l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + l.PageHeight);
    graph::SetTextJustify(0, 2); // left, top
    const int rows = RowsShown(), cols = ColumnsShown();
    const std::size_t lo = std::min(ed.MarkFrom, ed.MarkTo), hi = std::max(ed.MarkFrom, ed.MarkTo);
    for (int r = 0; r < rows; ++r) {
        const std::size_t n = ed.Top + static_cast<std::size_t>(r);
        if (n >= ed.Text.Lines.size()) break;
        const int y = l.PageY + 2 + r * l.CellHeight;
        if (ed.Marking && n >= lo && n <= hi) {
            screen::SelectFill(screen::Colour(screen::RoleEditorCursor));
            graph::Bar(l.PageX + 2, y, l.PageX + l.PageWidth - 2, y + l.CellHeight - 1);
            graph::SetColor(screen::Colour(screen::RoleEditorCursorText));
        } else {
            graph::SetColor(screen::Colour(screen::RoleEditorText));
        }
        const std::string& s = ed.Text.Lines[n];
        if (ed.Left < s.size())
            graph::OutTextXY(l.PageX + 2, y,
                             std::string_view(s).substr(ed.Left, static_cast<std::size_t>(cols)));
    }
    // The cursor: a cell in the cursor colour with its character.
    const int cr = static_cast<int>(ed.Row - ed.Top), cc = static_cast<int>(ed.Col - ed.Left);
    // The cursor cell relies on Row and Col lying inside the view, which KeepCursorShown ensures
    // after each edit. Past the end of a line the cell is drawn empty.
    const int x = l.PageX + 2 + cc * l.CellWidth, y = l.PageY + 2 + cr * l.CellHeight;
    screen::SelectFill(screen::Colour(screen::RoleEditorCursor));
    graph::Bar(x, y, x + l.CellWidth - 1, y + l.CellHeight - 1);
    const std::string& s = ed.Text.Lines[ed.Row];
    if (ed.Col < s.size()) {
        graph::SetColor(screen::Colour(screen::RoleEditorCursorText));
        graph::OutTextXY(x, y, std::string_view(s).substr(ed.Col, 1));
    }
    graph::SetTextJustify(0, 1);
    screen::MouseShow();
}

void KeepCursorShown(Editor& ed) {
    // It first clamps Row to the last line and Col to the length of its line, one past the last
    // character at most. Then it scrolls Top and Left by the least amount that shows the cursor.
    // Example: with 20 rows shown, Top 0 and Row 25 give Top 6, which puts the cursor on the
    // bottom row.
    const auto rows = static_cast<std::size_t>(RowsShown());
    const auto cols = static_cast<std::size_t>(ColumnsShown());
    ed.Row = std::min(ed.Row, ed.Text.Lines.size() - 1);
    ed.Col = std::min(ed.Col, ed.Text.Lines[ed.Row].size());
    if (ed.Row < ed.Top) ed.Top = ed.Row;
    if (ed.Row >= ed.Top + rows) ed.Top = ed.Row - rows + 1;
    if (ed.Col < ed.Left) ed.Left = ed.Col;
    if (ed.Col >= ed.Left + cols) ed.Left = ed.Col - cols + 1;
}

bool Save(Editor& ed, std::string_view path) {
    // Changed is cleared only when the write returned 0, so after a failed save the editor still
    // asks before leaving.
    const int rc = dos::WriteWholeFile(path, JoinText(ed.Text));
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return false;
    }
    ed.Changed = false;
    return true;
}

// Edits by one key; false when the key means nothing here. A typed
// character may share its code with an extended key (160 is both "á" and
// Alt-D), so the two are told apart by extended.
bool EditKey(Editor& ed, std::uint8_t key, bool extended) {
    auto& lines = ed.Text.Lines;
    std::string& line = lines[ed.Row];
    const auto rows = static_cast<std::size_t>(RowsShown());
    // Enter and Backspace arrive unextended but are editing keys, so they skip insertion. Other
    // control characters and 127 are refused.
    if (!extended && key != ui::KeyEnter && key != ui::KeyBackspace) {
        if (key < 32 || key == 127) return false;
        line.insert(ed.Col, 1, static_cast<char>(key));
        ++ed.Col;
        ed.Changed = true;
        return true;
    }
    switch (key) {
    case ui::KeyUp:
        if (ed.Row > 0) --ed.Row;
        break;
    case ui::KeyDown:
        if (ed.Row + 1 < lines.size()) ++ed.Row;
        break;
    case ui::KeyLeft:
        if (ed.Col > 0) {
            --ed.Col;
        } else if (ed.Row > 0) {
            --ed.Row;
            ed.Col = lines[ed.Row].size();
        }
        break;
    case ui::KeyRight:
        if (ed.Col < line.size()) {
            ++ed.Col;
        } else if (ed.Row + 1 < lines.size()) {
            ++ed.Row;
            ed.Col = 0;
        }
        break;
    case ui::KeyHome:
        ed.Col = 0;
        break;
    case ui::KeyEnd:
        ed.Col = line.size();
        break;
    case ui::KeyPgUp:
        // Row and Top move a page together and stop at 0. KeepCursorShown then fixes Top if the
        // two clamps left the cursor outside the view.
        ed.Row = ed.Row > rows ? ed.Row - rows : 0;
        ed.Top = ed.Top > rows ? ed.Top - rows : 0;
        break;
    case ui::KeyPgDn:
        // Both stop at the last line, so Top may end on the last line with nothing shown below it.
        ed.Row = std::min(ed.Row + rows, lines.size() - 1);
        ed.Top = std::min(ed.Top + rows, lines.size() - 1);
        break;
    case ui::KeyEnter: {
        // Splits the line at the cursor. The tail becomes a new line below, and the cursor goes to
        // its start.
        std::string rest = line.substr(ed.Col);
        line.resize(ed.Col);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(ed.Row) + 1, rest);
        ++ed.Row;
        ed.Col = 0;
        ed.Changed = true;
        break;
    }
    case ui::KeyBackspace:
        if (ed.Col > 0) {
            line.erase(ed.Col - 1, 1);
            --ed.Col;
            ed.Changed = true;
        } else if (ed.Row > 0) {
            // At column 0 the line joins the one above. Col is taken from that line's old length
            // first, so the cursor lands at the join.
            ed.Col = lines[ed.Row - 1].size();
            lines[ed.Row - 1] += line;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(ed.Row));
            --ed.Row;
            ed.Changed = true;
        }
        break;
    case ui::KeyDel:
        if (ed.Col < line.size()) {
            line.erase(ed.Col, 1);
            ed.Changed = true;
        } else if (ed.Row + 1 < lines.size()) {
            // At the end of a line the next line is joined onto this one.
            line += lines[ed.Row + 1];
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(ed.Row) + 1);
            ed.Changed = true;
        }
        break;
    case ui::AltKey('M'): // mark: the first press starts at the line, the cursor extends it
        if (!ed.Marking) {
            ed.Marking = true;
            ed.MarkFrom = ed.MarkTo = ed.Row;
        } else {
            ed.Marking = false;
        }
        break;
    case ui::AltKey('C'):
    case ui::AltKey('X'): {
        // Without a mark, only the cursor line is copied or cut. A cut of every line leaves one
        // empty line, so Lines is never empty. Either key ends the mark.
        const std::size_t lo = ed.Marking ? std::min(ed.MarkFrom, ed.MarkTo) : ed.Row;
        const std::size_t hi = ed.Marking ? std::max(ed.MarkFrom, ed.MarkTo) : ed.Row;
        ed.Clip.assign(lines.begin() + static_cast<std::ptrdiff_t>(lo),
                       lines.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
        if (key == ui::AltKey('X')) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(lo),
                        lines.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
            if (lines.empty()) lines.emplace_back();
            ed.Row = lo;
            ed.Col = 0;
            ed.Changed = true;
        }
        ed.Marking = false;
        break;
    }
    case ui::AltKey('V'):
        // The clipboard lines go in above the cursor line. They stay in Clip, so they can be
        // pasted again.
        if (!ed.Clip.empty()) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(ed.Row), ed.Clip.begin(),
                         ed.Clip.end());
            ed.Changed = true;
        }
        break;
    default:
        return false;
    }
    // While marking, each handled key moves the end of the mark to the cursor row, so moving the
    // cursor extends the range.
    if (ed.Marking) ed.MarkTo = ed.Row;
    return true;
}

} // namespace

void EditTextFile(std::string_view path) {
    std::string data;
    const int rc = ReadWhole(path, data, MaxEditBytes);
    // A file over MaxEditBytes makes ReadWhole return 8, which gets its own message instead of the
    // I/O error box.
    if (rc == 8) {
        ui::ShowMessage("The file is too large to edit.");
        ui::CloseDialog();
        return;
    }
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        return;
    }
    const PathText file = path;
    Editor ed;
    ed.Text = ParseText(data);
    screen::SetMenuBar(5, file.view());
    screen::DrawFrame();
    DrawEditor(ed);
    // The hook and its state let a screen redraw repaint the editor from ed. LeaveScreen clears
    // both before ed goes out of scope.
    ui::FeatureScreenHook = [](const void* state) {
        DrawEditor(*static_cast<const Editor*>(state));
    };
    ui::FeatureScreenState = &ed;
    for (bool done = false; !done;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        std::uint8_t cmd = 0;
        if (e == ui::EvMenuBar) cmd = detail;
        if (e == ui::EvKey) {
            const std::uint8_t key = ui::Event.EventKeyCode;
            const bool ext = ui::Event.EventKeyExtended;
            cmd = ui::CommandButtonForKey();
            // A plain Esc becomes command 3. A key is edited only when no command claims it, and
            // the page is redrawn only when EditKey handled the key.
            if (!ext && key == ui::KeyEsc)
                cmd = 3;
            else if (cmd == 0 && EditKey(ed, key, ext)) {
                KeepCursorShown(ed);
                DrawEditor(ed);
            }
        }
        if (cmd == 0) continue;
        // Command 1 saves, 2 prints the joined text, and 3 leaves, asking first when the text has
        // changed.
        if (cmd == 1) Save(ed, file.view());
        if (cmd == 2) PrintDocument(JoinText(ed.Text));
        if (cmd == 3) {
            if (!ed.Changed) break;
            const bool yes = ui::AskYesNo("The text has changed. Save it?");
            ui::CloseDialog();
            if (yes) {
                if (Save(ed, file.view())) break;
            } else {
                // Esc answers No; a second question keeps one Esc from
                // throwing the changes away.
                const bool leave = ui::AskYesNo("Leave without saving? The changes are lost.");
                ui::CloseDialog();
                if (leave) break;
            }
        }
        // Redrawn after each command, since its dialogs may have covered the page.
        DrawEditor(ed);
    }
    LeaveScreen();
}

} // namespace features
