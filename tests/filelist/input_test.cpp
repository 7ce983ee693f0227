// The front window's keys and presses as GetEvent hands them on: moving,
// scrolling, the speed search, choosing and entering, tagging and dragging.
#include "filelist_fixture.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"

namespace fltest {

namespace {

using filelist::Lists;

// Builds a click step for the script given to Start. For example, Click("100 150") gives "click
// 100 150".
std::string Click(const std::string& at) {
    return "click " + at;
}

} // namespace

// C:\ lists A:, C:, DOS, UTIL, C.EXE (rows 0 to 4); C:\UTIL lists A:, C:, \,
// .., EDIT.EXE.
class Choosing : public FileListTest {
  protected:
    // UTIL has no Dir call, yet it lists as a directory because File makes it to hold EDIT.EXE.
    void Files() {
        Dir("DOS");
        File("C.EXE");
        File("UTIL/EDIT.EXE");
    }
};

TEST_F(Choosing, SingleSelectionChoosesFilesAndEntersDirectoriesByClick) {
    Files();
    Start({Click(Row(4)), Click(Row(3)), Click(Row(3))});
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\");
    ASSERT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "DOS", "UTIL", "C.EXE"}));

    // In single selection one click on a file is enough: the event answers ListArea and Current
    // stays on the file.
    EXPECT_EQ(NextPart(), filelist::ListArea); // C.EXE: chosen at once
    EXPECT_EQ(Win(w).Current, 4);

    // Entering a directory answers 0 rather than ListArea. The directory, the names and the title
    // all follow the new directory.
    EXPECT_EQ(NextPart(), 0); // UTIL: entered
    EXPECT_EQ(Win(w).Directory, "C:\\UTIL");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "\\", "..", "EDIT.EXE"}));
    EXPECT_EQ(Win(w).Parts[filelist::TitleBar].Label, "C:\\UTIL\\");
    // The entered directory also becomes current in the dos layer, so GetCurrentDir for drive 0
    // reads it back.
    PathText cwd;
    dos::GetCurrentDir(0, cwd);
    EXPECT_EQ(cwd, "C:\\UTIL");

    EXPECT_EQ(NextPart(), 0); // "..": the parent, the current row on UTIL
    EXPECT_EQ(Win(w).Directory, "C:\\");
    // Going up puts Current on the directory just left, row 3, instead of on row 0.
    EXPECT_EQ(Win(w).Current, 3);
    EXPECT_EQ(filelist::EntryAt(w, Win(w).Current)->Name, "UTIL");
}

TEST_F(Choosing, SingleSelectionByKeyboard) {
    Files();
    Start({"key Down", "key Down", "key Down", "key Enter", "key Up", "key Up", "key Enter",
           "key End", "key Enter"});
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\");
    // Three Downs from row 0 pass C: and DOS and stop on UTIL at row 3. Each move answers 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Current, 3);
    EXPECT_EQ(NextPart(), 0); // Enter on UTIL enters it
    EXPECT_EQ(Win(w).Directory, "C:\\UTIL");
    // A newly entered directory starts with Current on row 0, so the two Ups that follow have
    // nowhere to go.
    EXPECT_EQ(Win(w).Current, 0);
    EXPECT_EQ(NextPart(), 0); // Up at the first row stays there
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Current, 0);
    EXPECT_EQ(NextPart(), 0); // Enter on A: selects drive A:, which has no host: back
    // The failed drive change leaves the list on C:\UTIL. Its error stays readable in
    // Lists.EnterError afterwards.
    EXPECT_EQ(Win(w).Directory, "C:\\UTIL");
    EXPECT_EQ(Lists.EnterError, 15);
    EXPECT_EQ(NextPart(), 0); // End
    // End put Current on EDIT.EXE at row 4, so Enter chooses it and answers ListArea.
    EXPECT_EQ(NextPart(), filelist::ListArea);
    PathText dir, name;
    // isNew starts true so that the assert below shows GetFileListChoice clearing it for an
    // ordinary file.
    bool isNew = true;
    filelist::GetFileListChoice(w, dir, name, isNew);
    EXPECT_EQ(dir, "C:\\UTIL");
    EXPECT_EQ(name, "EDIT.EXE");
    EXPECT_FALSE(isNew);
}

