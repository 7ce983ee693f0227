// The menu editor through the real program: a menu built and changed in
// modify mode with scripted keys and clicks, saved by Done, compared with
// the expected menu file byte for byte and loaded back; what the screen
// shows on the way (the dialog's preview, the outline, the picked item).
//
// Item sizes come from the label as drawn, measured here with the same
// fonts; everything else in the expected files is written out.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/banner.h"
#include "menu/item_store.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"
#include "support/headless_screen.h"

namespace {

const screen::ScreenLayoutRecord L = screen::ComputeScreenLayout(639, 479);

// The settings of these runs; SNAP as the test says.
std::string Settings(bool snap) {
    return std::string("MENUFILE=C:\\TS.MNU\r\nDEFFILLCOL=7\r\nDEFTEXTCOL=0\r\nDEFLINECOL=0\r\n"
                       "DEFFONTNAME=SANS\r\nDEFFONTSIZE=30\r\nDEFBTNSHAPE=1\r\nDEFBTNALIGN=1\r\n"
                       "3D=Yes\r\nSOUND=No\r\nCONFIRM=No\r\nSPEEDKEYS=No\r\nGRID=Yes\r\nSNAP=") +
           (snap ? "Yes" : "No") + "\r\n";
}

// The nearest multiple of 8 (positions here are never negative).
int Grid(int v) {
    return (v + 4) / 8 * 8;
}

struct Size {
    int w, h;
};

// The size a label gives a new item: the label as drawn plus one cell.
Size LabelSize(std::string_view font, int size, std::string_view label) {
    menu::MenuItem item;
    item.FontName = font;
    item.FontSize = static_cast<std::uint8_t>(size);
    item.Label = label;
    item.Shown = false;
    menu::FitItemSize(item);
    return {item.Width, item.Height};
}

// One item of an expected menu file.
struct Line {
    int page, kind, fill, line, text, key, size, x, y, w, h, arg, prot, extra, shape, align;
    std::string font, label, dir, command, password;
};

// The menu file the writer makes: 40 page lines, then the items.
std::string MenuFile(const std::array<std::string, 41>& pages, const std::vector<Line>& items) {
    std::string s = "Tessaron-1.07\r\n\r\n40\r\n";
    for (std::size_t p = 1; p <= 40; ++p)
        s += (pages[p].empty() ? (p == 1 ? std::string(Banner) : "Untitled") : pages[p]) + "\r\n";
    for (const Line& i : items) {
        for (int n : {i.page, i.kind, i.fill, i.line, i.text, i.key, i.size, i.x, i.y, i.w, i.h,
                      i.arg, i.prot, i.extra, i.shape, i.align})
            s += std::to_string(n) + " ";
        s.back() = '\r';
        s += "\n" + i.font + "\r\n" + i.label + "\r\n" + i.dir + "\r\n" + i.command + "\r\n" +
             i.password + "\r\n";
    }
    return s;
}

std::string Point(const char* command, int x, int y) {
    return std::string(command) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A point of the page area.
std::string OnPage(const char* command, int x, int y) {
    return Point(command, L.PageX + x, L.PageY + y);
}

// The middle of a control at cells (x, y, w, h) of a dialog of (dw, dh)
// cells, which the page area centres.
std::string InDialog(int dw, int dh, int x, int y, int w, int h) {
    const int dx = L.PageX + L.PageWidth / 2 - dw * L.CellWidth / 2;
    const int dy = L.PageY + L.PageHeight / 2 - dh * L.CellHeight / 2;
    return Point("click", dx + (x * 2 + w) * L.CellWidth / 2, dy + (y * 2 + h) * L.CellHeight / 2);
}

class EditorE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenHeadlessGraph());
        testsupport::SetProgramScreen();
        for (std::uint8_t mode : {screen::BarRun, screen::BarModify}) {
            screen::SetMenuBar(mode, "");
            for (int n = 1; n <= screen::Frame.CommandButtonCount; ++n) {
                const auto& b = screen::Frame.CommandButtons[static_cast<std::size_t>(n)];
                buttons[mode][static_cast<std::size_t>(n)] =
                    Point("click", b.X + b.W / 2, b.Y + b.H / 2);
            }
        }
    }
    void TearDown() override { testsupport::CloseHeadlessGraph(); }
    // "click" on command button n of run mode (0) or modify mode (2).
    std::string Button(std::uint8_t mode, int n) const {
        return buttons[mode][static_cast<std::size_t>(n)];
    }

    std::array<std::array<std::string, 13>, 3> buttons;
};

} // namespace

