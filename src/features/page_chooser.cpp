// The page chooser (the Page command, Alt-P) and F8 in run mode.
//
// The chooser lists the pages that have items, each as a button with its
// number and title, in up to four columns of ten, the page shown pressed.
// A click on a page goes there; the arrow keys (Home, End) move the choice
// and Enter goes to it; digits typed fill the number field and choose the
// page of that number, so that "1", "2", Enter goes to page 12. Esc or
// "ESC=Cancel" leaves the page as it is. A page whose password differs from
// the page shown asks for it.
#include <string>
#include <vector>

#include "common/session.h"
#include "menu/menu_file.h"
#include "screen/frame.h"
#include "screen/sounds.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

namespace features {

namespace {

constexpr int RowsPerColumn = 10;
constexpr std::int16_t FirstRow = 5; // cells, the first line of buttons
constexpr std::int16_t RowPitch = 3; // cells from one line of buttons to the next
constexpr std::size_t NumberDigits = 2;
constexpr std::string_view Prompt =
    "Click a page, or arrows and ENTER, or type its number; ESC cancels";

// The chooser while it runs: which controls are what.
struct Chooser {
    std::vector<int> pages;          // the pages listed, in order
    std::vector<std::string> labels; // their buttons' captions, unmarked
    std::uint8_t firstChoice = 0;    // control of pages[0]; the others follow it
    int rows = 0;                    // buttons in one column
    std::uint8_t numberField = 0;
    std::uint8_t goButton = 0;
    std::uint8_t cancelButton = 0;
    std::string typed;
};

std::int16_t Cells(int v) {
    return static_cast<std::int16_t>(v);
}

// The position in the list of the selected page.
int Selected(const Chooser& c) {
    const std::uint8_t s = ui::SelectedInGroup(ui::CtlChoiceButton);
    return s == 0 ? 0 : s - c.firstChoice;
}

// The chosen page's caption between two pointers, so that the choice shows
// plainly also where the pressed look of a button is slight.
void MarkChoice(const Chooser& c) {
    const int at = Selected(c);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        ui::Control& b = ui::Dialog.Controls[c.firstChoice + i];
        const std::string text =
            static_cast<int>(i) == at ? "\x10 " + c.labels[i] + " \x11" : c.labels[i];
        if (b.Text.view() != text) {
            b.Text = text;
            b.Dirty = true;
        }
    }
}

void Select(const Chooser& c, int at) {
    const int last = static_cast<int>(c.pages.size()) - 1;
    if (at < 0) at = 0;
    if (at > last) at = last;
    ui::SelectInGroup(static_cast<std::uint8_t>(c.firstChoice + at), ui::CtlChoiceButton);
    MarkChoice(c);
    ui::DrawDialog("", false);
}

void ShowTyped(Chooser& c) {
    ui::Dialog.Controls[c.numberField].Text = c.typed;
    ui::Dialog.Controls[c.numberField].Dirty = true;
    ui::DrawDialog("", false);
}

// The position of the page in the list; -1 when it is not listed.
int Listed(const Chooser& c, int page) {
    for (std::size_t i = 0; i < c.pages.size(); ++i)
        if (c.pages[i] == page) return static_cast<int>(i);
    return -1;
}

void Build(Chooser& c) {
    const int n = static_cast<int>(c.pages.size());
    const int columns = (n + RowsPerColumn - 1) / RowsPerColumn;
    c.rows = (n + columns - 1) / columns;
    static constexpr int ColumnWidths[] = {0, 36, 30, 24, 18};
    const int cw = ColumnWidths[columns];
    int w = std::max(48, columns * cw + 4);
    if (w % 2 != 0) ++w;
    const int numberRow = FirstRow + c.rows * RowPitch;
    const int buttonRow = numberRow + 3;
    ui::BeginDialog(0, Cells(w), Cells(buttonRow + 4));
    ui::AddControl({.Kind = ui::CtlStaticText, .Style = 1, .Y = 2, .H = 1, .Text = "Go to Page"});
    for (int i = 0; i < n; ++i) {
        const int page = c.pages[static_cast<std::size_t>(i)];
        std::string label = std::to_string(page) + "  ";
        const auto& title = menu::Model.PageTitle[static_cast<std::size_t>(page)];
        label += title.empty() ? std::string("(no title)") : title.str();
        const auto fits = static_cast<std::size_t>(cw - 8); // room for the pointers
        if (label.size() > fits) label.resize(fits);
        c.labels.push_back(label);
        const std::uint8_t id = ui::AddControl({.Kind = ui::CtlChoiceButton,
                                                .X = Cells(2 + (i / c.rows) * cw),
                                                .Y = Cells(FirstRow + (i % c.rows) * RowPitch),
                                                .W = Cells(cw - 2),
                                                .H = 2,
                                                .Text = label,
                                                .State = page == session::State.CurrentPage});
        if (i == 0) c.firstChoice = id;
    }
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .X = 2, .Y = Cells(numberRow), .H = 2, .Text = "Page number:"});
    c.numberField =
        ui::AddControl({.Kind = ui::CtlInfoField, .X = 16, .Y = Cells(numberRow), .W = 5, .H = 2});
    c.goButton = ui::AddControl({.Kind = ui::CtlPushButton,
                                 .Value = 2,
                                 .Aux = 15,
                                 .X = Cells(w / 2 - 12),
                                 .Y = Cells(buttonRow),
                                 .W = 11,
                                 .H = 2,
                                 .Text = "ENTER=Go",
                                 .ActivateKey = ui::KeyEnter});
    c.cancelButton = ui::AddCancelButton(Cells(w / 2 + 1), Cells(buttonRow), 11);
    if (ui::SelectedInGroup(ui::CtlChoiceButton) == 0)
        ui::Dialog.Controls[c.firstChoice].State = true;
    MarkChoice(c);
}

