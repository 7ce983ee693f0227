// The tree walker, the filling of each kind of list, the text pages and the
// layout and stacking of the windows.
#include <fstream>
#include <sstream>

#include "filelist/walker.h"
#include "filelist_fixture.h"
#include "screen/paths.h"

namespace fltest {

namespace {

using filelist::Lists;

// Collects each name the walker reports, joined to the directory it came from. SetUp and the tests
// clear it between walks.
std::vector<std::string> walked;
// The directory arrives with its trailing backslash, so plain concatenation forms the full path.
// For example, "C:\B\" and "X.TXT" give "C:\B\X.TXT".
void Record(filelist::FindRecord& r, std::string_view dir) {
    walked.push_back(std::string(dir) + r.Name.str());
}

class Walker : public FileListTest {
  protected:
    void SetUp() override {
        walked.clear();
        Dir("B/INNER");
        File("A.TXT");
        File("B/X.TXT");
        File("B/Y.DOC");
        File("B/INNER/Z.TXT");
        Dir("C");
        File("C/W.TXT");
        Start();
    }
};

} // namespace

TEST_F(Walker, WalksDepthFirstInPreOrderWithoutDescendingIntoDots) {
    // status starts at 99 so that the assert shows WalkTree writing 0 on success.
    std::uint8_t status = 99;
    filelist::WalkTree("C:\\", "*.TXT", filelist::AttrAllEntries, Record, status);
    // Each directory's matches are reported before its subdirectories are walked: A.TXT before B's
    // files, and B\X.TXT before Z.TXT in INNER.
    EXPECT_EQ(walked, (std::vector<std::string>{"C:\\A.TXT", "C:\\B\\X.TXT", "C:\\B\\INNER\\Z.TXT",
                                                "C:\\C\\W.TXT"}));
    EXPECT_EQ(status, 0);

    // With "*.*" the subdirectories' "." and ".." are reported too.
    walked.clear();
    // With *.* every entry of B, INNER included, is reported before the walk descends into INNER.
    // "." and ".." are reported but never descended into.
    filelist::WalkTree("C:\\B\\", "*.*", filelist::AttrAllEntries, Record, status);
    EXPECT_EQ(walked, (std::vector<std::string>{"C:\\B\\.", "C:\\B\\..", "C:\\B\\INNER",
                                                "C:\\B\\X.TXT", "C:\\B\\Y.DOC", "C:\\B\\INNER\\.",
                                                "C:\\B\\INNER\\..", "C:\\B\\INNER\\Z.TXT"}));
}

TEST_F(Walker, MaskMatchingNothingStillDescendsAndNoDirectoryBitStaysInTheStart) {
    std::uint8_t status = 0;
    // The root has no *.DOC file, yet the walk still descends and finds B\Y.DOC, so descending
    // does not depend on the mask.
    filelist::WalkTree("C:\\", "*.DOC", filelist::AttrAllEntries, Record, status);
    EXPECT_EQ(walked, std::vector<std::string>{"C:\\B\\Y.DOC"});
    walked.clear();
    // 0x21 lacks the directory bit 0x10, so no subdirectory is entered and only the root's A.TXT
    // is found.
    filelist::WalkTree("C:\\", "*.TXT", 0x21, Record, status);
    EXPECT_EQ(walked, std::vector<std::string>{"C:\\A.TXT"});
    // A literal name is searched for as it is, in every directory.
    walked.clear();
    // The lowercase "z.txt" still finds Z.TXT, so matching ignores case, and it is tried in every
    // directory, not only the start.
    filelist::WalkTree("C:\\", "z.txt", filelist::AttrAllEntries, Record, status);
    EXPECT_EQ(walked, std::vector<std::string>{"C:\\B\\INNER\\Z.TXT"});
}

TEST_F(Walker, ScanOfAMissingDirectoryAnswersThreeWithoutCallback) {
    std::uint8_t status = 0;
    // A missing directory answers 3 and never calls Record.
    filelist::ScanDirectory("C:\\NOSUCH\\*.*", filelist::AttrAllEntries, Record, status);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(walked.empty());
    // WalkTree passes on the same 3 when its start directory is missing.
    filelist::WalkTree("C:\\NOSUCH\\", "*.*", filelist::AttrAllEntries, Record, status);
    EXPECT_EQ(status, 3);
    // An existing directory with no match also answers a nonzero status, again without calling
    // Record.
    filelist::ScanDirectory("C:\\*.XYZ", filelist::AttrAllEntries, Record, status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(walked.empty());
}

TEST_F(Walker, MeasureTreeCountsEntriesAndBytes) {
    Dir("M/EMPTY");
    File("M/1.DAT", 100);
    File("M/2.DAT", 100);
    File("M/3.DAT", 100);
    std::uint32_t bytes = 0, count = 0;
    // MeasureTree counts every entry below C:\M, directories included, and sums the file sizes.
    // EMPTY and three files give 4 entries and 3 x 100 = 300 bytes.
    filelist::MeasureTree("C:\\M", bytes, count);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(bytes, 300u);
    // The 8 entries from SetUp plus M, M\EMPTY and the three .DAT files make 13, without "." or
    // "..". The SetUp files add no bytes, and bytes and count are set anew rather than added to.
    filelist::MeasureTree("C:", bytes, count); // the whole drive
    EXPECT_EQ(count, 13u);
    EXPECT_EQ(bytes, 300u);
}

// --- Filling ----------------------------------------------------------------------------------

class Store : public FileListTest {
  protected:
    // The root holds two directories, three programs (.COM, .EXE and .BAT) and README.TXT. UTIL
    // holds SUB, a program and a text file.
    void SetUp() override {
        Dir("DOS");
        Dir("UTIL/SUB");
        File("B.EXE");
        File("A.COM");
        File("README.TXT");
        File("UTIL/EDIT.EXE");
        File("UTIL/NOTES.TXT");
        File("GO.BAT");
        Start();
    }
};

TEST_F(Store, ProgramListsGroupDrivesDirectoriesAndFiles) {
    struct Case {
        const char* dir;
        bool filesFirst;
        bool offerNew;
        std::vector<std::string> names;
    };
    // Each group keeps its own sorted order. FilesFirst reverses the order of the groups, "< NEW
    // >" stays first whenever it is offered, and the .TXT files are never listed because they are
    // not programs.
    const Case cases[] = {
        {"C:\\", false, false, {"A:", "C:", "DOS", "UTIL", "A.COM", "B.EXE", "GO.BAT"}},
        {"C:\\", true, false, {"A.COM", "B.EXE", "GO.BAT", "DOS", "UTIL", "A:", "C:"}},
        {"C:\\", false, true, {"< NEW >", "A:", "C:", "DOS", "UTIL", "A.COM", "B.EXE", "GO.BAT"}},
        {"C:\\", true, true, {"< NEW >", "A.COM", "B.EXE", "GO.BAT", "DOS", "UTIL", "A:", "C:"}},
        // Below a root "\" and ".." come after the drives, before the
        // subdirectories.
        {"C:\\UTIL", false, false, {"A:", "C:", "\\", "..", "SUB", "EDIT.EXE"}},
        {"C:\\UTIL", true, false, {"EDIT.EXE", "\\", "..", "SUB", "A:", "C:"}},
    };
    for (const auto& c : cases) {
        // Lists.FilesFirst is shared state read when a list is filled, so it is set before each
        // Open.
        Lists.FilesFirst = c.filesFirst;
        // The fourth argument asks for the "< NEW >" row.
        std::uint8_t w = Open(filelist::ListPrograms, c.dir, "", c.offerNew);
        ASSERT_NE(w, 0);
        EXPECT_EQ(Names(w), c.names) << c.dir << " " << c.filesFirst << " " << c.offerNew;
        // Count matches the number of linked entries, "< NEW >" included.
        EXPECT_EQ(Win(w).Count, static_cast<std::int32_t>(c.names.size()));
        // Each window is closed so that the next case gets a slot; at most four windows can be
        // open.
        filelist::CloseFileList(w);
    }
}

TEST_F(Store, MatchingListAndEntryTypes) {
    std::uint8_t w = Open(filelist::ListMatching, "C:\\", "*.TXT");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "DOS", "UTIL", "README.TXT"}));
    std::vector<int> types;
    for (auto* e = Win(w).Head; e; e = e->Next)
        types.push_back(e->Type);
    // Type holds each entry's attribute: 0x10 for the directories and 0x20 for README.TXT. The
    // drives carry 0x80.
    EXPECT_EQ(types, (std::vector<int>{0x80, 0x80, 0x10, 0x10, 0x20}));
    // Directories only: an empty mask matches no file.
    std::uint8_t d = Open(filelist::ListDirectories, "C:\\UTIL");
    EXPECT_EQ(Names(d), (std::vector<std::string>{"A:", "C:", "\\", "..", "SUB"}));
}

