/*
 * Checks argument handling and the whole StartUp sequence. Args builds an argv whose first entry
 * is "tessaron"; ReadSwitches keeps upper-cased switches in State.SwitchList from index 1, and
 * FindSwitch and ValidUserName are tested against tables of cases. StartUpTest runs SetArguments
 * then StartUp headless on a test drive with C:\MENU current, resetting the environment, clock and
 * BIOS before each test and closing graphics after it. The tests check the settings and batch
 * paths, user names, the page shown, the graphics driver and mode chosen, when a failed start sets
 * AbortStart, and which pointer shape is shown.
 */
#include "startup/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_file.h"
#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/backend.h"
#include "platform/graph/graph.h"
#include "screen/pointer.h"
#include "startup/globals.h"
#include "support/temp_drive.h"
#include "ui/events.h"

using namespace startup;

namespace {

// pointers hold the c_str() of values' strings, so an Args must stay alive, uncopied, while argv()
// is in use.
struct Args {
    std::vector<std::string> values;
    std::vector<const char*> pointers;
    // Args{"/N", "john"} gives argc 3 and argv "tessaron", "/N", "john".
    Args(std::initializer_list<std::string> list) : values{"tessaron"} {
        values.insert(values.end(), list);
        for (auto& v : values)
            pointers.push_back(v.c_str());
    }
    int argc() const { return static_cast<int>(pointers.size()); }
    const char* const* argv() const { return pointers.data(); }
};

void Switches(const Args& a) {
    ReadSwitches(a.argc(), a.argv());
}

} // namespace

