// Mail between the users of one shared directory: one sends, the other's
// envelope shows it, the other reads and replies and the first sees the
// reply; the reading screen's Delete, Copy to File, Forward Mail and Print;
// the sending screen's ESC=Cancel question and its refusal of names that
// cannot name a user; lists with damaged records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "common/session.h"
#include "network/mail_store.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "support/menu_screen.h"
#include "support/network_drive.h"
#include "support/picture_text.h"
#include "support/screen_pixels.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Date = "Date: March 2, 2026 9:15 AM";

class MailE2E : public ::testing::Test, protected NetworkDrive {
  protected:
    void SetUp() override {
        Write("TS.MNU", MenuFile({{'A', 14, "echo a"}}));
        fs::create_directories(Host("MAIL"));
        for (const char* u : {"ANN", "BOB", "CAROL"})
            User(u);
    }

    // A message in a user's list, as a send leaves it.
    void Put(const std::string& user, const std::string& sender, const std::string& subject,
             const std::string& text, const std::string& file) {
        network::MailEntry e;
        e.Sender = sender;
        e.Subject = subject;
        e.Sent = dos::PackDateTime(2026, 3, 2, 9, 15, 0);
        e.TextFile = file;
        e.TextLength = static_cast<std::uint32_t>(text.size());
        const auto r = network::EncodeMailRecord(e);
        Write("MAIL/" + file, text);
        Write("MAIL/" + user + ".LST",
              (Exists("MAIL/" + user + ".LST") ? Read("MAIL/" + user + ".LST") : "") +
                  std::string(reinterpret_cast<const char*>(r.data()), r.size()));
    }

    // A user's list, decoded.
    std::vector<network::MailEntry> List(const std::string& user) const {
        std::vector<network::MailEntry> out;
        const std::string data =
            Exists("MAIL/" + user + ".LST") ? Read("MAIL/" + user + ".LST") : "";
        for (std::size_t at = 0; at + network::MailRecordSize <= data.size();
             at += network::MailRecordSize) {
            network::MailRecordBytes raw;
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), raw.size(), raw.begin());
            out.push_back(network::DecodeMailRecord(raw));
        }
        return out;
    }

    // ANN's run on the virtual clock, with more of the environment.
    RunResult RunAnn(const std::string& script,
                     const std::map<std::string, std::string>& more = {}) {
        testsupport::WriteScriptFile(Host("ANN.txt"), script);
        auto env = Env("ANN", "WS1", true);
        for (const auto& [k, v] : more)
            env[k] = v;
        Running r = StartProgram(std::string(TS_BINARY_DIR) + "/tessaron", root, {"/N", "ANN"}, env,
                                 "", "ANN");
        return Finish(r);
    }

    // The title bar's envelope and count as drawn for count.
    Picture Envelope(int count) {
        EXPECT_TRUE(testsupport::OpenRunScreen("2026-03-02 09:15:00"));
        session::State.NetworkMode = true;
        session::State.MailCount = count;
        screen::DrawTitleBar();
        testsupport::SaveSnapshot(root, "envelope");
        testsupport::CloseRunScreen();
        session::Reset();
        return Shot("envelope.png");
    }
    static bool SameEnvelope(const Picture& shot, const Picture& expected) {
        return shot.SameIn(expected, 0, 0, 47,
                           screen::ComputeScreenLayout(639, 479).TitleBarHeight - 3);
    }
};

} // namespace

