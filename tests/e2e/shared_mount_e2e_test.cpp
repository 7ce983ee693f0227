// Users on two hosts: the shared directory is a network file system mounted
// on each host (here twice over sshfs from an SSH server on the loopback
// address), with one program on each mount. The edit lock, the menu change,
// messages both ways and the mail count pass between them, and nothing is
// lost. Skipped where FUSE, sshfs or the SSH server are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/session.h"
#include "network/network.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "startup/services.h"
#include "support/menu_screen.h"
#include "support/network_drive.h"
#include "support/screen_pixels.h"
#include "support/sshfs_share.h"
#include "ui/dialog.h"

namespace fs = std::filesystem;

namespace {

using Item = NetworkDrive::Item;

// A program of a user on one host: drive C: and the spool on that host's
// mount, its script, snapshots and speaker log in the local folder.
struct HostUser {
    std::string name, machine;
    fs::path mount, local;
};

std::map<std::string, std::string> HostEnv(const HostUser& u, bool virtualClock) {
    std::map<std::string, std::string> env = {
        {"TS_DRIVES", "C=" + u.mount.string()},
        {"TS_NETWORK", "netware"},
        {"TS_NETDIR", (u.mount / "NET").string()},
        {"TS_NETUSER", u.name},
        {"TS_MACHINE", u.machine},
        {"TS_INPUT", (u.local / (u.name + ".txt")).string()},
        {"TS_SNAPSHOT", (u.local / (u.name + ".png")).string()},
        {"TS_SPEAKER_LOG", (u.local / (u.name + ".log")).string()},
    };
    if (virtualClock) env["TS_CLOCK"] = "2026-03-02 09:15:00";
    return env;
}

Running StartOn(const HostUser& u, const std::string& script, bool virtualClock = false) {
    testsupport::WriteScriptFile(u.local / (u.name + ".txt"), script);
    return StartProgram(std::string(TS_BINARY_DIR) + "/tessaron", u.mount, {"/N", u.name},
                        HostEnv(u, virtualClock), "", u.name);
}

RunResult TsendOn(const fs::path& mount, const std::vector<std::string>& args) {
    return RunProgram(std::string(TS_BINARY_DIR) + "/tsend", mount, args,
                      {{"TS_NETWORK", "netware"}, {"TS_NETDIR", (mount / "NET").string()}});
}

Picture Load(const fs::path& file) {
    Picture p;
    p.Load(file);
    return p;
}

// The message box as the program draws it for text: the picture and the
// box's inner rectangle.
bool ShowsMessage(const fs::path& shot, const fs::path& dir, const std::string& text) {
    testsupport::UseInputScript(dir / "expected.txt",
                                {"snapshot " + (dir / "expected.png").string(), "key Enter"});
    EXPECT_TRUE(testsupport::OpenRunScreen("2026-03-02 09:15:00"));
    network::State.NetworkKind = network::KindNetWare;
    network::State.PendingMessage = text;
    features::ShowNetworkMessage();
    const auto d = ui::Dialog;
    testsupport::CloseRunScreen();
    network::ResetState();
    return Load(shot).SameIn(Load(dir / "expected.png"), d.DialogX, d.DialogY,
                             d.DialogX + d.DialogW - 1, d.DialogY + d.DialogH - 1);
}

bool ShowsEnvelope(const fs::path& shot, const fs::path& dir, int count) {
    EXPECT_TRUE(testsupport::OpenRunScreen("2026-03-02 09:15:00"));
    session::State.NetworkMode = true;
    session::State.MailCount = count;
    screen::DrawTitleBar();
    testsupport::SaveSnapshot(dir, "envelope");
    const int bottom = screen::ScreenLayout.TitleBarHeight - 3;
    testsupport::CloseRunScreen();
    session::Reset();
    return Load(shot).SameIn(Load(dir / "envelope.png"), 0, 0, 47, bottom);
}

bool SamePage(const Picture& a, const Picture& b) {
    const auto l = screen::ComputeScreenLayout(639, 479);
    return a.width == 640 && b.width == 640 &&
           a.SameIn(b, l.PageX, l.PageY, l.PageX + l.PageWidth - 1, l.PageY + l.PageHeight - 1);
}

bool InboxEmpty(const fs::path& inbox) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(inbox, ec))
        if (e.path().extension() == ".MSG") return false;
    return true;
}

} // namespace

