// The screens of the built-in features come back as they were when the
// blanker, started by the idle time, ends with a key: in network mode, on
// the mail sending screen, the editor, the time log, its report and the
// phone book.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "screen/layout.h"
#include "support/network_drive.h"

namespace {

class BlankerScreensE2E : public ::testing::Test, protected NetworkDrive {
  protected:
    void SetUp() override {
        Write("TS.MNU", MenuFile({{'A', 14, "echo a"}}));
        std::filesystem::create_directories(Host("MAIL"));
        std::filesystem::create_directories(Host("DOCS"));
        User("ANN", "INTERVAL=1\r\n");
        Write("DOCS/NOTES.TXT", "first line\r\nline 2\r\n");
        Write("TSLOG.TXT", "2026-03-02 09:00 ANN      Launch Word\r\n"
                           "2026-03-02 09:10 ANN      Return\r\n");
        Write("TSPHONE.TXT", "Adams, Ann\t555-1234\t\r\nBrown, Bob\t555-9876\t\r\n");
    }
};

struct Screen {
    const char* name;
    std::string open;  // from the menu to the screen
    std::string leave; // from the screen back to the menu
};

} // namespace

// A minute without input starts the blanker (INTERVAL=1); the key that ends
// it is discarded, and everything above the status bar (whose clock has
// moved on) is as it was before.
TEST_F(BlankerScreensE2E, FeatureScreensComeBackAsTheyWere) {
    const std::string utilities = "key Alt-U\nwait 100\n";
    const Screen screens[] = {
        {"mail sending", utilities + "key 4\nwait 200\n", "key Esc\nwait 100\n"},
        {"editor",
         "key Alt-F\nwait 100\nkey D\nkey Enter\nwait 50\nkey Tab\nkey N\nkey Alt-E\nwait 100\n",
         "key Esc\nwait 100\nkey Esc\nwait 100\n"},
        {"time log", utilities + "key 1\nwait 100\nkey 1\nwait 100\n", "key Esc\nwait 100\n"},
        {"time log report", utilities + "key 1\nwait 100\nkey 2\nwait 100\nkey Enter\nwait 100\n",
         "key Esc\nwait 100\n"},
        {"phone book", utilities + "key 2\nwait 100\n", "key Esc\nwait 100\n"},
    };
    const auto l = screen::ComputeScreenLayout(639, 479);
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        RunResult r = RunUser("ANN",
                              "wait 500\n" + s.open +
                                  "snapshot before.png\nwait 61000\nsnapshot blank.png\n"
                                  "key A\nwait 200\nsnapshot after.png\n" +
                                  s.leave + "key Alt-X\n",
                              "WS1");
        EXPECT_EQ(r.status, 0) << r.out;
        const Picture before = Shot("before.png"), after = Shot("after.png");
        EXPECT_EQ(Shot("blank.png").Lit(), 0);
        EXPECT_GT(before.Lit(), 0);
        EXPECT_TRUE(before.SameIn(after, 0, 0, 639, l.PageY + l.PageHeight));
    }
}
