/*
 * Sets up a headless graphics screen for page tests and checks what gets drawn on it. SetUp fixes
 * the display, audio driver and clock through environment variables, then starts the clock,
 * speaker and graphics, and resets settings, layout, menu colours, menu and page table before
 * filling the screen with Backing. TearDown clears the menu, the ui hooks and the graphics, and
 * restores the clock. The checking helpers read the frame buffer directly as one byte per pixel,
 * row by row, and write copies back through PutPixel. When a check fails, they save PNG snapshots
 * to TS_PAGE_SNAPSHOTS or to the test temporary directory.
 */
#include "page_fixture.h"

#include <cstdlib>

#include "menu/item_store.h"
#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "platform/speaker/speaker.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/events.h"
#include "ui/page_render.h"
#include "ui/pointer.h"

namespace pagetest {

// The environment variables are set before the Init calls, so those calls see the headless
// display, the dummy audio driver and the fixed clock.
void PageTest::SetUp() {
    setenv("TS_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TS_CLOCK", "1994-01-05 10:23:45", 1);
    sysclock::Init();
    speaker::Init();
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
    screen::ColourDisplay = true;
    // RoleColours is indexed by role minus one; the menu background gets the Background colour.
    screen::RoleColours[screen::RoleMenuBackground - 1] = Background;
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    menu::ClearMenu();
    menu::ResetPageTable();
    startup::CurrentPage = 1;
    startup::PreviousPage = 1;
    screen::SetMenuBar(screen::BarRun, "");
    ui::MousePresent = true;
    FillScreen(Backing);
}

void PageTest::TearDown() {
    menu::ClearMenu();
    menu::ResetPageTable();
    ui::BackdropHook = nullptr;
    ui::DialogOpenHook = nullptr;
    ui::DialogDroppedHook = nullptr;
    ui::DialogRestoreRegionHook = nullptr;
    ui::FileListRedrawHook = nullptr;
    screen::SetMenuBar(screen::BarRun, "");
    if (graph::GraphActive()) graph::CloseGraph();
    // GraphResult is read once more after closing, so no error code from this test carries over to
    // the next.
    graph::GraphResult();
    speaker::Shutdown();
    screen::SetDefaultSettings();
    // Without TS_CLOCK, the clock is initialised again so that later tests do not keep the fixed
    // time.
    unsetenv("TS_CLOCK");
    sysclock::Init();
}

// Creates a shown program item with the fixture's fill, line and text colours, font SANS at size
// 30 and alignment 1. It is appended to the given page, and a reference to it is returned for
// further edits.
menu::MenuItem& PageTest::AddItem(int page, int shape, int x, int y, int w, int h,
                                  std::string_view label) {
    menu::MenuItem* item = nullptr;
    EXPECT_TRUE(menu::NewItem(item));
    item->Kind = menu::KindProgram;
    item->Shape = static_cast<std::uint8_t>(shape);
    item->FillColour = FillC;
    item->LineColour = LineC;
    item->TextColour = TextC;
    item->FontName = "SANS";
    item->FontSize = 30;
    item->Align = 1;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    item->Width = static_cast<std::int16_t>(w);
    item->Height = static_cast<std::int16_t>(h);
    item->Label = label;
    item->Shown = true;
    menu::AppendItem(page, item);
    return *item;
}

std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = graph::FrameBuffer();
    auto n = static_cast<std::size_t>(graph::FrameWidth()) * graph::FrameHeight();
    return std::vector<std::uint8_t>(p, p + n);
}

// Indexing is y × FrameWidth + x with no bounds check, so (x, y) must lie inside the frame.
int Pixel(int x, int y) {
    return graph::FrameBuffer()[static_cast<std::size_t>(y) * graph::FrameWidth() + x];
}

namespace {

// Puts a whole screen copy back, pixel by pixel.
void PutScreen(const std::vector<std::uint8_t>& copy) {
    // The current viewport is saved and widened to the whole screen, so every pixel is put at its
    // absolute position; the saved viewport is restored afterwards.
    graph::ViewPortType view;
    graph::GetViewSettings(view);
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOn);
    const int w = graph::FrameWidth();
    for (int y = 0; y < graph::FrameHeight(); ++y)
        for (int x = 0; x < w; ++x)
            graph::PutPixel(x, y, copy[static_cast<std::size_t>(y) * w + x]);
    graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

} // namespace

