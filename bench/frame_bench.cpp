// The screen frame and the zoom effects.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_screen.h"
#include "menu/menu_file.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/zoom.h"
#include "startup/globals.h"

namespace {

void StartFrame() {
    StartBenchScreen();
    menu::Model.PageTitle[1] = "Main Menu";
}

// The whole frame: title bar, menu bar with its buttons, status bar. Arg 0
// run mode (11 buttons with arrows), 2 modify mode (11 buttons).
void BM_DrawFrame(benchmark::State& state) {
    StartFrame();
    screen::SetMenuBar(static_cast<std::uint8_t>(state.range(0)), "");
    for (auto _ : state)
        screen::DrawFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFrame)->Arg(screen::BarRun)->Arg(screen::BarModify)->Unit(benchmark::kMicrosecond);

// Opening the page area with the zoom, both passes, without the sweep.
void BM_ZoomOpenPageArea(benchmark::State& state) {
    StartFrame();
    const auto& l = screen::ScreenLayout;
    for (auto _ : state)
        screen::ZoomOpen(l.PageX, l.PageY, l.PageWidth, l.PageHeight, false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZoomOpenPageArea)->Unit(benchmark::kMicrosecond);

} // namespace