// Of ten arguments only eight are kept, indexed from 1, so entry 8 is "H"; each call replaces the
// previous list, and a 20-letter argument is cut to "ABCDEFGHIJKLMNO".
TEST(Switches, KeepsEightUpperCaseArgumentsCutTo15) {
    Switches(Args{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    EXPECT_EQ(State.SwitchCount, 8);
    EXPECT_EQ(State.SwitchList[8].view(), "H");

    Switches(Args{"/mOffice.Mnu", "abcdefghijklmnopqrst"});
    EXPECT_EQ(State.SwitchCount, 2);
    EXPECT_EQ(State.SwitchList[1].view(), "/MOFFICE.MNU");
    EXPECT_EQ(State.SwitchList[2].view(), "ABCDEFGHIJKLMNO");
}

// A switch is a slash followed by the letter, in either case, and the last match wins; '?' instead
// finds the last argument with no slash anywhere, or a switch spelt "/?". When nothing is found,
// out is empty.
TEST(Switches, FindSwitchRules) {
    struct Case {
        Args args;
        char letter;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {Args{"/x"}, 'X', true, "/X"},
        {Args{"/G3.1", "/g9"}, 'G', true, "/G9"}, // the last match wins
        {Args{"/N"}, 'X', false, ""},
        {Args{"X"}, 'X', false, ""},                     // no slash: not a switch
        {Args{"JOHN", "/P", "MARY"}, '?', true, "MARY"}, // the later name wins
        {Args{"/?HELP"}, '?', true, "/?HELP"},
        {Args{"/P"}, '?', false, ""},
        {Args{"A/B"}, '?', false, ""}, // a slash anywhere: not a name
    };
    for (const auto& c : cases) {
        Switches(c.args);
        PromptText out;
        EXPECT_EQ(FindSwitch(c.letter, out), c.found) << c.args.values[1];
        EXPECT_EQ(out.view(), c.found ? c.text : "");
    }
}

// Accepted: one to eight letters of either case, digits, '_' and '-'. Refused: empty, nine
// characters, and the listed punctuation, control and non-ASCII bytes.
TEST(Switches, UserNamesThatCannotNameAFileAreRefused) {
    for (const char* good : {"JOHN", "A", "ABCDEFGH", "J_DOE-1", "mary", "42"})
        EXPECT_TRUE(ValidUserName(good)) << good;
    // Besides what names no file, whatever a command interpreter reads as
    // more than a name: the name reaches commands through !USER.
    for (const char* bad : {"",     "ABCDEFGHI", "..",  "A\\B",  "C:X",  "A.B",  "A B",   "A*",
                            "A?",   "A|B",       "A<B", "\x01X", "A~B",  "a&id", "MARY$", "A;B",
                            "A%B%", "A`B",       "A'B", "A(B)",  "A\"B", "A!B",  "A\xE9"})
        EXPECT_FALSE(ValidUserName(bad)) << bad;
}

// Each test starts from the same environment, clock, BIOS state and a cleared AbortStart; TearDown
// closes graphics a test left open.
class StartUpTest : public ::testing::Test {
  protected:
    TempDrive drive;

    void SetUp() override {
        setenv("TS_DISPLAY", "headless", 1);
        unsetenv("TESSARON");
        unsetenv("TS_INPUT");
        drive.Enter("MENU");
        sysclock::Init();
        bios::Reset();
        State.AbortStart = false;
    }
    void TearDown() override {
        if (graph::GraphActive()) graph::CloseGraph();
        unsetenv("TESSARON");
    }
    bool Start(const Args& a) {
        SetArguments(a.argc(), a.argv());
        return StartUp();
    }
};

// With no switches: files sit in the start directory, the start counts as fresh without /X, and
// detection picked VGA.
TEST_F(StartUpTest, SingleUserFileNamesInTheStartDirectory) {
    ASSERT_TRUE(Start(Args{}));
    EXPECT_EQ(session::State.StartDirectory.view(), "C:\\MENU");
    EXPECT_EQ(State.SettingsPath.view(), "C:\\MENU\\TS.INF");
    EXPECT_EQ(State.LaunchBatchPath.view(), "C:\\MENU\\TS_APP.BAT");
    EXPECT_TRUE(State.FreshStart);
    EXPECT_FALSE(session::State.NetworkMode);
    EXPECT_TRUE(session::State.TimerEnabled);
    EXPECT_EQ(graph::GetMaxX(), 639); // detection chose VGA 640x480
    EXPECT_EQ(State.GraphDriver, graph::VGA);
    EXPECT_EQ(State.GraphMode, graph::VGAHi);
}

// TESSARON gives the program directory, /N takes the next argument as the user name, upper-cased,
// and names the settings and batch files after it; /T turns the timer off and /V and /O are
// recorded.
TEST_F(StartUpTest, ProgramDirectoryFromTessaronAndNetworkNames) {
    setenv("TESSARON", "C:\\TS", 1);
    ASSERT_TRUE(Start(Args{"/N", "john", "/T", "/V", "/O"}));
    EXPECT_TRUE(session::State.NetworkMode);
    EXPECT_EQ(State.UserName.view(), "JOHN");
    EXPECT_EQ(State.SettingsPath.view(), "C:\\TS\\JOHN.INF");
    EXPECT_EQ(State.LaunchBatchPath.view(), "C:\\TS\\JOHN.BAT");
    EXPECT_FALSE(session::State.TimerEnabled);
    EXPECT_FALSE(State.VSwitchAbsent);
    EXPECT_TRUE(State.OSwitchGiven);
}

// /M's name is upper-cased and put under the start directory; without /M, MENUFILE from TS.INF is
// used.
TEST_F(StartUpTest, MenuSwitchIsRelativeToTheStartDirectory) {
    drive.Write("MENU/TS.INF", "MENUFILE=C:\\OTHER.MNU\r\n");
    ASSERT_TRUE(Start(Args{"/mOffice.Mnu"}));
    EXPECT_EQ(State.MenuFileName.view(), "C:\\MENU\\OFFICE.MNU");
    ASSERT_TRUE(Start(Args{}));
    EXPECT_EQ(State.MenuFileName.view(), "C:\\OTHER.MNU");
}

// Only a restart with /X uses the saved page, and /P still forces page 1; 0 and 41 fall outside
// the accepted pages. Each start opens graphics, so every pass closes them.
TEST_F(StartUpTest, PageRulesForFreshStartRestartAndSwitchP) {
    struct Case {
        const char* stored;
        Args args;
        int page;
    };
    const Case cases[] = {
        {"PAGE=5", Args{}, 1},           // a fresh start shows page 1
        {"PAGE=5", Args{"/X"}, 5},       // a restart shows the saved page
        {"PAGE=5", Args{"/X", "/P"}, 1}, // /P overrides it
        {"PAGE=0", Args{"/X"}, 1},       {"PAGE=41", Args{"/X"}, 1},
    };
    for (const auto& c : cases) {
        drive.Write("MENU/TS.INF", std::string(c.stored) + "\r\n");
        ASSERT_TRUE(Start(c.args));
        EXPECT_EQ(session::State.CurrentPage, c.page) << c.stored << " " << c.args.values.size();
        graph::CloseGraph();
    }
}

// /G takes driver.mode: /G3.1 gives 349 as the largest Y, /G9 without a dot falls back to
// detection, /G1.4 has colours 0 and 1 only. An unknown driver fails without setting AbortStart,
// unlike the user driver failure below.
TEST_F(StartUpTest, GraphicsSwitches) {
    ASSERT_TRUE(Start(Args{"/G3.1"}));
    EXPECT_EQ(State.GraphDriver, graph::EGA);
    EXPECT_EQ(State.GraphMode, graph::EGAHi);
    EXPECT_EQ(graph::GetMaxY(), 349);
    graph::CloseGraph();

    ASSERT_TRUE(Start(Args{"/G9"})); // no "." : driver 0, detection
    EXPECT_EQ(State.GraphDriver, graph::VGA);
    EXPECT_EQ(State.GraphMode, graph::VGAHi);
    graph::CloseGraph();

    ASSERT_TRUE(Start(Args{"/G1.4"})); // CGA two colours
    EXPECT_EQ(graph::GetMaxColor(), 1);
    graph::CloseGraph();

    // A driver that does not exist: graphics do not start.
    EXPECT_FALSE(Start(Args{"/G99.0"}));
    EXPECT_FALSE(State.AbortStart);
}

// /U wins over /G, giving an 800-wide screen; an unknown user driver prints this exact line and
// sets AbortStart.
TEST_F(StartUpTest, UserDriverTakesPrecedenceOverTheDriverNumber) {
    ASSERT_TRUE(Start(Args{"/USVGA800", "/G1.0"}));
    EXPECT_GE(State.GraphDriver, graph::FirstUserDriver);
    EXPECT_EQ(graph::GetMaxX(), 799);
    graph::CloseGraph();

    testing::internal::CaptureStdout();
    EXPECT_FALSE(Start(Args{"/UNOSUCH"}));
    EXPECT_TRUE(State.AbortStart);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error installing NOSUCH graphics driver!\n");
}

// The check comes before any path is built, so SettingsPath stays empty, and the message keeps the
// name as typed, lower case included.
TEST_F(StartUpTest, BadUserNameIsRefusedBeforeAnyFileIsNamed) {
    for (const char* name :
         {"..\\EVIL", "C:X", "A.B.C", "TOOLONGNAME", "a&id", "averyveryverylongname"}) {
        State.AbortStart = false;
        State.SettingsPath.clear();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Start(Args{"/N", name}));
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(State.AbortStart) << name;
        // The name is named whole, as it was typed.
        EXPECT_EQ(out, "Invalid user name: " + std::string(name) + "\n");
        EXPECT_TRUE(State.SettingsPath.empty()) << name;
    }
}

// The pointer is the program's arrow from the start, and the watch while busy
// work runs (the menu loads, the launch file is written).
TEST_F(StartUpTest, ArrowFromTheStartAndTheWatchWhileBusy) {
    ASSERT_TRUE(Start(Args{}));
    // Compares the hot spot and the 16 cursor mask values with entries 16 to 31 of the shape's
    // Masks.
    auto shows = [](const screen::PointerShape& shape) {
        const display::Pointer& p = display::CurrentPointer();
        return p.hotX == shape.HotX && p.hotY == shape.HotY &&
               std::equal(p.cursorMask, p.cursorMask + 16, shape.Masks->begin() + 16);
    };
    ui::MouseStartUp();
    EXPECT_TRUE(shows(screen::ArrowPointer));
    // InstallHooks sets menu::BusyPointerHook; true shows the watch and false brings the arrow
    // back.
    InstallHooks();
    ASSERT_NE(menu::BusyPointerHook, nullptr);
    menu::BusyPointerHook(true);
    EXPECT_TRUE(shows(screen::WatchPointer));
    menu::BusyPointerHook(false);
    EXPECT_TRUE(shows(screen::ArrowPointer));
    ui::MouseShutDown();
}
