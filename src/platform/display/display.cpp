// The display front: chooses the back end, keeps the surface and the pointer
// overlay, and hands host input to the BIOS keyboard buffer and the mouse
// listener.
//
// TS_DISPLAY=headless selects the headless back end; unset or "sdl" tries
// the SDL window first and falls back to headless when no display can be
// opened.
#include "platform/display/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/backend.h"
#include "platform/display/snapshot.h"

namespace display {

namespace {

struct State {
    const Backend* backend = nullptr; // null while closed
    Surface surface{};
    Pointer pointer{};
    bool invalidated = false;
    MouseListener listener = nullptr;
    bool quitRequested = false;
    bool polling = false;     // guards Poll against re-entry through the listener
    std::string snapshotPath; // TS_SNAPSHOT made absolute at Open
};
State state;

// Paths from the environment are fixed at Open: the program changes the host
// working directory as it changes DOS drives and directories.
std::string AbsolutePath(const char* path) {
    if (!path || !*path) return {};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.string();
}

} // namespace

const Surface& CurrentSurface() {
    return state.surface;
}
const Pointer& CurrentPointer() {
    return state.pointer;
}

bool TakeInvalidated() {
    bool was = state.invalidated;
    state.invalidated = false;
    return was;
}

void MarkInvalidated() {
    state.invalidated = true;
}

bool SendKey(std::uint8_t ch, std::uint8_t scan) {
    return bios::PushKey(ch, scan);
}

void SendMouse(int x, int y, int buttons) {
    auto& g = state;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x >= g.surface.width) x = g.surface.width - 1;
    if (y >= g.surface.height) y = g.surface.height - 1;
    if (g.listener) g.listener(x, y, buttons & 3);
}

void RequestQuit() {
    state.quitRequested = true;
}

void WriteEndSnapshot() {
    auto& g = state;
    if (g.snapshotPath.empty() || !g.surface.pixels) return;
    if (!WriteSurfacePng(g.surface, g.snapshotPath.c_str()))
        std::fprintf(stderr, "display: cannot write %s\n", g.snapshotPath.c_str());
}

bool Open(const Surface& surface) {
    auto& g = state;
    if (g.backend) Close();
    if (!surface.pixels || !surface.palette || surface.width <= 0 || surface.height <= 0)
        return false;

    g.surface = surface;
    g.invalidated = true;
    g.quitRequested = false;
    g.snapshotPath = AbsolutePath(std::getenv("TS_SNAPSHOT"));

    const char* choice = std::getenv("TS_DISPLAY");
    bool headless = choice && std::strcmp(choice, "headless") == 0;
    if (choice && *choice && !headless && std::strcmp(choice, "sdl") != 0)
        std::fprintf(stderr, "display: TS_DISPLAY=%s is unknown; trying sdl\n", choice);

    if (!headless) {
        if (SdlBackend.open()) {
            g.backend = &SdlBackend;
        } else {
            std::fprintf(stderr, "display: no display available; running headless\n");
        }
    }
    if (!g.backend) {
        if (!HeadlessBackend.open()) {
            g.surface = Surface{};
            return false;
        }
        g.backend = &HeadlessBackend;
    }
    bios::SetInputPump(&Poll);
    return true;
}

void Close() {
    auto& g = state;
    if (!g.backend) return;
    WriteEndSnapshot();
    bios::SetInputPump(nullptr);
    g.backend->close();
    g.backend = nullptr;
    g.surface = Surface{};
    g.invalidated = false;
}

bool IsOpen() {
    return state.backend != nullptr;
}

bool IsHeadless() {
    return state.backend == &HeadlessBackend;
}

void Invalidate() {
    state.invalidated = true;
}

void Poll() {
    auto& g = state;
    if (!g.backend || g.polling) return;
    g.polling = true;
    g.backend->poll();
    g.polling = false;
}

void Wait(std::uint32_t timeoutMs) {
    auto& g = state;
    if (!g.backend) {
        // Nothing can arrive: the time simply passes.
        sysclock::Sleep(timeoutMs);
        return;
    }
    if (g.polling) return;
    g.polling = true;
    g.backend->wait(timeoutMs);
    g.polling = false;
}

void SetMouseListener(MouseListener listener) {
    state.listener = listener;
}

bool QuitRequested() {
    return state.quitRequested;
}

bool TakeQuitRequest() {
    bool requested = state.quitRequested;
    state.quitRequested = false;
    return requested;
}

void SetPointerShape(const std::uint16_t screenMask[16], const std::uint16_t cursorMask[16],
                     int hotX, int hotY) {
    auto& g = state;
    for (int i = 0; i < 16; ++i) {
        g.pointer.screenMask[i] = screenMask[i];
        g.pointer.cursorMask[i] = cursorMask[i];
    }
    g.pointer.hotX = hotX;
    g.pointer.hotY = hotY;
    if (g.pointer.visible) g.invalidated = true;
}

void SetPointer(int x, int y, bool visible) {
    auto& g = state;
    if (g.pointer.x == x && g.pointer.y == y && g.pointer.visible == visible) return;
    if (g.pointer.visible || visible) g.invalidated = true;
    g.pointer.x = x;
    g.pointer.y = y;
    g.pointer.visible = visible;
}

bool WriteSnapshot(const char* path) {
    if (!state.backend) return false;
    return WriteSurfacePng(state.surface, path);
}

} // namespace display
