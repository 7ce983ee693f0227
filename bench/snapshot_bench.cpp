// A snapshot of the program's screen: the frame of run mode drawn on the
// detected VGA screen, written as a PNG file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_screen.h"
#include "menu/menu_file.h"
#include "platform/display/display.h"
#include "screen/frame.h"

namespace {

void BM_Snapshot(benchmark::State& state) {
    StartBenchScreen();
    menu::PageTitle[1] = "Main Menu";
    screen::SetMenuBar(screen::BarRun, "");
    screen::DrawFrame();
    std::string file = (std::filesystem::temp_directory_path() /
                        ("tessaron-snapshot-" + std::to_string(getpid()) + ".png"))
                           .string();
    for (auto _ : state) {
        if (!display::WriteSnapshot(file.c_str())) {
            state.SkipWithError("the snapshot was not written");
            break;
        }
    }
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
    std::filesystem::remove(file, ec);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

} // namespace
