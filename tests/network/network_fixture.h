// Network support on the stand-in: a temporary spool directory (TS_NETDIR)
// and drive C:, the network chosen per test, the network state reset, and
// for the poll a headless screen with the speaker's log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "common/session.h"
#include "network/network.h"
#include "platform/net/net.h"
#include "screen/settings.h"
#include "support/headless_screen.h"
#include "support/menu_screen.h"
#include "support/temp_dir.h"
#include "support/temp_drive.h"

namespace nettest {

class NetworkTest : public ::testing::Test {
  protected:
    TempDrive drive;
    TempDir spool{"tessaron-netdir"};

    // The stand-in as a station of network with the login and the machine
    // name, and the network state as at the program's start.
    void Network(const std::string& network, const std::string& login = "ANN",
                 const std::string& machine = "WS1") {
        setenv("TS_NETDIR", spool.root.c_str(), 1);
        setenv("TS_NETWORK", network.c_str(), 1);
        setenv("TS_NETUSER", login.c_str(), 1);
        setenv("TS_MACHINE", machine.c_str(), 1);
        net::Init();
        network::ResetState();
        network::ProgramStart();
    }
    // The run screen for the poll: title bar, envelope, beeps.
    void Screen() {
        ASSERT_TRUE(testsupport::OpenRunScreen("2026-03-02 09:15:00"));
        screenOpen_ = true;
        testsupport::ShowRunScreen();
    }
    void SetUp() override {
        screen::SetDefaultSettings();
        session::Reset();
    }
    void TearDown() override {
        if (screenOpen_) testsupport::CloseRunScreen();
        network::ResetState();
        net::Shutdown();
        for (const char* v : {"TS_NETDIR", "TS_NETWORK", "TS_NETUSER", "TS_MACHINE"})
            unsetenv(v);
        net::Init();
        session::Reset();
        screen::SetDefaultSettings();
    }

    bool screenOpen_ = false;
};

// The pairs of two-tone beeps sounded since the last call (each beep two tones).
using testsupport::Beeps;

} // namespace nettest
