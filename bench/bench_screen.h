// The program's screen for benchmarks: headless graphics in the detected
// mode with the default settings, the screen layout and the standing text
// justification, showing page 1.
#pragma once

#include <cstdlib>

#include "common/session.h"
#include "platform/graph/graph.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"

inline void StartBenchScreen() {
    setenv("TS_DISPLAY", "headless", 1);
    if (!graph::GraphActive()) {
        std::int16_t driver = graph::Detect, mode = 0;
        graph::InitGraph(driver, mode, "");
    }
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    screen::ColourDisplay = true;
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    session::State.CurrentPage = 1;
}
