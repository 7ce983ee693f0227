// The whole hand-off cycle through the start script: the key that activates
// an item, the program's end, the launch file's command (one that does
// nothing), the restart, up to the restarted program's first frame; the
// launch-file runner's start; and their baselines, bare process starts.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The processor seconds (user and system) of the children waited for so far
// and their own waited-for children.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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
    // No display: the start script would open a terminal window for the
    // launch, as it does on a desktop.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

// As above, on the virtual clock: the program's own delays (the glide of
// the outline, the pressed button) take no time, so what is left is the
// program's own share of the cycle.
void OwnShareEnvironment(const fs::path& root) {
    HandOffEnvironment(root);
    setenv("TS_CLOCK", "2026-03-02 09:15:00", 1);
}

// Arg 0: on the host's clock; 1: the program's own share (virtual clock).
// The time shown is the whole cycle from the start script's start; each
// iteration also runs the start script up to the menu's first wait (the
// script empty), so that the counters give the part before the key
// (up_to_key_ms) and the part from the key to the restarted menu's first
// frame (key_to_frame_ms).
void BM_HandOffCycle(benchmark::State& state) {
    char pattern[] = "/tmp/tessaron-handoff-XXXXXX";
    fs::path root = mkdtemp(pattern);
    std::ofstream(root / "TS.INF", std::ios::binary) << "MENUFILE=C:\\T.MNU\r\nSOUND=No\r\n";
    std::ofstream(root / "T.MNU", std::ios::binary)
        << "Tessaron-1.07\r\n\r\n1\r\nBench\r\n"
           "1 4 7 0 0 90 20 10 10 100 40 0 0 0 1 1\r\nTRIP\r\nNothing\r\nC:\\\r\ntrue\r\n\r\n";
    std::string ts = std::string(TS_SOURCE_DIR) + "/tools/ts";
    auto prepare = state.range(0) ? OwnShareEnvironment : HandOffEnvironment;
    double cycle = 0, upToKey = 0, cycleCpu = 0, upToKeyCpu = 0;
    for (auto _ : state) {
        // Z activates the item; after the restart the script is used up, so
        // the program ends with status 3 at its first wait, its first frame
        // drawn. Without Z the first program ends so.
        std::ofstream(root / "input.txt") << "";
        fs::remove(root / "input.txt.pos");
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ChildrenCpuSeconds();
        int early = RunInChild(ts, root, prepare);
        auto middle = std::chrono::steady_clock::now();
        double cpuMiddle = ChildrenCpuSeconds();
        std::ofstream(root / "input.txt") << "key Z\n";
        fs::remove(root / "input.txt.pos");
        int whole = RunInChild(ts, root, prepare);
        auto end = std::chrono::steady_clock::now();
        upToKeyCpu += cpuMiddle - cpuStart;
        cycleCpu += ChildrenCpuSeconds() - cpuMiddle;
        if (early != 3 || whole != 3) {
            state.SkipWithError("the cycle did not reach the restarted program's first wait");
            break;
        }
        double part = std::chrono::duration<double>(middle - start).count();
        double all = std::chrono::duration<double>(end - middle).count();
        upToKey += part;
        cycle += all;
        state.SetIterationTime(all);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["up_to_key_ms"] = upToKey / n * 1000;
        state.counters["key_to_frame_ms"] = (cycle - upToKey) / n * 1000;
        // The processor time of all the processes, which a busy machine
        // changes less than the wall time.
        state.counters["key_to_frame_cpu_ms"] = (cycleCpu - upToKeyCpu) / n * 1000;
    }
    fs::remove_all(root);
}
BENCHMARK(BM_HandOffCycle)
    ->ArgName("own_share")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// The baseline of the cycle: two bare process starts (/bin/true), as the
// program and the runner are two processes.
void BM_TwoBareProcessStarts(benchmark::State& state) {
    double cpuStart = ChildrenCpuSeconds();
    for (auto _ : state) {
        if (RunInChild("/bin/true", "/", nullptr) != 0 ||
            RunInChild("/bin/true", "/", nullptr) != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["cpu_ms"] =
            (ChildrenCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 1000;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoBareProcessStarts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The launch-file runner's start and end where no launch file is left.
void BM_TsrunStart(benchmark::State& state) {
    double cpuStart = ChildrenCpuSeconds();
    char pattern[] = "/tmp/tessaron-tsrun-XXXXXX";
    fs::path root = mkdtemp(pattern);
    std::string tsrun = std::string(TS_BINARY_DIR) + "/tsrun";
    for (auto _ : state) {
        if (RunInChild(tsrun, root, nullptr) != 0) {
            state.SkipWithError("tsrun failed");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["cpu_ms"] =
            (ChildrenCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 1000;
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(root);
}
BENCHMARK(BM_TsrunStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of the runner's start: /bin/true.
void BM_BareProcessStart(benchmark::State& state) {
    double cpuStart = ChildrenCpuSeconds();
    for (auto _ : state) {
        if (RunInChild("/bin/true", "/", nullptr) != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["cpu_ms"] =
            (ChildrenCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 1000;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
