// The time log's window on a log of 100,000 lines: opening it and showing
// its last page (End), paging down through it, moving a line at a time, and
// a search that goes through the whole log to its last line. The window reads
// the page it shows from remembered line starts; TextBytesRead tells how much
// one step reads.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_screen.h"
#include "features/utilities/time_log_screen.h"
#include "filelist/file_list.h"
#include "platform/dos/dos.h"

namespace {

constexpr int LogLines = 100000;

struct BenchLog {
    std::filesystem::path root;
    BenchLog() {
        char pattern[] = "/tmp/tessaron-time-log-bench-XXXXXX";
        root = mkdtemp(pattern);
        std::ofstream log(root / "TSLOG.TXT", std::ios::binary);
        const char* users[] = {"JOHN    ", "MARY    ", "-       "};
        for (int i = 0; i < LogLines; ++i) {
            char line[96];
            if (i % 2 == 0)
                std::snprintf(
                    line, sizeof line, "2026-%02d-%02d %02d:%02d %s Launch Program %05d\r\n",
                    1 + i / 9000 % 12, 1 + i / 300 % 28, i / 60 % 24, i % 60, users[i % 3], i);
            else
                std::snprintf(line, sizeof line, "2026-%02d-%02d %02d:%02d %s Return\r\n",
                              1 + i / 9000 % 12, 1 + i / 300 % 28, i / 60 % 24, i % 60,
                              users[(i - 1) % 3]);
            log << line;
        }
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        dos::Init();
    }
    ~BenchLog() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

BenchLog& Log() {
    static BenchLog log;
    return log;
}

std::uint8_t Open() {
    filelist::ResetFileLists(); // no line starts remembered from before
    filelist::InitFileLists();
    return features::OpenLogWindow("C:\\TSLOG.TXT");
}

void BM_TimeLogOpenAndEnd(benchmark::State& state) {
    Log();
    StartBenchScreen();
    for (auto _ : state) {
        const std::uint8_t w = Open();
        filelist::SetCurrentEntry(w, filelist::Lists.Windows[w].Count - 1);
        benchmark::DoNotOptimize(filelist::Lists.Windows[w].Top);
        filelist::CloseFileList(w);
    }
    filelist::ResetFileLists();
}

// how: 2 a line down, 4 a page down (as Down and PgDn).
void BM_TimeLogScroll(benchmark::State& state) {
    Log();
    StartBenchScreen();
    const std::uint8_t w = Open();
    const auto& win = filelist::Lists.Windows[w];
    const int how = static_cast<int>(state.range(0));
    std::uint64_t steps = 0;
    filelist::Lists.TextBytesRead = 0;
    for (auto _ : state) {
        if (win.Top + win.Rows >= win.Count) filelist::SetCurrentEntry(w, 0);
        filelist::ScrollFileList(w, how);
        ++steps;
    }
    state.counters["bytes_read_per_step"] =
        static_cast<double>(filelist::Lists.TextBytesRead) / static_cast<double>(steps);
    state.counters["display_lines"] = win.Count;
    filelist::ResetFileLists();
}

void BM_TimeLogSearchToTheEnd(benchmark::State& state) {
    Log();
    StartBenchScreen();
    const std::uint8_t w = Open();
    char last[16];
    std::snprintf(last, sizeof last, "program %05d", LogLines - 2);
    for (auto _ : state) {
        const std::int32_t found = features::FindInLog(w, 2, last);
        if (found != LogLines - 1) state.SkipWithError("the last launch was not found");
        benchmark::DoNotOptimize(found);
    }
    filelist::ResetFileLists();
}

} // namespace

BENCHMARK(BM_TimeLogOpenAndEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TimeLogScroll)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimeLogSearchToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
