// Input events: key codes from the BIOS pairs, the current event, mouse
// events through the driver's handler, menu-bar presses, the file list's
// share, and the clock tick with the status-bar clock, the network check and
// the screen blanker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/session.h"
#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/backend.h"
#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "platform/mouse/mouse.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/events.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

// Seconds since midnight of the machine's clock.
int SecondOfDay() {
    sysclock::DateTime t = sysclock::Now();
    return t.hour * 3600 + t.minute * 60 + t.second;
}

constexpr int At(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

class EventsTest : public UiTest {};

// --- Keys -------------------------------------------------------------------------------

TEST_F(EventsTest, KeyCodesFromBiosPairs) {
    Start({});
    struct Case {
        const char* name;
        std::uint8_t ch, scan;
        std::uint8_t code;
        bool extended;
    };
    const Case cases[] = {
        {"a", 'a', 0x1E, 'a', false},         {"Enter", 13, 0x1C, ui::KeyEnter, false},
        {"Esc", 27, 0x01, ui::KeyEsc, false}, {"Backspace", 8, 0x0E, ui::KeyBackspace, false},
        {"e acute", 130, 0x00, 130, false}, // a character above 127 is no extended key
        {"Ctrl-C", 3, 0x2E, 3, false},        {"Shift-Tab", 0, 15, ui::KeyShiftTab, true},
        {"Alt-Q", 0, 16, ui::KeyAltQ, true},  {"Alt-P", 0, 25, 153, true},
        {"Alt-A", 0, 30, ui::KeyAltA, true},  {"Alt-M", 0, 50, 178, true},
        {"F1", 0, 59, ui::KeyF1, true},       {"F10", 0, 68, ui::KeyF10, true},
        {"Home", 0, 71, ui::KeyHome, true},   {"Down", 0, 80, ui::KeyDown, true},
        {"Del", 0, 83, ui::KeyDel, true},     {"Ctrl-End", 0, 117, ui::KeyCtrlEnd, true},
        {"Shift-F1", 0, 84, 212, true},       {"Alt-9 (scan above 127)", 0, 128, 0, true},
        {"Ctrl-PgUp", 0, 132, 0, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bios::PushKey(c.ch, c.scan));
        ui::Event.EventKeyExtended = !c.extended;
        EXPECT_EQ(ui::ReadKeyCode(), c.code) << c.name;
        EXPECT_EQ(ui::Event.EventKeyExtended, c.extended) << c.name;
        EXPECT_FALSE(bios::KeyAvailable()) << c.name;
    }
}

TEST_F(EventsTest, ZeroSecondByteIsReadAgain) {
    Start({});
    bios::PushKey(0, 0);  // 0 and then 0: the second byte is skipped
    bios::PushKey(0, 59); // 0 (skipped again), then 59
    EXPECT_EQ(ui::ReadKeyCode(), ui::KeyF1);
    EXPECT_TRUE(ui::Event.EventKeyExtended);
    EXPECT_FALSE(bios::KeyAvailable());
}

TEST_F(EventsTest, KeyEventCarriesShiftAndCtrlFromTheShiftByte) {
    Start({});
    struct Case {
        std::uint8_t shiftByte;
        bool shift, ctrl;
    };
    const Case cases[] = {
        {0, false, false},
        {bios::ShiftLeft, true, false},
        {bios::ShiftRight, true, false},
        {bios::ShiftCtrl, false, true},
        {bios::ShiftAlt | bios::ShiftNumLock | bios::ShiftCapsLock, false, false},
        {bios::ShiftLeft | bios::ShiftRight | bios::ShiftCtrl, true, true},
    };
    for (const Case& c : cases) {
        bios::SetShiftState(c.shiftByte);
        bios::PushKey(0, 59);
        std::uint8_t detail = 99;
        EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
        EXPECT_EQ(detail, 0);
        EXPECT_EQ(ui::Event.EventKeyCode, ui::KeyF1);
        EXPECT_EQ(ui::Event.EventShift, c.shift) << int(c.shiftByte);
        EXPECT_EQ(ui::Event.EventCtrl, c.ctrl) << int(c.shiftByte);
    }
    bios::SetShiftState(0);
}

// A key typed at the moment the mouse moves.
void MoveWithKey(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    ui::MouseHandler(conditions, buttons, x, y);
    bios::PushKey('q', 0x10);
}

TEST_F(EventsTest, KeyWinsOverAMouseEventOfTheSameMoment) {
    Start({"move 100 200", "key Esc"});
    mouse::SetEventHandler(mouse::CondAll, &MoveWithKey);
    std::uint8_t detail;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_EQ(ui::Event.EventKeyCode, 'q');
    EXPECT_EQ(ui::Event.EventX, 100); // the position is taken all the same
    EXPECT_EQ(ui::Event.EventY, 200);
    // The movement is gone: the next event is the next input.
    mouse::SetEventHandler(mouse::CondAll, &ui::MouseHandler);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_EQ(ui::Event.EventKeyCode, ui::KeyEsc);
}

// --- Mouse events ---------------------------------------------------------------------------

TEST_F(EventsTest, ClickArrivesAsPressThenRelease) {
    Start({"click 100 200", "key Esc"});
    std::uint8_t detail = 7;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvLeftDown); // moved and pressed: 3 is taken as 2
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(ui::Event.EventX, 100);
    EXPECT_EQ(ui::Event.EventY, 200);
    EXPECT_EQ(ui::Event.EventButtons, 1);
    EXPECT_EQ(ui::Event.EventKeyCode, 0);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvLeftUp);
    EXPECT_EQ(ui::Event.EventX, 100);
    EXPECT_EQ(ui::Event.EventButtons, 0);
    EXPECT_EQ(ui::Event.MouseEventMask, 0); // cleared after the event was taken
}