// Add, edit its label and colours, drag it, size it by its grip, copy it to
// another page, title and password of that page, add and delete a second
// item (asked first), Done: the saved file, byte for byte, with and without
// SNAP. Then the saved file loads back: a title changed in a second run
// leaves everything else as it was.
TEST_F(EditorE2E, EditsAMenuAndSavesItByteForByte) {
    for (bool snap : {true, false}) {
        std::filesystem::remove(Host("TS.MNU"));
        Write("TS.INF", Settings(snap));
        auto at = [&](int v) { return snap ? Grid(v) : v; };

        // Added, its middle dropped at 200,108 of the page.
        const Size first = LabelSize("SANS", 30, "Editor");
        const int x1 = at(200 - first.w / 2), y1 = at(108 - first.h / 2);
        // Edited: a longer label one size step larger; a shown item only grows.
        const Size edited = LabelSize("SANS", 32, "Text Editor");
        const int w2 = std::max(first.w, edited.w), h2 = std::max(first.h, edited.h);
        // Dragged by 21, 13 from a point inside it.
        const int x3 = at(x1 + 21), y3 = at(y1 + 13);
        // Its grip dragged by 13, 9.
        const int w4 = at(x3 + w2 + 13) - x3, h4 = at(y3 + h2 + 9) - y3;
        // The copy starts 8 pixels right of and below the original.
        const int x5 = x3 + 8, y5 = y3 + 8;

        std::string script = "wait 100\nkey Alt-M\nwait 50\nsnapshot empty.png\n"
                             "key Alt-A\nwait 50\nsnapshot typing0.png\n"
                             "type Editor\nwait 50\nsnapshot typing1.png\n"
                             "key Tab\ntype C:\\EDIT\nkey Tab\ntype EDIT.EXE\n"
                             "key Tab\nkey Tab\ntype e\nkey Enter\n" +
                             OnPage("move", 200, 108) + "snapshot carry.png\n" +
                             OnPage("click", 200, 108) + "wait 50\nsnapshot picked.png\n" +
                             // The label and the colours.
                             "key Alt-E\nkey Ctrl-End\ntype Text Editor\nkey F2\n"
                             "key F\nkey T\nkey +\nwait 50\nsnapshot look.png\nkey Enter\n"
                             "key Enter\nwait 500\n" +
                             // Dragged, then sized by the grip.
                             OnPage("press", x1 + 5, y1 + 5) + OnPage("move", x1 + 15, y1 + 10) +
                             OnPage("release", x1 + 26, y1 + 18) + "wait 500\n" +
                             OnPage("press", x3 + w2 - 2, y3 + h2 - 2) +
                             OnPage("release", x3 + w2 + 11, y3 + h2 + 7) +
                             // Copied to page 2, titled and protected there.
                             "key Alt-C\nkey PgDn\nkey Enter\n"
                             "key Alt-T\nkey Ctrl-End\ntype Tools\nkey Enter\n"
                             "key Alt-P\nkey Tab\ntype secret\nkey Enter\n"
                             // A second item on page 1, deleted after a No.
                             "key PgUp\nkey Alt-A\ntype Temp\nkey Enter\n" +
                             OnPage("click", 500, 350) +
                             "key Alt-L\nkey Esc\nkey Del\nkey Enter\n"
                             "key Esc\nwait 100\nkey Alt-X\n";
        RunResult r = RunScript({}, script);
        ASSERT_EQ(r.status, 0) << snap;

        std::array<std::string, 41> pages;
        pages[2] = "Tools\xFFSECRET";
        const Line original{1,          4,          8, 0, 1, 'E', 32, x3,     y3,
                            w4,         h4,         0, 0, 0, 1,   1,  "SANS", "Text Editor",
                            "C:\\EDIT", "EDIT.EXE", ""};
        Line copy = original;
        copy.page = 2;
        copy.x = x5;
        copy.y = y5;
        EXPECT_EQ(Read("TS.MNU"), MenuFile(pages, {original, copy})) << snap;

        // What the screen showed on the way.
        Picture empty = Shot("empty.png"), typing0 = Shot("typing0.png"),
                typing1 = Shot("typing1.png"), look = Shot("look.png"), carry = Shot("carry.png"),
                picked = Shot("picked.png");
        ASSERT_EQ(carry.width, 640);
        // The dialog's preview follows the label as it is typed and the look.
        const int dx = L.PageX + L.PageWidth / 2 - 76 * 4, dy = L.PageY + L.PageHeight / 2 - 42 * 4;
        const int px1 = dx + 16, py1 = dy + 27 * 8, px2 = px1 + 72 * 8 - 1, py2 = py1 + 9 * 8 - 1;
        EXPECT_FALSE(typing0.SameIn(typing1, px1, py1, px2, py2));
        EXPECT_FALSE(typing1.SameIn(look, px1, py1, px2, py2));
        // The outline while carried: its edge on the empty page, nothing inside.
        const int ox = L.PageX + x1, oy = L.PageY + y1;
        EXPECT_NE(carry.At(ox + first.w / 2, oy), empty.At(ox + first.w / 2, oy));
        EXPECT_NE(carry.At(ox, oy + first.h / 2), empty.At(ox, oy + first.h / 2));
        EXPECT_TRUE(carry.SameIn(empty, ox + 1, oy + 1, ox + first.w - 1, oy + first.h - 1));
        // The picked item's frame: a light ring outside a dark one.
        const auto outer = picked.At(ox - 3, oy + first.h / 2);
        const auto inner = picked.At(ox - 2, oy + first.h / 2);
        EXPECT_NE(outer, empty.At(ox - 3, oy + first.h / 2));
        EXPECT_NE(inner, outer);
        EXPECT_EQ(picked.At(ox + first.w + 3, oy + first.h / 2), outer);

        // Loaded back: a title changed in another run; the rest as saved.
        r = RunScript({}, "wait 100\nkey Alt-M\nkey Alt-T\nkey Ctrl-End\ntype Main\nkey Enter\n"
                          "key Esc\nwait 100\nkey Alt-X\n");
        ASSERT_EQ(r.status, 0);
        pages[1] = "Main";
        EXPECT_EQ(Read("TS.MNU"), MenuFile(pages, {original, copy})) << snap;
    }
}

