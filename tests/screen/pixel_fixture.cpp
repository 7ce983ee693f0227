#include "pixel_fixture.h"

#include "screen/settings.h"
#include "support/headless_screen.h"

namespace screentest {

void ScreenTest::SetUp() {
    ASSERT_TRUE(testsupport::OpenProgramScreen("1994-01-05 10:23:45"));
}

void ScreenTest::TearDown() {
    testsupport::CloseProgramScreen();
    screen::ColourDisplay = true;
}

std::string SaveScreen(const std::string& name) {
    return testsupport::SaveSnapshot(::testing::TempDir(), name);
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    return testsupport::ScreenEquals(expected, name, ::testing::TempDir());
}

::testing::AssertionResult RegionIs(int x, int y, const std::vector<std::string>& rows,
                                    const std::string& name) {
    return testsupport::RegionMatches(x, y, rows, testsupport::HexColour, name,
                                      ::testing::TempDir());
}

} // namespace screentest
