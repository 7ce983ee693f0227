// The whole hand-off cycle through the start script: the key that activates
// an item, the program's end, the launch file's command (one that does
// nothing), the restart, up to the restarted program's first frame; the
// launch-file runner's start; and their baselines, bare process starts.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs program (no arguments) in directory dir with the environment set up
// by prepare; its exit status, -1 when it did not exit.
int RunInChild(const std::string& program, const fs::path& dir, void (*prepare)(const fs::path&)) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (prepare) prepare(dir);
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void HandOffEnvironment(const fs::path& root) {
    setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
    setenv("TS_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TS_INPUT", (root / "input.txt").c_str(), 1);
    setenv("TS_BUILD", TS_BINARY_DIR, 1);
    unsetenv("TS_CLOCK");
}

// As above, on the virtual clock: the program's own delays (the glide of
// the outline, the pressed button) take no time, so what is left is the
// program's own share of the cycle.
void OwnShareEnvironment(const fs::path& root) {
    HandOffEnvironment(root);
    setenv("TS_CLOCK", "2026-03-02 09:15:00", 1);
}

// Arg 0: on the host's clock; 1: the program's own share (virtual clock).
void BM_HandOffCycle(benchmark::State& state) {
    char pattern[] = "/tmp/tessaron-handoff-XXXXXX";
    fs::path root = mkdtemp(pattern);
    std::ofstream(root / "TS.INF", std::ios::binary) << "MENUFILE=C:\\T.MNU\r\nSOUND=No\r\n";
    std::ofstream(root / "T.MNU", std::ios::binary)
        << "Tessaron-1.07\r\n\r\n1\r\nBench\r\n"
           "1 4 7 0 0 90 20 10 10 100 40 0 0 0 1 1\r\nTRIP\r\nNothing\r\nC:\\\r\ntrue\r\n\r\n";
    // Z activates the item; after the restart the script is used up, so the
    // program ends with status 3 at its first wait, its first frame drawn.
    std::ofstream(root / "input.txt") << "key Z\n";
    std::string ts = std::string(TS_SOURCE_DIR) + "/tools/ts";
    auto prepare = state.range(0) ? OwnShareEnvironment : HandOffEnvironment;
    for (auto _ : state) {
        fs::remove(root / "input.txt.pos");
        if (RunInChild(ts, root, prepare) != 3) {
            state.SkipWithError("the cycle did not reach the restarted program's first wait");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(root);
}
BENCHMARK(BM_HandOffCycle)
    ->ArgName("own_share")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The baseline of the cycle: two bare process starts (/bin/true), as the
// program and the runner are two processes.
void BM_TwoBareProcessStarts(benchmark::State& state) {
    for (auto _ : state) {
        if (RunInChild("/bin/true", "/", nullptr) != 0 ||
            RunInChild("/bin/true", "/", nullptr) != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoBareProcessStarts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The launch-file runner's start and end where no launch file is left.
void BM_TsrunStart(benchmark::State& state) {
    char pattern[] = "/tmp/tessaron-tsrun-XXXXXX";
    fs::path root = mkdtemp(pattern);
    std::string tsrun = std::string(TS_BINARY_DIR) + "/tsrun";
    for (auto _ : state) {
        if (RunInChild(tsrun, root, nullptr) != 0) {
            state.SkipWithError("tsrun failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(root);
}
BENCHMARK(BM_TsrunStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of the runner's start: /bin/true.
void BM_BareProcessStart(benchmark::State& state) {
    for (auto _ : state) {
        if (RunInChild("/bin/true", "/", nullptr) != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
