// Detection and identity: the network kind for each network found, the
// probes of the program's start, the message setting saved at the start and
// written back at the end, the machine name and IPX event blocks.
#include <array>

#include "network/network_fixture.h"

namespace nettest {

class Detect : public NetworkTest {};

TEST_F(Detect, KindOfEachNetwork) {
    struct Case {
        const char* network;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {"none", network::KindNone},
        {"netware", network::KindNetWare},
        {"netware,netbios", network::KindNetWareNetBios},
        {"netware,nologin", network::KindNone},
        {"netware,nologin,netbios", network::KindNone}, // logged out: no network
        {"netbios", network::KindNetBios},
        {"redirector", network::KindRedirector},
        {"redirector,netbios", network::KindRedirector},
        {"lantastic", network::KindLantastic},
    };
    for (const Case& c : cases) {
        Network(c.network);
        EXPECT_EQ(network::DetectKind(), c.kind) << c.network;
        EXPECT_TRUE(network::NetworkStart("ANN"));
        EXPECT_EQ(network::State.NetworkKind, c.kind) << c.network;
    }
    // Under DOS 2 the redirector is not asked.
    Network("lantastic");
    network::State.DosMajor = 2;
    EXPECT_EQ(network::DetectKind(), network::KindNetBios);
    Network("redirector");
    network::State.DosMajor = 2;
    EXPECT_EQ(network::DetectKind(), network::KindNone);
}

TEST_F(Detect, ProbesOfTheProgramsStart) {
    Network("netware");
    EXPECT_TRUE(network::State.IpxPresent);
    EXPECT_NE(network::State.IpxEntry, 0u);
    EXPECT_EQ(network::State.IpxCompletionHook, &network::IpxCompletion);
    EXPECT_EQ(network::State.DosMajor, 6);
    EXPECT_EQ(network::State.DosMinor, 22);
    EXPECT_EQ(network::State.NetworkKind, network::KindNone);
    const auto& info = network::State.ServerInfo;
    EXPECT_EQ(info[0] | info[1] << 8, 128);
    EXPECT_EQ(info[2 + 48], 3); // NetWare 3.12
    // The counters in the machine's order: maximum connections 250, one in
    // use (this station), peak one.
    EXPECT_EQ(info[52] | info[53] << 8, 250);
    EXPECT_EQ(info[54] | info[55] << 8, 1);
    EXPECT_EQ(info[61] | info[62] << 8, 1);

    Network("none");
    EXPECT_FALSE(network::State.IpxPresent);
    EXPECT_EQ(network::State.IpxEntry, 0u);
    for (std::uint8_t b : network::State.ServerInfo)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(network::State.DosMajor, 6);
}

TEST_F(Detect, MessageSettingSavedAtTheStartAndWrittenBackAtTheEnd) {
    session::State.NetworkMode = true;
    spool.Write("NETWARE/USERS/ANN.MOD", "1\n");
    Network("netware");
    ASSERT_TRUE(network::NetworkStart("ANN"));
    EXPECT_EQ(network::State.SavedMessageMode, 1);
    EXPECT_EQ(spool.Read("NETWARE/USERS/ANN.MOD"), "3\n"); // held for the program
    network::NetworkStop();
    EXPECT_EQ(spool.Read("NETWARE/USERS/ANN.MOD"), "1\n");

    // LANtastic: the flags found, then delivery to the message service with
    // the user's beep choice kept.
    for (const char* found : {"1\n", "0\n"}) {
        spool.Write("LANTASTIC/WS1.FLG", found);
        Network("lantastic");
        ASSERT_TRUE(network::NetworkStart("ANN"));
        EXPECT_EQ(spool.Read("LANTASTIC/WS1.FLG"), found[0] == '1' ? "3\n" : "2\n");
        network::NetworkStop();
        EXPECT_EQ(spool.Read("LANTASTIC/WS1.FLG"), found);
    }

    // Without a name nothing is set up, and the end writes 0.
    spool.Write("NETWARE/USERS/ANN.MOD", "2\n");
    Network("netware");
    EXPECT_FALSE(network::NetworkStart(""));
    EXPECT_EQ(spool.Read("NETWARE/USERS/ANN.MOD"), "2\n");
    network::NetworkStop();
    EXPECT_EQ(spool.Read("NETWARE/USERS/ANN.MOD"), "0\n");

    // In single-user mode the end does nothing.
    spool.Write("NETWARE/USERS/ANN.MOD", "2\n");
    Network("netware");
    network::NetworkStart("ANN");
    session::State.NetworkMode = false;
    network::NetworkStop();
    EXPECT_EQ(spool.Read("NETWARE/USERS/ANN.MOD"), "3\n");
}

TEST_F(Detect, MachineName) {
    Network("lantastic", "ANN", "ws1");
    Text<16> name;
    std::uint8_t number = 0;
    ASSERT_TRUE(network::GetMachineName(name, number));
    EXPECT_EQ(name.view(), "WS1            "); // as DOS gives it: 15 characters
    EXPECT_EQ(number, 1);
    Network("none");
    ASSERT_TRUE(network::GetMachineName(name, number));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(number, 0);
}

namespace {

struct Notified {
    int calls = 0;
    std::uint8_t code = 0, queued = 0, fragmentByte = 0;
    std::uint8_t* second = nullptr;
};
Notified notified;

void Notify(network::IpxOwner&, std::uint8_t code, std::uint8_t queued, std::uint8_t fragmentByte,
            std::uint8_t* second) {
    ++notified.calls;
    notified.code = code;
    notified.queued = queued;
    notified.fragmentByte = fragmentByte;
    notified.second = second;
}

} // namespace

TEST_F(Detect, IpxCompletionQueuesTheByteAndNotifies) {
    std::array<std::uint8_t, 3> bytes{};
    network::IpxOwner owner;
    owner.Queue.Capacity = 3;
    owner.Queue.Bytes = bytes.data();
    owner.Queue.WritePosition = 2;
    std::array<std::uint8_t, 32> first{};
    first[31] = 0x5A;
    std::array<std::uint8_t, 4> second{};
    network::IpxEventBlock e;
    e.Owner = &owner;
    e.FirstFragment = first.data();
    e.SecondFragment = second.data();
    e.CompletionCode = 0xFC;
    e.Notify = Notify;
    notified = {};
    for (std::uint8_t b : std::array<std::uint8_t, 4>{0x10, 0x20, 0x30, 0x40}) {
        e.QueueByte = b;
        network::IpxCompletion(e);
    }
    // Positions 2, 3, then around to 1; the fourth finds the queue full.
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0x30, 0x10, 0x20}));
    EXPECT_EQ(owner.Queue.Count, 3);
    EXPECT_EQ(owner.Queue.WritePosition, 2);
    EXPECT_TRUE(owner.Queue.Overflow);
    EXPECT_EQ(notified.calls, 3);
    EXPECT_EQ(notified.code, 0xFC);
    EXPECT_EQ(notified.queued, 0x30);
    EXPECT_EQ(notified.fragmentByte, 0x5A);
    EXPECT_EQ(notified.second, second.data());
    EXPECT_EQ(network::State.LastNotify, &Notify);

    // Room again: the flag goes; without a procedure nobody is called.
    owner.Queue.Count = 2;
    e.Notify = nullptr;
    network::IpxCompletion(e);
    EXPECT_FALSE(owner.Queue.Overflow);
    EXPECT_EQ(notified.calls, 3);
}

} // namespace nettest
