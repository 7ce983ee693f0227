// Headless graphics for the page tests: a VGA screen with the default
// settings and palette, a virtual clock, a silent speaker, a mouse, an empty
// menu on page 1 in run mode; items built in place, screen copies and
// pictures written as PNG files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu_file.h"
#include "support/screen_pixels.h"

namespace pagetest {

// Colours the tests draw items in, so that each part shows on its own.
constexpr int Backing = 10;   // what the screen holds before drawing
constexpr int Background = 3; // the Menu Background colour role
constexpr int FillC = 14;     // item fill
constexpr int LineC = 4;      // item outline
constexpr int TextC = 1;      // item label

class PageTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Appends to page a shown item at (x, y) of the page area with the
    // test colours, the font "SANS" at size 30, centred, no label.
    static menu::MenuItem& AddItem(int page, int shape, int x, int y, int w, int h,
                                   std::string_view label = "");
};

// A copy of the whole screen (palette indices), a pixel, the pixels of
// colour c in a rectangle, and a pattern of every colour painted over the
// screen.
using testsupport::CountColour;
using testsupport::PaintPattern;
using testsupport::Pixel;
using testsupport::Screen;

// Fills the whole screen with one colour.
void FillScreen(int colour);
// Writes the screen as DIR/NAME.png (DIR: TS_PAGE_SNAPSHOTS, or the test
// temporary directory) and answers the path.
std::string SaveScreen(const std::string& name);

// The screen compared with an expected copy; on failure both are written to
// the directory of SaveScreen.
::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name);
// The region at (x, y) compared with rows of hex digits (palette indices);
// '?' matches anything.
::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name);
// The smallest rectangle holding every pixel of colour c in the given one;
// false when there is none.
bool InkBox(int x1, int y1, int x2, int y2, int c, int& left, int& top, int& right, int& bottom);
// Fills a rectangle (inclusive corners) of a screen copy.
void FillCopy(std::vector<std::uint8_t>& copy, int x1, int y1, int x2, int y2, int colour);

} // namespace pagetest
