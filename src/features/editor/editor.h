// The menu editor of modify mode: picking items, the item dialog and its look
// dialog, the outlines that carry and size items, the page title, the
// passwords, and undo.
//
// The editor's own state is one record, Editor, put back by ResetEditor when
// modify mode begins and ends. The picked item is held by reference and
// checked against its page's list before every use (PickedItem), so that a
// reference left over from a changed list is never followed.
//
// Positions are page-area pixels, as the item record keeps them. An item
// stays inside the page area: 0 <= X, X + Width <= PageWidth, and the same
// for Y and Height. With SNAP on, carried positions and dragged edges land on
// the 8-pixel grid that GRID draws.
//
// Index:
//   state and undo record
//   rules: grid, page area, label size, speed keys      (rules.cpp)
//   undo                                                 (undo.cpp)
//   picking and the page marks                           (pick.cpp)
//   the commands and the changes they make               (commands.cpp)
//   outlines: carrying and sizing                        (track.cpp)
//   the item dialog and the look dialog                  (item_dialog.cpp)
//   passwords                                            (protect.cpp)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "menu/menu_file.h"
#include "screen/settings.h"

namespace features {

// --- State -----------------------------------------------------------------------

constexpr int GridStep = 8;
constexpr int UndoLevels = 10;
// Presses on the same item closer than this make a double click.
constexpr std::uint64_t DoubleClickMs = 400;

struct UndoItem {
    std::uint8_t Page = 0;
    menu::MenuItem Item; // links not used
};

// The menu as it stood before one editing action: page titles and passwords,
// the Modify password, every item in list order, the page shown and the pick.
struct UndoRecord {
    std::array<PageTitleText, menu::PageCount + 1> Titles{};
    std::array<PasswordText, menu::PageCount + 1> Passwords{};
    screen::StoredPassword ModifyPassword;
    std::vector<UndoItem> Items;
    std::uint8_t Page = 1;
    std::uint8_t PickedPage = 0;
    int PickedIndex = -1; // the picked item's place in its page's list; -1 none
};

struct EditorState {
    menu::MenuItem* Picked = nullptr; // see PickedItem
    std::uint8_t PickedPage = 0;
    // The last press on an item, for double clicks.
    const menu::MenuItem* LastPressItem = nullptr;
    std::uint64_t LastPressMs = 0;
    // The records of the last actions, oldest first; UndoCount of them hold one.
    std::array<UndoRecord, UndoLevels> Undo{};
    int UndoCount = 0;
    // The item the arrow keys last moved: further steps of it add no record.
    const menu::MenuItem* NudgedItem = nullptr;
    // The item dialog's preview: the item as last drawn there, and the
    // dialog's label and speed key fields, which it follows as they are typed.
    menu::MenuItem Preview;
    std::uint8_t PreviewLabelField = 0;
    std::uint8_t PreviewSpeedKeyField = 0;
};

extern EditorState Editor;
// No pick, no undo records.
void ResetEditor();

// --- Rules -------------------------------------------------------------------------

// The nearest multiple of the grid step.
int SnapToGrid(int v);
// One step of an arrow key from v in direction (-1 or +1): one pixel when
// fine; otherwise 8 pixels, or with snap to the next grid line that way.
int StepFrom(int v, int direction, bool fine, bool snap);
// A position that keeps size pixels inside 0..extent (0 when it cannot fit).
int ClampPosition(int pos, int size, int extent);
// The extent an item may take from pos: at least least, at most to extent
// (the least wins when both cannot hold).
int ClampExtent(int size, int least, int pos, int extent);
// The size of the item's label as drawn, plus one character cell each way:
// the least size of the item.
void LabelSize(const menu::MenuItem& item, int& w, int& h);
// Makes a label that would not fit the page area at its size fit: the size is
// lowered, and a label too large even at size 1 is cut. False when nothing
// had to change; otherwise message says what was done.
bool FitLabelToPage(menu::MenuItem& item, PromptText& message);
// Whether c is one of the 68 characters that can be speed keys.
bool IsSpeedKey(char c);
// The first item of page other than self whose speed key is key.
const menu::MenuItem* SpeedKeyUser(int page, std::uint8_t key, const menu::MenuItem* self);
// The nine stroked fonts, as an item names them.
constexpr std::array<std::string_view, 9> FontNames = {"TRIP", "LITT", "SANS", "GOTH", "SCRI",
                                                       "SIMP", "TSCR", "LCOM", "EURO"};
// The index of the font in FontNames; 1 ("LITT") for a name not there.
int FontIndex(std::string_view name);
// A new item of kind program with the DEF... settings (values out of range
// replaced by the item record's own defaults).
menu::MenuItem NewItemDefaults();

// --- Undo --------------------------------------------------------------------------

// Copies the menu into record; false when memory ran out.
bool TakeSnapshot(UndoRecord& record);
// Puts the menu back as record holds it; false (the menu unchanged) when
// memory ran out. Leaves MenuModified set.
bool RestoreSnapshot(const UndoRecord& record);
// Records the menu before an editing action, dropping the oldest record when
// all levels are taken.
void RecordUndo();
// Takes back the last recorded action and shows the page it was done on;
// false (with a beep) when there is none.
bool UndoLast();

// --- Picking -----------------------------------------------------------------------

// The picked item when it is still in the list of the page shown; none
// otherwise (and the pick is forgotten).
menu::MenuItem* PickedItem();
// Picks item of the page shown (none: no pick) and moves the mark.
void Pick(menu::MenuItem* item);
// Redraws the page area round an item's rectangle (page pixels), the mark's
// margin included.
void RedrawAround(int x, int y, int w, int h);
// The item a command acts on: the picked one, or else the next one clicked
// (or typed by its speed key) after prompt in the menu bar; none when the
// user pressed Esc or clicked on no item.
menu::MenuItem* TargetItem(std::string_view prompt);

// --- Actions (commands.cpp) --------------------------------------------------------

// Puts item at (x, y) of the page shown, from fromPage (its page until now),
// redrawing both places; false when it is where it was.
bool PlaceItem(menu::MenuItem* item, int fromPage, int x, int y);
// Gives item of the page shown a new rectangle and redraws round both.
void SetItemRect(menu::MenuItem* item, int x, int y, int w, int h);
// The item dialog for the picked item, then the change; true when it changed.
bool EditPickedItem();

// --- Outlines ----------------------------------------------------------------------

enum TrackKind : std::uint8_t {
    TrackMove, // X and Y follow
    TrackSize, // Width and Height follow
};

// One carrying or sizing of an outline.
struct Track {
    TrackKind Kind = TrackMove;
    bool Drag = false;              // a button is held: its release drops; else a click or Enter
    bool PageChange = false;        // PgUp and PgDn carry the outline to another page
    int X = 0, Y = 0, W = 0, H = 0; // the outline, page pixels
    int LeastW = 0, LeastH = 0;     // TrackSize: the label's size
    std::string_view Prompt;        // shown in the menu bar meanwhile
};

// Shows the outline in exclusive-or and lets the pointer and the keys move
// it (arrows by 8 pixels, 1 with Shift, on the grid with SNAP; inside the
// page area) until it is dropped (true) or Esc cancels (false). The page
// shown may change on the way.
bool TrackOutline(Track& t);

// --- Dialogs -----------------------------------------------------------------------

enum KindChoice : std::uint8_t { ChoiceProgram, ChoicePageJump, ChoiceLabel };

// The item dialog's values as typed, kept while the dialog is built again.
struct ItemFields {
    menu::MenuItem item; // label, directory, commands and the look
    std::uint8_t kind = ChoiceProgram;
    bool pause = false;
    Text<8> target; // the page a page jump goes to
    bool previous = false;
    Text<1> speedKey;
    Text<8> page; // the page the item is on
    bool front = false;
    PasswordText password;
    bool isProtected = false;
};

// A number of digits with an optional minus and blanks round it; false for
// anything else.
bool ParseNumber(std::string_view text, int& out);
// The values the item dialog cannot take: false, with the message that says
// why, for a page or a page jump's target outside 1..40 and for a speed key
// outside the speed-key alphabet or used by another item of the page than
// original. On true, page is the page the item is to be on.
bool CheckItemFields(const ItemFields& fields, const menu::MenuItem* original, int& page,
                     PromptText& message);

// What the item dialog gives back besides the item's fields.
struct ItemChoice {
    int Page = 1;       // the page the item is on
    bool Front = false; // brought to the front
};

// The item dialog over work (the fields a user sets) until OK with valid
// values (true) or Cancel (false). The dialog stays on the screen.
bool ItemDialog(menu::MenuItem& work, ItemChoice& choice, const menu::MenuItem* original);

// Asks for the old password before a set one is changed: true when new
// equals old (letter case aside), old is empty, or the user typed it.
bool MayChangePassword(std::string_view whose, std::string_view old, std::string_view typed);

} // namespace features
