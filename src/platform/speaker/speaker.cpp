#include "platform/speaker/speaker.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/clock/clock.h"
#include "platform/speaker/audio.h"

namespace speaker {

namespace {

struct State {
    bool started = false;
    bool audioTried = false; // the audio output was asked for since Init
    bool exitHookSet = false;
    std::uint16_t hz = 0;         // sounding now, 0 silent
    std::int64_t toneStartUs = 0; // on the speaker's time line (NowUs)
    // Time the speaker has held a tone beyond the clock, below a millisecond:
    // the clock counts whole milliseconds, the shortest tone is shorter.
    std::uint32_t owedUs = 0;
    std::FILE* logFile = nullptr;
    std::deque<Tone> tones;
};
State state;

// The speaker's time line: the clock plus the part of a millisecond owed.
std::int64_t NowUs() {
    return static_cast<std::int64_t>(sysclock::NowMs()) * 1000 + state.owedUs;
}

// Holds the tone a little longer; whole milliseconds are waited on the clock.
void Hold(std::uint32_t us) {
    auto& g = state;
    g.owedUs += us;
    if (g.owedUs >= 1000) {
        sysclock::Sleep(g.owedUs / 1000);
        g.owedUs %= 1000;
    }
}

void Record(std::int64_t startUs, std::uint16_t hz, std::int64_t endUs) {
    auto& g = state;
    if (startUs < 0) startUs = 0;
    auto startMs = static_cast<std::uint64_t>(startUs / 1000);
    auto endMs = endUs > 0 ? static_cast<std::uint64_t>(endUs / 1000) : 0;
    // The clock starts again at 0 when it is set up anew; a tone that spans
    // that counts as empty.
    Tone tone{startMs, hz, endMs > startMs ? static_cast<std::uint32_t>(endMs - startMs) : 0u};
    if (g.tones.size() == MaxRecordedTones) g.tones.pop_front();
    g.tones.push_back(tone);
    if (g.logFile) {
        std::fprintf(g.logFile, "%llu %u %u\n", static_cast<unsigned long long>(tone.startMs),
                     static_cast<unsigned>(tone.hz), static_cast<unsigned>(tone.lengthMs));
        std::fflush(g.logFile);
    }
}

// Ends the sounding tone, after its shortest length, and records it.
void EndTone() {
    auto& g = state;
    if (g.hz == 0) return;
    auto elapsed = NowUs() - g.toneStartUs;
    if (elapsed < static_cast<std::int64_t>(StepUs))
        Hold(static_cast<std::uint32_t>(StepUs - (elapsed > 0 ? elapsed : 0)));
    Record(g.toneStartUs, g.hz, NowUs());
    g.hz = 0;
}

void CloseLog() {
    auto& g = state;
    if (g.logFile) {
        std::fclose(g.logFile);
        g.logFile = nullptr;
    }
}

// At the end of the process the tone sounding is still written to the log.
// The audio output is left to the host's shutdown.
void FinishLog() {
    EndTone();
    CloseLog();
}

} // namespace

void Init() {
    auto& g = state;
    if (g.started) {
        CloseLog();
        audio::Close();
    }
    g.hz = 0;
    g.toneStartUs = 0;
    g.owedUs = 0;
    g.tones.clear();
    const char* path = std::getenv("TS_SPEAKER_LOG");
    if (path && *path) {
        g.logFile = std::fopen(path, "a");
        if (!g.logFile) std::fprintf(stderr, "speaker: cannot append to %s\n", path);
    }
    // The audio output is opened by the first tone: a run that sounds
    // nothing (SOUND=No) opens nothing and has nothing to close.
    g.audioTried = false;
    g.started = true;
    if (!g.exitHookSet) {
        std::atexit(FinishLog);
        g.exitHookSet = true;
    }
}

void Shutdown() {
    auto& g = state;
    if (g.started) {
        NoSound();
        CloseLog();
        g.started = false;
    }
    audio::Close();
}

void Abandon() {
    auto& g = state;
    if (!g.started) return;
    EndTone();
    CloseLog();
    g.started = false;
}

void Sound(std::uint16_t hz) {
    auto& g = state;
    if (!g.started) Init();
    if (hz == 0) {
        NoSound();
        return;
    }
    if (hz == g.hz) return;
    if (!g.audioTried) {
        g.audioTried = true;
        audio::Open();
    }
    EndTone();
    g.hz = hz;
    g.toneStartUs = NowUs();
    audio::Play(hz);
}

void NoSound() {
    auto& g = state;
    if (g.hz == 0) return;
    EndTone();
    audio::Play(0);
    // Silence starts on a whole millisecond of the clock.
    if (g.owedUs > 0) {
        sysclock::Sleep(1);
        g.owedUs = 0;
    }
}

void Delay(std::uint16_t ms) {
    sysclock::Sleep(ms);
}

std::uint16_t Frequency() {
    return state.hz;
}

bool Audible() {
    return audio::IsOpen();
}

std::vector<Tone> ToneLog() {
    return {state.tones.begin(), state.tones.end()};
}

void ResetLog() {
    state.tones.clear();
}

} // namespace speaker
