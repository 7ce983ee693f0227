// File list windows: the four slots and their front-to-back stack, the layout
// of the seven parts, and the drawing of frame, title, scroll bar, rows with
// their icons, text lines and the focus frame.
#include <algorithm>
#include <cmath>

#include "common/session.h"
#include "filelist/file_list.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"

namespace filelist {

namespace {

// Window numbers run from 1 to WindowCount throughout; 0 stands for no window, as returned by
// OpenFileList and held in ActiveFileList when the stack is empty.
FileListWindow& Win(std::uint8_t w) {
    return Lists.Windows[w];
}

// Text, row, panel and name lists have no title row; every other kind gets a title bar above its
// list.
bool HasTitleRow(std::uint8_t kind) {
    return kind != ListText && kind != ListRows && kind != ListPanel && kind != ListNames;
}

// Only these kinds draw an icon left of each name, with the text moved right to make room for it.
bool HasIcons(std::uint8_t kind) {
    return kind == ListDirectories || kind == ListMatching || kind == ListDriveSearch ||
           kind == ListPrograms || kind == ListDrives || kind == ListTree || kind == ListFiles;
}

// Windows side by side show which one takes the keys: the others' titles are
// drawn in the list's colours.
bool TitleDimmed(std::uint8_t w) {
    return Lists.StackDepth > 1 && Lists.ActiveFileList != w;
}

// The test is case-sensitive and matches the extension anywhere in the name, not only at its end.
bool IsProgramName(std::string_view name) {
    return name.find(".EXE") != std::string_view::npos ||
           name.find(".COM") != std::string_view::npos ||
           name.find(".BAT") != std::string_view::npos;
}

// The last n characters of a name that does not fit.
std::string_view Tail(std::string_view text, int n) {
    // A negative room yields an empty view for any non-empty text, and a text that fits is
    // returned whole; for example n = 3 on "REPORT.TXT" gives "TXT".
    if (n < 0) n = 0;
    auto count = static_cast<std::size_t>(n);
    return text.size() > count ? text.substr(text.size() - count) : text;
}

// Nearest whole number, halves away from zero.
std::int32_t Round(double v) {
    return static_cast<std::int32_t>(std::lround(v));
}

// The icons span x + 2 to x + 15 and the row height h, and their outline takes whatever colour the
// caller set; the shading lines are drawn only on a colour display, which then leaves the colour
// white.
void DrawDriveIcon(int x, int y, int h) {
    graph::SetFillStyle(graph::SolidFill, graph::LightGray);
    graph::Rectangle(x + 2, y + 1, x + 15, y + h - 1);
    graph::Bar(x + 3, y + 2, x + 14, y + h - 2);
    int m = y + h / 2;
    graph::Line(x + 4, m, x + 13, m);
    graph::Line(x + 7, m - 1, x + 10, m - 1);
    graph::Line(x + 7, m + 1, x + 10, m + 1);
    if (screen::ColourDisplay) {
        graph::Line(x + 4, y + h - 2, x + 14, y + h - 2);
        graph::Line(x + 14, y + 3, x + 14, y + h - 2);
        graph::SetColor(graph::White);
        graph::Line(x + 3, y + 2, x + 13, y + 2);
        graph::Line(x + 3, y + 2, x + 3, y + h - 3);
    }
}

// The name decides an extra mark drawn over the folder: the root entry and the parent entry each
// get their own, other folders none.
void DrawFolderIcon(int x, int y, int h, std::string_view name) {
    graph::SetFillStyle(graph::SolidFill, graph::Yellow);
    graph::Rectangle(x + 2, y + 2, x + 15, y + h - 1);
    graph::Bar(x + 3, y + 3, x + 14, y + h - 2);
    graph::Line(x + 3, y + 1, x + 9, y + 1);
    graph::SetColor(graph::Yellow);
    graph::Line(x + 3, y + 2, x + 9, y + 2);
    graph::SetColor(graph::Black);
    if (name == "\\") { // up to the root
        for (int i = 0; i <= 2; ++i)
            graph::Line(x + 8 - i, y + 3 + i, x + 8 + i, y + 3 + i);
        graph::Line(x + 8, y + 3, x + 8, y + h - 3);
    } else if (name == "..") { // back to the parent
        for (int i = 0; i <= 2; ++i)
            graph::Line(x + 5 + i, y + 5 - i, x + 5 + i, y + 5 + i);
        graph::Line(x + 5, y + 5, x + 11, y + 5);
    }
}

void DrawProgramIcon(int x, int y, int h) {
    graph::SetFillStyle(graph::SolidFill, graph::LightRed);
    graph::Rectangle(x + 2, y + 1, x + 15, y + h - 1);
    graph::Bar(x + 3, y + 2, x + 14, y + h - 2);
    graph::Line(x + 3, y + 2, x + 14, y + 2);
    graph::Line(x + 3, y + 3, x + 14, y + 3);
}

// The sixth point repeats the first so the outline closes for both fill and draw; the two lines
// after it mark the folded corner.
void DrawPageIcon(int x, int y, int h) {
    graph::SetFillStyle(graph::SolidFill, graph::White);
    const graph::PointType page[] = {{x + 12, y + 1},    {x + 15, y + 4}, {x + 15, y + h - 1},
                                     {x + 2, y + h - 1}, {x + 2, y + 1},  {x + 12, y + 1}};
    graph::FillPoly(6, page);
    graph::DrawPoly(6, page);
    graph::Line(x + 12, y + 1, x + 12, y + 4);
    graph::Line(x + 12, y + 4, x + 15, y + 4);
    graph::SetColor(screen::ColourDisplay ? graph::LightGray : graph::Black);
    graph::Line(x + 4, y + 3, x + 10, y + 3);
    graph::Line(x + 4, y + 5, x + 10, y + 5);
    graph::Line(x + 4, y + 7, x + 13, y + 7);
}

} // namespace

// Runs before any window is opened: it sets the small button size from the cell width, for example
// 2 * 8 + 3 = 19 pixels, empties the stack and frees every slot.
void InitFileLists() {
    auto& g = Lists;
    g.ListButtonSize = static_cast<std::int16_t>(2 * screen::ScreenLayout.CellWidth + 3);
    g.ActiveFileList = 0;
    g.StackDepth = 0;
    g.FileListStack.fill(0);
    for (std::uint8_t w = 1; w <= WindowCount; ++w) {
        FreeEntries(w);
        Win(w).InUse = false;
    }
}

// Parts are stored by id, so defining one again replaces it. Small buttons are inset 3 pixels at
// the top left and shrunk by 5, leaving a 2-pixel gap at the other edges: a 19-pixel square
// becomes 14 pixels wide, starting 3 pixels in.
void DefinePart(std::uint8_t w, std::uint8_t id, std::int16_t x, std::int16_t y, std::int16_t wd,
                std::int16_t h, std::string_view label) {
    WindowPart& p = Win(w).Parts[id];
    p.Id = id;
    p.Label = label;
    bool smallButton =
        id == SortButton || id == ScrollThumb || id == ScrollUpButton || id == ScrollDownButton;
    if (smallButton) {
        x = static_cast<std::int16_t>(x + 3);
        y = static_cast<std::int16_t>(y + 3);
        wd = static_cast<std::int16_t>(wd - 5);
        h = static_cast<std::int16_t>(h - 5);
    }
    p.X = x;
    p.Y = y;
    p.W = wd;
    p.H = h;
}

// Takes the first free slot; with all WindowCount slots in use it opens nothing and returns 0.
std::uint8_t OpenFileList(const OpenRequest& q) {
    auto& g = Lists;
    std::uint8_t w = 0;
    for (std::uint8_t i = 1; i <= WindowCount && w == 0; ++i)
        if (!Win(i).InUse) w = i;
    if (w == 0) return 0;

    PathText directory = q.Directory;
    PathText mask = q.Mask;
    // Text, row and panel lists show no directory, so only the other kinds have theirs resolved
    // before it is stored.
    if (q.Kind != ListText && q.Kind != ListRows && q.Kind != ListPanel)
        ResolveDirectory(directory);

    FileListWindow& win = Win(w);
    FreeEntries(w);
    win.InUse = true;
    win.OfferNew = q.OfferNew;
    win.MultiSelect = q.MultiSelect;
    win.Kind = q.Kind;
    win.ListColour = q.ListColour;
    win.ListTextColour = q.ListTextColour;
    win.TrackColour = q.TrackColour;
    win.TitleColour = q.TitleColour;
    win.TitleTextColour = q.TitleTextColour;
    win.X = q.X;
    win.Y = q.Y;
    win.Width = q.Width;
    win.Height = q.Height;
    win.Directory = directory;
    win.Mask = mask;
    win.BlankCount = q.BlankCount;
    win.Follower = 0;
    win.TreeOpen = directory;
    win.RowHeight = static_cast<std::int16_t>(screen::ScreenLayout.CellHeight + 2);
    // Resetting the parts leaves every part not defined below with Id 0, which DrawWindowPart
    // treats as absent.
    win.Parts = {};

    // The layout: s the row height, b the small buttons' size, r the left
    // edge of the scroll bar column.
    const int s = win.RowHeight, b = g.ListButtonSize;
    const int x = win.X, y = win.Y, width = win.Width;
    const auto r = static_cast<std::int16_t>(x + width - b);
    auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    // Rows is one byte, so row counts are clamped to 0..255.
    auto rowsOf = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    if (!HasTitleRow(win.Kind)) {
        if (win.Kind == ListRows || win.Kind == ListNames) {
            // Row and name lists fit their height to whole rows: with s = 16 and height 200, 200 /
            // 16 - 1 = 11 rows and the height becomes 11 * 16 + 4 = 180.
            win.Rows = rowsOf(win.Height / s - 1);
            win.Height = i16(win.Rows * s + 4);
        } else if (win.Kind == ListPanel) {
            win.Rows = rowsOf((win.Height - 4) / s);
        } else {
            int rows = (win.Height - 4) / s;
            // Text lists never show more rows than the text page holds lines.
            win.Rows = rowsOf(rows < TextPageLineCount ? rows : TextPageLineCount);
        }
        const int h = win.Height;
        DefinePart(w, ListArea, i16(x), i16(y), i16(width - b), i16(h), "");
        // Without a title row the up button sits at the top edge and the track fills the space
        // between it and the down button.
        DefinePart(w, ScrollTrack, r, i16(y + b), i16(b), i16(h - 2 * b), "");
        DefinePart(w, ScrollThumb, r, i16(y + b), i16(b), i16(b), "");
        DefinePart(w, ScrollUpButton, r, i16(y), i16(b), i16(b), "\x1E");
    } else {
        const int h = win.Height;
        // With a title row one button height goes to the title: h = 200, b = 19 and s = 16 give
        // 181 / 16 = 11 rows.
        win.Rows = rowsOf((h - b) / s);
        DefinePart(w, ListArea, i16(x), i16(y + b), i16(width - b), i16(h - b), "");
        if (win.Kind >= ListDirectories && win.Kind <= ListNames) {
            DefinePart(w, TitleBar, i16(x + b), i16(y), i16(width - b), i16(b), "");
            DefinePart(w, SortButton, i16(x), i16(y), i16(b), i16(b), "*");
        } else {
            DefinePart(w, TitleBar, i16(x), i16(y), i16(width), i16(b), "");
        }
        // The track starts below the title and the up button and stops above the down button,
        // hence 3 * b off its height; the thumb starts at the top of the track until UpdateThumb
        // moves it.
        DefinePart(w, ScrollTrack, r, i16(y + 2 * b), i16(b), i16(h - 3 * b), "");
        DefinePart(w, ScrollThumb, r, i16(y + 2 * b), i16(b), i16(b), "");
        DefinePart(w, ScrollUpButton, r, i16(y + b), i16(b), i16(b), "\x1E");
    }
    // Placed from win.Height, which row and name lists have already fitted to whole rows.
    DefinePart(w, ScrollDownButton, r, i16(y + win.Height - b), i16(b), i16(b), "\x1F");

    // Entries are filled before activation draws the rows, and the title is set last because for a
    // drive search it counts the entries.
    FillFileList(w);
    ActivateFileList(w, false, true);
    SetFileListTitle(w);
    return w;
}

void CloseFileList(std::uint8_t w) {
    // Closing goes through activation so the window also leaves the stack and frees its entries.
    ActivateFileList(w, true, false);
}

// Keeps FileListStack front to back without gaps, zero after StackDepth, and ActiveFileList equal
// to its front. For the window already active and not closing, the stack work is skipped and it is
// only redrawn.
void ActivateFileList(std::uint8_t w, bool closing, bool full) {
    auto& g = Lists;
    if (w < 1 || w > WindowCount) return;
    const std::uint8_t before = g.ActiveFileList;
    if (w != g.ActiveFileList || closing) {
        // Out of the stack, then (unless closing) in at the front.
        std::uint8_t n = 0;
        // Compacts the stack in place, dropping w wherever it is; a window not in the stack leaves
        // it unchanged.
        for (std::uint8_t i = 0; i < g.StackDepth; ++i)
            if (g.FileListStack[i] != w) g.FileListStack[n++] = g.FileListStack[i];
        g.StackDepth = n;
        if (!closing && g.StackDepth < WindowCount) {
            for (std::uint8_t i = g.StackDepth; i > 0; --i)
                g.FileListStack[i] = g.FileListStack[i - 1];
            g.FileListStack[0] = w;
            ++g.StackDepth;
        }
        for (std::uint8_t i = g.StackDepth; i < WindowCount; ++i)
            g.FileListStack[i] = 0;
        // After a close the next window in the stack becomes active, or none when the stack is
        // empty; that window is not redrawn here.
        g.ActiveFileList = g.StackDepth > 0 ? g.FileListStack[0] : 0;
        if (closing) {
            FreeEntries(w);
            Win(w).InUse = false;
        }
    }
    if (g.ActiveFileList != 0 && !closing) {
        // The title of the window that lost the front is redrawn because TitleDimmed now gives it
        // the list colours.
        if (before != 0 && before != g.ActiveFileList && Win(before).InUse)
            DrawWindowPart(before, TitleBar, true);
        DrawFileList(g.ActiveFileList, full);
    }
}

// --- Drawing -------------------------------------------------------------------------------

void DrawFileList(std::uint8_t w, bool full) {
    const FileListWindow& win = Win(w);
    screen::MouseHide();
    // The double frame, two and one pixels outside the window, is drawn only for windows placed at
    // X above 0.
    if (win.X > 0) {
        bool bevel = screen::Settings.Use3D;
        screen::DrawPanel(static_cast<std::int16_t>(win.X - 2),
                          static_cast<std::int16_t>(win.Y - 2),
                          static_cast<std::int16_t>(win.Width + 4),
                          static_cast<std::int16_t>(win.Height + 4), -1, bevel, true, false);
        screen::DrawPanel(static_cast<std::int16_t>(win.X - 1),
                          static_cast<std::int16_t>(win.Y - 1),
                          static_cast<std::int16_t>(win.Width + 2),
                          static_cast<std::int16_t>(win.Height + 2), -1, bevel, true, false);
    }
    // Walks every part id from SortButton through ScrollDownButton with the flag off; ids a window
    // lacks are skipped by DrawWindowPart.
    for (std::uint8_t id = SortButton; id <= ScrollDownButton; ++id)
        DrawWindowPart(w, id, false);
    if (full) {
        DrawWindowPart(w, ListArea, true);
        // The focus frame is drawn by XOR after the rows, so a second toggle removes it again.
        if (win.Kind != ListText && win.Kind != ListPanel) ToggleFocusFrame(w);
    }
    screen::MouseShow();
}

void DrawWindowPart(std::uint8_t w, std::uint8_t id, bool flag) {
    const FileListWindow& win = Win(w);
    const WindowPart& p = win.Parts[id];
    // Id 0 marks a part this window never defined, such as the title bar of a list without a title
    // row.
    if (p.Id == 0) return;
    screen::MouseHide();
    switch (id) {
    case TitleBar:
        graph::SetTextJustify(graph::CenterText, graph::CenterText);
        screen::DrawBox(p.X, p.Y, static_cast<std::int16_t>(p.X + p.W),
                        static_cast<std::int16_t>(p.Y + p.H),
                        TitleDimmed(w) ? win.ListColour : win.TitleColour, 0);
        graph::SetColor(TitleDimmed(w) ? win.ListTextColour : win.TitleTextColour);
        graph::OutTextXY(p.X + p.W / 2, p.Y + p.H / 2 + 2, p.Label.view());
        // Restores left justification, which the row and text drawing rely on.
        graph::SetTextJustify(graph::LeftText, graph::CenterText);
        break;
    case ListArea:
        // The flag clears the area to the list colour first; without it the rows are drawn over
        // what is there.
        if (flag)
            screen::DrawBox(p.X, p.Y, static_cast<std::int16_t>(p.X + p.W),
                            static_cast<std::int16_t>(p.Y + p.H), win.ListColour, 0);
        DrawListArea(w);
        break;
    case ScrollTrack:
        screen::DrawBox(p.X, p.Y, static_cast<std::int16_t>(p.X + p.W),
                        static_cast<std::int16_t>(p.Y + p.H), win.TrackColour, 0);
        break;
    default: // the small buttons
        screen::DrawCommandButton(p.X, p.Y, p.W, p.H, p.Label.view(), '\0', flag);
        break;
    }
    screen::MouseShow();
}

void DrawListArea(std::uint8_t w) {
    auto& g = Lists;
    const FileListWindow& win = Win(w);
    const WindowPart& a = win.Parts[ListArea];
    screen::MouseHide();
    if (win.Kind == ListPanel) {
        screen::SelectFill(win.ListColour);
        graph::Bar(a.X + 1, a.Y + 1, a.X + a.W - 1, a.Y + a.H - 1);
    } else if (win.Kind == ListText) {
        // Text lines are read from line Top + 1 and stored from index 1, so row i shows
        // TextPageLines[i + 1].
        ReadTextPage(w, win.Top + 1);
        screen::SelectFill(win.ListColour);
        graph::SetColor(win.ListTextColour);
        graph::Bar(a.X + 1, a.Y + 1, a.X + a.W - 1, a.Y + a.H - 1);
        for (int i = 0; i < win.Rows && i < TextPageLineCount; ++i)
            graph::OutTextXY(a.X + 4, a.Y + 8 + i * win.RowHeight,
                             g.TextPageLines[static_cast<std::size_t>(i + 1)].view());
    } else {
        // Rows follow the entry list from the entry at Top through Next links, stopping at the
        // last visible row or the end of the list, whichever comes first.
        const FileListEntry* e = EntryAt(w, win.Top);
        for (int i = 0; e != nullptr && i < win.Rows; ++i, e = e->Next)
            DrawEntry(w, static_cast<std::int16_t>(a.X + 3),
                      static_cast<std::int16_t>(a.Y + 2 + i * win.RowHeight),
                      static_cast<std::int16_t>(a.W - 6), win.RowHeight, *e);
    }
    screen::MouseShow();
}

// Uses the same geometry as DrawListArea, so a single row, counted from the top visible row,
// redraws exactly where the full area put it.
void DrawEntryRow(std::uint8_t w, const FileListEntry& e, std::int32_t row) {
    const FileListWindow& win = Win(w);
    const WindowPart& a = win.Parts[ListArea];
    DrawEntry(w, static_cast<std::int16_t>(a.X + 3),
              static_cast<std::int16_t>(a.Y + 2 + row * win.RowHeight),
              static_cast<std::int16_t>(a.W - 6), win.RowHeight, e);
}

void DrawEntry(std::uint8_t w, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t h,
               const FileListEntry& e) {
    const FileListWindow& win = Win(w);
    const int cell = screen::ScreenLayout.CellWidth;
    screen::MouseHide();
    if (e.Tag) { // tagged rows are white on black whatever the colours
        graph::SetFillStyle(graph::SolidFill, graph::Black);
        graph::SetColor(graph::White);
    } else {
        screen::SelectFill(win.ListColour);
        graph::SetColor(win.ListTextColour);
    }
    // The bar fills the whole row in the chosen colours before text and icon go on top.
    graph::Bar(x, y, x + width, y + h);
    if (!HasIcons(win.Kind)) {
        // Without icons the text starts 5 pixels in and shows as many trailing characters as fit:
        // width 150 and cell 8 give 142 / 8 = 17.
        graph::OutTextXY(x + 5, y + 6, Tail(e.Name.view(), (width - 8) / cell));
        screen::MouseShow();
        return;
    }
    std::string_view name = e.Name.view();
    if (win.Kind == ListTree) { // the last name, indented by its depth
        // Depth counts the backslashes in the entry's name; the root entry shows the window's
        // directory instead and is not indented.
        const auto depth = static_cast<int>(std::count(name.begin(), name.end(), '\\'));
        if (name == "\\") {
            name = win.Directory.view();
        } else {
            name =
                name.substr(name.rfind('\\') == std::string_view::npos ? 0 : name.rfind('\\') + 1);
            const int indent = (depth + 1) * cell;
            // The indent of depth + 1 cells is applied only if the icon's 19 pixels and eight more
            // cells still fit: for "\A\B", depth 2 and cell 8 need 24 + 19 + 64 = 107 pixels under
            // the width.
            if (indent + 19 + cell * 8 < width) {
                x = static_cast<std::int16_t>(x + indent);
                width = static_cast<std::int16_t>(width - indent);
            }
        }
    }
    // The text goes 19 pixels right of x to clear the icon, which is drawn after it with a black
    // outline.
    graph::OutTextXY(x + 19, y + 6, Tail(name, (width - 19) / cell));
    graph::SetColor(graph::Black);
    // Drive and directory types come first; any other entry is a program by its name or else a
    // page. The folder icon gets the full entry name, not the shortened tree name.
    if (e.Type == TypeDrive)
        DrawDriveIcon(x, y, h);
    else if (e.Type == TypeDirectory)
        DrawFolderIcon(x, y, h, e.Name.view());
    else if (IsProgramName(e.Name.view()))
        DrawProgramIcon(x, y, h);
    else
        DrawPageIcon(x, y, h);
    screen::MouseShow();
}

void ToggleFocusFrame(std::uint8_t w) {
    const FileListWindow& win = Win(w);
    const WindowPart& a = win.Parts[ListArea];
    // The row is Current relative to Top, and the frame is one row high, CellHeight + 2.
    const int r = win.Current - win.Top;
    const int top = a.Y + 2 + r * win.RowHeight;
    screen::MouseHide();
    graph::SetColor(graph::White);
    // XOR makes a second call erase the frame exactly; write mode and line style are put back
    // afterwards for other drawing.
    graph::SetWriteMode(graph::XorPut);
    graph::SetLineStyle(graph::UserBitLn, 0xAAAA, graph::NormWidth);
    graph::Rectangle(a.X + 3, top, a.X + a.W - 3, top + screen::ScreenLayout.CellHeight + 2);
    graph::SetLineStyle(graph::SolidLn, 0xFFFF, graph::NormWidth);
    graph::SetWriteMode(graph::CopyPut);
    screen::MouseShow();
}

// Places the thumb along the track in proportion to Top within the scrollable range.
void UpdateThumb(std::uint8_t w, bool redraw) {
    FileListWindow& win = Win(w);
    const WindowPart& track = win.Parts[ScrollTrack];
    // The thumb travels the track height less its own size.
    const int travel = track.H - Lists.ListButtonSize;
    // The range is kept in 32 bits: a list of more than 32,767 entries still
    // moves its thumb.
    const std::int32_t range = win.Count - win.Rows;
    std::int32_t offset = 0;
    if (range > 0 && win.Top > 0) {
        // Example: Count 100, Rows 11, Top 44 and travel 100 give 44 / 89 * 100 = 49.4, rounded to
        // 49. A list that fits, or Top at 0, keeps the thumb at the top.
        offset = Round(static_cast<double>(win.Top) / range * travel);
        // A Top beyond the range would push the thumb past the track, so it is held at the end, or
        // at 0 when the track is shorter than the thumb.
        if (offset > travel) offset = travel < 0 ? 0 : travel;
    }
    // The 3 matches the inset DefinePart gives small buttons.
    win.Parts[ScrollThumb].Y = static_cast<std::int16_t>(track.Y + offset + 3);
    if (redraw) {
        DrawWindowPart(w, ScrollTrack, false);
        DrawWindowPart(w, ScrollThumb, false);
    }
}

void SetFileListTitle(std::uint8_t w) {
    FileListWindow& win = Win(w);
    // Drive lists read "Drives", tree lists show their directory, every other kind its directory
    // joined with its mask.
    LineText label = win.Kind == ListDrives ? LineText("Drives")
                     : win.Kind == ListTree
                         ? LineText(win.Directory.view())
                         : LineText(screen::JoinPath(win.Directory, win.Mask).view());
    if (win.Kind == ListDriveSearch && win.Count > 0) {
        // Drive search entries include the drives themselves, so their number is taken off the
        // count to give the files found.
        std::int32_t files =
            win.Count - static_cast<std::int32_t>(session::State.AvailableDrives.size());
        if (files == 1)
            label += " (1 file)";
        else
            label += " (" + std::to_string(files) + " files)";
    }
    WindowPart& title = win.Parts[TitleBar];
    // A cell is left free at the edges; a longer path keeps its drive and its
    // end, the directory shown and the mask: "C:\...\DOCS\*.*".
    const int room = title.W / screen::ScreenLayout.CellWidth - 1;
    const auto fits = static_cast<std::size_t>(std::max(room, 0));
    const std::string_view text = label.view();
    const std::string_view drive =
        text.size() > 2 && text[1] == ':' && text[2] == '\\' ? text.substr(0, 3) : "";
    constexpr std::string_view Gap = "...";
    // The short form needs room for the drive, the gap and at least one character; otherwise, or
    // when the text fits, the text is cut at its end to fits characters. Example:
    // "C:\WORK\PROJECTS\REPORTS\DOCS\*.*" has 33 characters; with 24 it keeps the last 18, giving
    // "C:\...S\REPORTS\DOCS\*.*", which may start inside a name.
    if (text.size() > fits && fits > drive.size() + Gap.size()) {
        LineText cut = drive;
        cut += Gap;
        cut += text.substr(text.size() - (fits - drive.size() - Gap.size()));
        title.Label = cut.view();
    } else {
        title.Label = text.substr(0, fits);
    }
    // The title is redrawn at once with the new label.
    DrawWindowPart(w, TitleBar, true);
}

} // namespace filelist
