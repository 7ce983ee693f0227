/*
 * Tests the headless display's input script. Parse turns one line into a Command or an error. The
 * ScriptRun fixture writes a script, points TS_INPUT at it and opens the display, after which each
 * display::Wait carries out script lines: keys go into the BIOS buffer, mouse events go to the
 * registered listener, waits move the clock, and snapshots write PNGs. The count of lines used is
 * kept in a ".pos" file beside the script, so a reopened display carries on where it stopped, and
 * a used-up script ends the process with status 3.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/display/display_support.h"
#include "platform/display/headless/script.h"

using display::script::Command;
using display::script::Op;

namespace {

// Defaults let each row spell out only the arguments its command takes; button 1 is the left
// button.
struct ParseCase {
    const char* line;
    Op op;
    int x = 0, y = 0, button = 1;
    std::uint32_t ms = 0;
    const char* text = "";
    std::uint16_t key = 0; // scan << 8 | character
};

struct MouseEvent {
    int x, y, buttons;
    // The defaulted comparison lets vectors of events be compared directly in EXPECT_EQ.
    bool operator==(const MouseEvent&) const = default;
};

std::vector<MouseEvent> mouseEvents;
// Installed as the mouse listener in SetUp; buttons is a mask, left 1 and right 2, so 3 means both
// are held.
void RecordMouse(int x, int y, int buttons) {
    mouseEvents.push_back({x, y, buttons});
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ScriptParse, CommandsAndTheirArguments) {
    // Leading blanks and a trailing \r are dropped and command and key names ignore case; type
    // keeps everything after the one space that follows it, so "type  two words " gives " two
    // words "; UTF-8 é becomes byte 0x82 while a raw 0x82 passes through; snapshot takes four
    // trailing numbers as a region and the rest as the file name, so "1 2 3.png" has no region;
    // comments and blank lines give Op::None.
    const ParseCase cases[] = {
        {"key Enter", Op::Key, 0, 0, 1, 0, "", 0x1C0D},
        {"  KEY alt-x\r", Op::Key, 0, 0, 1, 0, "", 0x2D00},
        {"key #", Op::Key, 0, 0, 1, 0, "", 0x0423},
        {"type  two words ", Op::Type, 0, 0, 1, 0, " two words "},
        {"type caf\xC3\xA9", Op::Type, 0, 0, 1, 0, "caf\x82"},
        {"type \x82", Op::Type, 0, 0, 1, 0, "\x82"},
        {"type", Op::Type},
        {"click 10 20", Op::Click, 10, 20, 1},
        {"click 10 20 right", Op::Click, 10, 20, 2},
        {"press 0 479 RIGHT", Op::Press, 0, 479, 2},
        {"release 639 0", Op::Release, 639, 0, 1},
        {"move\t3   4", Op::Move, 3, 4, 1},
        {"shift down", Op::ShiftDown},
        {"shift up", Op::ShiftUp},
        {"wait 250", Op::Wait, 0, 0, 1, 250},
        {"wait 0", Op::Wait, 0, 0, 1, 0},
        {"snapshot out/a b.png", Op::Snapshot, 0, 0, 1, 0, "out/a b.png"},
        {"snapshot icon 2.png 5 6 64 48", Op::Snapshot, 5, 6, 1, 0, "icon 2.png"},
        {"snapshot 1 2 3.png", Op::Snapshot, 0, 0, 1, 0, "1 2 3.png"},
        {"# key Enter", Op::None},
        {"   # indented comment", Op::None},
        {"", Op::None},
        {" \t ", Op::None},
    };
    for (const ParseCase& c : cases) {
        Command command;
        std::string error;
        // Parse succeeds for comments and blank lines too, giving Op::None rather than an error.
        ASSERT_TRUE(display::script::Parse(c.line, command, error)) << c.line << ": " << error;
        EXPECT_EQ(command.op, c.op) << c.line;
        EXPECT_EQ(command.x, c.x) << c.line;
        EXPECT_EQ(command.y, c.y) << c.line;
        EXPECT_EQ(command.button, c.button) << c.line;
        EXPECT_EQ(command.ms, c.ms) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_EQ(command.key.scan << 8 | command.key.ch, c.key) << c.line;
    }
}

TEST(ScriptParse, MalformedLinesAreRefusedWithAReason) {
    // Among these, the euro sign has no code page 437 byte, move takes no button, wait needs a
    // whole number that is not negative, and a region with zero width is refused.
    for (const char* line : {"hop 1", "key", "key Foo", "type \xE2\x82\xAC", "click 10",
                             "click a b", "click 1 2 middle", "click 1 2 right now",
                             "move 3 4 right", "shift", "shift left", "wait", "wait -5", "wait 1.5",
                             "wait 5s", "snapshot", "keyEnter", "snapshot a.png 1 2 0 5"}) {
        Command command;
        std::string error;
        EXPECT_FALSE(display::script::Parse(line, command, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

class ScriptRun : public ::testing::Test {
  protected:
    display_test::Screen<8, 4> screen;
    // Named after the running test so each test gets its own directory; script is declared after
    // dir, so dir.path exists when script is built from it.
    display_test::ScratchDir dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::filesystem::path script = dir.path / "input.txt";

    void SetUp() override {
        setenv("TS_DISPLAY", "headless", 1);
        // A fixed start time, read by sysclock::Init below, which is why the clock reads 0 ms
        // until a script wait moves it.
        setenv("TS_CLOCK", "2024-05-06 10:00:00", 1);
        unsetenv("TS_SNAPSHOT");
        unsetenv("TS_INPUT");
        sysclock::Init();
        bios::Reset();
        mouseEvents.clear();
        display::SetMouseListener(&RecordMouse);
    }

    void TearDown() override {
        display::Close();
        display::SetMouseListener(nullptr);
        unsetenv("TS_INPUT");
        unsetenv("TS_SNAPSHOT");
    }

    // Writes the script, forgets any earlier position and opens the display.
    void Start(const std::string& text) {
        std::ofstream(script) << text;
        // Removing the position file makes the script start at its first line; TS_INPUT must be
        // set before Open reads it.
        std::filesystem::remove(script.string() + ".pos");
        setenv("TS_INPUT", script.c_str(), 1);
        ASSERT_TRUE(display::Open(screen.surface));
        ASSERT_TRUE(display::IsHeadless());
    }

    // Drains every key the last Wait put into the BIOS buffer.
    static std::vector<std::uint16_t> TakeKeys() {
        std::vector<std::uint16_t> keys;
        while (bios::KeyAvailable())
            keys.push_back(bios::TakeKey());
        return keys;
    }

    // The file holds the number of script lines used, then a newline, for example "1\n" after the
    // first line.
    std::string Position() const { return ReadFile(script.string() + ".pos"); }
};

using Keys = std::vector<std::uint16_t>;

TEST_F(ScriptRun, KeysArriveInTheBiosBufferInOrderOnePerWait) {
    Start("# a comment\n"
          "key Enter\n"
          "\n"
          "type a B\n"
          "key Alt-X\n"
          "key F1\n");
    // "type a B" gives three keys, a, space and B (0x3042, scan 0x30), each delivered by its own
    // Wait like any key line.
    for (std::uint16_t expected :
         std::initializer_list<std::uint16_t>{0x1C0D, 0x1E61, 0x3920, 0x3042, 0x2D00, 0x3B00}) {
        display::Wait(50);
        EXPECT_EQ(TakeKeys(), Keys{expected});
    }
    EXPECT_EQ(sysclock::NowMs(), 0u); // keys take no time
    EXPECT_TRUE(mouseEvents.empty());
}

TEST_F(ScriptRun, AClickIsAPressAndThenAReleaseInTheNextWait) {
    Start("click 3 2\n"
          "click 5 1 right\n"
          "press 1 1\n"
          "click 2 2 right\n"
          "move 4 3\n"
          "release 4 3\n"
          "move 50 -2\n");
    // Button state carries over: a right click while the left is held gives 3 then 1; the move to
    // 50, -2 is kept on the 8x4 screen, giving 7, 0.
    const std::vector<MouseEvent> expected = {
        {3, 2, 1}, {3, 2, 0}, // click
        {5, 1, 2}, {5, 1, 0}, // right click
        {1, 1, 1},            // press and hold the left button
        {2, 2, 3}, {2, 2, 1}, // right click while the left is held
        {4, 3, 1}, {4, 3, 0}, // drag and release
        {7, 0, 0},            // kept on the screen
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        display::Wait(50);
        ASSERT_EQ(mouseEvents.size(), i + 1);
        EXPECT_EQ(mouseEvents[i], expected[i]) << "event " << i;
    }
    EXPECT_TRUE(TakeKeys().empty());
}

TEST_F(ScriptRun, HeldShiftSetsTheShiftStateAndShiftsNamedKeys) {
    // Shift down sets the left shift bit and shifts named keys, so Tab and F1 arrive as 0x0F00 and
    // 0x5400; the letter a is unchanged; after shift up Tab is plain 0x0F09.
    Start("shift down\n"
          "key Tab\n"
          "key F1\n"
          "key a\n"
          "shift up\n"
          "key Tab\n");
    display::Wait(50);
    EXPECT_TRUE(bios::ShiftState() & bios::ShiftLeft);
    EXPECT_EQ(TakeKeys(), Keys{0x0F00});
    display::Wait(50);
    EXPECT_EQ(TakeKeys(), Keys{0x5400});
    display::Wait(50);
    EXPECT_EQ(TakeKeys(), Keys{0x1E61});
    display::Wait(50);
    EXPECT_EQ(bios::ShiftState() & (bios::ShiftLeft | bios::ShiftRight), 0);
    EXPECT_EQ(TakeKeys(), Keys{0x0F09});
}

TEST_F(ScriptRun, AWaitPassesInSlicesOfTheWaitTimeout) {
    Start("wait 120\n"
          "wait 0\n"
          "key Esc\n");
    // A 120 ms wait with a 50 ms timeout passes as 50, 50, then the remaining 20, with no keys
    // meanwhile.
    const std::uint64_t clockAfter[] = {50, 100, 120};
    for (std::uint64_t expected : clockAfter) {
        display::Wait(50);
        EXPECT_EQ(sysclock::NowMs(), expected);
        EXPECT_TRUE(TakeKeys().empty());
    }
    display::Wait(50);
    EXPECT_EQ(sysclock::NowMs(), 120u);
    EXPECT_EQ(TakeKeys(), Keys{0x011B});
}

TEST_F(ScriptRun, TheClockMovesOnlyWithTheScriptsWaits) {
    // A zero timeout still lets a pending wait move on.
    Start("wait 3\nkey x\n");
    // Even with zero timeouts, the 3 ms wait has passed after three calls.
    display::Wait(0);
    display::Wait(0);
    display::Wait(0);
    EXPECT_EQ(sysclock::NowMs(), 3u);
    display::Wait(0);
    EXPECT_EQ(TakeKeys(), Keys{0x2D78});
    // The hour still shows the TS_CLOCK start, since the script's waits added only 3 ms.
    EXPECT_EQ(sysclock::Now().hour, 10);
}

TEST_F(ScriptRun, ThePositionSurvivesAReopen) {
    Start("key a\n"
          "# note\n"
          "key b\n"
          "key c\n");
    display::Wait(50);
    EXPECT_EQ(TakeKeys(), Keys{0x1E61});
    EXPECT_EQ(Position(), "1\n");
    display::Close();

    // The reopened display reads the position file and carries on with the next line.
    ASSERT_TRUE(display::Open(screen.surface)); // as a restarted program does
    display::Wait(50);
    EXPECT_EQ(TakeKeys(), Keys{0x3062});
    EXPECT_EQ(Position(), "3\n");
    display::Close();

    ASSERT_TRUE(display::Open(screen.surface));
    display::Wait(50);
    EXPECT_EQ(TakeKeys(), Keys{0x2E63});
    EXPECT_EQ(Position(), "4\n");
}

TEST_F(ScriptRun, UnknownCommandsAreReportedAndSkipped) {
    Start("jump 1 2\n"
          "click 1\n"
          "key\n"
          "key NoSuchKey\n"
          "key z\n");
    ::testing::internal::CaptureStderr();
    display::Wait(50);
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TakeKeys(), Keys{0x2C7A});
    for (const char* where : {"input.txt:1:", "input.txt:2:", "input.txt:3:", "input.txt:4:"})
        EXPECT_NE(messages.find(where), std::string::npos) << where << " in:\n" << messages;
    EXPECT_EQ(messages.find("input.txt:5:"), std::string::npos);
    EXPECT_TRUE(mouseEvents.empty());
}

TEST_F(ScriptRun, ASnapshotCommandWritesTheScreenBesideTheScript) {
    Start("snapshot shot.png\nkey a\n");
    display::Wait(50); // the snapshot produces no input, so the key follows
    EXPECT_EQ(TakeKeys(), Keys{0x1E61});
    display_test::Rgb picture;
    // The relative name in the snapshot command is resolved beside the script, in the scratch
    // directory.
    ASSERT_TRUE(display_test::ReadPng(dir.path / "shot.png", picture));
    EXPECT_EQ(picture.bytes, display_test::ExpectedPicture(screen.surface).bytes);
}

// With a region only that part of the screen is written; a region reaching
// past the screen is cut at its edge.
TEST_F(ScriptRun, ASnapshotOfARegionWritesThatPart) {
    Start("snapshot part.png 2 1 3 2\nsnapshot edge.png 6 2 10 10\nkey a\n");
    display::Wait(50);
    EXPECT_EQ(TakeKeys(), Keys{0x1E61});
    display_test::Rgb whole = display_test::ExpectedPicture(screen.surface);
    struct Part {
        const char* file;
        int x, y, width, height;
    };
    // The region 6 2 10 10 on an 8x4 screen is cut to 8 - 6 = 2 wide and 4 - 2 = 2 high.
    for (const Part& p : {Part{"part.png", 2, 1, 3, 2}, Part{"edge.png", 6, 2, 2, 2}}) {
        display_test::Rgb picture;
        ASSERT_TRUE(display_test::ReadPng(dir.path / p.file, picture)) << p.file;
        ASSERT_EQ(picture.width, p.width) << p.file;
        ASSERT_EQ(picture.height, p.height) << p.file;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(picture.bytes[static_cast<std::size_t>((y * p.width + x) * 3 + c)],
                              whole.bytes[static_cast<std::size_t>(
                                  ((p.y + y) * whole.width + p.x + x) * 3 + c)])
                        << p.file << " at " << x << "," << y;
    }
}

using ScriptRunDeathTest = ScriptRun;

TEST_F(ScriptRunDeathTest, AUsedUpScriptEndsTheProcessWithStatus3AndASnapshot) {
    std::filesystem::path end = dir.path / "end.png";
    // TS_SNAPSHOT names the picture written when the script is used up.
    setenv("TS_SNAPSHOT", end.c_str(), 1);
    Start("key a\n");
    // The first Wait delivers key a and the second finds nothing left; EXPECT_EXIT runs this in a
    // child process, so the PNG that process wrote is checked afterwards.
    EXPECT_EXIT(
        {
            display::Wait(50);
            display::Wait(50);
        },
        ::testing::ExitedWithCode(3), "used up");
    display_test::Rgb picture;
    ASSERT_TRUE(display_test::ReadPng(end, picture));
    EXPECT_EQ(picture.bytes, display_test::ExpectedPicture(screen.surface).bytes);
}

TEST_F(ScriptRunDeathTest, WithoutAScriptTheFirstWaitEndsWithStatus3) {
    // SetUp unset TS_INPUT, so there is no script to run.
    ASSERT_TRUE(display::Open(screen.surface));
    EXPECT_EXIT(display::Wait(50), ::testing::ExitedWithCode(3), "used up");
}

TEST_F(ScriptRunDeathTest, AScriptThatCannotBeReadCountsAsUsedUp) {
    // The named file does not exist, and the first Wait ends the process just as with no script.
    setenv("TS_INPUT", (dir.path / "missing.txt").c_str(), 1);
    ASSERT_TRUE(display::Open(screen.surface));
    EXPECT_EXIT(display::Wait(50), ::testing::ExitedWithCode(3), "used up");
}
