// The file manager's copy of a 100 MB file (through a temporary name, with
// the date and attributes kept) beside the host's cp of the same file in the
// same run. Compare BM_CopyFile with BM_HostCp. And the viewer's window over
// the page area opening a 50 MB text file and showing its last page (End),
// then paging down through it, and its search through the whole 50 MB file
// for a text that is not there.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_screen.h"
#include "features/files/file_ops.h"
#include "features/files/text_screens.h"
#include "filelist/file_list.h"
#include "platform/dos/dos.h"

namespace {

// The constructor writes BIG.DAT in 1 MiB blocks until this size is reached, which is exactly 100
// blocks, and the copy benchmarks credit this many bytes to each iteration.
constexpr std::size_t CopyBytes = 100u * 1024 * 1024;
constexpr std::size_t TextBytes = 50u * 1024 * 1024;

// Builds one temporary directory holding BIG.DAT, an empty DEST directory and BIG.TXT, and maps it
// as drive C: so the program's own paths reach these files.
struct CopyTree {
    std::filesystem::path root;
    CopyTree() {
        char pattern[] = "/tmp/tessaron-files-bench-XXXXXX";
        root = mkdtemp(pattern);
        std::ofstream out(root / "BIG.DAT", std::ios::binary);
        std::string block(1 << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 31 % 253);
        for (std::size_t done = 0; done < CopyBytes; done += block.size())
            out << block;
        out.close();
        // DEST must exist because both copies write into it: CopyFile writes BIG.DAT there and cp
        // writes CP.DAT.
        std::filesystem::create_directories(root / "DEST");
        std::ofstream text(root / "BIG.TXT", std::ios::binary);
        const std::string words = "the quick brown fox jumps over the lazy dog and runs far away ";
        std::size_t written = 0;
        for (std::size_t line = 0; written < TextBytes; ++line) {
            const std::string l = "line " + std::to_string(line) + ": " +
                                  words.substr(0, line % 60) +
                                  (line % 7 == 0 ? words + words : "") + "\r\n";
            text << l;
            written += l.size();
        }
        // TS_DRIVES has to be set before dos::Init reads it.
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        dos::Init();
    }
    // Removal takes an error_code, so a failure while the program exits is ignored and nothing is
    // thrown.
    ~CopyTree() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// The static is built on the first call, and every benchmark calls this before its timed loop, so
// the 150 MB setup is never timed. The tree is shared by all the benchmarks and removed only at
// program exit.
CopyTree& Tree() {
    static CopyTree tree;
    return tree;
}

void BM_CopyFile(benchmark::State& state) {
    Tree();
    features::ResetFiles();
    for (auto _ : state) {
        // Every pass overwrites the same destination. From the second pass on, the target already
        // exists.
        const int rc = features::CopyFile("C:\\BIG.DAT", "C:\\DEST\\BIG.DAT");
        if (rc != 0) state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(CopyBytes));
}

void BM_HostCp(benchmark::State& state) {
    // The paths are single-quoted so the shell takes each one whole. The destination differs from
    // CopyFile's, so the two copies never write the same file.
    const std::string command = "cp '" + (Tree().root / "BIG.DAT").string() + "' '" +
                                (Tree().root / "DEST" / "CP.DAT").string() + "'";
    for (auto _ : state) {
        // With manual time, each iteration counts only the system() call, including the shell's
        // start.
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(CopyBytes));
}

// The viewer's window as the viewer opens it.
std::uint8_t OpenViewer() {
    // Uses ScreenLayout, so StartBenchScreen must run before this.
    const auto& l = screen::ScreenLayout;
    filelist::OpenRequest q;
    q.Kind = filelist::ListText;
    q.ListColour = 1;
    q.ListTextColour = 15;
    q.TrackColour = 7;
    q.TitleColour = 1;
    q.TitleTextColour = 15;
    q.Directory = "C:\\BIG.TXT";
    q.X = l.PageX;
    q.Y = l.PageY;
    q.Width = l.PageWidth;
    q.Height = l.PageHeight;
    return filelist::OpenFileList(q);
}

void BM_ViewerOpenAndLastPage(benchmark::State& state) {
    Tree();
    StartBenchScreen();
    for (auto _ : state) {
        filelist::ResetFileLists(); // no line starts remembered from before
        filelist::InitFileLists();
        const std::uint8_t w = OpenViewer();
        // Making entry Count - 1 current moves Top to the last page, so the timing includes
        // reaching the end of the file.
        filelist::SetCurrentEntry(w, filelist::Lists.Windows[w].Count - 1);
        benchmark::DoNotOptimize(filelist::Lists.Windows[w].Top);
        filelist::CloseFileList(w);
    }
    filelist::ResetFileLists();
}

void BM_ViewerPageDown(benchmark::State& state) {
    Tree();
    StartBenchScreen();
    filelist::ResetFileLists();
    filelist::InitFileLists();
    const std::uint8_t w = OpenViewer();
    for (auto _ : state) {
        // Once the visible rows reach the last line, the current entry returns to 0 so each scroll
        // still has lines to move over. For example, with Count 1000, Rows 30 and Top 970, the
        // view rewinds.
        if (filelist::Lists.Windows[w].Top + filelist::Lists.Windows[w].Rows >=
            filelist::Lists.Windows[w].Count)
            filelist::SetCurrentEntry(w, 0);
        filelist::ScrollFileList(w, 4);
    }
    state.counters["display_lines"] = filelist::Lists.Windows[w].Count;
    filelist::ResetFileLists();
}

void BM_ViewerSearchWholeFile(benchmark::State& state) {
    Tree();
    for (auto _ : state) {
        // The generated lines contain only "line N: " and lower-case words, so this text is never
        // found and every pass reads the whole file. A result of -1 means not found.
        const std::int64_t at = features::FindInFile("C:\\BIG.TXT", 0, "Zebra Crossing");
        if (at != -1) state.SkipWithError("found what is not there");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TextBytes));
}

} // namespace

// Registration order is run order: BM_HostCp is registered on both sides of BM_CopyFile, so cp is
// measured before and after it in the same run.
BENCHMARK(BM_ViewerSearchWholeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ViewerOpenAndLastPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ViewerPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
// Real time puts CopyFile's wall-clock time beside cp's manually timed wall-clock time.
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_HostCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
