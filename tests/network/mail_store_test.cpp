// The mail list records and their files: the layout, damaged and cut-short
// lists read whole record by whole record, appends after a torn record, a
// deletion that keeps what was appended meanwhile, list names, and many
// processes appending to one list while another deletes from it.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "network/mail_store.h"
#include "network/network_fixture.h"

namespace nettest {

namespace {

// Builds a record with the given sender and subject and fixed remaining fields; the text length of
// 7 is the value the layout test expects at offset 137.
network::MailEntry Entry(std::string_view sender, std::string_view subject) {
    network::MailEntry e;
    e.Sender = sender;
    e.Subject = subject;
    e.Sent = dos::PackDateTime(2026, 3, 2, 9, 15, 0);
    e.TextFile = "0000ABCD.MSG";
    e.FirstLine = "Hello";
    e.TextLength = 7;
    return e;
}

// The length comes from the array's size, not from a terminator, so zero bytes inside the record
// stay in the string and substr slices line up with record offsets.
std::string Bytes(const network::MailRecordBytes& r) {
    return std::string(reinterpret_cast<const char*>(r.data()), r.size());
}

} // namespace

// Each test gets a host MAIL directory on the drive, the mail directory setting pointed at it, and
// ANN as the user. A list named "BOB" therefore lives in MAIL/BOB.LST.
class MailStore : public NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        std::filesystem::create_directories(drive.Host("MAIL"));
        screen::Settings.MailDirectory = "C:\\MAIL";
        network::State.UserName = "ANN";
    }
    // A nonzero result from the read is recorded as a non-fatal failure, and whatever entries were
    // read are still returned; BOB's list is the default.
    std::vector<network::MailEntry> List(const char* user = "BOB") {
        std::vector<network::MailEntry> entries;
        EXPECT_EQ(network::ReadMailList(user, entries), 0);
        return entries;
    }
};

// Fields are length-prefixed at fixed offsets: sender at 1, time at 18, subject at 22, text file
// at 83, first line at 96, length at 137, then ten zero bytes from 141, so a record is 141 + 10 =
// 151 bytes.
TEST_F(MailStore, RecordLayout) {
    const network::MailRecordBytes r = network::EncodeMailRecord(Entry("ANN", "Lunch"));
    const std::string b = Bytes(r);
    EXPECT_EQ(b[0], 'M');
    EXPECT_EQ(b.substr(1, 4), std::string("\x03"
                                          "ANN",
                                          4));
    EXPECT_EQ(b.substr(18, 4), std::string("\xe0\x49\x62\x5c", 4)); // 09:15:00, 2026-03-02
    EXPECT_EQ(b.substr(22, 6), std::string("\x05"
                                           "Lunch",
                                           6));
    EXPECT_EQ(b.substr(83, 13), std::string("\x0c"
                                            "0000ABCD.MSG",
                                            13));
    EXPECT_EQ(b.substr(96, 6), std::string("\x05"
                                           "Hello",
                                           6));
    // The text length is stored as four bytes, lowest first: 7 becomes 07 00 00 00.
    EXPECT_EQ(b.substr(137, 4), std::string("\x07\x00\x00\x00", 4));
    EXPECT_EQ(b.substr(141), std::string(10, '\0'));
    const network::MailEntry d = network::DecodeMailRecord(r);
    EXPECT_FALSE(d.Damaged);
    EXPECT_EQ(d.Sender.view(), "ANN");
    EXPECT_EQ(d.Subject.view(), "Lunch");
    EXPECT_EQ(d.TextFile.view(), "0000ABCD.MSG");
    EXPECT_EQ(d.Sent, dos::PackDateTime(2026, 3, 2, 9, 15, 0));
    EXPECT_EQ(d.TextLength, 7u);
}

