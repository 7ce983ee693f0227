// Network mode: the periodic network check with nothing new (what every
// program pays every five seconds), a message sent and taken through the
// spool directory, and a time-log line appended, on a temporary directory.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/session.h"
#include "network/network.h"
#include "platform/dos/dos.h"
#include "platform/net/net.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"

namespace {

// A fixture that maps drive C: to a fresh temporary directory holding MAIL, sets the network
// environment, and starts network mode for ANN. Its destructor stops the network before shutting
// net down and resetting state.
struct BenchNetwork {
    std::filesystem::path root;
    BenchNetwork() {
        char pattern[] = "/tmp/tessaron-bench-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root / "MAIL");
        // These variables are set before the Init calls below, which run after them.
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        setenv("TS_NETDIR", (root / "NET").c_str(), 1);
        setenv("TS_NETWORK", "netware", 1);
        setenv("TS_NETUSER", "ANN", 1);
        dos::Init();
        net::Init();
        network::ResetState();
        network::ProgramStart();
        screen::SetDefaultSettings();
        screen::Settings.MailDirectory = "C:\\MAIL";
        screen::Settings.BeepOnMail = false;
        session::State.NetworkMode = true;
        // NetworkStart comes last, once the settings and NetworkMode are in place.
        network::NetworkStart("ANN");
    }
    ~BenchNetwork() {
        network::NetworkStop();
        net::Shutdown();
        network::ResetState();
        session::Reset();
        // TS_DRIVES stays set, and the next fixture overwrites it because setenv is called with
        // overwrite 1.
        for (const char* v : {"TS_NETDIR", "TS_NETWORK", "TS_NETUSER"})
            unsetenv(v);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_NetworkCheckNothingNew(benchmark::State& state) {
    BenchNetwork net;
    // Nothing is ever sent here, so every call finds nothing new.
    for (auto _ : state)
        benchmark::DoNotOptimize(network::NetworkCheck());
}
BENCHMARK(BM_NetworkCheckNothingNew)->Unit(benchmark::kMicrosecond);

void BM_BroadcastSentAndTaken(benchmark::State& state) {
    BenchNetwork net;
    std::array<std::uint8_t, 256> results{};
    const std::uint8_t to[] = {1, 1};
    PromptText text;
    for (auto _ : state) {
        network::SendBroadcast("The server goes down at noon", to, results);
        // Each iteration takes a message right after sending one, so every send is paired with a
        // take in the same iteration.
        network::GetBroadcast(text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BroadcastSentAndTaken)->Unit(benchmark::kMicrosecond);

void BM_TimeLogLineAppended(benchmark::State& state) {
    BenchNetwork net;
    screen::Settings.KeepLog = true;
    screen::Settings.LogFile = "C:\\TSLOG.TXT";
    startup::State.UserName = "ANN";
    for (auto _ : state)
        features::WriteTimeLog(1, "Word Processor");
    // Only UserName is cleared here, so the ANN name does not carry over to later benchmarks
    // through the global.
    startup::State.UserName.clear();
}
BENCHMARK(BM_TimeLogLineAppended)->Unit(benchmark::kMicrosecond);

} // namespace
