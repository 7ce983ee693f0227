// The program in a real window: an X server of its own (Xvfb), the window
// back end, and clicks that reach the program as the window system's own
// events (xdotool, through the XTest extension and SDL). Skipped where Xvfb or
// xdotool is not installed (tools/install-deps installs both).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "screen/layout.h"
#include "support/e2e_drive.h"

namespace {

// The first executable of that name on the PATH, or "".
std::string FindProgram(const std::string& name) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string dir; std::getline(path, dir, ':');) {
        std::string file = dir + "/" + name;
        if (access(file.c_str(), X_OK) == 0) return file;
    }
    return "";
}

// Runs argv with DISPLAY set; its standard output, "" when it failed.
std::string Capture(const std::vector<std::string>& argv, const std::string& display) {
    int out[2];
    if (pipe(out) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "";
}

class WindowE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        std::string xvfb = FindProgram("Xvfb");
        xdotool_ = FindProgram("xdotool");
        if (xvfb.empty() || xdotool_.empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/install-deps installs them)";
        // The server names its display on the pipe once it takes clients.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        server_ = fork();
        if (server_ == 0) {
            close(ready[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            std::string fd = std::to_string(ready[1]);
            execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                  "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c;
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }
    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // The window of the program, once it is shown; "" after about 10 s.
    std::string WaitForWindow() {
        for (int i = 0; i < 500; ++i) {
            std::string id = Capture({xdotool_, "search", "--name", "^Tessaron$"}, display_);
            if (!id.empty()) return id.substr(0, id.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }

    std::string xdotool_;
    std::string display_;
    pid_t server_ = -1;
};

TEST_F(WindowE2E, ClicksInTheWindowReachTheProgram) {
    // One item at (10, 10) of the page area, 100 x 40, launching a command.
    Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\nCONFIRM=No\r\n");
    Write("TEST.MNU", "Tessaron-1.07\r\n\r\n1\r\nFirst\r\n"
                      "1 4 7 0 0 65 20 10 10 100 40 0 0 0 1 1\r\nTRIP\r\nClick me\r\nC:\\\r\n"
                      "echo clicked\r\n\r\n");
    StartedProgram program = StartProgram(std::string(TS_BINARY_DIR) + "/tessaron", root, {},
                                          {{"TS_DRIVES", "C=" + root.string()},
                                           {"TS_DISPLAY", "sdl"},
                                           {"DISPLAY", display_},
                                           {"TS_SNAPSHOT", Host("screen.png").string()}});
    std::string window = WaitForWindow();
    if (window.empty()) {
        kill(program.pid, SIGKILL);
        FinishProgram(program);
        FAIL() << "no window appeared";
    }

    // The picture fills the window at a whole factor.
    std::string geometry = Capture({xdotool_, "getwindowgeometry", window}, display_);
    std::size_t at = geometry.find("Geometry: ");
    ASSERT_NE(at, std::string::npos) << geometry;
    const int scale = std::atoi(geometry.c_str() + at + 10) / 640;
    ASSERT_GE(scale, 1);
    const screen::ScreenLayoutRecord l = screen::ComputeScreenLayout(639, 479);
    const std::string x = std::to_string((l.PageX + 60) * scale);
    const std::string y = std::to_string((l.PageY + 30) * scale);

    // A move away, then a quick click on the item: press and release come
    // together, and the press must not be lost.
    Capture({xdotool_, "mousemove", "--window", window, "5", "5"}, display_);
    Capture({xdotool_, "mousemove", "--window", window, x, y, "click", "1"}, display_);

    // The program ends once it has written the launch file; a program that
    // missed the click is ended after about 10 s.
    auto ended = [&] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(program.pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                   0 &&
               info.si_pid == program.pid;
    };
    for (int i = 0; i < 500 && !ended(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!ended()) kill(program.pid, SIGKILL);
    RunResult r = FinishProgram(program);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(Read("TS_APP.BAT").find(" /C echo clicked\r\n"), std::string::npos)
        << Read("TS_APP.BAT");
    EXPECT_TRUE(Exists("screen.png")); // the window's screen, written at the end
}

} // namespace
