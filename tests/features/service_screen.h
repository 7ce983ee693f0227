// A headless screen for the built-in services: drive C: on a temporary
// directory with the program in C:\MENU, VGA with the default settings, a
// virtual clock, a speaker that keeps its log, and a menu of three pages
// (two items on page 1, one on each of pages 2 and 3) with page 1 drawn in
// run mode. The input script is what the user types and clicks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/headless_screen.h"
#include "support/screen_pixels.h"
#include "support/temp_drive.h"

namespace svctest {

class ServiceScreen : public ::testing::Test {
  protected:
    void Start(const std::vector<std::string>& script = {});
    // Ends what Start began; a test that starts again calls it first.
    void Stop();
    void TearDown() override { Stop(); }

    TempDrive drive;
    bool started_ = false;
};

// A copy of the whole screen (palette indices), and the number of error
// beeps sounded since the last call (or Start).
using testsupport::Beeps;
using testsupport::Screen;

// The pixels of the page area only.
std::vector<std::uint8_t> PageArea();
// Success when the two pictures agree; otherwise how many pixels differ and
// the first of them.
::testing::AssertionResult SamePixels(const std::vector<std::uint8_t>& actual,
                                      const std::vector<std::uint8_t>& expected);
// Writes the screen as /tmp/tessaron_services/NAME.png and answers the path.
std::string SaveScreen(const std::string& name);
// The texts of the controls of the last dialog, one a line.
std::string DialogTexts();

// A menu file of two pages with one item, "Calc" on page 2.
std::string SmallMenuFile();

} // namespace svctest