TEST_F(Store, DriveSearchListsPathsBelowTheRootAndCountsFilesInTheTitle) {
    // An empty mask searches the whole drive for programs only. Names below the root carry their
    // path from it, such as UTIL\EDIT.EXE.
    std::uint8_t w = Open(filelist::ListDriveSearch, "C:\\", "");
    EXPECT_EQ(Names(w),
              (std::vector<std::string>{"A:", "C:", "A.COM", "B.EXE", "GO.BAT", "UTIL\\EDIT.EXE"}));
    EXPECT_EQ(Win(w).Count, 6);
    // The title counts the files: Count 6 minus the 2 drive rows.
    EXPECT_EQ(Win(w).Parts[filelist::TitleBar].Label, "C:\\ (4 files)");
    filelist::CloseFileList(w);

    // With *.TXT the same search finds README.TXT and UTIL\NOTES.TXT and no program.
    w = Open(filelist::ListDriveSearch, "C:\\", "*.TXT");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "README.TXT", "UTIL\\NOTES.TXT"}));
}

TEST_F(Store, DriveSearchTitleCounts) {
    struct Case {
        std::int32_t count;
        const char* title;
    };
    // The title shows Count - 2 files: 5 gives 3, 3 gives the singular "1 file", and 2 gives 0. A
    // Count of 0 drops the count altogether.
    const Case cases[] = {{5, "C:\\*.X (3 files)"},
                          {3, "C:\\*.X (1 file)"},
                          {2, "C:\\*.X (0 files)"},
                          {0, "C:\\*.X"}};
    std::uint8_t w = Open(filelist::ListDriveSearch, "C:\\", "*.X");
    for (const auto& c : cases) {
        // Count is set directly and the title rebuilt from it, without refilling the list.
        Win(w).Count = c.count;
        filelist::SetFileListTitle(w);
        EXPECT_EQ(Win(w).Parts[filelist::TitleBar].Label, c.title) << c.count;
    }
}

