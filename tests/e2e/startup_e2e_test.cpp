// The real program, started headless with a script in a temporary drive C:.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/e2e_drive.h"

namespace fs = std::filesystem;

namespace {

class StartE2E : public ::testing::Test, protected E2EDrive {};

// Width and height of a PNG file, 0 when it cannot be read.
std::pair<int, int> PngSize(const fs::path& file) {
    Picture p;
    p.Load(file);
    return {p.width, p.height};
}

} // namespace

TEST_F(StartE2E, EscEndsCleanlyAndWritesTheSettings) {
    Write("TS.INF", "PAGE=3\r\nPDOS=Open\r\nMILITARYTIME=Yes\r\n");
    // A restart on page 3: the first Esc goes to page 1, the second quits.
    RunResult r = RunScript({"/X"}, "wait 200\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TS_APP.BAT"), "CD \\\r\n");
    std::string settings = Read("TS.INF");
    EXPECT_NE(settings.find("PAGE=1\r\nPREVPAGE=3\r\n"), std::string::npos);
    EXPECT_NE(settings.find("MILITARYTIME=Yes\r\n"), std::string::npos);
    EXPECT_NE(settings.find("PDOS=$argon2"), std::string::npos);
    EXPECT_EQ(settings.find("Open"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "TS.$$$"));
    EXPECT_EQ(PngSize(root / "screen.png"), std::make_pair(640, 480));
}

TEST_F(StartE2E, FreshStartSavesPageOne) {
    Write("TS.INF", "PAGE=3\r\n");
    RunResult r = RunScript({}, "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(Read("TS.INF").find("PAGE=1\r\n"), std::string::npos);
}

TEST_F(StartE2E, ScriptUsedUpEndsWithStatus3AndASnapshot) {
    RunResult r = RunScript({"/G3.1"}, "wait 100\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(PngSize(root / "screen.png"), std::make_pair(640, 350));
}

TEST_F(StartE2E, FailuresAtStartEndWithTheirMessageAndExitCode0) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"/G99.0"}, "Graphics driver not found!\n"},
        {{"/UNOSUCH"}, "Error installing NOSUCH graphics driver!\n"},
        {{"/N", "..\\X"}, "Invalid user name: ..\\X\n"},
        {{"/N"}, "A user name is needed in network mode!\n"},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript(c.args, "key Esc\n");
        EXPECT_EQ(r.status, 0) << c.message;
        EXPECT_EQ(r.out, c.message);
        // Nothing was written: no settings file, no launch file.
        EXPECT_FALSE(fs::exists(root / "TS.INF")) << c.message;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

TEST_F(StartE2E, NetworkModeUsesTheUsersOwnSettingsFile) {
    RunResult r = RunScript({"/N", "mary"}, "key Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(root / "MARY.INF"));
    EXPECT_FALSE(fs::exists(root / "TS.INF"));
}

TEST_F(StartE2E, MenuSwitchNameFollowsTheDosNameRules) {
    // A trailing dot means no extension, and a name is cut to 8.3, when
    // the menu file is named on the command line as anywhere else.
    CopyDemo();
    std::string menu = Read("TS.MNU");
    fs::remove(root / "TS.MNU");
    Write("GOOD", menu);
    Write("LONGMENU.MNU", menu);
    for (const char* arg : {"/MGOOD.", "/MLONGMENUS.MNU"}) {
        // The demo's speed key A goes to page 2 of a loaded menu.
        RunResult r = RunScript({arg}, "wait 100\nkey A\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << arg;
        EXPECT_EQ(SavedPage(), 2) << arg;
    }
}
