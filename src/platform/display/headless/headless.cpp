// The headless back end: no window; input comes from the script named by
// TS_INPUT, and the screen exists only as the framebuffer and its snapshots.
//
// Each Wait goes on with the script until a command has produced input or
// time has passed. Input that belongs to several waits is delivered one piece
// per Wait: the characters of "type", the release of a "click" after its
// press, so that the program sees every key and both button states. A "wait"
// is given out in slices of at most the Wait's timeout, so the program's
// waiting loop ticks whenever a tick is due while the time passes.
//
// The number of lines used is kept in FILE.pos beside the script, so that a
// program restarted by the start script goes on with the next line. When the
// script is used up while the program waits for input, the screen is written
// to TS_SNAPSHOT and the process ends with status 3.
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/backend.h"
#include "platform/display/headless/script.h"
#include "platform/display/snapshot.h"
#include "platform/signals/signals.h"

namespace display {

namespace {

// One piece of input waiting for a later Wait.
struct Input {
    bool isKey = false;
    BiosKey key;
    int x = 0;
    int y = 0;
    int buttons = 0;
};

struct State {
    bool haveScript = false;
    std::string scriptPath;
    std::string posPath;
    std::filesystem::path scriptDir;
    std::vector<std::string> lines;
    std::size_t used = 0; // lines taken from the script, as kept in FILE.pos
    std::deque<Input> pending;
    std::uint32_t waitLeft = 0; // ms of the current "wait" still to pass
    int buttons = 0;            // bit 0 left, bit 1 right
    bool shiftHeld = false;
    bool posWarned = false;
};
State state;

void Deliver(const Input& input) {
    if (input.isKey) {
        if (!SendKey(input.key.ch, input.key.scan))
            std::fprintf(stderr, "display: keyboard buffer full; key %02X/%02X dropped\n",
                         input.key.ch, input.key.scan);
    } else {
        SendMouse(input.x, input.y, input.buttons);
    }
}

bool DeliverPending() {
    auto& g = state;
    if (g.pending.empty()) return false;
    Deliver(g.pending.front());
    g.pending.pop_front();
    return true;
}

// Lets up to timeoutMs of the current "wait" pass. On the host's clock a
// signal ends the slice early (the time not passed stays to wait).
void PassTime(std::uint32_t timeoutMs) {
    auto& g = state;
    const signals::Wake wake = signals::WakeFor(timeoutMs == 0 ? 1 : timeoutMs);
    std::uint32_t slice = wake.timeoutMs;
    if (slice > g.waitLeft) slice = g.waitLeft;
    if (sysclock::IsVirtual() || wake.fd < 0) {
        sysclock::Sleep(slice);
        g.waitLeft -= slice;
        return;
    }
    const std::uint64_t start = sysclock::NowMs();
    pollfd fd = {wake.fd, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(slice)) == 0) {
        g.waitLeft -= slice;
        return;
    }
    const std::uint64_t passed = sysclock::NowMs() - start;
    g.waitLeft -= passed < slice ? static_cast<std::uint32_t>(passed) : slice;
}

void SavePosition() {
    auto& g = state;
    std::FILE* f = std::fopen(g.posPath.c_str(), "w");
    bool ok = f && std::fprintf(f, "%zu\n", g.used) > 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok && !g.posWarned) {
        std::fprintf(stderr, "display: cannot write %s\n", g.posPath.c_str());
        g.posWarned = true;
    }
}

std::size_t ReadPosition(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    unsigned long long used = 0;
    if (std::fscanf(f, "%llu", &used) != 1) used = 0;
    std::fclose(f);
    return static_cast<std::size_t>(used);
}

[[noreturn]] void ScriptUsedUp() {
    std::fprintf(stderr, "display: input script used up; ending with status 3\n");
    WriteEndSnapshot();
    std::fflush(nullptr);
    std::_Exit(3);
}

void MoveMouse(int x, int y, int buttons) {
    state.buttons = buttons;
    SendMouse(x, y, buttons);
}

