// A headless screen for the dialog tests: VGA with the default settings and
// palette, the screen layout of the program, a virtual clock, a speaker that
// keeps its log, the mouse as at start-up, and page 1 of a small menu drawn
// in run mode with the clock in the status bar. An input script, when
// given, is what the user types and clicks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/headless_screen.h"
#include "support/screen_pixels.h"

namespace dlgtest {

class DialogTest : public ::testing::Test {
  protected:
    // Opens the screen with the script's lines as TS_INPUT and draws the page.
    void Start(const std::vector<std::string>& script = {});
    // Ends what Start began; a test that starts again calls it first.
    void Stop();
    void TearDown() override { Stop(); }

    std::filesystem::path dir_;
};

// A copy of the whole screen (palette indices), a pixel, the pixels of
// colour c in a rectangle (inclusive corners), and the number of error beeps
// sounded since the last call (or Start).
using testsupport::Beeps;
using testsupport::CountColour;
using testsupport::Pixel;
using testsupport::Screen;

// Where the pictures of the running test go: its own directory, kept when
// the test fails.
std::filesystem::path PictureDir();
// The path of a picture NAME in PictureDir, for snapshot lines of scripts.
std::string PicturePath(const std::string& name);
// Writes the screen as PictureDir/NAME.png and answers the path.
std::string SaveScreen(const std::string& name);
// The screen compared with an earlier copy; on failure both are written to
// PictureDir.
::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name);

// Where a control will be on the screen, for scripts written before the
// dialog exists: the centre of a control at (xCells, yCells) of (wCells,
// hCells) in a dialog of widthCells by heightCells centred in the page area
// of the 640x480 screen.
struct Point {
    int x, y;
};
Point CellCentre(int widthCells, int heightCells, int xCells, int yCells, int wCells, int hCells);
// The script line that clicks there.
std::string Click(Point p);

} // namespace dlgtest
