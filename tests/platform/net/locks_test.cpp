// Lock files: taken exclusively with the holder named, refused to others
// while the holder runs, stale once it has ended (its process gone on this
// host, or no renewal from another machine), taken over by one user only,
// renewed while held and removed only by their holder.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>

#include "platform/net/net_fixture.h"

namespace nettest {

namespace {

std::string ThisHost() {
    char buf[256] = {};
    gethostname(buf, sizeof buf - 1);
    return buf;
}

std::uint32_t EndedProcess() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return static_cast<std::uint32_t>(pid);
}

void Age(const std::filesystem::path& file, std::time_t seconds) {
    std::time_t t = std::time(nullptr) - seconds;
    utimbuf times{t, t};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
}

} // namespace

class Locks : public NetTest {
  protected:
    void SetUp() override { Station("none", "X", "WS1"); }
};

TEST_F(Locks, TakenOnceAndNamingTheHolder) {
    net::LockOwner owner;
    ASSERT_EQ(net::TakeLock("C:\\TS.LCK", "ANN", owner), 0);
    EXPECT_EQ(drive.Read("TS.LCK"),
              "ANN\r\nWS1\r\n" + ThisHost() + "\r\n" + std::to_string(getpid()) + "\r\n");
    // A second taker is told who holds it: the holder runs.
    EXPECT_EQ(net::TakeLock("C:\\TS.LCK", "BOB", owner), dos::FileExists);
    EXPECT_EQ(owner.User.view(), "ANN");
    EXPECT_EQ(owner.Machine.view(), "WS1");
    EXPECT_FALSE(owner.Ended);
    EXPECT_EQ(net::TakeOverLock("C:\\TS.LCK", "BOB", owner, owner), dos::FileExists);
    EXPECT_EQ(owner.User.view(), "ANN");

    ASSERT_EQ(net::ReleaseLock("C:\\TS.LCK"), 0);
    EXPECT_FALSE(drive.Exists("TS.LCK"));
    EXPECT_EQ(net::TakeLock("C:\\TS.LCK", "BOB", owner), 0);
    EXPECT_EQ(net::TakeLock("C:\\NODIR\\TS.LCK", "BOB", owner), result::PathNotFound);
}

TEST_F(Locks, StaleWhenTheHolderHasEnded) {
    struct Case {
        const char* name;
        std::string record;
        std::time_t age;
        bool ended;
    };
    const std::string host = ThisHost();
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getppid());
    const Case cases[] = {
        {"this host, process gone", "CAROL\r\nWS3\r\n" + host + "\r\n" + dead + "\r\n", 0, true},
        {"this host, process runs", "CAROL\r\nWS3\r\n" + host + "\r\n" + alive + "\r\n", 3600,
         false},
        {"another host, renewed", "DAVE\r\nWS4\r\nelsewhere\r\n" + dead + "\r\n", 30, false},
        {"another host, silent", "DAVE\r\nWS4\r\nelsewhere\r\n" + dead + "\r\n", 600, true},
        {"being written", "", 0, false},
        {"garbage, old", "\x01\x02", 600, true},
    };
    for (const Case& c : cases) {
        drive.Write("TS.LCK", c.record);
        Age(drive.Host("TS.LCK"), c.age);
        net::LockOwner owner;
        ASSERT_EQ(net::TakeLock("C:\\TS.LCK", "ANN", owner), dos::FileExists) << c.name;
        EXPECT_EQ(owner.Ended, c.ended) << c.name;
        EXPECT_EQ(net::TakeOverLock("C:\\TS.LCK", "ANN", owner, owner),
                  c.ended ? 0 : dos::FileExists)
            << c.name;
        if (c.ended) {
            EXPECT_EQ(drive.Read("TS.LCK").substr(0, 5), "ANN\r\n") << c.name;
            net::ReleaseLock("C:\\TS.LCK");
        }
    }
}

// Two users taking over one stale lock at once: one wins, the other is told
// the winner; a lock taken afresh meanwhile is never removed.
TEST_F(Locks, OneTakeOverWins) {
    drive.Write("TS.LCK", "DAVE\r\nWS4\r\nelsewhere\r\n1\r\n");
    Age(drive.Host("TS.LCK"), 600);
    net::LockOwner seen;
    ASSERT_EQ(net::TakeLock("C:\\TS.LCK", "ANN", seen), dos::FileExists);
    ASSERT_TRUE(seen.Ended);
    // Someone else is taking it over just now.
    drive.Write(".TS.LCK.TKO", "");
    net::LockOwner owner;
    EXPECT_EQ(net::TakeOverLock("C:\\TS.LCK", "ANN", seen, owner), dos::FileExists);
    EXPECT_TRUE(drive.Exists("TS.LCK"));
    std::filesystem::remove(drive.Host(".TS.LCK.TKO"));
    // ... and has done so: the lock is BOB's now, not the one seen.
    drive.Write("TS.LCK", "BOB\r\nWS2\r\nelsewhere\r\n2\r\n");
    EXPECT_EQ(net::TakeOverLock("C:\\TS.LCK", "ANN", seen, owner), dos::FileExists);
    EXPECT_EQ(owner.User.view(), "BOB");
    EXPECT_EQ(drive.Read("TS.LCK").substr(0, 5), "BOB\r\n");
    // A take-over guard left by a user whose program stopped half-way is
    // cleared for the next try.
    drive.Write(".TS.LCK.TKO", "");
    Age(drive.Host(".TS.LCK.TKO"), 600);
    Age(drive.Host("TS.LCK"), 600);
    EXPECT_EQ(net::TakeOverLock("C:\\TS.LCK", "ANN", owner, owner), dos::FileExists);
    EXPECT_EQ(net::TakeOverLock("C:\\TS.LCK", "ANN", owner, owner), 0);
}

TEST_F(Locks, RenewedWhileHeldAndRemovedOnlyByTheHolder) {
    net::LockOwner owner;
    ASSERT_EQ(net::TakeLock("C:\\TS.LCK", "ANN", owner), 0);
    Age(drive.Host("TS.LCK"), 600);
    net::KeepLocks();
    struct stat st {};
    ASSERT_EQ(stat(drive.Host("TS.LCK").c_str(), &st), 0);
    EXPECT_LT(std::time(nullptr) - st.st_mtime, 600);
    ASSERT_EQ(net::TakeLock("C:\\TS.LCK", "BOB", owner), dos::FileExists);
    EXPECT_FALSE(owner.Ended);

    // Taken over by another while this holder stood still: not removed.
    drive.Write("TS.LCK", "BOB\r\nWS2\r\nelsewhere\r\n2\r\n");
    net::KeepLocks();
    EXPECT_EQ(net::ReleaseLock("C:\\TS.LCK"), result::AccessDenied);
    EXPECT_EQ(drive.Read("TS.LCK").substr(0, 5), "BOB\r\n");
    // Nor is a lock this process never took.
    EXPECT_EQ(net::ReleaseLock("C:\\TS.LCK"), result::AccessDenied);

    // The end of the program gives up what it holds.
    std::filesystem::remove(drive.Host("TS.LCK"));
    ASSERT_EQ(net::TakeLock("C:\\TS.LCK", "ANN", owner), 0);
    net::Shutdown();
    EXPECT_FALSE(drive.Exists("TS.LCK"));
}

} // namespace nettest
