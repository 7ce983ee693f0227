// Network mode with several users on one machine: real programs with
// different user names sharing one menu, messages sent with tsend, mail
// lists, the message settings put back at every end, and the per-user files
// through tools/tnet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/session.h"
#include "network/network.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "startup/services.h"
#include "support/input_script.h"
#include "support/menu_screen.h"
#include "support/network_drive.h"
#include "support/picture_text.h"
#include "support/screen_pixels.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace fs = std::filesystem;

namespace {

class NetworkE2E : public ::testing::Test, protected NetworkDrive {
  protected:
    void SetUp() override {
        Write("TS.MNU", MenuFile({{'A', 14, "echo a"}}));
        BackDate("TS.MNU");
        fs::create_directories(Host("MAIL"));
        for (const char* u : {"ANN", "BOB", "CAROL"})
            User(u);
    }
};

// The page area of a snapshot (palette colours as RGB).
bool SamePage(const Picture& a, const Picture& b) {
    const auto l = screen::ComputeScreenLayout(639, 479);
    return a.width == 640 && b.width == 640 &&
           a.SameIn(b, l.PageX, l.PageY, l.PageX + l.PageWidth - 1, l.PageY + l.PageHeight - 1);
}

// The title bar (no clock there; nobody of these has mail).
bool SameTitle(const Picture& a, const Picture& b) {
    return a.width == 640 && b.width == 640 &&
           a.SameIn(b, 0, 0, 639, screen::ComputeScreenLayout(639, 479).TitleBarHeight - 3);
}

// What a message box shows, drawn here by show: its inner rectangle in
// picture.
struct Box {
    int x1, y1, x2, y2;
};
Box ExpectedMessageBox(const fs::path& dir, const std::function<void()>& show, Picture& picture) {
    testsupport::UseInputScript(dir / "expected.txt",
                                {"snapshot " + (dir / "expected.png").string(), "key Enter"});
    EXPECT_TRUE(testsupport::OpenRunScreen("2026-03-02 09:15:00"));
    show();
    const auto& d = ui::Dialog;
    Box box{d.DialogX, d.DialogY, d.DialogX + d.DialogW - 1, d.DialogY + d.DialogH - 1};
    testsupport::CloseRunScreen();
    network::ResetState();
    picture.Load(dir / "expected.png");
    return box;
}

} // namespace

// While one user edits the shared menu another is told who edits it and
// stays in run mode; when the editor's Done saves the menu, the other's
// program says so and loads it within the poll interval; the lock goes with
// Done.
TEST_F(NetworkE2E, OneMenuForTwoUsers) {
    // BOB hears the notices: the refused Modify's and the change's.
    User("BOB", "SOUND=Yes\r\n");
    // ANN gives the page a new title and moves the item 8 pixels right, then
    // saves with Done some seconds later.
    Running& ann = Start("ANN",
                         "wait 1500\nkey Alt-M\nwait 300\nkey Alt-T\nkey Ctrl-End\n"
                         "type Team Menu\nkey Enter\nkey A\nkey Right\nwait 8000\nkey Esc\n"
                         "wait 500\nkey Alt-X\n",
                         "WS1");
    ASSERT_TRUE(WaitFor(Host("TS.LCK")));
    EXPECT_EQ(Read("TS.LCK").substr(0, 10), "ANN\r\nWS1\r\n");
    // BOB's Modify is refused with a message naming ANN (Enter reads it); in
    // run mode Alt-X then ends the program, which in modify mode it would not.
    Running& bob = Start("BOB",
                         "wait 1000\nkey Alt-M\nwait 300\nsnapshot locked.png\nkey Enter\n"
                         "wait 20000\nsnapshot reloaded.png\nkey Alt-X\n",
                         "WS2");
    RunResult a = Finish(ann);
    RunResult b = Finish(bob);
    EXPECT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_FALSE(Exists("TS.LCK"));
    // The editor's save: all forty pages, the first with the new title; the
    // item moved right onto the next line of the 8-pixel grid.
    std::string pages = "40\r\nTeam Menu\r\n";
    for (int p = 2; p <= 40; ++p)
        pages += "Untitled\r\n";
    std::string saved = MenuFile({{'A', 14, "echo a"}});
    const std::string one = "1\r\nShared Menu\r\n";
    saved.replace(saved.find(one), one.size(), pages);
    saved.replace(saved.find(" 20 20 "), 7, " 20 24 ");
    EXPECT_EQ(Read("TS.MNU"), saved);
    // The refusal's beep and the change notice's.
    EXPECT_EQ(Beeps("BOB"), 2);

    Picture expected;
    Box box = ExpectedMessageBox(
        root, [] { ui::ShowMessage("ANN is editing this menu. Please try again later."); },
        expected);
    EXPECT_TRUE(Shot("locked.png").SameIn(expected, box.x1, box.y1, box.x2, box.y2));

    // BOB shows the saved menu: the same title and page as a program that
    // loads it.
    ASSERT_EQ(RunUser("CAROL", "wait 500\nsnapshot fresh.png\nkey Alt-X\n", "WS3").status, 0);
    EXPECT_TRUE(SamePage(Shot("reloaded.png"), Shot("fresh.png")));
    EXPECT_TRUE(SameTitle(Shot("reloaded.png"), Shot("fresh.png")));
    Write("TS.MNU", MenuFile({{'A', 14, "echo a"}}));
    ASSERT_EQ(RunUser("CAROL", "wait 500\nsnapshot old.png\nkey Alt-X\n", "WS3").status, 0);
    EXPECT_FALSE(SamePage(Shot("reloaded.png"), Shot("old.png")));
    EXPECT_FALSE(SameTitle(Shot("reloaded.png"), Shot("old.png")));
}

