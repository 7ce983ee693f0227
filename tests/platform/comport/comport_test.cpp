#include <fstream>
#include <sstream>
#include <termios.h>

#include "platform/comport/comport.h"
#include "support/pty_pair.h"

namespace {

using namespace comport;

struct SettingsCase {
    std::uint8_t settings;
    speed_t speed;
    char parity; // 'N', 'O', 'E'
    bool twoStopBits;
    tcflag_t size;
};

// Every speed, every parity code (10b is no parity as 00b), both stop-bit
// settings and every word length.
constexpr SettingsCase SettingsCases[] = {
    {0x03, B110, 'N', false, CS8},  {0x22, B150, 'N', false, CS7},  {0x4B, B300, 'O', false, CS8},
    {0x7A, B600, 'E', false, CS7},  {0x87, B1200, 'N', true, CS8},  {0xB1, B2400, 'N', false, CS6},
    {0xC8, B4800, 'O', false, CS5}, {0xE3, B9600, 'N', false, CS8}, {0xFF, B9600, 'E', true, CS8},
    {0x1C, B110, 'E', true, CS5},   {0xF6, B9600, 'N', true, CS7},  {0xAC, B2400, 'O', true, CS5},
};

TEST(ComportSettings, EachByteGivesItsTermios) {
    for (const SettingsCase& c : SettingsCases) {
        SCOPED_TRACE(testing::Message() << "settings 0x" << std::hex << int(c.settings));
        termios t{};
        // Start from a cooked terminal with everything the byte must clear.
        t.c_iflag = ICRNL | IXON | IXOFF | ISTRIP;
        t.c_oflag = OPOST | ONLCR;
        t.c_lflag = ICANON | ECHO | ISIG;
        t.c_cflag = CS8 | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
        ApplySettings(c.settings, t);

        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
        EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parity != 'N');
        if (c.parity != 'N') {
            EXPECT_EQ((t.c_cflag & PARODD) != 0, c.parity == 'O');
        }

        // Raw and without flow control whatever the byte.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | IXON | IXOFF | ISTRIP), 0u);
        EXPECT_EQ(t.c_cflag & (CRTSCTS | HUPCL), 0u);
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
}

using ComportPty = PtyTest;

// Linux ptys always report 8 bits without parity, so the device shows the
// speed, the stop bits and the raw mode that Init set.
TEST_F(ComportPty, InitSetsTheDevice) {
    for (const SettingsCase& c : SettingsCases) {
        SCOPED_TRACE(testing::Message() << "settings 0x" << std::hex << int(c.settings));
        std::uint16_t answer = Init(0, c.settings);
        EXPECT_EQ(answer >> 8 & LineTimeOut, 0);
        termios t{};
        ASSERT_EQ(tcgetattr(pty.slave, &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
    }
}

TEST_F(ComportPty, TransmitAndReceive) {
    Init(0, Speed9600 | ParityNone | StopBits1 | WordLength8);

    // Bytes go out unchanged, LF and CR included.
    std::string out = "AT\r\n\x00\xff";
    out[4] = '\0';
    for (char ch : out) {
        std::uint16_t answer = Transmit(0, static_cast<std::uint8_t>(ch));
        EXPECT_EQ(answer >> 8 & LineTimeOut, 0);
        EXPECT_EQ(answer & 0xFF, static_cast<std::uint8_t>(ch));
    }
    EXPECT_EQ(pty.Receive(out.size()), out);

    // Nothing waiting: no data ready, and a receive answers a time-out at once.
    EXPECT_EQ(Status(0) >> 8 & LineDataReady, 0);
    EXPECT_NE(Receive(0) >> 8 & LineTimeOut, 0);

    // More than the receive FIFO holds comes in order, each announced by
    // data ready.
    std::string in;
    for (int i = 0; i < 40; ++i)
        in += static_cast<char>('0' + i);
    in += "\r\n";
    pty.Send(in);
    std::string got;
    while (Status(0) >> 8 & LineDataReady) {
        std::uint16_t answer = Receive(0);
        ASSERT_EQ(answer >> 8 & LineTimeOut, 0);
        got += static_cast<char>(answer & 0xFF);
    }
    EXPECT_EQ(got, in);
    EXPECT_NE(Receive(0) >> 8 & LineTimeOut, 0);
}

// Opening the file for output, then for input, initialises the port twice:
// what has arrived in between must still be there.
TEST_F(ComportPty, InitAgainKeepsWhatArrived) {
    Init(0, 0xE3);
    pty.Send("OK");
    EXPECT_NE(Status(0) >> 8 & LineDataReady, 0); // read ahead into the FIFO
    Init(0, 0x83);
    EXPECT_EQ(Receive(0) & 0xFF, 'O');
    EXPECT_EQ(Receive(0) & 0xFF, 'K');
}

TEST_F(ComportPty, InitFollowsTheNameOfThePort) {
    PtyPair other;
    ASSERT_TRUE(other.ok());
    Init(0, 0xE3);
    setenv("TS_COM1", other.name.c_str(), 1);
    Init(0, 0xE3);
    Transmit(0, 'x');
    EXPECT_EQ(other.Receive(1), "x");
    EXPECT_EQ(pty.Drain(), "");
}

// A device that takes nothing more: each byte is given up after the time-out,
// reported in the status, and the port works again once there is room.
TEST_F(ComportPty, FullDeviceTimesOut) {
    Init(0, 0xE3);
    std::uint16_t answer = 0;
    long sent = 0;
    for (; sent < (1L << 22); ++sent) {
        answer = Transmit(0, 'z');
        if (answer >> 8 & LineTimeOut) break;
    }
    ASSERT_NE(answer >> 8 & LineTimeOut, 0) << "the pty never filled";
    EXPECT_EQ(answer & 0xFF, 'z');
    EXPECT_EQ(pty.Receive(static_cast<std::size_t>(sent)).size(), static_cast<std::size_t>(sent));
    EXPECT_EQ(Transmit(0, 'y') >> 8 & LineTimeOut, 0);
    EXPECT_EQ(pty.Receive(1), "y");
}

using ComportMissing = PtyTest;

// COM2 has no variable, COM3 names a path that does not exist, COM4 names a
// plain file, and port 4 and -1 are no ports at all: each behaves as a port
// with nothing connected and nothing is printed.
TEST_F(ComportMissing, NoDeviceIsSilent) {
    std::string plain = std::string(TS_BINARY_DIR) + "/comport_plain_file.txt";
    {
        std::ofstream f(plain, std::ios::binary | std::ios::trunc);
        f << "unchanged";
    }
    setenv("TS_COM3", "/nonexistent/ttyS9", 1);
    setenv("TS_COM4", plain.c_str(), 1);

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (int port : {1, 2, 3, 4, -1}) {
        SCOPED_TRACE(port);
        std::uint16_t answer = Init(port, 0xE3);
        EXPECT_NE(answer >> 8 & LineTimeOut, 0);
        EXPECT_EQ(answer >> 8 & LineDataReady, 0);
        answer = Transmit(port, 'Q');
        EXPECT_NE(answer >> 8 & LineTimeOut, 0);
        EXPECT_EQ(answer & 0xFF, 'Q');
        EXPECT_EQ(Status(port) >> 8 & LineDataReady, 0);
        EXPECT_NE(Receive(port) >> 8 & LineTimeOut, 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::ifstream f(plain, std::ios::binary);
    std::stringstream content;
    content << f.rdbuf();
    EXPECT_EQ(content.str(), "unchanged");
    std::remove(plain.c_str());
    unsetenv("TS_COM3");
    unsetenv("TS_COM4");
}

} // namespace
