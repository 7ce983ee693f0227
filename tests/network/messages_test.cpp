// Network messages: LANtastic messages with their sender and without the
// zero bytes inside them, NetWare broadcasts and their results, the
// connection of a user.
#include <array>

#include "network/network_fixture.h"

namespace nettest {

// The fixture adds nothing to NetworkTest; each test chooses its network and station through
// Network().
class Messages : public NetworkTest {};

// BOB starts at WS2 first, ANN sends from WS1, then BOB's station is set up again and reads what
// waits. The spool directory outlives each Network() call. The lower-case machine name "ws2" still
// reaches WS2.
TEST_F(Messages, LanMessagesArriveOnceWithTheirSender) {
    Network("lantastic", "BOB", "WS2");
    ASSERT_TRUE(network::NetworkStart("BOB"));
    Network("lantastic", "ANN", "WS1");
    ASSERT_TRUE(network::NetworkStart("ANN"));
    network::SendLanMessage("ws2", std::string("Room ") + '\0' + "4" + std::string(90, '!'));
    network::SendLanMessage("WS2", "Second");

    Network("lantastic", "BOB", "WS2");
    ASSERT_TRUE(network::NetworkStart("BOB"));
    PromptText text = "unchanged";
    Text<16> sender = "unchanged";
    network::ReceiveLanMessage(text, sender);
    // The zero byte inside is dropped; the text was cut to 80 when sent.
    EXPECT_EQ(text.view(), "Room 4" + std::string(73, '!'));
    EXPECT_EQ(sender.view(), "WS1");
    network::ReceiveLanMessage(text, sender);
    EXPECT_EQ(text.view(), "Second");
    // Nothing waits: both stay as they were.
    text = "kept";
    sender = "kept too";
    network::ReceiveLanMessage(text, sender);
    EXPECT_EQ(text.view(), "kept");
    EXPECT_EQ(sender.view(), "kept too");
}

// A poll needs network mode and a user name. It moves the waiting message into PendingMessage and
// the sending machine's name into MessageSender.
TEST_F(Messages, PollTakesLanMessagesWithTheSender) {
    session::State.NetworkMode = true;
    Network("lantastic", "BOB", "WS2");
    ASSERT_TRUE(network::NetworkStart("BOB"));
    Network("lantastic", "ANN", "WS1");
    network::SendLanMessage("WS2", "Hello Bob");
    Network("lantastic", "BOB", "WS2");
    ASSERT_TRUE(network::NetworkStart("BOB"));
    network::State.UserName = "BOB";
    network::PollMail();
    EXPECT_EQ(network::State.PendingMessage.view(), "Hello Bob");
    EXPECT_EQ(network::State.MessageSender.view(), "WS1");
}

TEST_F(Messages, BroadcastsToUsersByTheirConnections) {
    Network("netware", "ANN");
    ASSERT_TRUE(network::NetworkStart("ANN")); // connection 1
    spool.Write("NETWARE/CONN/4", "BOB\nOTHERHOST\n1\n");
    spool.Write("NETWARE/CONN/6", "BOB\nOTHERHOST\n2\n");
    // The search runs from the first number up to 250, ignores case and returns the first matching
    // connection, or 0. Starting at 5 skips 4 and finds 6, starting at 7 finds nothing, and a
    // 60-character name matches nothing.
    EXPECT_EQ(network::FindUserConnection(1, 250, "bob"), 4);
    EXPECT_EQ(network::FindUserConnection(5, 250, "BOB"), 6);
    EXPECT_EQ(network::FindUserConnection(7, 250, "BOB"), 0);
    EXPECT_EQ(network::FindUserConnection(1, 250, "NOBODY"), 0);
    EXPECT_EQ(network::FindUserConnection(1, 250, std::string(60, 'B')), 0);

    std::array<std::uint8_t, 256> results{};
    const std::uint8_t to[] = {3, 4, 5, 1};
    // The first byte of "to" counts the connections that follow (4, 5 and 1). The results repeat
    // that count, then hold one code per connection: 0 for 4 and for ANN's own 1, 0xFD for 5,
    // which has no file.
    network::SendBroadcast(std::string(70, 'x'), to, results);
    EXPECT_EQ(results[0], 3);
    EXPECT_EQ(results[1], 0x00);
    EXPECT_EQ(results[2], 0xFD); // no such connection
    EXPECT_EQ(results[3], 0x00);
    PromptText text = "old";
    network::GetBroadcast(text);
    // ANN, at connection 1, receives the 70-character broadcast cut to 55 characters. The next
    // call finds nothing waiting and leaves the text empty.
    EXPECT_EQ(text.view(), std::string(55, 'x'));
    network::GetBroadcast(text);
    EXPECT_TRUE(text.empty());
}

} // namespace nettest
