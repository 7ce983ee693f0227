// The menu and the state around it for tests that draw the program's screen:
// an empty menu, shown items built in place, the dialog, bar and timer state
// put back between tests, and the program as it runs a menu.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string_view>

#include "common/session.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/clock_state.h"
#include "screen/frame.h"
#include "screen/pointer.h"
#include "startup/globals.h"
#include "support/headless_screen.h"
#include "ui/clock_tick.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

namespace testsupport {

// No items and no pages; page 1 current, the menu bar in run mode.
inline void EmptyMenu() {
    menu::ResetModel();
    session::State.CurrentPage = 1;
    session::State.PreviousPage = 1;
    screen::SetMenuBar(screen::BarRun, "");
}

// Appends to page a shown program item at (x, y) of the page area, w by h,
// in shape 4, colour 0 throughout, the label centred in the font "SANS" at
// size 30. Null, with a failure, when the store is full.
inline menu::MenuItem* AddShownItem(int page, int x, int y, int w, int h, std::string_view label) {
    menu::MenuItem* item = nullptr;
    if (!menu::NewItem(item)) {
        ADD_FAILURE() << "the item store is full";
        return nullptr;
    }
    item->Kind = menu::KindProgram;
    item->Shape = 4;
    item->FontName = "SANS";
    item->FontSize = 30;
    item->Align = 1;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    item->Width = static_cast<std::int16_t>(w);
    item->Height = static_cast<std::int16_t>(h);
    item->Label = label;
    item->Shown = true;
    menu::AppendItem(page, item);
    return item;
}

// No dialog on the screen and no controls.
inline void ResetDialogs() {
    ui::ResetDialog();
}

// The bars' texts and clock not shown, the clock tick, screen blanker and
// network check not yet run.
inline void ResetBarsAndTimers() {
    screen::ResetFrame();
    screen::ResetClock();
}

// The program as it runs a menu, before anything is drawn: the program
// screen (OpenProgramScreen) with sound on, the mouse started and shown, no
// dialog, and an empty menu on page 1 in run mode.
inline ::testing::AssertionResult OpenRunScreen(const char* when) {
    ::testing::AssertionResult opened = OpenProgramScreen(when);
    if (!opened) return opened;
    screen::Settings.SoundOn = true;
    ui::MouseStartUp();
    screen::MouseShow();
    ResetDialogs();
    EmptyMenu();
    return opened;
}

// Draws the menu as the main loop first shows it: the whole screen, then the
// clock, drawn by the idle timer's first wait. Error beeps count from here.
inline void ShowRunScreen() {
    ui::RedrawScreen();
    ui::RestartIdleTimer();
    MarkBeeps();
}

// Undoes OpenRunScreen, and forgets the input script.
inline void CloseRunScreen() {
    ResetDialogs();
    ui::MouseShutDown();
    EmptyMenu();
    ResetBarsAndTimers();
    CloseProgramScreen();
    unsetenv("TS_INPUT");
}

} // namespace testsupport
