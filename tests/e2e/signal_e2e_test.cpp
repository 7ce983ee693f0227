// Signals: SIGINT, SIGTERM and SIGHUP end the program as Quit does, without
// asking, wherever it waits for input: the settings written, the launch file
// as for Quit, exit code 0; through the start script its loop ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/e2e_drive.h"

namespace {

class SignalE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\n");
        // Two pages with an item each, so that PgDn moves to page 2.
        Write("TEST.MNU", "Tessaron-1.07\r\n\r\n2\r\nFirst\r\nSecond\r\n"
                          "1 4 7 0 0 65 20 10 10 100 40 0 0 0 1 1\r\nTRIP\r\nOne\r\nC:\\\r\n"
                          "true\r\n\r\n"
                          "2 4 7 0 0 66 20 10 10 100 40 0 0 0 1 1\r\nTRIP\r\nTwo\r\nC:\\\r\n"
                          "true\r\n\r\n");
    }

    // Starts program (tessaron, or the start script with its process group)
    // on the script, on the host's clock, so that the script's last line, a
    // long wait, really waits; sends the signal once that line is taken.
    RunResult RunAndSignal(const std::string& program, const std::string& script, int signal,
                           bool group) {
        testsupport::WriteScriptFile(Host("input.txt"), script);
        std::map<std::string, std::string> env = {
            {"TS_DRIVES", "C=" + root.string()},
            {"TS_INPUT", Host("input.txt").string()},
            {"TS_BUILD", TS_BINARY_DIR},
        };
        StartedProgram started = StartProgram(program, root, {}, env, "", "", group);
        int lines = 0;
        for (char c : script)
            lines += c == '\n';
        std::string taken = std::to_string(lines) + "\n";
        // The position is written as the line is taken; the run ends by itself
        // when the wait is over, so this loop ends too.
        while (Read("input.txt.pos") != taken && waitpid(started.pid, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(group ? -started.pid : started.pid, signal);
        return FinishProgram(started);
    }
};

TEST_F(SignalE2E, EachSignalEndsTheProgramAsQuitDoesWhereverItWaits) {
    struct Case {
        int signal;
        const char* where;
        const char* script;
    };
    const Case cases[] = {
        {SIGINT, "main loop", "key PgDn\nwait 20000\n"},
        {SIGTERM, "main loop", "key PgDn\nwait 20000\n"},
        {SIGHUP, "main loop", "key PgDn\nwait 20000\n"},
        // The Quit question stays unanswered.
        {SIGINT, "dialog", "key PgDn\nkey Alt-X\nwait 20000\n"},
        {SIGTERM, "dialog", "key PgDn\nkey Alt-X\nwait 20000\n"},
        {SIGHUP, "dialog", "key PgDn\nkey Alt-X\nwait 20000\n"},
    };
    std::string program = std::string(TS_BINARY_DIR) + "/tessaron";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " in the " + c.where);
        std::filesystem::remove(Host("TS_APP.BAT"));
        // With CONFIRM on, Alt-X asks its question and waits for the answer.
        Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\nCONFIRM=Yes\r\n");
        RunResult r = RunAndSignal(program, c.script, c.signal, false);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Read("TS_APP.BAT"), "CD \\\r\n");
        EXPECT_EQ(SavedPage(), 2); // the settings of this run were written
        EXPECT_NE(Read("TS.INF").find("MENUFILE=C:\\TEST.MNU\r\n"), std::string::npos);
    }
}

// A terminal's signal reaches the start script and the program alike: the
// program ends as Quit does and the script runs the Quit launch file, which
// ends its loop through TSEXIT.BAT.
TEST_F(SignalE2E, StartScriptEndsItsLoopWhenItsProcessGroupIsSignalled) {
    Write("TSEXIT.BAT", "echo done > EXIT.TXT\r\n");
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove(Host("EXIT.TXT"));
        RunResult r = RunAndSignal(std::string(TS_SOURCE_DIR) + "/tools/ts",
                                   "key PgDn\nwait 20000\n", signal, true);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Read("EXIT.TXT"), "done\n");
        EXPECT_EQ(SavedPage(), 2);
    }
}

} // namespace
