/*
 * Backs the graphics test helpers with the headless-screen support. Start opens a driver and mode
 * and turns the result into a bool. GraphTest::SetUp asserts it with the default VGA mode, and
 * TearDown closes the headless screen, so each fixture test opens and closes its own. The
 * comparisons pass gtest's temporary directory for their failure images. ScreenMatches first turns
 * each picture character into a colour through PictureColour.
 */
#include "graph_fixture.h"

#include "support/headless_screen.h"

namespace graphtest {

namespace {

// What a character of a picture stands for; -1 any colour.
int PictureColour(char c, int ink) {
    // '.' is colour 0 whatever the ink, and '#' takes the picture's ink, 15 by default. Other
    // characters go to HexColour, and a negative answer becomes -1, a cell that matches any
    // colour.
    if (c == '.') return 0;
    if (c == '#') return ink;
    int hex = testsupport::HexColour(c);
    return hex >= 0 ? hex : -1;
}

} // namespace

bool Start(std::int16_t driver, std::int16_t mode) {
    return static_cast<bool>(testsupport::OpenHeadlessGraph(driver, mode));
}

bool WriteScreenPng(const std::string& path) {
    return testsupport::WriteIndexedPng(path, Screen(), graph::FrameWidth(), graph::FrameHeight());
}

::testing::AssertionResult ScreenMatches(const Picture& picture, const std::string& name) {
    return testsupport::RegionMatches(
        picture.x, picture.y, picture.rows,
        [&picture](char c) { return PictureColour(c, picture.ink); }, name, ::testing::TempDir());
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    return testsupport::ScreenEquals(expected, name, ::testing::TempDir());
}

bool InkBox(int x1, int y1, int x2, int y2, int& left, int& top, int& right, int& bottom) {
    // The 0 is the colour that counts as no ink.
    return testsupport::InkBox(x1, y1, x2, y2, 0, left, top, right, bottom);
}

void GraphTest::SetUp() {
    ASSERT_TRUE(Start());
}

void GraphTest::TearDown() {
    testsupport::CloseHeadlessGraph();
}

} // namespace graphtest
