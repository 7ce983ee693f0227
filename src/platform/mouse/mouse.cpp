// The mouse driver over the display's host pointer: visibility counter,
// ranges, button counters, mickey ratio, graphics cursor and event handler.
#include "platform/mouse/mouse.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/display/display.h"
#include "platform/graph/graph.h"

namespace mouse {

namespace {

using Masks = std::array<std::uint16_t, 32>;

// The driver's own arrow after a reset: a white arrow whose screen mask
// clears a one-pixel border around it, so it shows on any colour.
constexpr std::array<std::uint16_t, 16> DefaultArrow = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7800, 0x4C00, 0x0C00, 0x0600, 0x0600, 0x0000, 0x0000,
};

// The screen mask of each row is the inverse of the arrow spread by one pixel in every direction,
// rows above and below included; row 0 sees arrow rows 0 and 1, so around is 0xE000 and the mask
// is 0x1FFF.
constexpr Masks DefaultMasks() {
    Masks m{};
    for (int row = 0; row < 16; ++row) {
        std::uint16_t around = 0;
        for (int r = row - 1; r <= row + 1; ++r) {
            if (r < 0 || r > 15) continue;
            std::uint16_t c = DefaultArrow[static_cast<std::size_t>(r)];
            around = static_cast<std::uint16_t>(around | c | c << 1 | c >> 1);
        }
        m[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(~around);
        m[16 + static_cast<std::size_t>(row)] = DefaultArrow[static_cast<std::size_t>(row)];
    }
    return m;
}

// Presses or releases of one button since they were last reported, with the confined position of
// the latest one.
struct Counter {
    std::uint16_t count = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct State {
    bool checked = false;   // TS_MOUSE has been read
    bool installed = false; // a driver answers
    // Microsoft counts visibility in a signed counter: 0 shown, each hide
    // one lower; a show never raises it above 0.
    int visibility = -1;
    // Before the first Reset the screen is taken as 640 by 480, with the pointer at its middle.
    std::int16_t x = 320;
    std::int16_t y = 240;
    std::int16_t minX = 0, maxX = 639;
    std::int16_t minY = 0, maxY = 479;
    std::uint16_t buttons = 0;
    std::array<Counter, ButtonCount> presses{};
    std::array<Counter, ButtonCount> releases{};
    std::int16_t ratioX = 8; // mickeys per 8 pixels
    std::int16_t ratioY = 16;
    // Motion in eighths of a mickey, so that small moves at any ratio add up.
    long motionX8 = 0;
    long motionY8 = 0;
    bool haveHost = false; // hostX/hostY hold the last host position
    int hostX = 0;
    int hostY = 0;
    Masks masks = DefaultMasks();
    std::int16_t hotX = 0;
    std::int16_t hotY = 0;
    std::uint16_t callMask = 0;
    EventHandler handler = nullptr;
};
State state;

// TS_MOUSE is read only while checked is false; only the exact value none disables the driver, and
// an unset variable installs it.
bool Installed() {
    auto& g = state;
    if (!g.checked) {
        const char* choice = std::getenv("TS_MOUSE");
        g.installed = !(choice && std::strcmp(choice, "none") == 0);
        g.checked = true;
    }
    return g.installed;
}

std::int16_t Confine(int v, std::int16_t lo, std::int16_t hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return static_cast<std::int16_t>(v);
}

// Tells the display where the overlay goes and whether it shows.
void ShowOverlay() {
    auto& g = state;
    // The overlay shows only when a driver is installed and the counter is exactly 0.
    display::SetPointer(g.x, g.y, g.installed && g.visibility == 0);
}

void ApplyShape() {
    auto& g = state;
    display::SetPointerShape(g.masks.data(), g.masks.data() + 16, g.hotX, g.hotY);
}

// Division truncates towards zero, so 13 eighths give 1 mickey and leave 5, and -13 give -1 and
// leave -5; small moves back and forth cancel out.
std::int16_t TakeMickeys(long& eighths) {
    long whole = eighths / 8; // towards zero; the rest stays for later
    eighths -= whole * 8;
    return static_cast<std::int16_t>(whole);
}

} // namespace

// checked is cleared so that TS_MOUSE is read again; the State{} assignment would wipe the answer,
// so it is kept in installed and put back.
bool Reset(std::uint16_t& buttonCount) {
    auto& g = state;
    g.checked = false;
    bool installed = Installed();
    g = State{};
    g.checked = true;
    g.installed = installed;
    // Without an active graphics mode the 639 by 479 defaults stay, and the middle is then (320,
    // 240).
    if (graph::GraphActive()) {
        g.maxX = static_cast<std::int16_t>(graph::GetMaxX());
        g.maxY = static_cast<std::int16_t>(graph::GetMaxY());
    }
    g.x = static_cast<std::int16_t>((g.maxX + 1) / 2);
    g.y = static_cast<std::int16_t>((g.maxY + 1) / 2);
    // Without a driver the listener is removed, so host input no longer reaches HostInput.
    display::SetMouseListener(installed ? &HostInput : nullptr);
    ApplyShape();
    ShowOverlay();
    buttonCount = installed ? ButtonCount : 0;
    return installed;
}

bool Present() {
    return Installed();
}

void Show() {
    auto& g = state;
    // From -2 one Show gives -1 and the pointer stays hidden; from -1 it reaches 0 and the overlay
    // appears.
    if (!Installed() || g.visibility == 0) return;
    ++g.visibility;
    if (g.visibility == 0) ShowOverlay();
}

void Hide() {
    auto& g = state;
    if (!Installed()) return;
    // Only the step down from 0 hides the overlay; the counter stops at the int16_t minimum.
    if (g.visibility == 0) display::SetPointer(g.x, g.y, false);
    if (g.visibility > -32768) --g.visibility;
}

int CursorFlag() {
    return Installed() ? state.visibility : 0;
}

void GetState(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y) {
    auto& g = state;
    if (!Installed()) {
        buttons = 0;
        x = y = 0;
        return;
    }
    buttons = g.buttons;
    x = g.x;
    y = g.y;
}

// The host position used for mickeys is left alone, so the next motion is measured from the last
// host position, not from the position set here.
void SetPosition(std::int16_t x, std::int16_t y) {
    auto& g = state;
    if (!Installed()) return;
    g.x = Confine(x, g.minX, g.maxX);
    g.y = Confine(y, g.minY, g.maxY);
    ShowOverlay();
}

namespace {

// The status is answered even for a bad button number; only the count is cleared, and the position
// of the latest event stays.
ButtonInfo TakeCounter(std::array<Counter, ButtonCount>& counters, int button) {
    ButtonInfo info;
    if (!Installed()) return info;
    info.status = state.buttons;
    if (button < 0 || button >= ButtonCount) return info;
    Counter& c = counters[static_cast<std::size_t>(button)];
    info.count = c.count;
    info.x = c.x;
    info.y = c.y;
    c.count = 0; // the driver forgets what it has reported
    return info;
}

} // namespace

ButtonInfo PressInfo(int button) {
    return TakeCounter(state.presses, button);
}

ButtonInfo ReleaseInfo(int button) {
    return TakeCounter(state.releases, button);
}

void SetXRange(std::int16_t a, std::int16_t b) {
    auto& g = state;
    if (!Installed()) return;
    // Example: (600, 100) makes the range 100 to 600, and a pointer at 50 moves to 100.
    g.minX = a < b ? a : b;
    g.maxX = a < b ? b : a;
    g.x = Confine(g.x, g.minX, g.maxX);
    ShowOverlay();
}

void SetYRange(std::int16_t a, std::int16_t b) {
    auto& g = state;
    if (!Installed()) return;
    g.minY = a < b ? a : b;
    g.maxY = a < b ? b : a;
    g.y = Confine(g.y, g.minY, g.maxY);
    ShowOverlay();
}

void SetGraphicsCursor(std::int16_t hotX, std::int16_t hotY, const std::uint16_t masks[32]) {
    auto& g = state;
    if (!Installed() || !masks) return;
    std::memcpy(g.masks.data(), masks, sizeof(std::uint16_t) * 32);
    g.hotX = hotX;
    g.hotY = hotY;
    ApplyShape();
}

void ReadMotion(std::int16_t& dx, std::int16_t& dy) {
    auto& g = state;
    if (!Installed()) {
        dx = dy = 0;
        return;
    }
    dx = TakeMickeys(g.motionX8);
    dy = TakeMickeys(g.motionY8);
}

void SetEventHandler(std::uint16_t mask, EventHandler handler) {
    auto& g = state;
    if (!Installed()) return;
    // Both must be given: mask 0x06 with a null handler leaves callMask 0, and mask 0 leaves the
    // handler null.
    g.callMask = handler ? mask : 0;
    g.handler = mask ? handler : nullptr;
}

void SetMickeyRatio(std::int16_t horizontal, std::int16_t vertical) {
    auto& g = state;
    if (!Installed()) return;
    g.ratioX = horizontal < 1 ? std::int16_t{1} : horizontal;
    g.ratioY = vertical < 1 ? std::int16_t{1} : vertical;
}

void HostInput(int x, int y, int buttons) {
    auto& g = state;
    if (!Installed()) return;

    // Mickeys count the hand's movement, whatever the ranges let the
    // pointer do.
    if (g.haveHost) {
        // The first input after a Reset only records the host position. Ratio 16 turns a 3-pixel
        // move into 48 eighths, which is 6 mickeys.
        g.motionX8 += static_cast<long>(x - g.hostX) * g.ratioX;
        g.motionY8 += static_cast<long>(y - g.hostY) * g.ratioY;
    }
    g.haveHost = true;
    g.hostX = x;
    g.hostY = y;

    std::uint16_t conditions = 0;
    // Motion beyond a range edge still counts mickeys, but because the confined position does not
    // change it raises no CondMoved.
    std::int16_t nx = Confine(x, g.minX, g.maxX);
    std::int16_t ny = Confine(y, g.minY, g.maxY);
    if (nx != g.x || ny != g.y) conditions |= CondMoved;
    g.x = nx;
    g.y = ny;

    // Host button bits other than left and right are dropped.
    auto now = static_cast<std::uint16_t>(buttons & (ButtonLeft | ButtonRight));
    for (int b = 0; b < ButtonCount; ++b) {
        auto bit = static_cast<std::uint16_t>(1u << b);
        bool was = g.buttons & bit, is = now & bit;
        if (was == is) continue;
        Counter& c =
            is ? g.presses[static_cast<std::size_t>(b)] : g.releases[static_cast<std::size_t>(b)];
        ++c.count;
        c.x = g.x;
        c.y = g.y;
        // Left: bits 1 (down) and 2 (up); right: bits 3 and 4.
        conditions |= static_cast<std::uint16_t>(1u << (1 + 2 * b + (is ? 0 : 1)));
    }
    g.buttons = now;

    if (conditions & CondMoved) ShowOverlay();
    std::uint16_t reported = conditions & g.callMask;
    // The handler runs after the position and buttons are stored, and only when some condition
    // that occurred is in the call mask.
    if (reported && g.handler) g.handler(reported, g.buttons, g.x, g.y);
}

} // namespace mouse
