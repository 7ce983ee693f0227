// The file manager's operations on files: names DOS can hold, the copy
// through a temporary name that keeps the date, time and read-only
// attribute, a stopped or failed copy that leaves nothing behind, moves on
// one drive and across drives, deleting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "features/files/file_ops.h"
#include "features/files/text_screens.h"
#include "platform/dos/dos.h"
#include "support/temp_drive.h"

namespace {

class FileOps : public ::testing::Test, protected TempDrive {
  protected:
    void SetUp() override { features::ResetFiles(); }
    void TearDown() override { features::ResetFiles(); }
    // Gives the packed DOS date and time of a file, or 0 when the file cannot be opened, so a
    // missing target never matches a real stamp.
    std::uint32_t Stamp(const std::string& dosPath) {
        dos::Handle h = -1;
        std::uint32_t packed = 0;
        if (dos::Open(dosPath, dos::OpenRead, h) == 0) {
            dos::GetFileTime(h, packed);
            dos::Close(h);
        }
        return packed;
    }
    // Counts every entry in a host directory, a leftover temporary name included, which is how the
    // tests show a copy cleaned up after itself.
    int Entries(const std::string& relative) {
        int n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(Host(relative)))
            ++n;
        return n;
    }
};

// Names are 8.3: up to eight characters, optionally a dot and one to three more. Spaces,
// wildcards, path separators, ';' and '+' are refused, as are device names in any case and with or
// without an extension.
TEST(DosNames, OnlyNamesDosCanHoldPass) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"README.TXT", true}, {"a", true},          {"12345678.123", true}, {"$TMP_~1.A", true},
        {"", false},          {"123456789", false}, {"A.1234", false},      {"A.", false},
        {".TXT", false},      {"A B.TXT", false},   {"A*.TXT", false},      {"A?.TXT", false},
        {"A.B.C", false},     {"CON", false},       {"nul.txt", false},     {"LPT1", false},
        {"..\\X", false},     {"A/B", false},       {"A;B", false},         {"A+B", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(features::ValidDosName(c.name), c.valid) << c.name;
}

TEST_F(FileOps, ACopyKeepsTheDataTheStampAndReadOnly) {
    // 3 MB plus 17 bytes means 48 full 65536-byte blocks and a 17-byte tail, so the last block is
    // partial. Because the pattern repeats every 251 bytes, a block written at the wrong offset
    // shows up as different data.
    std::string data(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 % 251);
    Write("SRC/BIG.DAT", data);
    Write("DST/KEEP.TXT", "");
    dos::Handle h = -1;
    ASSERT_EQ(dos::Open("C:\\SRC\\BIG.DAT", dos::OpenReadWrite, h), 0);
    // The stamp is set through a read-write handle before chmod makes the source read-only, since
    // a read-only file could not be opened that way.
    const std::uint32_t old = dos::PackDateTime(1994, 3, 5, 10, 20, 30);
    ASSERT_EQ(dos::SetFileTime(h, old), 0);
    dos::Close(h);
    ::chmod(Host("SRC/BIG.DAT").c_str(), 0444);

    features::Files.CopyBlock = 65536;
    ASSERT_EQ(features::CopyFile("C:\\SRC\\BIG.DAT", "C:\\DST\\BIG.DAT"), 0);
    EXPECT_EQ(Read("DST/BIG.DAT"), data);
    EXPECT_EQ(Stamp("C:\\DST\\BIG.DAT"), old);
    std::uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttr("C:\\DST\\BIG.DAT", attr), 0);
    EXPECT_NE(attr & dos::AttrReadOnly, 0);
    EXPECT_EQ(Entries("DST"), 2); // no temporary file left
    EXPECT_EQ(features::Files.CopiedBytes, data.size());
}

TEST_F(FileOps, AStoppedCopyLeavesTheTargetAsItWas) {
    Write("SRC/BIG.DAT", std::string(1 << 20, 'n'));
    Write("DST/BIG.DAT", "old contents");
    features::Files.CopyBlock = 4096;
    // The poll lambda captures nothing, so its counter must be static, and it is reset here.
    // Returning true stops the copy once 64 KB are done. With 4096-byte blocks that is after 16
    // blocks, so more than one poll happens, and the copy reports 255.
    static int polls = 0;
    polls = 0;
    features::Files.CopyPoll = [](std::uint64_t done, std::uint64_t) {
        ++polls;
        return done >= 64 * 1024; // Esc after 64 KB
    };
    EXPECT_EQ(features::CopyFile("C:\\SRC\\BIG.DAT", "C:\\DST\\BIG.DAT"), 255);
    EXPECT_GT(polls, 1);
    EXPECT_EQ(Read("DST/BIG.DAT"), "old contents");
    EXPECT_EQ(Entries("DST"), 1);
    EXPECT_TRUE(features::Files.CopyTemp.empty());
}

// Failures come back as DOS error codes: 2 for a missing file, 3 for a missing directory, 5 when
// the source is a directory.
TEST_F(FileOps, CopyErrorsAreDosErrors) {
    Write("SRC/A.TXT", "a");
    EXPECT_EQ(features::CopyFile("C:\\SRC\\GONE.TXT", "C:\\SRC\\B.TXT"), 2);
    EXPECT_EQ(features::CopyFile("C:\\SRC\\A.TXT", "C:\\NODIR\\A.TXT"), 3);
    EXPECT_EQ(features::CopyFile("C:\\SRC", "C:\\X"), 5);
    EXPECT_EQ(Entries("SRC"), 1);
}

