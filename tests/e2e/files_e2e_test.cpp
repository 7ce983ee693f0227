// The file manager in the real program (File, Alt-F): walking the list by
// keys and by the mouse, viewing and searching a text file, editing and
// saving it, copying, moving, renaming and deleting tagged files with their
// questions, printing to a file and launching a program file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/result.h"
#include "screen/layout.h"
#include "support/e2e_drive.h"
#include "support/picture_text.h"
#include "ui/messages.h"

namespace {

class FilesE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\n");
        Write("TEST.MNU", "Tessaron-1.07\r\n\r\n1\r\nFirst\r\n");
        std::string notes;
        for (int i = 1; i <= 100; ++i)
            notes += i == 1    ? "first line\r\n"
                     : i == 70 ? "the Needle line\r\n"
                               : "line " + std::to_string(i) + "\r\n";
        Write("DOCS/NOTES.TXT", notes);
        Write("DOCS/A.TXT", "alpha\r\n");
        Write("DOCS/B.TXT", "bravo\r\n");
        layout_ = screen::ComputeScreenLayout(639, 479);
    }

    // The file manager's dialog: 76 cells wide, as tall as the finder; the
    // drive list at cell 2, the tree at 13, the file list at 42; two rows of
    // six buttons below them.
    int Rows() const { return std::max(layout_.PageHeight / 8 - 4, 21); }
    void DialogAt(int& x, int& y) const {
        const auto& l = layout_;
        x = l.PageX + l.PageWidth / 2 - 76 * 8 / 2;
        y = l.PageY + l.PageHeight / 2 - Rows() * 8 / 2;
        if (y + Rows() * 8 > l.MaxY && y > 0) y = 3;
    }
    // A click in the middle of visible row r of the list at cell column.
    std::string ClickRow(int column, int r) const {
        int x = 0, y = 0;
        DialogAt(x, y);
        return "click " + std::to_string(x + column * 8 + 60) + " " +
               std::to_string(y + 16 + 19 + 2 + 10 * r + 5) + "\nwait 50\n";
    }
    static constexpr int DriveList = 2, TreeList = 13, FileList = 42;
    // A click on command button i (0 View .. 11 ESC=Done).
    std::string ClickButton(int i) const {
        int x = 0, y = 0;
        DialogAt(x, y);
        const int cx = 2 + 12 * (i % 6), cy = Rows() - 7 + 3 * (i / 6);
        return "click " + std::to_string(x + cx * 8 + 44) + " " + std::to_string(y + cy * 8 + 8) +
               "\nwait 50\n";
    }
    // A click on menu-bar button n of a three-button bar (Edit/Save, Print, Done).
    std::string ClickBar(int n) const {
        const int xs[] = {0, 9 + 20, 58 + 24, 115 + 20};
        return "click " + std::to_string(xs[n]) + " " +
               std::to_string(layout_.TitleBarHeight + 3 + (layout_.MenuBarHeight - 8) / 2) +
               "\nwait 50\n";
    }

    screen::ScreenLayoutRecord layout_;
};

constexpr const char* Tag = "shift down\nkey Enter\nshift up\n";

TEST_F(FilesE2E, ViewsSearchesEditsAndSavesByKeys) {
    const std::string before = Read("DOCS/NOTES.TXT");
    Write("DOCS/Z.TXT", "zulu\r\n\x1a"); // a Ctrl-Z end
    // C:\ lists C:, DOCS, the files; D finds DOCS, N NOTES.TXT.
    RunResult r =
        RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\n"
                      "snapshot docs.png\nkey N\nkey Alt-V\nwait 100\n"
                      "snapshot view.png\nkey Down\nkey Down\nsnapshot down.png\n"
                      "key Up\nsnapshot up.png\nkey Alt-S\nwait 50\ntype needle\n"
                      "key Enter\nwait 50\nsnapshot found.png\n"
                      "key Alt-E\nwait 50\ntype New\nkey Enter\nsnapshot edit.png\n"
                      "key Alt-S\nkey Esc\nwait 50\n"
                      "key Z\nkey Alt-E\nwait 50\nkey End\ntype !\nkey Esc\n"
                      "wait 50\nsnapshot ask.png\nkey Enter\nwait 50\n"
                      "key Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DOCS/NOTES.TXT"), "New\r\n" + before);
    EXPECT_EQ(Read("DOCS/Z.TXT"), "zulu!\r\n\x1a");
    Picture docs = Shot("docs.png"), view = Shot("view.png"), found = Shot("found.png"),
            edit = Shot("edit.png"), ask = Shot("ask.png");
    EXPECT_TRUE(testsupport::PictureShowsText(docs, "C:\\DOCS\\*.*"));
    EXPECT_TRUE(testsupport::PictureShowsText(docs, "NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(view, "C:\\DOCS\\NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(view, "line 2"));
    EXPECT_TRUE(testsupport::PictureShowsText(view, "first line"));
    // Down moves the text a line at a time, Up back.
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("down.png"), "first line"));
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("up.png"), "first line"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("up.png"), "line 2"));
    EXPECT_FALSE(testsupport::PictureShowsText(view, "Needle"));
    EXPECT_TRUE(testsupport::PictureShowsText(found, "the Needle line"));
    EXPECT_FALSE(testsupport::PictureShowsText(found, "line 2 "));
    EXPECT_TRUE(testsupport::PictureShowsText(edit, "Save"));
    EXPECT_TRUE(testsupport::PictureShowsText(edit, "New"));
    EXPECT_TRUE(testsupport::PictureShowsText(ask, "The text has changed. Save it?"));
}

