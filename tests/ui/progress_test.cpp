// The progress box and the poll for the wish to stop: the bar's width, the
// box with and without a bar, Esc and the button with and without the
// question, every waiting key read by one poll, the box brought back after No.
#include "dialog_fixture.h"

#include "platform/bios/bios.h"
#include "platform/mouse/mouse.h"
#include "screen/layout.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/progress.h"

using namespace dlgtest;

namespace {

class Progress : public DialogTest {
  protected:
    void TearDown() override {
        ui::ResetProgress();
        DialogTest::TearDown();
    }
};

const ui::Control& Ctl(int n) {
    return ui::Dialog.Controls[static_cast<std::size_t>(n)];
}

void PushKey(std::uint8_t ch, std::uint8_t scan) {
    ASSERT_TRUE(bios::PushKey(ch, scan));
}

// A press and release of the left button at the centre of control n.
void ClickControl(int n) {
    int x = ui::Dialog.DialogX + Ctl(n).X + Ctl(n).W / 2;
    int y = ui::Dialog.DialogY + Ctl(n).Y + Ctl(n).H / 2;
    mouse::HostInput(x, y, 1);
    mouse::HostInput(x, y, 0);
}

} // namespace

TEST_F(Progress, BoxWithABarHalfWay) {
    Start();
    EXPECT_EQ(ui::StartProgress(100), 100);
    ui::ShowProgress("Copying", "C:\\DATA\\REPORT.TXT", 50);
    EXPECT_TRUE(ui::Progress.ProgressShown);
    EXPECT_TRUE(ui::Dialog.DialogOpen);
    EXPECT_EQ(ui::Dialog.ControlCount, 4);
    EXPECT_EQ(ui::Dialog.DialogW, 33 * 8);
    EXPECT_EQ(Ctl(1).Text.view(), "Copying C:\\DATA");
    EXPECT_EQ(Ctl(2).Text.view(), "ESC=Cancel");
    // The trough a pixel further left and three wider; the bar a pixel lower
    // and three less tall, half the trough's inner width.
    EXPECT_EQ(Ctl(3).X, 2 * 8 - 1);
    EXPECT_EQ(Ctl(3).W, 29 * 8 + 3);
    EXPECT_EQ(Ctl(4).Y, Ctl(3).Y + 1);
    EXPECT_EQ(Ctl(4).H, Ctl(3).H - 3);
    EXPECT_EQ(Ctl(4).W, (29 * 8) / 2);
    EXPECT_EQ(Ctl(4).Aux, 12);

    // An empty label keeps the text; the bar follows, rounded.
    ui::ShowProgress("", "", 1);
    EXPECT_EQ(Ctl(1).Text.view(), "Copying C:\\DATA");
    EXPECT_EQ(Ctl(4).W, 2); // 232 / 100 = 2.32
    ui::ShowProgress("", "", 100);
    EXPECT_EQ(Ctl(4).W, 29 * 8);
    auto shown = Screen();
    ui::EndProgress();
    EXPECT_FALSE(ui::Progress.ProgressShown);
    ui::ShowProgress("", "", 100); // built anew, drawn the same
    EXPECT_TRUE(ScreenEquals(shown, "progress_rebuilt"));
}

TEST_F(Progress, BoxWithoutABar) {
    Start();
    ui::StartProgress(0);
    ui::ShowProgress("Searching", "C:\\GAMES\\", 7);
    EXPECT_EQ(ui::Dialog.ControlCount, 2);
    EXPECT_EQ(ui::Dialog.DialogW, 27 * 8);
    EXPECT_EQ(ui::Dialog.DialogH, 9 * 8);
    EXPECT_EQ(Ctl(1).Text.view(), "Searching C:\\GAMES");
    EXPECT_EQ(ui::Progress.ProgressDone, 0);
}

TEST_F(Progress, EscStopsAtOnceWithoutTheQuestion) {
    Start();
    ui::StartProgress(10);
    ui::ShowProgress("Copying", "C:\\A.TXT", 1);
    EXPECT_FALSE(ui::PollInterrupt(false)); // nothing waits
    PushKey(27, 1);
    EXPECT_TRUE(ui::PollInterrupt(false));
    EXPECT_FALSE(ui::Progress.ProgressShown);
}

TEST_F(Progress, OnePollReadsEveryKeyAndTheLastCounts) {
    Start();
    ui::StartProgress(10);
    ui::ShowProgress("Copying", "C:\\A.TXT", 1);
    PushKey('a', 30);
    PushKey('b', 48);
    PushKey(27, 1);
    EXPECT_TRUE(ui::PollInterrupt(false));
    EXPECT_FALSE(bios::KeyAvailable());

    ui::ShowProgress("", "", 2);
    PushKey(27, 1);
    PushKey('a', 30);
    EXPECT_FALSE(ui::PollInterrupt(false));
    EXPECT_FALSE(bios::KeyAvailable());
    EXPECT_EQ(ui::Event.EventKeyCode, 'A');
}

TEST_F(Progress, AClickOnTheButtonStopsOthersDoNot) {
    Start();
    ui::StartProgress(10);
    ui::ShowProgress("Copying", "C:\\A.TXT", 1);
    ClickControl(1); // the text line
    EXPECT_FALSE(ui::PollInterrupt(false));
    ClickControl(2);
    EXPECT_TRUE(ui::PollInterrupt(false));
}

TEST_F(Progress, TheQuestionDecidesAndNoBringsTheBoxBack) {
    // No, then Yes.
    Start({"key Esc", "key Enter"});
    ui::StartProgress(100);
    ui::ShowProgress("Copying", "C:\\DATA\\A.TXT", 25);
    auto box = Screen();
    PushKey(27, 1);
    EXPECT_FALSE(ui::PollInterrupt(true));
    EXPECT_TRUE(ui::Progress.ProgressShown);
    EXPECT_EQ(Ctl(1).Text.view(), "Copying C:\\DATA");
    EXPECT_EQ(Ctl(4).W, 58);
    EXPECT_TRUE(ScreenEquals(box, "progress_after_no"));
    PushKey(27, 1);
    EXPECT_TRUE(ui::PollInterrupt(true));
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Do you want to cancel this function?");
}

TEST_F(Progress, WithoutABoxEscStopsAndNoLeavesTheScreen) {
    Start({"key Esc", "key Enter"});
    auto page = Screen();
    PushKey('x', 45);
    EXPECT_FALSE(ui::PollInterrupt(false));
    PushKey(27, 1);
    PushKey('x', 45);
    EXPECT_TRUE(ui::PollInterrupt(false));
    // With the question: No puts the screen back as it was, Yes stops.
    PushKey(27, 1);
    EXPECT_FALSE(ui::PollInterrupt(true));
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(ScreenEquals(page, "progress_none_after_no"));
    PushKey(27, 1);
    EXPECT_TRUE(ui::PollInterrupt(true));
}

TEST_F(Progress, ResetMouseClicksForgetsThePresses) {
    Start();
    mouse::HostInput(100, 100, 1);
    mouse::HostInput(100, 100, 0);
    mouse::HostInput(100, 100, 2);
    ui::ResetMouseClicks();
    EXPECT_EQ(ui::Event.MouseEventMask, 0);
    EXPECT_EQ(mouse::PressInfo(0).count, 0);
    EXPECT_EQ(mouse::PressInfo(1).count, 0);
    EXPECT_FALSE(ui::PollInterrupt(false));
}