TEST_F(FileOps, MovesOnOneDriveAndAcrossDrives) {
    // Drive D is mapped to a second temporary directory so that a move can cross drives; the
    // mapping is cleared at the end.
    TempDir other("tessaron-d");
    dos::MapDrive('D', other.root.string());
    Write("A/ONE.TXT", "one");
    Write("A/TWO.TXT", "two");
    Write("B/TWO.TXT", "older two");
    ASSERT_EQ(features::MoveFile("C:\\A\\ONE.TXT", "C:\\B\\ONE.TXT"), 0);
    ASSERT_EQ(features::MoveFile("C:\\A\\TWO.TXT", "C:\\B\\TWO.TXT"), 0); // replaces
    EXPECT_EQ(Read("B/ONE.TXT"), "one");
    EXPECT_EQ(Read("B/TWO.TXT"), "two");
    EXPECT_EQ(Entries("A"), 0);
    ASSERT_EQ(features::MoveFile("C:\\B\\ONE.TXT", "D:\\ONE.TXT"), 0);
    EXPECT_EQ(other.Read("ONE.TXT"), "one");
    EXPECT_FALSE(Exists("B/ONE.TXT"));
    EXPECT_EQ(features::MoveFile("C:\\B\\GONE.TXT", "D:\\GONE.TXT"), 2);
    dos::MapDrive('D', "");
}

TEST_F(FileOps, ACopyOrMoveDoesNotReplaceAReadOnlyFile) {
    TempDir other("tessaron-d");
    dos::MapDrive('D', other.root.string());
    struct Case {
        bool move;
        const char* to;
        std::string host; // the target's host path
    };
    // The host path is kept per case so that the right target can be made read-only and then
    // restored.
    const Case cases[] = {
        {false, "C:\\B\\RO.TXT", Host("B/RO.TXT").string()},
        {true, "C:\\B\\RO.TXT", Host("B/RO.TXT").string()},
        {true, "D:\\RO.TXT", other.Host("RO.TXT").string()},
    };
    for (const Case& c : cases) {
        Write("A/RO.TXT", "new");
        Write("B/RO.TXT", "kept");
        other.Write("RO.TXT", "kept");
        ::chmod(c.host.c_str(), 0444);
        const int rc = c.move ? features::MoveFile("C:\\A\\RO.TXT", c.to)
                              : features::CopyFile("C:\\A\\RO.TXT", c.to);
        EXPECT_EQ(rc, 5) << c.to;
        EXPECT_EQ(Read("A/RO.TXT"), "new") << c.to;
        // Reads up to four bytes and trims to the count actually read, so a target overwritten
        // with "new" would come back as three bytes.
        std::string kept(4, '\0');
        std::FILE* f = std::fopen(c.host.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        kept.resize(std::fread(kept.data(), 1, kept.size(), f));
        std::fclose(f);
        EXPECT_EQ(kept, "kept") << c.to;
        EXPECT_EQ(Entries("B"), 1) << c.to; // no temporary file left
        ::chmod(c.host.c_str(), 0644);
    }
    dos::MapDrive('D', "");
}

TEST_F(FileOps, ReadOnlyFilesAreDeletedOnlyWhenForced) {
    Write("RO.TXT", "keep");
    ::chmod(Host("RO.TXT").c_str(), 0444);
    // Without force, a read-only file gives error 5 and stays on disk.
    EXPECT_EQ(features::DeleteFile("C:\\RO.TXT", false), 5);
    EXPECT_TRUE(Exists("RO.TXT"));
    EXPECT_EQ(features::DeleteFile("C:\\RO.TXT", true), 0);
    EXPECT_FALSE(Exists("RO.TXT"));
    Write("E/X.TXT", "");
    EXPECT_FALSE(features::DirectoryEmpty("C:\\E"));
    features::DeleteFile("C:\\E\\X.TXT", false);
    EXPECT_TRUE(features::DirectoryEmpty("C:\\E"));
}

} // namespace

namespace {

class Search : public ::testing::Test, protected TempDrive {};

// The viewer's search: the file line after the one at from that holds the
// text, case ignored, within the 255 characters a line shows.
TEST_F(Search, FindsTheNextLineHoldingTheTextLetterCaseIgnored) {
    // The numbers are the byte offsets where each line starts. The needle in the long line sits at
    // column 300, past the 255 characters a line shows.
    const std::string text = std::string("Alpha needle\r\n") +      // 0
                             "beta\r\n" +                           // 14
                             "gamma NEEDLE\n" +                     // 20
                             "delta\r" +                            // 33
                             std::string(300, 'x') + "needle\r\n" + // 39: beyond 255
                             "last nEeDlE";                         // 347, no line end
    // Ctrl-Z ends the file for the search, so the needle after it is never found.
    Write("T.TXT", text + "\x1a" + "needle after the end\r\n");
    struct Case {
        std::uint32_t from;
        const char* what;
        std::int64_t at;
    };
    // An empty search text finds nothing, and a search from the last line finds nothing either,
    // because the line at from is always skipped.
    const Case cases[] = {
        {0, "needle", 20},   // the line at from itself is not searched
        {14, "needle", 20},  // a lone LF ends a line
        {20, "needle", 347}, // a lone CR too; the part past 255 is not shown
        {0, "ELTA", 33},     {0, "missing", -1}, {347, "needle", -1}, // Ctrl-Z ends the file
        {0, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(features::FindInFile("C:\\T.TXT", c.from, c.what), c.at)
            << c.from << " " << c.what;
    // A file that does not exist gives -1, the same as text that is not found.
    EXPECT_EQ(features::FindInFile("C:\\NONE.TXT", 0, "x"), -1);
}

} // namespace