// Leaving the editor with changes: No to saving asks once more before the
// changes go, and No there (Esc) goes back to the text.
TEST_F(FilesE2E, LeavingWithoutSavingIsAskedTwice) {
    struct Case {
        const char* answers; // after Esc on the changed text
        const char* file;
    };
    const Case cases[] = {
        {"key Esc\nwait 50\nkey Enter\n", "zulu\r\n"},
        {"key Esc\nwait 50\nkey Esc\nwait 50\ntype ?\nkey Alt-S\nwait 50\nkey Esc\n", "zulu!?\r\n"},
        {"key Enter\n", "zulu!\r\n"},
    };
    for (const auto& c : cases) {
        Write("DOCS/Z.TXT", "zulu\r\n");
        RunResult r = RunScript({}, std::string("wait 100\nkey Alt-F\nwait 100\nkey D\n"
                                                "key Enter\nwait 50\nkey Tab\nkey Z\n"
                                                "key Alt-E\nwait 50\nkey End\ntype !\n"
                                                "key Esc\nwait 50\n") +
                                        c.answers +
                                        "wait 50\nsnapshot left.png\nkey Esc\n"
                                        "wait 50\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.answers;
        EXPECT_EQ(Read("DOCS/Z.TXT"), c.file) << c.answers;
        // Back in the file manager, not in the editor.
        EXPECT_TRUE(testsupport::PictureShowsText(Shot("left.png"), "ESC=Done")) << c.answers;
    }
}

// Typed characters whose code page 437 codes are those of Alt keys ("á" is
// 160, Alt-D; "ƒ" 159, Alt-S) are text in the editor and nothing in the
// viewer, not commands.
TEST_F(FilesE2E, CharactersSharingCodesWithAltKeysAreText) {
    Write("DOCS/Z.TXT", "zulu\r\n");
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\n"
                                "key Tab\nkey Z\nkey Alt-V\nwait 50\ntype áƒ\nwait 50\n"
                                "snapshot viewer.png\nkey Alt-E\nwait 50\nkey End\ntype áƒ\n"
                                "key Alt-S\nwait 50\nkey Esc\nwait 50\nkey Esc\nwait 50\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DOCS/Z.TXT"), "zulu\xA0\x9F\r\n");
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("viewer.png"), "C:\\DOCS\\Z.TXT"));
}

TEST_F(FilesE2E, TheViewerFindsTextSplitByTheWrapOfALongLine) {
    // The viewer's rows hold (page width - scroll bar - 8) / 8 characters; a
    // line without blanks breaks after that many, here inside "NeedleZ".
    const auto width = static_cast<std::size_t>((layout_.PageWidth - 19 - 8) / 8);
    std::string text = "first row\r\n";
    for (int i = 0; i < 200; ++i)
        text += "filler\r\n";
    text += std::string(width - 3, 'x') + "NeedleZtail\r\nlast row\r\n";
    Write("DOCS/WRAP.TXT", text);
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\n"
                                "key Tab\nkey W\nkey Alt-V\nwait 50\nkey Alt-S\nwait 50\n"
                                "type needlez\nkey Enter\nwait 50\nsnapshot found.png\n"
                                "key Esc\nwait 50\nkey Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Picture found = Shot("found.png");
    EXPECT_FALSE(testsupport::PictureShowsText(found, "Text not found."));
    EXPECT_TRUE(testsupport::PictureShowsText(found, "xxxNee"));
    EXPECT_TRUE(testsupport::PictureShowsText(found, "dleZtail"));
    EXPECT_FALSE(testsupport::PictureShowsText(found, "first row"));
}

TEST_F(FilesE2E, TheNextSearchOnTheLastPageGoesOnBelowTheLineFound) {
    // The only needle is on the last page, which the view cannot bring to
    // its top: the next search must not find that line again.
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += (i == 295 ? "the needle" : "row " + std::to_string(i)) + "\r\n";
    Write("DOCS/LAST.TXT", text);
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\n"
                                "key Tab\nkey L\nkey Alt-V\nwait 50\nkey Alt-S\nwait 50\n"
                                "type needle\nkey Enter\nwait 50\nsnapshot found.png\nkey F3\n"
                                "wait 50\nsnapshot next.png\nkey Enter\nwait 50\nkey Esc\n"
                                "wait 50\nkey Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("found.png"), "the needle"));
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("found.png"), "Text not found."));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("next.png"), "Text not found."));
}

