// The zoom effects: their step sequences, both passes, the sounds between
// them, and the screen and pointer as they were afterwards.
#include "pixel_fixture.h"

#include <functional>

#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/zoom.h"

using namespace screentest;
using screen::Outline;
using screen::OutlineSequence;

namespace screen {
inline std::ostream& operator<<(std::ostream& os, const Outline& r) {
    return os << "(" << r.x << "," << r.y << "," << r.w << "," << r.h << ")";
}
} // namespace screen

namespace {

class ZoomTest : public ScreenTest {};

} // namespace

// --- Step sequences ------------------------------------------------------------------

TEST(ZoomStepsTest, ZoomOpenOf600By300GrowsBy80PerStep) {
    OutlineSequence steps = screen::ZoomOpenSteps(20, 50, 600, 300);
    ASSERT_EQ(steps.size(), 8u);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        EXPECT_EQ(steps[i],
                  (Outline{static_cast<std::int16_t>(320 - 40 * n),
                           static_cast<std::int16_t>(200 - 20 * n),
                           static_cast<std::int16_t>(80 * n), static_cast<std::int16_t>(40 * n)}));
    }
    EXPECT_EQ(steps.back(), (Outline{20, 50, 600, 300}));
}

TEST(ZoomStepsTest, ZoomCloseShrinksToTheCentre) {
    OutlineSequence steps = screen::ZoomCloseSteps(20, 50, 600, 300);
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0], (Outline{60, 70, 520, 260}));
    EXPECT_EQ(steps[6], (Outline{300, 190, 40, 20}));
    EXPECT_EQ(steps.back(), (Outline{320, 200, 0, 0}));
}

// Rectangles narrower or lower than 15 pixels step by one pixel and still end.
TEST(ZoomStepsTest, SmallRectanglesStillEnd) {
    struct Case {
        std::int16_t w, h;
    };
    for (Case c : {Case{10, 4}, Case{1, 1}, Case{0, 0}, Case{14, 200}, Case{15, 15}}) {
        OutlineSequence open = screen::ZoomOpenSteps(100, 100, c.w, c.h);
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(open.back(), (Outline{100, 100, c.w, c.h}));
        EXPECT_LE(open.size(), 101u);
        OutlineSequence close = screen::ZoomCloseSteps(100, 100, c.w, c.h);
        ASSERT_FALSE(close.empty());
        EXPECT_EQ(close.back(), (Outline{static_cast<std::int16_t>(100 + c.w / 2),
                                         static_cast<std::int16_t>(100 + c.h / 2), 0, 0}));
    }
    OutlineSequence open = screen::ZoomOpenSteps(100, 100, 10, 4);
    EXPECT_EQ(open, (OutlineSequence{{104, 101, 2, 2},
                                     {103, 100, 4, 4},
                                     {102, 100, 6, 4},
                                     {101, 100, 8, 4},
                                     {100, 100, 10, 4}}));
}

TEST(ZoomStepsTest, ZoomBetweenGrowsIntoTheTarget) {
    // From a dialog to the page area.
    OutlineSequence steps = screen::ZoomBetweenSteps(170, 190, 300, 100, 0, 42, 639, 418);
    ASSERT_FALSE(steps.empty());
    // dl 11, dt 9, dr 11, db 11: the edges move at their own pace.
    EXPECT_EQ(steps[0], (Outline{159, 181, 322, 120}));
    EXPECT_EQ(steps[1], (Outline{148, 172, 344, 140}));
    EXPECT_EQ(steps.back(), (Outline{0, 42, 639, 418}));
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(steps[i].x, steps[i - 1].x);
        EXPECT_GE(steps[i].w, steps[i - 1].w);
    }
}

TEST(ZoomStepsTest, ZoomBetweenDoesNothingUnlessTheTargetTopIsHigher) {
    EXPECT_TRUE(screen::ZoomBetweenSteps(10, 42, 50, 50, 0, 42, 639, 418).empty());
    EXPECT_TRUE(screen::ZoomBetweenSteps(10, 30, 50, 50, 0, 42, 639, 418).empty());
}

