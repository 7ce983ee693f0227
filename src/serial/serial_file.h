// The serial port as a text file.
//
// AssignSerial binds a text file record to a BIOS serial port with its
// line-settings byte; the file is then opened for input or output and read or
// written as any text file (text_file.h). There is no buffering of the line
// and no flow control: input takes only what has already arrived, and an empty
// read is the end of input for the moment; a reader that expects an answer
// reads again until its line is complete or its time is up. Every write
// statement is on the line before it returns. Port errors are not reported:
// every hook succeeds.
#pragma once

#include <cstdint>

#include "serial/text_file.h"

namespace serial {

// The device's words in the record's user area.
constexpr std::size_t UserPort = 0;         // BIOS port number, 0 for COM1
constexpr std::size_t UserLineSettings = 1; // initialisation byte in the low byte

// Prepares f for the port: no DOS handle, closed, the record's own 128-byte
// buffer, SerialOpen as the open hook, port and line settings in the user
// area, no name.
void AssignSerial(TextFile& f, std::uint16_t port, std::uint16_t lineSettings);

// Open hook: initialises the port with the line settings, then sets the
// transfer, flush and close hooks for input, or for output (append included).
int SerialOpen(TextFile& f);

// Transfer hook for input: takes what has arrived, up to a buffer full,
// without waiting.
int SerialRead(TextFile& f);

// Transfer and flush hook for output: sends the waiting bytes.
int SerialWrite(TextFile& f);

// Hook that does nothing.
int SerialNone(TextFile& f);

} // namespace serial
