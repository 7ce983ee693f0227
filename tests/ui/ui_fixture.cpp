/*
 * Sets up and tears down the headless screen for the input tests and counts off-colour pixels.
 * Start creates the script directory, opens the screen, empties the hooks and starts the mouse;
 * Stop undoes each step and resets the timer and network state.
 */
#include "ui_fixture.h"
#include "common/session.h"

#include <cstdlib>

#include "startup/globals.h"
#include "support/headless_screen.h"
#include "support/input_script.h"
#include "support/menu_screen.h"
#include "ui/events.h"

namespace uitest {

namespace {

// Start and Stop both call this, so no hook set by one test reaches the next.
void ClearHooks() {
    ui::DialogOpenHook = nullptr;
    ui::FileListEventHook = nullptr;
    ui::NetworkPollHook = nullptr;
    ui::BlankScreenHook = nullptr;
    ui::DialogRedrawHook = nullptr;
}

} // namespace

void UiTest::Start(const std::vector<std::string>& script, const char* clock) {
    dir_ = testsupport::UseTestScript("ui", script);
    // On failure ASSERT_TRUE returns from Start, skipping the hooks and the mouse.
    ASSERT_TRUE(testsupport::OpenProgramScreen(clock, testsupport::Speaker::Closed));
    ClearHooks();
    ui::MouseStartUp();
}

void UiTest::Stop() {
    ui::MouseShutDown();
    ClearHooks();
    screen::Clock.BlankInhibit = false;
    testsupport::ResetBarsAndTimers();
    session::State.TimerEnabled = true;
    session::State.NetworkMode = false;
    testsupport::CloseProgramScreen();
    unsetenv("TS_INPUT");
    unsetenv("TS_MOUSE");
    // Only removed when Start created a script directory.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

int CountNot(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (std::uint8_t v : Region(x1, y1, x2, y2))
        if (v != c) ++n;
    return n;
}

} // namespace uitest
