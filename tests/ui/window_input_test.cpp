// Input through the SDL window back end, on SDL's dummy video driver: host
// events queued together reach GetEvent one by one and in order, as a user's
// quick click or a press followed by a small move produces them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/display/display.h"
#include "support/headless_screen.h"
#include "ui/events.h"

namespace {

// One host event to queue: a button going down or up, a move, or a key.
struct HostEvent {
    enum Type { Down, Up, Move, Key } type;
    int x = 0;
    int y = 0;
    Uint8 button = SDL_BUTTON_LEFT;
    SDL_Keycode key = SDLK_F2;
};

// An event as GetEvent returns it: the pointer position, or for a key its
// code and 0.
struct Expected {
    std::uint8_t event;
    int x;
    int y;
};

struct Case {
    const char* name;
    std::vector<HostEvent> queued;
    std::vector<Expected> events;
};

class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        testsupport::UseVirtualClock("2026-03-02 09:15:00");
        bios::Reset();
        testsupport::InstallProgramHooks();
        setenv("TS_DISPLAY", "sdl", 1);
        std::int16_t driver = 0, mode = 0;
        graph::InitGraph(driver, mode, "");
        ASSERT_EQ(graph::GraphResult(), graph::grOk);
        if (display::IsHeadless()) GTEST_SKIP() << "SDL's dummy video driver is not available";
        testsupport::SetProgramScreen();
        ui::MouseStartUp();
    }
    void TearDown() override {
        ui::MouseShutDown();
        testsupport::CloseProgramScreen();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Puts the events into SDL's queue, as the window system delivers them
    // when the program has been busy; buttons held are carried by moves.
    static void Queue(const std::vector<HostEvent>& events) {
        Uint32 held = 0;
        for (const HostEvent& h : events) {
            SDL_Event e{};
            switch (h.type) {
            case HostEvent::Down:
            case HostEvent::Up:
                e.type = h.type == HostEvent::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = h.button;
                e.button.state = h.type == HostEvent::Down ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = h.x;
                e.button.y = h.y;
                if (h.type == HostEvent::Down)
                    held |= static_cast<Uint32>(SDL_BUTTON(h.button));
                else
                    held &= ~static_cast<Uint32>(SDL_BUTTON(h.button));
                break;
            case HostEvent::Move:
                e.type = SDL_MOUSEMOTION;
                e.motion.state = held;
                e.motion.x = h.x;
                e.motion.y = h.y;
                break;
            case HostEvent::Key:
                e.type = SDL_KEYDOWN;
                e.key.state = SDL_PRESSED;
                e.key.keysym.scancode = SDL_GetScancodeFromKey(h.key);
                e.key.keysym.sym = h.key;
                break;
            }
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }
};

TEST_F(WindowInputTest, QueuedEventsReachGetEventOneByOneInOrder) {
    const int x = 300, y = 250; // in the page area, below the menu bar
    const int F2 = ui::KeyF1 + 1;
    const Case cases[] = {
        {"press and release",
         {{HostEvent::Down, x, y}, {HostEvent::Up, x, y}},
         {{ui::EvLeftDown, x, y}, {ui::EvLeftUp, x, y}}},
        {"press and a one-pixel move",
         {{HostEvent::Down, x, y}, {HostEvent::Move, x + 1, y}, {HostEvent::Up, x + 1, y}},
         {{ui::EvLeftDown, x, y}, {ui::EvMoved, x + 1, y}, {ui::EvLeftUp, x + 1, y}}},
        // Moves that follow one another count as one, to the last position.
        {"press, two moves, release",
         {{HostEvent::Down, x, y},
          {HostEvent::Move, x, y + 1},
          {HostEvent::Move, x, y + 2},
          {HostEvent::Up, x, y + 2}},
         {{ui::EvLeftDown, x, y}, {ui::EvMoved, x, y + 2}, {ui::EvLeftUp, x, y + 2}}},
        {"move, right press and release",
         {{HostEvent::Move, x, y},
          {HostEvent::Down, x, y, SDL_BUTTON_RIGHT},
          {HostEvent::Up, x, y, SDL_BUTTON_RIGHT}},
         {{ui::EvMoved, x, y}, {ui::EvRightDown, x, y}, {ui::EvRightUp, x, y}}},
        {"two clicks",
         {{HostEvent::Down, x, y},
          {HostEvent::Up, x, y},
          {HostEvent::Down, x, y},
          {HostEvent::Up, x, y}},
         {{ui::EvLeftDown, x, y},
          {ui::EvLeftUp, x, y},
          {ui::EvLeftDown, x, y},
          {ui::EvLeftUp, x, y}}},
        {"a key between press and release",
         {{HostEvent::Down, x, y}, {HostEvent::Key}, {HostEvent::Up, x, y}},
         {{ui::EvLeftDown, x, y}, {ui::EvKey, F2, 0}, {ui::EvLeftUp, x, y}}},
        {"a press after a key",
         {{HostEvent::Key}, {HostEvent::Down, x, y}, {HostEvent::Up, x, y}},
         {{ui::EvKey, F2, 0}, {ui::EvLeftDown, x, y}, {ui::EvLeftUp, x, y}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer starts away from the spot, so that each case moves it.
        Queue({{HostEvent::Move, 20, 400}});
        std::uint8_t detail = 0;
        ASSERT_EQ(ui::GetEvent(detail), ui::EvMoved);
        // F10 after the case's events ends the reading, whatever was lost.
        std::vector<HostEvent> queued = c.queued;
        queued.push_back({HostEvent::Key, 0, 0, 0, SDLK_F10});
        Queue(queued);
        std::vector<Expected> seen;
        for (std::size_t i = 0; i <= c.events.size(); ++i) {
            std::uint8_t e = ui::GetEvent(detail);
            if (e == ui::EvKey && ui::Event.EventKeyCode == ui::KeyF10) break;
            seen.push_back({e, e == ui::EvKey ? ui::Event.EventKeyCode : ui::Event.EventX,
                            e == ui::EvKey ? 0 : ui::Event.EventY});
        }
        EXPECT_EQ(seen.size(), c.events.size());
        if (seen.size() != c.events.size()) continue;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i + 1));
            EXPECT_EQ(seen[i].event, c.events[i].event);
            EXPECT_EQ(seen[i].x, c.events[i].x);
            EXPECT_EQ(seen[i].y, c.events[i].y);
        }
    }
}

} // namespace
