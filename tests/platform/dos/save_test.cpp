// Saving a whole file: the temporary file beside it, the old file's owner,
// group and permission bits kept, symbolic links kept, and the removal of
// abandoned temporary files. (Saves by other users of a shared directory, and
// writing in place, are tried with the menu writer's tests.)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/tree.h"

namespace {

namespace fs = std::filesystem;

class Save : public DosTree {
  protected:
    struct stat Stat(const std::string& rel) const {
        struct stat st {};
        ::stat(Host(rel).c_str(), &st);
        return st;
    }
    // The host names in a directory of the drive.
    std::vector<std::string> Names(const std::string& rel = "") const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(Host(rel)))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Save, PermissionBitsGroupAndOwnerAreKept) {
    // The superuser can also give the new file the old one's owner and group.
    const bool root = ::geteuid() == 0;
    const uid_t uid = root ? 54321 : ::geteuid();
    const gid_t gid = root ? 54320 : ::getegid();
    for (mode_t mode : std::initializer_list<mode_t>{0600, 0640, 0664, 0604, 0660}) {
        SCOPED_TRACE(mode);
        File("KEPT.TXT", "old");
        ASSERT_EQ(::chown(Host("KEPT.TXT").c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(Host("KEPT.TXT").c_str(), mode), 0);
        ASSERT_EQ(dos::WriteWholeFile("C:\\KEPT.TXT", "new contents"), 0);
        EXPECT_EQ(drive.Read("KEPT.TXT"), "new contents");
        struct stat st = Stat("KEPT.TXT");
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(st.st_uid, uid);
        EXPECT_EQ(st.st_gid, gid);
        EXPECT_EQ(Names(), std::vector<std::string>{"KEPT.TXT"});
    }
    // A new file takes the host's defaults.
    ASSERT_EQ(dos::WriteWholeFile("C:\\FRESH.TXT", "x"), 0);
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Stat("FRESH.TXT").st_mode & 0777, 0666 & ~mask);
}

TEST_F(Save, SymbolicLinksStayAndTheirTargetIsReplaced) {
    Dir("REAL");
    File("REAL/MAIN.MNU", "old");
    ASSERT_EQ(::chmod(Host("REAL/MAIN.MNU").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("REAL/MAIN.MNU", Host("MAIN.MNU").c_str()), 0);
    ASSERT_EQ(::symlink("MAIN.MNU", Host("CHAIN.MNU").c_str()), 0); // a link to a link
    ASSERT_EQ(::symlink("REAL/NEW.MNU", Host("DANGLING.MNU").c_str()), 0);

    const struct {
        const char* path;
        const char* target;
    } cases[] = {
        {"C:\\MAIN.MNU", "REAL/MAIN.MNU"},
        {"C:\\CHAIN.MNU", "REAL/MAIN.MNU"},
        {"C:\\DANGLING.MNU", "REAL/NEW.MNU"}, // the file the link names is made
    };
    for (const auto& c : cases) {
        std::string text = std::string("saved through ") + c.path;
        ASSERT_EQ(dos::WriteWholeFile(c.path, text), 0) << c.path;
        EXPECT_EQ(drive.Read(c.target), text) << c.path;
    }
    for (const char* link : {"MAIN.MNU", "CHAIN.MNU", "DANGLING.MNU"})
        EXPECT_TRUE(fs::is_symlink(Host(link))) << link;
    EXPECT_EQ(Stat("REAL/MAIN.MNU").st_mode & 07777, 0640u);
    EXPECT_EQ(Names("REAL"), (std::vector<std::string>{"MAIN.MNU", "NEW.MNU"}));
}

TEST_F(Save, ReadOnlyFilesAndDirectoriesAreNotReplaced) {
    File("LOCKED.TXT", "keep");
    ::chmod(Host("LOCKED.TXT").c_str(), 0444);
    Dir("FOLDER.TXT");
    EXPECT_EQ(dos::WriteWholeFile("C:\\LOCKED.TXT", "new"), 5);
    EXPECT_EQ(dos::WriteWholeFile("C:\\FOLDER.TXT", "new"), 5);
    EXPECT_EQ(dos::WriteWholeFile("C:\\NODIR\\X.TXT", "new"), 3);
    EXPECT_EQ(drive.Read("LOCKED.TXT"), "keep");
    EXPECT_EQ(Names(), (std::vector<std::string>{"FOLDER.TXT", "LOCKED.TXT"}));
}

TEST_F(Save, OnlyAbandonedTemporaryFilesAreRemoved) {
    Dir("MENUS");
    File("MENUS/REAL.MNU", "menu");
    ASSERT_EQ(::symlink("MENUS/REAL.MNU", Host("LINK.MNU").c_str()), 0);
    const char* abandoned[] = {"TS0A1B2C.$$$", "MENUS/TSFFFFFF.$$$"};
    const char* kept[] = {"TS0D4E5F.$$$", // a save still running holds it
                          "TSNOTHEX.$$$", "ts0a1b2d.$$$", "KEEP.$$$",
                          "TS.$$$",       "TS0A1B2C.TMP", "MENUS/TS12345.$$$"};
    for (const char* f : abandoned)
        File(f, "left behind");
    for (const char* f : kept)
        File(f, "not a save's");
    // A running save: its writer holds a lock on the whole file.
    int live = ::open(Host("TS0D4E5F.$$$").c_str(), O_RDWR);
    ASSERT_GE(live, 0);
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(live, F_OFD_SETLK, &fl), 0);

    EXPECT_EQ(dos::RemoveStaleSaves("C:\\TS.INF"), 1);
    EXPECT_EQ(dos::RemoveStaleSaves("C:\\LINK.MNU"), 1); // beside the file the link names
    EXPECT_EQ(dos::RemoveStaleSaves("C:\\NODIR\\TS.INF"), 0);
    ::close(live);
    for (const char* f : abandoned)
        EXPECT_FALSE(fs::exists(Host(f))) << f;
    for (const char* f : kept)
        EXPECT_TRUE(fs::exists(Host(f))) << f;
    // Its writer gone, the last one goes too.
    EXPECT_EQ(dos::RemoveStaleSaves("C:\\TS.INF"), 1);
    EXPECT_FALSE(fs::exists(Host("TS0D4E5F.$$$")));
}

} // namespace
