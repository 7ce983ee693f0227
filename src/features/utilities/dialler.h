// Dialling through a Hayes modem on a serial port: the phone book's Dial
// and Hang up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace features {

enum DialOutcome : int {
    DialAnswered = 0, // the modem gave a result; answer holds it
    DialRefused = 1,  // the number holds characters that are no dialling
    DialNoAnswer = 2, // nothing came back in time (no port, no modem)
    DialStopped = 3,  // the caller's stop asked to give up waiting
};

// Asked while the answer is awaited; true gives up waiting (the user pressed
// Esc). Null: the wait lasts its time.
using DialStop = bool (*)();

// True when the number holds only digits, blanks and , - ( ) # * + P T W
// (p t w too), and at least one digit: nothing else reaches the modem.
bool DiallableNumber(std::string_view number);

// Sends "ATDT" + number + CR to BIOS port (0: COM1) with the line settings
// byte, and reads the modem's lines until a result (OK, CONNECT..., BUSY,
// NO CARRIER, NO DIALTONE, NO ANSWER, ERROR), until waitMs are over or
// until stop says so.
int Dial(std::uint16_t port, std::uint8_t lineSettings, std::string_view number,
         std::string& answer, std::uint32_t waitMs, DialStop stop = nullptr);

// Sends "ATH" + CR, the same way.
int HangUp(std::uint16_t port, std::uint8_t lineSettings, std::string& answer, std::uint32_t waitMs,
           DialStop stop = nullptr);

} // namespace features
