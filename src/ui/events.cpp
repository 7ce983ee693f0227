#include "ui/events.h"
#include "common/session.h"
#include "common/text.h"

#include "platform/bios/bios.h"
#include "platform/display/display.h"
#include "platform/signals/signals.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"

namespace ui {

EventState Event;

void ResetEvent() {
    Event = EventState{};
}

bool (*DialogOpenHook)() = nullptr;
std::uint8_t (*FileListEventHook)(std::uint8_t event, std::uint8_t keyCode) = nullptr;
void (*EndRequestHook)() = nullptr;

namespace {

struct KeyReader {
    // The keyboard service hands an extended key over as two bytes: 0, then
    // the scan code at the next read.
    bool scanPending = false;
    std::uint8_t scan = 0;
    // The host's request to close the window has ended one wait already.
    bool quitReported = false;
};
KeyReader reader;

// One wait for host input of at most timeoutMs; a request of the host to
// end the program is acted on here.
void WaitSlice(std::uint32_t timeoutMs) {
    display::Wait(timeoutMs);
    if (EndRequestHook && signals::Pending() != 0) {
        signals::Take();
        EndRequestHook();
    }
}

bool KeyWaiting() {
    return reader.scanPending || bios::KeyAvailable();
}

// One byte from the keyboard, waiting for a key when none is there.
std::uint8_t NextKeyByte() {
    auto& r = reader;
    if (r.scanPending) {
        r.scanPending = false;
        return r.scan;
    }
    while (!bios::KeyAvailable())
        WaitSlice(LongestWaitMs);
    std::uint16_t key = bios::TakeKey();
    auto ch = static_cast<std::uint8_t>(key & 0xFF);
    if (ch == 0) {
        r.scanPending = true;
        r.scan = static_cast<std::uint8_t>(key >> 8);
    }
    return ch;
}

bool DialogIsOpen() {
    return DialogOpenHook && DialogOpenHook();
}

// Ends the wait once for each request of the host to close the window that
// is still standing (the program may take a request and a new one come).
bool QuitNotice() {
    auto& r = reader;
    if (!display::QuitRequested()) {
        r.quitReported = false;
        return false;
    }
    if (r.quitReported) return false;
    r.quitReported = true;
    return true;
}

// Ticks until the mouse handler or the clock tick has stored an event, or a
// key is waiting. Between ticks the host has the processor until input
// arrives or the next tick is due.
void WaitForInput() {
    while (Event.MouseEventMask == 0 && !KeyWaiting()) {
        if (QuitNotice()) {
            Event.MouseEventMask = EvMoved;
            break;
        }
        WaitSlice(session::State.TimerEnabled ? MsUntilTickDue() : LongestWaitMs);
        if (session::State.TimerEnabled) ClockTick();
    }
}

} // namespace

void MouseHandler(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    Event.MouseEventMask = conditions;
    Event.MouseButtons = buttons;
    Event.MouseX = x;
    Event.MouseY = y;
}

std::uint8_t CommandButtonForKey() {
    if (!Event.EventKeyExtended || Event.EventKeyCode == 0) return 0;
    const auto& f = screen::Frame;
    for (std::uint8_t i = 1; i <= f.CommandButtonCount; ++i) {
        const screen::CommandButton& b = f.CommandButtons[i];
        if (b.Visible && b.HotKey != '\0' && AltKey(UpperChar(b.HotKey)) == Event.EventKeyCode)
            return i;
    }
    return 0;
}

std::uint8_t ReadKeyCode() {
    std::uint8_t c = NextKeyByte();
    if (c != 0) {
        Event.EventKeyExtended = false;
        return c;
    }
    std::uint8_t b;
    do
        b = NextKeyByte();
    while (b == 0);
    Event.EventKeyExtended = true;
    // Scan codes above 127 (Alt-9, Alt-0, Alt-minus, Alt-equals, Ctrl-PgUp)
    // have no key code of their own; 0 matches no key anywhere.
    return b <= 127 ? static_cast<std::uint8_t>(128 + b) : 0;
}

std::uint8_t GetEvent(std::uint8_t& detail) {
    Event.MouseEventMask = 0;
    Event.MouseButtons = 0;
    Event.EventKeyCode = 0;
    detail = 0;
    RestartIdleTimer();
    WaitForInput();

    Event.EventX = Event.MouseX;
    Event.EventY = Event.MouseY;
    Event.EventButtons = static_cast<std::uint8_t>(Event.MouseButtons & 0xFF);
    const std::uint8_t shift = bios::ShiftState();
    Event.EventShift = (shift & (bios::ShiftLeft | bios::ShiftRight)) != 0;
    Event.EventCtrl = (shift & bios::ShiftCtrl) != 0;

    std::uint8_t result;
    if (KeyWaiting()) {
        // A mouse event that came at the same time is dropped.
        Event.EventKeyCode = ReadKeyCode();
        result = EvKey;
    } else {
        std::uint16_t e = Event.MouseEventMask;
        // A press that came together with a movement is a press; the main
        // loop and the dialogs take both buttons' presses alike.
        if (e == (EvMoved | EvLeftDown) || e == (EvMoved | EvRightDown)) e = EvLeftDown;
        if (Event.EventY < screen::ScreenLayout.PageY && (e == EvLeftDown || e == EvRightDown) &&
            (!DialogIsOpen() || Event.MenuBarWithDialog) && !screen::Frame.MenuBarTextShown) {
            detail = screen::CommandButtonAt(Event.EventX, Event.EventY);
            result = EvMenuBar;
        } else {
            result = static_cast<std::uint8_t>(e);
        }
    }

    if ((result == EvLeftDown || result == EvRightDown || result == EvKey) && FileListEventHook) {
        std::uint8_t part = FileListEventHook(result, Event.EventKeyCode);
        if (part != 0) {
            detail = part;
            result = EvListAction;
        }
    }

    Event.MouseEventMask = 0;
    return result;
}

void MouseStartUp() {
    const auto& l = screen::ScreenLayout;
    screen::MouseReset(screen::Pointer.MousePresent, screen::Pointer.MouseButtonCount);
    screen::SetPointerShape(screen::ArrowPointer);
    screen::MouseSetHandler(mouse::CondAll, &MouseHandler);
    screen::MouseSetXRange(0, l.MaxX);
    screen::MouseSetYRange(0, l.MaxY);
    ApplyMouseSpeed();
}

void ApplyMouseSpeed() {
    switch (screen::Settings.MouseSpeed) {
    case 0:
        screen::MouseSetRatio(16, 32);
        break;
    case 1:
        screen::MouseSetRatio(8, 16);
        break;
    case 2:
        screen::MouseSetRatio(4, 8);
        break;
    default: // the driver's own ratio
        break;
    }
}

void MouseShutDown() {
    bool present = false;
    std::uint16_t buttons = 0;
    screen::MouseReset(present, buttons);
}

} // namespace ui