TEST_F(EventsTest, MouseConditionsBecomeEventCodes) {
    Start({
        "move 300 300",          // 1
        "press 300 300",         // 2
        "release 310 300",       // 5: moved and released, as it came
        "press 320 300 right",   // 9: a press with a movement is 2
        "release 320 300 right", // 16
        "press 320 300 right",   // 8
        "release 330 310 right", // 17
        "key Esc",
    });
    const std::uint8_t expected[] = {1, 2, 5, 2, 16, 8, 17, ui::EvKey};
    for (std::uint8_t e : expected) {
        std::uint8_t detail;
        EXPECT_EQ(ui::GetEvent(detail), e);
    }
}

// The run-mode buttons on the default screen, before the screen opens, so
// that the script can name their places.
void RunModeButtons() {
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
    screen::SetMenuBar(screen::BarRun, "Title");
}

TEST_F(EventsTest, PressesAboveThePageAreaNameTheCommandButton) {
    RunModeButtons();
    ASSERT_GE(screen::Frame.CommandButtonCount, 3);
    const screen::CommandButton& b = screen::Frame.CommandButtons[3];
    ASSERT_TRUE(b.Visible);
    const int bx = b.X + b.W / 2, by = b.Y + b.H / 2;
    const int gapY = screen::ScreenLayout.PageY - 1;
    const std::string onButton = std::to_string(bx) + " " + std::to_string(by);
    Start({
        "press " + onButton,            // 128, button 3
        "release " + onButton,          // 4: releases stay releases
        "press " + onButton + " right", // 8 in place: 128 too
        "release " + onButton + " right",
        "press 636 " + std::to_string(gapY), // no button there: 128 with 0
        "release 636 " + std::to_string(gapY),
        "press " + onButton, // with a prompt in the menu bar: 2
        "release " + onButton,
        "press " + onButton, // with a dialog open: 2
        "release " + onButton,
        "press 300 300", // the page area: 2
        "key Esc",
    });
    struct Step {
        std::uint8_t event, detail;
        bool prompt = false, dialog = false;
    };
    const Step steps[] = {
        {ui::EvMenuBar, 3},
        {ui::EvLeftUp, 0},
        {ui::EvMenuBar, 3},
        {ui::EvRightUp, 0},
        {ui::EvMenuBar, 0},
        {ui::EvLeftUp, 0},
        {ui::EvLeftDown, 0, true},
        {ui::EvLeftUp, 0, true},
        {ui::EvLeftDown, 0, false, true},
        {ui::EvLeftUp, 0, false, true},
        {ui::EvLeftDown, 0},
        {ui::EvKey, 0},
    };
    static bool dialogOpen = false;
    ui::DialogOpenHook = [] { return dialogOpen; };
    int i = 0;
    for (const Step& s : steps) {
        screen::Frame.MenuBarTextShown = s.prompt;
        dialogOpen = s.dialog;
        std::uint8_t detail = 99;
        EXPECT_EQ(ui::GetEvent(detail), s.event) << "step " << i;
        EXPECT_EQ(detail, s.detail) << "step " << i;
        ++i;
    }
}

