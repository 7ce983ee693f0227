// The SDL2 window back end.
//
// The window shows the surface scaled by the largest whole factor that fits
// the desktop; when the user resizes it the picture keeps a whole factor and
// is centred. The framebuffer keeps palette indices: colours are made only
// for the frame shown, with the mouse pointer drawn into that frame, never
// into the framebuffer. The host pointer is hidden over the window. Input
// goes to the program one piece at a time, in its order (see HandOver).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/compose.h"
#include "platform/display/sdl/sdl_keyboard.h"

namespace display {

namespace {

// Poll may run between every two drawing calls of a long operation; the
// frame is shown at most this often from Poll, always before a Wait blocks.
constexpr Uint64 MinPollPresentMs = 10;

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> frame; // 0xFFRRGGBB, width * height
    int width = 0;
    int height = 0;
    int buttons = 0; // bit 0 left, bit 1 right
    // Input handed over since the program last waited, which it may not have
    // taken yet.
    bool keyHanded = false;
    bool mouseHanded = false;
    bool needPresent = false;
    Uint64 lastPresent = 0; // SDL_GetTicks64 of the last frame shown
};
State state;

void Present() {
    auto& g = state;
    ComposeFrame(CurrentSurface(), CurrentPointer(), g.frame.data());
    SDL_UpdateTexture(g.texture, nullptr, g.frame.data(), g.width * 4);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
    SDL_RenderPresent(g.renderer);
    g.needPresent = false;
    g.lastPresent = SDL_GetTicks64();
}

int ButtonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

// Hands one SDL event over; true when it was input for the program.
bool Handle(const SDL_Event& e) {
    auto& g = state;
    switch (e.type) {
    case SDL_QUIT:
        RequestQuit();
        return true;
    case SDL_KEYDOWN:
        sdl::KeyDown(e.key);
        return true;
    case SDL_KEYUP:
        sdl::KeyUp(e.key);
        return true;
    case SDL_TEXTINPUT:
        sdl::TextInput(e.text);
        return true;
    case SDL_MOUSEMOTION:
        // With a logical size set, SDL reports positions in surface pixels.
        SendMouse(e.motion.x, e.motion.y, g.buttons);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int bit = ButtonBit(e.button.button);
        if (bit == 0) return false;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            g.buttons |= bit;
        else
            g.buttons &= ~bit;
        SendMouse(e.button.x, e.button.y, g.buttons);
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            g.needPresent = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            sdl::KeyboardFocusLost();
            break;
        default:
            break;
        }
        return false;
    default:
        return false;
    }
}

// What an event is to the hand-over: input for the BIOS keyboard buffer,
// input for the mouse driver, or neither.
enum class Kind { Other, Key, Mouse };

Kind KindOf(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return Kind::Key;
    case SDL_MOUSEMOTION:
        return Kind::Mouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return ButtonBit(e.button.button) ? Kind::Mouse : Kind::Other;
    default:
        return Kind::Other;
    }
}

bool PeekEvent(SDL_Event& e) {
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

bool TakeEvent(SDL_Event& e) {
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

// Hands queued events over in their order, as far as the program can take
// them. The mouse driver's event block holds one event, and GetEvent takes a
// waiting key first and drops the mouse event beside it: so either keys (the
// BIOS buffer keeps them all) or one mouse event go over, and the rest stays
// queued for the following waits. A mouse event goes over only from a wait
// (mouseToo), which the program enters having taken everything: handed over
// between its look at the event block and its look at the keyboard, the
// event would be overwritten by the wait that follows. Other events are
// handled as they come. True when input went over.
bool HandOver(bool mouseToo) {
    auto& g = state;
    SDL_PumpEvents();
    bool input = false;
    SDL_Event e;
    while (PeekEvent(e)) {
        Kind kind = KindOf(e);
        if (kind == Kind::Mouse && (!mouseToo || g.keyHanded || g.mouseHanded)) break;
        if (kind == Kind::Key && g.mouseHanded) break;
        TakeEvent(e);
        // Of moves that follow one another only the last position counts.
        SDL_Event next;
        while (e.type == SDL_MOUSEMOTION && PeekEvent(next) && next.type == SDL_MOUSEMOTION)
            TakeEvent(e);
        if (!Handle(e)) continue;
        input = true;
        if (kind == Kind::Key) g.keyHanded = true;
        if (kind == Kind::Mouse) g.mouseHanded = true;
    }
    return input;
}

void Cleanup() {
    auto& g = state;
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.renderer) SDL_DestroyRenderer(g.renderer);
    if (g.window) SDL_DestroyWindow(g.window);
    g = State{};
}

bool SdlOpen() {
    auto& g = state;
    g = State{};
    SDL_SetMainReady();
    // The program's own handlers take SIGINT, SIGTERM and SIGHUP; SDL's
    // would turn the first two into a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

    const Surface& surface = CurrentSurface();
    g.width = surface.width;
    g.height = surface.height;
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        int fit = std::min(usable.w / g.width, usable.h / g.height);
        if (fit > scale) scale = fit;
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    g.window = SDL_CreateWindow("Tessaron", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                g.width * scale, g.height * scale, SDL_WINDOW_RESIZABLE);
    if (g.window) g.renderer = SDL_CreateRenderer(g.window, -1, 0);
    if (g.renderer)
        g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, g.width, g.height);
    if (!g.texture || SDL_RenderSetLogicalSize(g.renderer, g.width, g.height) != 0 ||
        SDL_RenderSetIntegerScale(g.renderer, SDL_TRUE) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "display: %s", SDL_GetError());
        Cleanup();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g.frame.assign(static_cast<std::size_t>(g.width) * g.height, 0);

    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    sdl::ResetKeyboard();
    TakeInvalidated();
    Present();
    return true;
}

void SdlClose() {
    SDL_StopTextInput();
    Cleanup();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPoll() {
    auto& g = state;
    HandOver(false);
    if (TakeInvalidated()) g.needPresent = true;
    if (g.needPresent && SDL_GetTicks64() - g.lastPresent >= MinPollPresentMs) Present();
}

// The program waits only once it has taken every event handed over.
void SdlWait(std::uint32_t timeoutMs) {
    auto& g = state;
    g.keyHanded = false;
    g.mouseHanded = false;
    bool input = HandOver(true);
    if (TakeInvalidated()) g.needPresent = true;
    if (g.needPresent) Present();
    if (input) return;

    int timeout = timeoutMs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(timeoutMs);
    if (SDL_WaitEventTimeout(nullptr, timeout)) HandOver(true);
    // The input may have moved the pointer overlay.
    if (TakeInvalidated()) g.needPresent = true;
    if (g.needPresent) Present();
}

} // namespace

const Backend SdlBackend = {
    "sdl", SdlOpen, SdlClose, SdlPoll, SdlWait,
};

} // namespace display
