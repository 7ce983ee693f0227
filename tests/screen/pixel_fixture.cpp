#include "pixel_fixture.h"

#include <cstdlib>

#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/layout.h"
#include "screen/settings.h"

namespace screentest {

void ScreenTest::SetUp() {
    setenv("TS_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TS_CLOCK", "1994-01-05 10:23:45", 1);
    sysclock::Init();
    speaker::Init();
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
    // The system's standing justification.
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
}

void ScreenTest::TearDown() {
    if (graph::GraphActive()) graph::CloseGraph();
    graph::GraphResult();
    speaker::Shutdown();
    screen::SetDefaultSettings();
    screen::ColourDisplay = true;
    unsetenv("TS_CLOCK");
    sysclock::Init();
}

std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = graph::FrameBuffer();
    auto n = static_cast<std::size_t>(graph::FrameWidth()) * graph::FrameHeight();
    return std::vector<std::uint8_t>(p, p + n);
}

int Pixel(int x, int y) {
    return graph::FrameBuffer()[static_cast<std::size_t>(y) * graph::FrameWidth() + x];
}

void PaintBackground() {
    for (int y = 0; y < graph::FrameHeight(); ++y)
        for (int x = 0; x < graph::FrameWidth(); ++x)
            graph::PutPixel(x, y, (x / 3 + y / 5) % 16);
}

std::string SaveScreen(const std::string& name) {
    std::string path = ::testing::TempDir() + name + ".png";
    display::WriteSnapshot(path.c_str());
    return path;
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    std::vector<std::uint8_t> actual = Screen();
    if (actual == expected) return ::testing::AssertionSuccess();
    int bad = 0, first = -1;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && bad++ == 0) first = static_cast<int>(i);
    int w = graph::FrameWidth();
    return ::testing::AssertionFailure()
           << bad << " pixels differ, first at (" << first % w << "," << first / w
           << "): " << int(actual[first]) << " instead of " << int(expected[first]) << "; see "
           << SaveScreen(name);
}

::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name) {
    int bad = 0;
    std::string first;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch == '?') continue;
            int want = ch <= '9' ? ch - '0' : ch - 'a' + 10;
            int px = x + static_cast<int>(c), py = y + static_cast<int>(r);
            int got = Pixel(px, py);
            if (got != want && bad++ == 0)
                first = "(" + std::to_string(px) + "," + std::to_string(py) + ") is " +
                        std::to_string(got) + ", expected " + std::to_string(want);
        }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels differ, first " << first << "; see " << SaveScreen(name);
}

int CountColour(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += Pixel(x, y) == c;
    return n;
}

bool InkBox(int x1, int y1, int x2, int y2, int background, int& left, int& top, int& right,
            int& bottom) {
    bool any = false;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (Pixel(x, y) == background) continue;
            if (!any) {
                left = right = x;
                top = bottom = y;
                any = true;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return any;
}

} // namespace screentest
