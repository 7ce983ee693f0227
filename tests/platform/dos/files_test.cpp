// Files, file times and the machine's identity.
#include <string>

#include <sys/stat.h>

#include "platform/dos/tree.h"

namespace {

// DosTree maps C to Host(""), so C:\NEW.DAT appears as Host("NEW.DAT").
class Files : public DosTree {};

TEST_F(Files, WrittenBytesReadBack) {
    dos::Handle h = -1;
    ASSERT_EQ(dos::Create("c:\\new.dat", h), 0);
    ASSERT_EQ(dos::Write(h, "hello, world", 12), 0);
    std::uint32_t size = 0;
    ASSERT_EQ(dos::FileSize(h, size), 0);
    EXPECT_EQ(size, 12u);
    // From offset 7 only the last five bytes, "world", remain to be read.
    ASSERT_EQ(dos::Seek(h, 7), 0);
    char buf[16] = {};
    std::uint32_t done = 0;
    ASSERT_EQ(dos::Read(h, buf, sizeof buf, done), 0);
    EXPECT_EQ(std::string(buf, done), "world");
    ASSERT_EQ(dos::Read(h, buf, sizeof buf, done), 0);
    EXPECT_EQ(done, 0u); // end of file
    ASSERT_EQ(dos::Close(h), 0);
    // The lower-case DOS name is stored in upper case on the host.
    EXPECT_TRUE(std::filesystem::exists(Host("NEW.DAT")));

    // Create truncates an existing file found in any letter case.
    ASSERT_EQ(dos::Create("C:\\New.Dat", h), 0);
    ASSERT_EQ(dos::FileSize(h, size), 0);
    EXPECT_EQ(size, 0u);
    dos::Close(h);
    EXPECT_EQ(dos::Close(-1), dos::InvalidHandle);
}

TEST_F(Files, ReadOnlyFilesAreNeitherWrittenNorErased) {
    File("LOCKED.TXT", "keep");
    ::chmod(Host("LOCKED.TXT").c_str(), 0444);
    dos::Handle h = -1;
    EXPECT_EQ(dos::Open("C:\\LOCKED.TXT", dos::OpenWrite, h), 5);
    EXPECT_EQ(dos::Open("C:\\LOCKED.TXT", dos::OpenReadWrite, h), 5);
    EXPECT_EQ(dos::Create("C:\\LOCKED.TXT", h), 5);
    EXPECT_EQ(dos::Erase("C:\\LOCKED.TXT"), 5);
    ASSERT_EQ(dos::Open("C:\\LOCKED.TXT", dos::OpenRead, h), 0);
    dos::Close(h);
    std::uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttr("C:\\locked.txt", attr), 0);
    // A read-only host file reports the archive bit together with the read-only bit.
    EXPECT_EQ(attr, dos::AttrArchive | dos::AttrReadOnly);
    EXPECT_EQ(std::filesystem::file_size(Host("LOCKED.TXT")), 4u);
}