struct ListCall {
    std::uint8_t event, key;
};
std::vector<ListCall> listCalls;
std::uint8_t listAnswer = 0;

std::uint8_t FakeFileList(std::uint8_t event, std::uint8_t key) {
    listCalls.push_back({event, key});
    return listAnswer;
}

TEST_F(EventsTest, FileListTakesPressesAndKeys) {
    RunModeButtons();
    const screen::CommandButton& b = screen::Frame.CommandButtons[1];
    const std::string onButton =
        std::to_string(b.X + b.W / 2) + " " + std::to_string(b.Y + b.H / 2);
    Start({"press 300 300", "release 300 300", "key Down", "press " + onButton,
           "release " + onButton, "move 200 200", "press 200 200 right", "key Esc"});
    listCalls.clear();
    ui::FileListEventHook = &FakeFileList;
    std::uint8_t detail;

    listAnswer = 3; // the window acted on its part 3
    EXPECT_EQ(ui::GetEvent(detail), ui::EvListAction);
    EXPECT_EQ(detail, 3);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvLeftUp); // releases are not offered
    listAnswer = 7;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvListAction);
    EXPECT_EQ(detail, 7);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvMenuBar); // neither are menu-bar presses
    EXPECT_EQ(ui::GetEvent(detail), ui::EvLeftUp);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvMoved); // nor movements
    listAnswer = 0;                               // the window did nothing: the event stays
    EXPECT_EQ(ui::GetEvent(detail), ui::EvRightDown);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_EQ(detail, 0);

    ASSERT_EQ(listCalls.size(), 4u);
    EXPECT_EQ(listCalls[0].event, ui::EvLeftDown);
    EXPECT_EQ(listCalls[1].event, ui::EvKey);
    EXPECT_EQ(listCalls[1].key, ui::KeyDown);
    EXPECT_EQ(listCalls[2].event, ui::EvRightDown);
    EXPECT_EQ(listCalls[3].key, ui::KeyEsc);
}

TEST_F(EventsTest, WindowCloseEndsTheWaitOncePerRequest) {
    Start({"key a", "key b", "key c"});
    std::uint8_t detail;
    display::RequestQuit();
    EXPECT_EQ(ui::GetEvent(detail), ui::EvMoved);
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey); // the same request does not end it again
    EXPECT_EQ(ui::Event.EventKeyCode, 'a');
    EXPECT_TRUE(display::TakeQuitRequest());
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_EQ(ui::Event.EventKeyCode, 'b');
    display::RequestQuit(); // a new request
    EXPECT_EQ(ui::GetEvent(detail), ui::EvMoved);
    EXPECT_TRUE(display::TakeQuitRequest());
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_EQ(ui::Event.EventKeyCode, 'c');
}

// --- The status-bar clock ------------------------------------------------------------------------

class ClockTest : public UiTest {
  protected:
    void SetUpBands() {
        const auto& l = screen::ScreenLayout;
        const int cell = l.CellWidth;
        const int top = l.PageY + l.PageHeight + 2;
        barColour = screen::Colour(screen::RoleStatusBar);
        time = {l.MaxX - 9 * cell, top, l.MaxX - cell, l.MaxY};
        date = {cell, top, l.MaxX - 9 * cell - 1, l.MaxY};
    }
    struct Box {
        int x1, y1, x2, y2;
    };
    std::vector<std::uint8_t> Pixels(const Box& b) {
        return uitest::Region(b.x1, b.y1, b.x2, b.y2);
    }
    int Ink(const Box& b) { return uitest::CountNot(b.x1, b.y1, b.x2, b.y2, barColour); }

    Box time{}, date{};
    int barColour = 0;
};

