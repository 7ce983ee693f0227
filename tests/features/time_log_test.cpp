// The time log: one line per launch and per return, appended to the log
// file without touching the lines before; nothing with KEEPLOG off.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/session.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "support/temp_drive.h"
#include "support/virtual_clock.h"

namespace {

class TimeLog : public ::testing::Test {
  protected:
    TempDrive drive;

    void SetUp() override {
        drive.Enter("MENU");
        unsetenv("TESSARON");
        testsupport::UseVirtualClock("2026-03-02 09:15:40");
        screen::SetDefaultSettings();
        screen::Settings.KeepLog = true;
        session::State.StartDirectory = "C:\\MENU";
        startup::State.UserName = "JOHN";
    }
    void TearDown() override {
        screen::SetDefaultSettings();
        startup::State.UserName.clear();
        unsetenv("TESSARON");
        testsupport::UseRealClock();
    }
};

} // namespace

// An existing log keeps its lines; a launch and a return add one line each.
TEST_F(TimeLog, AppendsToTheExistingLog) {
    const std::string first = "2026-03-01 17:00 MARY     Launch Games\r\n";
    drive.Write("MENU/TSLOG.TXT", first);
    features::WriteTimeLog(1, "Word Processor");
    features::WriteTimeLog(2, "");
    EXPECT_EQ(drive.Read("MENU/TSLOG.TXT"),
              first + "2026-03-02 09:15 JOHN     Launch Word Processor\r\n"
                      "2026-03-02 09:15 JOHN     Return\r\n");
}

// KEEPLOG off writes nothing, not even an empty file.
TEST_F(TimeLog, KeepLogOffWritesNothing) {
    screen::Settings.KeepLog = false;
    features::WriteTimeLog(1, "Word Processor");
    features::WriteTimeLog(2, "");
    EXPECT_FALSE(std::filesystem::exists(drive.Host("MENU/TSLOG.TXT")));

    drive.Write("MENU/TSLOG.TXT", "old\r\n");
    features::WriteTimeLog(1, "Word Processor");
    EXPECT_EQ(drive.Read("MENU/TSLOG.TXT"), "old\r\n");
}

// A missing log is created; the new line stands on its own after a last
// line without CR LF, and a Ctrl-Z that ends the file is written over.
TEST_F(TimeLog, EndsOfTheFile) {
    const std::string line = "2026-03-02 09:15 JOHN     Launch Calc\r\n";
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        std::string after;
    };
    const Case cases[] = {
        {"missing", nullptr, line},
        {"empty", "", line},
        {"no line end", "old", "old\r\n" + line},
        {"Ctrl-Z", "old\r\n\x1A", "old\r\n" + line},
        {"Ctrl-Z alone", "\x1A", line},
        {"Ctrl-Z after an open line", "old\x1A", "old\r\n" + line},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(drive.Host("MENU/TSLOG.TXT"));
        if (c.before) drive.Write("MENU/TSLOG.TXT", c.before);
        features::WriteTimeLog(1, "Calc");
        EXPECT_EQ(drive.Read("MENU/TSLOG.TXT"), c.after) << c.name;
    }
}

// LOGFILE names the log; a name without a directory lies in the program
// directory (TESSARON, else the start directory).
TEST_F(TimeLog, WhereTheLogLies) {
    screen::Settings.LogFile = "USE.LOG";
    features::WriteTimeLog(2, "");
    EXPECT_TRUE(std::filesystem::exists(drive.Host("MENU/USE.LOG")));

    std::filesystem::create_directories(drive.Host("LOGS"));
    screen::Settings.LogFile = "C:\\LOGS\\USE.LOG";
    features::WriteTimeLog(2, "");
    EXPECT_EQ(drive.Read("LOGS/USE.LOG"), "2026-03-02 09:15 JOHN     Return\r\n");

    std::filesystem::create_directories(drive.Host("PROG"));
    setenv("TESSARON", "C:\\PROG", 1);
    screen::Settings.LogFile.clear();
    features::WriteTimeLog(2, "");
    EXPECT_TRUE(std::filesystem::exists(drive.Host("PROG/TSLOG.TXT")));
}

// Names and titles are fields of one line: a title's "~" line breaks and any
// control characters become blanks; no user name is "-".
TEST_F(TimeLog, OneLineWhateverTheTitle) {
    startup::State.UserName.clear();
    features::WriteTimeLog(1, "Games~and more");
    features::WriteTimeLog(1, "Evil\r\n2026-01-01 00:00 ROOT     Launch x\x1A");
    EXPECT_EQ(drive.Read("MENU/TSLOG.TXT"),
              "2026-03-02 09:15 -        Launch Games and more\r\n"
              "2026-03-02 09:15 -        Launch Evil  2026-01-01 00:00 ROOT     Launch x\r\n");
}

// Users who launch at the same moment each get their line, whole: several
// processes appending at once lose no line and split none.
TEST_F(TimeLog, ManyUsersAtOnceLoseAndSplitNoLine) {
    constexpr int Users = 6;
    constexpr int LinesEach = 1000;
    drive.Write("MENU/TSLOG.TXT", "2026-03-01 17:00 MARY     Launch Games\x1A");
    // The users start together once all are there.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int u = 0; u < Users; ++u) {
        pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            char c;
            if (read(start[0], &c, 1) != 0) _exit(2);
            startup::State.UserName = ("USER" + std::to_string(u)).c_str();
            for (int n = 0; n < LinesEach; ++n)
                features::WriteTimeLog(1, "Task " + std::to_string(n));
            _exit(0);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string log = drive.Read("MENU/TSLOG.TXT");
    std::istringstream in(log);
    std::set<std::string> seen;
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        if (lines == 0) {
            EXPECT_EQ(line, "2026-03-01 17:00 MARY     Launch Games\r");
            continue;
        }
        ASSERT_EQ(line.substr(0, 17), "2026-03-02 09:15 ") << "line " << lines << ": " << line;
        ASSERT_EQ(line.back(), '\r') << line;
        EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
    }
    EXPECT_EQ(lines, 1 + Users * LinesEach);
    for (int u = 0; u < Users; ++u)
        for (int n = 0; n < LinesEach; ++n) {
            std::string user = "USER" + std::to_string(u);
            user.resize(8, ' ');
            EXPECT_EQ(
                seen.count("2026-03-02 09:15 " + user + " Launch Task " + std::to_string(n) + "\r"),
                1u)
                << user << n;
        }
}
