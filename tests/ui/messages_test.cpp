// The message boxes answered by key and by mouse through the input script,
// their texts and sizes, and the page repainted when they close.
#include "dialog_fixture.h"

#include "menu/menu_file.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/clock_tick.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

using namespace dlgtest;

namespace {

class Messages : public DialogTest {
  protected:
    // Runs the box after the script, checks that closing it gives back the
    // screen as it was before, and answers what the box answered.
    template <typename Box>
    auto AnswerAndClose(const std::vector<std::string>& script, Box box, const std::string& name) {
        Start(script);
        std::vector<std::uint8_t> before = Screen();
        auto answer = box();
        EXPECT_TRUE(ui::Dialog.DialogOpen) << name;
        ui::CloseDialog();
        EXPECT_TRUE(ScreenEquals(before, name)) << name;
        EXPECT_EQ(screen::PointerHideCount(), 0) << name;
        Stop();
        return answer;
    }
};

// The text of the box's static text control.
std::string_view BoxText() {
    return ui::Dialog.Controls[2].Text.view();
}

} // namespace

// --- The yes/no question ----------------------------------------------------------------------

// Enter or a click on "ENTER=Yes" answer yes; Esc or a click on "ESC=No"
// answer no; clicks on the symbol or the text choose nothing, a click
// outside the box beeps, and the box keeps waiting. Closing repaints the
// page under it.
TEST_F(Messages, AskYesNoAnsweredByKeyAndByMouse) {
    // "Quit Tessaron?" is 14 characters: the box is 28 cells wide.
    Point yes = CellCentre(28, 13, 2, 8, 11, 2), no = CellCentre(28, 13, 15, 8, 11, 2);
    Point symbol = CellCentre(28, 13, 2, 2, 4, 3), text = CellCentre(28, 13, 8, 3, 0, 1);
    struct Case {
        std::vector<std::string> script;
        bool answer;
        int beeps;
    };
    const Case cases[] = {
        {{"key Enter"}, true, 0},
        {{"key Esc"}, false, 0},
        {{Click(yes)}, true, 0},
        {{Click(no)}, false, 0},
        {{"key y", "key n", Click(symbol), Click(text), "key Esc"}, false, 0},
        {{"click 5 300", "click 630 200", "key Enter"}, true, 2},
        {{"click 5 300", Click(no)}, false, 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "askyesno_case" + std::to_string(++i);
        int beeps = -1;
        bool answer = AnswerAndClose(
            c.script,
            [&] {
                bool a = ui::AskYesNo("Quit Tessaron?");
                EXPECT_EQ(ui::Dialog.DialogW, 28 * 8);
                beeps = Beeps();
                return a;
            },
            name);
        EXPECT_EQ(answer, c.answer) << name;
        EXPECT_EQ(beeps, c.beeps) << name;
    }
}

// The box is as wide as the question needs, 28 cells at least; a long
// question still fits its box, so closing removes all of it.
TEST_F(Messages, QuestionWidth) {
    struct Case {
        std::size_t length;
        int cells;
    };
    for (Case c : {Case{10, 28}, Case{17, 28}, Case{18, 29}, Case{60, 71}, Case{250, 261}}) {
        std::string question(c.length, 'q');
        bool answer = AnswerAndClose(
            {"key Esc"},
            [&] {
                bool a = ui::AskYesNo(question);
                EXPECT_EQ(ui::Dialog.DialogW, c.cells * 8) << c.length;
                return a;
            },
            "question_width_" + std::to_string(c.length));
        EXPECT_FALSE(answer);
    }
}

// The confirmations of the main loop, for the eye.
TEST_F(Messages, ConfirmationSnapshots) {
    Start({"snapshot " + PicturePath("ask_quit.png"), "key Enter",
           "snapshot " + PicturePath("ask_dos.png"), "key Esc"});
    EXPECT_TRUE(ui::AskYesNo("Do you really want to Quit?"));
    ui::CloseDialog();
    EXPECT_FALSE(ui::AskYesNo("Temporarily leave Tessaron and go to DOS?"));
    EXPECT_EQ(screen::Frame.StatusText.view(), "Press ENTER for Yes, or ESC for No");
}

// --- Messages and error texts -----------------------------------------------------------------

// A message beeps, waits for Enter or a click on its button, and shows its
// prompt in the status bar meanwhile.
TEST_F(Messages, ShowMessageAcknowledgedByEnterOrClick) {
    // "Disk is full." is 13 characters: 23 cells, the button at cell 6.
    Point ok = CellCentre(23, 13, 6, 8, 10, 2), symbol = CellCentre(23, 13, 2, 2, 4, 3);
    for (const auto& script : std::vector<std::vector<std::string>>{
             {"snapshot " + PicturePath("message.png"), "key Enter"},
             {Click(symbol), "key Esc", "key Space", Click(ok)}}) {
        AnswerAndClose(
            script,
            [] {
                ui::ShowMessage("Disk is full.");
                EXPECT_EQ(Beeps(), 1);
                EXPECT_EQ(screen::Frame.StatusText.view(),
                          "Press ENTER after you have read the message");
                EXPECT_TRUE(ui::Dialog.Controls[3].State);
                return 0;
            },
            "message");
    }
}

TEST(IOErrorText, EveryCode) {
    struct Case {
        std::int16_t code;
        const char* text;
    };
    for (Case c : {Case{2, "File NOT found."}, Case{3, "Path does NOT exist."},
                   Case{5, "File access denied."}, Case{15, "Drive does NOT exist."},
                   Case{17, "Cannot rename across drives."}, Case{101, "Disk is full."},
                   Case{106, "Invalid file format."}, Case{150, "Disk is write protected."},
                   Case{152, "Cannot read from drive."}, Case{162, "Cannot read from drive."},
                   Case{160, "Error writing to device."}, Case{254, "Filename was not specified."},
                   Case{-100, "Not enough memory!"}, Case{18, "Unknown Error #18"},
                   Case{0, "Unknown Error #0"}, Case{-32768, "Unknown Error #-32768"},
                   Case{255, "Unknown Error #255"}})
        EXPECT_EQ(ui::IOErrorText(c.code).view(), c.text);
}

// ShowIOError(18, true) shows the unknown code and closes after Enter;
// ShowIOError(-100, false) leaves its box on the screen.
TEST_F(Messages, IOErrorClosesOnRequest) {
    Start({"snapshot " + PicturePath("io_error.png"), "key Enter", "key Enter"});
    std::vector<std::uint8_t> before = Screen();
    ui::ShowIOError(18, true);
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Unknown Error #18");
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(ScreenEquals(before, "io_error_closed"));
    ui::ShowIOError(-100, false);
    EXPECT_EQ(BoxText(), "Not enough memory!");
    EXPECT_TRUE(ui::Dialog.DialogOpen);
}

// The menu loader's errors come as a message box that closes at once; over
// an open dialog it stays, and closing removes both.
TEST_F(Messages, MenuLoadErrorsShowTheirMessage) {
    Start({"key Enter", "snapshot " + PicturePath("load_error_over_wait.png"), "key Enter"});
    ASSERT_NE(menu::LoadErrorHook, nullptr);
    std::vector<std::uint8_t> before = Screen();
    menu::LoadErrorHook(106);
    EXPECT_EQ(BoxText(), "Invalid file format.");
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(ScreenEquals(before, "load_error_closed"));

    ui::ShowWait("Loading the menu");
    menu::LoadErrorHook(2);
    EXPECT_EQ(BoxText(), "File NOT found.");
    EXPECT_TRUE(ui::Dialog.DialogOpen);
    ui::CloseDialog();
    EXPECT_TRUE(ScreenEquals(before, "load_error_over_wait_closed"));
}

// The wait notice draws its box and returns without reading input.
TEST_F(Messages, WaitNoticeReturnsAtOnce) {
    Start();
    std::vector<std::uint8_t> before = Screen();
    std::string_view notice = "The menu has been modified by another user!";
    ui::ShowWait(notice);
    EXPECT_TRUE(ui::Dialog.DialogOpen);
    EXPECT_EQ(ui::Dialog.DialogW, static_cast<int>(notice.size() + 10) * 8);
    EXPECT_EQ(ui::Dialog.DialogH, 8 * 8);
    EXPECT_EQ(screen::Frame.StatusText.view(), "* Please wait *");
    SaveScreen("wait");
    ui::CloseDialog();
    EXPECT_TRUE(ScreenEquals(before, "wait_closed"));
}

// --- The input box -------------------------------------------------------------------------------

// A prompt with "^" proposes the text after it: Esc keeps the proposal and
// answers false; Enter answers what was typed, without outer blanks.
TEST_F(Messages, InputBoxProposalAndAnswer) {
    Start({"snapshot " + PicturePath("input_box.png"), "key Esc", "type  \\SUB  ", "key Enter"});
    PathText answer = "ignored";
    EXPECT_FALSE(ui::InputBox("Directory to show:^C:\\GAMES", answer));
    EXPECT_EQ(answer.view(), "C:\\GAMES");
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "Directory to show:");
    EXPECT_EQ(ui::Dialog.DialogW, 56 * 8);
    ui::CloseDialog();

    answer = "C:\\MENU";
    EXPECT_TRUE(ui::InputBox("Directory to show:", answer));
    EXPECT_EQ(answer.view(), "C:\\MENU \\SUB"); // the script types " \\SUB  "
}

