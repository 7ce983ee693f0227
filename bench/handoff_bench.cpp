// The whole hand-off cycle through the start script: the key that activates
// an item, the program's end, the launch file's command (one that does
// nothing), the restart, up to the restarted program's first frame.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

static void BM_HandOffCycle(benchmark::State& state) {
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
    for (auto _ : state) {
        fs::remove(root / "input.txt.pos");
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(root.c_str()) != 0) _exit(127);
            setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
            setenv("TS_DISPLAY", "headless", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("TS_INPUT", (root / "input.txt").c_str(), 1);
            setenv("TS_BUILD", TS_BINARY_DIR, 1);
            if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout))
                _exit(127);
            execl(ts.c_str(), ts.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) {
            state.SkipWithError("the cycle did not reach the restarted program's first wait");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(root);
}
BENCHMARK(BM_HandOffCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
