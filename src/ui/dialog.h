// Dialog boxes and their controls, and the two prompt lines of the frame.
//
// One dialog at a time: BeginDialog sizes and centres it in the page area,
// AddControl adds controls numbered from 1, RunDialog draws it and runs it
// until a push button or a choice button is activated, and CloseDialog
// repaints the page under it from the menu (nothing behind a dialog is
// saved). A dialog begun while another is open covers both: its region to
// restore holds both, and closing it removes both.
//
// The event loop and the page drawing see the dialog through their hooks,
// which this unit sets: whether one is open, forgetting it when the page is
// painted over it, its region to restore, its redraw after the blanker.
//
// Positions and sizes are given to BeginDialog and AddControl in character
// cells and kept in pixels; control coordinates are relative to (DialogX,
// DialogY). Every drawing routine hides the pointer and shows it again.
//
// Index:
//   control kinds and the control record
//   dialog state
//   building, drawing, running, closing
//   groups and hit testing
//   prompt lines
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace ui {

// --- Control kinds --------------------------------------------------------------
//
// The kind number of kinds 1, 2, 8, 10, 11 and 12 also names a group: at most
// one control of such a kind is selected at a time.

enum ControlKinds : std::uint8_t {
    CtlPushButton = 0,   // State: pressed. Ends the dialog.
    CtlOptionButton = 1, // (and 2) State: selected; Aux < 0: cannot be selected
    CtlOptionButton2 = 2,
    CtlCheckBox = 3,   // State: checked; toggles
    CtlStaticText = 4, // Value 2: double size; Style: 0 left, 1 centred on the dialog, 2 right
    CtlEditLine = 5,   // Value: maximum length (0: visible width); Style: filter; Aux: first column
    CtlBar = 6,        // Value > 0: filled bar (Style outline, Aux fill); else a sunken frame
    CtlSymbol = 7,     // a large character in a sunken panel
    CtlChoiceButton = 8, // selects in its group and ends the dialog; Aux < 0: cannot be selected
    CtlInfoField = 9,    // Style 1: colour sample (Aux background); else a read-only field
    CtlSwatch = 10,      // (and 11, 12) Aux: the colour; keys step through the group
    CtlSwatch2 = 11,
    CtlSwatch3 = 12,
    // (and 14, 15) Value: its file list window. Style, the window kind: 0
    // programs, matching files or (Aux 1) a drive search; 1 Aux empty rows;
    // 2 a text; 3 directories; 4 names; 5 drives; 6 the directory tree of
    // Text's drive; 7 the files of Text.
    CtlFileList = 13,
    CtlFileListNew = 14,
    CtlFileListMulti = 15,
    CtlMemo = 16, // up to eight lines of up to 40 characters in MemoLines
};

constexpr int MaxControls = 75;
constexpr int MemoLineCount = 8;
constexpr int EditLineCount = 8; // lines of the text entry's working copy
constexpr std::size_t MemoLineLength = 40;

// The key code that marks a text entry control hit by a press or by its
// activation key.
constexpr std::uint8_t TextEntryHitMark = 255;

struct Control {
    std::uint8_t ControlKind = 0;
    std::int16_t CursorCol = 0; // text entry: characters before the cursor
    std::int16_t CursorRow = 1; // text entry: the cursor's line, from 1
    std::int16_t Value = 0;
    std::int16_t Style = 0;
    std::int16_t Aux = 0;
    std::int16_t X = 0; // pixels, relative to DialogX, DialogY
    std::int16_t Y = 0;
    std::int16_t W = 0;
    std::int16_t H = 0;
    LineText Text; // caption, contents or path
    bool State = false;
    bool Dirty = false;           // drawn by the next partial DrawDialog
    std::uint8_t ActivateKey = 0; // key code that activates it; 0 none
    char HotKey = '\0';           // the letter underlined in the caption; '\0' none
};

// --- Dialog state ------------------------------------------------------------------

struct DialogRun;

// The dialog on the screen and its controls.
struct DialogState {
    bool DialogOpen = false;       // a dialog is on the screen
    std::uint8_t ControlCount = 0; // 0..MaxControls
    std::uint8_t FocusControl = 0; // the text entry control being edited; 0 none
    bool DialogHasList = false;    // the dialog holds a file list control
    std::int16_t DialogX = 0;      // the inner rectangle
    std::int16_t DialogY = 0;
    std::int16_t DialogW = 0;
    std::int16_t DialogH = 0;
    std::int16_t RestoreX = 0; // repainted on closing
    std::int16_t RestoreY = 0;
    std::int16_t RestoreW = 0;
    std::int16_t RestoreH = 0;
    std::array<Text<MemoLineLength>, MemoLineCount + 1> MemoLines{};
    std::array<Control, MaxControls + 1> Controls{};
    // The text entry's working copy of the focused control's text, lines
    // 1..8 (entry 0 unused): a multi-line field's MemoLines, or a one-line
    // field's Text in line 1.
    std::array<LineText, EditLineCount + 1> EditLines{};
    // Called by the text entry after each key or press it has handled, so
    // that a dialog can show what its fields now hold (a preview). Set after
    // BeginDialog, which clears it; null: nothing is called.
    void (*ChangeHook)() = nullptr;
    // The owner of the dialog may follow it while it runs; BeginDialog clears
    // both. StepWatch is called after every event the running dialog took (a
    // control activated by key or mouse, a key typed into a field) with the
    // run state, which it may end (Done); DrawWatch after every DrawDialog,
    // to draw what the controls do not show.
    void (*StepWatch)(DialogRun& run) = nullptr;
    void (*DrawWatch)() = nullptr;
};

extern DialogState Dialog;
// Back to the values before start-up.
void ResetDialog();
// The lines of the multi-line text control, numbered 1..8 (entry 0 unused).
// Numbered 1..MaxControls (entry 0 unused).

// The state of a running dialog, shared by RunDialog, DialogStep and the text
// entry loop.
struct DialogRun {
    bool Done = false;
    std::uint8_t Event = 0;  // the last event code
    std::uint8_t Detail = 0; // its detail byte
    std::uint8_t Chosen = 0; // the last control activated; 0 none
};

// --- Building, drawing, running, closing ---------------------------------------------

// Starts a new dialog of the size in cells, centred in the page area (pushed
// up to y = 3 when it would reach below the screen), with the keyboard given
// to control focus (0: keys only activate controls). Forgets the controls,
// empties MemoLines; the region to restore grows to hold an open dialog too.
void BeginDialog(std::uint8_t focus, std::int16_t widthCells, std::int16_t heightCells);

// A control to add, named field by field at the call:
//   AddControl({.Kind = CtlPushButton, .X = 4, .Y = 9, .W = 11, .H = 2, .Text = "ENTER=Ok"})
// Position and size are in character cells; what the other fields mean for
// each kind is told with the control record above.
struct ControlSpec {
    std::uint8_t Kind = 0;
    std::int16_t Value = 0;
    std::int16_t Aux = 0;
    std::int16_t Style = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t W = 0;
    std::int16_t H = 0;
    std::string_view Text{};
    bool State = false;
    std::uint8_t ActivateKey = 0;
    char HotKey = '\0';
};

// The usual closing buttons, at (x, y) and w cells wide: "ENTER=Ok", the
// dialog's default, taking Enter, and "ESC=Cancel", taking Esc. Each answers
// its control number.
std::uint8_t AddOkButton(std::int16_t x, std::int16_t y, std::int16_t w);
std::uint8_t AddCancelButton(std::int16_t x, std::int16_t y, std::int16_t w);

// Adds a control and answers its number. The cursor of a text entry control
// starts after its text. With MaxControls controls in place nothing is added
// and the answer is 0.
std::uint8_t AddControl(const ControlSpec& spec);

// Sets the control's State and draws it (buttons, check boxes, swatches).
void DrawControl(std::uint8_t number, bool state);

// Full: the opening zoom, the prompt in the status bar (when not empty), the
// frame and every control. Otherwise only the controls marked Dirty.
void DrawDialog(std::string_view prompt, bool full);

// Draws the dialog and runs it until a push button or a choice button is
// activated by key or mouse; answers the chosen control. With a focus the
// text entry loop edits the focused control meanwhile.
std::uint8_t RunDialog(std::string_view prompt, bool full);

// One step of a running dialog for the event just taken.
void DialogStep(DialogRun& run, std::uint8_t event);

// Repaints the region under the dialog (and the frame when the dialog
// reached over it), clears the prompts. Nothing happens when none is open.
void CloseDialog();

// Gives the event and page units their view of the dialogs: whether one is
// open, dropping it, its region to restore, redrawing it. Called at start.
void InstallDialogHooks();

// The file list windows, set by them at start: the window of a file list
// control (kinds 13 to 15) opened at the control's place (x, y on the
// screen), answering its number (0: none opened); and a window drawn again
// completely. Null: file list controls open nothing.
extern std::int16_t (*FileListControlHook)(const Control& control, std::int16_t x, std::int16_t y);
extern void (*FileListDrawHook)(std::int16_t window);

// --- Groups and hit testing -----------------------------------------------------------

// The selected control of the group (the highest such number), 0 if none.
std::uint8_t SelectedInGroup(std::uint8_t kind);
// Selects control number and deselects the rest of its group, redrawing
// each control whose state changes.
void SelectInGroup(std::uint8_t number, std::uint8_t kind);

// Finds and activates the control the current event means: a press inside
// the dialog hits the highest-numbered control under it (a press outside
// beeps), a key the highest-numbered control with that activation key.
// Answers the control activated (for a swatch key, the group member stepped
// to), 0 if none.
std::uint8_t DialogHitTest(std::uint8_t event);

// --- Prompt lines -------------------------------------------------------------------

// Shows text instead of the menu bar's buttons, or instead of the status
// bar's clock.
void ShowPrompt(std::string_view text, bool inStatusBar);
// Empties both prompt texts and redraws each bar that was showing one.
void ClearPrompts();

} // namespace ui
