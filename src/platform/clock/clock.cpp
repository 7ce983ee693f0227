/*
 * Keeps one clock state. Init reads TS_CLOCK and, when it parses, fixes a virtual start time.
 * After that, NowMs, Sleep and Now read either a virtual millisecond count or the host's steady
 * and system clocks. The virtual count moves only when Sleep adds to it.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace sysclock {

namespace {

struct State {
    bool isVirtual = false;
    std::time_t virtualStart = 0; // host time_t of the virtual start (local time)
    std::uint64_t virtualMs = 0;  // ms elapsed on the virtual clock
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
};
State state;

DateTime FromTm(const std::tm& t, int hundredths) {
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday,
                    t.tm_hour,        t.tm_min,     t.tm_sec,  hundredths};
}

} // namespace

bool Parse(const char* text, DateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The trailing %c makes sscanf return 7 when anything follows the seconds, so only exactly six
    // fields pass.
    if (!text || std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // With tm_isdst at -1, mktime decides daylight saving itself. It also normalizes t, so day 31
    // of a 30-day month comes out as day 1 of the next month.
    t.tm_isdst = -1;
    std::mktime(&t); // fills in the day of the week
    out = FromTm(t, 0);
    return true;
}

void Init() {
    auto& g = state;
    // Resetting the state also restarts realStart, so NowMs counts from this call.
    g = State{};
    DateTime dt;
    if (Parse(std::getenv("TS_CLOCK"), dt)) {
        std::tm t{};
        t.tm_year = dt.year - 1900;
        t.tm_mon = dt.month - 1;
        t.tm_mday = dt.day;
        t.tm_hour = dt.hour;
        t.tm_min = dt.minute;
        t.tm_sec = dt.second;
        t.tm_isdst = -1;
        g.virtualStart = std::mktime(&t);
        g.isVirtual = true;
    }
}

bool IsVirtual() {
    return state.isVirtual;
}

std::uint64_t NowMs() {
    auto& g = state;
    if (g.isVirtual) return g.virtualMs;
    auto elapsed = std::chrono::steady_clock::now() - g.realStart;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(std::uint32_t ms) {
    auto& g = state;
    if (g.isVirtual) {
        g.virtualMs += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

DateTime Now() {
    auto& g = state;
    std::tm t{};
    if (g.isVirtual) {
        // Whole seconds come from virtualMs / 1000 and hundredths from the rest: 12345 ms gives 12
        // seconds and 34 hundredths.
        std::time_t now = g.virtualStart + static_cast<std::time_t>(g.virtualMs / 1000);
        localtime_r(&now, &t);
        return FromTm(t, static_cast<int>(g.virtualMs % 1000 / 10));
    }
    auto wall = std::chrono::system_clock::now();
    std::time_t now = std::chrono::system_clock::to_time_t(wall);
    localtime_r(&now, &t);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()) % 1000;
    return FromTm(t, static_cast<int>(ms.count() / 10));
}

} // namespace sysclock
