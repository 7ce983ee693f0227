// The drive table, the current drive and the current directory of each drive.
#include <string>

#include "platform/bios/bios.h"
#include "platform/dos/tree.h"

namespace {

// Maps C, d and A through TS_DRIVES. The letters are given in either case, and d's root has a
// trailing slash. The host working directory is set inside C before dos::Init.
class Drives : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        Dir("c/MENUS/SUB");
        Dir("d/DATA");
        Dir("a");
        File("d/DATA/FILE.TXT", "d-data");
        File("d/ROOT.TXT", "d-root");
        ::setenv("TS_DRIVES", ("C=" + Host("c") + ";d=" + Host("d") + "/;A=" + Host("a")).c_str(),
                 1);
        // Init takes the current drive and directory from the host working directory, so this must
        // come first.
        ASSERT_EQ(::chdir(Host("c/MENUS").c_str()), 0);
        ASSERT_EQ(dos::Init(), 0);
    }

    static std::string Cwd(char letter) {
        PathText out;
        int rc = dos::GetCurrentDir(letter, out);
        // A nonzero code comes back as "error N" so that a failure shows the code.
        return rc ? "error " + std::to_string(rc) : out.str();
    }
};

TEST_F(Drives, InitTakesTheTableAndTheHostWorkingDirectory) {
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(Cwd(0), "C:\\MENUS");
    EXPECT_EQ(Cwd('d'), "D:\\");
    EXPECT_EQ(Cwd('E'), "error 15");
    EXPECT_EQ(dos::DriveRoot('D'), Host("d"));
    EXPECT_TRUE(dos::DriveMapped('a'));
    EXPECT_FALSE(dos::DriveMapped('B'));
    // Of the three mapped drives only A is counted as a floppy; after bios::Reset the equipment
    // word is 0x0001.
    EXPECT_EQ(dos::FloppyCount(), 1);
    bios::Reset();
    EXPECT_EQ(bios::EquipmentWord(), 0x0001);
}

// "/" lies under no mapped root, so Init picks C's root and moves the host directory there too.
TEST_F(Drives, WorkingDirectoryOutsideEveryDriveGivesTheRootOfC) {
    ASSERT_EQ(::chdir("/"), 0);
    ASSERT_EQ(dos::Init(), 0);
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(Cwd(0), "C:\\");
    EXPECT_EQ(HostCwd(), Host("c"));
}

TEST_F(Drives, UnsetTableMapsTheHostRootAsC) {
    ::unsetenv("TS_DRIVES");
    ASSERT_EQ(dos::Init(), 0);
    EXPECT_EQ(dos::DriveRoot('C'), "/");
    EXPECT_FALSE(dos::DriveMapped('D'));
    EXPECT_EQ(dos::FloppyCount(), 0);
    PathText full;
    ASSERT_EQ(dos::FullPath("C:\\", full), 0);
    EXPECT_EQ(full, "C:\\");
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentDirectory) {
    ASSERT_EQ(dos::ChangeDir("SUB"), 0);
    ASSERT_EQ(dos::ChangeDir("d:\\data"), 0); // a drive prefix selects the drive
    EXPECT_EQ(dos::CurrentDrive(), 'D');
    EXPECT_EQ(Cwd('C'), "C:\\MENUS\\SUB");
    EXPECT_EQ(Cwd(0), "D:\\DATA");
    EXPECT_EQ(HostCwd(), Host("d/DATA"));

    // A relative path on another drive starts from that drive's directory.
    dos::SearchRec rec;
    // "D:" with a relative name starts from D's directory, DATA.
    ASSERT_EQ(dos::FindFirst("D:FILE.TXT", 0, rec), 0);
    PathText full;
    // C keeps MENUS\SUB, so ".." leads back to MENUS.
    ASSERT_EQ(dos::FullPath("C:..\\X.TXT", full), 0);
    EXPECT_EQ(full, "C:\\MENUS\\X.TXT");

    // A bare "C:" switches drive, keeps C's directory and moves the host directory to it.
    ASSERT_EQ(dos::ChangeDir("C:"), 0);
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(HostCwd(), Host("c/MENUS/SUB"));
    ASSERT_EQ(dos::SetCurrentDrive('d'), 0);
    EXPECT_EQ(HostCwd(), Host("d/DATA"));
    EXPECT_EQ(dos::SetCurrentDrive('E'), 15);
    EXPECT_EQ(dos::ChangeDir("E:"), 15);
    // The failed calls on the unmapped drive E left D current.
    EXPECT_EQ(dos::CurrentDrive(), 'D');
}

TEST_F(Drives, ChangeDirRefusesFilesAndMissingDirectories) {
    EXPECT_EQ(dos::ChangeDir("C:\\NOSUCH"), 3);
    EXPECT_EQ(dos::ChangeDir("D:\\ROOT.TXT"), 3);
    EXPECT_EQ(dos::ChangeDir(""), 3);
    // Going above the root is error 3, and none of these failures change the current drive or
    // directory.
    EXPECT_EQ(dos::ChangeDir("C:\\.."), 3);
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(Cwd(0), "C:\\MENUS");
}

TEST_F(Drives, DirectoriesAreMadeAndRemoved) {
    EXPECT_EQ(dos::MakeDir("NEW"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Host("c/MENUS/NEW")));
    // "new" names the directory just made, in another case, so it is refused with 5.
    EXPECT_EQ(dos::MakeDir("new"), 5);
    EXPECT_EQ(dos::MakeDir("C:\\NOSUCH\\NEW"), 3);
    EXPECT_EQ(dos::RemoveDir("C:\\MENUS\\SUB"), 0);
    ASSERT_EQ(dos::ChangeDir("NEW"), 0);
    // The current directory and those above it stay, as in DOS.
    EXPECT_EQ(dos::RemoveDir("C:\\MENUS\\NEW"), dos::CurrentDirectory);
    EXPECT_EQ(dos::RemoveDir("C:\\MENUS"), dos::CurrentDirectory);
    ASSERT_EQ(dos::ChangeDir("\\"), 0);
    EXPECT_EQ(dos::RemoveDir("C:\\MENUS"), 5); // not empty
    EXPECT_EQ(dos::RemoveDir("C:\\MENUS\\NEW"), 0);
    EXPECT_EQ(dos::RemoveDir("C:\\NOSUCH"), 3);
    // The root of a drive is never removed.
    EXPECT_EQ(dos::RemoveDir("C:\\"), 5);
}

TEST_F(Drives, VanishedCurrentDirectoryFallsBackToTheRoot) {
    ASSERT_EQ(dos::ChangeDir("D:\\DATA"), 0);
    ASSERT_EQ(dos::ChangeDir("C:"), 0);
    // The directory is removed behind the DOS layer's back; switching back to D then finds it
    // gone.
    std::filesystem::remove_all(Host("d/DATA"));
    ASSERT_EQ(dos::SetCurrentDrive('D'), 0);
    EXPECT_EQ(Cwd(0), "D:\\");
    EXPECT_EQ(HostCwd(), Host("d"));
}

} // namespace