TEST_F(Choosing, MultipleSelectionClicksShiftClicksAndSpace) {
    Dir("DOS");
    File("B.EXE");
    File("D.TXT");
    // Rows: A:, C:, DOS, B.EXE, D.TXT.
    const std::string press = "press " + Row(3), release = "release " + Row(3);
    // Six answers are read below: one for each click, with its press and release, and one for each
    // Space. The Shift changes only modify the click between them.
    Start({press, release, press, release, "shift down", press, release, "shift up", "key Space",
           "key Space", "key Space"});
    // The fifth argument turns on multiple selection. In this mode a first plain click only makes
    // its row current.
    std::uint8_t w = Open(filelist::ListMatching, "C:\\", "*.*", false, true);
    ASSERT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "DOS", "B.EXE", "D.TXT"}));
    // D.TXT is tagged directly, before any event, so the first plain click can be seen clearing
    // every tag.
    filelist::EntryAt(w, 4)->Tag = true;

    EXPECT_EQ(NextPart(), 0); // first click: current, every tag cleared
    EXPECT_EQ(Win(w).Current, 3);
    EXPECT_EQ(Tags(w), (std::vector<bool>{false, false, false, false, false}));
    // Clicking the current row again chooses it. B.EXE is a program, so the choice answers
    // ListArea.
    EXPECT_EQ(NextPart(), filelist::ListArea); // second click on a program: chosen
    EXPECT_EQ(NextPart(), 0);                  // Shift-click toggles
    EXPECT_EQ(Tags(w), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(NextPart(), filelist::TitleBar); // Space with a tag: all cleared
    EXPECT_EQ(Tags(w), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(NextPart(), filelist::TitleBar); // Space with none: every file, no directory
    EXPECT_EQ(Tags(w), (std::vector<bool>{false, false, false, true, true}));
    // Only the two files count; the drives and DOS stay untagged.
    EXPECT_EQ(filelist::CountTagged(w), 2);
    // The third Space finds tags again and clears them.
    EXPECT_EQ(NextPart(), filelist::TitleBar);
    EXPECT_EQ(filelist::CountTagged(w), 0);
}

TEST_F(Choosing, DraggingTagsTheRangeBackAndForth) {
    for (const char* f : {"F1.TXT", "F2.TXT", "F3.TXT", "F4.TXT", "F5.TXT"})
        File(f);
    // Rows: A:, C:, F1 .. F5. From row 2 to row 5 and back to row 3.
    Start({"press " + Row(2), "move " + Row(5), "move " + Row(3), "release " + Row(3)});
    // With multiple selection the drag runs from F1 (row 2) down to F4 (row 5) and back to F2 (row
    // 3). The tags follow the span from the pressed row to the pointer, so rows 4 and 5 lose
    // theirs on the way back.
    std::uint8_t w = Open(filelist::ListMatching, "C:\\", "*.TXT", false, true);
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Tags(w), (std::vector<bool>{false, false, true, true, false, false, false}));
    // The row where the button is released becomes current.
    EXPECT_EQ(Win(w).Current, 3);
}

// --- Scrolling -----------------------------------------------------------------------------------

class Scrolling : public FileListTest {
  protected:
    // 23 files and the two drives: 25 entries, 10 rows.
    void Files() {
        // The names run F10.TXT to F32.TXT. Two-digit numbers keep the byte order of the names the
        // same as their numeric order.
        for (int i = 0; i < 23; ++i)
            File("F" + std::to_string(10 + i) + ".TXT");
    }
    // The sixth argument, a height of 119 pixels, leaves 10 rows. With no directories and no "<
    // NEW >" row, the 23 files and two drives make the 25 entries.
    static std::uint8_t OpenTen() {
        return Open(filelist::ListMatching, "C:\\", "*.TXT", false, false, 119);
    }
};

TEST_F(Scrolling, PageDownOnTheLastPageAndScrollUpAtTheTop) {
    Files();
    Start({"key PgDn", Click(UpPoint), "key PgDn", "key PgDn", "key PgUp", "key Home", "key End"});
    std::uint8_t w = OpenTen();
    ASSERT_EQ(Win(w).Count, 25);
    ASSERT_EQ(Win(w).Rows, 10);
    // PgDn from Top 0 moves Top on by one page, Rows = 10.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Top, 10);
    // Top and Current are set directly so that the next steps start from a known place.
    Win(w).Top = 0;
    Win(w).Current = 2;
    EXPECT_EQ(NextPart(), filelist::ScrollUpButton); // nothing to scroll, still answered
    EXPECT_EQ(Win(w).Top, 0);
    // PgDn moves Current by the same amount as Top, so 2 becomes 12.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Top, 10);
    EXPECT_EQ(Win(w).Current, 12);
    EXPECT_EQ(NextPart(), 0); // the last page: Top 15, the current row moves by 5
    // Top stops at Count - Rows = 25 - 10 = 15.
    EXPECT_EQ(Win(w).Top, 15);
    EXPECT_EQ(Win(w).Current, 17);
    // PgUp from 15 goes back a full page, to 5.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Top, 5);
    // Home resets both Current and Top to 0.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Current, 0);
    EXPECT_EQ(Win(w).Top, 0);
    // End puts Current on the last entry, 24 = Count - 1, and shows the last page, Top 15.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Win(w).Current, 24);
    EXPECT_EQ(Win(w).Top, 15);
}

