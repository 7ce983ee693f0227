// The mail's rules: texts cleaned of control characters, reply subjects,
// recipients, list rows, forwarded and copied messages, and messages sent
// to several users and deleted whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/session.h"
#include "features/mail/mail.h"
#include "network/network.h"
#include "screen/settings.h"
#include "support/temp_drive.h"

namespace {

// Each test gets a TempDrive with a MAIL directory made on its host side, C:\MAIL set as the mail
// directory and ANN as the network user; TearDown resets the network, mail and settings state so
// no user, message or setting carries into the next test.
class MailRules : public ::testing::Test {
  protected:
    TempDrive drive;
    void SetUp() override {
        screen::SetDefaultSettings();
        std::filesystem::create_directories(drive.Host("MAIL"));
        screen::Settings.MailDirectory = "C:\\MAIL";
        // ANN is the sender that sent entries carry, and one of the users "*" expands to once
        // ANN.LST exists.
        network::State.UserName = "ANN";
    }
    void TearDown() override {
        network::ResetState();
        features::ResetMail();
        screen::SetDefaultSettings();
    }
    // Every entry gets the same packed send time, so a list row shows its hour as 1:05p and a
    // quoted or copied header shows it as 1:05 PM.
    static network::MailEntry Entry(std::string_view sender, std::string_view subject) {
        network::MailEntry e;
        e.Sender = sender;
        e.Subject = subject;
        e.Sent = dos::PackDateTime(2026, 3, 2, 13, 5, 0);
        return e;
    }
    // The read status is checked with EXPECT, not ASSERT, so a failed read is reported and the
    // test goes on with whatever entries were gathered.
    std::vector<network::MailEntry> List(const char* user) {
        std::vector<network::MailEntry> entries;
        EXPECT_EQ(network::ReadMailList(user, entries), 0);
        return entries;
    }
};

TEST_F(MailRules, TextsLoseControlCharacters) {
    struct Case {
        std::string in, out;
    };
    // A bare LF or a final lone CR becomes CRLF; bell, tab, ESC, DEL and Ctrl-Z are dropped
    // outright rather than turned into blanks; trailing blanks and blank lines shrink to one final
    // CRLF; and text that holds only control characters and breaks comes out empty.
    const Case cases[] = {
        {"one\ntwo", "one\r\ntwo\r\n"},
        {"one\r\ntwo\r", "one\r\ntwo\r\n"},
        {"bell\a tab\t esc\x1b del\x7f z\x1a end", "bell tab esc del z end\r\n"},
        {"trailing   \r\n\r\n\r\n", "trailing\r\n"},
        {"\r\n\x01\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(features::CleanMailText(c.in), c.out) << c.in;
    EXPECT_EQ(features::CleanSubject("  Lunch\x07 today\t ").view(), "Lunch today");
}

// "Re: " is added only when the subject does not already start with it in any letter case, and the
// result is cut to MailSubjectLength, so 60 x's give a subject of exactly that length.
TEST_F(MailRules, RepliesTakeReOnce) {
    EXPECT_EQ(features::ReplySubject("Lunch").view(), "Re: Lunch");
    EXPECT_EQ(features::ReplySubject("Re: Lunch").view(), "Re: Lunch");
    EXPECT_EQ(features::ReplySubject("RE: Lunch").view(), "RE: Lunch");
    EXPECT_EQ(features::ReplySubject("").view(), "Re: ");
    EXPECT_EQ(features::ReplySubject(std::string(60, 'x')).size(), network::MailSubjectLength);
}

TEST_F(MailRules, Recipients) {
    // A user is a .LST file in the mail directory; NOTES.TXT names no one.
    drive.Write("MAIL/BOB.LST", "");
    drive.Write("MAIL/CAROL.LST", "");
    drive.Write("MAIL/NOTES.TXT", "");
    struct Case {
        const char* typed;
        std::vector<std::string> names;
        const char* bad;
    };
    // Commas and runs of blanks both separate names, a repeat differing only in case is kept once
    // in its first spelling, and unknown users such as dave are accepted; one bad word (a path, a
    // dot, nine letters, a device) fails the whole list and is returned in bad with no names,
    // while separators alone fail with bad empty.
    const Case cases[] = {
        {"BOB", {"BOB"}, ""},
        {"bob, carol  dave", {"bob", "carol", "dave"}, ""},
        {"bob,BOB", {"bob"}, ""},
        {"*", {"ANN", "BOB", "CAROL"}, ""},
        {"dave *", {"dave", "ANN", "BOB", "CAROL"}, ""},
        {"bob ..\\x", {}, "..\\x"},
        {"a.b", {}, "a.b"},
        {"NINECHARS", {}, "NINECHARS"},
        {"CON", {}, "CON"},
        {" , ", {}, ""},
    };
    drive.Write("MAIL/ANN.LST", "");
    for (const Case& c : cases) {
        std::vector<Text<8>> names;
        Text<80> bad;
        const bool ok = features::ParseRecipients(c.typed, names, bad);
        EXPECT_EQ(ok, !c.names.empty()) << c.typed;
        std::vector<std::string> got;
        for (const auto& n : names)
            got.push_back(n.str());
        // Both sides are sorted, so the order in which "*" lists the users is not part of the rule
        // tested.
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = c.names;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.typed;
        EXPECT_EQ(bad.view(), c.bad) << c.typed;
    }
}

// The sender fills ten columns before the date and time; an empty subject shows the first line of
// the text instead, a send time of all ones shows dashes and a blank time, and Damaged replaces
// the whole row.
TEST_F(MailRules, ListRows) {
    network::MailEntry e = Entry("ANN", "Lunch");
    EXPECT_EQ(features::ListRow(e).view(), "ANN       03/02/26  1:05p  Lunch");
    e.Subject.clear();
    e.FirstLine = "Shall we meet?";
    EXPECT_EQ(features::ListRow(e).view(), "ANN       03/02/26  1:05p  Shall we meet?");
    e.Sent = 0xFFFFFFFFu;
    EXPECT_EQ(features::ListRow(e).view(), "ANN       --/--/--         Shall we meet?");
    e.Damaged = true;
    EXPECT_EQ(features::ListRow(e).view(), "(damaged entry)");
}

TEST_F(MailRules, ForwardedMessagesAreQuoted) {
    // The note comes first, then a blank line and the marker; every header and text line is quoted
    // with "> ", and a blank line becomes a bare ">".
    EXPECT_EQ(features::ForwardedText("For you.", Entry("BOB", "Lunch"), "Noon?\r\n\r\nBob\r\n"),
              "For you.\r\n\r\n----- Forwarded message -----\r\n> From: BOB\r\n"
              "> Date: March 2, 2026 1:05 PM\r\n> Subject: Lunch\r\n>\r\n> Noon?\r\n>\r\n"
              "> Bob\r\n");
}

TEST_F(MailRules, SendStoresATextFileForEachRecipient) {
    // Control characters are cleaned from both the subject and the text before storing, and the
    // first line of the cleaned text becomes FirstLine.
    ASSERT_EQ(features::SendMail({"BOB", "CAROL"}, "Lunch\x01", "Noon?\x07\r\nAnn\x1b"), 0);
    for (const char* user : {"BOB", "CAROL"}) {
        const auto entries = List(user);
        ASSERT_EQ(entries.size(), 1u) << user;
        const network::MailEntry& e = entries[0];
        EXPECT_EQ(e.Sender.view(), "ANN");
        EXPECT_EQ(e.Subject.view(), "Lunch");
        EXPECT_EQ(e.FirstLine.view(), "Noon?");
        std::string text;
        ASSERT_EQ(network::ReadMailText(e.TextFile.view(), text), 0);
        EXPECT_EQ(text, "Noon?\r\nAnn\r\n");
        EXPECT_EQ(e.TextLength, text.size());
    }
    // Each recipient has a text file of its own, not one shared file.
    EXPECT_NE(List("BOB")[0].TextFile.view(), List("CAROL")[0].TextFile.view());
}

TEST_F(MailRules, DeleteRemovesRecordAndTextFile) {
    ASSERT_EQ(features::SendMail({"ANN"}, "One", "1"), 0);
    ASSERT_EQ(features::SendMail({"ANN"}, "Two", "2"), 0);
    auto entries = List("ANN");
    ASSERT_EQ(entries.size(), 2u);
    // The list is in sending order, so entries[0] is "One"; only its text file goes, and "Two"
    // keeps both its record and its file.
    ASSERT_EQ(features::DeleteMail(entries[0]), 0);
    EXPECT_FALSE(std::filesystem::exists(drive.Host("MAIL/" + entries[0].TextFile.str())));
    EXPECT_TRUE(std::filesystem::exists(drive.Host("MAIL/" + entries[1].TextFile.str())));
    entries = List("ANN");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Subject.view(), "Two");
}

TEST_F(MailRules, CopyAppendsDosTextBeforeCtrlZ) {
    const std::string one = "From: BOB\r\nDate: March 2, 2026 1:05 PM\r\nSubject: Lunch\r\n\r\n"
                            "Noon?\r\n\r\n";
    const network::MailEntry e = Entry("BOB", "Lunch");
    // A new file gets the header, a blank line, the text and one more blank line.
    ASSERT_EQ(features::CopyMailToFile(e, "Noon?\r\n", "C:\\SAVED.TXT"), 0);
    EXPECT_EQ(drive.Read("SAVED.TXT"), one);
    // An existing file that ends in Ctrl-Z has the copy written in place of that Ctrl-Z, so the
    // mark ends up nowhere in the middle of the text.
    drive.Write("SAVED.TXT", "old\r\n\x1a");
    ASSERT_EQ(features::CopyMailToFile(e, "Noon?\r\n", "C:\\SAVED.TXT"), 0);
    EXPECT_EQ(drive.Read("SAVED.TXT"), "old\r\n" + one);
    // A directory that does not exist gives a nonzero status.
    EXPECT_NE(features::CopyMailToFile(e, "x", "C:\\NODIR\\SAVED.TXT"), 0);
}

} // namespace
