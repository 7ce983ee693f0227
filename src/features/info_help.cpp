// The information box (Info, F2, @INFO) and the help box (Help, F1, @HELP,
// and /H at the start). Both close with Enter or a click on "ENTER=Ok".
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/banner.h"
#include "common/session.h"
#include "common/table.h"
#include "features/help.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/globals.h"
#include "startup/keys.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"

namespace features {

namespace {

// The prompt ShowInfo hands to RunDialog while the information box waits for Enter or a click on
// its button.
constexpr std::string_view ClosePrompt = "Press ENTER to close";

// A label and its value for one row of the information box; rows whose value is computed in
// ShowInfo start with an empty value.
struct KeyLine {
    std::string_view key;
    std::string_view meaning;
};

// A static text one row high at cell (x, y); its width is left to AddControl.
void AddText(std::int16_t x, std::int16_t y, std::string_view text) {
    ui::AddControl({.Kind = ui::CtlStaticText, .X = x, .Y = y, .H = 1, .Text = text});
}

// Centres a button 10 cells wide in a dialog w cells wide: with w = 50 it starts at 20 and ends at
// 29, around the middle at 25.
void AddOkButton(std::int16_t w, std::int16_t y) {
    ui::AddOkButton(static_cast<std::int16_t>(w / 2 - 5), y, 10);
}

// Counts the pages from 1 to PageCount whose item list is not empty, for the "pages with items"
// part of the Page row.
int PagesWithItems() {
    int n = 0;
    for (int p = 1; p <= menu::PageCount; ++p)
        n += At(menu::Model.PageItems, p) != nullptr;
    return n;
}

} // namespace

// Builds the six rows, sizes the box to its widest value, then runs it until it is closed.
void ShowInfo() {
    const std::array<KeyLine, 6> lines = {{
        {"User:", startup::State.UserName.empty() ? std::string_view("(none)")
                                                  : startup::State.UserName.view()},
        {"Menu file:", startup::State.MenuFileName.view()},
        {"Page:", {}},
        {"Items:", {}},
        {"Network mode:", session::State.NetworkMode ? "Yes" : "No"},
        {"Date:", {}},
    }};
    // The values start as copies of the fixed meanings; the rows for Page, Items and Date are
    // empty there and filled in just below.
    std::array<std::string, 6> values;
    for (std::size_t i = 0; i < lines.size(); ++i)
        values[i] = lines[i].meaning;
    values[2] = std::to_string(session::State.CurrentPage) + " (" +
                std::to_string(PagesWithItems()) + " pages with items)";
    values[3] = std::to_string(menu::Model.ItemCount);
    values[5] = screen::TodayText().str();

    constexpr std::int16_t ValueX = 23, FirstRow = 7;
    std::size_t widest = 0;
    for (const auto& v : values)
        widest = std::max(widest, v.size());
    // The width is at least 50 cells, or wide enough for the value column plus the widest value
    // and a margin: a 30-character value gives 23 + 30 + 3 = 56.
    auto w = static_cast<std::int16_t>(std::max<std::size_t>(50, ValueX + widest + 3));
    // An odd width is raised by one (57 becomes 58), so w / 2 in AddOkButton has no remainder.
    if (w % 2 != 0) ++w;
    // Rows go 7, 9, … 17 for the six lines, and the button sits on row 7 + 12 + 1 = 20; the dialog
    // is 4 rows taller than that.
    auto buttonRow = static_cast<std::int16_t>(FirstRow + 2 * lines.size() + 1);

    ui::BeginDialog(0, w, static_cast<std::int16_t>(buttonRow + 4));
    ui::AddControl({.Kind = ui::CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "i"});
    ui::AddControl({.Kind = ui::CtlStaticText, .Value = 2, .X = 8, .Y = 3, .H = 1, .Text = Banner});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto row = static_cast<std::int16_t>(FirstRow + 2 * i);
        AddText(8, row, lines[i].key);
        AddText(ValueX, row, values[i]);
    }
    AddOkButton(w, buttonRow);
    ui::RunDialog(ClosePrompt, true);
    ui::CloseDialog();
}

