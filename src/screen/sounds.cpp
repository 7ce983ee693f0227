/*
 * Plays the system's speaker sounds from fixed frequencies and durations. Every sound but
 * TwoToneBeep first reads Settings.SoundOn, the run-wide flag filled from the settings file, and
 * returns at once when it is off. Each sound ends with speaker::NoSound, so no tone is left
 * running when it returns.
 */
#include "screen/sounds.h"

#include <cstdint>

#include "platform/speaker/speaker.h"
#include "screen/settings.h"

namespace screen {

namespace {

constexpr std::uint16_t BeepHighHz = 840;
constexpr std::uint16_t BeepLowHz = 680;
constexpr std::uint16_t BeepToneMs = 40;
constexpr std::uint16_t BeepGapMs = 20;
constexpr std::uint16_t SweepLowHz = 1000;
constexpr std::uint16_t SweepHighHz = 2000;
constexpr std::uint16_t PageToneHz = 200;
constexpr std::uint16_t PageToneMs = 30;

} // namespace

void TwoToneBeep() {
    speaker::Sound(BeepHighHz);
    speaker::Delay(BeepToneMs);
    speaker::NoSound();
    speaker::Delay(BeepGapMs);
    speaker::Sound(BeepLowHz);
    speaker::Delay(BeepToneMs);
    speaker::NoSound();
}

void Beep() {
    if (Settings.SoundOn) TwoToneBeep();
}

// The sweeps take their length from the speaker: every step lasts the time
// one reprogramming of its timer takes.
void RisingSweep() {
    if (!Settings.SoundOn) return;
    // Both bounds are included, so a sweep is 1001 Sound calls with no Delay between them, and its
    // length depends only on how long each call takes.
    for (int hz = SweepLowHz; hz <= SweepHighHz; ++hz)
        speaker::Sound(static_cast<std::uint16_t>(hz));
    speaker::NoSound();
}

void FallingSweep() {
    if (!Settings.SoundOn) return;
    for (int hz = SweepHighHz; hz >= SweepLowHz; --hz)
        speaker::Sound(static_cast<std::uint16_t>(hz));
    speaker::NoSound();
}

void PageTone() {
    if (!Settings.SoundOn) return;
    speaker::Sound(PageToneHz);
    speaker::Delay(PageToneMs);
    speaker::NoSound();
}

} // namespace screen
