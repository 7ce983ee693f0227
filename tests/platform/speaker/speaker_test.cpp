#include <regex>

#include "support/speaker_fixture.h"

using speaker::Tone;

TEST_F(SpeakerTest, DelayAdvancesTheVirtualClock) {
    auto t = sysclock::NowMs();
    speaker::Delay(250);
    EXPECT_EQ(sysclock::NowMs(), t + 250);
    speaker::Delay(0);
    EXPECT_EQ(sysclock::NowMs(), t + 250);
    EXPECT_TRUE(speaker::ToneLog().empty());
}

// How a tone ends and what is recorded for it.
TEST_F(SpeakerTest, ToneLengthsFollowTheClock) {
    auto t = sysclock::NowMs();
    speaker::Sound(440);
    EXPECT_EQ(speaker::Frequency(), 440);
    speaker::Delay(100);
    speaker::Delay(23);
    speaker::Sound(440); // the same frequency again: the tone goes on
    speaker::Delay(7);
    speaker::Sound(880); // another frequency ends it
    speaker::Delay(50);
    speaker::Sound(0); // 0 is silence
    EXPECT_EQ(speaker::Frequency(), 0);
    speaker::Delay(10);
    speaker::NoSound(); // already silent: nothing more
    std::vector<Tone> expected{{t, 440, 130}, {t + 130, 880, 50}};
    EXPECT_EQ(speaker::ToneLog(), expected);
    EXPECT_EQ(sysclock::NowMs(), t + 190);
}

// Tones without a wait between them each last the time of one reprogramming;
// the silence after them starts on the next whole millisecond.
TEST_F(SpeakerTest, BackToBackTonesLastAStepEach) {
    auto t = sysclock::NowMs();
    for (std::uint16_t hz = 300; hz < 316; ++hz)
        speaker::Sound(hz); // 16 steps: 2 ms
    speaker::NoSound();
    auto tones = speaker::ToneLog();
    ASSERT_EQ(tones.size(), 16u);
    std::uint32_t total = 0;
    for (std::size_t k = 0; k < tones.size(); ++k) {
        EXPECT_EQ(tones[k].hz, 300 + k);
        EXPECT_EQ(tones[k].startMs, t + k * speaker::StepUs / 1000) << "step " << k;
        total += tones[k].lengthMs;
    }
    EXPECT_EQ(total, 16 * speaker::StepUs / 1000);
    EXPECT_EQ(sysclock::NowMs(), t + 2);

    // A single short tone: held one step, then the clock moves to the next millisecond.
    speaker::ResetLog();
    speaker::Sound(500);
    speaker::NoSound();
    EXPECT_EQ(speaker::ToneLog(), (std::vector<Tone>{{t + 2, 500, 0}}));
    EXPECT_EQ(sysclock::NowMs(), t + 3);
}

TEST_F(SpeakerTest, LogFileHasOneLinePerToneWhenItEnds) {
    auto t = sysclock::NowMs();
    speaker::Sound(1234);
    speaker::Delay(40);
    EXPECT_TRUE(LogLines().empty()) << "a sounding tone is written when it ends";
    speaker::NoSound();
    speaker::Delay(5);
    speaker::Sound(65535);
    speaker::Delay(1);
    speaker::NoSound();

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::regex format("[0-9]+ [0-9]+ [0-9]+");
    for (const auto& line : lines)
        EXPECT_TRUE(std::regex_match(line, format)) << line;
    EXPECT_EQ(lines[0], std::to_string(t) + " 1234 40");
    EXPECT_EQ(lines[1], std::to_string(t + 45) + " 65535 1");
    EXPECT_EQ(speaker::ToneLog(), (std::vector<Tone>{{t, 1234, 40}, {t + 45, 65535, 1}}));
}

TEST_F(SpeakerTest, LogFileIsAppendedTo) {
    speaker::Shutdown();
    {
        std::ofstream out(logPath);
        out << "7 100 5\n";
    }
    speaker::Init();
    auto t = sysclock::NowMs();
    speaker::Sound(300);
    speaker::Delay(3);
    speaker::NoSound();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"7 100 5", std::to_string(t) + " 300 3"}));
}

// A tone still sounding at shutdown is ended and written.
TEST_F(SpeakerTest, ShutdownEndsTheSoundingTone) {
    auto t = sysclock::NowMs();
    speaker::Sound(700);
    speaker::Delay(12);
    speaker::Shutdown();
    EXPECT_EQ(speaker::Frequency(), 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{std::to_string(t) + " 700 12"}));
}

TEST_F(SpeakerTest, ResetLogForgetsRecordedTones) {
    speaker::Sound(100);
    speaker::Delay(1);
    speaker::NoSound();
    ASSERT_EQ(speaker::ToneLog().size(), 1u);
    speaker::ResetLog();
    EXPECT_TRUE(speaker::ToneLog().empty());
    EXPECT_EQ(LogLines().size(), 1u) << "the file keeps its lines";
}

// The in-memory record is bounded and keeps the newest tones.
TEST_F(SpeakerTest, RecordKeepsTheNewestTones) {
    const std::size_t extra = 10;
    for (std::size_t k = 0; k < speaker::MaxRecordedTones + extra; ++k)
        speaker::Sound(static_cast<std::uint16_t>(100 + k % 2));
    speaker::NoSound();
    auto tones = speaker::ToneLog();
    ASSERT_EQ(tones.size(), speaker::MaxRecordedTones);
    EXPECT_EQ(tones.back().hz, 100 + (speaker::MaxRecordedTones + extra - 1) % 2);
    EXPECT_EQ(LogLines().size(), speaker::MaxRecordedTones + extra);
}

// The audio output is opened by the first tone, not at start: a run that
// sounds nothing opens nothing.
TEST_F(SpeakerTest, OpensTheDummyAudioOutputAtTheFirstTone) {
    EXPECT_FALSE(speaker::Audible());
    speaker::Delay(10);
    speaker::NoSound();
    EXPECT_FALSE(speaker::Audible());
    speaker::Sound(440);
    EXPECT_TRUE(speaker::Audible());
    speaker::NoSound();
    EXPECT_TRUE(speaker::Audible());
}

// At the end of the process the log gets the tone still sounding; the audio
// output is not closed.
TEST_F(SpeakerTest, AbandonLogsTheToneAndLeavesTheOutputOpen) {
    speaker::Sound(440);
    speaker::Delay(30);
    speaker::Abandon();
    EXPECT_TRUE(speaker::Audible());
    EXPECT_EQ(LogLines().size(), 1u);
}

// Without an audio device the speaker is silent but keeps its log.
TEST_F(SpeakerTest, WithoutAudioTheLogIsKept) {
    speaker::Shutdown();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    speaker::Init();
    EXPECT_FALSE(speaker::Audible());
    auto t = sysclock::NowMs();
    speaker::Sound(840);
    speaker::Delay(40);
    speaker::NoSound();
    EXPECT_EQ(speaker::ToneLog(), (std::vector<Tone>{{t, 840, 40}}));
    EXPECT_EQ(LogLines().size(), 1u);
}
