// Text files bound to a device through hooks, and C++ text input and output
// over them.
//
// A TextFile is the runtime's text file record: a 128-byte buffer, the
// buffer position and end, and four hooks the device fills in (open,
// transfer, flush, close). The runtime side here opens and closes the record
// and moves characters between the buffer and a C++ stream; the hooks move the
// buffer to and from the device:
//   - input: when the buffer is used up, the transfer hook refills it; an
//     empty refill is the end of input (for now: a device may have more later,
//     so a reader clears the stream state and tries again);
//   - output: when the buffer is full, the transfer hook empties it; at the end
//     of every write statement the flush hook is called.
//
// Lines are DOS lines: output turns '\n' into CR LF; input takes CR LF, a lone
// CR and a lone LF each as one line end and gives '\n'.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <streambuf>

#include "common/text.h"

namespace serial {

// The runtime's mode codes.
constexpr std::uint16_t ModeClosed = 0xD7B0;
constexpr std::uint16_t ModeInput = 0xD7B1;
constexpr std::uint16_t ModeOutput = 0xD7B2;
constexpr std::uint16_t ModeInOut = 0xD7B3; // opening for append

// The runtime's I/O error codes.
constexpr int FileNotAssigned = 102;
constexpr int FileNotOpen = 103;
constexpr int FileNotOpenForInput = 104;
constexpr int FileNotOpenForOutput = 105;

constexpr std::uint16_t TextBufferSize = 128;

struct TextFile;

// A device hook: takes the record, answers an error code (0 for success).
using TextHook = int (*)(TextFile&);

struct TextFile {
    std::uint16_t handle = 0;
    std::uint16_t mode = 0; // 0 until assigned
    std::uint16_t bufSize = 0;
    std::uint16_t afterCr = 0; // the runtime's own: input's last byte was a CR
    std::uint16_t bufPos = 0;  // next byte to read, or bytes waiting to be written
    std::uint16_t bufEnd = 0;  // valid bytes after a read
    char* bufPtr = nullptr;
    TextHook openHook = nullptr;
    TextHook transferHook = nullptr;
    TextHook flushHook = nullptr;
    TextHook closeHook = nullptr;
    std::array<std::uint16_t, 8> userData{}; // the device's own 16 bytes
    PathText name;
    std::array<char, TextBufferSize> buffer{};

    TextFile() = default;
    // The record points into itself: it stays where it was assigned.
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
};

// Open an assigned record for input, for output, or for output after what the
// device holds (append). An open record is closed first. Answers the open
// hook's code, or FileNotAssigned; the record is closed again when it fails.
int OpenForInput(TextFile& f);
int OpenForOutput(TextFile& f);
int OpenForAppend(TextFile& f);

// Closes the record: pending output goes to the device first, then the close
// hook runs. Answers FileNotOpen when it was not open.
int CloseText(TextFile& f);

// Characters of a stream to and from the record: the get and put sides call
// the transfer hook when the buffer is used up or full, sync calls the flush
// hook. Failures of the hooks or a wrong mode show as a failed stream.
class TextStreamBuf : public std::streambuf {
  public:
    explicit TextStreamBuf(TextFile& f) : file(f) {}

  protected:
    int_type underflow() override;
    int_type uflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Fill();
    bool Put(char c);

    TextFile& file;
};

// Text input and output on a record, the way a text file is read and written:
// every write statement (each << and put) ends with a flush.
class TextStream : public std::iostream {
  public:
    explicit TextStream(TextFile& f);

  private:
    TextStreamBuf buf;
};

} // namespace serial
