#include "serial/text_file.h"

namespace serial {

namespace {

bool IsOpen(const TextFile& f) {
    return f.mode == ModeInput || f.mode == ModeOutput || f.mode == ModeInOut;
}

int Open(TextFile& f, std::uint16_t mode) {
    if (IsOpen(f))
        CloseText(f);
    else if (f.mode != ModeClosed || !f.openHook)
        return FileNotAssigned;
    f.mode = mode;
    f.bufPos = 0;
    f.bufEnd = 0;
    f.afterCr = 0;
    int code = f.openHook(f);
    if (code != 0) f.mode = ModeClosed;
    return code;
}

} // namespace

int OpenForInput(TextFile& f) {
    return Open(f, ModeInput);
}
int OpenForOutput(TextFile& f) {
    return Open(f, ModeOutput);
}
int OpenForAppend(TextFile& f) {
    return Open(f, ModeInOut);
}

int CloseText(TextFile& f) {
    if (!IsOpen(f)) return FileNotOpen;
    int code = 0;
    if (f.mode == ModeOutput && f.bufPos > 0 && f.transferHook) code = f.transferHook(f);
    int closed = f.closeHook ? f.closeHook(f) : 0;
    f.mode = ModeClosed;
    f.bufPos = 0;
    f.bufEnd = 0;
    return code != 0 ? code : closed;
}

// Refills the buffer through the transfer hook and turns its line ends into
// '\n' in place. False at the end of input or on a failure.
bool TextStreamBuf::Fill() {
    for (;;) {
        if (!file.transferHook || file.transferHook(file) != 0) return false;
        if (file.bufEnd > file.bufSize) file.bufEnd = file.bufSize;
        if (file.bufPos >= file.bufEnd) return false;
        std::uint16_t out = 0;
        for (std::uint16_t i = file.bufPos; i < file.bufEnd; ++i) {
            char c = file.bufPtr[i];
            // A LF right after a CR belongs to the same line end, also when
            // the two came in different reads.
            if (c == '\n' && file.afterCr) {
                file.afterCr = 0;
                continue;
            }
            file.afterCr = c == '\r';
            file.bufPtr[out++] = file.afterCr ? '\n' : c;
        }
        file.bufPos = 0;
        file.bufEnd = out;
        // A refill that held only the LF of a CR LF holds no character yet.
        if (out > 0) return true;
    }
}

TextStreamBuf::int_type TextStreamBuf::underflow() {
    if (file.mode != ModeInput) return traits_type::eof();
    if (file.bufPos >= file.bufEnd && !Fill()) return traits_type::eof();
    return traits_type::to_int_type(file.bufPtr[file.bufPos]);
}

TextStreamBuf::int_type TextStreamBuf::uflow() {
    int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++file.bufPos;
    return c;
}

// Stores one byte; a full buffer goes to the device. A buffer the device
// could not take stays full and is offered again with the next byte.
bool TextStreamBuf::Put(char c) {
    auto transfer = [this] { return file.transferHook && file.transferHook(file) == 0; };
    if (file.bufPos >= file.bufSize && (!transfer() || file.bufPos >= file.bufSize)) return false;
    file.bufPtr[file.bufPos++] = c;
    return file.bufPos < file.bufSize || transfer();
}

TextStreamBuf::int_type TextStreamBuf::overflow(int_type c) {
    if (file.mode != ModeOutput) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    bool ok = ch == '\n' ? Put('\r') && Put('\n') : Put(ch);
    return ok ? c : traits_type::eof();
}

int TextStreamBuf::sync() {
    if (file.mode != ModeInput && file.mode != ModeOutput) return 0;
    if (!file.flushHook) return 0;
    return file.flushHook(file) == 0 ? 0 : -1;
}

TextStream::TextStream(TextFile& f) : std::iostream(nullptr), buf(f) {
    rdbuf(&buf);
    setf(std::ios::unitbuf);
}

} // namespace serial
