// The network stand-in: what the probes find for each TS_NETWORK, NetWare
// broadcasts and LANtastic messages through the spool directory, the
// message settings kept there, and inbox files that are half-written, left
// over, cut short or empty.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/net/net_fixture.h"

namespace nettest {

namespace {

struct Probes {
    bool netBios, netWare, loggedIn, redirector, int2a, ipx;
};

Probes Probe() {
    Probes p{};
    std::uint16_t segment = 0, offset = 0;
    net::GetIntVec(0x5C, segment, offset);
    if (segment != 0) {
        std::array<std::uint8_t, 64> ncb{0x7F};
        net::Registers r;
        r.EsBuffer = ncb.data();
        r.EsSize = ncb.size();
        net::Intr(0x5C, r);
        p.netBios = ncb[1] == 0x03;
    }
    std::array<std::uint8_t, 3> request = {1, 0, 0x46};
    std::array<std::uint8_t, 7> reply = {5, 0};
    net::Registers r;
    r.AX = 0xE300;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    std::uint32_t id =
        static_cast<std::uint32_t>(reply[3] << 24 | reply[4] << 16 | reply[5] << 8 | reply[6]);
    p.netWare = net::Low(r.AX) == 0 && id != 0;
    p.loggedIn = p.netWare && id != 0xFFFFFFFFu;
    net::Registers b;
    b.AX = 0xB800;
    net::Intr(0x2F, b);
    p.redirector = net::Low(b.AX) != 0;
    net::Registers a;
    net::Intr(0x2A, a);
    p.int2a = net::High(a.AX) != 0;
    net::Registers x;
    x.AX = 0x7A00;
    net::Intr(0x2F, x);
    p.ipx = net::Low(x.AX) == 0xFF && (x.ES != 0 || x.DI != 0);
    return p;
}

// A process of this host that has ended.
std::uint32_t EndedProcess() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return static_cast<std::uint32_t>(pid);
}

std::string ThisHost() {
    char buf[256] = {};
    gethostname(buf, sizeof buf - 1);
    return buf;
}

} // namespace

class StandIn : public NetTest {};

