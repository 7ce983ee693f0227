// Shared set-up of the graphics tests: a headless screen in a chosen mode,
// and pixel comparisons that write PNGs of what was drawn and what was
// expected when they fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "support/screen_pixels.h"

namespace graphtest {

// An expected picture: rows of characters, '.' for colour 0, '#' for the
// colour given, digits and letters a..f for palette indices.
struct Picture {
    int x = 0, y = 0; // screen position of the top-left corner
    std::vector<std::string> rows;
    int ink = 15;
};

// Starts graphics headless in the given driver and mode; false on failure.
bool Start(std::int16_t driver = graph::VGA, std::int16_t mode = graph::VGAHi);

// Writes the screen as a PNG with the shown palette.
bool WriteScreenPng(const std::string& path);

// Compares the screen region that the picture covers; cells off the screen
// do not match. On a mismatch writes NAME_actual.png and NAME_expected.png
// (the whole screen, the expected region pasted in) to the test's temporary
// directory and names them.
::testing::AssertionResult ScreenMatches(const Picture& picture, const std::string& name);

// A copy of the whole screen, and the pixels of colour c inside a screen
// rectangle (inclusive).
using testsupport::CountColour;
using testsupport::Screen;

// The screen compared with an earlier copy; on a mismatch writes PNGs of both.
::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name);

// The smallest rectangle holding every pixel not of colour 0; false if none.
bool InkBox(int x1, int y1, int x2, int y2, int& left, int& top, int& right, int& bottom);

class GraphTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace graphtest
