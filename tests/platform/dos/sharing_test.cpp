// Sharing files: create-new, region locks between two opens, appends at the
// end whatever the file position, and the version that tells two writes
// within one time stamp apart.
#include <string>

#include "platform/dos/tree.h"

namespace {

class Sharing : public DosTree {};

TEST_F(Sharing, CreateNewMakesOnlyWhatDoesNotExist) {
    dos::Handle h = -1;
    ASSERT_EQ(dos::CreateNew("C:\\edit.lck", h), 0);
    ASSERT_EQ(dos::Write(h, "JOHN", 4), 0);
    dos::Close(h);
    EXPECT_EQ(dos::CreateNew("C:\\EDIT.LCK", h), dos::FileExists);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(drive.Read("EDIT.LCK"), "JOHN"); // left as it was
    EXPECT_EQ(dos::CreateNew("C:\\NODIR\\EDIT.LCK", h), result::PathNotFound);
}

TEST_F(Sharing, ALockedRegionIsRefusedToAnotherOpenUntilUnlocked) {
    File("LOG.TXT", "");
    dos::Handle a = -1, b = -1;
    ASSERT_EQ(dos::Open("C:\\LOG.TXT", dos::OpenReadWrite, a), 0);
    ASSERT_EQ(dos::Open("C:\\LOG.TXT", dos::OpenReadWrite, b), 0);
    ASSERT_EQ(dos::LockRegion(a, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(dos::LockRegion(b, 0, 0xFFFFFFFF), dos::LockViolation);
    ASSERT_EQ(dos::UnlockRegion(a, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(dos::LockRegion(b, 0, 0xFFFFFFFF), 0);
    // Closing the file gives its locks up.
    dos::Close(b);
    EXPECT_EQ(dos::LockRegion(a, 0, 0xFFFFFFFF), 0);
    dos::Close(a);
}

TEST_F(Sharing, AppendsGoAtTheEndWhereverThePositionStands) {
    File("LOG.TXT", "one\r\n");
    dos::Handle a = -1, b = -1;
    ASSERT_EQ(dos::Open("C:\\LOG.TXT", dos::OpenReadWrite, a), 0);
    ASSERT_EQ(dos::Open("C:\\LOG.TXT", dos::OpenReadWrite, b), 0);
    ASSERT_EQ(dos::Seek(a, 5), 0);
    ASSERT_EQ(dos::Seek(b, 5), 0);
    ASSERT_EQ(dos::AppendWrite(a, "two\r\n", 5), 0);
    ASSERT_EQ(dos::AppendWrite(b, "three\r\n", 7), 0); // not over "two"
    ASSERT_EQ(dos::SetFileSize(a, 3), 0);
    ASSERT_EQ(dos::AppendWrite(a, "!", 1), 0);
    dos::Close(a);
    dos::Close(b);
    EXPECT_EQ(drive.Read("LOG.TXT"), "one!");
}

TEST_F(Sharing, VersionChangesWithEveryWriteAndReplacement) {
    File("TS.MNU", "first");
    std::uint64_t v1 = dos::FileVersion("C:\\TS.MNU");
    EXPECT_NE(v1, 0u);
    EXPECT_EQ(dos::FileVersion("c:\\ts.mnu"), v1);
    // Rewritten at once with as many bytes: the DOS time stamp may well be the
    // same, the version is not.
    ASSERT_EQ(dos::WriteWholeFile("C:\\TS.MNU", "other"), 0);
    std::uint64_t v2 = dos::FileVersion("C:\\TS.MNU");
    EXPECT_NE(v2, v1);
    dos::Handle h = -1;
    ASSERT_EQ(dos::Open("C:\\TS.MNU", dos::OpenReadWrite, h), 0);
    ASSERT_EQ(dos::Write(h, "again", 5), 0);
    dos::Close(h);
    EXPECT_NE(dos::FileVersion("C:\\TS.MNU"), v2);
    EXPECT_EQ(dos::FileVersion("C:\\NONE.MNU"), 0u);
}

} // namespace
