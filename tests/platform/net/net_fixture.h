// The network stand-in on a temporary spool directory (TS_NETDIR) and a
// temporary drive C: for lock files, with one station whose network, login
// and machine name a test chooses; and the raw calls of the NetWare shell
// and LANtastic as the program makes them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/net.h"
#include "support/temp_dir.h"
#include "support/temp_drive.h"

namespace nettest {

class NetTest : public ::testing::Test {
  protected:
    TempDrive drive;
    TempDir spool{"tessaron-netdir"};

    // Starts the stand-in as a station of network (TS_NETWORK) with the login
    // and the machine name; the earlier station ends first.
    void Station(const std::string& network, const std::string& login, const std::string& machine) {
        setenv("TS_NETDIR", spool.root.c_str(), 1);
        setenv("TS_NETWORK", network.c_str(), 1);
        setenv("TS_NETUSER", login.c_str(), 1);
        setenv("TS_MACHINE", machine.c_str(), 1);
        net::Init();
    }
    void TearDown() override {
        net::Shutdown();
        for (const char* v : {"TS_NETDIR", "TS_NETWORK", "TS_NETUSER", "TS_MACHINE"})
            unsetenv(v);
        net::Init();
    }
    // The files of a folder of the spool directory, by name.
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(spool.Host(folder), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// NetWare E1h 00h: text to the connections; the result bytes.
inline std::vector<std::uint8_t> SendBroadcast(const std::vector<std::uint8_t>& connections,
                                               const std::string& text) {
    std::vector<std::uint8_t> request = {0, 0, 0x00, static_cast<std::uint8_t>(connections.size())};
    request.insert(request.end(), connections.begin(), connections.end());
    request.push_back(static_cast<std::uint8_t>(text.size()));
    request.insert(request.end(), text.begin(), text.end());
    request[0] = static_cast<std::uint8_t>(request.size() - 2);
    std::array<std::uint8_t, 384> reply{};
    reply[0] = 382 & 0xFF;
    reply[1] = 382 >> 8;
    net::Registers r;
    r.AX = 0xE100;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    return std::vector<std::uint8_t>(reply.begin() + 3, reply.begin() + 3 + reply[2]);
}

// NetWare E1h 01h: the next message, "" when none.
inline std::string GetBroadcast() {
    std::array<std::uint8_t, 3> request = {1, 0, 0x01};
    std::array<std::uint8_t, 58> reply = {56, 0};
    net::Registers r;
    r.AX = 0xE100;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    return std::string(reinterpret_cast<const char*>(reply.data() + 3), reply[2]);
}

// NetWare E3h 15h: the connections of a user.
inline std::vector<std::uint8_t> UserConnections(const std::string& name) {
    std::array<std::uint8_t, 53> request = {51, 0, 0x15,
                                            0,  1, static_cast<std::uint8_t>(name.size())};
    std::copy(name.begin(), name.end(), request.begin() + 6);
    std::array<std::uint8_t, 103> reply = {101, 0};
    net::Registers r;
    r.AX = 0xE300;
    net::SetBuffers(r, request.data(), request.size(), reply.data(), reply.size());
    net::Intr(0x21, r);
    return std::vector<std::uint8_t>(reply.begin() + 3, reply.begin() + 3 + reply[2]);
}

// LANtastic 5F98h: text to a machine; false when the network refused it.
inline bool SendLan(const std::string& to, const std::string& text) {
    std::array<std::uint8_t, 146> buffer{};
    for (std::size_t i = 0; i < 16; ++i)
        buffer[2 + i] = i < to.size() ? static_cast<std::uint8_t>(to[i]) : ' ';
    std::copy(text.begin(), text.end(), buffer.begin() + 66);
    net::Registers r;
    r.AX = 0x5F98;
    r.DsBuffer = buffer.data();
    r.DsSize = buffer.size();
    net::Intr(0x21, r);
    return (r.Flags & net::CarryFlag) == 0;
}

// LANtastic 5F99h: the last message received, the whole buffer.
inline std::array<std::uint8_t, 146> ReceiveLan() {
    std::array<std::uint8_t, 146> buffer{};
    net::Registers r;
    r.AX = 0x5F99;
    r.EsBuffer = buffer.data();
    r.EsSize = buffer.size();
    net::Intr(0x21, r);
    return buffer;
}

inline std::string LanText(const std::array<std::uint8_t, 146>& b) {
    return std::string(reinterpret_cast<const char*>(b.data() + 66), 80).c_str();
}
inline std::string LanSender(const std::array<std::uint8_t, 146>& b) {
    return std::string(reinterpret_cast<const char*>(b.data() + 50), 16).c_str();
}

} // namespace nettest
