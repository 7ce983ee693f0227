// The PC speaker, driven as the console library drives it: Sound starts a
// square-wave tone of the given frequency, NoSound stops it, Delay waits.
//
// The tone is played through the host's audio output where one can be opened
// (SDL audio, independent of the display); without one the speaker is silent,
// which is not an error, and everything else works the same.
//
// Every tone is recorded when it ends (NoSound, or a Sound of another
// frequency): in memory for the tests (ToneLog), and with TS_SPEAKER_LOG=FILE
// as one line appended to FILE and flushed at once:
//     START HZ LENGTH
// START and LENGTH in milliseconds of the machine's clock (sysclock::NowMs),
// HZ the frequency, separated by single spaces.
//
// Reprogramming the speaker's timer takes time, so a tone lasts at least
// StepUs even when the next Sound follows at once. A sweep of 1001 Sound
// calls without a delay therefore takes 1001 x StepUs (about 125 ms, on the
// virtual clock too) and plays as a glide; it is logged as its 1001 steps,
// each starting where the previous ended and 0 or 1 ms long (their lengths add
// up to the sweep's). When the speaker falls silent, the time still owed
// below a millisecond is waited out, rounded up to a whole millisecond.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace speaker {

// Shortest tone: the time one reprogramming of the timer takes.
constexpr std::uint32_t StepUs = 125;

struct Tone {
    std::uint64_t startMs;
    std::uint16_t hz;
    std::uint32_t lengthMs;

    bool operator==(const Tone&) const = default;
};

// Reads TS_SPEAKER_LOG; also done by the first Sound. The audio output is
// opened by the first tone. Calling it again starts afresh (the tests do).
void Init();
// Silences the speaker, closes the audio output and the log file.
void Shutdown();
// The process is about to end: the tone sounding is logged and the log
// closed, but the audio output is left to the end of the process, which
// takes it away without waiting for it to drain or close; a tone still
// sounding ends with the process.
void Abandon();

// Starts a tone of hz hertz, replacing the one sounding. The same frequency
// again leaves the tone running; 0 is taken as NoSound.
void Sound(std::uint16_t hz);
// Stops the tone.
void NoSound();
// Waits ms milliseconds on the machine's clock (real, or virtual).
void Delay(std::uint16_t ms);

// The frequency sounding now, 0 when silent.
std::uint16_t Frequency();
// Whether a host audio output is playing the tones (from the first tone on).
bool Audible();

// The tones recorded since Init or ResetLog, oldest first (at most
// MaxRecordedTones, the newest kept).
constexpr std::size_t MaxRecordedTones = 8192;
std::vector<Tone> ToneLog();
void ResetLog();

} // namespace speaker