// Builds the help as a flat list of lines. A heading after other lines gets an empty line before
// it, so the sections are set apart.
std::vector<HelpLine> HelpLines(bool modifyFirst) {
    std::vector<HelpLine> lines;
    auto heading = [&lines](std::string_view text) {
        if (!lines.empty()) lines.push_back({});
        lines.push_back({{}, std::string(text), true});
    };
    // A meaning too long for its column goes on in the lines below.
    auto line = [&lines](std::string_view key, std::string_view meaning) {
        // Splits a long meaning at its last blank within HelpMeaningWidth. A 60-character meaning
        // with a blank at 40 gives 40 characters, then the rest with leading blanks dropped. Only
        // the first piece carries the key. With no blank, or a blank only at 0, the cut is a hard
        // one at 44; a cut of 0 would remove nothing and loop forever.
        while (meaning.size() > HelpMeaningWidth) {
            std::size_t cut = meaning.rfind(' ', HelpMeaningWidth);
            if (cut == std::string_view::npos || cut == 0) cut = HelpMeaningWidth;
            lines.push_back({std::string(key), std::string(meaning.substr(0, cut)), false});
            key = {};
            meaning.remove_prefix(cut);
            while (!meaning.empty() && meaning.front() == ' ')
                meaning.remove_prefix(1);
        }
        lines.push_back({std::string(key), std::string(meaning), false});
    };
    auto keys = [&](bool modify) {
        heading(modify ? "Keys of modify mode" : "Keys of run mode");
        for (const auto& b : startup::EveryModeKeys)
            line(b.name, modify && !b.modifyMeaning.empty() ? b.modifyMeaning : b.meaning);
        for (const auto& b : modify ? std::span<const startup::KeyBinding>(startup::ModifyModeKeys)
                                    : std::span<const startup::KeyBinding>(startup::RunModeKeys))
            line(b.name, b.meaning);
        line("A-Z 0-9 ...", modify ? startup::ModifySpeedKeys : startup::RunSpeedKeys);
        heading(modify ? "Buttons of modify mode" : "Buttons of run mode");
        for (const auto& c : modify
                                 ? std::span<const startup::ButtonHelp>(startup::ModifyModeButtons)
                                 : std::span<const startup::ButtonHelp>(startup::RunModeButtons))
            line(c.name, c.meaning);
    };
    // The mode the bar is in comes first, then the other mode, then the mouse, dialog keys,
    // internal commands and start switches.
    keys(modifyFirst);
    keys(!modifyFirst);
    heading("The mouse");
    line("Click an item", "Run mode: starts it. Modify mode: picks it");
    line("Corner grip", "Modify mode: a press in it sizes the item");
    line("Click a button", "Runs the button's command");
    heading("In dialogs");
    line("ENTER", "The button marked ENTER (Ok, Yes, Go)");
    line("ESC", "The button marked ESC: cancels");
    line("Tab, Down", "The next field");
    line("Shift-Tab, Up", "The field before");
    line("Home, End", "The start or end of the field's line");
    line("Ctrl-End", "Clears the field's line");
    line("Alt + letter", "The button or box whose letter is underlined");
    heading("Internal commands of items");
    line("@PAGE n", "Goes to page n");
    line("@LOAD menu", "Loads the menu file");
    line("@DOS", "A shell, as the DOS button");
    line("@QUIT", "Leaves Tessaron, as Exit");
    line("@INFO", "The information box");
    line("@HELP", "This help");
    line("@BLANK", "The screen blanker");
    heading("Start switches");
    line("/H", "This help at the start");
    line("/M<menu>", "The menu file to load");
    line("/P", "Start on page 1");
    line("/N", "Network mode; a user name may follow");
    line("/T", "No clock in the status bar");
    return lines;
}

