#include <string>
#include <vector>

#include "serial/serial_file.h"
#include "support/pty_pair.h"

namespace {

using namespace serial;

using SerialFile = PtyTest;

TEST_F(SerialFile, AssignAndOpenSetTheHooks) {
    TextFile f;
    // Only the low byte of the line settings reaches the port.
    AssignSerial(f, 0, 0x1E7);
    EXPECT_EQ(f.handle, 0xFFFF);
    EXPECT_EQ(f.mode, ModeClosed);
    EXPECT_EQ(f.bufSize, 128);
    EXPECT_EQ(f.bufPtr, f.buffer.data());
    EXPECT_EQ(f.openHook, &SerialOpen);
    EXPECT_EQ(f.userData[UserPort], 0);
    EXPECT_EQ(f.userData[UserLineSettings], 0x1E7);
    EXPECT_TRUE(f.name.empty());

    ASSERT_EQ(OpenForInput(f), 0);
    EXPECT_EQ(f.mode, ModeInput);
    EXPECT_EQ(f.transferHook, &SerialRead);
    EXPECT_EQ(f.flushHook, &SerialNone);
    EXPECT_EQ(f.closeHook, &SerialNone);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);

    // Appending to the port is writing to it.
    ASSERT_EQ(OpenForAppend(f), 0);
    EXPECT_EQ(f.mode, ModeOutput);
    EXPECT_EQ(f.transferHook, &SerialWrite);
    EXPECT_EQ(f.flushHook, &SerialWrite);
    EXPECT_EQ(f.closeHook, &SerialNone);
    EXPECT_EQ(CloseText(f), 0);
    EXPECT_EQ(f.mode, ModeClosed);
}

// The whole exchange: a command line goes out, the answer is read back as a
// line.
TEST_F(SerialFile, LinesBothWays) {
    TextFile f;
    AssignSerial(f, 0, 0xA3);
    ASSERT_EQ(OpenForOutput(f), 0);
    {
        TextStream out(f);
        out << "ATDT " << 5551234 << '\n';
        EXPECT_TRUE(out.good());
        // No close needed: the statement itself has put it on the line.
        EXPECT_EQ(pty.Receive(14), "ATDT 5551234\r\n");
    }

    ASSERT_EQ(OpenForInput(f), 0);
    TextStream in(f);
    pty.Send("CONNECT 2400\r\n");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "CONNECT 2400");
    EXPECT_EQ(CloseText(f), 0);
}

TEST_F(SerialFile, AppendWritesLikeOutput) {
    TextFile f;
    AssignSerial(f, 0, 0xE3);
    ASSERT_EQ(OpenForAppend(f), 0);
    TextStream out(f);
    out << "ATZ" << std::endl;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(pty.Receive(5), "ATZ\r\n");
}

TEST_F(SerialFile, ReadingWithNothingWaitingEndsAtOnce) {
    TextFile f;
    AssignSerial(f, 0, 0xE3);
    ASSERT_EQ(OpenForInput(f), 0);
    TextStream in(f);
    std::string line;
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(line, "");

    // End of input is only for the moment: what arrives later is read.
    pty.Send("OK\r\n");
    in.clear();
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "OK");
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
}

// CR LF, a lone CR and a lone LF each end one line, also when the CR and the
// LF of one line end arrive in two reads.
TEST_F(SerialFile, LineEndsOfEveryKind) {
    TextFile f;
    AssignSerial(f, 0, 0xE3);
    ASSERT_EQ(OpenForInput(f), 0);
    TextStream in(f);
    std::string line;

    pty.Send("\r\nRING\r");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "RING");
    EXPECT_FALSE(std::getline(in, line));

    // A reader may take a new stream for its next try.
    pty.Send("\nNO CARRIER\rBUSY\nOK\r\n\n");
    TextStream again(f);
    std::vector<std::string> lines;
    while (std::getline(again, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"NO CARRIER", "BUSY", "OK", ""}));
}

// A line longer than the buffer is read through several transfers.
TEST_F(SerialFile, LongLineIn) {
    TextFile f;
    AssignSerial(f, 0, 0xE3);
    ASSERT_EQ(OpenForInput(f), 0);
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    pty.Send(text + "\r\n");
    TextStream in(f);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, text);
}

std::vector<int> pieces;

int RecordingWrite(TextFile& f) {
    if (f.bufPos > 0) pieces.push_back(f.bufPos);
    return SerialWrite(f);
}

TEST_F(SerialFile, LongWriteGoesOutInBufferFulls) {
    TextFile f;
    AssignSerial(f, 0, 0xE3);
    ASSERT_EQ(OpenForOutput(f), 0);
    f.transferHook = RecordingWrite;
    f.flushHook = RecordingWrite;
    pieces.clear();

    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('A' + i % 26);
    TextStream out(f);
    out << text;
    EXPECT_TRUE(out.good());

    // All of it by the end of the statement, in pieces of at most 128.
    EXPECT_EQ(f.bufPos, 0);
    EXPECT_EQ(pieces, (std::vector<int>{128, 128, 44}));
    EXPECT_EQ(pty.Receive(300), text);
}

// Bytes put without a flush go out when the file is closed.
TEST_F(SerialFile, CloseSendsWhatWaits) {
    TextFile f;
    AssignSerial(f, 0, 0xE3);
    ASSERT_EQ(OpenForOutput(f), 0);
    TextStreamBuf buf(f);
    ASSERT_EQ(buf.sputn("ATH0", 4), 4);
    EXPECT_EQ(f.bufPos, 4);
    EXPECT_EQ(CloseText(f), 0);
    EXPECT_EQ(pty.Receive(4), "ATH0");
}

// Reading a file open for output, writing one open for input, and using a
// record that was never assigned or is not open fail without reaching the
// port.
TEST_F(SerialFile, WrongModesFail) {
    TextFile unassigned;
    EXPECT_EQ(OpenForInput(unassigned), FileNotAssigned);
    EXPECT_EQ(OpenForOutput(unassigned), FileNotAssigned);
    EXPECT_EQ(CloseText(unassigned), FileNotOpen);

    TextFile f;
    AssignSerial(f, 0, 0xE3);
    EXPECT_EQ(CloseText(f), FileNotOpen);

    ASSERT_EQ(OpenForOutput(f), 0);
    pty.Send("data\r\n");
    {
        TextStream s(f);
        std::string line;
        EXPECT_FALSE(std::getline(s, line));
    }
    ASSERT_EQ(OpenForInput(f), 0);
    {
        TextStream s(f);
        s << "lost" << std::endl;
        EXPECT_TRUE(s.bad());
        std::string line;
        s.clear();
        ASSERT_TRUE(std::getline(s, line));
        EXPECT_EQ(line, "data");
    }
    CloseText(f);
    EXPECT_EQ(pty.Drain(), "");
}

using SerialMissing = PtyTest;

// COM2 has no device: writing succeeds and goes nowhere, reading ends at once,
// nothing is printed.
TEST_F(SerialMissing, NoDeviceIsSilent) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    TextFile f;
    AssignSerial(f, 1, 0xE3);
    ASSERT_EQ(OpenForOutput(f), 0);
    {
        TextStream out(f);
        out << std::string(200, 'x') << std::endl;
        EXPECT_TRUE(out.good());
    }
    ASSERT_EQ(OpenForInput(f), 0);
    {
        TextStream in(f);
        std::string line;
        EXPECT_FALSE(std::getline(in, line));
        EXPECT_TRUE(in.eof());
    }
    EXPECT_EQ(CloseText(f), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pty.Drain(), "");
}

} // namespace