TEST_F(ClockTest, TimeIsDrawnWhenTheMinuteChanges) {
    Start({}, "1994-01-05 10:23:45");
    SetUpBands();
    screen::DrawStatusBar(); // prepares the clock
    ASSERT_TRUE(screen::Frame.StatusClockShown);
    ASSERT_EQ(Ink(time), 0);
    ASSERT_EQ(Ink(date), 0);
    const int hides = screen::PointerHideCount();

    ui::ClockTick(); // never drawn: time and date
    const std::vector<std::uint8_t> time1023 = Pixels(time);
    EXPECT_GT(Ink(time), 0);
    EXPECT_GT(Ink(date), 0);
    EXPECT_DOUBLE_EQ(screen::Clock.ClockStamp, 23.45);
    EXPECT_EQ(screen::PointerHideCount(), hides);

    const std::vector<std::uint8_t> at1023 = uitest::Screen();
    sysclock::Sleep(10000);
    ui::ClockTick(); // 10:23:55: the same minute, nothing drawn
    EXPECT_EQ(uitest::Screen(), at1023);
    EXPECT_DOUBLE_EQ(screen::Clock.ClockStamp, 23.55);

    const std::vector<std::uint8_t> dateBefore = Pixels(date);
    sysclock::Sleep(5000);
    ui::ClockTick(); // 10:24:00
    const std::vector<std::uint8_t> time1024 = Pixels(time);
    EXPECT_NE(time1024, time1023);
    EXPECT_EQ(Pixels(date), dateBefore); // the date stays
    EXPECT_NE(uitest::Screen(), at1023);

    // The time drawn on the change is what a fresh clock shows at 10:24.
    screen::DrawStatusBar();
    ui::ClockTick();
    EXPECT_EQ(Pixels(time), time1024);
}

TEST_F(ClockTest, DateIsRedrawnAtMidnightOnly) {
    Start({}, "1994-01-05 23:59:50");
    SetUpBands();
    screen::DrawStatusBar();
    ui::ClockTick();
    const std::vector<std::uint8_t> wednesday = Pixels(date);

    sysclock::Sleep(10000);
    ui::ClockTick(); // 00:00:00, Thursday
    const std::vector<std::uint8_t> thursday = Pixels(date);
    EXPECT_NE(thursday, wednesday);

    // At 00:01 the time changes and the date is left alone.
    graph::SetFillStyle(graph::SolidFill, 4);
    graph::Bar(date.x1, date.y1, date.x2, date.y2);
    const std::vector<std::uint8_t> painted = Pixels(date);
    const std::vector<std::uint8_t> time0000 = Pixels(time);
    sysclock::Sleep(60000);
    ui::ClockTick();
    EXPECT_EQ(Pixels(date), painted);
    EXPECT_NE(Pixels(time), time0000);
}

TEST_F(ClockTest, NothingIsDrawnWithoutTheClockOrWithoutTheTimer) {
    Start({}, "1994-01-05 10:23:45");
    SetUpBands();
    screen::DrawStatusBar();
    const std::vector<std::uint8_t> before = uitest::Screen();

    session::State.TimerEnabled = false;
    ui::ClockTick();
    EXPECT_EQ(uitest::Screen(), before);
    EXPECT_DOUBLE_EQ(screen::Clock.ClockStamp, 23.45); // the stamp is kept all the same

    session::State.TimerEnabled = true;
    screen::Frame.StatusClockShown = false; // a status text is shown
    screen::Clock.ClockStamp = 100.0;
    ui::ClockTick();
    EXPECT_EQ(uitest::Screen(), before);
}

TEST_F(ClockTest, WaitingTicksTheClockUnlessTheTimerIsOff) {
    // The script's minute of waiting passes inside one GetEvent; the clock
    // follows it.
    Start({"wait 60000", "key Esc"}, "1994-01-05 10:23:45");
    SetUpBands();
    screen::DrawStatusBar();
    std::uint8_t detail;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_DOUBLE_EQ(screen::Clock.ClockStamp, 24.45);
    EXPECT_GT(Ink(time), 0);

    // With the switch T the wait does not tick: the clock keeps its minute.
    Stop();
    Start({"wait 60000", "key Esc"}, "1994-01-05 10:23:45");
    screen::DrawStatusBar();
    session::State.TimerEnabled = false;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_DOUBLE_EQ(screen::Clock.ClockStamp, 23.45);
    EXPECT_EQ(Ink(time), 0);
}

// --- The screen blanker -----------------------------------------------------------------------

std::vector<int> blanks; // the second of day of each blanker start
std::vector<int> dialogRedraws;

void FakeBlankScreen() {
    blanks.push_back(SecondOfDay());
    screen::Clock.IdleDeadline = 100.0; // the full redraw disarms the deadline
}

void FakeDialogRedraw() {
    dialogRedraws.push_back(SecondOfDay());
}

