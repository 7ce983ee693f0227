// The time log and the phone book through the real program, by keys and by
// the mouse: the log paged and searched, the report with its settings, the
// phone book's entries added, edited, found, deleted and printed, and
// dialling a pseudo terminal that answers as a modem.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"
#include "support/picture_text.h"
#include "support/pty_pair.h"
#include "ui/dialog.h"

namespace {

class TimeLogPhoneE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        CopyDemo();
        Write("TS.INF", Read("TS.INF") + "PRINTERPORT=LPT1\r\n");
        screen::SetDefaultSettings();
        screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
    }
    static std::string ClickAt(int x, int y) { return testsupport::ClickLine(x, y) + "wait 50\n"; }
    // Menu-bar button n of the bar mode.
    static std::string ClickBar(std::uint8_t mode, int n) {
        screen::SetMenuBar(mode, "");
        const auto& b = screen::Frame.CommandButtons[static_cast<std::size_t>(n)];
        return ClickAt(b.X + b.W / 2, b.Y + b.H / 2);
    }
    // The middle of a control at cell (x, y), w cells wide and 2 high, of a
    // dialog of w by h cells.
    static std::string ClickInDialog(int dw, int dh, int x, int y, int w) {
        ui::ResetDialog();
        ui::BeginDialog(0, static_cast<std::int16_t>(dw), static_cast<std::int16_t>(dh));
        const int px = ui::Dialog.DialogX + x * 8 + w * 4, py = ui::Dialog.DialogY + y * 8 + 8;
        ui::ResetDialog();
        return ClickAt(px, py);
    }
    // The phone book's button i (Add, Edit, Delete, Dial, Hang up) under the list.
    static std::string ClickPhoneButton(int i) {
        const auto& l = screen::ScreenLayout;
        return ClickAt(l.PageX + 16 + i * 96 + 36, l.PageY + l.PageHeight - 32 + 8 + 8);
    }
    // Row r of the phone book's list, below its heading of 14 pixels.
    static std::string ClickPhoneRow(int r) {
        const auto& l = screen::ScreenLayout;
        return ClickAt(l.PageX + 100, l.PageY + 14 + 4 + r * 10 + 5);
    }
    bool Shows(const std::string& shot, const std::string& text) const {
        return testsupport::PictureShowsText(Shot(shot), text);
    }
    // A log of 300 launches: "Task 0001" to "Task 0300".
    void WriteTaskLog() {
        std::string log;
        for (int i = 1; i <= 300; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "2026-03-01 10:%02d MARY     Launch Task %04d\r\n",
                          i % 60, i);
            log += line;
        }
        Write("TSLOG.TXT", log);
    }
};

constexpr const char* OpenLog = "wait 100\nkey Alt-U\nwait 100\nkey 1\nwait 100\nkey 1\nwait 100\n";
constexpr const char* OpenPhone = "wait 100\nkey Alt-U\nwait 100\nkey 2\nwait 100\n";

} // namespace

