// Dialling against a pseudo terminal that answers as a modem: the command
// sent, the modem's results, numbers refused, and no answer at all.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "features/utilities/dialler.h"
#include "support/pty_pair.h"

namespace {

using Dialler = PtyTest;

} // namespace

// Digits, spaces and - ( ) , # * + P W T pass; an empty number, dashes alone and anything that
// could carry another modem command (;, H, CR, LF, &, letters such as ATZ) are refused.
TEST(DiallerNumbers, OnlyDiallingCharactersPass) {
    struct Case {
        const char* number;
        bool ok;
    };
    const Case cases[] = {
        {"555-1234", true},   {"(01) 234 567", true},
        {"9,,0123#*", true},  {"+44 20 7946 0000", true},
        {"P123W456T", true},  {"", false},
        {"---", false},       {"555;H", false},
        {"555\rATH", false},  {"555&F", false},
        {"5551234\n", false}, {"555 ATZ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(features::DiallableNumber(c.number), c.ok) << c.number;
}

// The answer is the modem's result line with the echo and empty lines passed over; BUSY or NO
// CARRIER still count as DialAnswered.
TEST_F(Dialler, SendsTheCommandAndReadsTheResult) {
    struct Case {
        const char* number;
        std::string modem; // what the modem answers, echo included
        std::string result;
    };
    const Case cases[] = {
        {"555-1234", "ATDT555-1234\r\r\nCONNECT 2400\r\n", "CONNECT 2400"},
        {"0123", "\r\nBUSY\r\n", "BUSY"},
        {"0123", "\r\nNO CARRIER\r\n", "NO CARRIER"},
        {"0123", "NO DIALTONE\r\n", "NO DIALTONE"},
        {"0123", "OK\r\n", "OK"},
    };
    for (const auto& c : cases) {
        const std::string command = "ATDT" + std::string(c.number) + "\r";
        std::string sent;
        // The modem thread reads exactly the command's length and only then replies, so Dial finds
        // the reply waiting; it is joined before sent is checked.
        std::thread modem([&] {
            sent = pty.Receive(command.size());
            pty.Send(c.modem);
        });
        std::string answer;
        const int rc = features::Dial(0, 0xE3, c.number, answer, 3000);
        modem.join();
        EXPECT_EQ(sent, command);
        EXPECT_EQ(rc, features::DialAnswered) << c.number;
        EXPECT_EQ(answer, c.result) << c.number;
    }
    // Hanging up sends "ATH\r", four bytes, and reads the result the same way.
    std::string sent;
    std::thread modem([&] {
        sent = pty.Receive(4);
        pty.Send("OK\r\n");
    });
    std::string answer;
    EXPECT_EQ(features::HangUp(0, 0xE3, answer, 3000), features::DialAnswered);
    modem.join();
    EXPECT_EQ(sent, "ATH\r");
    EXPECT_EQ(answer, "OK");
}

TEST_F(Dialler, RefusedNumbersSendNothing) {
    // Starts as "old" to show that a refused number still clears the answer.
    std::string answer = "old";
    EXPECT_EQ(features::Dial(0, 0xE3, "555;ATH", answer, 100), features::DialRefused);
    EXPECT_TRUE(answer.empty());
    char b = 0;
    EXPECT_EQ(::read(pty.master, &b, 1), -1); // nothing went out
}

// With 50 ms and no reply, the answer stays empty.
TEST_F(Dialler, NoAnswerEndsWhenTheTimeIsUp) {
    std::string answer;
    EXPECT_EQ(features::Dial(1, 0xE3, "0123", answer, 50), features::DialNoAnswer);
    EXPECT_TRUE(answer.empty());
}

// A stop that says so ends the wait at once: the command went out, no answer
// is taken.
TEST_F(Dialler, TheCallersStopEndsTheWait) {
    // Static because a lambda without captures can still reach it; reset so that the count starts
    // at zero.
    static int asked = 0;
    asked = 0;
    std::string answer = "old";
    // The stop is asked again while waiting and says yes on its third call, long before the 60000
    // ms are up; the nine bytes of "ATDT0123\r" must already be out.
    const int rc = features::Dial(0, 0xE3, "0123", answer, 60000, [] { return ++asked >= 3; });
    EXPECT_EQ(rc, features::DialStopped);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(answer.empty());
    EXPECT_EQ(pty.Receive(9), "ATDT0123\r");
}