class BlankerTest : public UiTest {
  protected:
    void SetUp() override {
        blanks.clear();
        dialogRedraws.clear();
    }
    // Opens the screen with the blanker counted by FakeBlankScreen.
    void StartBlanker(const std::vector<std::string>& script, const char* clock) {
        Start(script, clock);
        ui::BlankScreenHook = &FakeBlankScreen;
    }
    // Waits through the script; the result of the first GetEvent.
    std::uint8_t WaitFor(std::uint32_t ms, const char* clock, std::uint8_t interval) {
        StartBlanker({"wait " + std::to_string(ms), "key Esc"}, clock);
        screen::Settings.BlankInterval = interval;
        std::uint8_t detail;
        return ui::GetEvent(detail);
    }
};

TEST_F(BlankerTest, IntervalZeroNeverBlanks) {
    EXPECT_EQ(WaitFor(2 * 3600 * 1000, "1994-01-05 10:23:45", 0), ui::EvKey);
    EXPECT_EQ(SecondOfDay(), At(12, 23, 45)); // the two hours did pass
    EXPECT_TRUE(blanks.empty());
}

TEST_F(BlankerTest, StartsAfterTheIntervalAcrossTheHour) {
    struct Case {
        const char* clock;
        std::uint8_t interval;
        int earliest, latest; // seconds of day
    };
    // N minutes are N minutes, also for an hour and more.
    const Case cases[] = {
        {"1994-01-05 10:58:30", 5, At(11, 3, 30), At(11, 3, 31)},
        {"1994-01-05 10:20:00", 65, At(11, 25, 0), At(11, 25, 1)},
        {"1994-01-05 10:40:00", 60, At(11, 40, 0), At(11, 40, 1)},
        {"1994-01-05 10:41:00", 59, At(11, 40, 0), At(11, 40, 1)}, // past 100.0
        {"1994-01-05 10:00:00", 120, At(12, 0, 0), At(12, 0, 1)},
        {"1994-01-05 10:23:45", 255, At(14, 38, 45), At(14, 38, 46)},
    };
    for (const Case& c : cases) {
        blanks.clear();
        EXPECT_EQ(WaitFor(5 * 3600 * 1000, c.clock, c.interval), ui::EvIdleTimeout) << c.clock;
        ASSERT_EQ(blanks.size(), 1u) << c.clock;
        EXPECT_GE(blanks[0], c.earliest) << c.clock;
        EXPECT_LE(blanks[0], c.latest) << c.clock;
        Stop();
    }
}

TEST_F(BlankerTest, InhibitedBlankerWaits) {
    StartBlanker({"wait 600000", "key Esc"}, "1994-01-05 10:23:45");
    screen::Settings.BlankInterval = 1;
    screen::Clock.BlankInhibit = true;
    std::uint8_t detail;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_TRUE(blanks.empty());
}

TEST_F(BlankerTest, OpenDialogIsDrawnAgainAfterTheBlanker) {
    StartBlanker({"wait 120000", "key Esc"}, "1994-01-05 10:23:45");
    screen::Settings.BlankInterval = 1;
    ui::DialogOpenHook = [] { return true; };
    ui::DialogRedrawHook = &FakeDialogRedraw;
    std::uint8_t detail;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvIdleTimeout);
    ASSERT_EQ(blanks.size(), 1u);
    EXPECT_EQ(dialogRedraws, blanks);
}

TEST_F(BlankerTest, DeadlineThatIsNotArmedStaysUnarmed) {
    // A full redraw during the wait disarms the deadline; the hour wrap must
    // not turn the mark into minute 40.
    StartBlanker({}, "1994-01-05 10:23:45");
    screen::Settings.BlankInterval = 5;
    ui::ClockTick();
    screen::Clock.IdleDeadline = 100.0;
    for (int i = 0; i < 40 * 60; ++i) { // to 11:03:45, past minute 40
        sysclock::Sleep(1000);
        ui::ClockTick();
    }
    EXPECT_TRUE(blanks.empty());
    EXPECT_EQ(screen::Clock.IdleDeadline, 100.0);
}

// --- How long a wait may last ----------------------------------------------------------------

