// A pseudo-terminal pair standing in for a serial line: the program's side
// (the slave, named by TS_COM1) and the far side (the master) that a test
// reads and writes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "platform/comport/comport.h"

// How long the far side waits for bytes that must come.
constexpr int PtyWaitMs = 3000;

struct PtyPair {
    int master = -1;
    int slave = -1;
    std::string name;

    PtyPair() {
        char buf[256] = {};
        if (::openpty(&master, &slave, buf, nullptr, nullptr) != 0) return;
        name = buf;
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    bool ok() const { return master >= 0 && slave >= 0; }

    // Sends bytes from the far side and waits until the program's side holds
    // at least the count that was sent (ptys pass data on asynchronously).
    void Send(std::string_view data) {
        int before = Waiting();
        ASSERT_EQ(::write(master, data.data(), data.size()), static_cast<ssize_t>(data.size()));
        WaitWaiting(before + static_cast<int>(data.size()));
    }

    // Bytes received on the program's side and not yet read by anyone.
    int Waiting() const {
        int n = 0;
        ::ioctl(slave, FIONREAD, &n);
        return n;
    }
    void WaitWaiting(int n) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(PtyWaitMs);
        while (Waiting() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Reads what the program sent until count bytes have come or the wait is
    // over.
    std::string Receive(std::size_t count) {
        std::string got;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(PtyWaitMs);
        while (got.size() < count) {
            char buf[512];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) {
                got.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{master, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
        }
        return got;
    }

    // Everything the program sent that has reached the far side by now.
    std::string Drain() {
        std::string got;
        char buf[512];
        ssize_t n;
        while ((n = ::read(master, buf, sizeof buf)) > 0)
            got.append(buf, static_cast<std::size_t>(n));
        return got;
    }
};

// A pty as COM1, COM2 to COM4 without a device; every port closed around
// each test.
class PtyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        comport::CloseAll();
        ::setenv("TS_COM1", pty.name.c_str(), 1);
        ::unsetenv("TS_COM2");
        ::unsetenv("TS_COM3");
        ::unsetenv("TS_COM4");
    }
    void TearDown() override {
        comport::CloseAll();
        ::unsetenv("TS_COM1");
    }

    PtyPair pty;
};