TEST_F(Store, NamesListDropsExtensionsAndHasNoDrivesOrDirectories) {
    File("MENUS/MAIN.MNU");
    File("MENUS/ALT.MNU");
    File("MENUS/OTHER.TXT");
    // The names list keeps only the matching files, without their extension and sorted, so ALT
    // comes before MAIN. OTHER.TXT does not match the mask.
    std::uint8_t w = Open(filelist::ListNames, "C:\\MENUS", "*.MNU");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"ALT", "MAIN"}));
}

TEST_F(Store, RowsListHasEmptyRowsInOrder) {
    filelist::OpenRequest q;
    q.Kind = filelist::ListRows;
    // BlankCount sets how many rows with empty names are made.
    q.BlankCount = 5;
    q.X = 20;
    q.Y = 60;
    q.Width = 200;
    q.Height = 100;
    std::uint8_t w = filelist::OpenFileList(q);
    EXPECT_EQ(Names(w), std::vector<std::string>(5, ""));
    EXPECT_EQ(Win(w).Count, 5);
}

TEST_F(Store, SortedInsertionKeepsByteOrderAndArrivalOrderOfEqualNames) {
    std::uint8_t w = Open(filelist::ListRows, "", "");
    Win(w).Kind = filelist::ListMatching; // entries by name, no grouping
    // FreeEntries drops whatever rows the window was opened with, so only the names added below
    // remain.
    filelist::FreeEntries(w);
    // AddEntry puts each record into the window named by Lists.FillingList.
    Lists.FillingList = w;
    // Directory entries are refused while this is false. None of the attributes below carries the
    // directory bit anyway.
    Lists.AcceptDirectories = false;
    const char* arrivals[] = {"PROG2", "PROG", "B", "PROG", "A", "\xE9T", "PROG2"};
    for (const char* name : arrivals) {
        filelist::FindRecord r;
        r.Name = name;
        // Names beginning with P get attribute 0x20 and the rest 0x21, so equal names share an
        // attribute.
        r.Attr = static_cast<std::uint8_t>(name[0] == 'P' ? 0x20 : 0x21);
        filelist::AddEntry(r, "");
    }
    // Sorting is by bytes. PROG comes before PROG2 as its shorter prefix, the byte 0xE9 sorts
    // after every letter, and equal names keep their arrival order.
    EXPECT_EQ(Names(w),
              (std::vector<std::string>{"A", "B", "PROG", "PROG", "PROG2", "PROG2", "\xE9T"}));
    // The second PROG (attribute 20h both) came after the first: mark them.
    auto* first = filelist::EntryAt(w, 2);
    auto* second = filelist::EntryAt(w, 3);
    // The links run both ways: the first PROG follows B, and the second PROG precedes the first
    // PROG2.
    EXPECT_EQ(first->Prev->Name, "B");
    EXPECT_EQ(second->Next->Name, "PROG2");
    // An index below 0 gives the first entry. Index 7, one past the last of the 7 entries (0 to
    // 6), gives nullptr.
    EXPECT_EQ(filelist::EntryAt(w, -3)->Name, "A");
    EXPECT_EQ(filelist::EntryAt(w, 7), nullptr);
}

