/*
 * Binds a text file record to a BIOS serial port. AssignSerial leaves only the open hook set and
 * stores the port and line settings in the record's user area. Opening calls SerialOpen, which
 * initialises the port and installs the read or write hooks that suit the mode. From then on the
 * text file runtime calls those hooks to refill or empty the buffer.
 */
#include "serial/serial_file.h"

#include "platform/comport/comport.h"

namespace serial {

namespace {

int Port(const TextFile& f) {
    return f.userData[UserPort];
}

} // namespace

void AssignSerial(TextFile& f, std::uint16_t port, std::uint16_t lineSettings) {
    f.handle = 0xFFFF;
    f.mode = ModeClosed;
    f.bufSize = TextBufferSize;
    f.bufPos = 0;
    f.bufEnd = 0;
    f.bufPtr = f.buffer.data();
    f.openHook = SerialOpen;
    f.transferHook = nullptr;
    f.flushHook = nullptr;
    f.closeHook = nullptr;
    f.userData = {};
    f.userData[UserPort] = port;
    f.userData[UserLineSettings] = lineSettings;
    f.name.clear();
}

int SerialOpen(TextFile& f) {
    // The status the BIOS answers is of no interest here.
    comport::Init(Port(f), static_cast<std::uint8_t>(f.userData[UserLineSettings] & 0xFF));
    if (f.mode == ModeInput) {
        f.transferHook = SerialRead;
        f.flushHook = SerialNone;
    } else {
        // Appending to a port is writing to it.
        f.mode = ModeOutput;
        f.transferHook = SerialWrite;
        f.flushHook = SerialWrite;
    }
    f.closeHook = SerialNone;
    return 0;
}

int SerialRead(TextFile& f) {
    std::uint16_t n = 0;
    // The loop stops at a full buffer (128 bytes after AssignSerial) or as soon as the status
    // shows no data ready, so it never waits. When nothing has arrived, bufEnd stays 0, and the
    // runtime reads that as the end of input.
    while (n < f.bufSize && (comport::Status(Port(f)) >> 8 & comport::LineDataReady)) {
        std::uint16_t answer = comport::Receive(Port(f));
        // A character that vanished between status and receive is not one.
        if (answer >> 8 & comport::LineTimeOut) break;
        f.bufPtr[n++] = static_cast<char>(answer & 0xFF);
    }
    f.bufPos = 0;
    f.bufEnd = n;
    return 0;
}

int SerialWrite(TextFile& f) {
    for (std::uint16_t i = 0; i < f.bufPos; ++i)
        comport::Transmit(Port(f), static_cast<std::uint8_t>(f.bufPtr[i]));
    // Resetting bufPos marks the buffer empty, so the next characters are written from its start.
    f.bufPos = 0;
    return 0;
}

int SerialNone(TextFile&) {
    return 0;
}

} // namespace serial
