#include "screen/sounds.h"
#include "support/speaker_fixture.h"

using speaker::Tone;

TEST_F(SpeakerTest, TwoToneBeepHasItsFrequenciesAndLengths) {
    auto t = sysclock::NowMs();
    screen::TwoToneBeep();
    EXPECT_EQ(speaker::ToneLog(), (std::vector<Tone>{{t, 840, 40}, {t + 60, 680, 40}}));
    EXPECT_EQ(speaker::Frequency(), 0);
    EXPECT_EQ(sysclock::NowMs(), t + 100);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{std::to_string(t) + " 840 40",
                                                    std::to_string(t + 60) + " 680 40"}));
}

TEST_F(SpeakerTest, BeepAndPageToneWhenSoundIsOn) {
    auto t = sysclock::NowMs();
    screen::Beep();
    screen::PageTone();
    EXPECT_EQ(speaker::ToneLog(),
              (std::vector<Tone>{{t, 840, 40}, {t + 60, 680, 40}, {t + 100, 200, 30}}));
    EXPECT_EQ(speaker::Frequency(), 0);
}

// With SOUND off everything is silent and takes no time, except the two-tone
// beep, which is not gated.
TEST_F(SpeakerTest, SoundOffSilencesAllButTheTwoToneBeep) {
    screen::Settings.SoundOn = false;
    auto t = sysclock::NowMs();
    for (auto sound : {screen::Beep, screen::RisingSweep, screen::FallingSweep, screen::PageTone})
        sound();
    EXPECT_TRUE(speaker::ToneLog().empty());
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(sysclock::NowMs(), t);

    screen::TwoToneBeep();
    EXPECT_EQ(speaker::ToneLog(), (std::vector<Tone>{{t, 840, 40}, {t + 60, 680, 40}}));
}

struct SweepCase {
    const char* name;
    void (*sweep)();
    int firstHz;
    int direction;
};

class SweepTest : public SpeakerTest, public ::testing::WithParamInterface<SweepCase> {};

// Every frequency once, in order, as steps that follow each other without a
// gap; about 125 ms in all, then silence on a whole millisecond.
TEST_P(SweepTest, CoversTheRangeInOrderAndEndsSilent) {
    const auto& c = GetParam();
    auto t = sysclock::NowMs();
    c.sweep();
    EXPECT_EQ(speaker::Frequency(), 0);
    auto tones = speaker::ToneLog();
    ASSERT_EQ(tones.size(), 1001u);
    std::uint64_t next = t;
    for (std::size_t k = 0; k < tones.size(); ++k) {
        ASSERT_EQ(tones[k].hz, c.firstHz + c.direction * static_cast<int>(k)) << "step " << k;
        ASSERT_EQ(tones[k].startMs, next) << "step " << k;
        next += tones[k].lengthMs;
    }
    EXPECT_EQ(next, t + 1001 * speaker::StepUs / 1000);
    EXPECT_EQ(sysclock::NowMs(), next + 1);
    EXPECT_EQ(LogLines().size(), 1001u);

    // The next sound is not shifted by the sweep.
    speaker::ResetLog();
    t = sysclock::NowMs();
    screen::TwoToneBeep();
    EXPECT_EQ(speaker::ToneLog(), (std::vector<Tone>{{t, 840, 40}, {t + 60, 680, 40}}));
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SweepTest,
                         ::testing::Values(SweepCase{"Rising", screen::RisingSweep, 1000, 1},
                                           SweepCase{"Falling", screen::FallingSweep, 2000, -1}),
                         [](const auto& info) { return std::string(info.param.name); });
