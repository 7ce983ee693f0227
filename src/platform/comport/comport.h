// The BIOS serial services (interrupt 14h) over host serial devices.
//
// BIOS port n (0 to 3) is the host device named by TS_COM1 to TS_COM4
// ("TS_COM1=/dev/ttyS0"). Each service answers as the BIOS does: a word with
// the line status in the high byte (AH) and the modem status or the character
// in the low byte (AL). The device is polled, never waited on: a receive with
// nothing waiting answers at once.
//
// A port with no device behind it (variable unset, device missing, not a
// terminal) is a port that does not answer: nothing arrives, what is sent is
// lost, and every service reports a time-out. Nothing is printed and nothing
// fails.
#pragma once

#include <cstdint>
#include <termios.h>

namespace comport {

constexpr int PortCount = 4;

// Line-settings byte of the initialise service (AH = 00h):
// bits 7-5 speed, bits 4-3 parity, bit 2 stop bits, bits 1-0 word length.
constexpr std::uint8_t Speed110 = 0x00;
constexpr std::uint8_t Speed150 = 0x20;
constexpr std::uint8_t Speed300 = 0x40;
constexpr std::uint8_t Speed600 = 0x60;
constexpr std::uint8_t Speed1200 = 0x80;
constexpr std::uint8_t Speed2400 = 0xA0;
constexpr std::uint8_t Speed4800 = 0xC0;
constexpr std::uint8_t Speed9600 = 0xE0;
constexpr std::uint8_t ParityNone = 0x00; // 10b is no parity too
constexpr std::uint8_t ParityOdd = 0x08;
constexpr std::uint8_t ParityEven = 0x18;
constexpr std::uint8_t StopBits1 = 0x00;
constexpr std::uint8_t StopBits2 = 0x04; // 1.5 with 5-bit words
constexpr std::uint8_t WordLength5 = 0x00;
constexpr std::uint8_t WordLength6 = 0x01;
constexpr std::uint8_t WordLength7 = 0x02;
constexpr std::uint8_t WordLength8 = 0x03;

// Line status (AH) bits.
constexpr std::uint8_t LineDataReady = 0x01;
constexpr std::uint8_t LineOverrun = 0x02;
constexpr std::uint8_t LineParityError = 0x04;
constexpr std::uint8_t LineFramingError = 0x08;
constexpr std::uint8_t LineBreak = 0x10;
constexpr std::uint8_t LineTransmitHoldingEmpty = 0x20;
constexpr std::uint8_t LineTransmitShiftEmpty = 0x40;
constexpr std::uint8_t LineTimeOut = 0x80;

// Modem status (AL) bits.
constexpr std::uint8_t ModemDeltaCts = 0x01;
constexpr std::uint8_t ModemDeltaDsr = 0x02;
constexpr std::uint8_t ModemTrailingRing = 0x04;
constexpr std::uint8_t ModemDeltaCarrier = 0x08;
constexpr std::uint8_t ModemCts = 0x10;
constexpr std::uint8_t ModemDsr = 0x20;
constexpr std::uint8_t ModemRing = 0x40;
constexpr std::uint8_t ModemCarrier = 0x80;

// How long a transmit waits for room in the device before it reports a
// time-out, as the BIOS gives up on a port that does not take the byte.
constexpr int TransmitTimeOutMs = 1000;

// AH = 00h: opens the port's device when it is not open yet (or TS_COMn now
// names another one) and sets speed, parity, stop bits and word length from
// the line-settings byte. Answers the line and modem status.
std::uint16_t Init(int port, std::uint8_t settings);

// AH = 01h: sends one character. Answers the line status in AH (bit 7 set
// when the byte could not be sent) and the character in AL.
std::uint16_t Transmit(int port, std::uint8_t ch);

// AH = 02h: takes one received character. Answers the line status in AH
// (bit 7 set when nothing had arrived) and the character in AL.
std::uint16_t Receive(int port);

// AH = 03h: line status in AH (bit 0: a character is waiting), modem status
// in AL.
std::uint16_t Status(int port);

// The host terminal settings that a line-settings byte stands for, applied to
// t: raw transparent I/O (no echo, no line editing, no character
// translation), no flow control, modem lines ignored, reads that never wait,
// and the speed, parity, stop bits and word length of the byte.
void ApplySettings(std::uint8_t settings, termios& t);

// Closes every host device (the end of the program, tests).
void CloseAll();

} // namespace comport
