// The SDL2 window back end.
//
// The window shows the surface scaled by the largest whole factor that fits
// the desktop; when the user resizes it the picture keeps a whole factor and
// is centred on black. The framebuffer keeps palette indices: colours are
// made only for the frame shown, with the mouse pointer drawn into that
// frame, never into the framebuffer. The host pointer is hidden over the
// window. Input goes to the program one piece at a time, in its order (see
// HandOver).
//
// Frames are drawn into the window's own surface, SDL's software
// framebuffer (on X11 a shared-memory image), scaled here: no OpenGL and none
// of the libraries behind it are loaded. TS_WINDOW=accelerated draws through
// SDL's renderer instead, which scales on the graphics card where there is
// one, at the cost of the memory its libraries take.
//
// A wait blocks on the X server's socket and the signal unit's descriptor
// until input comes, a signal comes or the time is over, so that an idle
// program takes no processor; on other video drivers SDL's own wait stands
// in.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/compose.h"
#include "platform/display/sdl/sdl_keyboard.h"
#include "platform/signals/signals.h"

namespace display {

namespace {

// Poll may run between every two drawing calls of a long operation; the
// frame is shown at most this often from Poll, always before a Wait blocks.
constexpr Uint64 MinPollPresentMs = 10;
// Where SDL's own wait stands in for the socket, it waits in slices this
// long, so that a signal is seen soon.
constexpr std::uint32_t SignalSliceMs = 100;

struct State {
    SDL_Window* window = nullptr;
    // The accelerated window only: the renderer and its streaming texture.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> frame;    // 0xFFRRGGBB, width * height
    std::vector<std::uint32_t> shown;    // the frame the window shows
    bool wholeFrame = true;              // the next frame goes out whole
    std::vector<std::uint8_t> converted; // rows of the frame in the window's pixel format
    int width = 0;
    int height = 0;
    // The picture in the window surface: its whole factor, its top left
    // corner, and for each column shown the column of the frame.
    int scale = 1;
    int originX = 0;
    int originY = 0;
    int layoutWidth = -1; // the window surface size the layout was made for
    int layoutHeight = -1;
    std::vector<int> columns;
    int xConnection = -1; // the X server's socket, -1 on other video drivers
    int buttons = 0;      // bit 0 left, bit 1 right
    // Input handed over since the program last waited, which it may not have
    // taken yet.
    bool keyHanded = false;
    bool mouseHanded = false;
    bool needPresent = false;
    Uint64 lastPresent = 0; // SDL_GetTicks64 of the last frame shown
};
State state;

// A window position as a framebuffer position. The renderer converts
// positions itself (its logical size); outside the picture the position is
// clipped to the surface by SendMouse.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int PictureX(int x) {
    auto& g = state;
    return g.renderer ? x : FloorDiv(x - g.originX, g.scale);
}
int PictureY(int y) {
    auto& g = state;
    return g.renderer ? y : FloorDiv(y - g.originY, g.scale);
}

// The picture's place in a window surface of w x h pixels: the largest whole
// factor that fits (at least 1), centred; the window is cleared to black.
void Layout(SDL_Surface* window) {
    auto& g = state;
    g.layoutWidth = window->w;
    g.layoutHeight = window->h;
    g.scale = std::max(1, std::min(window->w / g.width, window->h / g.height));
    g.originX = (window->w - g.width * g.scale) / 2;
    g.originY = (window->h - g.height * g.scale) / 2;
    const int first = std::max(0, g.originX);
    const int last = std::min(window->w, g.originX + g.width * g.scale);
    g.columns.clear();
    for (int x = first; x < last; ++x)
        g.columns.push_back((x - g.originX) / g.scale);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    g.wholeFrame = true;
}

// Copies rows top..bottom of the picture (rows of bytesPerPixel pixels,
// pitch bytes apart, the first of them at picture) into the window surface,
// each pixel repeated scale times across and down.
void ScaleInto(SDL_Surface* window, const std::uint8_t* picture, int pitch, int bytesPerPixel,
               int top, int bottom) {
    auto& g = state;
    const int first = std::max(0, g.originY + top * g.scale);
    const int last = std::min(window->h, g.originY + (bottom + 1) * g.scale);
    const int left = std::max(0, g.originX);
    const std::size_t rowBytes = g.columns.size() * static_cast<std::size_t>(bytesPerPixel);
    auto* pixels = static_cast<std::uint8_t*>(window->pixels);
    const std::uint8_t* previous = nullptr;
    int previousRow = -1;
    for (int y = first; y < last; ++y) {
        std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(y) * window->pitch +
                            static_cast<std::ptrdiff_t>(left) * bytesPerPixel;
        const int row = (y - g.originY) / g.scale;
        if (row == previousRow) {
            std::memcpy(out, previous, rowBytes);
            continue;
        }
        const std::uint8_t* in = picture + static_cast<std::ptrdiff_t>(row - top) * pitch;
        if (bytesPerPixel == 4) {
            auto* out32 = reinterpret_cast<std::uint32_t*>(out);
            const auto* in32 = reinterpret_cast<const std::uint32_t*>(in);
            for (std::size_t i = 0; i < g.columns.size(); ++i)
                out32[i] = in32[g.columns[i]];
        } else {
            for (std::size_t i = 0; i < g.columns.size(); ++i)
                std::memcpy(out + i * static_cast<std::size_t>(bytesPerPixel),
                            in + static_cast<std::size_t>(g.columns[i]) *
                                     static_cast<std::size_t>(bytesPerPixel),
                            static_cast<std::size_t>(bytesPerPixel));
        }
        previous = out;
        previousRow = row;
    }
}

// The rows of the frame that differ from the one shown; false when none.
bool ChangedRows(int& top, int& bottom) {
    auto& g = state;
    if (g.wholeFrame || g.shown.size() != g.frame.size()) {
        top = 0;
        bottom = g.height - 1;
        return true;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(g.width) * sizeof(std::uint32_t);
    auto differs = [&](int y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
        return std::memcmp(&g.frame[at], &g.shown[at], rowBytes) != 0;
    };
    top = 0;
    while (top < g.height && !differs(top))
        ++top;
    if (top == g.height) return false;
    bottom = g.height - 1;
    while (!differs(bottom))
        --bottom;
    return true;
}

// Shows the frame in the window surface: only the band of rows that changed
// is scaled and sent, so that a moving pointer or the clock costs little.
void PresentToSurface() {
    auto& g = state;
    SDL_Surface* window = SDL_GetWindowSurface(g.window);
    if (!window) return;
    if (window->w != g.layoutWidth || window->h != g.layoutHeight) Layout(window);
    int top = 0, bottom = 0;
    if (!ChangedRows(top, bottom)) return;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
    const int bytesPerPixel = window->format->BytesPerPixel;
    const Uint32 format = window->format->format;
    const int rows = bottom - top + 1;
    const std::uint32_t* band =
        &g.frame[static_cast<std::size_t>(top) * static_cast<std::size_t>(g.width)];
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        ScaleInto(window, reinterpret_cast<const std::uint8_t*>(band), g.width * 4, 4, top, bottom);
    } else {
        const int pitch = g.width * bytesPerPixel;
        g.converted.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows));
        if (SDL_ConvertPixels(g.width, rows, SDL_PIXELFORMAT_ARGB8888, band, g.width * 4, format,
                              g.converted.data(), pitch) == 0)
            ScaleInto(window, g.converted.data(), pitch, bytesPerPixel, top, bottom);
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    if (g.wholeFrame) {
        SDL_UpdateWindowSurface(g.window);
    } else {
        const int y1 = std::max(0, g.originY + top * g.scale);
        const int y2 = std::min(window->h, g.originY + (bottom + 1) * g.scale);
        const int x1 = std::max(0, g.originX);
        const SDL_Rect rect = {x1, y1, static_cast<int>(g.columns.size()), y2 - y1};
        if (rect.w > 0 && rect.h > 0) SDL_UpdateWindowSurfaceRects(g.window, &rect, 1);
    }
    g.shown.swap(g.frame);
    g.frame.resize(g.shown.size());
    g.wholeFrame = false;
}

