// The graphics library: bars, lines and stroked-font labels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/graph/graph.h"

namespace {

// Sets the headless display before InitGraph and skips initialising again once graphics is active,
// so all three benchmarks share one initialisation.
void StartGraphics() {
    setenv("TS_DISPLAY", "headless", 1);
    if (graph::GraphActive()) return;
    std::int16_t driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
}

// 10,000 bars of assorted sizes, solid and patterned.
void BM_Bars(benchmark::State& state) {
    StartGraphics();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Every fourth bar is patterned, and i & 15 cycles through the 16 colours.
            graph::SetFillStyle(i % 4 == 0 ? graph::InterleaveFill : graph::SolidFill, i & 15);
            // x stays within 0..559 and y within 0..399, and sizes grow with i % 70. For example,
            // i = 1 gives a bar from (37, 53) to (48, 59).
            int x = (i * 37) % 560, y = (i * 53) % 400;
            graph::Bar(x, y, x + 10 + i % 70, y + 5 + i % 70);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Bars)->Unit(benchmark::kMillisecond);

// 10,000 lines in every direction, a tenth of them in XorPut.
void BM_Lines(benchmark::State& state) {
    StartGraphics();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Every tenth line is drawn in XorPut.
            graph::SetWriteMode(i % 10 == 0 ? graph::XorPut : graph::CopyPut);
            graph::SetColor(i & 15);
            graph::Line((i * 7) % 640, (i * 13) % 480, (i * 29) % 640, (i * 31) % 480);
        }
        // The write mode is restored after each pass so that later drawing copies normally.
        graph::SetWriteMode(graph::CopyPut);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond);

// 1,000 item labels in the nine stroked faces at item sizes 20 to 40.
void BM_StrokedLabels(benchmark::State& state) {
    StartGraphics();
    const char* names[] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO"};
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // The font is installed again for every label, so its cost is part of the timing.
            int n = graph::InstallUserFont(names[i % 9]);
            graph::SetTextStyle(n, graph::HorizDir, 1);
            int size = 20 + i % 21;
            // Under BGI scaling the small font is magnified size/10 and the others size/30; at
            // size 30 that is three times and one time.
            if (n == graph::SmallFont)
                graph::SetUserCharSize(size, 10, size, 10);
            else
                graph::SetUserCharSize(size, 30, size, 30);
            graph::SetTextJustify(graph::CenterText, graph::CenterText);
            graph::OutTextXY(320, 40 + (i * 17) % 400, "Word Processor");
        }
    }
    // The default font is restored so later text is unaffected.
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StrokedLabels)->Unit(benchmark::kMillisecond);

} // namespace