TEST_F(Store, EqualNamesStayInArrivalOrder) {
    std::uint8_t w = Open(filelist::ListRows, "", "");
    Win(w).Kind = filelist::ListMatching;
    filelist::FreeEntries(w);
    Lists.FillingList = w;
    Lists.AcceptDirectories = false;
    // Four entries are all named SAME with different attributes. Type keeps each attribute, so the
    // order they come out in shows where each was put.
    for (std::uint8_t attr : std::initializer_list<std::uint8_t>{0x01, 0x02, 0x04, 0x20}) {
        filelist::FindRecord r;
        r.Name = "SAME";
        r.Attr = attr;
        filelist::AddEntry(r, "");
    }
    std::vector<int> types;
    for (auto* e = Win(w).Head; e; e = e->Next)
        types.push_back(e->Type);
    // Each new equal name goes after those already there.
    EXPECT_EQ(types, (std::vector<int>{0x01, 0x02, 0x04, 0x20}));
}

TEST_F(Store, HostNamesDosCannotHoldShowAsAliasesInDosOrder) {
    // Host names are turned into DOS names: longname_file.txt becomes LONGNA~1.TXT, "a b.txt"
    // becomes AB~1.TXT and Zeta.txt becomes ZETA.TXT.
    Dir("ALIASES");
    File("ALIASES/longname_file.txt");
    File("ALIASES/LONGNA.TXT");
    File("ALIASES/Zeta.txt");
    File("ALIASES/a b.txt");
    std::uint8_t w = Open(filelist::ListMatching, "C:\\ALIASES", "*.TXT");
    // The list sorts by the DOS names. LONGNA.TXT precedes LONGNA~1.TXT because "." is below "~"
    // in byte order.
    EXPECT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "\\", "..", "AB~1.TXT", "LONGNA.TXT",
                                                  "LONGNA~1.TXT", "ZETA.TXT"}));
}

TEST_F(Store, RunningOutOfMemoryEmptiesTheList) {
    Lists.EntryLimit = 3;
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\");
    // Running out empties the whole list rather than keeping part of it, and sets ListOutOfMemory.
    EXPECT_EQ(Win(w).Count, 0);
    EXPECT_EQ(Win(w).Head, nullptr);
    EXPECT_TRUE(Lists.ListOutOfMemory);
    // -1 lifts the limit, so the refill succeeds and returns true.
    Lists.EntryLimit = -1;
    EXPECT_TRUE(filelist::FillFileList(w));
    EXPECT_EQ(Win(w).Count, 7);
    // A limit of 0 makes FillFileList return false and leave the list empty.
    Lists.EntryLimit = 0;
    EXPECT_FALSE(filelist::FillFileList(w));
    EXPECT_EQ(Win(w).Count, 0);
}

