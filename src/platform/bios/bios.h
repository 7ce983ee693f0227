// The BIOS as the program sees it: the keyboard buffer of character and
// scan-code pairs with the shift-state byte (interrupt 16h, 40:17h), the
// equipment word (40:10h) and the video mode byte (40:49h).
#pragma once

#include <cstdint>

namespace bios {

// Shift-state byte bits (40:17h).
constexpr std::uint8_t ShiftRight = 0x01;
constexpr std::uint8_t ShiftLeft = 0x02;
constexpr std::uint8_t ShiftCtrl = 0x04;
constexpr std::uint8_t ShiftAlt = 0x08;
constexpr std::uint8_t ShiftScrollLock = 0x10;
constexpr std::uint8_t ShiftNumLock = 0x20;
constexpr std::uint8_t ShiftCapsLock = 0x40;
constexpr std::uint8_t ShiftInsert = 0x80;

// The keyboard buffer holds 15 keys, as the BIOS's 16-word ring does.
constexpr int KeyBufferSize = 15;

// Clears the keyboard buffer and the shift state; sets the defaults of the
// equipment word and the video mode byte.
void Reset();

// Puts a key into the buffer as the keyboard interrupt does: the character
// code (0 for extended keys) and the scan code. False when the buffer is full.
bool PushKey(std::uint8_t ch, std::uint8_t scan);
// True when a key is waiting. Gives the display a chance to deliver pending
// host input first (the input pump), as the keyboard interrupt would have.
bool KeyAvailable();
// The next key as scan << 8 | character, without removing it; 0 when none.
std::uint16_t PeekKey();
// Removes and returns the next key (scan << 8 | character); 0 when none.
std::uint16_t TakeKey();

std::uint8_t ShiftState();
void SetShiftState(std::uint8_t state);

// The function the display installs to move pending host input into the
// keyboard buffer and the mouse driver without waiting.
void SetInputPump(void (*pump)());

// Equipment word: bit 0 set when floppy drives exist, bits 6-7 their count - 1.
std::uint16_t EquipmentWord();
void SetFloppyCount(int count);

std::uint8_t VideoMode();
void SetVideoMode(std::uint8_t mode);

} // namespace bios
