// Headless graphics for the screen tests: a VGA screen with the default
// settings and palette, the default screen layout, a virtual clock and a
// silent speaker; pixel comparisons that write the screen as a PNG when
// they fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/screen_pixels.h"

namespace screentest {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// A copy of the whole screen (palette indices), a pixel, the pixels of
// colour c in a rectangle, the rectangle that holds every pixel not of a
// background colour, and a pattern of every colour painted over the screen.
using testsupport::CountColour;
using testsupport::InkBox;
using testsupport::PaintPattern;
using testsupport::Pixel;
using testsupport::Screen;

// Writes the screen as TEMPDIR/NAME.png and answers the path.
std::string SaveScreen(const std::string& name);

// The screen compared with an earlier copy; on failure both are written to
// the test temporary directory.
::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name);
// The screen region at (x, y) compared with rows of hex digits (palette
// indices); '?' matches anything.
::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name);

} // namespace screentest