namespace {

// The help box's list: a sunken panel of HelpVisibleLines lines, each a key
// and its meaning in two static texts (a heading in the first, underlined),
// and under it which lines show. Scrolling puts other lines' texts into the
// same controls.
constexpr std::int16_t HelpWidth = 68; // cells
constexpr std::int16_t ListTop = 4;    // cells
constexpr int LinePitch = 10;          // pixels
constexpr int KeyColumn = 16;          // characters

// The state of the open help box. firstText is the control id of the top line's key text. Line i's
// key is at firstText + 2i and its meaning at firstText + 2i + 1, which holds because ShowHelp
// adds the pairs one after another.
struct HelpBox {
    std::vector<HelpLine> lines;
    int first = 0;                  // the line at the top
    int x = 0, y = 0, w = 0, h = 0; // the list's panel, screen pixels
    std::uint8_t firstText = 0;     // the key text of the top line; the rest follow
    std::uint8_t shownText = 0, upButton = 0, downButton = 0, okButton = 0;
};

// The highest top line that still fills the list: 100 lines give 76, and 24 lines or fewer give 0.
int LastTop(const HelpBox& b) {
    return std::max(0, static_cast<int>(b.lines.size()) - HelpVisibleLines);
}

// Repaints the sunken panel, then writes each visible line's texts into the fixed controls and
// marks them dirty before DrawDialog.
void DrawHelpList(const HelpBox& b) {
    screen::MouseHide();
    const int cell = screen::ScreenLayout.CellWidth;
    screen::DrawPanel(static_cast<std::int16_t>(b.x), static_cast<std::int16_t>(b.y),
                      static_cast<std::int16_t>(b.w), static_cast<std::int16_t>(b.h),
                      screen::Colour(screen::RoleDialogInterior), screen::Settings.Use3D, true,
                      false);
    for (int i = 0; i < HelpVisibleLines; ++i) {
        const auto at = static_cast<std::size_t>(b.first + i);
        // Rows past the end get an empty line, so texts left from an earlier scroll position are
        // cleared.
        HelpLine l = at < b.lines.size() ? b.lines[at] : HelpLine{};
        ui::Control& key = ui::Dialog.Controls[static_cast<std::size_t>(b.firstText + 2 * i)];
        ui::Control& meaning =
            ui::Dialog.Controls[static_cast<std::size_t>(b.firstText + 2 * i + 1)];
        key.Text = l.heading ? l.meaning : l.key;
        meaning.Text = l.heading ? std::string() : l.meaning;
        key.Dirty = meaning.Dirty = true;
        if (l.heading) {
            // A heading's underline runs half the control's height plus 5 pixels down, as many
            // cells long as the heading text.
            const int y = ui::Dialog.DialogY + key.Y + key.H / 2 + 5;
            const int x = ui::Dialog.DialogX + key.X;
            graph::SetColor(screen::Colour(screen::RoleDialogText));
            graph::Line(x, y, x + cell * static_cast<int>(l.meaning.size()) - 1, y);
        }
    }
    ui::Control& shown = ui::Dialog.Controls[b.shownText];
    shown.Text = "Lines " + std::to_string(b.first + 1) + "-" +
                 std::to_string(
                     std::min<int>(b.first + HelpVisibleLines, static_cast<int>(b.lines.size()))) +
                 " of " + std::to_string(b.lines.size());
    shown.Dirty = true;
    // Blanks the row of the "Lines" text across the panel's width, so a shorter new text leaves
    // none of the old one behind.
    screen::SelectFill(screen::Colour(screen::RoleDialogInterior));
    graph::Bar(b.x, ui::Dialog.DialogY + shown.Y, b.x + b.w,
               ui::Dialog.DialogY + shown.Y + shown.H);
    ui::DrawDialog("", false);
    screen::MouseShow();
}

// Scrolls to the line and redraws the list; false when it stays where it is.
bool ScrollTo(HelpBox& b, int first) {
    // Clamps to 0 … LastTop. The false result for no movement lets the PgUp and PgDn buttons beep
    // at either end.
    first = std::clamp(first, 0, LastTop(b));
    if (first == b.first) return false;
    b.first = first;
    DrawHelpList(b);
    return true;
}

// A push button two rows high that the key also presses; gives back its control id for matching
// run.Chosen.
std::uint8_t AddButton(std::int16_t x, std::int16_t y, std::int16_t w, std::string_view text,
                       std::uint8_t key) {
    return ui::AddControl({.Kind = ui::CtlPushButton,
                           .Value = 1,
                           .Aux = 15,
                           .X = x,
                           .Y = y,
                           .W = w,
                           .H = 2,
                           .Text = text,
                           .ActivateKey = key});
}

} // namespace

