#include "ui_fixture.h"

#include <cstdlib>
#include <fstream>

#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/events.h"

namespace uitest {

void UiTest::Start(const std::vector<std::string>& script, const char* clock) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string("ui_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::path file = dir_ / "input.txt";
    {
        std::ofstream out(file);
        for (const auto& line : script)
            out << line << "\n";
    }
    setenv("TS_DISPLAY", "headless", 1);
    setenv("TS_INPUT", file.string().c_str(), 1);
    setenv("TS_CLOCK", clock, 1);
    unsetenv("TS_SNAPSHOT");
    sysclock::Init();
    bios::Reset();
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    screen::ColourDisplay = true;
    for (int i = 0; i < 16; ++i) {
        const auto& e = screen::Palette[static_cast<std::size_t>(i)];
        graph::SetPalette(i, i);
        graph::SetRGBPalette(i, e[0], e[1], e[2]);
    }
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    ui::MouseStartUp();
}

void UiTest::TearDown() {
    ui::MouseShutDown();
    ui::DialogOpenHook = nullptr;
    ui::FileListEventHook = nullptr;
    ui::NetworkPollHook = nullptr;
    ui::BlankScreenHook = nullptr;
    ui::DialogRedrawHook = nullptr;
    ui::BlankInhibit = false;
    ui::ClockStamp = 100.0;
    ui::IdleDeadline = 100.0;
    ui::LastPollSecond = 100;
    screen::MenuBarTextShown = false;
    screen::StatusClockShown = false;
    startup::TimerEnabled = true;
    startup::NetworkMode = false;
    if (graph::GraphActive()) graph::CloseGraph();
    graph::GraphResult();
    bios::Reset();
    screen::SetDefaultSettings();
    unsetenv("TS_INPUT");
    unsetenv("TS_CLOCK");
    unsetenv("TS_MOUSE");
    sysclock::Init();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

std::vector<std::uint8_t> Screen() {
    return Region(0, 0, graph::FrameWidth() - 1, graph::FrameHeight() - 1);
}

std::vector<std::uint8_t> Region(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> out;
    const std::uint8_t* p = graph::FrameBuffer();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            out.push_back(p[static_cast<std::size_t>(y) * graph::FrameWidth() + x]);
    return out;
}

int CountNot(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (std::uint8_t v : Region(x1, y1, x2, y2))
        if (v != c) ++n;
    return n;
}

} // namespace uitest