// Paging by keys: PgDn, End, Home; Search finds a text below the first line
// shown, letter case aside, F3 the next one; Done goes back to the menu.
TEST_F(TimeLogPhoneE2E, TheLogPagesAndSearchesByKeys) {
    WriteTaskLog();
    RunResult r = RunScript({}, std::string(OpenLog) +
                                    "snapshot log.png\nkey PgDn\nsnapshot pgdn.png\n"
                                    "key End\nsnapshot end.png\nkey Home\nsnapshot home.png\n"
                                    "key Alt-S\nwait 50\ntype tASK 015\nkey Enter\nwait 50\n"
                                    "snapshot found.png\nkey F3\nsnapshot next.png\n"
                                    "key End\nkey F3\nsnapshot wrapped.png\n"
                                    "key Alt-S\nwait 50\nkey End\ntype x\nkey Enter\nwait 50\n"
                                    "snapshot none.png\nkey Enter\nwait 50\nkey Esc\nwait 100\n"
                                    "snapshot menu.png\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Shows("log.png", "Time Log - C:\\TSLOG.TXT"));
    EXPECT_TRUE(Shows("log.png", "Search"));
    EXPECT_TRUE(Shows("log.png", "Date       Time  User     Event"));
    EXPECT_TRUE(Shows("log.png", "Task 0001"));
    EXPECT_FALSE(Shows("pgdn.png", "Task 0001"));
    EXPECT_TRUE(Shows("end.png", "Task 0300"));
    EXPECT_TRUE(Shows("home.png", "Task 0001"));
    EXPECT_TRUE(Shows("found.png", "Task 0150"));
    EXPECT_FALSE(Shows("found.png", "Task 0149"));
    EXPECT_TRUE(Shows("next.png", "Task 0151"));
    EXPECT_FALSE(Shows("next.png", "Task 0150"));
    // From the last page the search goes round to the top.
    EXPECT_TRUE(Shows("wrapped.png", "Task 0150"));
    EXPECT_FALSE(Shows("wrapped.png", "Task 0300"));
    EXPECT_TRUE(Shows("none.png", "Text not found."));
    EXPECT_FALSE(Shows("menu.png", "Time Log"));
}

// The same by the mouse: the chooser's button, the scroll bar's arrow and
// the menu bar's Search, Print and Done. Print sends the log to the printer.
TEST_F(TimeLogPhoneE2E, TheLogScrollsSearchesAndPrintsByMouse) {
    WriteTaskLog();
    const auto& l = screen::ScreenLayout;
    const std::string downArrow = ClickAt(l.PageX + l.PageWidth - 8, l.PageY + l.PageHeight - 8);
    RunResult r = RunScript({},
                            "wait 100\nkey Alt-U\nwait 100\nkey 1\nwait 100\n" +
                                ClickInDialog(30, 14, 5, 4, 20) + "snapshot log.png\n" + downArrow +
                                "snapshot down.png\n" + ClickBar(screen::BarSearchPrint, 1) +
                                "type task 0299\nkey Enter\nwait 50\nsnapshot found.png\n" +
                                ClickBar(screen::BarSearchPrint, 2) +
                                ClickBar(screen::BarSearchPrint, 3) + "wait 100\nkey Alt-X\n",
                            {{"TS_LPT1", Host("PRINTED.TXT").string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Shows("log.png", "Task 0001"));
    EXPECT_FALSE(Shows("down.png", "Task 0001"));
    EXPECT_TRUE(Shows("down.png", "Task 0002"));
    EXPECT_TRUE(Shows("found.png", "Task 0299"));
    EXPECT_EQ(Read("PRINTED.TXT"), Read("TSLOG.TXT"));
}

// A log with a cut line, an endless line, NUL bytes and binary junk shows
// what can be read; the report passes the bad lines over and counts them.
TEST_F(TimeLogPhoneE2E, ABrokenLogShowsWhatCanBeRead) {
    const std::string binary("bin\x01\x02\xff\xfe\0\0ary\r\n", 14);
    std::string log = "2026-03-02 10:00 JOHN     Launch Word\r\n"
                      "2026-03-02 10:3\r\n" +
                      binary + std::string(20000, 'w') + "\r\n" +
                      "2026-13-45 99:99 JOHN     Launch Bad Date\r\n"
                      "2026-03-02 10:45 JOHN     Return\r\n"
                      "2026-03-02 11:0";
    Write("TSLOG.TXT", log);
    RunResult r = RunScript({}, std::string(OpenLog) +
                                    "snapshot log.png\nkey End\nkey PgUp\nkey Down\nkey Esc\n"
                                    "wait 100\nkey Alt-U\nwait 100\nkey 1\nwait 100\nkey 2\n"
                                    "wait 100\nkey Enter\nwait 100\nsnapshot report.png\n"
                                    "key Esc\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Shows("log.png", "Launch Word"));
    EXPECT_TRUE(Shows("log.png", "wwwwwwwwwwwwwwwwwwww"));
    EXPECT_TRUE(Shows("log.png", "10:45 JOHN"));
    EXPECT_TRUE(Shows("report.png", "0:45"));
    EXPECT_TRUE(Shows("report.png", "5 line(s) of the log are no launch or return"));
}

TEST_F(TimeLogPhoneE2E, AMissingLogIsSaidToBeMissing) {
    RunResult r = RunScript({}, std::string(OpenLog) + "snapshot none.png\nkey Enter\nwait 50\n"
                                                       "key Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Shows("none.png", "There is no time log yet: C:\\TSLOG.TXT"));
}

// The report of a log with known totals, chosen in its dialog by keys or by
// the mouse; the choice is kept in the settings file. A date that is no
// date is refused and the dialog comes back.
TEST_F(TimeLogPhoneE2E, TheReportShowsTheChosenTotalsAndKeepsTheChoice) {
    Write("TSLOG.TXT", "2026-03-02 09:00 -        Launch Calc\r\n"
                       "2026-03-02 09:05 -        Return\r\n"
                       "2026-03-02 10:00 JOHN     Launch Word Processor\r\n"
                       "2026-03-02 10:10 MARY     Launch Spreadsheet\r\n"
                       "2026-03-02 11:15 JOHN     Return\r\n"
                       "junk\r\n"
                       "2026-03-02 12:10 MARY     Return\r\n"
                       "2026-03-03 08:00 JOHN     Launch Chess\r\n"
                       "2026-03-03 08:30 JOHN     Return\r\n");
    // Title, search, user, from, to: each field reached by TAB.
    const std::string byKeys = "key 2\nwait 100\nkey End\ntype , John\nkey Tab\nkey Tab\n"
                               "type john\nkey Tab\ntype 2026-02-31\nkey Enter\nwait 50\n"
                               "snapshot baddate.png\nkey Enter\nwait 100\nkey Tab\nkey Tab\n"
                               "key Tab\nkey End\nkey Backspace\nkey Backspace\ntype 28\n"
                               "key Alt-L\nkey Enter\nwait 100\n";
    const std::string byMouse = ClickInDialog(30, 14, 5, 7, 20) + "wait 50\n" +
                                ClickInDialog(64, 31, 35, 17, 12) +
                                ClickInDialog(64, 31, 18, 27, 11) + "wait 50\n";
    struct Case {
        std::string choose;
        std::string title, user, first;
        bool mary;
    };
    const Case cases[] = {
        {byKeys, "Time Log Report, John", "john", "2026-02-28", false},
        {byMouse, "Time Log Report", "", "", true},
    };
    const std::string base = Read("TS.INF");
    for (const auto& c : cases) {
        Write("TS.INF", base);
        RunResult r =
            RunScript({},
                      "wait 100\nkey Alt-U\nwait 100\nkey 1\nwait 100\n" + c.choose +
                          "snapshot report.png\nkey Alt-P\nwait 50\n" +
                          ClickBar(screen::BarPrintOnly, 2) + "wait 100\n" + "key Alt-X\n",
                      {{"TS_LPT1", Host("REPORT.TXT").string()}});
        EXPECT_EQ(r.status, 0) << c.title;
        EXPECT_TRUE(Shows("report.png", c.title)) << c.title;
        EXPECT_TRUE(Shows("report.png", "Word Processor")) << c.title;
        EXPECT_TRUE(Shows("report.png", "1 line(s) of the log are no launch or return"));
        EXPECT_TRUE(Shows("report.png", "1:15")) << c.title; // JOHN's Word Processor
        EXPECT_TRUE(Shows("report.png", "1:45")) << c.title; // JOHN's total
        EXPECT_EQ(Shows("report.png", "Spreadsheet"), c.mary) << c.title;
        EXPECT_EQ(Shows("report.png", "2:00"), c.mary) << c.title; // MARY's time
        const std::string settings = Read("TS.INF");
        EXPECT_NE(settings.find("LOGREPORTTITLE=" + c.title + "\r\n"), std::string::npos);
        EXPECT_NE(settings.find("LOGUSER=" + c.user + "\r\n"), std::string::npos);
        EXPECT_NE(settings.find("LOGSORT=1\r\n"), std::string::npos);
        EXPECT_NE(settings.find("LOGSTARTDATE=" + c.first + "\r\n"), std::string::npos);
        const std::string printed = Read("REPORT.TXT");
        EXPECT_EQ(printed.substr(0, c.title.size()), c.title);
        EXPECT_NE(printed.find("Word Processor"), std::string::npos);
        std::filesystem::remove(Host("REPORT.TXT"));
    }
    EXPECT_TRUE(Shows("baddate.png", "A date reads YYYY-MM-DD, from 1980 to 2099, or is empty."));
}

namespace {

const std::string PhoneFile = "Smith, John\t555-1234\toffice\r\n"
                              "Adams, Ann\t555-0000\thome\r\n"
                              "\x01junk\xff\r\n"
                              "Brown, Bob\t(01) 234\t\r\n";

// What the far side of the line received, until it ends with the text or
// the wait is over.
std::string ReceiveUntil(PtyPair& pty, const std::string& end) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.size() < end.size() || got.compare(got.size() - end.size(), end.size(), end) != 0) {
        char b[256];
        const ssize_t n = ::read(pty.master, b, sizeof b);
        if (n > 0) {
            got.append(b, static_cast<std::size_t>(n));
            continue;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        pollfd p{pty.master, POLLIN, 0};
        ::poll(&p, 1, 100);
    }
    return got;
}

} // namespace

// Add, find by typing, edit, delete with its question, by keys; the lines
// that are no entry stay in the file.
TEST_F(TimeLogPhoneE2E, ThePhoneBookAddsFindsEditsAndDeletesByKeys) {
    Write("TSPHONE.TXT", PhoneFile);
    RunResult r = RunScript({}, std::string(OpenPhone) +
                                    "snapshot list.png\nkey Ins\nwait 50\ntype Carter, Cy\n"
                                    "key Tab\ntype 777\nkey Tab\ntype new\nkey Enter\nwait 50\n"
                                    "snapshot added.png\ntype sm\nsnapshot found.png\n"
                                    "key Enter\nwait 50\nkey Tab\nkey End\nkey Backspace\n"
                                    "key Backspace\nkey Backspace\nkey Backspace\ntype 9999\n"
                                    "key Enter\nwait 50\ntype b\nkey Del\nwait 50\n"
                                    "snapshot ask.png\nkey Enter\nwait 50\nsnapshot after.png\n"
                                    "key Esc\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TSPHONE.TXT"), "Adams, Ann\t555-0000\thome\r\n"
                                   "Carter, Cy\t777\tnew\r\n"
                                   "Smith, John\t555-9999\toffice\r\n"
                                   "\x01junk\xff\r\n");
    EXPECT_TRUE(Shows("list.png", "Phone Book - C:\\TSPHONE.TXT"));
    EXPECT_TRUE(Shows("list.png", "Adams, Ann"));
    EXPECT_TRUE(Shows("list.png", "Name" + std::string(28, ' ') + "Number"));
    EXPECT_TRUE(Shows("list.png", "(01) 234"));
    EXPECT_TRUE(Shows("added.png", "Carter, Cy"));
    EXPECT_TRUE(Shows("found.png", "Find: sm"));
    EXPECT_TRUE(Shows("ask.png", "Delete Brown, Bob?"));
    EXPECT_FALSE(Shows("after.png", "Brown, Bob"));
}

// Finding by typing takes the blanks of a name as well: "Smith, J" finds
// Smith, John, not a name beginning with J.
TEST_F(TimeLogPhoneE2E, FindingByTypingTakesBlanks) {
    Write("TSPHONE.TXT", "Smith, Ann\t1\t\r\nSmith, John\t2\t\r\nJones\t3\t\r\n");
    RunResult r =
        RunScript({}, std::string(OpenPhone) + "type Smith, J\nkey Del\nwait 50\nsnapshot ask.png\n"
                                               "key Esc\nwait 50\nkey Esc\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Shows("ask.png", "Delete Smith, John?"));
}

// Characters whose code page 437 codes are those of Alt keys ("ª" is 166,
// Alt-L: Delete; "á" 160, Alt-D: Done) are no commands.
TEST_F(TimeLogPhoneE2E, CharactersSharingCodesWithAltKeysAreNoCommands) {
    Write("TSPHONE.TXT", PhoneFile);
    RunResult r = RunScript({}, std::string(OpenPhone) + "type ªá\nwait 50\nsnapshot typed.png\n"
                                                         "key Esc\nwait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Shows("typed.png", "Delete Adams, Ann?"));
    EXPECT_TRUE(Shows("typed.png", "Phone Book"));
    EXPECT_EQ(Read("TSPHONE.TXT"), PhoneFile);
}

// The letters typed so far leave the status bar once the entry is chosen
// otherwise: by an arrow or a click.
TEST_F(TimeLogPhoneE2E, TheFoundLettersGoWhenTheChoiceMoves) {
    Write("TSPHONE.TXT", PhoneFile);
    for (const std::string& move : {std::string("key Down\n"), ClickPhoneRow(0)}) {
        RunResult r =
            RunScript({}, std::string(OpenPhone) + "type sm\nsnapshot found.png\n" + move +
                              "wait 50\nsnapshot moved.png\nkey Esc\n"
                              "wait 100\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << move;
        EXPECT_TRUE(Shows("found.png", "Find: sm")) << move;
        EXPECT_FALSE(Shows("moved.png", "Find: sm")) << move;
    }
}

// The same by the mouse: the Add button and the dialog's Ok, a press on a row
// and a second one that edits it (cancelled), Delete, Print and Done.
TEST_F(TimeLogPhoneE2E, ThePhoneBookWorksByMouseAndPrints) {
    Write("TSPHONE.TXT", PhoneFile);
    RunResult r =
        RunScript({},
                  std::string(OpenPhone) + ClickPhoneButton(0) + "type Zed\nkey Tab\ntype 1\n" +
                      ClickInDialog(60, 17, 15, 13, 11) + ClickPhoneRow(0) + ClickPhoneRow(0) +
                      "snapshot edit.png\n" + ClickInDialog(60, 17, 31, 13, 12) + ClickPhoneRow(1) +
                      ClickPhoneButton(2) + "snapshot ask.png\nkey Enter\nwait 50\n" +
                      ClickBar(screen::BarPrintOnly, 1) + ClickBar(screen::BarPrintOnly, 2) +
                      "wait 100\nkey Alt-X\n",
                  {{"TS_LPT1", Host("PRINTED.TXT").string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Read("TSPHONE.TXT"), "Adams, Ann\t555-0000\thome\r\n"
                                   "Smith, John\t555-1234\toffice\r\n"
                                   "Zed\t1\t\r\n"
                                   "\x01junk\xff\r\n");
    EXPECT_TRUE(Shows("edit.png", "Edit entry"));
    EXPECT_TRUE(Shows("ask.png", "Delete Brown, Bob?"));
    const std::string printed = Read("PRINTED.TXT");
    EXPECT_NE(printed.find("Adams, Ann"), std::string::npos);
    EXPECT_NE(printed.find("Zed"), std::string::npos);
    EXPECT_EQ(printed.find("Brown"), std::string::npos);
}

// Dial sends ATDT and the number to the modem on COM1 (a pseudo terminal
// here) and shows its answer; Hang up sends ATH. A number with characters
// that are no dialling is refused and nothing goes out.
TEST_F(TimeLogPhoneE2E, DialsThroughTheModemAndHangsUp) {
    Write("TSPHONE.TXT", "Adams, Ann\t555-0000\thome\r\nBad, Number\t555;ATH\t\r\n");
    struct Case {
        std::string answer;
        std::string dial, hangUp; // by key or by a press on the button
    };
    const Case cases[] = {
        {"CONNECT 2400", "key Alt-I\n", "key Alt-H\n"},
        {"BUSY", ClickPhoneButton(3), ClickPhoneButton(4)},
    };
    for (const auto& [answer, dial, hangUp] : cases) {
        PtyPair pty;
        ASSERT_TRUE(pty.ok());
        std::string dialled, hungUp;
        std::thread modem([&] {
            dialled = ReceiveUntil(pty, "\r");
            const std::string reply = dialled + "\r\n" + answer + "\r\n";
            EXPECT_EQ(::write(pty.master, reply.data(), reply.size()),
                      static_cast<ssize_t>(reply.size()));
            hungUp = ReceiveUntil(pty, "\r");
            EXPECT_EQ(::write(pty.master, "OK\r\n", 4), 4);
        });
        RunResult r =
            RunScript({},
                      std::string(OpenPhone) + dial + "wait 300\nsnapshot dial.png\n" + hangUp +
                          "wait 50\nsnapshot hang.png\nkey Down\nkey Alt-I\n"
                          "wait 50\nsnapshot refused.png\nkey Enter\nwait 50\n"
                          "key Esc\nwait 100\nkey Alt-X\n",
                      {{"TS_COM1", pty.name}, {"TS_CLOCK", ""}});
        modem.join();
        EXPECT_EQ(r.status, 0) << answer;
        EXPECT_EQ(dialled, "ATDT555-0000\r") << answer;
        EXPECT_EQ(hungUp, "ATH\r") << answer;
        EXPECT_EQ(pty.Drain(), "") << answer; // the refused number never went out
        EXPECT_TRUE(Shows("dial.png", "Modem: " + answer)) << answer;
        EXPECT_TRUE(Shows("hang.png", "Hung up. Modem: OK")) << answer;
        EXPECT_TRUE(Shows("refused.png", "The number may hold only digits")) << answer;
    }
}

TEST_F(TimeLogPhoneE2E, WithNoPortBoundDialSaysSo) {
    Write("TSPHONE.TXT", "Adams, Ann\t555-0000\thome\r\n");
    RunResult r = RunScript({},
                            std::string(OpenPhone) +
                                "key Alt-I\nwait 50\nsnapshot noport.png\nkey Enter\nwait 50\n"
                                "key Esc\nwait 100\nkey Alt-X\n",
                            {{"TS_COM1", ""}});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Shows("noport.png", "No serial port is bound to COM1: nothing can be dialled."));
}

// Esc while the modem has not answered stops the wait and hangs up.
TEST_F(TimeLogPhoneE2E, EscStopsDiallingAndHangsUp) {
    Write("TSPHONE.TXT", "Adams, Ann\t555-0000\thome\r\n");
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::string dialled, hungUp;
    std::thread modem([&] {
        dialled = ReceiveUntil(pty, "\r"); // and no answer
        hungUp = ReceiveUntil(pty, "\r");
        EXPECT_EQ(::write(pty.master, "OK\r\n", 4), 4);
    });
    RunResult r = RunScript({},
                            std::string(OpenPhone) +
                                "key Alt-I\nkey Esc\nwait 50\nsnapshot stopped.png\nkey Esc\n"
                                "wait 100\nkey Alt-X\n",
                            {{"TS_COM1", pty.name}, {"TS_CLOCK", ""}});
    modem.join();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dialled, "ATDT555-0000\r");
    EXPECT_EQ(hungUp, "ATH\r");
    EXPECT_TRUE(Shows("stopped.png", "Dialling stopped."));
}