TEST_F(Store, ResolveDirectoryAndChoice) {
    struct Case {
        const char* in;
        const char* out;
    };
    // ResolveDirectory upper-cases the path and drops a trailing backslash. A missing or empty
    // directory becomes C:\.
    const Case cases[] = {{"c:\\util\\sub", "C:\\UTIL\\SUB"},
                          {"C:\\NOSUCH", "C:\\"},
                          {"", "C:\\"},
                          {"C:\\UTIL\\", "C:\\UTIL"}};
    for (const auto& c : cases) {
        PathText p = c.in;
        filelist::ResolveDirectory(p);
        EXPECT_EQ(p, c.out) << c.in;
    }
    // With "< NEW >" offered, Current starts on row 0, which is that row.
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\UTIL", "", true);
    PathText dir, name;
    // isNew starts false so that the first call is seen to set it.
    bool isNew = false;
    filelist::GetFileListChoice(w, dir, name, isNew);
    EXPECT_EQ(dir, "C:\\UTIL");
    EXPECT_EQ(name, "< NEW >");
    EXPECT_TRUE(isNew);
    // The rows are < NEW >, A:, C:, \, .., SUB and EDIT.EXE, so row 6 is EDIT.EXE.
    Win(w).Current = 6;
    filelist::GetFileListChoice(w, dir, name, isNew);
    EXPECT_EQ(name, "EDIT.EXE");
    EXPECT_FALSE(isNew);
}

// --- Text pages --------------------------------------------------------------------------------

