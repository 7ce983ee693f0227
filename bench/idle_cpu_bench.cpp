// The processor a waiting program takes: a child process waits in GetEvent
// for 10 seconds of real time on the headless screen (the script's one line
// is "wait 10000", the clock is the host's), with the status-bar clock shown
// and the idle timer running, until the used-up script ends it with status 3.
// The child's whole-process processor time (user + system, from wait4) is
// reported against the wall time it lived.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "ui/events.h"

namespace fs = std::filesystem;

namespace {

constexpr int WaitMs = 10000;

[[noreturn]] void WaitInGetEvent(const fs::path& script) {
    setenv("TS_DISPLAY", "headless", 1);
    setenv("TS_INPUT", script.c_str(), 1);
    unsetenv("TS_CLOCK");
    unsetenv("TS_SNAPSHOT");
    unsetenv("TS_MOUSE");
    sysclock::Init();
    bios::Reset();
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    if (graph::GraphResult() != graph::grOk) std::_Exit(10);
    screen::SetDefaultSettings();
    screen::Settings.BlankInterval = 5;
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    ui::MouseStartUp();
    screen::SetMenuBar(screen::BarRun, "Idle");
    screen::DrawFrame();
    screen::MouseShow();
    for (;;) {
        std::uint8_t detail;
        ui::GetEvent(detail); // ends the process with status 3 once the script is used up
    }
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs a waiting child on the script; its processor and wall seconds. False
// when it did not end as a used-up script ends.
bool RunChild(const fs::path& script, double& cpu, double& wall) {
    fs::remove(script.string() + ".pos");
    std::fflush(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) WaitInGetEvent(script);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

} // namespace

// Counters: cpu_percent (processor time over wall time of the whole process,
// start-up included), cpu_ms, wall_ms; wait_cpu_percent leaves out what a
// child that starts the same way and ends at its first wait takes
// (start_cpu_ms).
static void BM_IdleCpuWaitingInGetEvent(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("tessaron-idle-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path idle = dir / "idle.txt";
    fs::path none = dir / "none.txt";
    std::ofstream(idle) << "wait " << WaitMs << "\n";
    std::ofstream{none}.flush();
    double cpu = 0, wall = 0, startCpu = 0, startWall = 0;
    for (auto _ : state) {
        if (!RunChild(none, startCpu, startWall) || !RunChild(idle, cpu, wall)) {
            state.SkipWithError("the waiting child did not end as a used-up script ends");
            break;
        }
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["wall_ms"] = wall * 1000;
    state.counters["start_cpu_ms"] = startCpu * 1000;
    double waitWall = wall - startWall;
    state.counters["wait_cpu_percent"] = waitWall > 0 ? 100.0 * (cpu - startCpu) / waitWall : 0;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_IdleCpuWaitingInGetEvent)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