TEST_F(FilesE2E, TheViewerShowsNulBytesAndEndlessLinesWithoutBreaking) {
    std::string odd("head\0\0tail\r\n", 12);
    odd += std::string(20000, 'w'); // no line end at all
    Write("DOCS/ODD.TXT", odd);
    RunResult r =
        RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\n"
                      "key O\nkey Alt-V\nwait 50\nsnapshot odd.png\nkey End\n"
                      "key PgDn\nkey PgUp\nkey Esc\nwait 50\nkey Esc\nwait 50\n"
                      "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Picture odd_ = Shot("odd.png");
    EXPECT_TRUE(testsupport::PictureShowsText(odd_, "C:\\DOCS\\ODD.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(odd_, "head"));
    EXPECT_TRUE(testsupport::PictureShowsText(odd_, "wwwwwwwwwwwwwwwwwwww"));
}

TEST_F(FilesE2E, ADeepPathInTheTitleKeepsItsDriveItsLastDirectoryAndTheMask) {
    Write("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/DEEP.TXT", "deep\r\n");
    // The tree lists C:\, AAAAAAAA, DOCS; each Enter on the next row opens
    // the directory below and lists it under its parent.
    std::string s = "wait 100\nkey Alt-F\nwait 100\nkey A\nkey Enter\nwait 50\n";
    for (int i = 0; i < 4; ++i)
        s += "key Down\nkey Enter\nwait 50\n";
    s += "snapshot deep.png\nkey Esc\nwait 50\nkey Alt-X\n";
    RunResult r = RunScript({}, s);
    EXPECT_EQ(r.status, 0);
    Picture deep = Shot("deep.png");
    EXPECT_TRUE(testsupport::PictureShowsText(deep, "DEEP.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(deep, "C:\\...")) << "the drive";
    EXPECT_TRUE(testsupport::PictureShowsText(deep, "\\EEEEEEEE\\*.*")) << "the directory shown";
}

TEST_F(FilesE2E, AHostNameDosCannotHoldIsShownAndViewedByItsAlias) {
    Write("DOCS/quite long name.txt", "quite long\r\n");
    RunResult r =
        RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\n"
                      "snapshot list.png\nkey Q\nkey Alt-V\nwait 50\n"
                      "snapshot alias.png\nkey Esc\nwait 50\nkey Esc\nwait 50\n"
                      "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("list.png"), "~1.TXT"));
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("list.png"), "quite long name"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("alias.png"), "~1.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("alias.png"), "quite long"));
}

TEST_F(FilesE2E, TheEditorCopiesCutsAndPastesMarkedLines) {
    Write("DOCS/LINES.TXT", "one\r\ntwo\r\nthree\r\n");
    // Mark one and two, copy them, paste them above three; cut the first
    // pasted line; save.
    RunResult r =
        RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\n"
                      "key L\nkey Alt-E\nwait 50\nkey Alt-M\nkey Down\nkey Alt-C\n"
                      "key Down\nkey Alt-V\nsnapshot pasted.png\nkey Alt-X\n"
                      "key Alt-S\nkey Esc\nwait 50\nkey Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DOCS/LINES.TXT"), "one\r\ntwo\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("pasted.png"), "three"));
}

TEST_F(FilesE2E, CopiesMovesRenamesAndDeletesTaggedFiles) {
    TempDir other("tessaron-e2e-d");
    Write("DEST/B.TXT", "old bravo");
    Write("DOCS/RO.TXT", "read only");
    ::chmod(Host("DOCS/RO.TXT").c_str(), 0444);
    // An odd second: DOS keeps times in two-second steps.
    const struct timespec times[2] = {{1700000001, 0}, {1700000001, 0}};
    ::utimensat(AT_FDCWD, Host("DOCS/A.TXT").c_str(), times, 0);
    // The tree of C: lists C:\, DEST, DOCS; DOCS holds A, B, NOTES, RO.
    std::string s = "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\nwait 50\nkey Tab\n";
    // Copy A and B to C:\DEST; B is there: not overwritten.
    s += std::string("key A\n") + Tag + "key B\n" + Tag + "snapshot tagged.png\n";
    s += "key Alt-C\nwait 50\nkey Alt-T\nwait 50\ntype C:\\DEST\nkey Enter\nwait 50\nsnapshot "
         "overwrite.png\n"
         "key Esc\nwait 50\n";
    // Move A to D:\ .
    // The target typed last is proposed: seven Backspaces take C:\DEST away.
    s += "key A\nkey Alt-M\nwait 50\nkey Alt-T\nwait 50\n";
    for (int i = 0; i < 7; ++i)
        s += "key Backspace\n";
    s += "type D:\\\nkey Enter\nwait 50\n";
    // Rename B: first to a name DOS cannot hold, then to C.TXT.
    s += "key B\nkey Alt-R\nwait 50\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\n"
         "key Backspace\nkey Backspace\ntype BAD NAME.TXT\nkey Enter\nwait 50\n"
         "snapshot badname.png\nkey Enter\nwait 50\n";
    s += "key B\nkey Alt-R\nwait 50\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\n"
         "key Backspace\nkey Backspace\ntype c.txt\nkey Enter\nwait 50\n";
    // Delete C.TXT and RO.TXT: one question, then one for the read-only file.
    // C.TXT, NOTES.TXT, RO.TXT: C.TXT is the first.
    s += std::string("key Home\n") + Tag + "key R\n" + Tag;
    s += "key Alt-D\nwait 50\nsnapshot delete.png\nkey Enter\nwait 50\n"
         "snapshot readonly.png\nkey Esc\nwait 50\nsnapshot after.png\nkey Esc\nwait 50\n"
         "key Alt-X\n";
    RunResult r =
        RunScript({}, s, {{"TS_DRIVES", "C=" + root.string() + ";D=" + other.root.string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DEST/A.TXT"), "alpha\r\n");
    EXPECT_EQ(Read("DEST/B.TXT"), "old bravo");
    struct stat copied {
    }, moved{};
    ::stat(Host("DEST/A.TXT").c_str(), &copied);
    ::stat(other.Host("A.TXT").c_str(), &moved);
    EXPECT_EQ(copied.st_mtime, 1700000000);
    EXPECT_EQ(moved.st_mtime, 1700000000);
    EXPECT_EQ(other.Read("A.TXT"), "alpha\r\n");
    EXPECT_FALSE(Exists("DOCS/A.TXT"));
    EXPECT_FALSE(Exists("DOCS/B.TXT"));
    EXPECT_FALSE(Exists("DOCS/C.TXT")); // renamed, then deleted
    EXPECT_TRUE(Exists("DOCS/RO.TXT"));
    EXPECT_TRUE(Exists("DOCS/NOTES.TXT"));
    for (const auto& e : std::filesystem::directory_iterator(Host("DEST")))
        EXPECT_NE(e.path().extension(), ".$$$") << e.path();
    Picture tagged = Shot("tagged.png"), overwrite = Shot("overwrite.png"),
            badname = Shot("badname.png"), del = Shot("delete.png"), ro = Shot("readonly.png");
    EXPECT_TRUE(testsupport::PictureShowsText(tagged, "C:\\DOCS\\*.*"));
    EXPECT_TRUE(testsupport::PictureShowsText(overwrite, "C:\\DEST\\B.TXT already exists."));
    EXPECT_TRUE(testsupport::PictureShowsText(badname, "That is not a valid DOS file name."));
    EXPECT_TRUE(testsupport::PictureShowsText(del, "Delete 2 files?"));
    EXPECT_TRUE(testsupport::PictureShowsText(ro, "RO.TXT is read-only. Delete it anyway?"));
}

TEST_F(FilesE2E, ACopyOrMoveOntoAReadOnlyFileIsRefusedBeforeAnyFileGoes) {
    // A.TXT and NOTES.TXT tagged in C:\DOCS; C:\DEST\NOTES.TXT is read-only.
    for (const char* command : {"key Alt-C\n", "key Alt-M\n"}) {
        Write("DEST/NOTES.TXT", "read only");
        ::chmod(Host("DEST/NOTES.TXT").c_str(), 0444);
        std::string s = "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\nwait 50\n"
                        "key Tab\nkey A\n" +
                        std::string(Tag) + "key N\n" + Tag + command +
                        "wait 50\nkey Alt-T\nwait 50\ntype C:\\DEST\nkey Enter\nwait 50\n"
                        "snapshot denied.png\nkey Enter\nwait 50\nkey Esc\nwait 50\nkey Alt-X\n";
        RunResult r = RunScript({}, s);
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(testsupport::PictureShowsText(Shot("denied.png"), "File access denied."))
            << command;
        EXPECT_EQ(Read("DEST/NOTES.TXT"), "read only") << command;
        EXPECT_FALSE(Exists("DEST/A.TXT")) << command;
        EXPECT_TRUE(Exists("DOCS/A.TXT")) << command;
        EXPECT_TRUE(Exists("DOCS/NOTES.TXT")) << command;
        ::chmod(Host("DEST/NOTES.TXT").c_str(), 0644);
    }
}

TEST_F(FilesE2E, MakesADirectoryAndRemovesTheOneCurrentInTheTreeOnlyWhenEmpty) {
    // Make Dir NEWDIR in C:\; the tree then lists C:\, DOCS, NEWDIR: N
    // makes NEWDIR current, Remove Dir asks, Enter says yes. DOCS is refused.
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey Alt-K\nwait 50\n"
                                "type newdir\nkey Enter\nwait 50\nsnapshot made.png\nkey N\n"
                                "key Alt-O\nwait 50\nsnapshot ask.png\nkey Enter\nwait 50\n"
                                "snapshot gone.png\nkey D\nkey Alt-O\nwait 50\n"
                                "snapshot full.png\nkey Enter\nwait 50\nkey Esc\nwait 50\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Exists("NEWDIR"));
    EXPECT_TRUE(Exists("DOCS/NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("made.png"), "NEWDIR"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("ask.png"), "Remove the directory C:\\NEWDIR?"));
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("gone.png"), "NEWDIR"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("full.png"), "The directory is not empty."));
}

TEST_F(FilesE2E, ARenamedFileStaysCurrent) {
    // B.TXT becomes Z.TXT, now last of A, NOTES, Z; View shows it.
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\n"
                                "key Tab\nkey B\nkey Alt-R\nwait 50\nkey Backspace\n"
                                "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                "type z.txt\nkey Enter\nwait 50\nkey Alt-V\nwait 50\n"
                                "snapshot view.png\nkey Esc\nwait 50\nkey Esc\nwait 50\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DOCS/Z.TXT"), "bravo\r\n");
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("view.png"), "C:\\DOCS\\Z.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("view.png"), "bravo"));
}

TEST_F(FilesE2E, TheTargetIsChosenInAListOfDirectories) {
    Write("DEST/OLD.TXT", "");
    // From C:\DOCS (C:, \, ..): .. to C:\ (C:, DEST, DOCS), DEST, Here.
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\n"
                                "wait 50\nkey Tab\nkey N\nkey Alt-C\nwait 50\nsnapshot target.png\n"
                                "key End\nkey Enter\nwait 50\nkey D\nkey Enter\nwait 50\n"
                                "snapshot dest.png\nkey Alt-H\nwait 100\nkey Esc\nwait 50\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DEST/NOTES.TXT"), Read("DOCS/NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("target.png"), "C:\\DOCS"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("target.png"), "Copy 1 file to:"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("dest.png"), "OLD.TXT") == false);
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("dest.png"), "C:\\DEST"));
}

TEST_F(FilesE2E, EscStopsACopyAndLeavesNoPartOfIt) {
    Write("DOCS/HUGE.DAT", std::string(40u << 20, 'b'));
    Write("DEST/KEEP.TXT", "keep");
    // The keys typed during the copy are read between its blocks.
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\n"
                                "wait 50\nkey Tab\nkey H\nkey Alt-C\nwait 50\nkey Alt-T\nwait "
                                "50\ntype C:\\DEST\nkey Enter\n"
                                "snapshot progress.png\nkey Esc\nwait 50\nsnapshot after.png\n"
                                "key Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Exists("DEST/HUGE.DAT"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Host("DEST")))
        ++entries;
    EXPECT_EQ(entries, 1); // KEEP.TXT, and no temporary file
    EXPECT_TRUE(Exists("DOCS/HUGE.DAT"));
    Picture progress = Shot("progress.png"), after = Shot("after.png");
    EXPECT_TRUE(testsupport::PictureShowsText(progress, "Copying HUGE.DAT (1 of 1)"));
    EXPECT_TRUE(testsupport::PictureShowsText(progress, "ESC=Cancel"));
    EXPECT_TRUE(testsupport::PictureShowsText(after, "C:\\DOCS\\*.*"));
}

TEST_F(FilesE2E, EscStopsACopyOfSeveralFilesKeepingThoseDone) {
    Write("DOCS/F1.DAT", "first");
    Write("DOCS/F2.DAT", std::string(20u << 20, 'b'));
    Write("DOCS/F3.DAT", "third");
    std::filesystem::create_directories(Host("DEST"));
    // Space tags the six files of C:\DOCS: A.TXT, B.TXT, F1, F2, F3,
    // NOTES.TXT. The copy looks for input before each file and before each
    // block of 8 MB (and once more at a file's end); each pointer move is
    // taken by one look, so Esc comes after the first block of F2.
    std::string s = "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\nwait 50\n"
                    "key Tab\nkey Space\nkey Alt-C\nwait 50\nkey Alt-T\nwait 50\n"
                    "type C:\\DEST\nkey Enter\n";
    for (int i = 0; i < 11; ++i)
        s += "move " + std::to_string(300 + i) + " 300\n";
    s += "snapshot progress.png\nkey Esc\nwait 50\nsnapshot after.png\nkey Esc\nwait 50\n"
         "key Alt-X\n";
    RunResult r = RunScript({}, s);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DEST/A.TXT"), "alpha\r\n");
    EXPECT_EQ(Read("DEST/B.TXT"), "bravo\r\n");
    EXPECT_EQ(Read("DEST/F1.DAT"), "first");
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(Host("DEST")))
        names += e.path().filename().string() + " ";
    // F2, F3 and NOTES are not there, nor any temporary file.
    EXPECT_EQ(names.size(), std::string("A.TXT B.TXT F1.DAT ").size()) << names;
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("progress.png"), "Copying F2.DAT (4 of 6)"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("after.png"), "C:\\DOCS\\*.*"));
}