// By mouse: clicks on the buttons, and on the field to move the cursor.
TEST_F(Messages, InputBoxAnsweredByMouse) {
    // A short prompt: 56 cells; field at cell 2, buttons at 16 and 29.
    Point ok = CellCentre(56, 13, 16, 9, 11, 2), cancel = CellCentre(56, 13, 29, 9, 11, 2);
    Point fieldStart = CellCentre(56, 13, 2, 5, 0, 2);
    struct Case {
        std::vector<std::string> script;
        bool answer;
        const char* text;
    };
    const Case cases[] = {
        {{"type world", Click(ok)}, true, "hello world"},
        {{"type world", Click(cancel)}, false, "hello "},
        {{"click " + std::to_string(fieldStart.x + 8 + 2) + " " + std::to_string(fieldStart.y),
          "type >", "key Enter"},
         true,
         ">hello"},
    };
    for (const Case& c : cases) {
        PathText answer = "hello ";
        bool result = AnswerAndClose(
            c.script, [&] { return ui::InputBox("Say something:", answer); }, "input_mouse");
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(answer.view(), c.text);
    }
}

// The box is 56 cells for prompts up to 52 characters, the prompt's length
// and 4 beyond, raised to even.
TEST_F(Messages, InputBoxWidth) {
    struct Case {
        std::size_t length;
        int cells;
    };
    for (Case c : {Case{10, 56}, Case{52, 56}, Case{53, 58}, Case{60, 64}, Case{61, 66}}) {
        PathText answer;
        AnswerAndClose(
            {"key Esc"},
            [&] {
                bool a = ui::InputBox(std::string(c.length, 'p'), answer);
                EXPECT_EQ(ui::Dialog.DialogW, c.cells * 8) << c.length;
                EXPECT_EQ(ui::Dialog.Controls[2].X, (c.cells / 2 - 26) * 8);
                return a;
            },
            "input_width");
    }
}

