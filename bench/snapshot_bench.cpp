// A snapshot of the program's screen: the frame of run mode drawn on the
// detected VGA screen, written as a PNG file (real time).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_screen.h"
#include "menu/menu_file.h"
#include "platform/display/display.h"
#include "screen/frame.h"

namespace {

// Arg 0: into the temporary directory, on disk, where rewriting a file costs
// what the file system makes it cost; 1: into /dev/shm, in memory, which
// leaves the snapshot's own work.
void BM_Snapshot(benchmark::State& state) {
    StartBenchScreen();
    menu::Model.PageTitle[1] = "Main Menu";
    screen::SetMenuBar(screen::BarRun, "");
    screen::DrawFrame();
    std::filesystem::path dir =
        state.range(0) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string file = (dir / ("tessaron-snapshot-" + std::to_string(getpid()) + ".png")).string();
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
BENCHMARK(BM_Snapshot)
    ->ArgName("in_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
