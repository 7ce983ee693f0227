// The mail lists and the poll: list names, counts of lists that are missing,
// cut short or no files at all, the title bar redrawn when the count
// changes, the beeps of new mail and new messages, and messages kept until
// they have been shown.
#include <filesystem>
#include <string>

#include "network/network_fixture.h"
#include "screen/clock_state.h"
#include "screen/layout.h"
#include "support/screen_pixels.h"
#include "ui/dialog.h"

namespace nettest {

namespace {

std::string Records(int n) {
    return std::string(static_cast<std::size_t>(n) * network::MailRecordSize, 'm');
}

// The envelope and count at the left of the title bar.
std::vector<std::uint8_t> Envelope() {
    return testsupport::Region(0, 0, 6 * 8, screen::ScreenLayout.TitleBarHeight - 3);
}

} // namespace

class Mail : public NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        std::filesystem::create_directories(drive.Host("MAIL"));
        UseMail();
    }
    // ANN's mail in C:\MAIL, in network mode (again after the network or the
    // screen started, which reset them).
    void UseMail() {
        screen::Settings.MailDirectory = "C:\\MAIL";
        session::State.NetworkMode = true;
        network::State.UserName = "ANN";
    }
};

TEST_F(Mail, ListNamesTakeEightCharactersOfTheName) {
    EXPECT_EQ(network::MailListName("ANN").view(), "C:\\MAIL\\ANN.LST");
    EXPECT_EQ(network::MailListName("LONGNAME1").view(), "C:\\MAIL\\LONGNAME.LST");
    screen::Settings.MailDirectory = "C:\\";
    EXPECT_EQ(network::MailListName("ANN").view(), "C:\\ANN.LST");
    screen::Settings.MailDirectory.clear();
    EXPECT_EQ(network::MailListName("ANN").view(), "ANN.LST");
}

