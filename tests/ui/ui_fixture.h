// A headless screen for the input tests: VGA with the default settings and
// layout, a virtual clock, an input script, and the mouse set up as at
// start-up. Everything the tests change in the event state is put back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/screen_pixels.h"

namespace uitest {

class UiTest : public ::testing::Test {
  protected:
    // Opens the screen at clock ("YYYY-MM-DD HH:MM:SS") with the script's
    // lines as TS_INPUT; the mouse is set up as at start-up. The input unit is
    // tested on its own: every hook starts empty, a test sets what it needs.
    void Start(const std::vector<std::string>& script, const char* clock = "1994-01-05 10:23:45");
    // Ends what Start began; a test that starts again calls it first.
    void Stop();
    void TearDown() override { Stop(); }

    std::filesystem::path dir_;
};

// A copy of the whole screen (palette indices), and the screen inside a
// rectangle (inclusive corners), row by row.
using testsupport::Region;
using testsupport::Screen;

// Pixels inside the rectangle that differ from colour c.
int CountNot(int x1, int y1, int x2, int y2, int c);

} // namespace uitest