// A target that does not enclose the source: the width can never grow to the
// target's, and the sequence ends with the first step that changes nothing.
TEST(ZoomStepsTest, ZoomBetweenEndsWhenAStepChangesNothing) {
    OutlineSequence steps = screen::ZoomBetweenSteps(16, 100, 99, 50, 0, 0, 100, 400);
    ASSERT_FALSE(steps.empty());
    EXPECT_LT(steps.size(), 200u);
    EXPECT_EQ(steps.back(), (Outline{0, 0, 99, 400}));
    // A source wider than the target snaps to the target's width.
    steps = screen::ZoomBetweenSteps(0, 100, 300, 50, 10, 0, 100, 400);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].w, 100);
    EXPECT_EQ(steps.back().x, 10);
    EXPECT_EQ(steps.back().y, 0);
}

TEST(ZoomStepsTest, FlyToGlidesInTwelveStepsUntilCentred) {
    // Source (100, 300, 60, 40) to the centre of (0, 42, 639, 418): (289, 231).
    OutlineSequence steps = screen::FlyToSteps(100, 300, 60, 40, 0, 42, 639, 418);
    // sx = 189 div 12 = 15, sy = -69 div 12 = -5: x needs 13 steps, y 14.
    ASSERT_EQ(steps.size(), 14u);
    EXPECT_EQ(steps[0], (Outline{115, 295, 60, 40}));
    EXPECT_EQ(steps[11], (Outline{280, 240, 60, 40}));
    EXPECT_EQ(steps[12], (Outline{289, 235, 60, 40}));
    EXPECT_EQ(steps[13], (Outline{289, 231, 60, 40}));
}

TEST(ZoomStepsTest, FlyToFromACentredRectangleIsOneStep) {
    EXPECT_EQ(screen::FlyToSteps(289, 231, 60, 40, 0, 42, 639, 418),
              (OutlineSequence{{289, 231, 60, 40}}));
    // Closer than 12 pixels: the step is 0 and the outline jumps there.
    EXPECT_EQ(screen::FlyToSteps(280, 235, 60, 40, 0, 42, 639, 418),
              (OutlineSequence{{289, 231, 60, 40}}));
}

// --- The effects on the screen --------------------------------------------------------------

// One pass shows the outlines in dashed white exclusive-or; the final
// rectangle's top edge goes two pixels on, two off.
TEST_F(ZoomTest, OnePassShowsTheDashedOutline) {
    PaintPattern();
    auto before = Screen();
    graph::SetColor(15);
    graph::SetLineStyle(graph::UserBitLn, 0x3333, graph::NormWidth);
    graph::SetWriteMode(graph::XorPut);
    screen::DrawOutlines(screen::ZoomOpenSteps(20, 50, 600, 300));
    for (int x = 20; x < 36; ++x) {
        std::uint8_t was = before[static_cast<std::size_t>(50 * 640 + x)];
        bool on = ((x - 20) & 2) != 0; // 0x3333: off off on on
        EXPECT_EQ(Pixel(x, 50), on ? was ^ 15 : was) << x;
    }
    screen::DrawOutlines(screen::ZoomOpenSteps(20, 50, 600, 300));
    EXPECT_TRUE(ScreenEquals(before, "one_pass_twice"));
    graph::SetWriteMode(graph::CopyPut);
}

struct Effect {
    const char* name;
    std::function<void()> run;
    std::size_t sweeps; // 1001 tones each
};

class EffectTest : public ScreenTest, public ::testing::WithParamInterface<Effect> {};