void PresentAccelerated() {
    auto& g = state;
    SDL_UpdateTexture(g.texture, nullptr, g.frame.data(), g.width * 4);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
    SDL_RenderPresent(g.renderer);
}

void Present() {
    auto& g = state;
    ComposeFrame(CurrentSurface(), CurrentPointer(), g.frame.data());
    if (g.renderer)
        PresentAccelerated();
    else
        PresentToSurface();
    g.needPresent = false;
    g.lastPresent = SDL_GetTicks64();
}

void PresentIfNeeded() {
    auto& g = state;
    if (TakeInvalidated()) g.needPresent = true;
    if (g.needPresent) Present();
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
        SendMouse(PictureX(e.motion.x), PictureY(e.motion.y), g.buttons);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int bit = ButtonBit(e.button.button);
        if (bit == 0) return false;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            g.buttons |= bit;
        else
            g.buttons &= ~bit;
        SendMouse(PictureX(e.button.x), PictureY(e.button.y), g.buttons);
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            g.needPresent = true;
            g.wholeFrame = true;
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

// The X server's socket where SDL runs on X11; -1 elsewhere.
int XConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

// Blocks until host input or a signal comes or timeoutMs passes.
void Block(std::uint32_t timeoutMs) {
    auto& g = state;
    const signals::Wake wake = signals::WakeFor(timeoutMs);
    const int timeout = wake.timeoutMs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(wake.timeoutMs);
    if (g.xConnection >= 0) {
        // What the server has sent is read and queued first (drawing reads
        // events too); the socket then shows only what comes later.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        pollfd fds[2] = {{g.xConnection, POLLIN, 0}, {wake.fd, POLLIN, 0}};
        poll(fds, wake.fd >= 0 ? 2 : 1, timeout);
        return;
    }
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeout);
    for (;;) {
        Uint64 now = SDL_GetTicks64();
        if (now >= end) return;
        auto slice = static_cast<int>(std::min<Uint64>(end - now, SignalSliceMs));
        if (SDL_WaitEventTimeout(nullptr, slice)) return;
        if (wake.fd >= 0 && signals::Pending()) return;
    }
}

