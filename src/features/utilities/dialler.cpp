// The modem commands go out through the serial text file; the answer is read
// back line by line (the port never waits, so an empty read is retried until
// the time is up). Echoed commands and blank lines are passed over.
#include "features/utilities/dialler.h"

#include <array>

#include "platform/clock/clock.h"
#include "serial/serial_file.h"

namespace features {

namespace {

constexpr std::array<std::string_view, 7> ResultWords = {
    "OK", "CONNECT", "BUSY", "NO CARRIER", "NO DIALTONE", "NO ANSWER", "ERROR"};

bool IsResult(std::string_view line) {
    for (std::string_view w : ResultWords)
        if (line.substr(0, w.size()) == w) return true;
    return false;
}

int Command(std::uint16_t port, std::uint8_t lineSettings, std::string_view command,
            std::string& answer, std::uint32_t waitMs, DialStop stop) {
    answer.clear();
    serial::TextFile f;
    serial::AssignSerial(f, port, lineSettings);
    if (serial::OpenForOutput(f) != 0) return DialNoAnswer;
    {
        serial::TextStream out(f);
        out << command << '\r';
    }
    if (serial::OpenForInput(f) != 0) return DialNoAnswer;
    serial::TextStream in(f);
    std::string partial;
    const std::uint64_t end = sysclock::NowMs() + waitMs;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            if (sysclock::NowMs() >= end) break;
            if (stop != nullptr && stop()) {
                serial::CloseText(f);
                return DialStopped;
            }
            in.clear();
            sysclock::Sleep(5);
            continue;
        }
        if (c != '\n') {
            if (partial.size() < 80 && c >= 32 && c < 127) partial += static_cast<char>(c);
            continue;
        }
        if (IsResult(partial)) {
            answer = partial;
            serial::CloseText(f);
            return DialAnswered;
        }
        partial.clear();
    }
    serial::CloseText(f);
    return DialNoAnswer;
}

} // namespace

bool DiallableNumber(std::string_view number) {
    bool digit = false;
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            digit = true;
            continue;
        }
        if (std::string_view(" ,-()#*+PTWptw").find(c) == std::string_view::npos) return false;
    }
    return digit;
}

int Dial(std::uint16_t port, std::uint8_t lineSettings, std::string_view number,
         std::string& answer, std::uint32_t waitMs, DialStop stop) {
    answer.clear();
    if (!DiallableNumber(number)) return DialRefused;
    return Command(port, lineSettings, "ATDT" + std::string(number), answer, waitMs, stop);
}

int HangUp(std::uint16_t port, std::uint8_t lineSettings, std::string& answer, std::uint32_t waitMs,
           DialStop stop) {
    return Command(port, lineSettings, "ATH", answer, waitMs, stop);
}

} // namespace features
