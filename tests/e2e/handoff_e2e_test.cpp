// The hand-off through the start script: an item's commands really run in its
// directory, and the program comes back on the page that was shown.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/e2e_drive.h"

namespace {

struct TestItem {
    int page;
    char key;
    std::string directory, command, password = {};
    int pause = 0;
};

// A menu of two pages with one program item per entry, 100x40 each, in a row.
std::string MenuFile(const std::vector<TestItem>& items) {
    std::string m = "Tessaron-1.07\r\n\r\n2\r\nFirst\r\nSecond\r\n";
    int x = 10;
    for (const auto& i : items) {
        m += std::to_string(i.page) + " 4 7 0 0 " + std::to_string(int(i.key)) + " 20 " +
             std::to_string(x) + " 100 100 40 " + std::to_string(i.pause) + " " +
             (i.password.empty() ? "0" : "1") + " 0 1 1\r\nTRIP\r\nItem " + i.key + "\r\n" +
             i.directory + "\r\n" + i.command + "\r\n" + i.password + "\r\n";
        x += 110;
    }
    return m;
}

class HandOffE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        Write("WORK/KEEP.TXT", "");
        Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\n");
    }
    void Menu(const std::vector<TestItem>& items) { Write("TEST.MNU", MenuFile(items)); }
};

} // namespace