// The keys the list takes itself: moving the choice and typing a number.
// False for the others, which go to the dialog's buttons.
bool ListKey(Chooser& c, std::uint8_t k) {
    const int at = Selected(c);
    const bool extended = ui::Event.EventKeyExtended;
    if (extended && k == ui::KeyUp) {
        Select(c, at - 1);
    } else if (extended && k == ui::KeyDown) {
        Select(c, at + 1);
    } else if (extended && k == ui::KeyLeft) {
        if (at >= c.rows) Select(c, at - c.rows);
    } else if (extended && k == ui::KeyRight) {
        if (at + c.rows < static_cast<int>(c.pages.size())) Select(c, at + c.rows);
    } else if (extended && (k == ui::KeyHome || k == ui::KeyPgUp)) {
        Select(c, 0);
    } else if (extended && (k == ui::KeyEnd || k == ui::KeyPgDn)) {
        Select(c, static_cast<int>(c.pages.size()) - 1);
    } else if (!extended && k >= '0' && k <= '9') {
        if (c.typed.size() == NumberDigits) c.typed.clear();
        c.typed += static_cast<char>(k);
        ShowTyped(c);
        const int listed = Listed(c, std::stoi(c.typed));
        if (listed >= 0) Select(c, listed);
    } else if (!extended && k == ui::KeyBackspace) {
        if (!c.typed.empty()) c.typed.pop_back();
        ShowTyped(c);
    } else {
        return false;
    }
    return true;
}

// Runs the chooser; the page chosen, or 0 when cancelled.
int RunChooser(Chooser& c) {
    ui::DrawDialog(Prompt, true);
    for (;;) {
        ui::DialogRun run;
        run.Event = ui::GetEvent(run.Detail);
        if (run.Event == ui::EvKey && ListKey(c, ui::Event.EventKeyCode)) continue;
        ui::DialogStep(run, run.Event);
        if (!run.Done) continue;
        if (run.Chosen == c.cancelButton) return 0;
        if (run.Chosen != c.goButton) return c.pages[static_cast<std::size_t>(Selected(c))];
        // Enter: the number typed, when there is one, else the choice.
        if (c.typed.empty()) return c.pages[static_cast<std::size_t>(Selected(c))];
        const int page = std::stoi(c.typed);
        if (Listed(c, page) >= 0) return page;
        // No page of that number has items.
        screen::Beep();
        c.typed.clear();
        ShowTyped(c);
        ui::DrawControl(c.goButton, false);
    }
}

} // namespace

void ChoosePage() {
    Chooser c;
    for (int p = 1; p <= menu::PageCount; ++p)
        if (menu::Model.PageItems[static_cast<std::size_t>(p)] != nullptr) c.pages.push_back(p);
    if (c.pages.empty()) {
        screen::Beep();
        return;
    }
    Build(c);
    const int chosen = RunChooser(c);
    ui::CloseDialog();
    const int current = session::State.CurrentPage;
    if (chosen == 0 || chosen == current) return;
    const int page = StepPage(chosen, current, menu::PageCount);
    if (page != current) ui::SwitchPage(page, true);
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
}

void KeyServiceF8() {
    if (screen::Frame.BarMode == screen::BarModify) {
        BringToFront();
        return;
    }
    if (screen::Frame.BarMode != screen::BarRun) return;
    const int previous = session::State.PreviousPage;
    if (previous < 1 || previous > menu::PageCount || previous == session::State.CurrentPage ||
        menu::Model.PageItems[static_cast<std::size_t>(previous)] == nullptr) {
        screen::Beep();
        return;
    }
    startup::GoToPage(previous, true);
}

} // namespace features