// A menu of three pages from an empty one with the mouse (typing only the
// texts): the commands by their buttons, the dialogs' fields and buttons by
// clicks, the new items dropped by a click.
TEST_F(EditorE2E, BuildsThreePagesWithTheMouse) {
    Write("TS.INF", Settings(true));
    // The item dialog (76 x 42 cells): its OK button and its page field.
    const std::string ok = InDialog(76, 42, 2, 38, 11, 2),
                      pageField = InDialog(76, 42, 31, 20, 6, 2);
    // The title's input box (56 x 13 cells): its field and OK button.
    const std::string titleField = InDialog(56, 13, 2, 5, 52, 2),
                      titleOk = InDialog(56, 13, 16, 9, 11, 2);
    std::string script = "wait 100\n" + Button(screen::BarRun, screen::CommandModify);
    const char* labels[] = {"One", "Two", "Three"};
    const char* titles[] = {"First", "Second", "Third"};
    for (int p = 1; p <= 3; ++p) {
        script += Button(screen::BarModify, screen::CommandAdd) + "type " + labels[p - 1] + "\n";
        if (p > 1) script += pageField + "key Backspace\ntype " + std::to_string(p) + "\n";
        script += ok + OnPage("move", 100 * p, 100) + OnPage("click", 100 * p, 100);
        script += Button(screen::BarModify, screen::CommandTitle) + titleField +
                  "key Ctrl-End\ntype " + titles[p - 1] + "\n" + titleOk;
    }
    script += Button(screen::BarModify, screen::CommandDone) + "wait 100\nkey Alt-X\n";
    RunResult r = RunScript({}, script);
    ASSERT_EQ(r.status, 0);

    std::array<std::string, 41> pages;
    std::vector<Line> items;
    for (int p = 1; p <= 3; ++p) {
        pages[static_cast<std::size_t>(p)] = titles[p - 1];
        const Size s = LabelSize("SANS", 30, labels[p - 1]);
        items.push_back({p,
                         4,
                         7,
                         0,
                         0,
                         0,
                         30,
                         Grid(100 * p - s.w / 2),
                         Grid(100 - s.h / 2),
                         s.w,
                         s.h,
                         0,
                         0,
                         0,
                         1,
                         1,
                         "SANS",
                         labels[p - 1],
                         "",
                         "",
                         ""});
    }
    EXPECT_EQ(Read("TS.MNU"), MenuFile(pages, items));
    EXPECT_EQ(SavedPage(), 3);
}

