/*
 * Gives each dialog test a headless graphics session fed by a scripted input file, draws a main
 * menu page of three items, and provides helpers that read the frame buffer, count error beeps and
 * build click commands. Start writes the script into a per-test temporary directory and points
 * TS_INPUT at it, fixes TS_CLOCK, then initialises clock, speaker, BIOS, graphics, palette and
 * mouse before resetting dialog and menu state and drawing the page. TearDown resets the same
 * globals and unsets the variables so the next test starts from the same state. Beeps reads the
 * shared tonesSeen counter, so each call reports only tones logged since Start or the previous
 * call.
 */
#include "dialog_fixture.h"

#include <cstdlib>
#include <fstream>

#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/clock_state.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"
#include "ui/pointer.h"

namespace dlgtest {

namespace {

// Number of speaker tone log entries already accounted for; Beeps counts only entries past it and
// then moves it to the end of the log.
std::size_t tonesSeen = 0;

// Appends a shown program item to page 1; if NewItem fails, the fatal assertion returns from
// AddItem alone and the item is not appended.
void AddItem(int x, int y, int w, int h, int fill, const char* label) {
    menu::MenuItem* item = nullptr;
    ASSERT_TRUE(menu::NewItem(item));
    item->Kind = menu::KindProgram;
    item->Shape = 4;
    item->FillColour = static_cast<std::uint8_t>(fill);
    item->LineColour = 0;
    item->TextColour = 0;
    item->FontName = "SANS";
    item->FontSize = 30;
    item->Align = 1;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    item->Width = static_cast<std::int16_t>(w);
    item->Height = static_cast<std::int16_t>(h);
    item->Label = label;
    item->Shown = true;
    menu::AppendItem(1, item);
}

} // namespace

void DialogTest::Start(const std::vector<std::string>& script) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string("dialogs_") + info->test_suite_name() + "_" + info->name());
    // Removing first keeps files left by an earlier run of the same test out of this run.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::path file = dir_ / "input.txt";
    {
        std::ofstream out(file);
        for (const auto& line : script)
            out << line << "\n";
    }
    // The variables are set before the Init calls below; TearDown unsets TS_INPUT and TS_CLOCK and
    // calls sysclock::Init again.
    setenv("TS_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TS_INPUT", file.string().c_str(), 1);
    setenv("TS_CLOCK", "1994-01-05 10:23:05", 1);
    unsetenv("TS_SNAPSHOT");
    sysclock::Init();
    speaker::Init();
    bios::Reset();
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    screen::ColourDisplay = true;
    screen::SoundOn = true;
    // Maps each of the 16 palette indices to itself and loads its red, green and blue from
    // screen::Palette.
    for (int i = 0; i < 16; ++i) {
        const auto& e = screen::Palette[static_cast<std::size_t>(i)];
        graph::SetPalette(i, i);
        graph::SetRGBPalette(i, e[0], e[1], e[2]);
    }
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    ui::MouseStartUp();
    ui::MouseShow();

    ui::DialogOpen = false;
    ui::ControlCount = 0;
    ui::FocusControl = 0;
    menu::ClearMenu();
    menu::ResetPageTable();
    menu::PageTitle[1] = "Main Menu";
    startup::CurrentPage = 1;
    startup::PreviousPage = 1;
    screen::SetMenuBar(screen::BarRun, "");
    AddItem(40, 30, 200, 120, 14, "Editor");
    AddItem(300, 160, 260, 200, 10, "Games~and more");
    AddItem(20, 300, 120, 60, 12, "Mail");
    ui::RedrawScreen();
    ui::RestartIdleTimer(); // draws the clock, as the main loop's first wait does
    // Taken after the first drawing and clock update, so any tones made during setup are never
    // counted by Beeps.
    tonesSeen = speaker::ToneLog().size();
}

void DialogTest::TearDown() {
    ui::DialogOpen = false;
    ui::ControlCount = 0;
    ui::FocusControl = 0;
    ui::MouseShutDown();
    menu::ClearMenu();
    menu::ResetPageTable();
    screen::SetMenuBar(screen::BarRun, "");
    screen::MenuBarTextShown = false;
    screen::StatusTextShown = false;
    screen::StatusClockShown = false;
    ui::ClockStamp = 100.0;
    ui::IdleDeadline = 100.0;
    ui::LastPollSecond = 100;
    if (graph::GraphActive()) graph::CloseGraph();
    graph::GraphResult();
    speaker::Shutdown();
    bios::Reset();
    screen::SetDefaultSettings();
    unsetenv("TS_INPUT");
    unsetenv("TS_CLOCK");
    sysclock::Init();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

// One byte per pixel in row order, FrameWidth times FrameHeight bytes, copied so later drawing
// does not change the result.
std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = graph::FrameBuffer();
    auto n = static_cast<std::size_t>(graph::FrameWidth()) * graph::FrameHeight();
    return std::vector<std::uint8_t>(p, p + n);
}

int Pixel(int x, int y) {
    return graph::FrameBuffer()[static_cast<std::size_t>(y) * graph::FrameWidth() + x];
}

// Both corners are inclusive: (0,0) to (1,1) checks four pixels.
int CountColour(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += Pixel(x, y) == c;
    return n;
}

int Beeps() {
    // The error beep is two tones, 840 Hz then 680 Hz; count its first.
    auto log = speaker::ToneLog();
    int n = 0;
    for (std::size_t i = tonesSeen; i < log.size(); ++i)
        n += log[i].hz == 840;
    // Consumes the counted tones, so a second call with nothing new played returns 0.
    tonesSeen = log.size();
    return n;
}

std::string SaveScreen(const std::string& name) {
    // A fixed directory outside dir_, so the picture survives TearDown's remove_all.
    std::filesystem::path dir = "/tmp/tessaron_dialogs";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    display::WriteSnapshot(path.c_str());
    return path;
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    std::vector<std::uint8_t> actual = Screen();
    if (actual == expected) return ::testing::AssertionSuccess();
    // bad++ == 0 is true only for the first differing pixel, so first keeps that index; with width
    // 640, index 1283 is reported as (3,2).
    int bad = 0, first = -1;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && bad++ == 0) first = static_cast<int>(i);
    int w = graph::FrameWidth();
    std::string path = SaveScreen(name + "_actual");
    return ::testing::AssertionFailure()
           << bad << " pixels differ, first at (" << first % w << "," << first / w
           << "): " << int(actual[first]) << " instead of " << int(expected[first]) << "; see "
           << path;
}

// Uses the layout for a 640 by 480 frame and 8-pixel cells: the dialog is centred on the page, and
// the result is the centre of a control, so xCells 2 with wCells 4 gives dx + 16 + 16.
Point CellCentre(int widthCells, int heightCells, int xCells, int yCells, int wCells, int hCells) {
    auto l = screen::ComputeScreenLayout(639, 479);
    int dw = widthCells * 8, dh = heightCells * 8;
    int dx = l.PageX + l.PageWidth / 2 - dw / 2;
    int dy = l.PageY + l.PageHeight / 2 - dh / 2;
    return {dx + xCells * 8 + wCells * 4, dy + yCells * 8 + hCells * 4};
}

// For {100, 200} this gives the script line "click 100 200".
std::string Click(Point p) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y);
}

} // namespace dlgtest
