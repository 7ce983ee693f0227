/*
 * Implements the page fixture and its screen helpers. SetUp opens a headless program screen at a
 * fixed clock time, gives the Menu Background role the Background colour, empties the menu, marks
 * a mouse as present and paints the whole screen with Backing. TearDown clears every ui hook that
 * a test may have set, then empties the menu and closes the screen. The snapshot, comparison and
 * region helpers all write to the one directory that SnapshotDir picks.
 */
#include "page_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/graph/graph.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "support/headless_screen.h"
#include "support/menu_screen.h"
#include "ui/events.h"
#include "ui/page_render.h"

namespace pagetest {

namespace {

// Where pictures of the screen go: TS_PAGE_SNAPSHOTS, or the test temporary
// directory.
std::filesystem::path SnapshotDir() {
    const char* dir = std::getenv("TS_PAGE_SNAPSHOTS");
    // An unset or empty TS_PAGE_SNAPSHOTS both fall back to the gtest temporary directory.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(::testing::TempDir());
}

} // namespace

void PageTest::SetUp() {
    ASSERT_TRUE(testsupport::OpenProgramScreen("1994-01-05 10:23:45"));
    // The colour table is indexed by role minus one.
    screen::Settings.RoleColours[screen::RoleMenuBackground - 1] = Background;
    testsupport::EmptyMenu();
    screen::Pointer.MousePresent = true;
    FillScreen(Backing);
}

void PageTest::TearDown() {
    // Resetting these hooks keeps one test's hooks from running during the next test.
    ui::BackdropHook = nullptr;
    ui::DialogOpenHook = nullptr;
    ui::DialogDroppedHook = nullptr;
    ui::DialogRestoreRegionHook = nullptr;
    ui::FileListRedrawHook = nullptr;
    ui::FeatureScreenHook = nullptr;
    ui::FeatureScreenState = nullptr;
    testsupport::EmptyMenu();
    testsupport::CloseProgramScreen();
}

menu::MenuItem& PageTest::AddItem(int page, int shape, int x, int y, int w, int h,
                                  std::string_view label) {
    menu::MenuItem* item = testsupport::AddShownItem(page, x, y, w, h, label);
    item->Shape = static_cast<std::uint8_t>(shape);
    item->FillColour = FillC;
    item->LineColour = LineC;
    item->TextColour = TextC;
    return *item;
}

void FillScreen(int colour) {
    // Setting the viewport to the full frame first means the bar covers the whole screen, whatever
    // viewport an earlier drawing left.
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOn);
    graph::SetFillStyle(graph::SolidFill, colour);
    graph::Bar(0, 0, graph::GetMaxX(), graph::GetMaxY());
}

std::string SaveScreen(const std::string& name) {
    return testsupport::SaveSnapshot(SnapshotDir(), name);
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    return testsupport::ScreenEquals(expected, name, SnapshotDir());
}

::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name) {
    return testsupport::RegionMatches(x, y, rows, testsupport::HexColour, name, SnapshotDir());
}

bool InkBox(int x1, int y1, int x2, int y2, int c, int& left, int& top, int& right, int& bottom) {
    return testsupport::InkBoxWhere(
        x1, y1, x2, y2, [c](int colour) { return colour == c; }, left, top, right, bottom);
}

void FillCopy(std::vector<std::uint8_t>& copy, int x1, int y1, int x2, int y2, int colour) {
    const int w = graph::FrameWidth();
    // Copies are row-major with corners inclusive. For example, with width 640, pixel (3, 2) is
    // index 2*640+3 = 1283. Nothing here checks the bounds.
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            copy[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(colour);
}

} // namespace pagetest
