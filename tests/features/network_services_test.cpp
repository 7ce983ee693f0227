// The services of network mode: the user name asked for (and refused when it
// cannot name a file), the network message shown and taken, the mail notice,
// and the edit lock beside a shared menu.
#include "service_screen.h"

#include <sys/wait.h>
#include <unistd.h>

#include "common/session.h"
#include "network/network.h"
#include "platform/graph/graph.h"
#include "platform/net/net.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "support/headless_screen.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

// TearDown clears the network state, the mail count and the user name, and restarts the net layer
// after TS_MACHINE is removed, so the WS1 machine name that MenuLock sets does not reach the next
// test.
class NetworkServices : public ServiceScreen {
  protected:
    void TearDown() override {
        network::ResetState();
        session::State.MailCount = 0;
        startup::State.UserName.clear();
        net::Shutdown();
        // The variable goes before net::Init runs again, because Init takes the machine name from
        // it, as MenuLock::Begin shows.
        unsetenv("TS_MACHINE");
        net::Init();
        ServiceScreen::TearDown();
    }
};

std::string ThisHost() {
    // The buffer is zeroed and one byte is kept back from gethostname, so even a cut-off host name
    // ends in a zero.
    char buf[256] = {};
    gethostname(buf, sizeof buf - 1);
    return buf;
}

} // namespace

TEST_F(NetworkServices, UserNameRefusedUntilItCanNameAFile) {
    // The first name is refused with a message, the second Enter dismisses it, the dialog comes
    // back, and "bob" is then taken in capitals.
    Start({"type ..\\x", "key Enter", "key Enter", "type bob", "key Enter"});
    auto page = Screen();
    features::AskUserName();
    EXPECT_EQ(startup::State.UserName.view(), "BOB");
    EXPECT_EQ(Beeps(), 1); // the refusal
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(SamePixels(Screen(), page));
}

TEST_F(NetworkServices, UserNameEscLeavesItEmpty) {
    Start({"type ann", "key Esc"});
    features::AskUserName();
    EXPECT_TRUE(startup::State.UserName.empty());
}

// Before the settings are read there is no screen yet: the question opens
// one of its own and closes it again.
TEST_F(NetworkServices, UserNameAskedBeforeTheScreenExists) {
    Start({"type carol", "key Enter"});
    // With the headless screen closed and no driver or mode set, AskUserName finds no screen and
    // must open and close one of its own.
    testsupport::CloseHeadlessGraph();
    startup::State.GraphDriver = 0;
    startup::State.GraphMode = 0;
    features::AskUserName();
    EXPECT_EQ(startup::State.UserName.view(), "CAROL");
    EXPECT_FALSE(graph::GraphActive());
}

TEST_F(NetworkServices, MessageShownWithItsSenderAndTaken) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        const char* sender;
        std::string text;
        std::string texts; // of the box's controls
    };
    const std::string longText = "The server goes down at noon for an hour; please save your work "
                                 "and leave.";
    // A NetWare message has no sender and gets a general heading, while a LANtastic one names its
    // sender; the long text is wrapped at a word into two lines so the box stays within 640
    // pixels.
    const Case cases[] = {
        {"NetWare", network::KindNetWare, "", "Lunch at noon",
         "!\nNetwork message:\nLunch at noon\n\nENTER=Ok\n"},
        {"LANtastic", network::KindLantastic, "WS1", "Meeting at 3",
         "!\nMessage from WS1:\nMeeting at 3\n\nENTER=Ok\n"},
        {"two lines", network::KindNetWare, "", longText,
         "!\nNetwork message:\nThe server goes down at noon for an hour; please save your\n"
         "work and leave.\nENTER=Ok\n"},
    };
    for (const Case& c : cases) {
        Start({"key Enter"});
        auto page = Screen();
        network::State.NetworkKind = c.kind;
        network::State.MessageSender = c.sender;
        network::State.PendingMessage = c.text;
        features::ShowNetworkMessage();
        EXPECT_EQ(DialogTexts(), c.texts) << c.name;
        EXPECT_TRUE(network::State.PendingMessage.empty()) << c.name;
        EXPECT_FALSE(ui::Dialog.DialogOpen) << c.name;
        EXPECT_LE(ui::Dialog.DialogW, 640) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name; // the poll has beeped already
        EXPECT_TRUE(SamePixels(Screen(), page)) << c.name;
        TearDown();
    }
}