TEST_F(MailStore, DamagedRecordsAreMarkedAndNameNoFile) {
    struct Case {
        const char* name;
        std::size_t at;
        std::string bytes;
        bool damaged;
        const char* textFile;
    };
    // Field widths follow from the offsets: the sender spans 1..17 (prefix plus 16), the subject
    // 22..82 (prefix plus 60), the file name 83..95 (prefix plus 12). Prefixes of 0xff, 0x3d = 61
    // and 0x0d = 13 each exceed their field, and a lower-case mark fails too; all of these mark
    // the record damaged. A file name with a path, or one naming a list file, is only dropped, and
    // the record stays undamaged.
    const Case cases[] = {
        {"whole", 0, "", false, "0000ABCD.MSG"},
        {"no mark", 0, "m", true, ""},
        {"sender too long", 1, "\xff", true, ""},
        {"subject too long", 22, "\x3d", true, ""},
        {"file name too long", 83, "\x0d", true, ""},
        {"file name with a path", 83, "\x05..\\XY", false, ""},
        {"another file's name", 83,
         "\x07"
         "BOB.LST",
         false, ""},
    };
    for (const Case& c : cases) {
        network::MailRecordBytes r = network::EncodeMailRecord(Entry("ANN", "Lunch"));
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            r[c.at + i] = static_cast<std::uint8_t>(c.bytes[i]);
        const network::MailEntry d = network::DecodeMailRecord(r);
        EXPECT_EQ(d.Damaged, c.damaged) << c.name;
        EXPECT_EQ(d.TextFile.view(), c.textFile) << c.name;
        // Even with a length prefix of 255, the decoded sender stays within its field's limit.
        EXPECT_LE(d.Sender.size(), network::MailSenderLength) << c.name;
    }
}

// Lists are read in 151-byte steps. Two records plus 50 bytes yield two entries, because the tail
// is ignored. Any whole 151-byte block becomes an entry, and a block without the 'M' mark, such as
// all 'm' or all 0xff, is counted as damaged.
TEST_F(MailStore, ListsAreReadByWholeRecords) {
    const std::string good = Bytes(network::EncodeMailRecord(Entry("ANN", "One")));
    struct Case {
        const char* name;
        std::string contents;
        std::size_t entries;
        std::size_t damaged;
    };
    const Case cases[] = {
        {"two and a bit", good + good + std::string(50, 'x'), 2, 0},
        {"junk", std::string(3 * 151, 'm'), 3, 3},
        {"junk between", good + std::string(151, '\xff') + good, 3, 1},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        drive.Write("MAIL/BOB.LST", c.contents);
        const auto entries = List();
        EXPECT_EQ(entries.size(), c.entries) << c.name;
        std::size_t damaged = 0;
        for (const auto& e : entries)
            damaged += e.Damaged;
        EXPECT_EQ(damaged, c.damaged) << c.name;
    }
}

// The list holds one record plus 70 bytes of a second. The append cuts the torn bytes first, so
// CAROL's record starts at offset 151 and the file ends at 302 bytes, not 372.
TEST_F(MailStore, AppendCutsATornRecordAndCreatesMissingLists) {
    const std::string good = Bytes(network::EncodeMailRecord(Entry("ANN", "One")));
    drive.Write("MAIL/BOB.LST", good + good.substr(0, 70));
    ASSERT_EQ(network::AppendMailRecord("BOB", Entry("CAROL", "Two")), 0);
    EXPECT_EQ(drive.Read("MAIL/BOB.LST").size(), 2 * network::MailRecordSize);
    const auto entries = List();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Sender.view(), "CAROL");
    EXPECT_FALSE(entries[1].Damaged);

    // A missing list is created by the append; a list name that fails MailNameValid, such as one
    // with a path, is refused with FileNotFound.
    ASSERT_EQ(network::AppendMailRecord("DAVE", Entry("ANN", "Hi")), 0);
    EXPECT_EQ(List("DAVE").size(), 1u);
    EXPECT_EQ(network::AppendMailRecord("..\\X", Entry("ANN", "Hi")), result::FileNotFound);
}

TEST_F(MailStore, RemovingKeepsRecordsAppendedMeanwhile) {
    for (const char* s : {"One", "Two"})
        ASSERT_EQ(network::AppendMailRecord("BOB", Entry("ANN", s)), 0);
    const auto shown = List();
    ASSERT_EQ(network::AppendMailRecord("BOB", Entry("CAROL", "Three")), 0);
    // The record is identified by its raw bytes from the earlier read, so it is found even though
    // "Three" was appended after that read; the result keeps "Two" then "Three" in order.
    ASSERT_EQ(network::RemoveMailRecord("BOB", shown[0].Raw), 0);
    const auto left = List();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Subject.view(), "Two");
    EXPECT_EQ(left[1].Subject.view(), "Three");
    // No temporary file is left beside the list.
    int files = 0;
    // Files ending in .MLK are left out of the count, so BOB.LST must be the only other file
    // remaining.
    for (const auto& f : std::filesystem::directory_iterator(drive.Host("MAIL")))
        files += f.path().extension() != ".MLK";
    EXPECT_EQ(files, 1);
}

