// A drive C: shared by several users of network mode: their settings files,
// a shared menu, the mail directory and the network's spool directory
// (TS_NETDIR), with each user's program started headless in the background
// and tsend, the administrator's console, run beside them.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/e2e_drive.h"

struct NetworkDrive : E2EDrive {
    std::string network = "netware";
    std::filesystem::path spool = root / "NET";
    std::list<Running> running; // a list: each Running stays where it is

    ~NetworkDrive() {
        // Programs a failed test left running.
        for (Running& r : running)
            if (r.pid > 0) {
                kill(r.pid, SIGKILL);
                Finish(r);
            }
    }

    // A menu file of one page with program items of 100 x 60 in a row:
    // speed key, fill colour and command each.
    struct Item {
        char key;
        int fill;
        std::string command;
    };
    static std::string MenuFile(const std::vector<Item>& items) {
        std::string m = "Tessaron-1.07\r\n\r\n1\r\nShared Menu\r\n";
        int x = 20;
        for (const auto& i : items) {
            m += "1 4 " + std::to_string(i.fill) + " 0 0 " + std::to_string(int(i.key)) + " 20 " +
                 std::to_string(x) + " 100 100 60 0 0 0 1 1\r\nTRIP\r\nItem " + i.key +
                 "\r\nC:\\\r\n" + i.command + "\r\n\r\n";
            x += 120;
        }
        return m;
    }
    // The menu file's time an hour back, so that any save of a test has a
    // time stamp of its own.
    void BackDate(const std::string& relative) const {
        std::time_t t = std::time(nullptr) - 3600;
        utimbuf times{t, t};
        ::utime(Host(relative).c_str(), &times);
    }
    // A user's settings: the shared menu, the mail directory, no sound but
    // the mail beeps, and more.
    void User(const std::string& name, const std::string& more = "") const {
        Write(name + ".INF", "MENUFILE=C:\\TS.MNU\r\nSOUND=No\r\nMAILDIR=C:\\MAIL\r\n" + more);
    }

    // The environment of a user's program: the drive, the network, the
    // user's login and machine, the input script NAME.txt, the snapshot
    // NAME.png and the speaker's log NAME.log; with a virtual clock or the
    // host's.
    std::map<std::string, std::string> Env(const std::string& name, const std::string& machine,
                                           bool virtualClock) const {
        std::map<std::string, std::string> env = {
            {"TS_DRIVES", "C=" + root.string()},
            {"TS_NETWORK", network},
            {"TS_NETDIR", spool.string()},
            {"TS_NETUSER", name},
            {"TS_MACHINE", machine},
            {"TS_INPUT", Host(name + ".txt").string()},
            {"TS_SNAPSHOT", Host(name + ".png").string()},
            {"TS_SPEAKER_LOG", Host(name + ".log").string()},
        };
        if (virtualClock) env["TS_CLOCK"] = "2026-03-02 09:15:00";
        return env;
    }

    // Starts the user's program in network mode with the script.
    Running& Start(const std::string& name, const std::string& script, const std::string& machine,
                   bool virtualClock = false, std::vector<std::string> args = {}) {
        testsupport::WriteScriptFile(Host(name + ".txt"), script);
        std::filesystem::remove(Host(name + ".log"));
        args.insert(args.begin(), {"/N", name});
        running.push_back(StartProgram(std::string(TS_BINARY_DIR) + "/tessaron", root, args,
                                       Env(name, machine, virtualClock), "", name));
        return running.back();
    }
    RunResult RunUser(const std::string& name, const std::string& script,
                      const std::string& machine, std::vector<std::string> args = {}) {
        Running& r = Start(name, script, machine, true, std::move(args));
        return Finish(r);
    }

    // tsend with the arguments, from the machine named.
    RunResult Tsend(const std::vector<std::string>& args, const std::string& machine = "CONSOLE") {
        return RunProgram(
            std::string(TS_BINARY_DIR) + "/tsend", root, args,
            {{"TS_NETWORK", network}, {"TS_NETDIR", spool.string()}, {"TS_MACHINE", machine}});
    }

    // Waits up to seconds for a file to appear; true when it did.
    static bool WaitFor(const std::filesystem::path& file, int seconds = 20) {
        for (int i = 0; i < seconds * 20; ++i) {
            if (std::filesystem::exists(file)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Lets real time pass (the programs with the host's clock go on).
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // The two-tone beeps in a speaker log.
    static int BeepsIn(const std::filesystem::path& log) {
        std::ifstream in(log);
        int n = 0;
        long start = 0, hz = 0, length = 0;
        while (in >> start >> hz >> length)
            n += hz == 840;
        return n;
    }
    // ... in a user's.
    int Beeps(const std::string& name) const { return BeepsIn(Host(name + ".log")); }
};
