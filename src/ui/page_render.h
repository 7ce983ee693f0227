// Drawing the current page: every item as a button of one of five shapes
// with its label, any rectangle of the page area redrawn from the menu data
// (backdrop or background, the modify-mode grid, the items touching it),
// page switches and the repaint of the whole screen.
//
// The page area is ScreenLayout's PageX, PageY, PageWidth, PageHeight.
// Items are drawn in list order, so a later item covers an earlier one;
// items whose Shown is false are not drawn. Every routine here hides the
// mouse pointer while it draws, and leaves the viewport (the whole screen),
// the text justification (left, centre), the text style (built-in font),
// the write mode (copy) and the line style (solid, thin) as they stand.
//
// Index:
//   hooks supplied by other parts of the program
//   drawing items
//   regions, pages and the screen
#pragma once

#include <cstdint>

namespace menu {
struct MenuItem;
}

namespace ui {

// --- Hooks --------------------------------------------------------------------
//
// What the page needs from parts of the program that are set up after it:
// each is set by the part that owns the state, and left nullptr while that
// part is absent. A nullptr hook is taken as "nothing there".
//
// The other way round, the clock tick's BlankScreenHook (ui/clock_tick.h)
// is set to BlankScreen with redraw when the program starts.

// Draws the part of the backdrop picture that lies under a screen rectangle
// and answers true; answers false, drawing nothing, when no picture is
// loaded. sourceX and sourceY are the offset of the rectangle within the
// picture (the picture's top left corner sits at the page area's); x1, y1,
// x2, y2 the rectangle in screen pixels (inclusive), to which the viewport
// is set (clip on) during the call. Only asked when the BACKDROP setting is
// on; otherwise, or when it answers false, the rectangle takes the Menu
// Background colour.
extern bool (*BackdropHook)(std::int16_t sourceX, std::int16_t sourceY, std::int16_t x1,
                            std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Whether a dialog is on the screen is asked of DialogOpenHook (ui/events.h).

// Forgets the dialog on the screen without restoring what it covers: the
// page has just been painted over it.
extern void (*DialogDroppedHook)();
// Makes the rectangle (origin and extent, screen pixels) the region that the
// open dialog restores when it closes.
extern void (*DialogRestoreRegionHook)(std::int16_t x, std::int16_t y, std::int16_t w,
                                       std::int16_t h);
// Draws the front file list window completely (frame, list and focus).
extern void (*FileListRedrawHook)();
// Runs the screen blanker until the user ends it. Set at start to the
// blanker feature.
extern void (*ScreenBlankerHook)();
// Draws what modify mode shows over the items (the editor's mark of the
// picked item). Called in modify mode after the items of every redrawn
// region, with the viewport clipped to the region, whose top left corner on
// the screen is (x, y). Set at start to the editor; null: nothing is drawn.
extern void (*PageOverlayHook)(std::int16_t x, std::int16_t y);

// Draws what the feature screen that is open shows on the page area besides
// its file list windows and its dialog, when the whole screen is repainted
// (after the blanker): called by RedrawScreen after the page area, before
// the open dialog is drawn again, with FeatureScreenState. A feature screen
// drawn by its own code sets both while it is open (and puts back what it
// found when it closes); null: the screen's file list windows are all it
// shows. Not called in run and modify mode.
extern void (*FeatureScreenHook)(const void* state);
extern const void* FeatureScreenState;

// --- Items --------------------------------------------------------------------

// Draws one item with its top left corner at (x, y) of the current viewport,
// its label in the item's font, size and alignment, the first line led by
// the speed key and " = " when SPEEDKEYS is on. Pressed selects the
// highlighted look. In modify mode, with a mouse, a size grip follows in
// the bottom right corner. Leaves the justification (item alignment,
// centre) for the caller to restore; RedrawRegion does so after all items.
void DrawItem(const menu::MenuItem& item, std::int16_t x, std::int16_t y, bool pressed);

// --- Regions, pages and the screen ----------------------------------------------

// Redraws a rectangle of the page area (origin and extent, screen pixels),
// as the screen of the current bar mode has it. Run and modify mode: the
// rectangle is first widened leftwards to a multiple of 8 and clipped to the
// page area; with background it is painted (backdrop or Menu Background,
// then the grid in modify mode with GRID on), and every shown item of the
// current page whose rectangle, 3 pixels larger, touches it is drawn
// unpressed, clipped to it. Without background only the items are drawn
// over what is there. The calendar screen paints the page area as a dialog
// while a dialog is open; the file list screens draw their front window.
void RedrawRegion(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, bool background);

// Makes page (1..40) the current page, the page shown before it the previous
// one, and draws it: title bar and page area. With effect, the page tone
// (when SOUND is on) and an outline zooming open over the page area come
// first. A dialog on the screen is forgotten. Other page numbers change
// nothing.
void SwitchPage(int page, bool effect);

// Repaints everything: discards waiting keys, disarms the idle and network
// timers (the next clock tick arms them afresh), draws the frame and the
// whole page area with its background, then, on a feature screen, what
// FeatureScreenHook draws.
void RedrawScreen();

// Runs the screen blanker until the user ends it; with redraw, repaints the
// screen afterwards.
void BlankScreen(bool redraw);

// Lets the clock tick's idle timer start the blanker and repaint the screen.
// Called at start.
void InstallPageHooks();

} // namespace ui
