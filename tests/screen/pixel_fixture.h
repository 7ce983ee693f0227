// Headless graphics for the screen tests: a VGA screen with the default
// settings and palette, the default screen layout, a virtual clock and a
// silent speaker; pixel comparisons that write the screen as a PNG when
// they fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screentest {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// A copy of the whole screen (palette indices).
std::vector<std::uint8_t> Screen();
int Pixel(int x, int y);
// Fills the screen with a pattern of every colour, so that anything drawn
// over it, or erased from it, shows.
void PaintBackground();
// Writes the screen as TEMPDIR/NAME.png and answers the path.
std::string SaveScreen(const std::string& name);

// The screen compared with an earlier copy.
::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name);
// The screen region at (x, y) compared with rows of hex digits (palette
// indices); '?' matches anything.
::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name);
// The pixels of colour c inside the rectangle (inclusive corners).
int CountColour(int x1, int y1, int x2, int y2, int c);
// The smallest rectangle holding every pixel not of colour background
// inside the given one; false when there is none.
bool InkBox(int x1, int y1, int x2, int y2, int background, int& left, int& top, int& right,
            int& bottom);

} // namespace screentest
