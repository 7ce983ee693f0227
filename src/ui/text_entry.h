// The text entry field of a running dialog: the editing loop that owns the
// keyboard while the focused control (a one-line field or a multi-line field
// of up to eight lines with word wrap) is edited.
//
// The loop works on a copy of the control's text, EditLines, and writes it
// back after every key. Keys it does not use, and every press, go to the
// dialog (DialogStep), so that Enter and Esc reach the dialog's buttons by
// their activation keys. Tab and Down move the focus to the next text entry
// control, Shift-Tab and Up (on the first line) to the one before, wrapping
// around; a press or the activation key of another one moves it there.
//
// Geometry of the focused control at x0 = DialogX + X, y0 = DialogY + Y:
// line pitch p = CellHeight + 3, visible columns cols = W div CellWidth - 2,
// visible lines rows = (H - CellHeight) div p. Character c of line r sits at
// x0 + (c - Aux + 1) * CellWidth on the line centre y0 + p * r - 3. A field
// with rows below 2 is a one-line field: it scrolls sideways and Enter goes
// to the dialog; with rows of 2 or more words wrap and Enter breaks the line.
//
// Character filters by Style (ordinary keys only; an extended key is never
// typed): 0 any code 1..254; 1 , - . and digits; 2 space, digits, letters,
// stored upper case; 3 as 2, shown as one "*" per character; 4 letters (either
// case, stored as typed), digits and @#$%&*()+{}[]:;<>?!/^-_~.,=|\"`' ; any
// other style takes nothing. A refused character beeps.
#pragma once

#include <array>
#include <cstdint>

#include "common/text.h"
#include "ui/dialog.h"

namespace ui {

// Whether the filter of style takes the key, and the character it stores.
bool FilterKey(std::int16_t style, std::uint8_t code, char& stored);

// Runs the editing loop on the focused control until a button ends the
// dialog (run.Done); moves the focus meanwhile. Called by RunDialog.
void EditLoop(DialogRun& run);

// --- The steps of the loop (used by the loop; open to the tests) --------------

// Loads EditLines from the focused control and computes its geometry; a
// maximum length (Value) of 0 becomes the visible width. Places the cursor
// where the control's fields put it.
void BeginEdit();
// Acts on the key of the current event (EventKeyCode, EventKeyExtended,
// EventShift) and writes the lines back to the control.
void EditKey(DialogRun& run);

// The visible lines of the focused field (0 or 1: a one-line field).
int EditRows();
// Its visible columns.
int EditColumns();

// Places the cursor at column col of line row (clamped to the line) and
// scrolls sideways to keep it visible; redraws the line from fromCol when
// it scrolled or when force is set.
void MoveCursor(std::int16_t col, std::int16_t row, std::int16_t fromCol, bool force);
// Draws the caret in exclusive-or; a second call removes it.
void ToggleCaret();
// Redraws lines firstRow..lastRow of the field, the first from column
// fromCol, the others whole.
void RedrawEditLines(std::int16_t fromCol, std::int16_t firstRow, std::int16_t lastRow);

// Word wrap of a multi-line field. Types ch at the cursor on a line above
// the last visible one, moving the words that no longer fit down a line; a
// character that would push the last line past the maximum beeps.
void InsertWrapped(char ch);
// Refills the cursor's line and those below it with the words of the next
// line that fit, after a deletion.
void PullUpWords();
// Breaks the cursor's line at the cursor (Enter); beeps when the last
// visible line is taken.
void SplitLine();

} // namespace ui