// The waiting loop leaves the processor to the host until a tick can change
// something: the next minute, the next network check in network mode, the
// second in which the blanker's deadline is reached.
TEST_F(BlankerTest, WaitLastsUntilATickIsDue) {
    constexpr std::int64_t Unarmed = -1;
    struct Case {
        const char* what;
        std::uint32_t sleepMs; // after 10:23:45
        bool network;
        std::uint16_t lastPoll;
        std::uint8_t interval;
        bool inhibit;
        std::int64_t deadlineMs; // the blanker's deadline from now, or Unarmed
        std::uint32_t ms;
    };
    const Case cases[] = {
        {"the next minute", 0, false, 100, 0, false, Unarmed, 15000},
        {"the next minute, within a second", 250, false, 100, 0, false, Unarmed, 14750},
        {"network: the next check", 250, true, 45, 0, false, Unarmed, 4750},
        {"network: a check due at once", 0, true, 40, 0, false, Unarmed, 1},
        {"network: the first tick starts the count", 0, true, 100, 0, false, Unarmed, 1},
        {"network: a new minute starts the count", 0, true, 50, 0, false, Unarmed, 1},
        {"network: a count past :59 waits for the minute", 13000, true, 57, 0, false, Unarmed,
         2000},
        {"the blanker's deadline", 0, false, 100, 5, false, 5000, 5000},
        {"a deadline after the minute", 0, false, 100, 5, false, 25000, 15000},
        {"a deadline reached", 0, false, 100, 5, false, 0, 1},
        {"the blanker inhibited", 0, false, 100, 5, true, 5000, 15000},
        {"the blanker off", 0, false, 100, 0, false, 5000, 15000},
        {"a deadline hours ahead", 0, false, 100, 255, false, 255 * 60000, 15000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartBlanker({}, "1994-01-05 10:23:45");
        sysclock::Sleep(c.sleepMs);
        session::State.NetworkMode = c.network;
        screen::Clock.LastPollSecond = c.lastPoll;
        screen::Settings.BlankInterval = c.interval;
        screen::Clock.BlankInhibit = c.inhibit;
        screen::Clock.IdleDeadline = c.deadlineMs == Unarmed ? screen::ClockNotYet : 0.0;
        screen::Clock.IdleDeadlineMs =
            sysclock::NowMs() + static_cast<std::uint64_t>(std::max<std::int64_t>(c.deadlineMs, 0));
        EXPECT_EQ(ui::MsUntilTickDue(), c.ms);
        Stop();
    }
}

// --- The network check ------------------------------------------------------------------------

std::vector<int> polls;
int pollsBeforeMessage = 0;

bool FakePoll() {
    polls.push_back(SecondOfDay());
    return static_cast<int>(polls.size()) > pollsBeforeMessage;
}

TEST_F(EventsTest, NetworkCheckEveryFiveSeconds) {
    struct Case {
        const char* clock;
        std::vector<int> seconds;
    };
    const Case cases[] = {
        // From :45 the checks fall on :50 and :55; the minute's wrap sets
        // the count going again from :00.
        {"1994-01-05 10:23:45",
         {At(10, 23, 50), At(10, 23, 55), At(10, 24, 5), At(10, 24, 10), At(10, 24, 15)}},
        // Five seconds on would pass :59: the first check is made at once.
        {"1994-01-05 10:23:57",
         {At(10, 23, 57), At(10, 24, 5), At(10, 24, 10), At(10, 24, 15), At(10, 24, 20),
          At(10, 24, 25)}},
    };
    for (const Case& c : cases) {
        Start({"wait 30000", "key Esc"}, c.clock);
        session::State.NetworkMode = true;
        ui::NetworkPollHook = &FakePoll;
        polls.clear();
        pollsBeforeMessage = 1000;
        std::uint8_t detail;
        EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
        EXPECT_EQ(polls, c.seconds) << c.clock;
        Stop();
    }

    // A message waiting to be shown ends the wait with EvMoved.
    Start({"wait 30000", "key Esc"}, "1994-01-05 10:23:45");
    session::State.NetworkMode = true;
    ui::NetworkPollHook = &FakePoll;
    polls.clear();
    pollsBeforeMessage = 1;
    std::uint8_t detail;
    EXPECT_EQ(ui::GetEvent(detail), ui::EvMoved);
    EXPECT_EQ(SecondOfDay(), At(10, 23, 55));

    // Outside network mode there is no check.
    session::State.NetworkMode = false;
    polls.clear();
    EXPECT_EQ(ui::GetEvent(detail), ui::EvKey);
    EXPECT_TRUE(polls.empty());
}

} // namespace
