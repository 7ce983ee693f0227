// The file finder in the real program, reached through an item whose command
// is @FIND: walking into directories and choosing a file by keys, and by the
// mouse, a search of the whole drive chosen through Find.
#include <gtest/gtest.h>

#include <string>

#include "screen/layout.h"
#include "support/e2e_drive.h"
#include "support/picture_text.h"

namespace {

class FinderE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        Write("TS.INF", "MENUFILE=C:\\TEST.MNU\r\nSOUND=No\r\n");
        // One item on page 1, speed key F, that opens the finder for *.TXT.
        Write("TEST.MNU", "Tessaron-1.07\r\n\r\n1\r\nFirst\r\n"
                          "1 4 7 0 0 70 20 10 100 100 40 0 0 0 1 1\r\nTRIP\r\nFind\r\n"
                          "C:\\\r\n@FIND *.txt\r\n\r\n");
        Write("DOCS/NOTES.TXT", "notes");
        Write("UTIL/EDIT.EXE", "");
        Write("UTIL/DEEP/FOUND.TXT", "found");
        layout_ = screen::ComputeScreenLayout(639, 479);
    }

    // A dialog of w x h cells centred in the page area, as the dialogs place
    // it: its top left corner.
    void DialogAt(int w, int h, int& x, int& y) const {
        const auto& l = layout_;
        x = l.PageX + l.PageWidth / 2 - w * 8 / 2;
        y = l.PageY + l.PageHeight / 2 - h * 8 / 2;
        if (y + h * 8 > l.MaxY && y > 0) y = 3;
    }
    int Rows() const { return std::max(layout_.PageHeight / 8 - 4, 21); }
    // "click X Y" at the middle of visible row r of the finder's list, in a
    // finder w cells wide.
    std::string ClickRow(int w, int r) const {
        int x = 0, y = 0;
        DialogAt(w, Rows(), x, y);
        return "click " + std::to_string(x + 16 + 60) + " " +
               std::to_string(y + 16 + 19 + 2 + 10 * r + 5) + "\n";
    }
    // The middle of a control at (cx, cy) of (cw, ch) cells in a dialog of
    // w x h cells.
    std::string ClickControl(int w, int h, int cx, int cy, int cw, int ch) const {
        int x = 0, y = 0;
        DialogAt(w, h, x, y);
        return "click " + std::to_string(x + cx * 8 + cw * 4) + " " +
               std::to_string(y + cy * 8 + ch * 4) + "\n";
    }

    screen::ScreenLayoutRecord layout_;
};

} // namespace

TEST_F(FinderE2E, WalksIntoADirectoryAndChoosesAFileByKeys) {
    // C:\ lists C:, DOCS, UTIL and INPUT.TXT (the script); D finds DOCS.
    RunResult r = RunScript({}, "wait 100\nkey F\nwait 100\nsnapshot root.png\n"
                                "key D\nkey Enter\nwait 50\nsnapshot docs.png\n"
                                "key N\nkey Enter\nwait 100\nsnapshot chosen.png\n"
                                "key Enter\nwait 100\nsnapshot closed.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Picture root = Shot("root.png"), docs = Shot("docs.png"), chosen = Shot("chosen.png"),
            closed = Shot("closed.png");
    EXPECT_TRUE(testsupport::PictureShowsText(root, "C:\\*.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(root, "INPUT.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(docs, "C:\\DOCS\\*.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(docs, "NOTES.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(chosen, "C:\\DOCS\\NOTES.TXT"));
    EXPECT_FALSE(testsupport::PictureShowsText(closed, "C:\\DOCS\\NOTES.TXT"));
    EXPECT_FALSE(testsupport::PictureShowsText(closed, "NOTES.TXT"));
}

TEST_F(FinderE2E, SearchesTheWholeDriveAndChoosesByMouse) {
    const int narrow = 48, wide = 58;
    std::string script = "wait 100\nkey F\nwait 100\n";
    // UTIL (row 2), then ".." (row 2 of C:\UTIL: C:, \, .., DEEP) back.
    script += ClickRow(narrow, 2) + "wait 50\nsnapshot util.png\n";
    script += ClickRow(narrow, 2) + "wait 50\n";
    // Find, "Search Entire Drive", ENTER=Ok.
    script += ClickControl(narrow, Rows(), 32, 11, 13, 2) + "wait 100\n";
    script += ClickControl(34, 16, 6, 7, 2, 2) + ClickControl(34, 16, 5, 12, 11, 2);
    // C:, INPUT.TXT, DOCS\NOTES.TXT, UTIL\DEEP\FOUND.TXT: the last one.
    script += "wait 100\nsnapshot drive.png\n" + ClickRow(wide, 3) + "wait 100\n";
    script += "snapshot chosen.png\nkey Enter\nkey Alt-X\n";
    RunResult r = RunScript({}, script);
    EXPECT_EQ(r.status, 0);
    Picture util = Shot("util.png"), drive = Shot("drive.png"), chosen = Shot("chosen.png");
    EXPECT_TRUE(testsupport::PictureShowsText(util, "C:\\UTIL\\*.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(util, "DEEP"));
    EXPECT_TRUE(testsupport::PictureShowsText(drive, "C:\\*.TXT (3 files)"));
    EXPECT_TRUE(testsupport::PictureShowsText(drive, "UTIL\\DEEP\\FOUND.TXT"));
    EXPECT_TRUE(testsupport::PictureShowsText(chosen, "C:\\UTIL\\DEEP\\FOUND.TXT"));
}