// The viewport is left at the full screen, not restored.
void FillScreen(int colour) {
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOn);
    graph::SetFillStyle(graph::SolidFill, colour);
    graph::Bar(0, 0, graph::GetMaxX(), graph::GetMaxY());
}

void PaintPattern() {
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(graph::FrameWidth()) *
                                   graph::FrameHeight());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        int x = static_cast<int>(i % graph::FrameWidth()),
            y = static_cast<int>(i / graph::FrameWidth());
        // Each pixel gets (x/3 + y/5) mod 16 with integer division; for example, pixel (7, 12)
        // gets (2 + 2) mod 16 = 4.
        copy[i] = static_cast<std::uint8_t>((x / 3 + y / 5) % 16);
    }
    PutScreen(copy);
}

std::string SaveScreen(const std::string& name) {
    const char* dir = std::getenv("TS_PAGE_SNAPSHOTS");
    // A set, non-empty TS_PAGE_SNAPSHOTS is used with a slash added; otherwise the name goes in
    // gtest's TempDir, which already ends in a separator.
    std::string path =
        (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png";
    display::WriteSnapshot(path.c_str());
    return path;
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    std::vector<std::uint8_t> actual = Screen();
    if (actual == expected) return ::testing::AssertionSuccess();
    int bad = 0, first = -1;
    // expected must be as large as the frame. The flat index of the first difference is turned
    // into (first % w, first / w), so index 1283 on a 640-wide frame gives (3, 2).
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && bad++ == 0) first = static_cast<int>(i);
    const int w = graph::FrameWidth();
    std::string actualPath = SaveScreen(name + "_actual");
    // To snapshot the expected image, it is drawn on the screen and saved, then the actual pixels
    // are put back so the screen stays as the test left it.
    PutScreen(expected);
    std::string expectedPath = SaveScreen(name + "_expected");
    PutScreen(actual);
    return ::testing::AssertionFailure()
           << bad << " pixels differ, first at (" << first % w << "," << first / w
           << "): " << int(actual[first]) << " instead of " << int(expected[first]) << "; see "
           << actualPath << " and " << expectedPath;
}

::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name) {
    int bad = 0;
    std::string first;
    std::string seen;
    // Each row character is one lower-case hex digit for the pixel at (x + column, y + row). The
    // pixels actually found are gathered in the same form and printed on failure.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            // Digits map to 0–9 and letters from 'a' up to 10 onwards, so 'c' means colour 12.
            const int want = ch <= '9' ? ch - '0' : ch - 'a' + 10;
            const int px = x + static_cast<int>(c), py = y + static_cast<int>(r);
            const int got = Pixel(px, py);
            seen += "0123456789abcdef"[got];
            if (got != want && bad++ == 0)
                first = "(" + std::to_string(px) + "," + std::to_string(py) + ") is " +
                        std::to_string(got) + ", expected " + std::to_string(want);
        }
        seen += '\n';
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels differ, first " << first << "; the region holds\n"
           << seen << "see " << SaveScreen(name);
}

// Both corners are included: (0, 0) to (1, 1) checks four pixels.
int CountColour(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += Pixel(x, y) == c;
    return n;
}

// Finds the smallest box, with inclusive corners, holding every pixel of colour c in the
// rectangle. If there is none, it returns false and leaves the four outputs untouched.
bool InkBox(int x1, int y1, int x2, int y2, int c, int& left, int& top, int& right, int& bottom) {
    bool any = false;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (Pixel(x, y) != c) continue;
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

// Paints an inclusive rectangle into a screen copy, with the same row-major indexing as Pixel, to
// build expected images for ScreenEquals.
void FillCopy(std::vector<std::uint8_t>& copy, int x1, int y1, int x2, int y2, int colour) {
    const int w = graph::FrameWidth();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            copy[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(colour);
}

} // namespace pagetest