TEST_F(FilesE2E, AClickOnCancelStopsACopy) {
    Write("DOCS/HUGE.DAT", std::string(40u << 20, 'b'));
    std::filesystem::create_directories(Host("DEST"));
    // The progress box: 33 x 13 cells in the middle of the page, ESC=Cancel
    // at (11, 9), 11 x 2 cells.
    const auto& l = layout_;
    const int bx = l.PageX + l.PageWidth / 2 - 33 * 8 / 2,
              by = l.PageY + l.PageHeight / 2 - 13 * 8 / 2;
    const std::string cancel =
        "click " + std::to_string(bx + 11 * 8 + 44) + " " + std::to_string(by + 9 * 8 + 8) + "\n";
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\n"
                                "wait 50\nkey Tab\nkey H\nkey Alt-C\nwait 50\nkey Alt-T\nwait "
                                "50\ntype C:\\DEST\nkey Enter\n" +
                                    cancel + "wait 50\nkey Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(Host("DEST")));
}

TEST_F(FilesE2E, WalksAndViewsByMouse) {
    // The tree of C: lists C:\ and DOCS; a click on DOCS lists its
    // files: A.TXT, B.TXT, NOTES.TXT. A click on NOTES.TXT brings the file
    // list to the front and makes it current.
    std::string s = "wait 100\nkey Alt-F\nwait 100\n" + ClickRow(TreeList, 1);
    s += "snapshot docs.png\n";
    s += ClickRow(FileList, 2) + ClickButton(0) + "wait 50\nsnapshot view.png\n";
    s += ClickBar(3) + "snapshot back.png\n" + ClickButton(11) + "snapshot done.png\nkey Alt-X\n";
    RunResult r = RunScript({}, s);
    EXPECT_EQ(r.status, 0);
    Picture docs = Shot("docs.png"), view = Shot("view.png"), back = Shot("back.png"),
            done = Shot("done.png");
    EXPECT_TRUE(testsupport::PictureShowsText(docs, "C:\\DOCS\\*.*"));
    EXPECT_TRUE(testsupport::PictureShowsText(view, "C:\\DOCS\\NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(view, "first line"));
    EXPECT_TRUE(testsupport::PictureShowsText(back, "C:\\DOCS\\*.*"));
    EXPECT_FALSE(testsupport::PictureShowsText(done, "C:\\DOCS\\*.*"));
}

TEST_F(FilesE2E, TheDriveTreeAndFileListsWalkAnotherDriveAndCopyItsTaggedFiles) {
    TempDir other("tessaron-e2e-d");
    other.Write("SUB/F1.TXT", "one\r\n");
    other.Write("SUB/F2.TXT", "two\r\n");
    // The drive list holds C: and D:; D:'s tree \ and SUB; SUB's files F1
    // and F2. Space tags them all; Copy takes them to C:\DOCS.
    std::string s = "wait 100\nkey Alt-F\nwait 100\n" + ClickRow(DriveList, 1) +
                    ClickRow(TreeList, 1) + ClickRow(FileList, 0) + "key Space\n" +
                    "snapshot three.png\nkey Alt-C\nwait 50\nkey Alt-T\nwait 50\n" +
                    "type C:\\DOCS\nkey Enter\nwait 50\nsnapshot copied.png\n" +
                    "key Tab\nkey Tab\nkey Home\nkey Enter\nwait 50\nsnapshot back.png\n" +
                    "key Esc\nwait 50\nkey Alt-X\n";
    RunResult r =
        RunScript({}, s, {{"TS_DRIVES", "C=" + root.string() + ";D=" + other.root.string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("DOCS/F1.TXT"), "one\r\n");
    EXPECT_EQ(Read("DOCS/F2.TXT"), "two\r\n");
    Picture three = Shot("three.png"), copied = Shot("copied.png"), back = Shot("back.png");
    for (const char* text : {"Drives", "D:\\", "SUB", "D:\\SUB\\*.*", "F1.TXT", "F2.TXT"})
        EXPECT_TRUE(testsupport::PictureShowsText(three, text)) << text;
    // After the copy the lists come back as they were: D:\SUB.
    EXPECT_TRUE(testsupport::PictureShowsText(copied, "D:\\SUB\\*.*"));
    // Tab, Tab from the file list: the tree; Home, Enter: D:\ itself.
    EXPECT_TRUE(testsupport::PictureShowsText(back, "D:\\*.*"));
    EXPECT_FALSE(testsupport::PictureShowsText(back, "F1.TXT"));
}

// A drive mapped to a directory that does not exist, chosen in the drive
// list by keys or by a click: its error shows in a box, and once the box is
// closed the lists are as they were and go on working.
TEST_F(FilesE2E, ADriveThatCannotBeEnteredShowsItsErrorAndTheListsGoOn) {
    const std::string missing = (root / "NOWHERE").string();
    const std::string text = ui::IOErrorText(result::InvalidDrive).c_str();
    const std::string byKeys = "key Tab\nkey Tab\nkey Down\nkey Enter\nwait 50\n";
    for (const std::string& choose : {byKeys, ClickRow(DriveList, 1)}) {
        const std::string s = "wait 100\nkey Alt-F\nwait 100\n" + choose +
                              "snapshot error.png\nkey Enter\nwait 50\nsnapshot after.png\n" +
                              ClickRow(TreeList, 1) + "snapshot docs.png\n" +
                              "key Esc\nwait 50\nkey Alt-X\n";
        RunResult r = RunScript({}, s, {{"TS_DRIVES", "C=" + root.string() + ";D=" + missing}});
        EXPECT_EQ(r.status, 0) << choose;
        Picture error = Shot("error.png"), after = Shot("after.png"), docs = Shot("docs.png");
        EXPECT_TRUE(testsupport::PictureShowsText(error, text)) << choose;
        EXPECT_FALSE(testsupport::PictureShowsText(after, text)) << choose;
        EXPECT_TRUE(testsupport::PictureShowsText(after, "C:\\*.*")) << choose;
        EXPECT_TRUE(testsupport::PictureShowsText(after, "ESC=Done")) << choose;
        EXPECT_TRUE(testsupport::PictureShowsText(docs, "C:\\DOCS\\*.*")) << choose;
    }
}

// The same drive chosen in the list of a copy's targets: its error shows,
// then the list of targets comes back where it was.
TEST_F(FilesE2E, ATargetDriveThatCannotBeEnteredShowsItsErrorAndTheTargetsComeBack) {
    const std::string text = ui::IOErrorText(result::InvalidDrive).c_str();
    // From C:\DOCS the targets are C:, D:, \ and ..; Down, Enter: D:.
    RunResult r =
        RunScript({},
                  "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Down\nkey Enter\n"
                  "wait 50\nkey Tab\nkey N\nkey Alt-C\nwait 50\nkey Down\nkey Enter\n"
                  "wait 50\nsnapshot error.png\nkey Enter\nwait 50\n"
                  "snapshot back.png\nkey Esc\nwait 50\nkey Esc\nwait 50\nkey Alt-X\n",
                  {{"TS_DRIVES", "C=" + root.string() + ";D=" + (root / "NOWHERE").string()}});
    EXPECT_EQ(r.status, 0);
    Picture error = Shot("error.png"), back = Shot("back.png");
    EXPECT_TRUE(testsupport::PictureShowsText(error, text));
    EXPECT_FALSE(testsupport::PictureShowsText(back, text));
    EXPECT_TRUE(testsupport::PictureShowsText(back, "Copy 1 file to:"));
    EXPECT_TRUE(testsupport::PictureShowsText(back, "C:\\DOCS"));
}

TEST_F(FilesE2E, FindGoesOnInTheFoundFilesDirectoryWithTheFileCurrent) {
    // Find (Alt-F), its Find button (Alt-F): NOTES.TXT on the whole drive;
    // the list holds C: and DOCS\NOTES.TXT: End, Enter. View shows it.
    RunResult r = RunScript({}, "wait 100\nkey Alt-F\nwait 100\nkey Alt-F\nwait 50\n"
                                "key Alt-F\nwait 50\nkey Backspace\nkey Backspace\n"
                                "key Backspace\ntype notes.txt\nkey Alt-S\nkey Enter\nwait 50\n"
                                "key End\nkey Enter\nwait 50\nsnapshot found.png\nkey Alt-V\n"
                                "wait 50\nsnapshot view.png\nkey Esc\nwait 50\nkey Esc\nwait 50\n"
                                "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("found.png"), "C:\\DOCS\\*.*"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("view.png"), "C:\\DOCS\\NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("view.png"), "first line"));
}

TEST_F(FilesE2E, PrintsToTheFileOfThePortOrSaysNoPrinterIsSetUp) {
    const std::string s = "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\n"
                          "key N\nkey Alt-P\nwait 50\nsnapshot printed.png\n"
                          "key Alt-V\nwait 50\nkey Alt-P\nwait 50\nkey Esc\nwait 50\n"
                          "key Alt-E\nwait 50\ntype X\nkey Alt-P\nwait 50\nkey Esc\nwait 50\n"
                          "key Esc\nwait 50\nkey Enter\nwait 50\n"
                          "key Esc\nwait 50\nkey Alt-X\n";
    RunResult r = RunScript({}, s, {{"TS_LPT1", Host("PRINTED.TXT").string()}});
    EXPECT_EQ(r.status, 0);
    // The file, the viewed file, and the edited text (not saved: No, then Yes
    // to leaving without saving).
    const std::string notes = Read("DOCS/NOTES.TXT");
    EXPECT_EQ(Read("PRINTED.TXT"), notes + notes + "X" + notes);

    Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\nPRINTERPORT=LPT2\r\n");
    r = RunScript({},
                  "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\nkey N\n"
                  "key Alt-P\nwait 50\nsnapshot printed.png\nkey Enter\nwait 50\nkey Esc\n"
                  "wait 50\nkey Alt-X\n",
                  {{"TS_LPT1", Host("PRINTED2.TXT").string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Exists("PRINTED2.TXT"));
    EXPECT_TRUE(
        testsupport::PictureShowsText(Shot("printed.png"), "No printer is set up for LPT2."));
}

TEST_F(FilesE2E, PrintPauseAsksBeforeEachNextPage) {
    Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\nPRINTPAUSE=Yes\r\n");
    // The file printed from the list, from the viewer, and the edited text.
    const std::string walk = "wait 100\nkey Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\n"
                             "key N\n";
    const std::pair<const char*, const char*> ways[] = {
        {"", ""},
        {"key Alt-V\nwait 50\n", "key Esc\nwait 50\n"},
        {"key Alt-E\nwait 50\n", "key Esc\nwait 50\n"},
    };
    for (const auto& [how, leave] : ways) {
        std::filesystem::remove(Host("PRINTED.TXT"));
        RunResult r =
            RunScript({},
                      walk + how + "key Alt-P\nwait 50\nsnapshot pause.png\nkey Enter\nwait 50\n" +
                          leave + "key Esc\nwait 50\nkey Alt-X\n",
                      {{"TS_LPT1", Host("PRINTED.TXT").string()}});
        EXPECT_EQ(r.status, 0) << how;
        const std::string notes = Read("DOCS/NOTES.TXT");
        std::size_t sixty = 0;
        for (int i = 0; i < 60; ++i)
            sixty = notes.find("\r\n", sixty) + 2;
        EXPECT_EQ(Read("PRINTED.TXT"), notes.substr(0, sixty) + "\f" + notes.substr(sixty) + "\f")
            << how;
        EXPECT_TRUE(testsupport::PictureShowsText(Shot("pause.png"), "Ready for the next page?"))
            << how;
    }
}

TEST_F(FilesE2E, LaunchesAProgramFileAndComesBack) {
    Write("UTIL/RUN.BAT", "#!/bin/sh\necho ran > RAN.TXT\n");
    ::chmod(Host("UTIL/RUN.BAT").c_str(), 0755);
    const char* path = std::getenv("PATH");
    RunResult r = RunThroughTs({},
                               "wait 100\nkey Alt-F\nwait 100\nkey U\nkey Enter\nwait 50\nkey Tab\n"
                               "key R\nkey Alt-L\nwait 100\nsnapshot back.png\nkey Alt-X\n",
                               "", {{"PATH", std::string(".:") + (path ? path : "/usr/bin:/bin")}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("UTIL/RAN.TXT"), "ran\n");
    EXPECT_TRUE(Exists("back.png"));
}

TEST_F(FilesE2E, ASecondClickOnAProgramFileLaunchesIt) {
    Write("UTIL/RUN.BAT", "#!/bin/sh\necho clicked > RAN.TXT\n");
    ::chmod(Host("UTIL/RUN.BAT").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // The tree of C: lists C:\, DOCS, UTIL: UTIL is row 2.
    RunResult r = RunThroughTs({},
                               "wait 100\nkey Alt-F\nwait 100\n" + ClickRow(TreeList, 2) +
                                   ClickRow(FileList, 0) + ClickRow(FileList, 0) +
                                   "wait 100\nsnapshot back.png\nkey Alt-X\n",
                               "", {{"PATH", std::string(".:") + (path ? path : "/usr/bin:/bin")}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("UTIL/RAN.TXT"), "clicked\n");
    EXPECT_TRUE(Exists("back.png"));
}

TEST_F(FilesE2E, LaunchAsksItsPasswordWhenOneIsSet) {
    Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\nPLAUNCH=SECRET\r\n");
    Write("UTIL/RUN.BAT", "");
    const std::string walk = "wait 100\nkey Alt-F\nwait 100\nkey U\nkey Enter\nwait 50\nkey Tab\n"
                             "key R\nkey Alt-L\nwait 50\nsnapshot asked.png\n";
    RunResult r = RunScript({}, walk + "type WRONG\nkey Enter\nwait 50\n"
                                       "key Esc\nwait 50\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("asked.png"), "Launch is Protected"));
    EXPECT_EQ(Read("TS_APP.BAT").find("RUN.BAT"), std::string::npos) << Read("TS_APP.BAT");

    r = RunScript({}, walk + "type SECRET\nkey Enter\nwait 50\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(Read("TS_APP.BAT").find("RUN.BAT"), std::string::npos) << Read("TS_APP.BAT");
    EXPECT_NE(Read("TS_APP.BAT").find("CD C:\\UTIL"), std::string::npos) << Read("TS_APP.BAT");
}

} // namespace