TEST_P(EffectTest, LeavesScreenStylePointerAsTheyWere) {
    PaintPattern();
    auto before = Screen();
    screen::MouseHide(); // some drawing around the effect
    const int hides = screen::PointerHideCount();
    speaker::ResetLog();
    GetParam().run();
    EXPECT_TRUE(ScreenEquals(before, std::string("effect_") + GetParam().name));
    EXPECT_EQ(screen::PointerHideCount(), hides);
    screen::MouseShow();
    graph::LineSettingsType line;
    graph::GetLineSettings(line);
    EXPECT_EQ(line.lineStyle, graph::SolidLn);
    EXPECT_EQ(line.thickness, graph::NormWidth);
    // Copy mode again: a pixel drawn now replaces what was there.
    graph::SetColor(9);
    graph::Line(5, 5, 5, 5);
    EXPECT_EQ(Pixel(5, 5), 9);
    EXPECT_EQ(speaker::ToneLog().size(), 1001u * GetParam().sweeps);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectTest,
    ::testing::Values(
        Effect{"open", [] { screen::ZoomOpen(20, 50, 600, 300, true); }, 1},
        Effect{"open_silent", [] { screen::ZoomOpen(0, 42, 639, 418, false); }, 0},
        Effect{"open_narrow", [] { screen::ZoomOpen(300, 200, 7, 3, false); }, 0},
        Effect{"close", [] { screen::ZoomClose(170, 190, 300, 100, true); }, 1},
        Effect{"close_narrow", [] { screen::ZoomClose(300, 200, 9, 300, false); }, 0},
        Effect{"between", [] { screen::ZoomBetween(170, 190, 300, 100, 0, 42, 639, 418); }, 1},
        Effect{"between_not_higher",
               [] { screen::ZoomBetween(170, 42, 300, 100, 0, 42, 639, 418); }, 0},
        Effect{"fly", [] { screen::FlyTo(100, 300, 60, 40, 0, 42, 639, 418, false); }, 0},
        Effect{"fly_and_zoom", [] { screen::FlyTo(100, 300, 60, 40, 0, 42, 639, 418, true); }, 1},
        Effect{"fly_centred", [] { screen::FlyTo(289, 231, 60, 40, 0, 42, 639, 418, true); }, 1},
        // Partly off the screen: clipping must not break the erasing.
        Effect{"open_off_screen", [] { screen::ZoomOpen(-100, 400, 900, 200, false); }, 0}),
    [](const ::testing::TestParamInfo<Effect>& info) { return std::string(info.param.name); });

// The sweep sounds between the passes of ZoomOpen and ZoomClose: rising
// for the one, falling for the other; with SOUND off, nothing.
TEST_F(ZoomTest, SweepsRiseAndFall) {
    speaker::ResetLog();
    screen::ZoomOpen(20, 50, 600, 300, true);
    auto tones = speaker::ToneLog();
    ASSERT_EQ(tones.size(), 1001u);
    EXPECT_EQ(tones.front().hz, 1000);
    EXPECT_EQ(tones.back().hz, 2000);

    speaker::ResetLog();
    screen::ZoomClose(20, 50, 600, 300, true);
    tones = speaker::ToneLog();
    ASSERT_EQ(tones.size(), 1001u);
    EXPECT_EQ(tones.front().hz, 2000);
    EXPECT_EQ(tones.back().hz, 1000);

    screen::Settings.SoundOn = false;
    speaker::ResetLog();
    screen::ZoomOpen(20, 50, 600, 300, true);
    screen::ZoomBetween(170, 190, 300, 100, 0, 42, 639, 418);
    EXPECT_TRUE(speaker::ToneLog().empty());
}

// The glide waits 1 ms after every outline of both passes, on the clock
// (virtual here), never spinning.
TEST_F(ZoomTest, FlyToWaitsOneMillisecondPerStep) {
    const std::size_t steps = screen::FlyToSteps(100, 300, 60, 40, 0, 42, 639, 418).size();
    const auto start = sysclock::NowMs();
    screen::FlyTo(100, 300, 60, 40, 0, 42, 639, 418, false);
    EXPECT_EQ(sysclock::NowMs() - start, 2 * steps);
}