void Cleanup() {
    auto& g = state;
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.renderer) SDL_DestroyRenderer(g.renderer);
    if (g.window) SDL_DestroyWindow(g.window);
    g = State{};
}

bool Fail() {
    SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "display: %s", SDL_GetError());
    Cleanup();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

bool SdlOpen() {
    auto& g = state;
    g = State{};
    SDL_SetMainReady();
    // The program's own handlers take SIGINT, SIGTERM and SIGHUP; SDL's
    // would turn the first two into a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A menu waits for long: the desktop's screen saver and lock may come.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window surface is SDL's software framebuffer, not a texture of a
    // renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

    const char* choice = std::getenv("TS_WINDOW");
    const bool accelerated = choice && std::strcmp(choice, "accelerated") == 0;
    g.window = SDL_CreateWindow("Tessaron", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                g.width * scale, g.height * scale, SDL_WINDOW_RESIZABLE);
    if (!g.window) return Fail();
    // A video driver without a software framebuffer of its own gets the
    // renderer.
    if (!accelerated && !SDL_GetWindowSurface(g.window))
        SDL_LogInfo(SDL_LOG_CATEGORY_VIDEO, "display: no window surface (%s); using the renderer",
                    SDL_GetError());
    if (accelerated || !SDL_GetWindowSurface(g.window)) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        g.renderer = SDL_CreateRenderer(g.window, -1, 0);
        if (g.renderer)
            g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, g.width, g.height);
        if (!g.texture || SDL_RenderSetLogicalSize(g.renderer, g.width, g.height) != 0 ||
            SDL_RenderSetIntegerScale(g.renderer, SDL_TRUE) != 0)
            return Fail();
    }
    g.frame.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    g.xConnection = XConnection(g.window);

    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    sdl::ResetKeyboard();
    // The first frame is shown once the program has drawn something.
    TakeInvalidated();
    g.needPresent = true;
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
    PresentIfNeeded();
    if (input) return;
    Block(timeoutMs);
    HandOver(true);
    // The input may have moved the pointer overlay.
    PresentIfNeeded();
}

} // namespace

const Backend SdlBackend = {
    "sdl", SdlOpen, SdlClose, SdlPoll, SdlWait,
};

} // namespace display