// A message sent to a user appears in that user's program with two beeps
// (BEEP on, SOUND off), with its sender for LANtastic; it is taken once.
TEST_F(NetworkE2E, MessagesToAUserAppearWithTwoBeeps) {
    struct Case {
        const char* network;
        std::vector<std::string> tsend;
        std::uint8_t kind;
        const char* sender;
    };
    const Case cases[] = {
        {"netware", {"-u", "bob", "Lunch at noon"}, network::KindNetWare, ""},
        {"lantastic", {"-m", "ws2", "Lunch at noon"}, network::KindLantastic, "CONSOLE"},
    };
    for (const Case& c : cases) {
        network = c.network;
        fs::remove(Host("MAIL/BOB.LST"));
        // The check comes every five seconds, and up to ten around the turn
        // of a minute.
        Running& bob = Start(
            "BOB", "wait 13000\nsnapshot message.png\nkey Enter\nwait 300\nkey Alt-X\n", "WS2");
        ASSERT_TRUE(WaitFor(Host("MAIL/BOB.LST"))) << c.network;
        Pause(500);
        RunResult sent = Tsend(c.tsend);
        EXPECT_EQ(sent.status, 0) << c.network << sent.out;
        RunResult b = Finish(bob);
        EXPECT_EQ(b.status, 0) << c.network;
        EXPECT_EQ(Beeps("BOB"), 2) << c.network;

        Picture expected;
        Box box = ExpectedMessageBox(
            root,
            [&c] {
                network::State.NetworkKind = c.kind;
                network::State.MessageSender = c.sender;
                network::State.PendingMessage = "Lunch at noon";
                features::ShowNetworkMessage();
            },
            expected);
        EXPECT_TRUE(Shot("message.png").SameIn(expected, box.x1, box.y1, box.x2, box.y2))
            << c.network;
    }
    // Nobody of that name: tsend says so.
    network = "netware";
    RunResult r = Tsend({"-u", "NOBODY", "hello"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Tsend({"-x"}).status, 2);
}

// Three records in the user's mail list: the notice at the start, 3 in the
// envelope, and a click on the envelope opens the mail (three damaged
// entries), where a click beside it does nothing.
TEST_F(NetworkE2E, ThreeMailEntriesShowThreeInTheEnvelope) {
    Write("MAIL/ANN.LST", std::string(3 * 151, 'm'));
    User("ANN", "SOUND=Yes\r\n");
    RunResult r =
        RunUser("ANN",
                "wait 100\nsnapshot notice.png\nkey Enter\nwait 100\nsnapshot envelope.png\n"
                "click 300 8\nwait 100\nsnapshot beside.png\nclick 16 8\nwait 100\n"
                "snapshot mail.png\nkey Alt-D\nwait 100\nkey Alt-X\n",
                "WS1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Beeps("ANN"), 1); // the notice's
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("beside.png"), "(damaged entry)"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("mail.png"), "(damaged entry)"));

    // The envelope and the count as the title bar draws them.
    ASSERT_TRUE(testsupport::OpenRunScreen("2026-03-02 09:15:00"));
    session::State.NetworkMode = true;
    session::State.MailCount = 3;
    screen::DrawTitleBar();
    testsupport::SaveSnapshot(root, "expected");
    const int bottom = screen::ScreenLayout.TitleBarHeight - 3;
    testsupport::CloseRunScreen();
    session::Reset();
    EXPECT_TRUE(Shot("envelope.png").SameIn(Shot("expected.png"), 0, 0, 47, bottom));
    EXPECT_FALSE(Shot("notice.png").SameIn(Shot("envelope.png"), 0, 0, 639, 479));
}

