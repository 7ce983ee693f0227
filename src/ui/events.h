// Input events: every key and mouse action reaches the program through
// GetEvent, which waits for one, keeps the status-bar clock and the idle
// timer going while it waits, and returns one event code.
//
// Mouse input arrives through MouseHandler, which the mouse driver calls with
// its condition mask; the handler only stores the mouse event block, which
// GetEvent reads. Keys come from the BIOS keyboard service as one-byte key
// codes: the character, or 128 + the scan code for a key that arrives as 0
// and a scan code.
//
// Waiting never spins: between ticks the wait hands the processor back to the
// host through display::Wait, which returns when input arrives or when the
// next tick is due (MsUntilTickDue), after at most LongestWaitMs.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/pointer.h"
#include "ui/clock_tick.h"

namespace ui {

// --- Event codes ---------------------------------------------------------------------

// The low five are the driver's condition bits and arrive unchanged unless
// GetEvent's rules change them; other combinations (5, 17 ...) are returned
// as they came.
enum EventCode : std::uint8_t {
    EvMoved = 1, // also posted by the clock tick while a network message waits
    EvLeftDown = 2,
    EvLeftUp = 4,
    EvRightDown = 8,
    EvRightUp = 16,
    EvKey = 32,          // the code is in EventKeyCode
    EvListAction = 64,   // the file list took a click or key; detail: the part
    EvMenuBar = 128,     // a press above the page area; detail: the command button
    EvIdleTimeout = 200, // the screen blanker ran and the screen was redrawn
};

// --- Key codes -------------------------------------------------------------------------

// The character code, or 128 + the scan code of an extended key.
enum KeyCode : std::uint8_t {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyCtrlZ = 26,
    KeyEsc = 27,
    KeySpace = 32,
    KeyShiftTab = 143,
    KeyAltQ = 144, // Alt-Q .. Alt-P: 144 .. 153 (the top letter row)
    KeyAltA = 158, // Alt-A .. Alt-L: 158 .. 166
    KeyAltZ = 172, // Alt-Z .. Alt-M: 172 .. 178
    KeyF1 = 187,   // F1 .. F10: 187 .. 196
    KeyF10 = 196,
    KeyHome = 199,
    KeyUp = 200,
    KeyPgUp = 201,
    KeyLeft = 203,
    KeyRight = 205,
    KeyEnd = 207,
    KeyDown = 208,
    KeyPgDn = 209,
    KeyIns = 210,
    KeyDel = 211,
    KeyCtrlEnd = 245,
    KeyEntryHit = 255, // a text entry control was hit by a press or its activation key
};

// The key code of Alt and a letter: 128 + the letter key's scan code, from
// the keyboard's three letter rows.
constexpr std::uint8_t AltKey(char letter) {
    constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr int first[] = {KeyAltQ, KeyAltA, KeyAltZ};
    for (int r = 0; r < 3; ++r)
        if (std::size_t at = rows[r].find(letter); at != std::string_view::npos)
            return static_cast<std::uint8_t>(first[r] + static_cast<int>(at));
    return 0;
}
static_assert(AltKey('E') == 146 && AltKey('L') == 166 && AltKey('X') == 173 && AltKey('M') == 178);

constexpr std::uint8_t FKey(int n) {
    return static_cast<std::uint8_t>(KeyF1 + n - 1);
}

// --- The current event (rewritten by every GetEvent) ---------------------------------------

// The current event and what the mouse handler wrote.
struct EventState {
    std::int16_t EventX = 0; // pointer position when the event was taken
    std::int16_t EventY = 0;
    std::uint8_t EventButtons = 0; // bit 0 left, bit 1 right
    std::uint8_t EventKeyCode = 0; // 0 when the event is no key
    bool EventKeyExtended = false; // the key came as 0 and a scan code
    bool EventShift = false;       // a Shift key was held
    bool EventCtrl = false;        // Ctrl was held
    // The file list window that acted on the last event (EvListAction); 0
    // when none did.
    std::uint8_t EventListWindow = 0;
    // The mouse event block, written by MouseHandler, overwriting, never
    // accumulating. The handler runs inside display::Poll and display::Wait,
    // which the waiting loop calls, so the loop sees every store. GetEvent
    // clears the mask before waiting and after taking an event; the clock
    // tick may store EvMoved or EvIdleTimeout.
    std::uint16_t MouseEventMask = 0;
    std::uint16_t MouseButtons = 0;
    std::int16_t MouseX = 0;
    std::int16_t MouseY = 0;
    // Set by a screen whose menu-bar buttons act on the dialog it runs: while
    // set, presses on the menu bar are EvMenuBar with a dialog open too.
    bool MenuBarWithDialog = false;
};

extern EventState Event;
// Back to the values before start-up.
void ResetEvent();

// The driver's event handler: stores the four words and nothing else.
void MouseHandler(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y);

// --- Hooks of later subsystems ---------------------------------------------------------------

// Whether a dialog is on the screen (DialogOpen). While one is, presses above
// the page area are not turned into EvMenuBar (unless MenuBarWithDialog), and the clock tick skips
// the shared-menu check and redraws the dialog after the blanker. Set by the dialogs; null: no
// dialog is open.
extern bool (*DialogOpenHook)();

// The file list's share of GetEvent: called with the result (EvLeftDown,
// EvRightDown or EvKey) and EventKeyCode. It answers 0 when no file list
// window takes input (no window open, or a dialog without a list control is
// open) or the window did nothing with the event; otherwise the part acted
// on, which GetEvent returns as EvListAction with the part as detail. Set by
// the file list windows; null: there are none.
extern std::uint8_t (*FileListEventHook)(std::uint8_t event, std::uint8_t keyCode);

// The host's request to end the program (a signal, platform/signals): the
// waiting loop takes it and calls this, which ends the program as Quit does
// and does not come back. Set at start once the settings are read; null: a
// request waits until it is set.
extern void (*EndRequestHook)();

// --- Operations ---------------------------------------------------------------------------

// The longest one wait leaves the processor to the host, where no tick is
// due (the timer is off, or a key is read).
constexpr std::uint32_t LongestWaitMs = 60000;

// Blocks until an event is available and returns its code; detail is set to
// 0 first and receives the command button number (EvMenuBar) or the file
// list part (EvListAction). A request of the host to close the window ends
// the wait once with EvMoved, so that the caller may look at
// display::QuitRequested(); a request taken with display::TakeQuitRequest()
// and made again ends a later wait again.
std::uint8_t GetEvent(std::uint8_t& detail);

// The number of the shown command button whose underlined letter, with Alt,
// is the key of the current event (an extended key); 0 for any other key.
// The feature screens take their menu-bar keys from their buttons so.
std::uint8_t CommandButtonForKey();

// Reads one key (blocking) and sets EventKeyExtended. An extended key whose
// scan code exceeds 127 gives 0, a code no key has; a second byte of 0 is
// skipped and the reading goes on.
std::uint8_t ReadKeyCode();

// The mouse at start-up: reset, the handler for all five conditions, the
// ranges 0..MaxX and 0..MaxY, the speed from MOUSESPEED (0 slow, 1 medium,
// 2 fast; other values keep the driver's own). Fills screen::MousePresent and
// MouseButtonCount.
void MouseStartUp();
// Sets the driver's speed from MOUSESPEED again (after setup changed it).
void ApplyMouseSpeed();
// Resets the driver at the end, so that it no longer calls MouseHandler.
void MouseShutDown();

} // namespace ui