TEST(SharedMount, TwoHostsShareMenuMessagesMailAndTheEditLock) {
    SshfsShare net;
    std::string why;
    if (!net.Open(why)) GTEST_SKIP() << "two mounts of one directory are not possible: " << why;

    TempDir local{"tessaron-hosts"};
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((net.share / rel).parent_path());
        std::ofstream(net.share / rel, std::ios::binary) << text;
    };
    write("TS.MNU", NetworkDrive::MenuFile({{'A', 14, "echo a"}}));
    std::time_t old = std::time(nullptr) - 3600;
    utimbuf times{old, old};
    ::utime((net.share / "TS.MNU").c_str(), &times);
    for (const char* u : {"ANN", "BOB", "CAROL"})
        write(std::string(u) + ".INF", "MENUFILE=C:\\TS.MNU\r\nSOUND=No\r\nMAILDIR=C:\\MAIL\r\n");
    fs::create_directories(net.share / "MAIL");

    const HostUser ann{"ANN", "WS1", net.mounts[0], local.root};
    const HostUser bob{"BOB", "WS2", net.mounts[1], local.root};
    const auto start = std::chrono::steady_clock::now();
    auto at = [&](int ms) { std::this_thread::sleep_until(start + std::chrono::milliseconds(ms)); };

    // The network check comes every five seconds, up to ten around the turn
    // of a minute, and a mount may show a change a second late: each step
    // waits for that. ANN edits from 1.5 to 9 seconds; then reads a message.
    Running a = StartOn(ann, "wait 1500\nkey Alt-M\nwait 7500\nkey Esc\nwait 16000\n"
                             "snapshot ann_message.png\nkey Enter\nwait 300\nkey Alt-X\n");
    ASSERT_TRUE(NetworkDrive::WaitFor(net.share / "TS.LCK"));
    // BOB is refused the editing, sees the menu ANN's host saves, reads two
    // messages, one from each host, and has the mail sent from ANN's host.
    Running b =
        StartOn(bob, "wait 1000\nkey Alt-M\nwait 300\nkey Enter\nwait 21000\n"
                     "snapshot bob_first.png\nkey Enter\nwait 12000\nsnapshot bob_second.png\n"
                     "key Enter\nwait 500\nsnapshot bob_after.png\nkey Alt-X\n");
    at(5000);
    const std::string saved = NetworkDrive::MenuFile({{'A', 14, "echo a"}, {'B', 12, "echo b"}});
    {
        std::ofstream(net.mounts[0] / "TS.$$$", std::ios::binary) << saved;
        fs::rename(net.mounts[0] / "TS.$$$", net.mounts[0] / "TS.MNU");
    }
    at(11500);
    EXPECT_EQ(TsendOn(net.mounts[0], {"-u", "bob", "First"}).status, 0);
    EXPECT_EQ(TsendOn(net.mounts[1], {"-u", "ann", "To Ann"}).status, 0);
    EXPECT_EQ(TsendOn(net.mounts[1], {"-u", "bob", "Second"}).status, 0);
    {
        std::ofstream mail(net.mounts[0] / "MAIL" / "BOB.LST", std::ios::binary | std::ios::app);
        mail << std::string(2 * 151, 'm');
    }

    RunResult rb = Finish(b);
    RunResult ra = Finish(a);
    EXPECT_EQ(rb.status, 0) << rb.out; // refused the editing: Alt-X ended it in run mode
    EXPECT_EQ(ra.status, 0) << ra.out;
    EXPECT_FALSE(fs::exists(net.share / "TS.LCK"));

    // What BOB saw: both messages, in order; the mail count; the saved menu.
    EXPECT_TRUE(ShowsMessage(local.root / "bob_first.png", local.root, "First"));
    EXPECT_TRUE(ShowsMessage(local.root / "bob_second.png", local.root, "Second"));
    EXPECT_TRUE(ShowsMessage(local.root / "ann_message.png", local.root, "To Ann"));
    EXPECT_TRUE(ShowsEnvelope(local.root / "bob_after.png", local.root, 2));
    const HostUser carol{"CAROL", "WS3", net.mounts[0], local.root};
    Running c = StartOn(carol, "wait 500\nsnapshot carol.png\nkey Alt-X\n", true);
    EXPECT_EQ(Finish(c).status, 0);
    EXPECT_TRUE(SamePage(Load(local.root / "bob_after.png"), Load(local.root / "carol.png")));
    EXPECT_TRUE(InboxEmpty(net.share / "NET/NETWARE/USERS/BOB"));
    EXPECT_TRUE(InboxEmpty(net.share / "NET/NETWARE/USERS/ANN"));
    // Each message beeped as it came (the mail with one of them or on its own).
    EXPECT_GE(NetworkDrive::BeepsIn(local.root / "BOB.log"), 4);
}
