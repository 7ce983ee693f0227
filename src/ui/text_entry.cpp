// The editing loop of a dialog's focused text entry control: keys, caret,
// sideways scrolling, character filters, word wrap and focus moves.
#include "ui/text_entry.h"

#include <algorithm>
#include <string_view>

#include "common/table.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "ui/events.h"

namespace ui {

namespace {

using Lines = std::array<LineText, EditLineCount + 1>;

// The geometry of the field being edited, computed when it takes the focus.
struct EditState {
    int pitch = 11; // line pitch: CellHeight + 3
    int cols = 0;   // visible columns
    int rows = 0;   // visible lines; below 2 a one-line field
    int maxLen = 0; // the longest a line may grow (Value)
};
EditState state;

using graph::White;

Control& Focused() {
    return Dialog.Controls[Dialog.FocusControl];
}

bool MultiLine() {
    return state.rows >= 2;
}

int LineLength(int row) {
    return static_cast<int>(At(Dialog.EditLines, row).size());
}

// The lines the field shows on the screen: one for a one-line field.
int ShownRows() {
    return std::clamp(state.rows, 1, EditLineCount);
}

int FieldX() {
    return Dialog.DialogX + Focused().X;
}

int FieldY() {
    return Dialog.DialogY + Focused().Y;
}

// The screen x of column col (1-based) of any line.
int ColumnX(int col) {
    return FieldX() + (col - Focused().Aux + 1) * screen::ScreenLayout.CellWidth;
}

// Writes the working lines back to the control.
void StoreLines() {
    Control& c = Focused();
    if (c.ControlKind == CtlMemo) {
        for (int i = 1; i <= EditLineCount; ++i)
            At(Dialog.MemoLines, i) = At(Dialog.EditLines, i).view();
    } else {
        c.Text = Dialog.EditLines[1].view();
    }
}

// Redraws every line that differs from its earlier copy, each from its first
// changed column.
void RedrawChanged(const Lines& before, int firstRow, int lastRow) {
    for (int r = firstRow; r <= lastRow; ++r) {
        std::string_view was = At(before, r).view(), now = At(Dialog.EditLines, r).view();
        if (was == now) continue;
        std::size_t d = 0;
        while (d < was.size() && d < now.size() && was[d] == now[d])
            ++d;
        RedrawEditLines(static_cast<std::int16_t>(d + 1), static_cast<std::int16_t>(r),
                        static_cast<std::int16_t>(r));
    }
}

// The 1-based position of the last space at or before position k of the
// line, 0 when there is none.
int SpaceAtOrBefore(std::string_view line, int k) {
    k = std::min(k, static_cast<int>(line.size()));
    while (k > 0 && line[static_cast<std::size_t>(k - 1)] != ' ')
        --k;
    return k;
}

// The typed key as the field takes it: into the line, or refused.
void TypeCharacter(char ch) {
    Control& c = Focused();
    int row = c.CursorRow;
    if (MultiLine() && row < state.rows) {
        InsertWrapped(ch);
        return;
    }
    if (LineLength(row) >= state.maxLen) {
        screen::Beep();
        return;
    }
    At(Dialog.EditLines, row)
        .insert(static_cast<std::size_t>(c.CursorCol), std::string_view(&ch, 1));
    MoveCursor(static_cast<std::int16_t>(c.CursorCol + 1), static_cast<std::int16_t>(row),
               c.CursorCol, false);
    RedrawEditLines(c.CursorCol, static_cast<std::int16_t>(row), static_cast<std::int16_t>(row));
}

// An extended key: the cursor keys, Del and Ctrl-End act on the field; Up
// and Down between its lines; Shift-Tab, Up on the first line and Down on
// the last move the focus; every other one goes to the dialog.
void ExtendedKey(DialogRun& run) {
    Control& c = Focused();
    auto row = static_cast<std::int16_t>(c.CursorRow);
    switch (Event.EventKeyCode) {
    case KeyLeft:
        if (c.CursorCol == 0 && row > 1)
            MoveCursor(static_cast<std::int16_t>(LineLength(row - 1)),
                       static_cast<std::int16_t>(row - 1), 1, false);
        else
            MoveCursor(static_cast<std::int16_t>(c.CursorCol - 1), row, 1, false);
        break;
    case KeyRight:
        if (c.CursorCol < LineLength(row))
            MoveCursor(static_cast<std::int16_t>(c.CursorCol + 1), row, 1, false);
        else if (row < state.rows)
            MoveCursor(0, static_cast<std::int16_t>(row + 1), 1, false);
        break;
    case KeyUp:
        if (row > 1) {
            MoveCursor(c.CursorCol, static_cast<std::int16_t>(row - 1), 1, false);
            Event.EventKeyCode = 0;
        }
        break;
    case KeyDown:
        if (row < state.rows) {
            MoveCursor(c.CursorCol, static_cast<std::int16_t>(row + 1), 1, false);
            Event.EventKeyCode = 0;
        }
        break;
    case KeyHome:
        MoveCursor(0, row, 1, false);
        break;
    case KeyEnd:
        MoveCursor(static_cast<std::int16_t>(LineLength(row)), row, 1, false);
        break;
    case KeyDel:
        if (c.CursorCol < LineLength(row))
            At(Dialog.EditLines, row).erase(static_cast<std::size_t>(c.CursorCol), 1);
        if (c.CursorCol == LineLength(row))
            PullUpWords();
        else
            RedrawEditLines(c.CursorCol, row, row);
        break;
    case KeyCtrlEnd:
        At(Dialog.EditLines, row).clear();
        MoveCursor(0, row, 1, true);
        PullUpWords();
        break;
    case KeyShiftTab:
        break;
    case KeyEntryHit: // no key has this code
        Event.EventKeyCode = 0;
        break;
    default: // PgUp, PgDn, the Alt keys and the rest: the dialog's hot keys
        DialogStep(run, EvKey);
        break;
    }
}

// An ordinary key: Backspace, Tab, Enter and Esc, or a character to type.
void OrdinaryKey(DialogRun& run) {
    Control& c = Focused();
    auto row = static_cast<std::int16_t>(c.CursorRow);
    switch (Event.EventKeyCode) {
    case KeyBackspace:
        if (c.CursorCol > 0) {
            std::int16_t old = c.CursorCol;
            At(Dialog.EditLines, row).erase(static_cast<std::size_t>(old - 1), 1);
            MoveCursor(static_cast<std::int16_t>(old - 1), row, old, true);
        } else if (row > 1) {
            MoveCursor(static_cast<std::int16_t>(LineLength(row - 1)),
                       static_cast<std::int16_t>(row - 1), 1, false);
            PullUpWords();
        }
        break;
    case KeyTab:
        break;
    case KeyEnter:
        if (MultiLine())
            SplitLine();
        else
            DialogStep(run, EvKey);
        break;
    case KeyEsc:
        DialogStep(run, EvKey);
        break;
    default: {
        char stored = 0;
        if (Event.EventKeyCode != KeyEntryHit && FilterKey(c.Style, Event.EventKeyCode, stored))
            TypeCharacter(stored);
        else if (Event.EventKeyCode != KeyEntryHit)
            screen::Beep();
        // A character is used up here: a typed code that equals a key the
        // loop watches for (Shift-Tab, Up, Down as characters 143, 200, 208)
        // must not move the focus.
        Event.EventKeyCode = 0;
        break;
    }
    }
}

bool IsTextEntry(std::uint8_t kind) {
    return kind == CtlEditLine || kind == CtlMemo;
}

// Moves the focus to the next (step 1) or previous (step -1) text entry
// control, wrapping around; it stays when there is no other.
void StepFocus(int step) {
    int n = Dialog.FocusControl;
    for (int tries = 0; tries < Dialog.ControlCount; ++tries) {
        n += step;
        if (n > Dialog.ControlCount) n = 1;
        if (n < 1) n = Dialog.ControlCount;
        if (IsTextEntry(At(Dialog.Controls, n).ControlKind)) {
            Dialog.FocusControl = static_cast<std::uint8_t>(n);
            return;
        }
    }
}

bool EndsEditing(std::uint8_t code) {
    return code == KeyTab || code == KeyShiftTab || code == KeyUp || code == KeyDown ||
           code == KeyEntryHit;
}

bool EventForField(std::uint8_t event) {
    return event == EvLeftDown || event == EvRightDown || event == EvKey || event == EvMenuBar ||
           event == EvIdleTimeout;
}

} // namespace

// --- Character filters ---------------------------------------------------------------

bool FilterKey(std::int16_t style, std::uint8_t code, char& stored) {
    // The characters a style 4 field takes besides letters and digits.
    constexpr std::string_view Punctuation = "@#$%&*()+{}[]:;<>?!/^-_~.,=|\\\"`'";
    auto ch = static_cast<char>(code);
    bool digit = code >= '0' && code <= '9';
    bool upper = code >= 'A' && code <= 'Z';
    bool lower = code >= 'a' && code <= 'z';
    auto upperCased = static_cast<char>(lower ? code - 'a' + 'A' : code);
    stored = ch;
    switch (style) {
    case 0:
        return code >= 1 && code <= 254;
    case 1:
        return digit || ch == ',' || ch == '-' || ch == '.';
    case 2:
    case 3:
        stored = upperCased;
        return ch == ' ' || digit || upper || lower;
    case 4:
        return digit || upper || lower || Punctuation.find(ch) != std::string_view::npos;
    default:
        return false;
    }
}

// --- Geometry, caret and drawing ---------------------------------------------------------

int EditRows() {
    return state.rows;
}

int EditColumns() {
    return state.cols;
}

void ToggleCaret() {
    const auto& l = screen::ScreenLayout;
    const Control& c = Focused();
    int x = FieldX() + (c.CursorCol - c.Aux + 2) * l.CellWidth - 1;
    int top = FieldY() + state.pitch * (c.CursorRow - 1);
    int bottom = top + 2 * l.CellHeight - 1;
    screen::MouseHide();
    graph::SetWriteMode(graph::XorPut);
    graph::SetColor(White);
    graph::Line(x, top, x, bottom);
    graph::Line(x + 1, top, x + 1, bottom);
    graph::SetWriteMode(graph::CopyPut);
    screen::MouseShow();
}

void RedrawEditLines(std::int16_t fromCol, std::int16_t firstRow, std::int16_t lastRow) {
    const auto& l = screen::ScreenLayout;
    const Control& c = Focused();
    int x0 = FieldX(), y0 = FieldY();
    int right = x0 + c.W - 3;
    screen::MouseHide();
    graph::SetColor(screen::Colour(screen::RoleDialogEditText));
    screen::SelectFill(screen::Colour(screen::RoleDialogEditBox));
    if (c.Style == 3) {
        // One star per character, never scrolled; as many as the box shows.
        screen::FillBar(static_cast<std::int16_t>(x0 + 2), static_cast<std::int16_t>(y0),
                        static_cast<std::int16_t>(right), static_cast<std::int16_t>(y0 + c.H - 1));
        int stars = std::min(LineLength(1), state.cols);
        for (int i = 1; i <= stars; ++i)
            graph::OutTextXY(x0 + i * l.CellWidth, y0 + c.H / 2, "*");
        screen::MouseShow();
        return;
    }
    int firstVisible = std::max<int>(c.Aux, 1);
    int lastVisible = c.Aux + state.cols - 1;
    int last = std::min<int>(lastRow, ShownRows());
    for (int r = std::max<int>(firstRow, 1); r <= last; ++r) {
        // Columns left of the first visible one are not on the screen.
        int from = r == firstRow ? std::max<int>(fromCol, firstVisible) : firstVisible;
        int x = ColumnX(from), y = y0 + state.pitch * r - 3;
        if (x <= right)
            screen::FillBar(
                static_cast<std::int16_t>(x), static_cast<std::int16_t>(y - l.CellHeight / 2),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(y + l.CellHeight / 2));
        std::string_view line = At(Dialog.EditLines, r).view();
        if (from > static_cast<int>(line.size()) || from > lastVisible) continue;
        std::string_view shown = line.substr(static_cast<std::size_t>(from - 1),
                                             static_cast<std::size_t>(lastVisible - from + 1));
        graph::OutTextXY(x, y, shown);
    }
    screen::MouseShow();
}

void MoveCursor(std::int16_t col, std::int16_t row, std::int16_t fromCol, bool force) {
    Control& c = Focused();
    std::int16_t old = c.Aux;
    if (row >= 1 && row <= state.rows && row <= EditLineCount) c.CursorRow = row;
    int length = LineLength(c.CursorRow);
    c.CursorCol = static_cast<std::int16_t>(col >= 0 && col <= length ? col : length);
    if (c.CursorCol < c.Aux)
        c.Aux = static_cast<std::int16_t>(c.CursorCol + 1);
    else if (c.CursorCol >= c.Aux + state.cols)
        c.Aux = static_cast<std::int16_t>(c.CursorCol - state.cols + 1);
    if (c.Aux != old || force) {
        if (c.Aux != old || fromCol < c.Aux) fromCol = c.Aux;
        RedrawEditLines(fromCol, c.CursorRow, c.CursorRow);
    }
}

// --- Word wrap -------------------------------------------------------------------------

void InsertWrapped(char ch) {
    Control& c = Focused();
    const int m = state.maxLen, rows = state.rows;
    Lines w = Dialog.EditLines;
    int col = c.CursorCol, row = c.CursorRow;
    const int first = row;

    At(w, row).insert(static_cast<std::size_t>(col), std::string_view(&ch, 1));
    if (col <= m) ++col;

    if (LineLength(first) >= m) {
        for (int r = first; r <= rows - 1; ++r) {
            int length = static_cast<int>(At(w, r).size());
            // The typed line is over the limit; a line below only when the
            // words pushed into it made it longer than m.
            if (r == first ? length < m : length <= m) continue;
            int k = SpaceAtOrBefore(At(w, r).view(), m);
            if (k == 0) {
                // One word longer than the line: it is broken after m characters.
                At(w, r).insert(static_cast<std::size_t>(m), " ");
                k = m + 1;
                if (col >= k) ++col;
            }
            LineText tail(At(w, r).view().substr(static_cast<std::size_t>(k)));
            At(w, r) = At(w, r).view().substr(0, static_cast<std::size_t>(k - 1));
            // The words pushed down stay apart from the words already there.
            if (!tail.empty() && !At(w, r + 1).empty()) tail += ' ';
            At(w, r + 1).insert(0, tail.view());
            if (col >= k && row < rows && row == r) {
                ++row;
                col -= k;
            }
        }
    }
    if (static_cast<int>(At(w, rows).size()) > m) {
        screen::Beep();
        return;
    }
    Lines before = Dialog.EditLines;
    for (int r = first; r <= rows; ++r)
        At(Dialog.EditLines, r) = At(w, r);
    RedrawChanged(before, first, rows);
    c.CursorCol = static_cast<std::int16_t>(col);
    c.CursorRow = static_cast<std::int16_t>(row);
}

void PullUpWords() {
    Control& c = Focused();
    const int m = state.maxLen;
    int last = c.CursorRow;
    if (state.rows >= 2 && c.CursorRow <= EditLineCount - 1) {
        for (int i = c.CursorRow; i <= EditLineCount - 1; ++i) {
            LineText& line = At(Dialog.EditLines, i);
            LineText& next = At(Dialog.EditLines, i + 1);
            if (next.empty()) continue;
            bool glue = !line.empty() && line.back() != ' ' &&
                        !(i == c.CursorRow && c.CursorCol == LineLength(i));
            // The room left, with one more for the space that ends the words.
            int k = m - static_cast<int>(line.size()) + 1;
            if (k <= 0) continue;
            if (static_cast<int>(next.size()) > k)
                k = SpaceAtOrBefore(next.view(), k);
            else
                k = static_cast<int>(next.size());
            // The most whole words that fit: shorter prefixes, word by word.
            while (k > 0) {
                LineText words(
                    screen::TrimmedBlanks(next.view().substr(0, static_cast<std::size_t>(k))));
                if (glue && !words.empty()) words.insert(0, " ");
                if (line.size() + words.size() <= static_cast<std::size_t>(m)) {
                    line += words.view();
                    next.erase(0, static_cast<std::size_t>(k));
                    last = i + 1;
                    break;
                }
                k = SpaceAtOrBefore(next.view(), k - 1);
            }
        }
    }
    RedrawEditLines(static_cast<std::int16_t>(c.CursorCol + 1), c.CursorRow,
                    static_cast<std::int16_t>(last));
}

void SplitLine() {
    Control& c = Focused();
    const int rows = state.rows;
    Event.EventKeyCode = 0;
    if (c.CursorRow >= rows) return;
    // A break needs the last visible line free; refused, nothing changes.
    if (!screen::TrimmedBlanks(At(Dialog.EditLines, rows).view()).empty()) {
        screen::Beep();
        return;
    }
    Lines before = Dialog.EditLines;
    // Leading blanks removed before the cursor move the cursor with the text.
    std::string_view cursorLine = At(Dialog.EditLines, c.CursorRow).view();
    int lead = 0;
    while (lead < static_cast<int>(cursorLine.size()) &&
           cursorLine[static_cast<std::size_t>(lead)] == ' ')
        ++lead;
    int col = std::max(0, c.CursorCol - lead);
    for (int i = 1; i <= EditLineCount; ++i)
        screen::TrimBlanks(At(Dialog.EditLines, i));
    LineText& line = At(Dialog.EditLines, c.CursorRow);
    col = std::min(col, static_cast<int>(line.size()));
    LineText cut(line.view().substr(static_cast<std::size_t>(col)));
    line = line.view().substr(0, static_cast<std::size_t>(col));
    screen::TrimBlanks(line);
    for (int r = rows; r > c.CursorRow + 1; --r)
        At(Dialog.EditLines, r) = At(Dialog.EditLines, r - 1);
    At(Dialog.EditLines, c.CursorRow + 1) = cut;
    RedrawChanged(before, 1, rows);
    c.CursorRow = static_cast<std::int16_t>(c.CursorRow + 1);
    c.CursorCol = 0;
}

// --- The loop ------------------------------------------------------------------------------

void BeginEdit() {
    const auto& l = screen::ScreenLayout;
    Control& c = Focused();
    state.pitch = l.CellHeight + 3;
    state.cols = c.W / l.CellWidth - 2;
    // A field taller than eight lines still has eight.
    state.rows = std::min((c.H - l.CellHeight) / state.pitch, EditLineCount);
    for (auto& line : Dialog.EditLines)
        line.clear();
    if (c.ControlKind == CtlMemo)
        for (int i = 1; i <= EditLineCount; ++i)
            At(Dialog.EditLines, i) = At(Dialog.MemoLines, i).view();
    else
        Dialog.EditLines[1] = c.Text.view();
    if (c.Value == 0) c.Value = static_cast<std::int16_t>(state.cols);
    // The lines the control keeps bound what may be typed: 40 characters in
    // a multi-line control, 255 in a one-line one.
    int keeps = c.ControlKind == CtlMemo ? static_cast<int>(MemoLineLength) : 255;
    state.maxLen = std::clamp<int>(c.Value, 0, keeps);
    if (c.Aux < 1) c.Aux = 1;
    c.CursorRow = static_cast<std::int16_t>(std::clamp<int>(c.CursorRow, 1, EditLineCount));
    if (!MultiLine()) c.CursorRow = 1;
    MoveCursor(c.CursorCol, c.CursorRow, 1, false);
}

void EditKey(DialogRun& run) {
    if (Event.EventKeyExtended)
        ExtendedKey(run);
    else
        OrdinaryKey(run);
    StoreLines();
}

void EditLoop(DialogRun& run) {
    for (;;) {
        BeginEdit();
        do {
            ToggleCaret();
            do {
                run.Event = GetEvent(run.Detail);
            } while (!EventForField(run.Event));
            ToggleCaret();
            if (run.Event == EvKey) {
                EditKey(run);
            } else if (run.Event == EvIdleTimeout) {
                // The screen was repainted: the caret drawn before the wait is
                // gone, and the toggle after it drew it again.
                ToggleCaret();
            } else {
                Event.EventKeyCode = 0;
                DialogStep(run, run.Event);
            }
            if (run.Event != EvIdleTimeout && Dialog.ChangeHook != nullptr) Dialog.ChangeHook();
            if (run.Event != EvIdleTimeout && Dialog.StepWatch) Dialog.StepWatch(run);
            if (EndsEditing(Event.EventKeyCode)) run.Done = true;
        } while (!run.Done);

        switch (Event.EventKeyCode) {
        case KeyEntryHit:
            Dialog.FocusControl = run.Chosen;
            run.Done = false;
            break;
        case KeyTab:
        case KeyDown:
            StepFocus(1);
            run.Done = false;
            break;
        case KeyShiftTab:
        case KeyUp:
            StepFocus(-1);
            run.Done = false;
            break;
        default:
            break;
        }
        if (run.Done) return;
    }
}

} // namespace ui