TEST_F(HandOffE2E, CommandRunsInItsDirectoryAndTheMenuComesBackOnItsPage) {
    Menu({{2, 'M', "C:\\WORK", "echo run >> LOG.TXT"}});
    // /MTEST.MNU is passed on by the restart line; the second M runs from the
    // restarted program, on page 2 again.
    RunResult r = RunThroughTs({"/MTEST.MNU"}, "key PgDn\nkey M\nwait 100\nsnapshot back.png\n"
                                               "key M\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("WORK/LOG.TXT"), "run\nrun\n");
    EXPECT_TRUE(Exists("back.png"));
    EXPECT_EQ(SavedPage(), 2);
    EXPECT_FALSE(Exists("TS_APP.BAT")); // a launch file runs once
}

TEST_F(HandOffE2E, ByeDoesNotComeBackAndNoShellRunsCommandsAsTheyAre) {
    Menu({{1, 'B', "C:\\WORK", "echo bye > BYE.TXT !BYE"},
          {1, 'N', "C:\\WORK", "echo $0 > NS.TXT!NOSHELL"}});
    RunResult r = RunThroughTs({}, "key B\nwait 100\nsnapshot never.png\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("WORK/BYE.TXT"), "bye\n");
    EXPECT_FALSE(Exists("never.png"));

    r = RunThroughTs({}, "key N\nwait 100\nsnapshot back.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Read("WORK/NS.TXT").empty());
    EXPECT_TRUE(Exists("back.png"));
}

TEST_F(HandOffE2E, PauseWaitsForAKeyBeforeComingBack) {
    Menu({{1, 'P', "C:\\WORK", "echo paused", "", 1}});
    RunResult r = RunThroughTs({}, "key P\nwait 100\nsnapshot back.png\nkey Alt-X\n", "x");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("paused\nPress any key to continue"), std::string::npos) << r.out;
    EXPECT_TRUE(Exists("back.png"));
}

TEST_F(HandOffE2E, DosShellWithAndWithoutTsdos) {
    Menu({});
    RunResult r = RunThroughTs({}, "key Alt-O\nwait 100\nsnapshot back.png\nkey Alt-X\n",
                               "touch SHELL.TXT\necho \"$PROMPT\" > PROMPT.TXT\nexit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Exists("SHELL.TXT")); // the shell ran in C:\ .
    EXPECT_EQ(Read("PROMPT.TXT"), "Type EXIT to return to Tessaron...$_$P$G\n");
    EXPECT_TRUE(Exists("back.png"));

    Write("TSDOS.BAT", "echo tsdos > TSDOS.TXT\r\n");
    r = RunThroughTs({}, "key Alt-O\nwait 100\nsnapshot never.png\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TSDOS.TXT"), "tsdos\n");
    EXPECT_FALSE(Exists("never.png"));
}

TEST_F(HandOffE2E, QuitWithAndWithoutTsexit) {
    Menu({});
    RunResult r = RunThroughTs({}, "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Write("TSEXIT.BAT", "echo done > EXIT.TXT\r\n");
    r = RunThroughTs({}, "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("EXIT.TXT"), "done\n");
}

TEST_F(HandOffE2E, ParameterPromptAnsweredOrCancelled) {
    Menu({{1, 'Q', "C:\\WORK", "echo [Your name^Ann] > NAME.TXT"}});
    RunResult r = RunThroughTs({}, "key Q\nwait 100\nkey Esc\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Exists("WORK/NAME.TXT")); // Esc cancelled the launch

    r = RunThroughTs({}, "key Q\nwait 100\nkey End\ntype ette\nkey Enter\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("WORK/NAME.TXT"), "Annette\n");
}

// An answer is data for the command: whatever would start a second command,
// redirect or expand is refused, and nothing runs.
TEST_F(HandOffE2E, AnswersCannotAddCommandsOrRedirect) {
    Menu({{1, 'Q', "C:\\WORK", "echo [Argument] > OUT.TXT"}});
    for (const char* answer :
         {"x; echo INJECTED > inj.txt", "S1 | ECHO piped>C:\\PIPED.TXT", "S1 >C:\\REDIR.TXT",
          "50%OFF", "$(touch DOLLAR.TXT)", "`touch TICK.TXT`"}) {
        std::remove((root / "input.txt.pos").c_str());
        // The refusal is read, the prompt comes back, Esc cancels the launch.
        RunResult r = RunThroughTs({}, std::string("key Q\nwait 100\ntype ") + answer +
                                           "\nkey Enter\nwait 100\nkey Enter\nwait 100\n"
                                           "key Esc\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << answer;
        std::vector<std::string> made;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            std::string n = e.path().filename().string();
            if (n != "WORK" && n != "KEEP.TXT" && n != "TS.INF" && n != "TEST.MNU" &&
                n != "TS_APP.BAT" && n.rfind("input.txt", 0) != 0)
                made.push_back(n);
        }
        EXPECT_TRUE(made.empty()) << answer << ": " << made.front();
    }
}

// An item directory written with blanks before it runs on its own drive, and
// a command interpreter in a directory with a dot in its name still runs the
// commands.
TEST_F(HandOffE2E, DriveOfADirectoryWithBlanksAndAShellInADottedDirectory) {
    Write("DDRIVE/DAPP/KEEP.TXT", "");
    Menu({{1, 'D', "  D:\\DAPP", "pwd > WHERE.TXT"}});
    RunResult r =
        RunThroughTs({}, "key D\nwait 100\nkey Alt-X\n", "",
                     {{"TS_DRIVES", "C=" + root.string() + ";D=" + (root / "DDRIVE").string()},
                      {"COMSPEC", "C:\\DOS.6\\COMMAND.COM"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DDRIVE/DAPP/WHERE.TXT"), (root / "DDRIVE/DAPP").string() + "\n");
}

TEST_F(HandOffE2E, WrongPasswordRefusesTheLaunch) {
    Menu({{1, 'K', "C:\\WORK", "touch OPENED.TXT", "OPEN"}});
    RunResult r = RunThroughTs({}, "key K\nwait 100\ntype WRONG\nkey Enter\nwait 100\nkey Esc\n"
                                   "key Esc\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Exists("WORK/OPENED.TXT"));

    r = RunThroughTs({}, "key K\nwait 100\ntype OPEN\nkey Enter\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Exists("WORK/OPENED.TXT"));
}

TEST_F(HandOffE2E, BadDirectoryOrDriveKeepsTheUserInTheMenu) {
    Menu({{1, 'X', "C:\\NOWHERE", "touch X.TXT"}, {1, 'Y', "Q:\\", "touch Y.TXT"}});
    RunResult r = RunThroughTs({}, "key X\nwait 100\nsnapshot path.png\nkey Enter\nkey Y\n"
                                   "wait 100\nkey Enter\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Exists("path.png"));
    EXPECT_FALSE(Exists("X.TXT"));
    EXPECT_FALSE(Exists("Y.TXT"));
    EXPECT_EQ(Read("input.txt.pos"), "8\n"); // every line was used by the one program run
}

// Started from a desktop (no terminal, a display), a launch that runs
// something runs in a terminal window, here a stand-in that returns at once
// as some terminals do; the menu comes back through the start script. Quit
// runs nothing and opens no terminal.
TEST_F(HandOffE2E, FromADesktopALaunchRunsInATerminalWindow) {
    Menu({{1, 'M', "C:\\WORK", "echo run >> LOG.TXT", "", 1}});
    Write("FAKETERM", "#!/bin/sh\n"
                      "echo \"$*\" >> \"$0.LOG\"\n"
                      "shift\n"
                      "\"$@\" >> \"$0.OUT\" 2>&1 &\n");
    std::filesystem::permissions(Host("FAKETERM"), std::filesystem::perms::owner_all);
    RunResult r = RunThroughTs({}, "key M\nwait 100\nsnapshot back.png\nkey Alt-X\n", "",
                               {{"DISPLAY", ":99"}, {"TERMINAL", Host("FAKETERM").string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("WORK/LOG.TXT"), "run\n");
    EXPECT_TRUE(Exists("back.png"));
    std::string uses = Read("FAKETERM.LOG");
    EXPECT_EQ(uses.rfind("-e env TS_HANDBACK=", 0), 0u) << uses;
    EXPECT_EQ(std::count(uses.begin(), uses.end(), '\n'), 1) << uses;
    // The launch's pause showed in the terminal, not in the script's output.
    EXPECT_NE(Read("FAKETERM.OUT").find("Press any key"), std::string::npos);
    EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << r.out;
}

namespace {

// The shared libraries an executable names (DT_NEEDED of its ELF file).
std::vector<std::string> NeededLibraries(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> needed;
    if (image.size() < sizeof(Elf64_Ehdr)) return needed;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNAMIC) continue;
        const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto* entry =
            reinterpret_cast<const Elf64_Dyn*>(image.data() + sections[i].sh_offset);
        for (; entry->d_tag != DT_NULL; ++entry)
            if (entry->d_tag == DT_NEEDED) needed.emplace_back(strings + entry->d_un.d_val);
    }
    return needed;
}

} // namespace

// The launch-file runner starts for every launch: it loads only what it uses,
// neither the window and sound library nor the program's others.
TEST(Runner, LoadsNoLibraryItDoesNotUse) {
    std::vector<std::string> needed = NeededLibraries(std::string(TS_BINARY_DIR) + "/tsrun");
    ASSERT_FALSE(needed.empty());
    for (const std::string& library : needed)
        for (const char* unused : {"libSDL2", "libsodium", "libpng"})
            EXPECT_EQ(library.find(unused), std::string::npos) << library;
}

// tools/install-desktop: a desktop entry that starts the start script in the
// start directory, and an icon the program drew, a button of its own.
TEST(DesktopEntry, StartsTheStartScriptWithAnIconTheProgramDrew) {
    E2EDrive drive;
    drive.Write("START/TS.INF", "SOUND=No\r\n");
    std::string data = drive.Host("DATA").string();
    RunResult r = RunProgram(
        std::string(TS_SOURCE_DIR) + "/tools/install-desktop", drive.root,
        {drive.Host("START").string()},
        {{"XDG_DATA_HOME", data}, {"HOME", drive.root.string()}, {"TS_BUILD", TS_BINARY_DIR}});
    ASSERT_EQ(r.status, 0) << r.out;
    std::string entry = drive.Read("DATA/applications/tessaron.desktop");
    const std::string start = drive.Host("START").string();
    for (std::string line : {std::string("[Desktop Entry]\n"), std::string("\nType=Application\n"),
                             "\nExec=env \"TS_DRIVES=C=" + start + "\" \"TS_BUILD=" +
                                 TS_BINARY_DIR + "\" \"" + TS_SOURCE_DIR + "/tools/ts\"\n",
                             "\nPath=" + start + "\n", std::string("\nIcon=tessaron\n"),
                             std::string("\nTerminal=false\n")})
        EXPECT_NE(entry.find(line), std::string::npos) << line << "in:\n" << entry;

    Picture icon;
    ASSERT_TRUE(icon.Load(drive.Host("DATA/icons/hicolor/64x64/apps/tessaron.png")));
    EXPECT_EQ(icon.width, 64);
    EXPECT_EQ(icon.height, 64);
    // A blue button with a white label: the fill below the label is blue
    // and covers much of it, and the label is white.
    const std::array<std::uint8_t, 3> fill = icon.At(32, 60), white = {255, 255, 255};
    EXPECT_TRUE(fill[2] > 100 && fill[0] < 50 && fill[1] < 50)
        << int(fill[0]) << "," << int(fill[1]) << "," << int(fill[2]);
    int fills = 0, whites = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            fills += icon.At(x, y) == fill;
            whites += icon.At(x, y) == white;
        }
    EXPECT_GT(fills, 64 * 64 / 3);
    EXPECT_GT(whites, 64);
}

// A start directory whose name the entry's Exec line would read as more than
// a path (a quote, "$", "%", a backslash) is refused, and nothing is written.
TEST(DesktopEntry, RefusesADirectoryTheEntryWouldMisread) {
    E2EDrive drive;
    for (const char* name : {"A$HOME", "B%f", "C\"D", "E\\F", "G`id`"}) {
        SCOPED_TRACE(name);
        drive.Write(std::string(name) + "/TS.INF", "SOUND=No\r\n");
        RunResult r = RunProgram(std::string(TS_SOURCE_DIR) + "/tools/install-desktop", drive.root,
                                 {drive.Host(name).string()},
                                 {{"XDG_DATA_HOME", drive.Host("DATA").string()},
                                  {"HOME", drive.root.string()},
                                  {"TS_BUILD", TS_BINARY_DIR}});
        EXPECT_NE(r.status, 0);
        EXPECT_FALSE(drive.Exists("DATA/applications/tessaron.desktop"));
    }
}