TEST_F(Scrolling, DraggingTheThumbToTheBottomShowsTheLastPage) {
    Files();
    // The thumb of a 119-pixel window starts at (304, 101).
    Start({"press 311 106", "move 311 150", "move 311 400", "release 311 400"});
    std::uint8_t w = OpenTen();
    // The press at 311, 106 lands inside the 14-pixel thumb at 304, 101. Moving to y 400, far
    // below the track, clamps the list to its last page, Top 15.
    EXPECT_EQ(NextPart(), filelist::ScrollThumb);
    EXPECT_EQ(Win(w).Top, 15);
    const auto& track = Win(w).Parts[filelist::ScrollTrack];
    // On the last page the thumb sits at its greatest offset, track height - 19, plus 3 pixels of
    // inset from the track's top.
    EXPECT_EQ(Win(w).Parts[filelist::ScrollThumb].Y, track.Y + track.H - 19 + 3);
}

TEST_F(Scrolling, TrackClicksPageAndTheSortButtonFlipsTheGroups) {
    Files();
    Dir("SUB");
    // Point 311 200 is on the scroll track below the thumb. SortPoint and the "*" key both reach
    // the sort button.
    Start({Click("311 200"), Click(SortPoint), "key *"});
    std::uint8_t w = Open(filelist::ListMatching, "C:\\", "*.TXT");
    EXPECT_EQ(NextPart(), filelist::ScrollTrack);
    // A track click below the thumb moves Top down. Here Top stops at Count - Rows, the greatest
    // Top allowed.
    EXPECT_EQ(Win(w).Top, Win(w).Count - Win(w).Rows);
    EXPECT_EQ(NextPart(), filelist::SortButton);
    // The sort button flips Lists.FilesFirst and refills the list: files come first and drives
    // last, and Top goes back to 0.
    EXPECT_TRUE(Lists.FilesFirst);
    EXPECT_EQ(Names(w).front(), "F10.TXT");
    EXPECT_EQ(Names(w).back(), "C:");
    EXPECT_EQ(Win(w).Top, 0);
    // The second flip, made with the "*" key, puts the drives first again.
    EXPECT_EQ(NextPart(), filelist::SortButton);
    EXPECT_EQ(Names(w).front(), "A:");
}

TEST_F(Scrolling, SpeedSearchWrapsAroundAndBeepsWithoutMatch) {
    Dir("DATA");
    Dir("DOS");
    Dir("DRIVERS");
    Start({"key d", "key d", "key d", "key x"});
    std::uint8_t w = Open(filelist::ListDirectories, "C:\\");
    ASSERT_EQ(Names(w), (std::vector<std::string>{"A:", "C:", "DATA", "DOS", "DRIVERS"}));
    // Current is put on DOS so that the search starts just past it.
    Win(w).Current = 3;
    // Each "d" jumps to the next name starting with D after Current and wraps to the top: from DOS
    // (3) to DRIVERS (4), round to DATA (2), then to DOS (3).
    for (int expected : {4, 2, 3}) {
        EXPECT_EQ(NextPart(), 0);
        EXPECT_EQ(Win(w).Current, expected);
    }
    // The beep count is marked here so that only the beep of the failed "x" search is counted.
    testsupport::MarkBeeps();
    EXPECT_EQ(NextPart(), 0);
    // No name starts with X, so Current stays on DOS and one beep sounds.
    EXPECT_EQ(Win(w).Current, 3);
    EXPECT_EQ(testsupport::Beeps(), 1);
}

