/*
 * Checks the batch file C:\MENU\TS_APP.BAT that WriteLaunchFile, DosShell and Quit write, and the
 * shell name ShellName takes from COMSPEC. The fixture makes C:\WP\WP.EXE, enters C:\MENU as the
 * start directory, reads the switch /MMAIN.MNU, feeds twenty Enter keys, sets a virtual clock and
 * opens a headless screen. Each test compares the file's exact CR LF text, read back with Launch,
 * and the current directory from Current. A written file sets State.ExitRequested; a failed launch
 * clears it, records State.LaunchResult and leaves the file empty.
 */
#include "startup/launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/startup.h"
#include "support/headless_screen.h"
#include "support/input_script.h"
#include "support/temp_drive.h"
#include "support/virtual_clock.h"

using namespace startup;

namespace {

// StartDirectory C:\MENU, started with /MMAIN.MNU, COMSPEC C:\COMMAND.COM,
// PROMPT $P$G: the situation of the documented examples.
class LaunchFile : public ::testing::Test {
  protected:
    TempDrive drive;

    // Entering MENU has to come before GetCurrentDir, so the start directory is C:\MENU, and the
    // switches read here are the ones every restart line repeats.
    void SetUp() override {
        // Every error message is acknowledged with Enter; delays pass at once.
        testsupport::UseInputScript(drive.Host("input.txt"),
                                    std::vector<std::string>(20, "key Enter"));
        testsupport::UseVirtualClock("2026-03-02 09:15:00");
        setenv("COMSPEC", "C:\\COMMAND.COM", 1);
        setenv("PROMPT", "$P$G", 1);
        // Creating the program file also creates C:\WP, the directory the successful cases change
        // to, while C:\NOWHERE stays absent.
        drive.Write("WP/WP.EXE", "");
        drive.Enter("MENU");
        dos::GetCurrentDir(0, session::State.StartDirectory);
        State.LaunchBatchPath = "C:\\MENU\\TS_APP.BAT";
        const char* args[] = {"tessaron", "/MMAIN.MNU"};
        ReadSwitches(2, args);
        session::State.NetworkMode = false;
        State.ExitRequested = false;
        testsupport::InstallProgramHooks();
        ASSERT_TRUE(testsupport::OpenHeadlessGraph());
        testsupport::SetProgramScreen();
    }
    void TearDown() override {
        testsupport::CloseHeadlessGraph();
        unsetenv("TS_INPUT");
        testsupport::UseRealClock();
    }

    // Current asks GetCurrentDir for drive 0; the failure cases use it to show the directory is
    // back at C:\MENU.
    std::string Launch() { return drive.Read("MENU/TS_APP.BAT"); }
    PathText Current() {
        PathText p;
        dos::GetCurrentDir(0, p);
        return p;
    }
};

} // namespace

// Commands are split at '~' and each runs through the shell with /C; the true flag adds the PAUSE
// line, absent in the false cases below; the file ends by returning to the start directory and
// restarting with the original switches plus /X.
TEST_F(LaunchFile, ProgramItemLineByLine) {
    WriteLaunchFile(LaunchNormal, "Word", "C:\\WP", "WP~ECHO DONE", true);
    EXPECT_TRUE(State.ExitRequested);
    EXPECT_EQ(Launch(), "C:\r\n"
                        "CD C:\\WP\r\n"
                        "C:\\COMMAND /C WP\r\n"
                        "C:\\COMMAND /C ECHO DONE\r\n"
                        "C:\\COMMAND /C PAUSE\r\n"
                        "C:\r\n"
                        "CD C:\\MENU\r\n"
                        "TS /MMAIN.MNU /X\r\n");
    EXPECT_EQ(Current().view(), "C:\\MENU");
}

// LaunchNoShell runs each command directly but still pauses and returns; LaunchNoReturn writes
// only the drive, CD and command lines, with no PAUSE although the flag is true.
TEST_F(LaunchFile, NoShellAndNoReturnModes) {
    WriteLaunchFile(LaunchNoShell, "Word", "C:\\WP", "WP~ECHO DONE", true);
    EXPECT_EQ(Launch(), "C:\r\nCD C:\\WP\r\nWP\r\nECHO DONE\r\nC:\\COMMAND /C PAUSE\r\n"
                        "C:\r\nCD C:\\MENU\r\nTS /MMAIN.MNU /X\r\n");
    WriteLaunchFile(LaunchNoReturn, "Word", "C:\\WP", "WP~ECHO DONE", true);
    EXPECT_EQ(Launch(), "C:\r\nCD C:\\WP\r\nWP\r\nECHO DONE\r\n");
}

// Without TSDOS.BAT the prompt is changed, the shell is started in C:\, PROMPT is restored from
// the environment and the menu restarts; once TSDOS.BAT exists in C:\MENU the file only calls it
// from there.
TEST_F(LaunchFile, DosShellWithAndWithoutTsdos) {
    DosShell();
    EXPECT_TRUE(State.ExitRequested);
    EXPECT_EQ(Launch(), "PROMPT Type EXIT to return to Tessaron...$_$P$G\r\n"
                        "C:\r\n"
                        "CD C:\\\r\n"
                        "C:\\COMMAND\r\n"
                        "PROMPT $P$G\r\n"
                        "C:\r\n"
                        "CD C:\\MENU\r\n"
                        "TS /MMAIN.MNU /X\r\n");
    drive.Write("MENU/TSDOS.BAT", "ECHO OFF\r\n");
    DosShell();
    EXPECT_EQ(Launch(), "C:\r\nCD C:\\MENU\r\nTSDOS\r\n");
}

