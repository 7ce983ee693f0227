// tsend: sends a network message to Tessaron's users from outside, as an
// administrator's console does, through the same network as the program
// (TS_NETWORK, TS_NETDIR; see docs/network.md).
//
//   tsend -u USER MESSAGE...     to a user (NetWare: the user's connections)
//   tsend -m MACHINE MESSAGE...  to a machine (LANtastic)
//   tsend -a MESSAGE...          to every user (NetWare) or machine (LANtastic)
//
// The words of the message are joined with blanks; control characters become
// blanks, and the text is cut to what the network carries (55 characters
// for NetWare, 80 for LANtastic), with a note. On NetWare the console logs in
// as TSEND, whom -a leaves out. The exit status is 0 when the message was
// delivered, 1 when it was not (nobody of that name, no network with
// messages), 2 for a wrong command line.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "network/network.h"
#include "platform/dos/dos.h"
#include "platform/net/net.h"
#include "screen/paths.h"

namespace {

constexpr std::string_view ConsoleLogin = "TSEND";

int Usage() {
    std::fputs("usage: tsend -u USER MESSAGE...\n"
               "       tsend -m MACHINE MESSAGE...\n"
               "       tsend -a MESSAGE...\n",
               stderr);
    return 2;
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "tsend: %s\n", text.c_str());
    return 1;
}

std::string Cut(std::string text, std::size_t most) {
    if (text.size() > most) {
        std::fprintf(stderr, "tsend: the message is cut to %zu characters\n", most);
        text.resize(most);
    }
    return text;
}

// NetWare: to the connections of a user, or to every connection but the
// console's own.
int SendNetWare(char to, const std::string& name, const std::string& text) {
    std::vector<std::uint8_t> list = {0};
    if (to == 'u') {
        std::uint8_t low = 1;
        while (std::uint8_t c = network::FindUserConnection(low, 250, name)) {
            list.push_back(c);
            if (c == 250) break;
            low = static_cast<std::uint8_t>(c + 1);
        }
        if (list.size() == 1) return Fail(name + " is not logged in");
    } else {
        std::vector<std::uint8_t> console;
        for (std::uint8_t low = 1;
             std::uint8_t c = network::FindUserConnection(low, 250, ConsoleLogin);
             low = static_cast<std::uint8_t>(c + 1)) {
            console.push_back(c);
            if (c == 250) break;
        }
        for (int c = 1; c <= 250; ++c)
            if (std::find(console.begin(), console.end(), c) == console.end())
                list.push_back(static_cast<std::uint8_t>(c));
    }
    list[0] = static_cast<std::uint8_t>(list.size() - 1);
    std::array<std::uint8_t, 256> results{};
    network::SendBroadcast(Cut(text, 55), list.data(), results);
    int delivered = 0;
    for (int i = 1; i <= results[0]; ++i)
        delivered += results[static_cast<std::size_t>(i)] == 0x00;
    if (delivered == 0)
        return Fail(to == 'u' ? "the message could not be delivered to " + name
                              : std::string("nobody is logged in"));
    return 0;
}

int SendLantastic(char to, const std::string& name, const std::string& text) {
    std::string machine = to == 'a' ? "*" : std::string(screen::UpperCase(name).view());
    if (machine.size() > 16) return Fail("a machine name has at most 16 characters");
    if (!network::SendLanMessage(machine, Cut(text, 80)))
        return Fail(to == 'a' ? "the message could not be delivered"
                              : "there is no machine " + machine);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0].size() != 2 || args[0][0] != '-') return Usage();
    char to = args[0][1];
    std::size_t first = 1;
    std::string name;
    if (to == 'u' || to == 'm') {
        if (args.size() < 2) return Usage();
        name = args[1];
        first = 2;
    } else if (to != 'a') {
        return Usage();
    }
    if (first >= args.size()) return Usage();
    std::string text;
    for (std::size_t i = first; i < args.size(); ++i) {
        if (i > first) text += ' ';
        text += args[i];
    }
    // A message is one line.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = ' ';

    setenv("TS_NETUSER", std::string(ConsoleLogin).c_str(), 1);
    dos::Init();
    net::Init();
    network::ProgramStart();
    switch (network::DetectKind()) {
    case network::KindNetWare:
    case network::KindNetWareNetBios:
        if (to == 'm') return Fail("NetWare messages go to users: use -u or -a");
        return SendNetWare(to, std::string(screen::UpperCase(name).view()), text);
    case network::KindLantastic:
        if (to == 'u') return Fail("LANtastic messages go to machines: use -m or -a");
        return SendLantastic(to, name, text);
    default:
        return Fail("no network with messages (see TS_NETWORK and TS_NETDIR)");
    }
}