// The message settings the user had are back after every end: Quit, a
// launch, a start refused for a name that names no file.
TEST_F(NetworkE2E, MessageSettingsAreRestoredAtEveryEnd) {
    Write("NET/NETWARE/USERS/ANN.MOD", "1\n");
    Write("NET/LANTASTIC/WS1.FLG", "1\n");
    for (const char* net : {"netware", "lantastic"}) {
        network = net;
        EXPECT_EQ(RunUser("ANN", "wait 100\nkey Alt-X\n", "WS1").status, 0) << net;
        EXPECT_EQ(RunUser("ANN", "", "WS1", {"..\\X"}).status, 0) << net;
    }
    EXPECT_EQ(Read("NET/NETWARE/USERS/ANN.MOD"), "1\n");
    EXPECT_EQ(Read("NET/LANTASTIC/WS1.FLG"), "1\n");

    // Before a launched program runs, through tnet.
    network = "netware";
    Write("TS.MNU", MenuFile({{'M', 14, "cat NET/NETWARE/USERS/ANN.MOD > MODE.TXT"}}));
    auto env = Env("ANN", "WS1", true);
    testsupport::WriteScriptFile(Host("ANN.txt"), "key M\nwait 100\nkey Alt-X\n");
    env["TS_BUILD"] = TS_BINARY_DIR;
    env.erase("TS_NETUSER");
    RunResult r = RunProgram(std::string(TS_SOURCE_DIR) + "/tools/tnet", root, {"ann"}, env);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("MODE.TXT"), "1\n");
}

// Through tools/tnet each user runs with the settings and the launch file of
// their own name, logged in to the network under it.
TEST_F(NetworkE2E, EachUserHasOwnSettingsAndLaunchFile) {
    for (const char* u : {"ANN", "BOB"}) {
        std::string menu = std::string(u) + ".MNU";
        Write(menu, MenuFile({{'W', 14, std::string("echo ") + u + " > WHO.TXT"}}));
        User(u, std::string("MENUFILE=C:\\") + menu + "\r\n");
    }
    for (const char* u : {"ann", "bob"}) {
        auto env = Env("X", "WS1", true);
        env.erase("TS_NETUSER");
        env["TS_INPUT"] = Host("script.txt").string();
        env["TS_BUILD"] = TS_BINARY_DIR;
        testsupport::WriteScriptFile(Host("script.txt"), "key W\nwait 100\nkey Alt-X\n");
        RunResult r = RunProgram(std::string(TS_SOURCE_DIR) + "/tools/tnet", root, {u}, env);
        EXPECT_EQ(r.status, 0) << u;
        std::string upper = screen::UpperCase(u).str();
        EXPECT_EQ(Read("WHO.TXT"), upper + "\n");
        EXPECT_NE(Read(upper + ".INF").find("PAGE=1"), std::string::npos);
        EXPECT_FALSE(Exists(upper + ".BAT"));                       // run, once
        EXPECT_TRUE(Exists("NET/NETWARE/USERS/" + upper + ".MOD")); // logged in as the user
    }
    EXPECT_FALSE(Exists("TS.INF"));
    EXPECT_FALSE(Exists("TS_APP.BAT"));
}
