// The host audio output behind the speaker: a square wave following the
// frequencies handed to it, each held at least StepUs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace speaker::audio {

constexpr std::int16_t Amplitude = 4000; // an eighth of full scale
constexpr std::size_t QueueSize = 4096;

// The square-wave generator: the frequencies waiting to be played and the
// one playing. Kept apart from the device so that it can be checked.
struct Wave {
    std::uint32_t rate = 44100;   // samples per second
    std::uint32_t minSamples = 6; // StepUs in samples, at least 1
    std::array<std::uint16_t, QueueSize> queue{};
    std::size_t head = 0;
    std::size_t count = 0;
    std::uint16_t hz = 0;     // playing now, 0 silence
    std::uint32_t played = 0; // samples of it so far
    std::uint32_t phase = 0;  // position in the period, 0 .. rate-1
};

// Empties the wave and sets its sample rate.
void Reset(Wave& wave, std::uint32_t rate);
// Queues the next frequency (0 silence). When the queue is full the oldest
// waiting frequency is dropped: the newest is the one that must be heard.
void Queue(Wave& wave, std::uint16_t hz);
// Writes samples of the wave, moving on to the next queued frequency once the
// current one has sounded minSamples.
void Render(Wave& wave, std::int16_t* out, int samples);

// Opens the default output device. False when there is none; the speaker is
// then silent.
bool Open();
void Close();
bool IsOpen();
// Queues the next frequency for the device.
void Play(std::uint16_t hz);

} // namespace speaker::audio
