// The preview of the colour roles on the colours page: a small screen (title
// bar, menu bar with a button and a prompt, the page with a dialog, the status
// bar) and below it a list box, the viewer, the editor and the time log, each
// in the colours being edited.
#include <array>

#include "features/setup/setup.h"
#include "features/setup/setup_pages.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"

namespace features {

namespace {

using screen::ColourRole;

std::uint8_t Role(ColourRole role) {
    return Setup.Work.Settings.RoleColours[static_cast<std::size_t>(role - 1)];
}

// A bar (corners) of the role's colour.
void Fill(ColourRole role, int x1, int y1, int x2, int y2) {
    screen::SelectFill(Role(role));
    graph::Bar(x1, y1, x2, y2);
}

void Outline(int x1, int y1, int x2, int y2) {
    graph::SetColor(graph::Black);
    graph::Rectangle(x1, y1, x2, y2);
}

void Write(int colour, int x, int y, std::string_view text) {
    graph::SetColor(colour);
    graph::OutTextXY(x, y, text);
}

void WriteIn(ColourRole role, int x, int y, std::string_view text) {
    Write(Role(role), x, y, text);
}

// A small command button: outlined, of the Command Buttons colour, with its
// label in black as buttons have it.
void Button(int x1, int y1, int x2, int y2, std::string_view label) {
    Outline(x1, y1, x2, y2);
    Fill(screen::RoleCommandButtons, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    Write(graph::Black, (x1 + x2) / 2, (y1 + y2) / 2 + 1, label);
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
}

// The frame and a dialog on the page, in an area 224 wide from (x, y).
void DrawScreen(int x, int y) {
    const int r = x + 223;
    Fill(screen::RoleTitleBar, x, y, r, y + 11);
    graph::SetColor(graph::Black);
    graph::Line(x, y + 12, r, y + 12);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    WriteIn(screen::RoleTitleText, x + 112, y + 6, "Title");
    graph::SetTextJustify(graph::LeftText, graph::CenterText);

    Fill(screen::RoleMenuBar, x, y + 13, r, y + 28);
    graph::SetColor(graph::Black);
    graph::Line(x, y + 29, r, y + 29);
    Button(x + 4, y + 15, x + 44, y + 26, "Info");
    WriteIn(screen::RoleMenuText, x + 56, y + 21, "Prompt");

    Fill(screen::RoleMenuBackground, x, y + 30, r, y + 95);
    // The dialog: its border, its interior, a text, an edit box and a button.
    graph::SetColor(Role(screen::RoleDialogBorder));
    graph::Rectangle(x + 38, y + 35, x + 185, y + 91);
    Fill(screen::RoleDialogInterior, x + 39, y + 36, x + 184, y + 90);
    WriteIn(screen::RoleDialogText, x + 46, y + 44, "Dialog text");
    Outline(x + 46, y + 52, x + 177, y + 66);
    Fill(screen::RoleDialogEditBox, x + 47, y + 53, x + 176, y + 65);
    WriteIn(screen::RoleDialogEditText, x + 50, y + 60, "Edit text");
    Button(x + 88, y + 72, x + 136, y + 85, "Ok");

    graph::SetColor(graph::Black);
    graph::Line(x, y + 96, r, y + 96);
    Fill(screen::RoleStatusBar, x, y + 97, r, y + 109);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    WriteIn(screen::RoleStatusText, x + 112, y + 103, "Status");
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
}

// The roles of one of the four windows below the screen: an optional title
// bar and its text, the background and its text, the scroll bar.
struct Window {
    ColourRole titleBar, titleText, background, text, scrollBar;
    std::string_view title, line1, line2;
};

// A window 54 wide and 62 tall at (x, y); the editor's also shows its cursor.
void DrawWindow(const Window& w, int x, int y, bool cursor) {
    int top = y;
    if (w.title.size() > 0) {
        Fill(w.titleBar, x, y, x + 53, y + 10);
        graph::SetTextJustify(graph::CenterText, graph::CenterText);
        WriteIn(w.titleText, x + 27, y + 6, w.title);
        graph::SetTextJustify(graph::LeftText, graph::CenterText);
        top = y + 11;
    }
    Fill(w.background, x, top, x + 45, y + 61);
    Fill(w.scrollBar, x + 46, top, x + 53, y + 61);
    WriteIn(w.text, x + 3, top + 9, w.line1);
    WriteIn(w.text, x + 3, top + 21, w.line2);
    if (cursor) {
        const int cx = x + 3 + 8 * static_cast<int>(w.line2.size());
        Fill(screen::RoleEditorCursor, cx, top + 16, cx + 7, top + 26);
        WriteIn(screen::RoleEditorCursorText, cx, top + 21, "x");
    }
    Outline(x - 1, y - 1, x + 54, y + 62);
}

constexpr std::array<Window, 4> Windows = {{
    {screen::RoleListBoxTitleBar, screen::RoleListBoxTitleText, screen::RoleListBoxInterior,
     screen::RoleListBoxText, screen::RoleListBoxScrollBar, "List", "Item", "Line"},
    {screen::RoleViewerBackground, screen::RoleViewerBackground, screen::RoleViewerBackground,
     screen::RoleViewerText, screen::RoleViewerScrollBar, "", "View", "Text"},
    {screen::RoleEditorBackground, screen::RoleEditorBackground, screen::RoleEditorBackground,
     screen::RoleEditorText, screen::RoleEditorScrollBar, "", "Edit", "Te"},
    {screen::RoleTimeLogTitleBar, screen::RoleTimeLogTitleText, screen::RoleTimeLogBackground,
     screen::RoleTimeLogText, screen::RoleTimeLogScrollBar, "Log", "9:15", "Task"},
}};

} // namespace

void DrawColourPreview() {
    if (Setup.Preview == 0) return;
    const ui::Control& c = ui::Dialog.Controls[Setup.Preview];
    const int x = ui::Dialog.DialogX + c.X, y = ui::Dialog.DialogY + c.Y;
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    screen::SelectFill(screen::Colour(screen::RoleDialogInterior)); // the real dialog's
    graph::Bar(x, y, x + c.W - 1, y + c.H - 1);
    DrawScreen(x, y);
    for (std::size_t i = 0; i < Windows.size(); ++i)
        DrawWindow(Windows[i], x + 1 + 56 * static_cast<int>(i), y + 113, i == 2);
    graph::SetColor(graph::Black);
}

} // namespace features