TEST_F(Scrolling, TextPanelRowsAndEmptyListsTakeOnlyTheirKeys) {
    std::string text;
    // 100 lines give a Count of 101, one more than the number of display lines.
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    Write("T.TXT", text);
    // Every key but the last should do nothing in a text window. PgDn comes last because in a text
    // window it scrolls.
    const std::vector<std::string> keys = {"key Up",    "key Down", "key Enter", "key a",
                                           "key Space", "key *",    "key PgDn"};
    std::vector<std::string> script = keys;
    script.push_back(Click("100 150")); // the text area
    script.insert(script.end(), keys.begin(), keys.end());
    script.push_back(Click("100 150"));                              // the panel area
    // y 250 is the window top 60 plus the height 200, minus 10. That puts the click near the
    // bottom of the scroll bar at x 311.
    script.push_back(Click("311 " + std::to_string(60 + 200 - 10))); // its scroll-down button
    script.push_back("key *");                                       // rows: no sort button
    script.push_back("key Home");                                    // an empty list
    Start(script);

    filelist::OpenRequest q;
    q.Kind = filelist::ListText;
    q.Directory = "C:\\T.TXT";
    q.X = 20;
    q.Y = 60;
    q.Width = 300;
    q.Height = 200;
    // The text kind reads the file named in Directory. The same request is reused below for the
    // panel and rows kinds.
    std::uint8_t w = filelist::OpenFileList(q);
    ASSERT_EQ(Win(w).Count, 101);
    // The condition i + 1 < size skips PgDn, the last key, which is checked on its own below.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        EXPECT_EQ(NextPart(), 0) << keys[i];
        EXPECT_EQ(Win(w).Top, 0) << keys[i];
    }
    EXPECT_EQ(NextPart(), 0); // PgDn acts
    // PgDn moves Top on by one page of Rows lines.
    EXPECT_EQ(Win(w).Top, Win(w).Rows);
    EXPECT_EQ(NextPart(), filelist::ListArea);
    filelist::CloseFileList(w);

    q.Kind = filelist::ListPanel;
    // The panel kind answers 0 to every key, PgDn included.
    w = filelist::OpenFileList(q);
    for (const auto& k : keys)
        EXPECT_EQ(NextPart(), 0) << k;
    EXPECT_EQ(NextPart(), filelist::ListArea);
    // The click that hit the text window's scroll-down button hits the panel's scroll-down button
    // too.
    EXPECT_EQ(NextPart(), filelist::ScrollDownButton);
    filelist::CloseFileList(w);

    q.Kind = filelist::ListRows;
    // Three blank rows, so this list is not empty when "*" arrives.
    q.BlankCount = 3;
    w = filelist::OpenFileList(q);
    EXPECT_EQ(NextPart(), 0);
    filelist::CloseFileList(w);

    // No file matches *.NONE, and a names list holds no drives or directories, so this list is
    // empty.
    w = Open(filelist::ListNames, "C:\\", "*.NONE");
    ASSERT_EQ(Win(w).Count, 0);
    EXPECT_EQ(NextPart(), 0);
    // An empty list keeps Current and Top at -1 even after Home.
    EXPECT_EQ(Win(w).Current, -1);
    EXPECT_EQ(Win(w).Top, -1);
}

// --- Drives
// ---------------------------------------------------------------------------------------

TEST_F(Choosing, ADriveWhoseDirectoryIsMissingIsListedAndReportsItsErrorWhenEntered) {
    Files();
    TempDir driveD("tessaron-d");
    driveD.Write("ON_D.TXT", "");
    // TS_DRIVES maps drive letters to host directories: C to this root, D to driveD, and E to a
    // host path that is never made.
    setenv("TS_DRIVES",
           ("C=" + root.string() + ";D=" + driveD.root.string() + ";E=" + Host("gone").string())
               .c_str(),
           1);
    // dos::Init reads the mapping again. After it A: is gone, so the rows start at C:.
    ASSERT_EQ(dos::Init(), 0);
    // Rows: C:, D:, E:, DOS, UTIL, C.EXE.
    Start({Click(Row(2)), Click(Row(1))});
    // The drive string is fetched again after Init so that the list's drive rows follow the new
    // mapping.
    session::State.AvailableDrives = screen::AvailableDrives();
    ASSERT_EQ(session::State.AvailableDrives, "CDE");
    std::uint8_t w = Open(filelist::ListPrograms, "C:\\");
    ASSERT_EQ(Names(w)[2], "E:");
    testsupport::MarkBeeps();
    // The click on E: tries a drive whose host directory is missing.
    EXPECT_EQ(NextPart(), 0);
    EXPECT_EQ(Lists.EnterError, 15);
    EXPECT_EQ(testsupport::Beeps(), 1);
    EXPECT_EQ(Win(w).Directory, "C:\\"); // still the list it was, not an empty one
    EXPECT_EQ(Names(w), (std::vector<std::string>{"C:", "D:", "E:", "DOS", "UTIL", "C.EXE"}));
    // The failed change leaves C as the current drive.
    EXPECT_EQ(dos::CurrentDrive(), 'C');

    EXPECT_EQ(NextPart(), 0); // D: is entered
    // A successful entry resets EnterError to 0.
    EXPECT_EQ(Lists.EnterError, 0);
    EXPECT_EQ(Win(w).Directory, "D:\\");
    EXPECT_EQ(Names(w), (std::vector<std::string>{"C:", "D:", "E:"}));
}

} // namespace fltest
