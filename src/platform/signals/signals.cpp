#include "platform/signals/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace signals {

namespace {

constexpr std::array<int, 3> Handled = {SIGINT, SIGTERM, SIGHUP};

struct State {
    bool installed = false;
    int pipe[2] = {-1, -1}; // read end, write end; both non-blocking
    std::array<struct sigaction, Handled.size()> earlier{};
};
State state;

// Written by the handler, read by the main line; lock-free, so safe there.
std::atomic<int> pending{0};
std::atomic<int> wakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Async-signal-safe: a store and a write, errno kept.
void Note(int signal) {
    int saved = errno;
    pending = signal;
    int fd = wakeWrite;
    if (fd >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t n = write(fd, &byte, 1);
    }
    errno = saved;
}

void Drain() {
    auto& g = state;
    if (g.pipe[0] < 0) return;
    char bytes[64];
    while (read(g.pipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void Install() {
    auto& g = state;
    if (g.installed) return;
    if (g.pipe[0] < 0 && pipe2(g.pipe, O_CLOEXEC | O_NONBLOCK) != 0) g.pipe[0] = g.pipe[1] = -1;
    wakeWrite = g.pipe[1];
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        struct sigaction& earlier = g.earlier[i];
        sigaction(Handled[i], nullptr, &earlier);
        if (earlier.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = Note;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a blocking wait returns at once with EINTR.
        action.sa_flags = 0;
        sigaction(Handled[i], &action, nullptr);
    }
    g.installed = true;
}

void Restore() {
    auto& g = state;
    if (!g.installed) return;
    for (std::size_t i = 0; i < Handled.size(); ++i)
        sigaction(Handled[i], &g.earlier[i], nullptr);
    g.installed = false;
    Take();
}

int Pending() {
    return pending;
}

int Take() {
    // Emptied first: a signal that comes meanwhile is taken with this one, or
    // stays pending with its byte.
    Drain();
    return pending.exchange(0);
}

int WakeFd() {
    return state.pipe[0];
}

Wake WakeFor(std::uint32_t timeoutMs) {
    if (Pending() != 0) return {-1, timeoutMs < PendingWaitMs ? timeoutMs : PendingWaitMs};
    return {WakeFd(), timeoutMs};
}

} // namespace signals
