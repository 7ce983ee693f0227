// Network messages: LANtastic messages to and from machines, NetWare
// broadcast messages to and from connections, and the message settings of
// both, each one interrupt call with the request and reply layouts of the
// network software.
#include <algorithm>
#include <array>

#include "network/network.h"
#include "platform/net/net.h"
#include "screen/paths.h"

namespace network {

namespace {

// The LANtastic message buffer.
constexpr std::size_t DestinationAt = 2;
// Offsets and sizes within the LanBufferSize buffer: the destination name starts at 2 and the
// sender's name at 50, each 16 bytes, and the text starts at 66, 80 bytes.
constexpr std::size_t OriginAt = 50;
constexpr std::size_t NameSize = 16;
constexpr std::size_t TextAt = 66;
constexpr std::size_t TextSize = 80;

// Caps on a NetWare broadcast text and on the user name of a connection lookup, applied before
// either goes into a request.
constexpr std::size_t MaxBroadcastText = 55;
constexpr std::size_t MaxObjectName = 47;

// Stores v as a little-endian word, the length word that leads each NetWare request and reply
// buffer; 382 becomes 7Eh, 01h.
void PutWord(std::uint8_t* p, std::size_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// The bytes of a field that are not zero, in order.
template <std::size_t N>
Text<N> NonZero(const std::uint8_t* field, std::size_t size) {
    Text<N> out;
    for (std::size_t i = 0; i < size; ++i)
        if (field[i] != 0) out += static_cast<char>(field[i]);
    return out;
}

} // namespace

// The name is blank-padded to all 16 bytes because exactly 16 are copied; the text is cut to 80,
// and the zeroed buffer supplies whatever follows it. A set carry flag after the call means
// failure.
bool SendLanMessage(std::string_view destination, std::string_view text) {
    Text<16> to = destination;
    while (to.size() < NameSize)
        to += ' ';
    std::array<std::uint8_t, LanBufferSize> buffer{};
    buffer[1] = 0; // message type
    std::copy_n(to.view().begin(), NameSize, buffer.begin() + DestinationAt);
    text = text.substr(0, TextSize);
    std::copy(text.begin(), text.end(), buffer.begin() + TextAt);
    net::Registers r;
    r.AX = 0x5F98;
    r.DsBuffer = buffer.data();
    r.DsSize = buffer.size();
    net::Intr(0x21, r);
    return (r.Flags & net::CarryFlag) == 0;
}

void ReceiveLanMessage(PromptText& text, Text<16>& sender) {
    std::array<std::uint8_t, LanBufferSize> buffer{};
    net::Registers r;
    r.AX = 0x5F99;
    r.EsBuffer = buffer.data();
    r.EsSize = buffer.size();
    net::Intr(0x21, r);
    // A zero first text byte means no message arrived, and text and sender keep their old values.
    if (buffer[TextAt] == 0) return;
    text = NonZero<80>(buffer.data() + TextAt, TextSize);
    sender = NonZero<16>(buffer.data() + OriginAt, NameSize);
    // The message is taken: the next receive does not find it again.
    ClearLastLanMessage();
}

// Sets the flags to 2 and sends an empty message to this machine by name, then sets the flags
// again: 3 when bit 0 of the saved mode is set (saved 05h gives 3), else 2. The send is skipped
// when the machine name cannot be read.
void ClearLastLanMessage() {
    SetLanMessageFlags(2);
    Text<16> machine;
    std::uint8_t number = 0;
    if (GetMachineName(machine, number)) SendLanMessage(machine, "");
    SetLanMessageFlags((State.SavedMessageMode & 1) ? 3 : 2);
}

std::uint8_t GetLanMessageFlags() {
    net::Registers r;
    r.AX = 0x5F9A;
    net::Intr(0x21, r);
    return net::Low(r.DX);
}

void SetLanMessageFlags(std::uint8_t flags) {
    net::Registers r;
    r.AX = 0x5F9B;
    net::SetLow(r.DX, flags);
    net::Intr(0x21, r);
}

// The reply length word of 56 leaves room for a length byte at 2 and up to 55 text bytes from 3; a
// larger length byte is cut to 55, so the read stays inside the reply.
void GetBroadcast(PromptText& text) {
    std::array<std::uint8_t, 3> request = {1, 0, 0x01};
    std::array<std::uint8_t, 2 + 56> reply{};
    PutWord(reply.data(), 56);
    net::Registers r;
    r.AX = 0xE100;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    std::size_t length = std::min<std::size_t>(reply[2], MaxBroadcastText);
    text = std::string_view(reinterpret_cast<const char*>(reply.data() + 3), length);
}

void SendBroadcast(std::string_view text, const std::uint8_t* connections,
                   std::array<std::uint8_t, 256>& results) {
    text = text.substr(0, MaxBroadcastText);
    // connections[0] is the count. The length word counts the 00h byte, the count, the numbers,
    // the text length byte and the text: two connections and five characters give 3 + 2 + 5 = 10.
    std::size_t n = connections[0];
    std::array<std::uint8_t, 2 + 3 + 255 + MaxBroadcastText> request{};
    PutWord(request.data(), 3 + n + text.size());
    request[2] = 0x00;
    request[3] = static_cast<std::uint8_t>(n);
    std::copy_n(connections + 1, n, request.begin() + 4);
    request[4 + n] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), request.begin() + static_cast<std::ptrdiff_t>(5 + n));
    std::array<std::uint8_t, 2 + 382> reply{};
    PutWord(reply.data(), 382);
    net::Registers r;
    r.AX = 0xE100;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    // The 256 bytes after the reply's length word become results.
    std::copy_n(reply.begin() + 2, results.size(), results.begin());
}

std::uint8_t FindUserConnection(std::uint8_t low, std::uint8_t high, std::string_view name) {
    LineText upper = screen::UpperCase(name);
    std::string_view cut = upper.view().substr(0, MaxObjectName);
    // Type 1 (user), high byte first; the name always takes 48 bytes.
    std::array<std::uint8_t, 2 + 51> request{};
    PutWord(request.data(), 51);
    request[2] = 0x15;
    request[3] = 0x00;
    request[4] = 0x01;
    request[5] = static_cast<std::uint8_t>(cut.size());
    std::copy(cut.begin(), cut.end(), request.begin() + 6);
    std::array<std::uint8_t, 2 + 101> reply{};
    PutWord(reply.data(), 101);
    net::Registers r;
    r.AX = 0xE300;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    // The reply has a count at 2 and connection numbers from 3; capping the count at 100 keeps the
    // loop inside the reply, and the first number within low..high inclusive is returned.
    std::size_t count = std::min<std::size_t>(reply[2], 100);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t c = reply[3 + i];
        if (c >= low && c <= high) return c;
    }
    return 0;
}

// Uses the same call as SetBroadcastMode, with 4 in DL, and takes AL as the mode.
std::uint8_t GetBroadcastMode() {
    net::Registers r;
    r.AX = 0xDE00;
    net::SetLow(r.DX, 0x04);
    net::Intr(0x21, r);
    return net::Low(r.AX);
}

void SetBroadcastMode(std::uint8_t mode) {
    net::Registers r;
    r.AX = 0xDE00;
    net::SetLow(r.DX, mode);
    net::Intr(0x21, r);
}

} // namespace network