TEST_F(NetworkServices, MailNoticeCountsTheEntries) {
    // One entry is counted in the singular and more in the plural.
    for (int count : {1, 3}) {
        Start({"key Enter"});
        session::State.MailCount = count;
        features::MailNotice();
        EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), count == 1
                                                          ? "You have 1 mail entry waiting."
                                                          : "You have 3 mail entries waiting.");
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        TearDown();
    }
}

// Begin gives this machine the name WS1 through TS_MACHINE and a net restart, turns network mode
// on and makes ANN the user, so a lock written here starts "ANN\r\nWS1\r\n".
class MenuLock : public NetworkServices {
  protected:
    void Begin(const std::vector<std::string>& script) {
        Start(script);
        setenv("TS_MACHINE", "WS1", 1);
        net::Init();
        session::State.NetworkMode = true;
        startup::State.UserName = "ANN";
    }
    // The lock text is four CRLF lines: the user, a machine name of WS2, this host and a process
    // id; whether that process runs decides if the lock is live or stale.
    std::string Lock(const std::string& user, const std::string& pid) {
        return user + "\r\nWS2\r\n" + ThisHost() + "\r\n" + pid + "\r\n";
    }
};

TEST_F(MenuLock, OneUserEditsAtATime) {
    Begin({});
    EXPECT_TRUE(features::BeginMenuEdit("C:\\MENU\\MAIN.MNU", 1));
    EXPECT_EQ(drive.Read("MENU/MAIN.LCK").substr(0, 10), "ANN\r\nWS1\r\n");
    features::EndMenuEdit("C:\\MENU\\MAIN.MNU", 1);
    EXPECT_FALSE(drive.Exists("MENU/MAIN.LCK"));
    // A menu whose own extension is LCK.
    EXPECT_TRUE(features::BeginMenuEdit("C:\\MENU\\ODD.LCK", 1));
    EXPECT_TRUE(drive.Exists("MENU/ODD.LK$"));
    features::EndMenuEdit("C:\\MENU\\ODD.LCK", 1);
    // A single user has nothing to lock.
    session::State.NetworkMode = false;
    EXPECT_TRUE(features::BeginMenuEdit("C:\\MENU\\MAIN.MNU", 1));
    EXPECT_FALSE(drive.Exists("MENU/MAIN.LCK"));
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(MenuLock, AnotherUserEditingIsNamed) {
    Begin({"key Enter"});
    // The parent of the test process is running, so BOB's lock counts as live and cannot be taken
    // over.
    const std::string bob = Lock("BOB", std::to_string(getppid())); // a process that runs
    drive.Write("MENU/MAIN.LCK", bob);
    EXPECT_FALSE(features::BeginMenuEdit("C:\\MENU\\MAIN.MNU", 1));
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(),
              "BOB is editing this menu. Please try again later.");
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(drive.Read("MENU/MAIN.LCK"), bob);
    // Done of this user does not remove another's lock.
    features::EndMenuEdit("C:\\MENU\\MAIN.MNU", 1);
    EXPECT_EQ(drive.Read("MENU/MAIN.LCK"), bob);
}

TEST_F(MenuLock, AStaleLockIsTakenOverAfterAYes) {
    // The child exits at once and is reaped, so its id names no running process and BOB's lock is
    // stale.
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    const std::string stale = Lock("BOB", std::to_string(pid));
    // Esc answers the first take-over question with No and Enter answers the second with Yes.
    Begin({"key Esc", "key Enter"});
    drive.Write("MENU/MAIN.LCK", stale);
    EXPECT_FALSE(features::BeginMenuEdit("C:\\MENU\\MAIN.MNU", 1)); // No
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(),
              "BOB left this menu locked. Take over the editing?");
    EXPECT_EQ(drive.Read("MENU/MAIN.LCK"), stale);
    EXPECT_TRUE(features::BeginMenuEdit("C:\\MENU\\MAIN.MNU", 1)); // Yes
    EXPECT_EQ(drive.Read("MENU/MAIN.LCK").substr(0, 5), "ANN\r\n");
    EXPECT_FALSE(ui::Dialog.DialogOpen);
}

TEST_F(MenuLock, ALockThatCannotBeMadeRefusesTheEditing) {
    Begin({"key Enter"});
    // A lock in a directory that does not exist cannot be written; the message gives the reason
    // after the colon and the editing is refused.
    EXPECT_FALSE(features::BeginMenuEdit("C:\\NODIR\\MAIN.MNU", 1));
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(),
              "The menu cannot be locked for editing: Path does NOT exist.");
}
