// File lists: a drive-wide search of 100,000 files in 5,000 directories
// filling its list, beside `find DIR -iname MASK | sort` on the same tree in
// the same run; and paging a text view of a 50 MB file.
//
// The tree: 50 directories with 99 subdirectories each (5,000 directories),
// 20 files in every one (100,000 files), one in ten a .DOC. It is made once
// in a temporary directory mapped as drive C: and removed at the end.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_screen.h"
#include "common/session.h"
#include "filelist/file_list.h"
#include "platform/dos/dos.h"

namespace {

constexpr int TopDirectories = 50;
constexpr int SubDirectories = 99;
constexpr int FilesPerDirectory = 20;
constexpr std::uint64_t TextBytes = 50u * 1024 * 1024;

struct BenchTree {
    std::filesystem::path root;
    BenchTree() {
        char pattern[] = "/tmp/tessaron-filelist-bench-XXXXXX";
        root = mkdtemp(pattern);
        auto files = [](const std::filesystem::path& dir) {
            std::filesystem::create_directories(dir);
            for (int f = 0; f < FilesPerDirectory; ++f) {
                std::string name = "FILE" + std::to_string(f) + (f % 10 == 3 ? ".DOC" : ".TXT");
                std::ofstream(dir / name) << "x";
            }
        };
        for (int t = 0; t < TopDirectories; ++t) {
            auto top = root / "TREE" / ("DIR" + std::to_string(t));
            files(top);
            for (int s = 0; s < SubDirectories; ++s)
                files(top / ("SUB" + std::to_string(s)));
        }
        // The text file: lines of varying length, some longer than a row.
        std::ofstream text(root / "BIG.TXT", std::ios::binary);
        std::string words = "the quick brown fox jumps over the lazy dog and runs far away ";
        std::uint64_t written = 0;
        for (int line = 0; written < TextBytes; ++line) {
            std::string s = "line " + std::to_string(line) + ": " +
                            words.substr(0, static_cast<std::size_t>(line % 60)) +
                            (line % 7 == 0 ? words + words : "") + "\r\n";
            text << s;
            written += s.size();
        }
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        dos::Init();
        session::State.AvailableDrives = "C";
    }
    ~BenchTree() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

BenchTree& Tree() {
    static BenchTree tree;
    return tree;
}

std::uint8_t OpenList(std::uint8_t kind, const char* dir, const char* mask) {
    StartBenchScreen();
    filelist::ResetFileLists();
    filelist::InitFileLists();
    filelist::OpenRequest q;
    q.Kind = kind;
    q.ListColour = 15;
    q.TrackColour = 7;
    q.TitleColour = 1;
    q.TitleTextColour = 15;
    q.Directory = dir;
    q.Mask = mask;
    q.X = 20;
    q.Y = 60;
    q.Width = 400;
    q.Height = 380;
    return filelist::OpenFileList(q);
}

// Fills the drive-wide list of C:\TREE's drive for the mask.
void DriveSearch(benchmark::State& state, const char* mask) {
    Tree();
    std::uint8_t w = OpenList(filelist::ListDriveSearch, "C:\\", mask);
    for (auto _ : state) {
        filelist::FillFileList(w);
        benchmark::DoNotOptimize(filelist::Lists.Windows[w].Count);
    }
    state.counters["entries"] = filelist::Lists.Windows[w].Count;
    filelist::ResetFileLists();
}

void BM_DriveSearchAllFiles(benchmark::State& state) {
    DriveSearch(state, "*.*");
}
void BM_DriveSearchDocFiles(benchmark::State& state) {
    DriveSearch(state, "*.DOC");
}

// The same search by the host's tools, in the same run.
void FindSort(benchmark::State& state, const char* mask) {
    const std::string command =
        "find " + Tree().root.string() + " -iname '" + mask + "' | sort > /dev/null";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int rc = std::system(command.c_str());
        auto end = std::chrono::steady_clock::now();
        if (rc != 0) state.SkipWithError("find | sort failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
void BM_FindSortAllFiles(benchmark::State& state) {
    FindSort(state, "*.*");
}
void BM_FindSortDocFiles(benchmark::State& state) {
    FindSort(state, "*.DOC");
}

// Paging through a 50 MB text view: each page turn reads from the nearest
// remembered line start, not from the start of the file.
void BM_TextViewPageTurn(benchmark::State& state) {
    Tree();
    std::uint8_t w = OpenList(filelist::ListText, "C:\\BIG.TXT", "");
    auto& win = filelist::Lists.Windows[w];
    const std::int32_t lines = win.Count;
    std::int32_t top = 0;
    filelist::Lists.TextBytesRead = 0;
    std::int64_t pages = 0;
    for (auto _ : state) {
        // Page down through the file, jumping on by a prime stride.
        top = (top + 7919 * win.Rows) % (lines - win.Rows);
        filelist::ReadTextPage(w, top + 1);
        ++pages;
    }
    state.counters["display_lines"] = lines;
    state.counters["bytes_per_page"] =
        static_cast<double>(filelist::Lists.TextBytesRead) / static_cast<double>(pages);
    filelist::ResetFileLists();
}

// For comparison: the same page turns without remembered line starts, each
// reading the file from its start, as a view that keeps none would.
void BM_TextViewPageTurnFromStart(benchmark::State& state) {
    Tree();
    std::uint8_t w = OpenList(filelist::ListText, "C:\\BIG.TXT", "");
    auto& win = filelist::Lists.Windows[w];
    const std::int32_t lines = win.Count;
    std::int32_t top = 0;
    for (auto _ : state) {
        top = (top + 7919 * win.Rows) % (lines - win.Rows);
        state.PauseTiming();
        filelist::Lists.TextStarts.clear();
        filelist::Lists.TextFile.clear();
        state.ResumeTiming();
        filelist::ReadTextPage(w, top + 1);
    }
    filelist::ResetFileLists();
}

// The counting pass of opening the view: the whole file once.
void BM_TextViewOpen(benchmark::State& state) {
    Tree();
    for (auto _ : state) {
        std::uint8_t w = OpenList(filelist::ListText, "C:\\BIG.TXT", "");
        benchmark::DoNotOptimize(filelist::Lists.Windows[w].Count);
    }
    filelist::ResetFileLists();
}

} // namespace

BENCHMARK(BM_DriveSearchAllFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindSortAllFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_DriveSearchDocFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindSortDocFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_TextViewOpen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TextViewPageTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextViewPageTurnFromStart)->Unit(benchmark::kMillisecond)->Iterations(5);
