/*
 * Builds one fixed headless menu screen for service tests and gives helpers that read back what it
 * shows. Start writes the script to input.txt on the test drive, points the environment at a
 * headless display, dummy audio, that script and a fixed clock, resets the startup globals, opens
 * graphics, loads the palette, starts the mouse, fills pages 1 to 3 with four program items and
 * draws the screen. TearDown undoes this only after a Start. Screen and PageArea copy pixels that
 * SamePixels compares, and Beeps shares tonesSeen with Start so it counts only the tones logged
 * since the last count.
 */
#include "service_screen.h"

#include <cstdlib>
#include <filesystem>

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

namespace svctest {

namespace {

// Index into speaker::ToneLog() up to which tones have been counted; Start sets it after the first
// draw, so tones from setting up are never counted as beeps.
std::size_t tonesSeen = 0;

// Every item gets the same look and a 180 by 90 box at the given position; if NewItem fails, the
// ASSERT returns from this function early and nothing is appended.
void AddItem(int page, int x, int y, const char* label) {
    menu::MenuItem* item = nullptr;
    ASSERT_TRUE(menu::NewItem(item));
    item->Kind = menu::KindProgram;
    item->Shape = 4;
    item->FillColour = 14;
    item->FontName = "SANS";
    item->FontSize = 30;
    item->Align = 1;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    item->Width = 180;
    item->Height = 90;
    item->Label = label;
    item->Shown = true;
    menu::AppendItem(page, item);
}

} // namespace

void ServiceScreen::Start(const std::vector<std::string>& script) {
    started_ = true;
    // Each script line gets a trailing newline, so an empty script leaves an empty input file.
    std::string lines;
    for (const auto& line : script)
        lines += line + "\n";
    drive.Write("input.txt", lines);
    // The script's read position is kept beside it (for restarts): a new
    // script starts at its first line.
    std::filesystem::remove(drive.Host("input.txt.pos"));
    drive.Enter("MENU");
    // The overwrite flag 1 replaces any value an earlier test left, and all of these are set
    // before the init calls below run.
    setenv("TS_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TS_INPUT", drive.Host("input.txt").c_str(), 1);
    setenv("TS_CLOCK", "1994-01-05 10:23:05", 1);
    setenv("COMSPEC", "C:\\COMMAND.COM", 1);
    setenv("PROMPT", "$P$G", 1);
    unsetenv("TESSARON");
    unsetenv("TS_SNAPSHOT");
    sysclock::Init();
    speaker::Init();
    bios::Reset();

    startup::StartDirectory = "C:\\MENU";
    startup::LaunchBatchPath = "C:\\MENU\\TS_APP.BAT";
    startup::MenuFileName = "C:\\MENU\\MAIN.MNU";
    startup::UserName.clear();
    startup::NetworkMode = false;
    startup::ExitRequested = false;
    startup::SwitchCount = 0;

    // Both are passed by reference to InitGraph, so they hold whatever it leaves in them.
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    screen::SetDefaultSettings();
    // The layout depends on the maximum coordinates, so it can only be computed after InitGraph
    // has opened graphics.
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    screen::ColourDisplay = true;
    screen::SoundOn = true;
    // Colour i is mapped to itself, then given the three components of entry i of screen::Palette.
    for (int i = 0; i < 16; ++i) {
        const auto& e = screen::Palette[static_cast<std::size_t>(i)];
        graph::SetPalette(i, i);
        graph::SetRGBPalette(i, e[0], e[1], e[2]);
    }
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    ui::MouseStartUp();
    ui::MouseShow();

    // These globals outlive a test, so each Start clears what the previous one left.
    ui::DialogOpen = false;
    ui::ControlCount = 0;
    ui::FocusControl = 0;
    menu::ClearMenu();
    menu::ResetPageTable();
    // Pages 1 to 3 get titles; page 1 gets two items and pages 2 and 3 one each.
    menu::PageTitle[1] = "Main Menu";
    menu::PageTitle[2] = "Games";
    menu::PageTitle[3] = "Tools";
    startup::CurrentPage = 1;
    startup::PreviousPage = 1;
    screen::SetMenuBar(screen::BarRun, "");
    AddItem(1, 40, 30, "Editor");
    AddItem(1, 300, 160, "Mail");
    AddItem(2, 40, 30, "Chess");
    AddItem(3, 40, 30, "Calculator");
    ui::RedrawScreen();
    ui::RestartIdleTimer();
    // Taken after RedrawScreen, so Beeps starts from the tones logged up to here.
    tonesSeen = speaker::ToneLog().size();
}

// Does nothing when Start never ran, because there is nothing open to close.
void ServiceScreen::TearDown() {
    if (!started_) return;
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
    startup::ExitRequested = false;
    unsetenv("TS_INPUT");
    unsetenv("TS_CLOCK");
    sysclock::Init();
}

// One byte per pixel; the width is widened to size_t before the multiply, so the count does not
// overflow int.
std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = graph::FrameBuffer();
    auto n = static_cast<std::size_t>(graph::FrameWidth()) * graph::FrameHeight();
    return std::vector<std::uint8_t>(p, p + n);
}

// Copies the page rectangle row by row: with a page 10 wide and 2 high, 20 bytes, the first row
// first.
std::vector<std::uint8_t> PageArea() {
    const auto& l = screen::ScreenLayout;
    const std::uint8_t* p = graph::FrameBuffer();
    std::vector<std::uint8_t> out;
    for (int y = l.PageY; y < l.PageY + l.PageHeight; ++y)
        for (int x = l.PageX; x < l.PageX + l.PageWidth; ++x)
            out.push_back(p[static_cast<std::size_t>(y) * graph::FrameWidth() + x]);
    return out;
}

::testing::AssertionResult SamePixels(const std::vector<std::uint8_t>& actual,
                                      const std::vector<std::uint8_t>& expected) {
    // A size mismatch is reported before any pixel is compared.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "sizes " << actual.size() << " and " << expected.size();
    std::size_t bad = 0, first = 0;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && bad++ == 0) first = i;
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels differ, the first at index " << first << ": " << int(actual[first])
           << " instead of " << int(expected[first]);
}

// Each call counts only the tones logged since the last call, then moves tonesSeen to the end, so
// two calls with no new tones between them return 0 the second time.
int Beeps() {
    // The error beep is two tones, 840 Hz then 680 Hz; count its first.
    auto log = speaker::ToneLog();
    int n = 0;
    for (std::size_t i = tonesSeen; i < log.size(); ++i)
        n += log[i].hz == 840;
    tonesSeen = log.size();
    return n;
}

// The directory is created when missing; the returned path names the written image.
std::string SaveScreen(const std::string& name) {
    std::filesystem::path dir = "/tmp/tessaron_services";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    display::WriteSnapshot(path.c_str());
    return path;
}

// Controls are read from index 1 through ControlCount, each text ending in a newline; with
// ControlCount 0 the result is empty.
std::string DialogTexts() {
    std::string s;
    for (int i = 1; i <= ui::ControlCount; ++i)
        s += ui::Controls[static_cast<std::size_t>(i)].Text.str() + "\n";
    return s;
}

// Every line ends in CR LF, including the empty last one.
std::string SmallMenuFile() {
    return "Tessaron-1.07\r\n"
           "\r\n"
           "2\r\n"
           "Other Menu\r\n"
           "Second\r\n"
           "2 4 14 0 0 67 30 10 10 120 60 0 0 0 4 1\r\n"
           "SANS\r\n"
           "Calc\r\n"
           "\r\n"
           "CALC\r\n"
           "\r\n";
}

} // namespace svctest