// Without TSEXIT.BAT the file only changes to the root; with it the file only calls it.
TEST_F(LaunchFile, QuitWithAndWithoutTsexit) {
    Quit();
    EXPECT_TRUE(State.ExitRequested);
    EXPECT_EQ(Launch(), "CD \\\r\n");
    drive.Write("MENU/TSEXIT.BAT", "ECHO BYE\r\n");
    Quit();
    EXPECT_EQ(Launch(), "TSEXIT\r\n");
}

// "A~~B" gives three commands, the middle one empty but still given its own shell line; the
// trailing backslash of the directory is kept; the restart line drops /x and /N, keeps JOHN and /P
// in order and appends /X. ReadSwitches(1, args) clears the switches, and network mode restarts
// through TNET.
TEST_F(LaunchFile, CommandSplittingAndRestartLine) {
    // No switches at all, and the /X and /N entries are never passed on.
    const char* args[] = {"tessaron", "/x", "/N", "JOHN", "/P"};
    ReadSwitches(5, args);
    WriteLaunchFile(LaunchNormal, "T", "C:\\WP\\", "A~~B", false);
    EXPECT_EQ(Launch(), "C:\r\nCD C:\\WP\\\r\nC:\\COMMAND /C A\r\nC:\\COMMAND /C \r\n"
                        "C:\\COMMAND /C B\r\nC:\r\nCD C:\\MENU\r\nTS JOHN /P /X\r\n");
    ReadSwitches(1, args);
    session::State.NetworkMode = true;
    WriteLaunchFile(LaunchNormal, "T", "C:\\WP", "A", false);
    EXPECT_NE(Launch().find("\r\nTNET /X\r\n"), std::string::npos);
}

// CR, LF and the 0x1A byte each become one blank, so "ECHO A\r\nDEL" turns into "ECHO A  DEL" with
// two blanks and everything stays on one command line.
TEST_F(LaunchFile, OutsideTextCannotAddALine) {
    WriteLaunchFile(LaunchNormal, "T", "C:\\WP", "ECHO A\r\nDEL *.*\nX\x1A", false);
    EXPECT_EQ(Launch(), "C:\r\nCD C:\\WP\r\nC:\\COMMAND /C ECHO A  DEL *.* X \r\n"
                        "C:\r\nCD C:\\MENU\r\nTS /MMAIN.MNU /X\r\n");
}

TEST_F(LaunchFile, FailuresLeaveTheUserInTheMenu) {
    struct Case {
        const char* directory;
        const char* commands;
        int result;
    };
    const Case cases[] = {
        {"C:\\NOWHERE", "WP", 3}, // the item's directory does not exist
        {"Q:\\DATA", "WP", 15},   // its drive is not mapped
        {"C:\\WP", "", 254},      // nothing to run
    };
    for (const auto& c : cases) {
        // Set beforehand so the check below shows that a failure clears it.
        State.ExitRequested = true;
        WriteLaunchFile(LaunchNormal, "T", c.directory, c.commands, false);
        EXPECT_EQ(State.LaunchResult, c.result) << c.directory;
        EXPECT_FALSE(State.ExitRequested) << c.directory;
        EXPECT_EQ(Launch(), "") << c.directory; // the file stays empty
        EXPECT_EQ(Current().view(), "C:\\MENU");
    }
}

// A directory under the file's name makes writing fail: Quit still sets ExitRequested with a
// nonzero LaunchResult, while an item launch clears it.
TEST_F(LaunchFile, QuitEndsEvenWhenTheFileCannotBeWritten) {
    // The launch file's name is taken by a directory.
    std::filesystem::create_directory(drive.Host("MENU/TS_APP.BAT"));
    Quit();
    EXPECT_NE(State.LaunchResult, 0);
    EXPECT_TRUE(State.ExitRequested);
    WriteLaunchFile(LaunchNormal, "T", "C:\\WP", "WP", false);
    EXPECT_FALSE(State.ExitRequested);
}

// Blanks around an item's directory: the drive and CD lines are those of the
// directory that was checked.
TEST_F(LaunchFile, DirectoryWithBlanksAroundIt) {
    // The blanks are trimmed, giving "C:" and "CD C:\WP"; the first 14 characters are exactly
    // those two lines with their CR LF.
    WriteLaunchFile(LaunchNormal, "T", "  C:\\WP ", "WP", false);
    EXPECT_EQ(Launch().substr(0, 14), "C:\r\nCD C:\\WP\r\n");
}

TEST_F(LaunchFile, DefaultItemDirectoryForItemsWithoutOne) {
    screen::Settings.DefaultItemDirectory = "C:\\WP";
    // An empty directory falls back to Settings.DefaultItemDirectory.
    WriteLaunchFile(LaunchNormal, "T", "", "WP", false);
    EXPECT_EQ(Launch().substr(0, 14), "C:\r\nCD C:\\WP\r\n");
}

TEST(Shell, NameIsComspecWithoutTheExtensionOfItsLastPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\DOS\\COMMAND.COM", "C:\\DOS\\COMMAND"},     {"C:\\4DOS", "C:\\4DOS"},
        {"C:\\DOS.6\\COMMAND.COM", "C:\\DOS.6\\COMMAND"}, // a dot in a directory stays
        {"C:\\DOS.6\\SHELL", "C:\\DOS.6\\SHELL"},         {"COMMAND.COM", "COMMAND"},
    };
    // COMSPEC is overwritten on each pass and stays set to the last case afterwards.
    for (auto [comspec, shell] : cases) {
        setenv("COMSPEC", comspec, 1);
        EXPECT_EQ(ShellName().view(), shell) << comspec;
    }
}
