// Detection and identity: the probes for NetBIOS, the NetWare shell, the DOS
// network redirector, interrupt 2Ah and IPX, the network kind they add up
// to, the message setting saved at the start and written back at the end,
// the machine name, the DOS version, the file server's information and the
// completion routine of IPX event blocks.
#include <algorithm>
#include <array>

#include "common/session.h"
#include "network/network.h"
#include "platform/net/net.h"

namespace network {

NetworkState State;

void ResetState() {
    if (State.MailList.Open) CloseMailList();
    State = NetworkState{};
}

namespace {

constexpr std::size_t NcbSize = 64;
constexpr std::uint8_t NcbInvalidCommand = 0x7F;
constexpr std::uint8_t NcbErrorInvalidCommand = 0x03;
constexpr std::uint16_t RomSegment = 0xF000;

} // namespace

bool NetBiosPresent() {
    std::uint16_t segment = 0, offset = 0;
    net::GetIntVec(0x5C, segment, offset);
    // An empty vector, or one into the ROM, has no NetBIOS behind it.
    if (segment == 0x0000 || segment == RomSegment) return false;
    std::array<std::uint8_t, NcbSize> ncb{};
    ncb[0] = NcbInvalidCommand;
    net::Registers r;
    net::SetBuffers(r, nullptr, 0, ncb.data(), ncb.size());
    net::Intr(0x5C, r);
    return ncb[1] == NcbErrorInvalidCommand;
}

bool NetWareCheck(bool& loggedIn) {
    // Get bindery access level: {length 1, 46h}; {length 5, level, object ID}.
    std::array<std::uint8_t, 3> request = {1, 0, 0x46};
    std::array<std::uint8_t, 7> reply = {5, 0};
    net::Registers r;
    r.AX = 0xE300;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    std::uint32_t id = static_cast<std::uint32_t>(reply[3]) << 24 |
                       static_cast<std::uint32_t>(reply[4]) << 16 |
                       static_cast<std::uint32_t>(reply[5]) << 8 | reply[6];
    bool answered = net::Low(r.AX) == 0 && id != 0;
    loggedIn = answered && id != 0xFFFFFFFFu;
    return answered;
}

bool RedirectorPresent(std::uint8_t& component) {
    component = 0;
    if (State.DosMajor < 3) return false;
    net::Registers r;
    r.AX = 0xB800;
    net::Intr(0x2F, r);
    if (net::Low(r.AX) == 0) return false;
    std::uint8_t bl = net::Low(r.BX);
    if (bl & 0x40)
        component = 4; // server
    else if (bl & 0x04)
        component = 3; // messenger
    else if (bl & 0x80)
        component = 2; // receiver
    else if (bl & 0x08)
        component = 1; // redirector
    return true;
}

bool Int2APresent() {
    net::Registers r;
    r.AX = 0x0000;
    net::Intr(0x2A, r);
    return net::High(r.AX) != 0;
}

bool GetMachineName(Text<16>& name, std::uint8_t& number) {
    std::array<std::uint8_t, 16> buffer{};
    net::Registers r;
    r.AX = 0x5E00;
    net::SetBuffers(r, buffer.data(), buffer.size(), nullptr, 0);
    net::Intr(0x21, r);
    if (r.Flags & net::CarryFlag) return false;
    if (net::High(r.CX) == 0) {
        name.clear();
        number = 0;
        return true;
    }
    auto end = std::find(buffer.begin(), buffer.end(), 0);
    name = std::string_view(reinterpret_cast<const char*>(buffer.data()),
                            static_cast<std::size_t>(end - buffer.begin()));
    number = net::Low(r.CX);
    return true;
}

std::uint8_t GetDosVersion(std::uint8_t& minor) {
    net::Registers r;
    r.AX = 0x3000;
    net::Intr(0x21, r);
    minor = net::High(r.AX);
    return net::Low(r.AX);
}

bool IpxCheck() {
    net::Registers r;
    r.AX = 0x7A00;
    net::Intr(0x2F, r);
    bool present = net::Low(r.AX) == 0xFF;
    State.IpxEntry = present ? static_cast<std::uint32_t>(r.ES) << 16 | r.DI : 0;
    return present;
}

void GetServerInfo(std::array<std::uint8_t, ServerInfoSize>& record) {
    // NetWare answers with 128 bytes: that is what the length word announces,
    // so that the reply fits the record.
    record.fill(0);
    record[0] = static_cast<std::uint8_t>(ServerInfoSize - 2);
    std::array<std::uint8_t, 3> request = {1, 0, 0x11};
    net::Registers r;
    r.AX = 0xE300;
    net::SetBuffers(r, request.data(), request.size(), record.data(), record.size());
    net::Intr(0x21, r);
    // The four counters come high byte first: the machine's order is kept.
    for (std::size_t at : {52u, 54u, 56u, 61u})
        std::swap(record[at], record[at + 1]);
}

void IpxCompletion(IpxEventBlock& block) {
    if (block.Owner == nullptr) return;
    IpxByteQueue& q = block.Owner->Queue;
    bool pushed = false;
    if (q.Count < q.Capacity && q.Bytes != nullptr) {
        ++q.Count;
        if (q.WritePosition < 1 || q.WritePosition > q.Capacity) q.WritePosition = 1;
        q.Bytes[q.WritePosition - 1] = block.QueueByte;
        q.WritePosition =
            q.WritePosition >= q.Capacity ? 1 : static_cast<std::uint8_t>(q.WritePosition + 1);
        pushed = true;
    }
    q.Overflow = !pushed;
    if (pushed && block.Notify != nullptr) {
        State.LastNotify = block.Notify;
        std::uint8_t fragmentByte = block.FirstFragment != nullptr ? block.FirstFragment[31] : 0;
        block.Notify(*block.Owner, block.CompletionCode, block.QueueByte, fragmentByte,
                     block.SecondFragment);
    }
}

void ProgramStart() {
    State.IpxPresent = IpxCheck();
    State.IpxCompletionHook = IpxCompletion;
    bool loggedIn = false;
    if (NetWareCheck(loggedIn))
        GetServerInfo(State.ServerInfo);
    else
        State.ServerInfo.fill(0);
    State.DosMajor = GetDosVersion(State.DosMinor);
    State.NetworkKind = KindNone;
    State.PendingMessage.clear();
    State.MessageSender.clear();
    session::State.MailCount = 0;
}

std::uint8_t DetectKind() {
    bool netBios = NetBiosPresent();
    bool loggedIn = false;
    std::uint8_t component = 0;
    if (NetWareCheck(loggedIn))
        return !loggedIn ? KindNone : netBios ? KindNetWareNetBios : KindNetWare;
    if (RedirectorPresent(component)) return Int2APresent() ? KindLantastic : KindRedirector;
    return netBios ? KindNetBios : KindNone;
}

bool NetworkStart(std::string_view userName) {
    State.NetworkKind = DetectKind();
    State.UserName = userName;
    if (userName.empty()) return false;
    switch (State.NetworkKind) {
    case KindNetWare:
    case KindNetWareNetBios:
        // Broadcasts are held for the program to fetch, not shown by the shell.
        State.SavedMessageMode = GetBroadcastMode();
        SetBroadcastMode(3);
        break;
    case KindLantastic:
        State.SavedMessageMode = GetLanMessageFlags();
        ClearLastLanMessage();
        break;
    default:
        break;
    }
    return true;
}

void NetworkStop() {
    if (!session::State.NetworkMode) return;
    switch (State.NetworkKind) {
    case KindNetWare:
    case KindNetWareNetBios:
        SetBroadcastMode(State.SavedMessageMode);
        break;
    case KindLantastic:
        SetLanMessageFlags(State.SavedMessageMode);
        break;
    default:
        break;
    }
}

} // namespace network
