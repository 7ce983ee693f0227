// The file manager's copy of a 100 MB file (through a temporary name, with
// the date and attributes kept) beside the host's cp of the same file in the
// same run. Compare BM_CopyFile with BM_HostCp.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "features/files/file_ops.h"
#include "platform/dos/dos.h"

namespace {

constexpr std::size_t CopyBytes = 100u * 1024 * 1024;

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
        std::filesystem::create_directories(root / "DEST");
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        dos::Init();
    }
    ~CopyTree() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

CopyTree& Tree() {
    static CopyTree tree;
    return tree;
}

void BM_CopyFile(benchmark::State& state) {
    Tree();
    features::ResetFiles();
    for (auto _ : state) {
        const int rc = features::CopyFile("C:\\BIG.DAT", "C:\\DEST\\BIG.DAT");
        if (rc != 0) state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(CopyBytes));
}

void BM_HostCp(benchmark::State& state) {
    const std::string command = "cp '" + (Tree().root / "BIG.DAT").string() + "' '" +
                                (Tree().root / "DEST" / "CP.DAT").string() + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(CopyBytes));
}

} // namespace

BENCHMARK(BM_HostCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_HostCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