// ANN sends BOB a message through the utility menu; BOB's envelope shows 1
// within the poll interval; BOB opens it, reads it and replies; ANN's
// envelope then shows the reply, which she reads.
TEST_F(MailE2E, TwoUsersSendReadAndReply) {
    Running& ann = Start("ANN",
                         "wait 1000\nkey Alt-U\nkey 4\nwait 200\ntype BOB\nkey Tab\ntype Lunch\n"
                         "key Tab\ntype Shall we meet at noon?\nkey Alt-S\nwait 200\n"
                         "snapshot sent.png\nwait 26000\nsnapshot replied.png\nclick 16 8\n"
                         "wait 300\nsnapshot read.png\nkey Alt-D\nwait 200\nkey Alt-X\n",
                         "WS1");
    Running& bob = Start("BOB",
                         "wait 15000\nsnapshot arrived.png\nclick 16 8\nwait 300\n"
                         "snapshot open.png\nkey Alt-R\nwait 200\ntype Yes, at noon.\nclick 25 30\n"
                         "wait 200\nkey Alt-D\nwait 200\nkey Alt-X\n",
                         "WS2");
    RunResult a = Finish(ann);
    RunResult b = Finish(bob);
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;

    const auto toBob = List("BOB");
    ASSERT_EQ(toBob.size(), 1u);
    EXPECT_EQ(toBob[0].Sender.view(), "ANN");
    EXPECT_EQ(toBob[0].Subject.view(), "Lunch");
    EXPECT_EQ(Read("MAIL/" + toBob[0].TextFile.str()), "Shall we meet at noon?\r\n");
    const auto toAnn = List("ANN");
    ASSERT_EQ(toAnn.size(), 1u);
    EXPECT_EQ(toAnn[0].Sender.view(), "BOB");
    EXPECT_EQ(toAnn[0].Subject.view(), "Re: Lunch");
    EXPECT_EQ(Read("MAIL/" + toAnn[0].TextFile.str()), "Yes, at noon.\r\n");

    const Picture one = Envelope(1), none = Envelope(0);
    EXPECT_TRUE(SameEnvelope(Shot("sent.png"), none));
    EXPECT_TRUE(SameEnvelope(Shot("arrived.png"), one));
    EXPECT_TRUE(SameEnvelope(Shot("replied.png"), one));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("open.png"), "Subject: Lunch"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("open.png"), "Shall we meet at noon?"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("read.png"), "From: BOB"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("read.png"), "Yes, at noon."));
}