class TextView : public FileListTest {
  protected:
    void SetUp() override { Start(); }
    // A text window whose list area is `chars` characters wide.
    static std::uint8_t OpenText(const char* file, int chars, std::int16_t height = 200) {
        filelist::OpenRequest q;
        q.Kind = filelist::ListText;
        q.Directory = file;
        q.X = 10;
        q.Y = 50;
        // Of the width, each character takes 8 pixels and the scroll bar takes 19.
        q.Width = static_cast<std::int16_t>(chars * 8 + 8 + 19);
        q.Height = height;
        return filelist::OpenFileList(q);
    }
    // Collects the lines of the last page read, from index 1 to TextPageLineCount. Trailing empty
    // lines are dropped so that a short page compares equal to its lines.
    static std::vector<std::string> Page() {
        std::vector<std::string> out;
        for (int i = 1; i <= filelist::TextPageLineCount; ++i)
            out.push_back(Lists.TextPageLines[static_cast<std::size_t>(i)].str());
        while (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }
};

TEST_F(TextView, WrapsAtTheLastBlankThatFits) {
    // Blanks at positions 30 and 70 of a 100-character line.
    std::string line(100, 'a');
    // Indexes 29 and 69 are the 30th and 70th characters.
    line[29] = ' ';
    line[69] = ' ';
    Write("T.TXT", line + "\r\n");
    std::uint8_t w = OpenText("C:\\T.TXT", 40);
    filelist::ReadTextPage(w, 1);
    auto page = Page();
    ASSERT_EQ(page.size(), 3u);
    // Each piece keeps the blank it broke at. That gives 30 characters, then 40 (indexes 30 to
    // 69), then the last 30.
    EXPECT_EQ(page[0], line.substr(0, 30));
    EXPECT_EQ(page[1], line.substr(30, 40));
    EXPECT_EQ(page[2], line.substr(70));
    // Three display lines plus one.
    EXPECT_EQ(Win(w).Count, 4);
}

TEST_F(TextView, CountIsDisplayLinesPlusOne) {
    struct Case {
        std::string text;
        std::int32_t count;
        std::vector<std::string> page;
    };
    // A line of blanks shows empty, and a last line without a line end still counts. A bare \n
    // also ends a line. Trailing blanks are dropped, but leading ones are kept.
    const Case cases[] = {
        {"one\r\ntwo\r\nthree\r\n", 4, {"one", "two", "three"}},
        {"", 1, {}},
        {"a\r\n\r\n   \r\nb", 5, {"a", "", "", "b"}},
        {"unix\nlines\n", 3, {"unix", "lines"}},
        {"before\r\n\x1A"
         "after\r\n",
         2,
         {"before"}}, // Ctrl-Z ends the file
        {"  lead  \r\n", 2, {"  lead"}},
        // 255 characters kept, in six pieces of 40 and one of 15, then "next".
        {std::string(300, 'z') + "\r\nnext\r\n", 9, {}},
    };
    for (const auto& c : cases) {
        Write("T.TXT", c.text);
        std::uint8_t w = OpenText("C:\\T.TXT", 40);
        // Count is known as soon as the window opens, before any page is read.
        EXPECT_EQ(Win(w).Count, c.count) << c.text;
        filelist::ReadTextPage(w, 1);
        // An empty expected page skips the check, as for the empty file and the 300-character
        // line.
        if (!c.page.empty()) {
            EXPECT_EQ(Page(), c.page) << c.text;
        }
        filelist::CloseFileList(w);
    }
}

TEST_F(TextView, MissingFileGivesAnEmptyPageAndCountZero) {
    // A missing file gives Count 0, one less than the 1 of an empty file.
    std::uint8_t w = OpenText("C:\\NONE.TXT", 40);
    EXPECT_EQ(Win(w).Count, 0);
    EXPECT_TRUE(Page().empty());
}

TEST_F(TextView, DeepPagesReadFromARememberedLineStart) {
    std::ostringstream text;
    for (int i = 1; i <= 20000; ++i)
        text << "line " << i << " of the long text\r\n";
    Write("LONG.TXT", text.str());
    const std::uint64_t size = text.str().size();
    std::uint8_t w = OpenText("C:\\LONG.TXT", 40);
    // 20000 lines, each shorter than 40 characters and so never wrapped, plus one.
    EXPECT_EQ(Win(w).Count, 20001);

    // TextBytesRead counts the bytes read from the file since it was last reset.
    Lists.TextBytesRead = 0;
    filelist::ReadTextPage(w, 15001);
    const auto deep = Page();
    // Less than a twentieth of the file is read, because the page starts from a line start already
    // kept in Lists.TextStarts.
    EXPECT_LT(Lists.TextBytesRead, size / 20);
    ASSERT_FALSE(deep.empty());
    EXPECT_EQ(deep.front(), "line 15001 of the long text");

    // The same page read from the start of the file gives the same lines.
    Lists.TextStarts.clear();
    // Without kept line starts, the same page is read from the top of the file, well over half of
    // it.
    Lists.TextBytesRead = 0;
    filelist::ReadTextPage(w, 15001);
    EXPECT_EQ(Page(), deep);
    EXPECT_GT(Lists.TextBytesRead, size / 2);

    // A changed file is read anew, not through the old line starts.
    Write("LONG.TXT", "short\r\nfile\r\n");
    filelist::ReadTextPage(w, 1);
    EXPECT_EQ(Page(), (std::vector<std::string>{"short", "file"}));
}

// --- Windows ----------------------------------------------------------------------------------

class Windows : public FileListTest {
  protected:
    void SetUp() override {
        File("A.TXT");
        Start();
    }
    // Lists the window numbers from front to back, the first being the front window.
    static std::vector<int> Stack() {
        std::vector<int> s;
        for (int i = 0; i < Lists.StackDepth; ++i)
            s.push_back(Lists.FileListStack[static_cast<std::size_t>(i)]);
        return s;
    }
};

TEST_F(Windows, FourSlotsAndAFrontToBackStack) {
    // Windows take slot numbers 1 to 4. Each newly opened window goes to the front and becomes
    // active.
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 1);
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 2);
    EXPECT_EQ(Stack(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Lists.ActiveFileList, 2);
    auto before = testsupport::Screen();
    // Closing the front window makes the next one active.
    filelist::CloseFileList(2);
    EXPECT_EQ(Stack(), std::vector<int>{1});
    EXPECT_EQ(Lists.ActiveFileList, 1);
    EXPECT_EQ(testsupport::Screen(), before); // closing draws nothing

    // A freed number is reused: 2 again, then 3.
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 2);
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 3);
    EXPECT_EQ(Stack(), (std::vector<int>{3, 2, 1}));
    // Closing a window behind the front leaves the others in their order.
    filelist::CloseFileList(1);
    EXPECT_EQ(Stack(), (std::vector<int>{3, 2}));
    // The lowest free number, 1, is taken first.
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 1);
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 4);
    EXPECT_EQ(Open(filelist::ListPrograms, "C:\\"), 0); // a fifth
    // The failed fifth open leaves the stack as it was.
    EXPECT_EQ(Stack(), (std::vector<int>{4, 1, 3, 2}));
    // Activating 3 brings it to the front, and the rest keep their order.
    filelist::ActivateFileList(3, false, true);
    EXPECT_EQ(Stack(), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(Windows, LayoutOfTheParts) {
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\");
    const auto& p = Win(w).Parts;
    struct Case {
        std::uint8_t id;
        int x, y, wd, h;
    };
    // X 20, Y 60, 300 x 200, buttons of 19, rows of 10, the scroll bar at 301.
    const Case cases[] = {
        {filelist::SortButton, 23, 63, 14, 14},      {filelist::TitleBar, 39, 60, 281, 19},
        {filelist::ScrollTrack, 301, 98, 19, 143},   {filelist::ScrollThumb, 304, 101, 14, 14},
        {filelist::ScrollUpButton, 304, 82, 14, 14}, {filelist::ScrollDownButton, 304, 244, 14, 14},
        {filelist::ListArea, 20, 79, 281, 181},
    };
    // The list area starts 19 pixels down at y 79 and is 300 - 19 = 281 wide and 200 - 19 = 181
    // high. The track runs between the 19-pixel buttons, from 98 for 181 - 38 = 143. Each button
    // and the thumb sits 3 pixels inside its square, so the up button is at 301 + 3, 79 + 3.
    for (const auto& c : cases) {
        EXPECT_EQ(p[c.id].Id, c.id);
        EXPECT_EQ((std::vector<int>{p[c.id].X, p[c.id].Y, p[c.id].W, p[c.id].H}),
                  (std::vector<int>{c.x, c.y, c.wd, c.h}))
            << int(c.id);
    }
    // 181 pixels hold 18 whole rows of 10.
    EXPECT_EQ(Win(w).Rows, 18);
    EXPECT_EQ(Win(w).RowHeight, 10);
    // A text room of (281 - 6 - 19) div 8 = 32 characters.
    EXPECT_EQ((p[filelist::ListArea].W - 6 - 19) / 8, 32);
}

TEST_F(Windows, RowsAndHeightsOfWindowsWithoutTitle) {
    struct Case {
        std::uint8_t kind;
        std::int16_t height;
        int rows, finalHeight;
    };
    const Case cases[] = {
        {filelist::ListNames, 100, 9, 94},    {filelist::ListRows, 100, 9, 94},
        {filelist::ListText, 1000, 60, 1000}, {filelist::ListText, 300, 29, 300},
        {filelist::ListPanel, 100, 9, 100},
    };
    // Names and rows windows trim their height to whole rows, so 100 becomes 94 with 9 rows. Text
    // and panel windows keep the height they were given. A text window shows 60 rows at 1000
    // pixels and 29 at 300.
    for (const auto& c : cases) {
        filelist::OpenRequest q;
        q.Kind = c.kind;
        q.Directory = c.kind == filelist::ListNames ? "C:\\" : "";
        q.Mask = "*.*";
        q.X = 10;
        q.Y = 10;
        q.Width = 200;
        q.Height = c.height;
        std::uint8_t w = filelist::OpenFileList(q);
        EXPECT_EQ(Win(w).Rows, c.rows) << int(c.kind);
        EXPECT_EQ(Win(w).Height, c.finalHeight) << int(c.kind);
        EXPECT_EQ(Win(w).Parts[filelist::SortButton].Id, 0);
        EXPECT_EQ(Win(w).Parts[filelist::TitleBar].Id, 0);
        // With no title bar, the up button sits at Y 10 + 3, at the window's top.
        EXPECT_EQ(Win(w).Parts[filelist::ScrollUpButton].Y, 13);
        filelist::CloseFileList(w);
    }
}

TEST_F(Windows, ThumbOffsets) {
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\");
    auto& win = Win(w);
    auto& track = win.Parts[filelist::ScrollTrack];
    // A track 100 pixels high gives the thumb 100 - 19 = 81 pixels of travel.
    track.H = 100;
    win.Rows = 10;
    struct Case {
        std::int32_t count, top;
        int offset;
    };
    const Case cases[] = {
        {110, 25, 20},                                   // 25 / 100 * 81 = 20.25
        {110, 0, 0},         {10, 5, 0}, {110, 100, 81}, // the last page: the bottom
        {40010, 20000, 41}, // beyond 16 bits the thumb still moves (40.5 away from zero)
        {100000, 99990, 81},
    };
    // The offset is Top / (Count - Rows) x 81, rounded. With nothing to scroll, Count equal to
    // Rows, it stays 0.
    for (const auto& c : cases) {
        win.Count = c.count;
        win.Top = c.top;
        filelist::UpdateThumb(w, false);
        EXPECT_EQ(win.Parts[filelist::ScrollThumb].Y - track.Y - 3, c.offset)
            << c.count << " " << c.top;
    }
}

TEST_F(Windows, TaggedRowsAreWhiteOnBlackAndFocusFrameIsExclusiveOr) {
    std::uint8_t w = Open(filelist::ListMatching, "C:\\", "*.TXT");
    ASSERT_EQ(Names(w).back(), "A.TXT");
    const auto& a = Win(w).Parts[filelist::ListArea];
    // The top of row 2 is the list area plus a 2-pixel margin plus 2 rows of 10.
    const int row = 2, y = a.Y + 2 + row * 10;
    filelist::EntryAt(w, row)->Tag = true;
    // Only this row is redrawn, with its tag set.
    filelist::DrawEntryRow(w, *filelist::EntryAt(w, row), row);
    // The row's background black, its text white, whatever the colours.
    EXPECT_EQ(testsupport::Pixel(a.X + a.W - 10, y + 5), 0);
    EXPECT_GT(testsupport::CountColour(a.X + 22, y + 1, a.X + 80, y + 9, 15), 5);
    EXPECT_EQ(testsupport::CountColour(a.X + 22, y + 1, a.X + 80, y + 9, Win(w).ListColour), 0);

    auto before = testsupport::Screen();
    // The frame is drawn by exclusive or, so a second toggle restores every pixel.
    filelist::ToggleFocusFrame(w);
    EXPECT_NE(testsupport::Screen(), before);
    filelist::ToggleFocusFrame(w);
    EXPECT_EQ(testsupport::Screen(), before);
}

TEST_F(Windows, LongNamesShowTheirLastCharacters) {
    std::uint8_t w = Open(filelist::ListRows, "", "");
    Win(w).Kind = filelist::ListDriveSearch;
    // Rows of 275 pixels hold (275 - 19) div 8 = 32 characters.
    const std::string name = "ABCDEFGH\\IJKLMNOP\\QRSTUVWX\\YZ123456\\7.EXE";
    // 41 characters is 9 more than the 32 that fit.
    ASSERT_EQ(name.size(), 41u);
    filelist::FileListEntry e;
    e.Name = name;
    filelist::DrawEntry(w, 20, 300, 275, 10, e);
    const auto whole = testsupport::Region(20, 300, 20 + 275, 310);
    // The last 32 characters alone draw the same as the whole name, so the first 9 are dropped.
    e.Name = std::string_view(name).substr(9);
    filelist::DrawEntry(w, 20, 300, 275, 10, e);
    EXPECT_EQ(testsupport::Region(20, 300, 20 + 275, 310), whole);
    // A name of 33 characters is cut the same way.
    e.Name = std::string_view(name).substr(8);
    filelist::DrawEntry(w, 20, 300, 275, 10, e);
    EXPECT_EQ(testsupport::Region(20, 300, 20 + 275, 310), whole);
    // A name of 31 characters fits whole and draws differently.
    e.Name = std::string_view(name).substr(10);
    filelist::DrawEntry(w, 20, 300, 275, 10, e);
    EXPECT_NE(testsupport::Region(20, 300, 20 + 275, 310), whole);
}

} // namespace fltest
