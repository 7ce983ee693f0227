// The mouse driver: reset, visibility counting, ranges, counters, the mickey
// ratio, the graphics cursor as an overlay and the event handler; no mouse
// with TS_MOUSE=none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/display.h"
#include "platform/mouse/mouse.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/events.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

struct Call {
    std::uint16_t conditions, buttons;
    std::int16_t x, y;
    bool operator==(const Call&) const = default;
};
std::vector<Call> calls;

void Record(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    calls.push_back({conditions, buttons, x, y});
}

class MouseTest : public UiTest {
  protected:
    void SetUp() override {
        calls.clear();
        Start({});
    }
};

TEST_F(MouseTest, ResetAnswersTwoButtonsAndStartsHiddenInTheMiddle) {
    mouse::SetEventHandler(mouse::CondAll, &Record);
    mouse::Show();
    std::uint16_t buttons = 0;
    EXPECT_TRUE(mouse::Reset(buttons));
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(mouse::CursorFlag(), -1);
    EXPECT_FALSE(display::CurrentPointer().visible);
    std::uint16_t state;
    std::int16_t x, y;
    mouse::GetState(state, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    // The reset removed the handler.
    mouse::HostInput(10, 10, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MouseTest, HidesNestAndShowsNeverGoAboveZero) {
    std::uint16_t n;
    mouse::Reset(n);
    mouse::Show();
    EXPECT_EQ(screen::PointerHideCount(), 0);
    EXPECT_TRUE(display::CurrentPointer().visible);
    mouse::Show(); // already shown: stays at 0, so one hide hides again
    screen::MouseHide();
    EXPECT_FALSE(display::CurrentPointer().visible);
    screen::MouseHide();
    screen::MouseHide();
    EXPECT_EQ(screen::PointerHideCount(), 3);
    screen::MouseShow();
    screen::MouseShow();
    EXPECT_FALSE(display::CurrentPointer().visible);
    EXPECT_EQ(mouse::CursorFlag(), -1);
    screen::MouseShow();
    EXPECT_TRUE(display::CurrentPointer().visible);
    EXPECT_EQ(screen::PointerHideCount(), 0);
}

TEST_F(MouseTest, RangesConfineThePointerGivenInEitherOrder) {
    mouse::SetXRange(600, 100);
    mouse::SetYRange(50, 300);
    struct Case {
        int hostX, hostY;
        std::int16_t x, y;
    };
    const Case cases[] = {
        {10, 10, 100, 50},    // above and left: held at the low bounds
        {700, 470, 600, 300}, // beyond: held at the high bounds
        {100, 300, 100, 300}, // the bounds themselves are inside
        {250, 200, 250, 200}, // inside: where the host put it
    };
    for (const Case& c : cases) {
        mouse::HostInput(c.hostX, c.hostY, 0);
        std::uint16_t b;
        std::int16_t x, y;
        mouse::GetState(b, x, y);
        EXPECT_EQ(x, c.x) << c.hostX;
        EXPECT_EQ(y, c.y) << c.hostY;
    }
    // A narrower range moves the pointer inside at once; SetPosition is held
    // in it too.
    mouse::SetXRange(0, 200);
    std::uint16_t b;
    std::int16_t x, y;
    mouse::GetState(b, x, y);
    EXPECT_EQ(x, 200);
    mouse::SetPosition(-5, 1000);
    mouse::GetState(b, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(display::CurrentPointer().x, 0);
    EXPECT_EQ(display::CurrentPointer().y, 300);
}

TEST_F(MouseTest, PressAndReleaseCountersAreTakenOnce) {
    mouse::HostInput(10, 20, 1); // left down
    mouse::HostInput(30, 40, 0); // left up
    mouse::HostInput(50, 60, 1); // left down again
    mouse::HostInput(70, 80, 3); // right down, left held

    mouse::ButtonInfo left = mouse::PressInfo(0);
    EXPECT_EQ(left.status, 3);
    EXPECT_EQ(left.count, 2);
    EXPECT_EQ(left.x, 50); // the latest press
    EXPECT_EQ(left.y, 60);
    EXPECT_EQ(mouse::PressInfo(0).count, 0); // reported, so forgotten

    mouse::ButtonInfo right;
    screen::MousePressInfo(1, right);
    EXPECT_EQ(right.count, 1);
    EXPECT_EQ(right.x, 70);
    EXPECT_EQ(right.y, 80);

    mouse::ButtonInfo up = mouse::ReleaseInfo(0);
    EXPECT_EQ(up.count, 1);
    EXPECT_EQ(up.x, 30);
    EXPECT_EQ(up.y, 40);
    EXPECT_EQ(mouse::ReleaseInfo(1).count, 0);

    // No such button: only the state.
    mouse::ButtonInfo none = mouse::PressInfo(2);
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.count, 0);
}

TEST_F(MouseTest, HandlerGetsTheConditionsOfItsMask) {
    mouse::HostInput(100, 100, 0);
    mouse::SetEventHandler(mouse::CondAll, &Record);
    struct Step {
        int x, y, buttons;
        std::uint16_t conditions; // 0: no call
    };
    const Step steps[] = {
        {110, 100, 0, 1},  // moved
        {110, 100, 0, 0},  // nothing changed: no call
        {120, 105, 1, 3},  // left down while moving
        {120, 105, 0, 4},  // left up in place
        {120, 105, 2, 8},  // right down
        {130, 105, 0, 17}, // right up while moving
        {130, 105, 3, 10}, // both down at once
        {130, 105, 0, 20}, // both up
    };
    for (const Step& s : steps) {
        calls.clear();
        mouse::HostInput(s.x, s.y, s.buttons);
        if (s.conditions == 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << s.conditions;
        EXPECT_EQ(calls[0], (Call{s.conditions, static_cast<std::uint16_t>(s.buttons),
                                  static_cast<std::int16_t>(s.x), static_cast<std::int16_t>(s.y)}));
    }

    // A mask of presses only: movements are not reported, and a press with a
    // movement reports the press alone.
    mouse::SetEventHandler(mouse::CondLeftDown | mouse::CondRightDown, &Record);
    calls.clear();
    mouse::HostInput(200, 200, 0);
    EXPECT_TRUE(calls.empty());
    mouse::HostInput(210, 200, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].conditions, mouse::CondLeftDown);

    mouse::SetEventHandler(0, &Record);
    calls.clear();
    mouse::HostInput(220, 200, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MouseTest, MickeyRatioScalesTheMotionCounters) {
    struct Case {
        std::int16_t h, v;
        std::int16_t dx, dy; // after 16 pixels right and 8 up
    };
    const Case cases[] = {
        {8, 16, 16, -16}, // the reset's ratio
        {16, 32, 32, -32},
        {4, 8, 8, -8},
    };
    for (const Case& c : cases) {
        mouse::SetMickeyRatio(c.h, c.v);
        mouse::HostInput(300, 300, 0);
        std::int16_t dx, dy;
        mouse::ReadMotion(dx, dy);
        mouse::HostInput(316, 292, 0);
        mouse::ReadMotion(dx, dy);
        EXPECT_EQ(dx, c.dx) << c.h;
        EXPECT_EQ(dy, c.dy) << c.v;
    }
    // At 4 mickeys per 8 pixels a single pixel is half a mickey: the halves
    // add up instead of being lost.
    mouse::SetMickeyRatio(4, 8);
    std::int16_t dx, dy;
    mouse::ReadMotion(dx, dy);
    for (int i = 1; i <= 3; ++i)
        mouse::HostInput(316 + i, 292, 0);
    mouse::ReadMotion(dx, dy);
    EXPECT_EQ(dx, 1);
    mouse::HostInput(320, 292, 0);
    mouse::ReadMotion(dx, dy);
    EXPECT_EQ(dx, 1);
    // The ranges hold the pointer, not the hand: mickeys still count.
    mouse::SetXRange(0, 320);
    mouse::HostInput(336, 292, 0);
    mouse::ReadMotion(dx, dy);
    EXPECT_EQ(dx, 8);
}

TEST_F(MouseTest, PointerShapeIsAnOverlayAndNeverTouchesTheFramebuffer) {
    const std::vector<std::uint8_t> before = uitest::Screen();
    screen::SetPointerShape(screen::WatchPointer);
    const display::Pointer& p = display::CurrentPointer();
    EXPECT_EQ(p.hotX, 4);
    EXPECT_EQ(p.hotY, 0);
    EXPECT_EQ(p.screenMask[0], 0xC003);
    EXPECT_EQ(p.screenMask[15], 0xC3C3);
    EXPECT_EQ(p.cursorMask[0], 0x3FFC);
    EXPECT_EQ(p.cursorMask[15], 0x3C3C);
    screen::SetPointerShape(screen::OpenHandPointer);
    EXPECT_EQ(p.hotX, 8);
    EXPECT_EQ(p.hotY, 8);
    EXPECT_EQ(p.cursorMask[1], 0x0DB6);
    screen::MouseShow();
    mouse::HostInput(100, 120, 0);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 120);
    screen::MouseHide();
    EXPECT_EQ(uitest::Screen(), before);
}

TEST_F(MouseTest, StartUpSetsHandlerRangesAndSpeed) {
    // The fixture ran the start-up set-up with the default MOUSESPEED.
    EXPECT_TRUE(screen::Pointer.MousePresent);
    EXPECT_EQ(screen::Pointer.MouseButtonCount, 2);
    struct Case {
        std::uint8_t speed;
        std::int16_t dx; // mickeys for 8 pixels right
    };
    const Case cases[] = {{0, 16}, {1, 8}, {2, 4}, {7, 8}};
    for (const Case& c : cases) {
        screen::Settings.MouseSpeed = c.speed;
        ui::MouseStartUp();
        mouse::HostInput(100, 100, 0);
        std::int16_t dx, dy;
        mouse::ReadMotion(dx, dy);
        mouse::HostInput(108, 100, 0);
        mouse::ReadMotion(dx, dy);
        EXPECT_EQ(dx, c.dx) << int(c.speed);
    }
    // The handler is MouseHandler; the ranges are the screen's.
    mouse::HostInput(5000, -40, 1);
    EXPECT_EQ(ui::Event.MouseEventMask, 3);
    EXPECT_EQ(ui::Event.MouseButtons, 1);
    EXPECT_EQ(ui::Event.MouseX, 639);
    EXPECT_EQ(ui::Event.MouseY, 0);
    // The reset at the end removes it.
    ui::MouseShutDown();
    ui::Event.MouseEventMask = 0;
    mouse::HostInput(10, 10, 0);
    EXPECT_EQ(ui::Event.MouseEventMask, 0);
}

TEST_F(MouseTest, WithoutAMouseEveryCallDoesNothing) {
    setenv("TS_MOUSE", "none", 1);
    ui::MouseStartUp();
    EXPECT_FALSE(screen::Pointer.MousePresent);
    EXPECT_EQ(screen::Pointer.MouseButtonCount, 0);
    screen::SetPointerShape(screen::ArrowPointer);
    screen::MouseShow();
    EXPECT_FALSE(display::CurrentPointer().visible);
    EXPECT_EQ(screen::PointerHideCount(), 0);
    screen::MouseHide();
    EXPECT_EQ(screen::PointerHideCount(), 0);
    mouse::HostInput(10, 10, 1);
    EXPECT_EQ(ui::Event.MouseEventMask, 0);
    mouse::SetPosition(50, 60);
    std::uint16_t b;
    std::int16_t x, y;
    mouse::GetState(b, x, y);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(mouse::PressInfo(0).count, 0);

    // The mouse comes back at the next reset once the variable is gone.
    unsetenv("TS_MOUSE");
    ui::MouseStartUp();
    EXPECT_TRUE(screen::Pointer.MousePresent);
}

} // namespace
