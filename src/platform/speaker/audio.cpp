#include "platform/speaker/audio.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/speaker/speaker.h"

namespace speaker::audio {

namespace {

constexpr int WantedRate = 44100;
constexpr int BufferSamples = 512; // about 12 ms at 44.1 kHz

// The wave is shared by the main line and the audio callback; both hold the
// device lock while they touch it.
struct State {
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    Wave wave;
};
State state;

void Fill(void*, Uint8* stream, int len) {
    Render(state.wave, reinterpret_cast<std::int16_t*>(stream),
           len / static_cast<int>(sizeof(std::int16_t)));
}

} // namespace

void Reset(Wave& wave, std::uint32_t rate) {
    wave = Wave{};
    wave.rate = rate > 0 ? rate : 1;
    auto samples = (static_cast<std::uint64_t>(wave.rate) * StepUs + 999999) / 1000000;
    wave.minSamples = samples > 0 ? static_cast<std::uint32_t>(samples) : 1;
}

void Queue(Wave& wave, std::uint16_t hz) {
    if (wave.count == QueueSize) {
        wave.head = (wave.head + 1) % QueueSize;
        --wave.count;
    }
    wave.queue[(wave.head + wave.count) % QueueSize] = hz;
    ++wave.count;
}

void Render(Wave& wave, std::int16_t* out, int samples) {
    for (int i = 0; i < samples; ++i) {
        if (wave.count > 0 && wave.played >= wave.minSamples) {
            wave.hz = wave.queue[wave.head];
            wave.head = (wave.head + 1) % QueueSize;
            --wave.count;
            wave.played = 0;
        }
        ++wave.played;
        // At half the sample rate and above a tone cannot be rendered; it is
        // inaudible anyway.
        if (wave.hz == 0 || 2u * wave.hz >= wave.rate) {
            out[i] = 0;
            wave.phase = 0;
            continue;
        }
        wave.phase += wave.hz;
        if (wave.phase >= wave.rate) wave.phase -= wave.rate;
        out[i] = 2 * wave.phase < wave.rate ? Amplitude : static_cast<std::int16_t>(-Amplitude);
    }
}

// True when the host offers some sound output: a sound server's socket or a
// sound card. Without one, asking SDL's drivers only fills the terminal with
// their complaints.
bool HostHasSound() {
    if (std::getenv("SDL_AUDIODRIVER")) return true; // the user chose
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return std::filesystem::exists("/dev/snd", ec);
}

bool Open() {
    auto& g = state;
    Close();
    if (!HostHasSound()) return false;
    // The program's own handlers take SIGINT, SIGTERM and SIGHUP; SDL's
    // would turn the first two into a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    g.subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = WantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferSamples;
    want.callback = Fill;
    SDL_AudioSpec have{};
    g.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (g.device == 0 || have.freq <= 0) {
        Close();
        return false;
    }
    Reset(g.wave, static_cast<std::uint32_t>(have.freq));
    SDL_PauseAudioDevice(g.device, 0);
    return true;
}

void Close() {
    auto& g = state;
    if (g.device != 0) {
        SDL_CloseAudioDevice(g.device);
        g.device = 0;
    }
    if (g.subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g.subsystemStarted = false;
    }
}

bool IsOpen() {
    return state.device != 0;
}

void Play(std::uint16_t hz) {
    auto& g = state;
    if (g.device == 0) return;
    SDL_LockAudioDevice(g.device);
    Queue(g.wave, hz);
    SDL_UnlockAudioDevice(g.device);
}

} // namespace speaker::audio