TEST_F(StandIn, ProbesFindWhatTsNetworkChooses) {
    struct Case {
        const char* network;
        Probes found;
    };
    const Case cases[] = {
        {"none", {false, false, false, false, false, false}},
        {"netware", {false, true, true, false, false, true}},
        {"netware,netbios", {true, true, true, false, false, true}},
        {"NetWare, NoLogin", {false, true, false, false, false, true}},
        {"lantastic", {true, false, false, true, true, false}},
        {"netbios", {true, false, false, false, false, false}},
        {"redirector", {false, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        Station(c.network, "ANN", "WS1");
        Probes p = Probe();
        EXPECT_EQ(p.netBios, c.found.netBios) << c.network;
        EXPECT_EQ(p.netWare, c.found.netWare) << c.network;
        EXPECT_EQ(p.loggedIn, c.found.loggedIn) << c.network;
        EXPECT_EQ(p.redirector, c.found.redirector) << c.network;
        EXPECT_EQ(p.int2a, c.found.int2a) << c.network;
        EXPECT_EQ(p.ipx, c.found.ipx) << c.network;
    }
    // Without a spool directory there is no network to find.
    Station("netware", "ANN", "WS1");
    unsetenv("TS_NETDIR");
    net::Init();
    Probes p = Probe();
    EXPECT_FALSE(p.netWare || p.netBios || p.redirector || p.ipx);
}

TEST_F(StandIn, BroadcastsReachEachLoginOnceInOrder) {
    Station("netware", "ANN", "WS1");
    Probe(); // logs in: connection 1
    EXPECT_EQ(Files("NETWARE/CONN"), std::vector<std::string>{"1"});
    // BOB is logged in twice on another machine.
    spool.Write("NETWARE/CONN/7", "BOB\nOTHERHOST\n123\n");
    spool.Write("NETWARE/CONN/9", "BOB\nOTHERHOST\n124\n");
    EXPECT_EQ(UserConnections("BOB"), (std::vector<std::uint8_t>{7, 9}));
    EXPECT_EQ(UserConnections("ANN"), std::vector<std::uint8_t>{1});
    EXPECT_TRUE(UserConnections("CAROL").empty());

    EXPECT_EQ(SendBroadcast({7, 9, 12, 1}, "Lunch at noon"),
              (std::vector<std::uint8_t>{0x00, 0x00, 0xFD, 0x00}));
    EXPECT_EQ(SendBroadcast({9}, "Second"), std::vector<std::uint8_t>{0x00});
    EXPECT_EQ(Files("NETWARE/USERS/BOB").size(), 2u);
    EXPECT_EQ(GetBroadcast(), "Lunch at noon");
    EXPECT_EQ(GetBroadcast(), "");

    // BOB's station takes his, oldest first, once each.
    Station("netware", "BOB", "WS2");
    EXPECT_EQ(GetBroadcast(), "Lunch at noon");
    EXPECT_EQ(GetBroadcast(), "Second");
    EXPECT_EQ(GetBroadcast(), "");
    // ANN's connection ended with her station.
    EXPECT_TRUE(UserConnections("ANN").empty());
}

TEST_F(StandIn, ConnectionsOfEndedProcessesAreFree) {
    const std::string dead = std::to_string(EndedProcess());
    spool.Write("NETWARE/CONN/1", "CAROL\n" + ThisHost() + "\n" + dead + "\n");
    spool.Write("NETWARE/CONN/2", "DAVE\nOTHERHOST\n" + dead + "\n");
    Station("netware", "ANN", "WS1");
    EXPECT_TRUE(UserConnections("CAROL").empty());
    EXPECT_EQ(UserConnections("DAVE"), std::vector<std::uint8_t>{2}); // another host's: kept
    EXPECT_EQ(SendBroadcast({1}, "x"), std::vector<std::uint8_t>{0xFD});
    Probe(); // ANN logs in on the free connection 1
    EXPECT_EQ(UserConnections("ANN"), std::vector<std::uint8_t>{1});
}

TEST_F(StandIn, TextsAreCutToTheirFields) {
    Station("netware", "ANN", "WS1");
    Probe();
    std::string long60(60, 'x');
    SendBroadcast({1}, long60);
    EXPECT_EQ(GetBroadcast(), std::string(55, 'x'));
}

// Messages are written by several senders and taken by several readers of
// one inbox at once: each arrives whole, exactly once.
TEST_F(StandIn, ConcurrentSendersAndReadersLoseAndRepeatNothing) {
    constexpr int Senders = 4, Readers = 3, Each = 60;
    spool.Write("NETWARE/CONN/2", "BOB\nOTHERHOST\n1\n");
    Station("netware", "ADMIN", "WS0");
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> senders, readers;
    auto child = [&](auto body) {
        pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            char c;
            if (read(start[0], &c, 1) != 0) _exit(2);
            body();
            _exit(0);
        }
        return pid;
    };
    for (int s = 0; s < Senders; ++s)
        senders.push_back(child([s] {
            for (int n = 0; n < Each; ++n) {
                // A message that names itself and is as long as a message can be.
                std::string text = "s" + std::to_string(s) + "-" + std::to_string(n) + "-";
                text.resize(55, static_cast<char>('a' + n % 26));
                if (SendBroadcast({2}, text) != std::vector<std::uint8_t>{0}) _exit(1);
            }
        }));
    for (int r = 0; r < Readers; ++r)
        readers.push_back(child([this, r] {
            setenv("TS_NETUSER", "BOB", 1);
            net::Init();
            std::ofstream out(spool.Host("taken" + std::to_string(r)), std::ios::binary);
            for (;;) {
                std::string m = GetBroadcast();
                if (!m.empty()) {
                    out << m << "\n";
                    continue;
                }
                if (std::filesystem::exists(spool.Host("STOP"))) {
                    m = GetBroadcast(); // what came before the stop
                    if (m.empty()) break;
                    out << m << "\n";
                    continue;
                }
                usleep(1000);
            }
        }));
    close(start[0]);
    close(start[1]);
    for (pid_t p : senders) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    spool.Write("STOP", "");
    for (pid_t p : readers)
        waitpid(p, nullptr, 0);

    std::map<std::string, int> taken;
    for (int r = 0; r < Readers; ++r) {
        std::istringstream in(spool.Read("taken" + std::to_string(r)));
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.size(), 55u) << line;
            ++taken[line];
        }
    }
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(Senders * Each));
    for (const auto& [m, count] : taken)
        EXPECT_EQ(count, 1) << m;
    for (int s = 0; s < Senders; ++s)
        for (int n = 0; n < Each; ++n) {
            std::string text = "s" + std::to_string(s) + "-" + std::to_string(n) + "-";
            text.resize(55, static_cast<char>('a' + n % 26));
            EXPECT_EQ(taken.count(text), 1u) << text;
        }
    EXPECT_TRUE(Files("NETWARE/USERS/BOB").empty());
}

TEST_F(StandIn, HalfWrittenLeftOverShortAndEmptyInboxFiles) {
    Station("netware", "ANN", "WS1");
    Probe();
    const std::string inbox = "NETWARE/USERS/ANN/";
    // A message still being written is not taken; one left by a writer that
    // stopped an hour ago is cleared away.
    spool.Write(inbox + ".0001-H-1-1.TMP", "\x05hel");
    spool.Write(inbox + ".0000-H-1-1.TMP", "\x03old");
    utimbuf old{std::time(nullptr) - 2 * 3600, std::time(nullptr) - 2 * 3600};
    ASSERT_EQ(utime(spool.Host(inbox + ".0000-H-1-1.TMP").c_str(), &old), 0);
    EXPECT_EQ(GetBroadcast(), "");
    EXPECT_EQ(Files("NETWARE/USERS/ANN"), std::vector<std::string>{".0001-H-1-1.TMP"});

    // Cut short, empty, too long, not a message at all: taken without harm.
    spool.Write(inbox + "0001.MSG", std::string("\xC8") + "abc"); // 200 announced, 3 there
    spool.Write(inbox + "0002.MSG", "");
    spool.Write(inbox + "0003.MSG", std::string(1, '\x3C') + std::string(60, 'y'));
    spool.Write(inbox + "0004.MSG", std::string(5000, '\x7F'));
    std::filesystem::create_directory(spool.Host(inbox + "0005.MSG"));
    EXPECT_EQ(GetBroadcast(), "abc");
    EXPECT_EQ(GetBroadcast(), "");
    EXPECT_EQ(GetBroadcast(), std::string(55, 'y'));
    EXPECT_EQ(GetBroadcast(), std::string(55, '\x7F'));
    EXPECT_EQ(GetBroadcast(), "");
    EXPECT_EQ(GetBroadcast(), "");
}