TEST_F(Mail, CountsWholeRecordsOfWhateverIsThere) {
    struct Case {
        const char* name;
        std::string contents; // "dir": a directory
        int count;
    };
    const Case cases[] = {
        {"three", Records(3), 3},
        {"empty", "", 0},
        {"cut short", Records(3).substr(0, 452), 2},
        {"a byte over", Records(2) + "x", 2},
        {"one byte", "x", 0},
        {"a directory", "dir", 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(drive.Host("MAIL/ANN.LST"));
        if (c.contents == "dir")
            std::filesystem::create_directory(drive.Host("MAIL/ANN.LST"));
        else
            drive.Write("MAIL/ANN.LST", c.contents);
        EXPECT_EQ(network::CountMail(), c.count) << c.name;
        EXPECT_FALSE(network::State.MailList.Open) << c.name;
    }
    // Users sharing the first eight characters share a list.
    drive.Write("MAIL/LONGNAME.LST", Records(4));
    network::State.UserName = "LONGNAME1";
    EXPECT_EQ(network::CountMail(), 4);
}

TEST_F(Mail, AMissingListIsCreatedEmpty) {
    std::filesystem::remove_all(drive.Host("MAIL/ANN.LST"));
    EXPECT_EQ(network::CountMail(), 0);
    EXPECT_TRUE(drive.Exists("MAIL/ANN.LST"));
    EXPECT_EQ(drive.Read("MAIL/ANN.LST"), "");
    // A mail directory that does not exist: no count and no message.
    screen::Settings.MailDirectory = "C:\\NOMAIL";
    EXPECT_EQ(network::CountMail(), 0);
    EXPECT_EQ(network::OpenMailList("ANN"), result::PathNotFound);
    EXPECT_FALSE(network::State.MailList.Open);
    // Only network mode counts; without a name there is no list.
    screen::Settings.MailDirectory = "C:\\MAIL";
    drive.Write("MAIL/ANN.LST", Records(2));
    network::ReadMailCount();
    EXPECT_EQ(session::State.MailCount, 2);
    session::State.NetworkMode = false;
    network::ReadMailCount();
    EXPECT_EQ(session::State.MailCount, 0);
    network::State.UserName.clear();
    EXPECT_EQ(network::CountMail(), 0);
    EXPECT_FALSE(drive.Exists("MAIL/.LST"));
}

TEST_F(Mail, OpenAndCloseForTheMailFeature) {
    ASSERT_EQ(network::OpenMailList("BOB"), 0);
    EXPECT_TRUE(network::State.MailList.Open);
    ASSERT_EQ(dos::Write(network::State.MailList.Handle, Records(1).data(), 151), 0);
    EXPECT_EQ(network::CloseMailList(), 0);
    EXPECT_FALSE(network::State.MailList.Open);
    EXPECT_EQ(network::CloseMailList(), dos::InvalidHandle);
    EXPECT_EQ(drive.Read("MAIL/BOB.LST").size(), 151u);
}

TEST_F(Mail, PollRedrawsTheTitleBarAndBeepsForNewMail) {
    Network("none");
    Screen();
    UseMail();
    const auto none = Envelope();
    struct Step {
        const char* name;
        int records;
        bool blankInhibit;
        bool beepSetting;
        int beeps;
        bool envelope;
    };
    const Step steps[] = {
        {"new mail", 3, false, true, 2, true},
        {"no change", 3, false, true, 0, true},
        {"fewer: redrawn, no beep", 1, false, true, 0, true},
        {"none left", 0, false, true, 0, false},
        {"more, BEEP off", 2, false, false, 0, true},
        {"while the blanker may not run: no redraw", 0, true, true, 0, true},
    };
    testsupport::MarkBeeps();
    for (const Step& s : steps) {
        drive.Write("MAIL/ANN.LST", Records(s.records));
        screen::Clock.BlankInhibit = s.blankInhibit;
        screen::Settings.BeepOnMail = s.beepSetting;
        network::PollMail();
        EXPECT_EQ(session::State.MailCount, s.records) << s.name;
        EXPECT_EQ(Beeps(), s.beeps) << s.name;
        EXPECT_EQ(Envelope() != none, s.envelope) << s.name;
    }
    screen::Clock.BlankInhibit = false;
}

TEST_F(Mail, AMessageIsKeptUntilShownAndTheNextWaits) {
    Network("netware");
    ASSERT_TRUE(network::NetworkStart("ANN"));
    Screen();
    UseMail();
    std::array<std::uint8_t, 256> results{};
    const std::uint8_t to[] = {1, 1};
    network::SendBroadcast("First", to, results);
    network::SendBroadcast("Second", to, results);
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 0);
    testsupport::MarkBeeps();

    EXPECT_TRUE(network::NetworkCheck());
    EXPECT_EQ(network::State.PendingMessage.view(), "First");
    EXPECT_EQ(Beeps(), 2);
    // Not shown yet (a dialog was open): the next poll keeps it.
    EXPECT_TRUE(network::NetworkCheck());
    EXPECT_EQ(network::State.PendingMessage.view(), "First");
    EXPECT_EQ(Beeps(), 0);
    network::State.PendingMessage.clear(); // shown
    EXPECT_TRUE(network::NetworkCheck());
    EXPECT_EQ(network::State.PendingMessage.view(), "Second");
    EXPECT_EQ(Beeps(), 2);
    network::State.PendingMessage.clear();
    EXPECT_FALSE(network::NetworkCheck());
    EXPECT_EQ(Beeps(), 0);

    // With CHECKMAIL off nothing is fetched.
    network::SendBroadcast("Third", to, results);
    screen::Settings.CheckMail = false;
    EXPECT_FALSE(network::NetworkCheck());
    screen::Settings.CheckMail = true;
    EXPECT_TRUE(network::NetworkCheck());
    EXPECT_EQ(network::State.PendingMessage.view(), "Third");
}

} // namespace nettest