// The reading screen's commands on a list of two (CAROL's the newer, shown
// first), by keys and by mouse.
TEST_F(MailE2E, ReadingScreenCommands) {
    const std::string bobs =
        std::string("From: BOB\r\n") + Date + "\r\nSubject: First\r\n\r\none\r\n\r\n";
    const std::string carols =
        std::string("From: CAROL\r\n") + Date + "\r\nSubject: Second\r\n\r\ntwo\r\n\r\n";
    struct Case {
        const char* name;
        std::string script; // after the notice, in the reading screen
        std::function<void()> check;
    };
    const Case cases[] = {
        {"delete asks; No keeps, Yes deletes",
         "click 375 30\nwait 100\nkey Esc\nwait 100\nkey Alt-L\nwait 100\nkey Enter\nwait 100\n"
         "click 430 30\nwait 100\nsnapshot after.png\n",
         [&] {
             const auto left = List("ANN");
             ASSERT_EQ(left.size(), 1u);
             EXPECT_EQ(left[0].Sender.view(), "BOB");
             EXPECT_FALSE(Exists("MAIL/00000002.MSG"));
             EXPECT_TRUE(Exists("MAIL/00000001.MSG"));
             EXPECT_TRUE(SameEnvelope(Shot("after.png"), Envelope(1)));
         }},
        {"copy to file, twice",
         "key Alt-C\nwait 100\ntype C:\\SAVED.TXT\nkey Enter\nwait 100\nkey Down\n"
         "key Alt-C\nwait 100\nkey Enter\nwait 100\nkey Alt-D\n",
         [&] {
             EXPECT_EQ(Read("SAVED.TXT"), carols + bobs);
             EXPECT_EQ(List("ANN").size(), 2u);
         }},
        {"copy to a drive that does not exist: the message over the list, not the input box",
         "key Alt-C\nwait 100\ntype Z:\\NOPE\\X.TXT\nkey Enter\nwait 100\nsnapshot error.png\n"
         "key Enter\nwait 100\nkey Alt-D\n",
         [&] {
             const Picture p = Shot("error.png");
             EXPECT_TRUE(testsupport::PictureShowsText(p, "Drive does NOT exist."));
             EXPECT_FALSE(testsupport::PictureShowsText(p, "Z:\\NOPE"));
             EXPECT_TRUE(testsupport::PictureShowsText(p, "CAROL"));
         }},
        {"copy into the mail directory is refused",
         "key Alt-C\nwait 100\ntype C:\\MAIL\\..\\mail\\ANN.LST\nkey Enter\nwait 100\n"
         "snapshot refused.png\nkey Enter\nwait 100\nkey Alt-C\nwait 100\nkey Backspace\n"
         "key Backspace\nkey Backspace\ntype MLK\nkey Enter\nwait 100\nkey Enter\nwait 100\n"
         "key Alt-D\n",
         [&] {
             EXPECT_TRUE(testsupport::PictureShowsText(
                 Shot("refused.png"), "Copy to File does not write into the mail directory."));
             EXPECT_EQ(Read("MAIL/ANN.LST").size(), 2 * network::MailRecordSize);
             EXPECT_FALSE(Exists("MAIL/ANN.MLK") && Read("MAIL/ANN.MLK").size() > 0);
         }},
        {"forward",
         "key Alt-F\nwait 100\ntype DAVE\nkey Tab\nkey Tab\ntype See below.\nkey Alt-S\n"
         "wait 100\nkey Alt-D\n",
         [&] {
             const auto fwd = List("DAVE");
             ASSERT_EQ(fwd.size(), 1u);
             EXPECT_EQ(fwd[0].Sender.view(), "ANN");
             EXPECT_EQ(fwd[0].Subject.view(), "Fwd: Second");
             EXPECT_EQ(Read("MAIL/" + fwd[0].TextFile.str()),
                       std::string("See below.\r\n\r\n----- Forwarded message -----\r\n"
                                   "> From: CAROL\r\n> ") +
                           Date + "\r\n> Subject: Second\r\n>\r\n> two\r\n");
         }},
        {"print", "key Alt-P\nwait 100\nkey Alt-D\n",
         [&] { EXPECT_EQ(Read("PRINTED.TXT"), carols); }},
        {"a new message by the list's button and the menu bar's Send",
         "click 75 215\nwait 100\ntype DAVE\nkey Tab\ntype Hi\nkey Tab\ntype Note.\n"
         "click 25 30\nwait 100\nsnapshot back.png\nkey Alt-D\n",
         [&] {
             const auto sent = List("DAVE");
             ASSERT_EQ(sent.size(), 1u);
             EXPECT_EQ(sent[0].Sender.view(), "ANN");
             EXPECT_EQ(sent[0].Subject.view(), "Hi");
             EXPECT_EQ(Read("MAIL/" + sent[0].TextFile.str()), "Note.\r\n");
             EXPECT_TRUE(testsupport::PictureShowsText(Shot("back.png"), "New Message"));
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(Host("MAIL"));
        fs::create_directories(Host("MAIL"));
        Put("ANN", "BOB", "First", "one\r\n", "00000001.MSG");
        Put("ANN", "CAROL", "Second", "two\r\n", "00000002.MSG");
        RunResult r = RunAnn("wait 100\nkey Enter\nwait 100\nclick 16 8\nwait 200\n" + c.script +
                                 "wait 100\nkey Alt-X\n",
                             {{"TS_LPT1", Host("PRINTED.TXT").string()}});
        EXPECT_EQ(r.status, 0) << c.name << r.out;
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// ESC=Cancel asks before typed text goes: No brings the text back, Yes
// throws it away; a recipient that cannot name a user is refused with a
// message and nothing is sent. (The caret stands on the last letter.)
TEST_F(MailE2E, CancelAsksAndBadNamesAreRefused) {
    RunResult r = RunAnn(
        "wait 100\nkey Alt-U\nkey 4\nwait 200\ntype BOB ..\\X\nkey Tab\ntype Hi\nkey Tab\n"
        "type Draft text\nkey Alt-S\nwait 100\nsnapshot refused.png\nkey Enter\nwait 100\n"
        "click 100 30\nwait 100\nsnapshot question.png\nkey Esc\nwait 100\nsnapshot back.png\n"
        "key Esc\nwait 100\nkey Enter\nwait 100\nsnapshot gone.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(
        testsupport::PictureShowsText(Shot("refused.png"), "\"..\\X\" cannot name a user."));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("question.png"), "Throw away this message?"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("back.png"), "Draft tex"));
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("gone.png"), "Draft text"));
    EXPECT_FALSE(Exists("MAIL/BOB.LST"));
    EXPECT_FALSE(Exists("X.LST"));
    EXPECT_TRUE(List("ANN").empty());
}

// A list with a damaged record and a torn end shows its whole records, the
// damaged one as such, and Delete takes that one away.
TEST_F(MailE2E, DamagedListsShowTheirWholeRecords) {
    Put("ANN", "BOB", "First", "one\r\n", "00000001.MSG");
    Write("MAIL/ANN.LST", Read("MAIL/ANN.LST") + std::string(151, '\xff') + std::string(40, 'x'));
    RunResult r =
        RunAnn("wait 100\nkey Enter\nwait 100\nclick 16 8\nwait 200\nsnapshot list.png\n"
               "key Alt-L\nwait 100\nkey Enter\nwait 100\nkey Alt-D\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("list.png"), "(damaged entry)"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("list.png"), "First"));
    const auto left = List("ANN");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Subject.view(), "First");
    EXPECT_EQ(Read("MAIL/ANN.LST").size(), network::MailRecordSize);
}