// The answer holds 79 characters: the field scrolls sideways past its 50
// visible columns and beeps at an 80th character instead of dropping it on
// the way out. A proposal is not cut by the prompt's own limit.
TEST_F(Messages, InputBoxTakesAsMuchAsTheAnswerHolds) {
    std::string text;
    for (int i = 0; i < 85; ++i)
        text += static_cast<char>('a' + i % 26);
    Start({"type " + text, "snapshot " + PicturePath("input_box_scrolled.png"), "key Enter",
           "key Enter"});
    PathText answer;
    EXPECT_TRUE(ui::InputBox("Type a lot:", answer));
    EXPECT_EQ(answer.view(), text.substr(0, 79));
    EXPECT_EQ(ui::Dialog.Controls[2].Aux, 79 - 50 + 1);
    EXPECT_EQ(Beeps(), 6);
    ui::CloseDialog();

    std::string prompt(70, 'p');
    EXPECT_TRUE(ui::InputBox(prompt + "^" + text.substr(0, 79), answer));
    EXPECT_EQ(answer.view(), text.substr(0, 79));
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), prompt);
}

// The screen blanker during an input box: the repaint draws the box again
// with its prompt, editing goes on, and no caret is left behind.
TEST_F(Messages, InputBoxSurvivesTheBlanker) {
    Start({"type abc", "wait 61000", "type d", "snapshot " + PicturePath("input_after_blanker.png"),
           "key Enter"});
    int blanked = 0;
    static int* counter = nullptr;
    counter = &blanked;
    auto* saved = ui::BlankScreenHook;
    ui::BlankScreenHook = [] {
        ++*counter;
        ui::RedrawScreen(); // the screen as the blanker leaves it
    };
    screen::Settings.BlankInterval = 1;
    PathText answer;
    bool result = ui::InputBox("Name:", answer);
    ui::BlankScreenHook = saved;
    EXPECT_EQ(blanked, 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(answer.view(), "abcd");
    EXPECT_EQ(screen::Frame.StatusText.view(),
              "Type required information and press ENTER to continue or ESC to cancel");
    // Right of the text the field holds only its own colour: no caret.
    const ui::Control& field = ui::Dialog.Controls[2];
    int x0 = ui::Dialog.DialogX + field.X, y0 = ui::Dialog.DialogY + field.Y;
    EXPECT_EQ(CountColour(x0 + 5 * 8 - 1, y0 + 1, x0 + 5 * 8 + 8, y0 + 14,
                          screen::Colour(screen::RoleDialogEditBox)),
              10 * 14);
}