// Carries out one command; true when this Wait is over (input was delivered
// or time passed).
bool Execute(const script::Command& c, std::uint32_t timeoutMs) {
    auto& g = state;
    using script::Op;
    switch (c.op) {
    case Op::None:
        return false;
    case Op::Key:
        Deliver(Input{true, g.shiftHeld ? c.shiftedKey : c.key});
        return true;
    case Op::Type:
        for (char ch : c.text)
            g.pending.push_back(Input{true, CharKey(static_cast<std::uint8_t>(ch))});
        return DeliverPending();
    case Op::Click:
        MoveMouse(c.x, c.y, g.buttons | c.button);
        g.buttons &= ~c.button;
        g.pending.push_back(Input{false, {}, c.x, c.y, g.buttons});
        return true;
    case Op::Press:
        MoveMouse(c.x, c.y, g.buttons | c.button);
        return true;
    case Op::Release:
        MoveMouse(c.x, c.y, g.buttons & ~c.button);
        return true;
    case Op::Move:
        MoveMouse(c.x, c.y, g.buttons);
        return true;
    case Op::ShiftDown:
        g.shiftHeld = true;
        bios::SetShiftState(bios::ShiftState() | bios::ShiftLeft);
        return false;
    case Op::ShiftUp:
        g.shiftHeld = false;
        bios::SetShiftState(
            static_cast<std::uint8_t>(bios::ShiftState() & ~(bios::ShiftLeft | bios::ShiftRight)));
        return false;
    case Op::Wait:
        g.waitLeft = c.ms;
        if (g.waitLeft == 0) return false;
        PassTime(timeoutMs);
        return true;
    case Op::Snapshot: {
        // A relative name is taken beside the script: the program moves the
        // working directory as it changes DOS directories.
        std::filesystem::path file = g.scriptDir / c.text;
        if (!WriteSurfacePng(CurrentSurface(), file.string().c_str(),
                             {c.x, c.y, c.width, c.height}))
            std::fprintf(stderr, "display: cannot write %s\n", file.string().c_str());
        return false;
    }
    }
    return false;
}

bool HeadlessOpen() {
    auto& g = state;
    g = State{};
    const char* path = std::getenv("TS_INPUT");
    if (!path || !*path) return true;

    std::error_code error;
    std::filesystem::path script = std::filesystem::absolute(path, error);
    if (error) script = path;
    g.scriptPath = script.string();
    g.posPath = g.scriptPath + ".pos";
    g.scriptDir = script.parent_path();

    std::ifstream in(g.scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "display: cannot read input script %s\n", g.scriptPath.c_str());
        return true;
    }
    for (std::string line; std::getline(in, line);)
        g.lines.push_back(line);
    g.haveScript = true;
    g.used = ReadPosition(g.posPath);
    return true;
}

void HeadlessClose() {
    state = State{};
}

// Nothing arrives without a Wait: the script moves on only while the program
// waits for input, which keeps runs repeatable.
void HeadlessPoll() {
    TakeInvalidated();
}

void HeadlessWait(std::uint32_t timeoutMs) {
    auto& g = state;
    TakeInvalidated();
    if (DeliverPending()) return;
    if (g.waitLeft > 0) {
        PassTime(timeoutMs);
        return;
    }
    for (;;) {
        if (!g.haveScript || g.used >= g.lines.size()) ScriptUsedUp();
        std::size_t number = ++g.used;
        SavePosition();
        script::Command command;
        std::string error;
        if (!script::Parse(g.lines[number - 1], command, error)) {
            std::fprintf(stderr, "%s:%zu: %s; line skipped\n", g.scriptPath.c_str(), number,
                         error.c_str());
            continue;
        }
        if (Execute(command, timeoutMs)) return;
    }
}

} // namespace

const Backend HeadlessBackend = {
    "headless", HeadlessOpen, HeadlessClose, HeadlessPoll, HeadlessWait,
};

} // namespace display