// PMAIL= guards the mail, from the utility menu and from the envelope alike.
TEST_F(MailE2E, MailAsksItsPassword) {
    User("ANN", "PMAIL=POST\r\n");
    Put("ANN", "BOB", "First", "one\r\n", "00000001.MSG");
    struct Case {
        const char* open;
        const char* typed;
        bool opens;
    };
    const Case cases[] = {
        {"key Alt-U\nwait 100\nkey 4\n", "POST", true},
        {"key Alt-U\nwait 100\nkey 4\n", "LETTER", false},
        {"click 16 8\n", "POST", true},
        {"click 16 8\n", "LETTER", false},
    };
    for (const Case& c : cases) {
        RunResult r =
            RunAnn(std::string("wait 100\nkey Enter\nwait 100\n") + c.open + "wait 100\ntype " +
                   c.typed + "\nkey Enter\nwait 100\n" + (c.opens ? "" : "key Enter\nwait 100\n") +
                   "snapshot shown.png\nkey Alt-D\nwait 100\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << c.open << c.typed << r.out;
        EXPECT_EQ(testsupport::PictureShowsText(Shot("shown.png"), "Subject: First"), c.opens)
            << c.open << c.typed;
    }
}

// A message longer than the pane is read whole with PgDn and PgUp; a click
// on a row of the list chooses that message.
TEST_F(MailE2E, LongMessagesScrollAndRowsChoose) {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    Put("ANN", "BOB", "Short", "Just this.\r\n", "00000001.MSG");
    Put("ANN", "CAROL", "Long", text, "00000002.MSG");
    RunResult r = RunAnn("wait 100\nkey Enter\nwait 100\nclick 16 8\nwait 200\nsnapshot top.png\n"
                         "key PgDn\nkey PgDn\nwait 100\nsnapshot end.png\nkey PgUp\nkey PgUp\n"
                         "wait 100\nsnapshot back.png\nclick 100 62\nwait 100\nsnapshot row.png\n"
                         "key Alt-D\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.out;
    struct Case {
        const char* shot;
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {
        {"top.png", "Line 1", "Line 60"},
        {"end.png", "Line 60", "Subject: Long"},
        {"back.png", "Subject: Long", "Line 60"},
        {"row.png", "Just this.", "Line 1"},
    };
    for (const Case& c : cases) {
        const Picture p = Shot(c.shot);
        EXPECT_TRUE(testsupport::PictureShowsText(p, c.shown)) << c.shot;
        EXPECT_FALSE(testsupport::PictureShowsText(p, c.hidden)) << c.shot;
    }
}

// By mouse alone: the list's scroll bar reaches the messages below its
// rows, and the text's scroll bar the lines below the pane.
TEST_F(MailE2E, ScrollBarsReachEveryMessageAndLine) {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 20; ++i) {
        char subject[16], file[16];
        std::snprintf(subject, sizeof subject, "Message %02d", i);
        std::snprintf(file, sizeof file, "%08d.MSG", i);
        Put("ANN", "BOB", subject, i == 1 ? text : "Short.\r\n", file);
    }
    RunResult r = RunAnn("wait 100\nkey Enter\nwait 100\nclick 16 8\nwait 200\n"
                         "click 630 150\nwait 100\nclick 100 190\nwait 100\nsnapshot oldest.png\n"
                         "click 630 440\nwait 100\nsnapshot paged.png\n"
                         "key Alt-D\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.out;
    struct Case {
        const char* shot;
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {
        {"oldest.png", "Subject: Message 01", "Subject: Message 20"},
        {"oldest.png", "Line 1", "Line 30"},
        {"paged.png", "Line 30", "Subject: Message 01"},
    };
    for (const Case& c : cases) {
        const Picture p = Shot(c.shot);
        EXPECT_TRUE(testsupport::PictureShowsText(p, c.shown)) << c.shot << " " << c.shown;
        EXPECT_FALSE(testsupport::PictureShowsText(p, c.hidden)) << c.shot << " " << c.hidden;
    }
}

// The sending screen fits in the page area of every screen, a 200-line one
// too, under its title and beside its menu bar, and sends from there.
TEST_F(MailE2E, SendingScreenFitsTheScreen) {
    for (const char* mode : {"/G9.2", "/G9.1", "/G9.0"}) {
        fs::remove_all(Host("MAIL"));
        fs::create_directories(Host("MAIL"));
        RunResult r = RunUser("ANN",
                              "wait 100\nkey Alt-U\nkey 4\nwait 200\ntype BOB\nkey Tab\ntype Hi\n"
                              "key Tab\ntype Short screen.\nsnapshot send.png\nkey Alt-S\n"
                              "wait 100\nkey Alt-X\n",
                              "WS1", {mode});
        EXPECT_EQ(r.status, 0) << mode << r.out;
        const Picture p = Shot("send.png");
        EXPECT_TRUE(testsupport::PictureShowsText(p, "Send Mail")) << mode;
        EXPECT_TRUE(testsupport::PictureShowsText(p, "ESC=Cancel")) << mode;
        EXPECT_TRUE(testsupport::PictureShowsText(p, "Short screen")) << mode;
        const auto sent = List("BOB");
        ASSERT_EQ(sent.size(), 1u) << mode;
        EXPECT_EQ(Read("MAIL/" + sent[0].TextFile.str()), "Short screen.\r\n") << mode;
    }
}

// Holds the lock of a user's list, as another user's long change would,
// until closed (the descriptor is not handed to the programs started).
int HoldListLock(const fs::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    struct flock held = {};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    held.l_len = 1;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &held) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A list whose lock another holds all the while: the message says whose, the
// recipients who have the message leave the form, and Send again (once the
// lock is free) reaches only the others.
TEST_F(MailE2E, ABusyListIsNamedAndSendAgainReachesTheRest) {
    const int fd = HoldListLock(Host("MAIL/BOB.MLK"));
    ASSERT_GE(fd, 0);
    Running& ann = Start("ANN",
                         "wait 100\nkey Alt-U\nkey 4\nwait 200\ntype CAROL BOB\nkey Tab\ntype Hi\n"
                         "key Tab\ntype Text.\nkey Alt-S\nwait 100\nsnapshot busy.png\nkey Enter\n"
                         "wait 100\nsnapshot left.png\nkey Alt-S\nwait 100\nkey Alt-X\n",
                         "WS1", true);
    const bool busy = WaitFor(Host("left.png"), 60);
    ::close(fd); // the lock goes with the file
    RunResult r = Finish(ann);
    ASSERT_TRUE(busy);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("busy.png"), "The mail list of BOB is in use"));
    EXPECT_FALSE(testsupport::PictureShowsText(Shot("left.png"), "CAROL"));
    EXPECT_EQ(List("CAROL").size(), 1u);
    EXPECT_EQ(List("BOB").size(), 1u);
}

// Delete while the user's own list stays locked: the message says so and
// the message stays.
TEST_F(MailE2E, DeleteOnABusyListSaysSo) {
    Put("ANN", "BOB", "First", "one\r\n", "00000001.MSG");
    const int fd = HoldListLock(Host("MAIL/ANN.MLK"));
    ASSERT_GE(fd, 0);
    RunResult r = RunAnn("wait 100\nkey Enter\nwait 100\nclick 16 8\nwait 200\nkey Alt-L\n"
                         "wait 100\nkey Enter\nwait 100\nsnapshot busy.png\nkey Enter\nwait 100\n"
                         "key Alt-D\nwait 100\nkey Alt-X\n");
    ::close(fd);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("busy.png"), "Your mail list is in use"));
    EXPECT_EQ(List("ANN").size(), 1u);
    EXPECT_TRUE(Exists("MAIL/00000001.MSG"));
}

// A bad recipient too long for the message box is shown cut, and the box
// still says why it is refused.
TEST_F(MailE2E, ALongBadNameIsShownCut) {
    RunResult r = RunAnn(
        "wait 100\nkey Alt-U\nkey 4\nwait 200\n"
        "type ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
        "key Tab\ntype Hi\nkey Alt-S\nwait 100\nsnapshot refused.png\nkey Enter\nwait 100\n"
        "key Esc\nwait 100\nkey Enter\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("refused.png"),
                                              "\"ABCDEFGHIJKLMNOPQRST...\" cannot name a user."));
}
