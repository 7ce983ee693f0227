// The BIOS data the program reads: the keyboard ring buffer (16 words at
// 40:1Eh, one always left free, so 15 keys), the shift-state byte, the
// equipment word and the video mode byte.
#include "platform/bios/bios.h"

#include <array>

#include "common/table.h"
#include "platform/dos/dos.h"

namespace bios {

namespace {

struct State {
    std::array<std::uint16_t, KeyBufferSize + 1> ring{};
    int head = 0; // next key to take
    int tail = 0; // next free word
    std::uint8_t shift = 0;
    int floppies = -1;             // -1: as many as the DOS drive table maps
    std::uint8_t videoMode = 0x12; // VGA 640x480, 16 colours
    void (*pump)() = nullptr;
    bool pumping = false;
};
State state;

int Advance(int i) {
    return (i + 1) % (KeyBufferSize + 1);
}

// Lets the display move pending host input into the buffer first; a pump that
// looks at the keyboard itself is not called again from inside.
void Pump() {
    auto& g = state;
    if (!g.pump || g.pumping) return;
    g.pumping = true;
    g.pump();
    g.pumping = false;
}

} // namespace

void Reset() {
    auto& g = state;
    auto pump = g.pump;
    g = State{};
    g.pump = pump;
}

bool PushKey(std::uint8_t ch, std::uint8_t scan) {
    auto& g = state;
    int next = Advance(g.tail);
    if (next == g.head) return false; // full: the BIOS beeps and drops the key
    At(g.ring, g.tail) = static_cast<std::uint16_t>(scan << 8 | ch);
    g.tail = next;
    return true;
}

bool KeyAvailable() {
    Pump();
    return state.head != state.tail;
}

std::uint16_t PeekKey() {
    Pump();
    auto& g = state;
    return g.head == g.tail ? 0 : At(g.ring, g.head);
}

std::uint16_t TakeKey() {
    Pump();
    auto& g = state;
    if (g.head == g.tail) return 0;
    std::uint16_t key = At(g.ring, g.head);
    g.head = Advance(g.head);
    return key;
}

std::uint8_t ShiftState() {
    return state.shift;
}
void SetShiftState(std::uint8_t s) {
    state.shift = s;
}

void SetInputPump(void (*pump)()) {
    state.pump = pump;
}

std::uint16_t EquipmentWord() {
    int count = state.floppies >= 0 ? state.floppies : dos::FloppyCount();
    if (count <= 0) return 0;
    if (count > 4) count = 4;
    return static_cast<std::uint16_t>(0x0001 | (count - 1) << 6);
}

void SetFloppyCount(int count) {
    state.floppies = count < 0 ? -1 : count;
}

std::uint8_t VideoMode() {
    return state.videoMode;
}
void SetVideoMode(std::uint8_t mode) {
    state.videoMode = mode;
}

} // namespace bios
