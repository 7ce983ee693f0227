// LANtastic's message service on interrupt 21h: send a message to a machine
// (5F98h), the last message received (5F99h) and the message processing
// flags (5F9Ah, 5F9Bh), over the spool directory:
//
//   LANTASTIC/MACHINE/        the inbox of machine MACHINE
//   LANTASTIC/MACHINE.FLG     its message flags
//
// The network keeps one last received message per machine. Here it is kept
// per program and filled from the machine's inbox whenever it holds no text,
// so that messages that arrive while one waits are kept in order instead of
// written over. An empty message a machine sends to itself takes that place
// at once, as the network delivers it: that is how a program clears the last
// message. A message with text goes to the inbox, to itself too, so that
// every program of the machine may take it. "*" sends to every machine. A
// machine's inbox exists once its message service has run (anything but a
// send runs it); a message to a machine that never ran it fails, as it does
// on the network.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/net/internal.h"

namespace net::detail {

namespace {

constexpr std::size_t BufferSize = 146;
constexpr std::size_t DestinationAt = 2;
constexpr std::size_t OriginAt = 50;
constexpr std::size_t NameSize = 16;
constexpr std::size_t TextAt = 66;
constexpr std::uint8_t DefaultFlags = 0x01; // beep, and the network shows the message
constexpr std::uint16_t NetworkNameNotFound = 0x35;
constexpr std::uint16_t WriteFault = 0x1D;

struct Service {
    bool registered = false;
    std::array<std::uint8_t, BufferSize> last{}; // the last message received
};
Service service;

std::string LantasticDir() {
    return Join(config.spool, "LANTASTIC");
}
std::string Inbox(const std::string& machine) {
    return Join(LantasticDir(), SafeName(machine));
}

// The message service of this machine runs: its inbox exists.
void Register() {
    if (!service.registered) service.registered = MakeDirs(Inbox(config.machine));
}

bool InboxExists(const std::string& machine) {
    struct stat st;
    return ::stat(Inbox(machine).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The destination of a message buffer: up to 16 characters, without the
// blanks and zeros that pad it, upper case.
std::string Destination(const std::uint8_t* buffer) {
    std::string name(reinterpret_cast<const char*>(buffer + DestinationAt), NameSize);
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

void Fail(Registers& r, std::uint16_t code) {
    r.AX = code;
    r.Flags |= CarryFlag;
}

void Send(Registers& r) {
    if (r.DsBuffer == nullptr || r.DsSize < BufferSize) return Fail(r, WriteFault);
    std::array<std::uint8_t, BufferSize> message{};
    std::copy_n(static_cast<const std::uint8_t*>(r.DsBuffer), BufferSize, message.begin());
    // The network fills in where the message comes from.
    std::fill_n(message.begin() + OriginAt, NameSize, 0);
    std::copy_n(config.machine.begin(), std::min(config.machine.size(), NameSize),
                message.begin() + OriginAt);
    std::string to = Destination(message.data());
    r.Flags &= static_cast<std::uint16_t>(~CarryFlag);
    if (to == config.machine && message[TextAt] == 0) {
        service.last = message;
        return;
    }
    std::string_view bytes(reinterpret_cast<const char*>(message.data()), message.size());
    if (to == "*") {
        // Every machine whose message service has run.
        DIR* d = ::opendir(LantasticDir().c_str());
        if (!d) return;
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            std::string inbox = Join(LantasticDir(), name);
            struct stat st;
            if (name.front() == '.' || ::stat(inbox.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                continue;
            Deliver(inbox, bytes);
        }
        ::closedir(d);
        return;
    }
    if (to.empty() || !InboxExists(to)) return Fail(r, NetworkNameNotFound);
    if (!Deliver(Inbox(to), bytes)) Fail(r, WriteFault);
}

void Receive(Registers& r) {
    if (r.EsBuffer == nullptr || r.EsSize < BufferSize) return Fail(r, WriteFault);
    if (service.last[TextAt] == 0) {
        std::string next;
        if (TakeNext(Inbox(config.machine), next, BufferSize)) {
            // A short message is as long as the network delivers: the rest is zeros.
            service.last.fill(0);
            std::copy_n(next.begin(), std::min(next.size(), BufferSize), service.last.begin());
        }
    }
    std::copy(service.last.begin(), service.last.end(), static_cast<std::uint8_t*>(r.EsBuffer));
    r.Flags &= static_cast<std::uint16_t>(~CarryFlag);
}

std::string FlagsFile() {
    return Inbox(config.machine) + ".FLG";
}

} // namespace

void LantasticCall(Registers& r) {
    // A machine that only sends (a console) has no message service to run.
    if (r.AX != 0x5F98) Register();
    switch (r.AX) {
    case 0x5F98:
        Send(r);
        break;
    case 0x5F99:
        Receive(r);
        break;
    case 0x5F9A: {
        std::string text;
        std::uint8_t flags = DefaultFlags;
        if (ReadSmall(FlagsFile(), text, 16) && !text.empty())
            flags = static_cast<std::uint8_t>(std::strtoul(text.c_str(), nullptr, 10) & 0xFF);
        SetLow(r.DX, flags);
        r.Flags &= static_cast<std::uint16_t>(~CarryFlag);
        break;
    }
    case 0x5F9B:
        if (WriteWhole(FlagsFile(), std::to_string(Low(r.DX)) + "\n"))
            r.Flags &= static_cast<std::uint16_t>(~CarryFlag);
        else
            Fail(r, WriteFault);
        break;
    default:
        break;
    }
}

void ResetLantastic() {
    service = Service{};
}

} // namespace net::detail