// Names from outside (logins, machine names) name files inside their folder
// of the spool directory only.
TEST_F(StandIn, NamesCannotReachOutsideTheSpool) {
    Station("netware", "../../ESCAPE", "WS1");
    Probe();
    SendBroadcast({1}, "inside");
    EXPECT_FALSE(std::filesystem::exists(spool.root.parent_path() / "ESCAPE"));
    EXPECT_EQ(Files("NETWARE/USERS").size(), 1u);
    EXPECT_EQ(GetBroadcast(), "inside");

    Station("lantastic", "ANN", "../WS");
    ReceiveLan();
    EXPECT_EQ(Files("LANTASTIC"), std::vector<std::string>{"%2E%2E%2FWS"});
    EXPECT_FALSE(SendLan("../..", "x"));
}

TEST_F(StandIn, LanMessagesGoToMachinesWithTheSenderFilledIn) {
    Station("lantastic", "BOB", "WS2");
    ReceiveLan(); // WS2's message service runs
    Station("lantastic", "CAROL", "WS3");
    ReceiveLan();
    // A console only sends: it runs no message service of its own.
    Station("lantastic", "ADMIN", "CONSOLE");
    EXPECT_TRUE(SendLan("ws2", "Meeting at 3"));
    EXPECT_EQ(Files("LANTASTIC"), (std::vector<std::string>{"WS2", "WS3"}));
    Station("lantastic", "ANN", "WS1");
    ReceiveLan(); // WS1's message service runs
    EXPECT_FALSE(SendLan("NOBODY", "lost"));
    EXPECT_TRUE(SendLan("*", "To all"));
    EXPECT_EQ(Files("LANTASTIC/WS1").size(), 1u); // to itself too
    // A message with text to its own machine waits for any of its programs.
    EXPECT_TRUE(SendLan("WS1", "Note"));
    EXPECT_EQ(LanText(ReceiveLan()), "To all");
    SendLan("WS1", "");
    EXPECT_EQ(LanText(ReceiveLan()), "Note");

    Station("lantastic", "BOB", "WS2");
    auto m = ReceiveLan();
    EXPECT_EQ(LanText(m), "Meeting at 3");
    EXPECT_EQ(LanSender(m), "CONSOLE");
    // The last message stays until the machine sends itself an empty one.
    EXPECT_EQ(LanText(ReceiveLan()), "Meeting at 3");
    EXPECT_TRUE(SendLan("WS2", ""));
    EXPECT_EQ(LanText(ReceiveLan()), "To all");
    SendLan("WS2", "");
    EXPECT_EQ(LanText(ReceiveLan()), "");

    // A message file cut short reads as the zeros the network would send.
    spool.Write("LANTASTIC/WS2/0001.MSG", std::string(70, '\0') + "hi");
    EXPECT_EQ(LanText(ReceiveLan()), "");
    SendLan("WS2", "");
    spool.Write("LANTASTIC/WS2/0002.MSG", std::string(66, ' ') + "abc");
    EXPECT_EQ(LanText(ReceiveLan()), "abc");
}

TEST_F(StandIn, MessageSettingsAreKeptPerLoginAndMachine) {
    Station("netware", "ANN", "WS1");
    net::Registers get;
    get.AX = 0xDE00;
    net::SetLow(get.DX, 0x04);
    net::Intr(0x21, get);
    EXPECT_EQ(net::Low(get.AX), 0);
    net::Registers set;
    set.AX = 0xDE00;
    net::SetLow(set.DX, 3);
    net::Intr(0x21, set);
    EXPECT_EQ(spool.Read("NETWARE/USERS/ANN.MOD"), "3\n");
    Station("netware", "ANN", "WS9"); // ANN on another machine: the same shell setting
    get.AX = 0xDE00;
    net::Intr(0x21, get);
    EXPECT_EQ(net::Low(get.AX), 3);

    Station("lantastic", "ANN", "WS1");
    net::Registers flags;
    flags.AX = 0x5F9A;
    net::Intr(0x21, flags);
    EXPECT_EQ(net::Low(flags.DX), 1); // beep, shown by the network
    flags.AX = 0x5F9B;
    net::SetLow(flags.DX, 2);
    net::Intr(0x21, flags);
    EXPECT_EQ(spool.Read("LANTASTIC/WS1.FLG"), "2\n");
}

} // namespace nettest