TEST_F(Files, EraseAndRename) {
    Dir("SUB");
    File("one.txt", "1");
    File("TWO.TXT", "2");
    EXPECT_EQ(dos::Erase("C:\\SUB"), 5);
    EXPECT_EQ(dos::Erase("C:\\NONE.TXT"), 2);
    EXPECT_EQ(dos::Erase("C:\\NODIR\\NONE.TXT"), 3);

    EXPECT_EQ(dos::Rename("C:\\ONE.TXT", "C:\\TWO.TXT"), 5); // the target exists
    EXPECT_EQ(dos::Rename("C:\\NONE.TXT", "C:\\X.TXT"), 2);
    EXPECT_EQ(dos::Rename("C:\\ONE.TXT", "C:\\NODIR\\X.TXT"), 3);
    // D is not mapped yet, so 15.
    EXPECT_EQ(dos::Rename("C:\\ONE.TXT", "D:\\X.TXT"), 15);
    EXPECT_EQ(dos::Rename("C:\\ONE.TXT", "c:\\sub\\moved.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(Host("SUB/MOVED.TXT")));
    EXPECT_FALSE(std::filesystem::exists(Host("one.txt")));

    // D now maps to a folder inside C's host root, yet a rename across the two letters is still
    // refused.
    dos::MapDrive('D', Host("SUB"));
    EXPECT_EQ(dos::Rename("C:\\TWO.TXT", "D:\\TWO.TXT"), dos::NotSameDevice);

    EXPECT_EQ(dos::Erase("c:\\two.txt"), 0);
    EXPECT_FALSE(std::filesystem::exists(Host("TWO.TXT")));
}

TEST_F(Files, DirectoriesAndSpecialFilesDoNotOpen) {
    Dir("SUB");
    ASSERT_EQ(::mkfifo(Host("PIPE").c_str(), 0666), 0);
    dos::Handle h = -1;
    EXPECT_EQ(dos::Open("C:\\SUB", dos::OpenRead, h), 5);
    EXPECT_EQ(dos::Open("C:\\PIPE", dos::OpenRead, h), 5); // would block
    std::uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttr("C:\\PIPE", attr), 0);
    // The FIFO is reported with the system bit set.
    EXPECT_EQ(attr & dos::AttrSystem, dos::AttrSystem);
    ASSERT_EQ(dos::GetAttr("C:\\SUB", attr), 0);
    EXPECT_EQ(attr, dos::AttrDirectory);
}

TEST_F(Files, FileTimeIsPackedLocalTime) {
    File("DATED.TXT");
    Touch("DATED.TXT", 2023, 12, 31, 23, 59, 59);
    dos::Handle h = -1;
    ASSERT_EQ(dos::Open("C:\\DATED.TXT", dos::OpenRead, h), 0);
    std::uint32_t packed = 0;
    ASSERT_EQ(dos::GetFileTime(h, packed), 0);
    dos::Close(h);
    // 2023-12-31: (43 << 9 | 12 << 5 | 31); 23:59:58: (23 << 11 | 59 << 5 | 29).
    EXPECT_EQ(packed, (43u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u));
    int y, mo, d, hh, mi, s;
    dos::UnpackDateTime(packed, y, mo, d, hh, mi, s);
    EXPECT_EQ(std::vector<int>({y, mo, d, hh, mi, s}),
              std::vector<int>({2023, 12, 31, 23, 59, 58}));

    // Times before 1980 are held at the first DOS date.
    Touch("DATED.TXT", 1975, 6, 1, 12, 0, 0);
    ASSERT_EQ(dos::Open("C:\\DATED.TXT", dos::OpenRead, h), 0);
    ASSERT_EQ(dos::GetFileTime(h, packed), 0);
    dos::Close(h);
    // High half 0x0021 is 1 << 5 | 1: year 0, month 1, day 1, with a zero time.
    EXPECT_EQ(packed, 0x00210000u);
}

TEST(DosIdentity, VersionMachineNameAndEnvironment) {
    EXPECT_EQ(dos::Version() & 0xFF, 6);
    EXPECT_EQ(dos::Version() >> 8, 22);
    Text<15> name = dos::MachineName();
    EXPECT_FALSE(name.empty());
    // The machine name holds no lower-case letters.
    for (char c : name.view())
        EXPECT_FALSE(c >= 'a' && c <= 'z') << name.str();

    ::setenv("TS_TEST_VALUE", std::string(300, 'v').c_str(), 1);
    // A 300-character value is cut to 255.
    EXPECT_EQ(dos::GetEnv("TS_TEST_VALUE").size(), 255u);
    ::unsetenv("TS_TEST_VALUE");
    EXPECT_TRUE(dos::GetEnv("TS_TEST_VALUE").empty());
}

TEST_F(Files, DiskFreeOfMappedDrivesOnly) {
    std::uint64_t bytes = 0;
    // Drive 0 means the current drive, here C; the unmapped Q gives 15.
    ASSERT_EQ(dos::DiskFree(0, bytes), 0);
    EXPECT_GT(bytes, 0u);
    EXPECT_EQ(dos::DiskFree('Q', bytes), 15);
}

} // namespace
