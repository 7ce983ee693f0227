// Graphics on the headless display (no window: the screen is the frame
// buffer), set up as the program sets up its screen, with a virtual clock and
// a silent speaker that keeps its log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>

#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/virtual_clock.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace testsupport {

// Starts graphics on the headless display in the given driver and mode (0, 0:
// detected, which is VGA at 640x480), closing earlier graphics first.
inline ::testing::AssertionResult OpenHeadlessGraph(std::int16_t driver = 0,
                                                    std::int16_t mode = 0) {
    setenv("TS_DISPLAY", "headless", 1);
    if (graph::GraphActive()) graph::CloseGraph();
    graph::InitGraph(driver, mode, "");
    const int rc = graph::GraphResult();
    if (rc == graph::grOk) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "InitGraph(" << driver << ", " << mode << ") gave graphics result " << rc;
}

// Closes graphics when open and clears the graphics result.
inline void CloseHeadlessGraph() {
    if (graph::GraphActive()) graph::CloseGraph();
    graph::GraphResult();
}

// The program's screen on open graphics: the default settings, the screen
// layout of the mode, colour, the settings' palette loaded into the first 16
// registers, and the program's standing text justification.
inline void SetProgramScreen() {
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    screen::ColourDisplay = true;
    for (int i = 0; i < 16; ++i) {
        const auto& e = screen::Settings.Palette[static_cast<std::size_t>(i)];
        graph::SetPalette(i, i);
        graph::SetRGBPalette(i, e[0], e[1], e[2]);
    }
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
}

// Whether the speaker is opened for a test (an empty log; SDL's dummy audio,
// so that it is silent) or left closed. Opening it costs SDL's audio
// start-up, which tests that sound nothing can spare.
enum class Speaker { Opened, Closed };

// The hooks the program sets at start: the dialogs for the event and page
// units, the message box for menu load failures, the blanker for the clock.
inline void InstallProgramHooks() {
    ui::InstallDialogHooks();
    ui::InstallMessageHooks();
    ui::InstallPageHooks();
}

// The virtual clock at when, the speaker as chosen, the BIOS keyboard empty,
// the program's hooks, and the program's screen on detected headless graphics.
inline ::testing::AssertionResult OpenProgramScreen(const char* when,
                                                    Speaker speaker = Speaker::Opened) {
    UseVirtualClock(when);
    if (speaker == Speaker::Opened) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        speaker::Init();
    }
    bios::Reset();
    InstallProgramHooks();
    ::testing::AssertionResult opened = OpenHeadlessGraph();
    if (opened) SetProgramScreen();
    return opened;
}

// Undoes OpenProgramScreen: graphics closed, the speaker shut when open,
// BIOS emptied, default settings, the real clock.
inline void CloseProgramScreen() {
    CloseHeadlessGraph();
    speaker::Shutdown();
    bios::Reset();
    screen::SetDefaultSettings();
    ui::ResetEvent();
    UseRealClock();
}

// Error beeps counted from the speaker's log: the error beep is two tones,
// 840 Hz then 680 Hz, and its first is counted.
inline std::size_t beepsCountedTo = 0;

// Counts from now on.
inline void MarkBeeps() {
    beepsCountedTo = speaker::ToneLog().size();
}

// The error beeps sounded since the last call (or MarkBeeps).
inline int Beeps() {
    auto log = speaker::ToneLog();
    int n = 0;
    for (std::size_t i = beepsCountedTo; i < log.size(); ++i)
        n += log[i].hz == 840;
    beepsCountedTo = log.size();
    return n;
}

} // namespace testsupport