// The same with the keyboard alone: Alt and a letter for the commands, Tab
// and Enter in the dialogs, the new items dropped by Enter in the middle of
// the page, the page keys, an arrow key moving the picked item.
TEST_F(EditorE2E, BuildsThreePagesWithTheKeyboard) {
    Write("TS.INF", Settings(true));
    const char* labels[] = {"One", "Two", "Three"};
    const char* titles[] = {"First", "Second", "Third"};
    std::string script = "wait 100\nkey Alt-M\n";
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) script += "key PgDn\n";
        script += std::string("key Alt-A\ntype ") + labels[p - 1] + "\nkey Tab\ntype C:\\P" +
                  std::to_string(p) + "\nkey Tab\ntype RUN" + std::to_string(p) +
                  "\nkey Enter\nkey Enter\nkey Right\n";
        script += std::string("key Alt-T\nkey Ctrl-End\ntype ") + titles[p - 1] + "\nkey Enter\n";
    }
    script += "key Esc\nwait 100\nkey Alt-X\n";
    RunResult r = RunScript({}, script);
    ASSERT_EQ(r.status, 0);

    std::array<std::string, 41> pages;
    std::vector<Line> items;
    for (int p = 1; p <= 3; ++p) {
        pages[static_cast<std::size_t>(p)] = titles[p - 1];
        const Size s = LabelSize("SANS", 30, labels[p - 1]);
        // Dropped in the middle of the page, then one grid step right.
        items.push_back({p,
                         4,
                         7,
                         0,
                         0,
                         0,
                         30,
                         Grid((L.PageWidth - s.w) / 2) + 8,
                         Grid((L.PageHeight - s.h) / 2),
                         s.w,
                         s.h,
                         0,
                         0,
                         0,
                         1,
                         1,
                         "SANS",
                         labels[p - 1],
                         "C:\\P" + std::to_string(p),
                         "RUN" + std::to_string(p),
                         ""});
    }
    EXPECT_EQ(Read("TS.MNU"), MenuFile(pages, items));
}

// Undo by Ctrl-Z through the program: the deleted item comes back, and Done
// saves the menu as it was loaded.
TEST_F(EditorE2E, UndoBringsADeletedItemBack) {
    Write("TS.INF", Settings(true));
    const Size s = LabelSize("SANS", 30, "Keep");
    std::array<std::string, 41> pages;
    const std::string menu = MenuFile(pages, {{1, 4, 7, 0, 0, 'K',    30,     16, 16, s.w, s.h,
                                               0, 0, 0, 1, 1, "SANS", "Keep", "", "", ""}});
    Write("TS.MNU", menu);
    RunResult r = RunScript({}, "wait 100\nkey Alt-M\nkey K\nkey Del\nkey Enter\nwait 50\n"
                                "snapshot deleted.png\nkey Ctrl-Z\nwait 50\nsnapshot back.png\n"
                                "key Esc\nwait 100\nkey Alt-X\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Read("TS.MNU"), menu);
    Picture deleted = Shot("deleted.png"), back = Shot("back.png");
    EXPECT_FALSE(
        deleted.SameIn(back, L.PageX + 16, L.PageY + 16, L.PageX + 16 + s.w, L.PageY + 16 + s.h));
}