// The help box: the lines of HelpLines, HelpVisibleLines at a time. The
// arrow keys scroll by a line, PgUp and PgDn (and their buttons) by a page,
// Home and End to the start and the end; Enter or Esc closes it.
void ShowHelp() {
    // The bar's mode decides which mode's sections come first and the title's wording.
    const bool modify = screen::Frame.BarMode == screen::BarModify;
    const auto& layout = screen::ScreenLayout;
    HelpBox b;
    b.lines = HelpLines(modify);
    // The list's height in pixels, rounded up to whole cells: 24 × 10 + 8 = 248 pixels, and a
    // 16-pixel cell gives (248 + 15) / 16 = 16 cells. The "Lines" row follows one cell below, then
    // the buttons two rows lower.
    const int listCells =
        (HelpVisibleLines * LinePitch + 8 + layout.CellHeight - 1) / layout.CellHeight;
    const auto shownRow = static_cast<std::int16_t>(ListTop + listCells + 1);
    const auto buttonRow = static_cast<std::int16_t>(shownRow + 2);
    ui::BeginDialog(0, HelpWidth, static_cast<std::int16_t>(buttonRow + 4));
    const std::string title = std::string(Banner) + (modify ? ": help in modify mode" : ": help");
    ui::AddControl({.Kind = ui::CtlStaticText, .Style = 1, .Y = 2, .H = 1, .Text = title});
    // The panel starts 2 cells in from the dialog's left edge and is HelpWidth − 4 cells wide, so
    // it is centred in the box.
    b.x = ui::Dialog.DialogX + 2 * layout.CellWidth;
    b.y = ui::Dialog.DialogY + ListTop * layout.CellHeight;
    b.w = (HelpWidth - 4) * layout.CellWidth;
    b.h = HelpVisibleLines * LinePitch + 8;
    // Adds HelpVisibleLines pairs of empty static texts: keys at column 3, meanings at column 3 +
    // 16 + 2 = 21.
    for (int i = 0; i < HelpVisibleLines; ++i) {
        for (int column : {3, 3 + KeyColumn + 2}) {
            const std::uint8_t id = ui::AddControl(
                {.Kind = ui::CtlStaticText, .X = static_cast<std::int16_t>(column), .H = 1});
            // Lines closer than whole cells.
            ui::Dialog.Controls[id].Y =
                static_cast<std::int16_t>(ListTop * layout.CellHeight + 4 + i * LinePitch);
            // Only the first text added is recorded; DrawHelpList reaches the others by their
            // offset from it.
            if (b.firstText == 0) b.firstText = id;
        }
    }
    b.shownText = ui::AddControl({.Kind = ui::CtlStaticText,
                                  .Style = graph::RightText,
                                  .X = static_cast<std::int16_t>(HelpWidth - 3),
                                  .Y = shownRow,
                                  .H = 1});
    b.upButton = AddButton(3, buttonRow, 9, "PgUp", ui::KeyPgUp);
    b.downButton = AddButton(14, buttonRow, 9, "PgDn", ui::KeyPgDn);
    b.okButton = AddButton(static_cast<std::int16_t>(HelpWidth - 14), buttonRow, 11, "ENTER=Ok",
                           ui::KeyEnter);
    ui::Dialog.Controls[b.okButton].Value = 2;

    // Draws the dialog with its prompt first; the list is then painted over the empty texts.
    ui::DrawDialog("PgUp, PgDn and the arrows scroll; ENTER closes", true);
    DrawHelpList(b);
    for (;;) {
        ui::DialogRun run;
        run.Event = ui::GetEvent(run.Detail);
        if (run.Event == ui::EvIdleTimeout) {
            DrawHelpList(b); // the blanker ran and the dialog was drawn again
            continue;
        }
        // Up, Down, Home and End are taken here and never reach DialogStep; each scrolls the list
        // itself.
        if (run.Event == ui::EvKey && ui::Event.EventKeyExtended) {
            const std::uint8_t k = ui::Event.EventKeyCode;
            if (k == ui::KeyUp || k == ui::KeyDown || k == ui::KeyHome || k == ui::KeyEnd) {
                const int to = k == ui::KeyUp     ? b.first - 1
                               : k == ui::KeyDown ? b.first + 1
                               : k == ui::KeyHome ? 0
                                                  : LastTop(b);
                ScrollTo(b, to);
                continue;
            }
        }
        // Esc closes the box at once, without going through a button.
        if (run.Event == ui::EvKey && ui::Event.EventKeyCode == ui::KeyEsc) break;
        ui::DialogStep(run, run.Event);
        if (!run.Done) continue;
        if (run.Chosen == b.okButton) break;
        // A page step is one line short of a screen, so one line stays in view: from top 0, PgDn
        // goes to 23.
        const int page = HelpVisibleLines - 1;
        // A page button that cannot move the list beeps instead.
        if (!ScrollTo(b, run.Chosen == b.upButton ? b.first - page : b.first + page))
            screen::Beep();
        // Draws the pressed button again in its released state, since the loop goes on and the box
        // stays open.
        ui::DrawControl(run.Chosen, false);
    }
    ui::CloseDialog();
}

// The /H start switch shows the same help box as F1.
void StartServiceH() {
    ShowHelp();
}

} // namespace features
