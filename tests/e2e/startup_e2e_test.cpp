// The real program, started headless with a script in a temporary drive C:.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
        // Both modes; the name is named whole.
        {{"a&id"}, "Invalid user name: a&id\n"},
        {{"/N", "averyveryverylongname"}, "Invalid user name: averyveryverylongname\n"},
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

// Network mode without a name asks for it; a name that cannot name a file is
// refused and asked for again, and Esc ends the start without a name.
TEST_F(StartE2E, NetworkModeWithoutANameAsksForIt) {
    RunResult r = RunScript({"/N"}, "wait 100\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "A user name is needed in network mode!\n");
    for (const auto& e : fs::directory_iterator(root)) {
        EXPECT_NE(e.path().extension(), ".INF") << e.path();
        EXPECT_NE(e.path().extension(), ".BAT") << e.path();
    }

    // The refusal is read with Enter, then the name is asked again.
    r = RunScript({"/N"}, "wait 100\ntype ..\\x\nkey Enter\nwait 100\nkey Enter\n"
                          "type mary\nkey Enter\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::exists(root / "MARY.INF"));
    EXPECT_FALSE(fs::exists(root / "..\\X.INF"));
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

TEST_F(StartE2E, SettingsThatCannotBeSavedAreReported) {
    // At the end of the run a message box says so, and waits for Enter.
    const std::function<void()> unsaveable[] = {
        [this] { fs::create_directory(root / "TS.INF"); },
        [this] {
            Write("TS.INF", "SOUND=No\r\n");
            fs::permissions(root / "TS.INF", fs::perms::owner_read | fs::perms::group_read);
        },
    };
    for (const auto& make : unsaveable) {
        fs::remove_all(root / "TS.INF");
        make();
        RunResult r = RunScript({}, "wait 100\nsnapshot before.png\nkey Alt-X\nwait 100\n");
        EXPECT_EQ(r.status, 3); // the script ran out while the message waited
        Picture before = Shot("before.png"), after = Shot("screen.png");
        ASSERT_EQ(before.width, 640);
        EXPECT_FALSE(before.SameIn(after, 0, 0, 639, 479));
        r = RunScript({}, "wait 100\nkey Alt-X\nkey Enter\n");
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(StartE2E, SettingsSaveKeepsTheLinkAndTheFilesPermissions) {
    // TS.INF links to a file elsewhere, private to its owner and group.
    Write("SHARED/SETTINGS.INF", "MILITARYTIME=Yes\r\n");
    fs::create_symlink("SHARED/SETTINGS.INF", root / "TS.INF");
    const std::string target = (root / "SHARED/SETTINGS.INF").string();
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    if (::geteuid() == 0) {
        // The superuser's save keeps another owner and group too.
        ASSERT_EQ(::chown(target.c_str(), 54321, 54320), 0);
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
    }

    RunResult r = RunScript({}, "wait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::is_symlink(root / "TS.INF"));
    std::string saved = Read("SHARED/SETTINGS.INF");
    EXPECT_NE(saved.find("MILITARYTIME=Yes\r\n"), std::string::npos);
    EXPECT_NE(saved.find("PAGE=1\r\n"), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "SHARED"), fs::directory_iterator()), 1);
}

TEST_F(StartE2E, AbandonedTemporaryFilesAreRemovedAtStart) {
    // The menu file lives in MENUS; saves interrupted earlier left temporary
    // files beside it and beside the settings file; one save is still running.
    CopyDemo();
    Write("TS.INF", "MENUFILE=C:\\MENUS\\MAIN.MNU\r\n");
    Write("MENUS/MAIN.MNU", Read("TS.MNU"));
    const char* abandoned[] = {"TS0A1B2C.$$$", "MENUS/TS3D4E5F.$$$"};
    const char* kept[] = {"TS777777.$$$", "KEEP.$$$", "MENUS/NOTES.$$$", "MENUS/TSNOTHEX.$$$"};
    for (const char* f : abandoned)
        Write(f, "SOUND=");
    for (const char* f : kept)
        Write(f, "kept");
    // The running save holds a lock on its file, as every save does.
    int live = ::open((root / "TS777777.$$$").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(live, F_OFD_SETLK, &lock), 0);

    RunResult r = RunScript({}, "wait 100\nkey Alt-X\n");
    ::close(live);
    EXPECT_EQ(r.status, 0);
    for (const char* f : abandoned)
        EXPECT_FALSE(fs::exists(root / f)) << f;
    for (const char* f : kept)
        EXPECT_TRUE(fs::exists(root / f)) << f;
}
