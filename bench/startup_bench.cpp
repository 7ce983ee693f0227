// Start-up and the settings file.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "features/settings_file.h"
#include "platform/dos/dos.h"
#include "screen/settings.h"
#include "startup/globals.h"

namespace fs = std::filesystem;

namespace {

struct BenchDrive {
    fs::path root;
    BenchDrive() {
        char pattern[] = "/tmp/tessaron-bench-XXXXXX";
        root = mkdtemp(pattern);
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        fs::current_path(root);
        dos::Init();
    }
    ~BenchDrive() {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(root, ec);
    }
};

void SettingsWithPasswords() {
    screen::SetDefaultSettings();
    startup::State.MenuFileName = "C:\\MENUS\\MAIN.MNU";
    features::ParseSettings("PDOS=Secret\r\nPEXIT=Other\r\n");
    features::FormatSettings(); // hashes the two passwords once
}

} // namespace

// Formatting and parsing the whole settings text, passwords already hashed.
static void BM_SettingsFormatAndParse(benchmark::State& state) {
    SettingsWithPasswords();
    for (auto _ : state) {
        std::string text = features::FormatSettings();
        features::ParseSettings(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsFormatAndParse);

// Writing the settings file atomically and reading it back, on the host disk.
static void BM_SettingsWriteAndRead(benchmark::State& state) {
    BenchDrive drive;
    SettingsWithPasswords();
    for (auto _ : state) {
        features::WriteSettingsFile("C:\\TS.INF");
        features::ReadSettingsFile("C:\\TS.INF");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsWriteAndRead);

// The whole process from exec to its first wait for input, headless, on the
// demo installation: the script is empty, so the program ends with status 3
// when it first waits, its first frame drawn.
static void BM_StartToFirstFrame(benchmark::State& state) {
    BenchDrive drive;
    fs::copy(fs::path(TS_SOURCE_DIR) / "demo", drive.root, fs::copy_options::recursive);
    std::ofstream(drive.root / "empty.txt");
    std::string program = std::string(TS_BINARY_DIR) + "/tessaron";
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("TS_DISPLAY", "headless", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("TS_INPUT", (drive.root / "empty.txt").c_str(), 1);
            if (chdir(drive.root.c_str()) != 0) _exit(127);
            if (!freopen("/dev/null", "w", stderr)) _exit(127);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) {
            state.SkipWithError("tessaron did not reach its first wait");
            break;
        }
        fs::remove(drive.root / "empty.txt.pos");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
