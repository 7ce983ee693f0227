// The file list controls of the dialogs (kinds 13 to 15): the window each
// one opens by its Style, drawn again with the dialog, and the list's choice
// ending the dialog.
#include "filelist_fixture.h"

namespace fltest {

class Controls : public FileListTest {
  protected:
    void SetUp() override {
        File("MENUS/MAIN.MNU");
        File("NOTE.TXT", 3);
    }
};

TEST_F(Controls, EachStyleOpensItsKindOfWindow) {
    Start();
    struct Case {
        std::uint8_t kind;
        std::int16_t style, aux;
        const char* text;
        int window; // 0: none
        std::uint8_t listKind;
        const char* directory;
        const char* mask;
        bool offerNew, multi;
        int count;
    };
    const Case cases[] = {
        {ui::CtlFileList, 0, 0, "C:\\*.TXT", 1, filelist::ListMatching, "C:\\", "*.TXT", false,
         false, 4}, // C:, A:, MENUS, NOTE.TXT
        {ui::CtlFileListNew, 0, 0, "C:\\", 1, filelist::ListPrograms, "C:\\", "", true, false, 4},
        {ui::CtlFileListMulti, 0, 1, "C:\\*.MNU", 1, filelist::ListDriveSearch, "C:\\", "*.MNU",
         false, true, 3},
        {ui::CtlFileListNew, 1, 6, "", 1, filelist::ListRows, "", "", false, false, 6},
        {ui::CtlFileListMulti, 2, 0, "C:\\NOTE.TXT", 1, filelist::ListText, "C:\\NOTE.TXT", "",
         false, false, 2},
        {ui::CtlFileListNew, 3, 0, "C:\\MENUS", 1, filelist::ListDirectories, "C:\\MENUS", "",
         false, false, 4},
        {ui::CtlFileList, 4, 0, "C:\\MENUS\\*.MNU", 1, filelist::ListNames, "C:\\MENUS", "*.MNU",
         false, false, 1},
        {ui::CtlFileList, 5, 0, "C:\\MENUS", 1, filelist::ListDrives, "C:\\MENUS", "", false, false,
         2},
        {ui::CtlFileList, 6, 0, "C:\\MENUS", 1, filelist::ListTree, "C:\\", "", false, false,
         2}, // C:\, MENUS
        {ui::CtlFileListMulti, 7, 0, "C:\\*.TXT", 1, filelist::ListFiles, "C:\\", "*.TXT", false,
         true, 1},
        {ui::CtlFileList, 9, 0, "C:\\", 0, 0, "", "", false, false, 0},
    };
    for (const auto& c : cases) {
        ui::BeginDialog(0, 40, 30);
        std::uint8_t n = ui::AddControl({.Kind = c.kind,
                                         .Aux = c.aux,
                                         .Style = c.style,
                                         .X = 2,
                                         .Y = 2,
                                         .W = 30,
                                         .H = 20,
                                         .Text = c.text,
                                         .State = true});
        ui::DrawDialog("", true);
        const ui::Control& ctl = ui::Dialog.Controls[n];
        EXPECT_EQ(ctl.Value, c.window) << c.text << " " << c.style;
        EXPECT_EQ(ctl.ControlKind, ui::CtlFileList);
        EXPECT_TRUE(ui::Dialog.DialogHasList);
        if (c.window != 0) {
            const auto& win = Win(static_cast<std::uint8_t>(ctl.Value));
            EXPECT_EQ(win.Kind, c.listKind) << c.text << " " << c.style;
            EXPECT_EQ(win.Directory, c.directory) << c.text << " " << c.style;
            EXPECT_EQ(win.Mask, c.mask) << c.text << " " << c.style;
            EXPECT_EQ(win.OfferNew, c.offerNew) << c.text << " " << c.style;
            EXPECT_EQ(win.MultiSelect, c.multi) << c.text << " " << c.style;
            EXPECT_EQ(win.Count, c.count) << c.text << " " << c.style;
            EXPECT_EQ(win.X, ui::Dialog.DialogX + 16);
            EXPECT_EQ(win.Y, ui::Dialog.DialogY + 16);
            // Drawn again with the dialog, the same window, not a new one.
            ui::DrawDialog("", true);
            EXPECT_EQ(ui::Dialog.Controls[n].Value, c.window);
            EXPECT_EQ(filelist::Lists.StackDepth, 1);
            filelist::CloseFileList(static_cast<std::uint8_t>(c.window));
        }
        ui::CloseDialog();
    }
}

TEST_F(Controls, AChoiceInTheListEndsTheDialogWithTheControl) {
    // The list: A:, C:, MENUS, NOTE.TXT; End and Enter choose NOTE.TXT.
    Start({"key End", "key Enter"});
    ui::BeginDialog(0, 40, 30);
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = 33,
                    .Y = 2,
                    .W = 5,
                    .H = 2,
                    .Text = "Esc",
                    .ActivateKey = ui::KeyEsc});
    std::uint8_t list = ui::AddControl({.Kind = ui::CtlFileList,
                                        .X = 2,
                                        .Y = 2,
                                        .W = 30,
                                        .H = 20,
                                        .Text = "C:\\*.TXT",
                                        .State = true});
    EXPECT_EQ(ui::RunDialog("", true), list);
    PathText dir, name;
    bool isNew = false;
    filelist::GetFileListChoice(static_cast<std::uint8_t>(ui::Dialog.Controls[list].Value), dir,
                                name, isNew);
    EXPECT_EQ(dir, "C:\\");
    EXPECT_EQ(name, "NOTE.TXT");
}

