// The file finder and its mask dialog, run on the headless screen with the
// keys and clicks of a script.
#include "filelist/file_finder.h"
#include "filelist_fixture.h"
#include "platform/dos/dos.h"

namespace fltest {

namespace {

// C:\ holds GO.BAT, README.TXT and the directories DOCS (NOTES.TXT) and UTIL
// (EDIT.EXE, DEEP\FOUND.TXT).
class Finder : public FileListTest {
  protected:
    void Begin(const std::vector<std::string>& script) {
        File("GO.BAT");
        File("README.TXT");
        File("DOCS/NOTES.TXT");
        File("UTIL/EDIT.EXE");
        File("UTIL/DEEP/FOUND.TXT");
        Start(script);
        session::State.AvailableDrives = "C";
    }
    PathText mask = "*.*", dir = "C:\\", name = "UNCHANGED";
    bool Choose(bool wholeDrive, bool offerNew = false) {
        return filelist::ChooseFileDialog("Choose a File", mask, dir, name, wholeDrive, offerNew);
    }
};

} // namespace

TEST_F(Finder, WalksIntoADirectoryAndChoosesAFileByKeys) {
    // Rows: C:, DOCS, UTIL, GO.BAT, README.TXT.
    Begin({"key U", "key Enter", "key E", "key Enter"});
    EXPECT_TRUE(Choose(false));
    EXPECT_EQ(dir, "C:\\UTIL");
    EXPECT_EQ(name, "EDIT.EXE");
    EXPECT_EQ(filelist::Lists.ActiveFileList, 0); // the window is closed
    EXPECT_TRUE(ui::Dialog.DialogOpen);           // the dialog left for the caller
}

TEST_F(Finder, SearchesTheWholeDriveAndSplitsThePathOfTheChoice) {
    // Rows: C:, GO.BAT, README.TXT, UTIL\EDIT.EXE.
    Begin({"key End", "key Enter"});
    mask = "*.EXE";
    dir = "C:\\DOCS";
    EXPECT_TRUE(Choose(true));
    EXPECT_EQ(dir, "C:\\UTIL");
    EXPECT_EQ(name, "EDIT.EXE");
}

TEST_F(Finder, EmptyDirectorySearchesTheStartUpDrive) {
    Begin({"key End", "key Enter"});
    mask = "FOUND.TXT";
    dir = "";
    session::State.StartDirectory = "C:\\DOCS";
    EXPECT_TRUE(Choose(true));
    EXPECT_EQ(dir, "C:\\UTIL\\DEEP");
    EXPECT_EQ(name, "FOUND.TXT");
}

TEST_F(Finder, NewEntryGivesEmptyDirectoryAndName) {
    Begin({"key Home", "key Enter"});
    EXPECT_TRUE(Choose(false, true));
    EXPECT_EQ(dir, "");
    EXPECT_EQ(name, "");
}

TEST_F(Finder, EscapeLeavesEverythingAsItWas) {
    Begin({"key U", "key Enter", "key Esc"});
    mask = "*.TXT";
    EXPECT_FALSE(Choose(false));
    EXPECT_EQ(dir, "C:\\");
    EXPECT_EQ(name, "UNCHANGED");
    EXPECT_EQ(mask, "*.TXT");
}

TEST_F(Finder, FindAsksForAMaskInUpperCaseAndSearchesAgain) {
    // Find, the mask typed in lower case over the old one, the whole drive
    // ticked, Enter; then the last file of the drive-wide list.
    Begin({"key Alt-F", "key Backspace", "key Backspace", "key Backspace", "type found.txt",
           "key Alt-S", "key Enter", "snapshot found.png", "key End", "key Enter"});
    EXPECT_TRUE(Choose(false));
    EXPECT_EQ(mask, "FOUND.TXT");
    EXPECT_EQ(dir, "C:\\UTIL\\DEEP");
    EXPECT_EQ(name, "FOUND.TXT");
}

TEST_F(Finder, MaskDialogCancelKeepsMaskAndDriveFlag) {
    Begin({"type abc", "key Alt-S", "key Esc", "type abc", "key Alt-S", "key Enter"});
    PathText m = "*.DOC";
    bool whole = false;
    EXPECT_FALSE(filelist::AskSearchMask(m, whole));
    EXPECT_EQ(m, "*.DOC");
    EXPECT_FALSE(whole);
    EXPECT_TRUE(filelist::AskSearchMask(m, whole));
    EXPECT_EQ(m, "*.DOCABC");
    EXPECT_TRUE(whole);
}

TEST_F(Finder, RunningOutOfMemoryFallsBackToSmallerViews) {
    // The drive-wide list fails, then the directory, then the drive's root:
    // three messages, then the end.
    Begin({"key Enter", "key Enter", "key Enter"});
    filelist::Lists.EntryLimit = 0;
    dir = "C:\\UTIL";
    testsupport::MarkBeeps();
    EXPECT_FALSE(Choose(true));
    EXPECT_EQ(testsupport::Beeps(), 3);
    EXPECT_EQ(dir, "C:\\");
}

TEST_F(Finder, OutOfMemoryInADirectoryShowsItsRoot) {
    // Four entries fit: the root's C:, DOCS, UTIL (mask *.EXE), not C:\UTIL's
    // C:, \, .., DEEP, EDIT.EXE. One message, then the root's list, left by Esc.
    Begin({"key Enter", "snapshot root.png", "key Esc"});
    filelist::Lists.EntryLimit = 4;
    mask = "*.EXE";
    dir = "C:\\UTIL";
    testsupport::MarkBeeps();
    EXPECT_FALSE(Choose(false));
    EXPECT_EQ(testsupport::Beeps(), 1);
    EXPECT_EQ(dir, "C:\\");
    EXPECT_EQ(name, "UNCHANGED");
}

} // namespace fltest
