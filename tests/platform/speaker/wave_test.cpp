#include <gtest/gtest.h>

#include <vector>

#include "platform/speaker/audio.h"
#include "platform/speaker/speaker.h"

namespace audio = speaker::audio;

namespace {

// Sign changes of the wave: two per period of a square wave.
int Transitions(const std::vector<std::int16_t>& samples) {
    int n = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i] > 0) != (samples[i - 1] > 0)) ++n;
    return n;
}

std::vector<std::int16_t> Render(audio::Wave& wave, int count) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    audio::Render(wave, out.data(), count);
    return out;
}

} // namespace

// One second of each tone has as many periods as its frequency, at the
// modest amplitude.
TEST(SpeakerWave, SquareWaveOfTheQueuedFrequency) {
    for (std::uint32_t rate : {44100u, 48000u, 22050u}) {
        for (std::uint16_t hz : std::initializer_list<std::uint16_t>{200, 680, 840, 1000, 2000}) {
            audio::Wave wave;
            audio::Reset(wave, rate);
            audio::Queue(wave, hz);
            auto lead = Render(wave, static_cast<int>(wave.minSamples));
            for (auto s : lead)
                EXPECT_EQ(s, 0) << "silence before the first tone";
            auto second = Render(wave, static_cast<int>(rate));
            int transitions = Transitions(second);
            EXPECT_NEAR(transitions, 2 * hz, 2) << rate << " Hz rate, " << hz << " Hz tone";
            for (auto s : second)
                ASSERT_TRUE(s == audio::Amplitude || s == -audio::Amplitude) << s;
        }
    }
}

// Queued frequencies each play their shortest length, the last one goes on
// until the next arrives; silence is zero.
TEST(SpeakerWave, QueuedStepsPlayInOrder) {
    audio::Wave wave;
    audio::Reset(wave, 48000);
    EXPECT_EQ(wave.minSamples, 6u); // 125 us at 48 kHz
    for (std::uint16_t hz : std::initializer_list<std::uint16_t>{1000, 1001, 1002})
        audio::Queue(wave, hz);
    std::vector<std::uint16_t> playing;
    std::int16_t sample;
    for (int i = 0; i < 40; ++i) {
        audio::Render(wave, &sample, 1);
        playing.push_back(wave.hz);
    }
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(playing[i], 0);
    for (std::size_t i = 6; i < 12; ++i)
        EXPECT_EQ(playing[i], 1000);
    for (std::size_t i = 12; i < 18; ++i)
        EXPECT_EQ(playing[i], 1001);
    for (std::size_t i = 18; i < 40; ++i)
        EXPECT_EQ(playing[i], 1002);

    audio::Queue(wave, 0);
    auto rest = Render(wave, 100);
    for (auto s : rest)
        EXPECT_EQ(s, 0);
    EXPECT_EQ(wave.hz, 0);
}

// A tone at or above half the sample rate cannot be rendered: silence.
TEST(SpeakerWave, InaudibleToneIsSilent) {
    audio::Wave wave;
    audio::Reset(wave, 44100);
    audio::Queue(wave, 22050);
    for (auto s : Render(wave, 1000))
        ASSERT_EQ(s, 0);
}

// When the output falls behind, the oldest waiting frequencies are dropped
// and the newest is still played.
TEST(SpeakerWave, FullQueueKeepsTheNewest) {
    audio::Wave wave;
    audio::Reset(wave, 44100);
    for (std::size_t k = 0; k < audio::QueueSize + 5; ++k)
        audio::Queue(wave, static_cast<std::uint16_t>(100 + k));
    EXPECT_EQ(wave.count, audio::QueueSize);
    auto samples = static_cast<int>(wave.minSamples);
    Render(wave, samples + 1); // the initial silence, then the first kept step
    EXPECT_EQ(wave.hz, 105);
    Render(wave, samples * static_cast<int>(audio::QueueSize));
    EXPECT_EQ(wave.hz, 100 + audio::QueueSize + 4);
}