TEST_F(Controls, TheDialogEndsWithTheListThatChose) {
    // Two lists of C:\*.TXT side by side; the second opened is in front.
    // Tab brings the first to the front; End and Enter choose NOTE.TXT there.
    Start({"key Tab", "key End", "key Enter"});
    ui::BeginDialog(0, 40, 30);
    std::uint8_t lists[2] = {};
    for (int i = 0; i < 2; ++i)
        lists[i] = ui::AddControl({.Kind = ui::CtlFileList,
                                   .X = static_cast<std::int16_t>(2 + 19 * i),
                                   .Y = 2,
                                   .W = 18,
                                   .H = 20,
                                   .Text = "C:\\*.TXT",
                                   .State = true});
    const std::uint8_t first = lists[0];
    EXPECT_EQ(ui::RunDialog("", true), first);
}

} // namespace fltest

namespace fltest {

// A dialog whose focus is a text field (control 1) beside buttons for Enter
// (2) and Esc (3) and the list of C:\*.TXT (4): A:, C:, MENUS, NOTE.TXT.
class FieldBesideList : public Controls {
  protected:
    static std::uint8_t Build() {
        ui::BeginDialog(1, 40, 30);
        ui::AddControl({.Kind = ui::CtlEditLine, .Aux = 1, .X = 2, .Y = 2, .W = 20, .H = 2});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 24,
                        .Y = 2,
                        .W = 5,
                        .H = 2,
                        .Text = "Ok",
                        .ActivateKey = ui::KeyEnter});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 30,
                        .Y = 2,
                        .W = 5,
                        .H = 2,
                        .Text = "Esc",
                        .ActivateKey = ui::KeyEsc});
        ui::AddControl({.Kind = ui::CtlFileList,
                        .X = 2,
                        .Y = 6,
                        .W = 30,
                        .H = 20,
                        .Text = "C:\\*.TXT",
                        .State = true});
        ui::DrawDialog("", true);
        return static_cast<std::uint8_t>(ui::Dialog.Controls[4].Value);
    }
};

// Typing a name searches nothing in the list (no beep for the letters no
// entry begins with, no move for N), and Enter reaches the dialog's button
// instead of choosing the list's entry.
TEST_F(FieldBesideList, TheFieldKeepsTheKeys) {
    Start({"type zedn", "key Enter", "key Esc"});
    const std::uint8_t w = Build();
    ASSERT_NE(w, 0);
    EXPECT_EQ(ui::RunDialog("", false), 2);
    EXPECT_EQ(ui::Dialog.Controls[1].Text, "zedn");
    EXPECT_EQ(Win(w).Current, 0);
    EXPECT_EQ(testsupport::Beeps(), 0);
}

// A press on a row still reaches the list.
TEST_F(FieldBesideList, TheListKeepsThePresses) {
    Start();
    const std::string row = RowPoint(Build(), 3);
    TearDown();
    Start({"click " + row, "key Esc"});
    const std::uint8_t w = Build();
    EXPECT_EQ(ui::RunDialog("", false), 3);
    EXPECT_EQ(Win(w).Current, 3); // NOTE.TXT, the row pressed
}

} // namespace fltest
