// Windows side by side: the drive, tree and file kinds, Tab and presses
// moving the input between windows, and a chosen drive or directory shown in
// the window that follows.
#include "filelist_fixture.h"

namespace fltest {

namespace {

using filelist::Lists;

// C:\ holds the directories B, B\INNER, BX and C and a few files.
class SideBySide : public FileListTest {
  protected:
    void SetUp() override {
        Dir("B/INNER");
        Dir("BX");
        Dir("C");
        File("A.TXT");
        File("B/X.TXT");
        File("B/Y.DOC");
        File("B/INNER/Z.TXT");
    }

    static std::uint8_t OpenAt(std::uint8_t kind, std::string_view dir, std::string_view mask,
                               std::int16_t x, std::int16_t width, bool multi = false) {
        filelist::OpenRequest q;
        q.Kind = kind;
        q.ListColour = 3;
        q.TrackColour = 7;
        q.TitleColour = 1;
        q.TitleTextColour = 15;
        q.Directory = dir;
        q.Mask = mask;
        q.X = x;
        q.Y = 60;
        q.Width = width;
        q.Height = 200;
        q.MultiSelect = multi;
        return filelist::OpenFileList(q);
    }
};

} // namespace

TEST_F(SideBySide, EachKindListsItsOwnSortOfEntries) {
    Start();
    struct Case {
        std::uint8_t Kind;
        const char* Directory;
        const char* Mask;
        std::vector<std::string> Names;
        const char* Title;
    };
    const Case cases[] = {
        {filelist::ListDrives, "C:\\B", "", {"A:", "C:"}, "Drives"},
        // The root's subdirectories, and those of each directory on the way
        // to the one opened; a directory comes before its subdirectories,
        // they before the next.
        {filelist::ListTree, "C:\\B", "", {"\\", "B", "B\\INNER", "BX", "C"}, "C:\\"},
        {filelist::ListTree, "C:\\", "", {"\\", "B", "BX", "C"}, "C:\\"},
        {filelist::ListFiles, "C:\\B", "*.*", {"X.TXT", "Y.DOC"}, "C:\\B\\*.*"},
        {filelist::ListFiles, "C:\\B", "*.TXT", {"X.TXT"}, "C:\\B\\*.TXT"},
        {filelist::ListFiles, "C:\\", "", {"A.TXT"}, "C:\\"},
    };
    for (const Case& c : cases) {
        const std::uint8_t w = OpenAt(c.Kind, c.Directory, c.Mask, 20, 300);
        ASSERT_NE(w, 0);
        EXPECT_EQ(Names(w), c.Names) << int(c.Kind) << " " << c.Directory;
        EXPECT_EQ(Win(w).Parts[filelist::TitleBar].Label, c.Title);
        EXPECT_EQ(Win(w).Parts[filelist::SortButton].Id, 0);
        filelist::CloseFileList(w);
    }
    // The tree names the full path of each entry.
    const std::uint8_t t = OpenAt(filelist::ListTree, "C:\\B\\INNER", "", 20, 300);
    EXPECT_EQ(filelist::TreePath(t, *filelist::EntryAt(t, 0)), "C:\\");
    EXPECT_EQ(filelist::TreePath(t, *filelist::EntryAt(t, 2)), "C:\\B\\INNER");
    // A letter jumps to a directory by its own name, also below the root.
    filelist::CloseFileList(t);
    const std::uint8_t jump = OpenAt(filelist::ListTree, "C:\\B", "", 20, 300);
    filelist::SpeedSearch('I');
    EXPECT_EQ(Win(jump).Current, 2);
    filelist::SpeedSearch('B');
    EXPECT_EQ(Win(jump).Current, 3); // BX
}

TEST_F(SideBySide, TabAndPressesMoveTheInputAndChoicesFillTheFollowers) {
    // Drives at x 10, the tree at 120, the files at 330.
    Start({"key Tab", "click 200 96", "key Down", "key Enter", "click 400 86", "key Tab",
           "key Enter", "key Down", "key Enter", "key Tab", "key Tab"});
    const std::uint8_t d = OpenAt(filelist::ListDrives, "C:\\", "", 10, 100);
    const std::uint8_t t = OpenAt(filelist::ListTree, "C:\\", "", 120, 200);
    const std::uint8_t f = OpenAt(filelist::ListFiles, "C:\\", "*.*", 330, 300, true);
    Win(d).Follower = t;
    Win(t).Follower = f;
    ASSERT_EQ(Lists.ActiveFileList, f);

    EXPECT_EQ(NextPart(), filelist::ListInputMoved); // Tab: past the last to the first
    EXPECT_EQ(Lists.ActiveFileList, d);

    // A press on the tree's row 1 (B): the tree comes to the front and B's
    // files fill the file list.
    EXPECT_EQ(NextPart(), filelist::ListInputMoved);
    EXPECT_EQ(Lists.ActiveFileList, t);
    EXPECT_EQ(Win(t).Current, 1);
    EXPECT_EQ(Win(f).Directory, "C:\\B");
    EXPECT_EQ(Names(f), (std::vector<std::string>{"X.TXT", "Y.DOC"}));
    EXPECT_EQ(Win(f).Parts[filelist::TitleBar].Label, "C:\\B\\*.*");

    // Down and Enter: B\INNER.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Names(f), std::vector<std::string>{"Z.TXT"});

    // A press on the file list's first row: to the front, Z.TXT current.
    EXPECT_EQ(NextPart(), filelist::ListInputMoved);
    EXPECT_EQ(Lists.ActiveFileList, f);
    EXPECT_EQ(Win(f).Current, 0);

    // Tab to the drives; A: has no disk: a beep, nothing else changes.
    testsupport::MarkBeeps();
    EXPECT_EQ(NextPart(), filelist::ListInputMoved);
    EXPECT_EQ(Lists.ActiveFileList, d);
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(testsupport::Beeps(), 1);
    EXPECT_NE(Lists.EnterError, 0);
    EXPECT_EQ(Names(f), std::vector<std::string>{"Z.TXT"});

    // C: lists its tree with its current directory current, and that
    // directory's files.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Lists.EnterError, 0);
    EXPECT_EQ(filelist::EntryAt(t, Win(t).Current)->Name, "B\\INNER");
    EXPECT_EQ(Win(f).Directory, "C:\\B\\INNER");

    // Tab twice goes round: drives, tree, files.
    EXPECT_EQ(NextPart(), filelist::ListInputMoved);
    EXPECT_EQ(Lists.ActiveFileList, t);
    EXPECT_EQ(NextPart(), filelist::ListInputMoved);
    EXPECT_EQ(Lists.ActiveFileList, f);
}

TEST_F(SideBySide, ADirectoryGoneSinceItWasListedBeepsAndListsTheRoot) {
    Start({"key Down", "key Enter"});
    const std::uint8_t t = OpenAt(filelist::ListTree, "C:\\", "", 20, 200);
    const std::uint8_t f = OpenAt(filelist::ListFiles, "C:\\B", "*.*", 230, 300, true);
    Win(t).Follower = f;
    filelist::ActivateFileList(t, false, true);
    std::filesystem::remove_all(Host("B"));
    testsupport::MarkBeeps();
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(testsupport::Beeps(), 1);
    EXPECT_EQ(Lists.EnterError, 3);
    EXPECT_EQ(Win(f).Directory, "C:\\");
    EXPECT_EQ(Names(f), std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(Names(t), (std::vector<std::string>{"\\", "BX", "C"}));
}

} // namespace fltest