TEST_F(MailStore, ListNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Accepted names use letters of either case, digits, underscore and hyphen. Names fail if they
    // are empty, nine characters long, contain a dot, backslash, space or wildcard, or are device
    // names in either case.
    const Case cases[] = {
        {"ANN", true},        {"bob_2", true}, {"A-B", true},   {"", false},
        {"NINECHARS", false}, {"A.B", false},  {"..", false},   {"A\\B", false},
        {"A B", false},       {"CON", false},  {"lpt1", false}, {"A*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(network::MailNameValid(c.name), c.valid) << c.name;
}

TEST_F(MailStore, TextFilesHaveNamesOfTheirOwn) {
    std::map<std::string, int> names;
    // Twenty writes must give twenty distinct names in the map, and each text must read back
    // exactly.
    for (int i = 0; i < 20; ++i) {
        Text<12> name;
        ASSERT_EQ(network::WriteMailText("text " + std::to_string(i), name), 0);
        ++names[name.str()];
        std::string back;
        ASSERT_EQ(network::ReadMailText(name.view(), back), 0);
        EXPECT_EQ(back, "text " + std::to_string(i));
    }
    EXPECT_EQ(names.size(), 20u);
    std::string none;
    // Reading or erasing a name that carries a directory part fails.
    EXPECT_NE(network::ReadMailText("..\\BOB.INF", none), 0);
    EXPECT_NE(network::EraseMailText("C:\\BOB.INF"), 0);
}

// Eight processes append 125 records each to one list while a ninth deletes
// the fifty records that were there before: the thousand new records all
// arrive whole, once each, and the old ones are all gone.
TEST_F(MailStore, EightSendersAndADeleterLoseNothing) {
    constexpr int Senders = 8, Each = 125, Old = 50;
    for (int i = 0; i < Old; ++i)
        ASSERT_EQ(network::AppendMailRecord("BOB", Entry("OLD", std::to_string(i))), 0);
    // The deleter child needs the old records' raw bytes, so they are read here, before any fork.
    const auto old = List();
    ASSERT_EQ(old.size(), static_cast<std::size_t>(Old));

    std::vector<pid_t> children;
    // p runs from 0 to 8: children 0 to 7 append 125 records each as senders P0 to P7, and child 8
    // removes the fifty old records.
    for (int p = 0; p <= Senders; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failed = 0;
            if (p == Senders) {
                for (const auto& e : old)
                    failed += network::RemoveMailRecord("BOB", e.Raw) != 0;
            } else {
                const std::string sender = "P" + std::to_string(p);
                for (int n = 0; n < Each; ++n)
                    failed +=
                        network::AppendMailRecord("BOB", Entry(sender, std::to_string(n))) != 0;
            }
            // A child reports only through its exit status. _exit leaves without running atexit
            // handlers or static destructors inherited from the parent process.
            _exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The file must hold exactly 8 × 125 = 1000 records of 151 bytes, 151000 bytes in all, so
    // every old record was removed and no append was lost or torn.
    EXPECT_EQ(drive.Read("MAIL/BOB.LST").size(), Senders * Each * network::MailRecordSize);
    std::map<std::string, int> seen;
    for (const auto& e : List()) {
        EXPECT_FALSE(e.Damaged);
        EXPECT_NE(e.Sender.view(), "OLD");
        // Sender and subject together, such as "P3/17", are unique to one append, so 1000 distinct
        // keys, each seen once, rule out both duplicates and losses.
        ++seen[e.Sender.str() + "/" + e.Subject.str()];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Senders * Each));
    for (const auto& [key, count] : seen)
        EXPECT_EQ(count, 1) << key;
}

// Files of the mail directory, in every form a path to them takes.
TEST_F(MailStore, PathsIntoTheMailDirectory) {
    ASSERT_EQ(dos::ChangeDir("C:\\"), 0);
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"C:\\MAIL\\ANN.LST", true},
        {"c:\\mail\\bob.mlk", true},
        {"C:\\MAIL\\..\\MAIL\\X.MSG", true},
        {"MAIL\\ANN.LST", true},
        {"C:\\SAVED.TXT", false},
        {"C:\\MAIL\\SUB\\ANN.LST", false},
        {"C:\\MAILBOX\\ANN.LST", false},
        {"C:\\MAIL", false},
    };
    // Letter case is ignored and ".." is resolved. A subdirectory, a directory whose name only
    // begins with MAIL, and the mail directory itself all count as outside.
    for (const auto& c : cases)
        EXPECT_EQ(network::InMailDirectory(c.path), c.inside) << c.path;
}

} // namespace nettest
