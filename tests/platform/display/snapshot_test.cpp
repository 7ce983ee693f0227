/*
 * Checks the display layer's snapshot against the surface it was opened with, and how Open chooses
 * between a host window and headless mode. The fixture forces headless mode through TS_DISPLAY and
 * clears TS_INPUT and TS_SNAPSHOT before each test, so nothing depends on the host. It also closes
 * the display after each test, so every test starts with nothing open. ExpectScreenIn reads a
 * written PNG and compares it byte for byte with the picture display_test builds from the
 * surface's palette and pixels. The DisplayChoice tests set their own environment and close the
 * display themselves.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/display/compose.h"
#include "platform/display/display.h"
#include "platform/display/display_support.h"

namespace {

class Snapshot : public ::testing::Test {
  protected:
    // A 13 by 7 surface; the indexed-PNG test reads back exactly 7 rows of 13 indices from it.
    display_test::Screen<13, 7> screen;
    // The scratch directory is named after the running test.
    display_test::ScratchDir dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    void SetUp() override {
        setenv("TS_DISPLAY", "headless", 1);
        unsetenv("TS_INPUT");
        // With TS_SNAPSHOT set at Open, Close writes a picture; clearing it keeps that from
        // happening unless a test asks for it.
        unsetenv("TS_SNAPSHOT");
    }
    void TearDown() override {
        // Close runs even when a test stopped early; the variable is cleared afterwards so it
        // cannot carry into the next test.
        display::Close();
        unsetenv("TS_SNAPSHOT");
    }

    // Compares a written PNG with the surface's palette colours; on a
    // difference the expected picture is written beside it for a look.
    void ExpectScreenIn(const std::filesystem::path& file) {
        display_test::Rgb actual;
        ASSERT_TRUE(display_test::ReadPng(file, actual)) << file;
        display_test::Rgb expected = display_test::ExpectedPicture(screen.surface);
        EXPECT_EQ(actual.width, expected.width);
        EXPECT_EQ(actual.height, expected.height);
        // overwrite_existing lets each new failure replace the pair kept by an earlier one.
        if (actual.bytes != expected.bytes) {
            std::filesystem::path keep = std::filesystem::temp_directory_path();
            std::filesystem::copy_file(file, keep / "display_actual.png",
                                       std::filesystem::copy_options::overwrite_existing);
            display_test::WritePng(keep / "display_expected.png", expected);
            ADD_FAILURE() << "pictures differ; see " << keep / "display_actual.png"
                          << " and " << keep / "display_expected.png";
        }
    }
};

} // namespace

TEST_F(Snapshot, HoldsThePaletteColoursOfTheFramebuffer) {
    // Colours are made 8-bit only for the picture: 63 gives 255, 21 gives 85.
    screen.palette[3][0] = 63;
    screen.palette[3][1] = 21;
    screen.palette[3][2] = 0;
    ASSERT_TRUE(display::Open(screen.surface));
    std::filesystem::path file = dir.path / "screen.png";
    ASSERT_TRUE(display::WriteSnapshot(file.c_str()));
    ExpectScreenIn(file);

    display_test::Rgb picture;
    ASSERT_TRUE(display_test::ReadPng(file, picture));
    // The decoded picture holds three bytes per pixel, so pixel 3 of the first row starts at byte
    // 9.
    const std::uint8_t* third = &picture.bytes[3 * 3]; // pixel 3 holds index 3
    EXPECT_EQ(third[0], 255);
    EXPECT_EQ(third[1], 85);
    EXPECT_EQ(third[2], 0);
}

// The picture keeps the framebuffer's indices: an 8-bit indexed PNG whose
// palette is the surface's 16 colours.
TEST_F(Snapshot, IsAnIndexedPngWithTheSurfacesPalette) {
    screen.palette[5][0] = 63;
    screen.palette[5][1] = 21;
    ASSERT_TRUE(display::Open(screen.surface));
    std::filesystem::path file = dir.path / "indexed.png";
    ASSERT_TRUE(display::WriteSnapshot(file.c_str()));

    // Read with libpng's own calls, which keep the indices as they are.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_color> colours;
    // One byte per pixel, 13 times 7 = 91, filled row by row at offset y * 13.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(13 * 7));
    int colourType = -1, bitDepth = -1;
    // volatile because it is set after setjmp and read after a possible longjmp, when a
    // non-volatile local would have an indeterminate value.
    volatile bool read = false;
    // libpng reports errors by jumping back here with a nonzero value, which skips straight to the
    // cleanup.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        png_colorp plte = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &plte, &count);
        colours.assign(plte, plte + count);
        colourType = png_get_color_type(png, info);
        bitDepth = png_get_bit_depth(png, info);
        // Rows are read only in the expected format, so a file of another type cannot write past
        // the 13-byte rows; the checks below then report the wrong type.
        if (colourType == PNG_COLOR_TYPE_PALETTE && bitDepth == 8)
            for (int y = 0; y < 7; ++y)
                png_read_row(png, &indices[static_cast<std::size_t>(y * 13)], nullptr);
        read = true;
    }
    // Runs on the normal path and after a libpng error alike.
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    ASSERT_TRUE(read);
    EXPECT_EQ(colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(bitDepth, 8);
    ASSERT_EQ(colours.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(colours[i].red, display::Expand6(screen.palette[i][0])) << i;
        EXPECT_EQ(colours[i].green, display::Expand6(screen.palette[i][1])) << i;
        EXPECT_EQ(colours[i].blue, display::Expand6(screen.palette[i][2])) << i;
    }
    // The PNG rows must equal the framebuffer indices, unchanged and in the same order.
    EXPECT_TRUE(std::equal(indices.begin(), indices.end(), screen.pixels.begin()));
}

TEST_F(Snapshot, ShowsTheFramebufferAsItIsWhenWritten) {
    ASSERT_TRUE(display::Open(screen.surface));
    // The pixels and palette change after Open, so the snapshot has to read the surface as it is
    // at the moment it is written.
    screen.pixels.fill(9);
    screen.palette[9][0] = 40;
    std::filesystem::path file = dir.path / "later.png";
    ASSERT_TRUE(display::WriteSnapshot(file.c_str()));
    ExpectScreenIn(file);
}

TEST_F(Snapshot, TheMousePointerIsNotInThePicture) {
    ASSERT_TRUE(display::Open(screen.surface));
    std::uint16_t block[16];
    std::fill(std::begin(block), std::end(block), 0xFFFF);
    std::uint16_t none[16] = {};
    display::SetPointerShape(none, block, 0, 0); // would paint every pixel
    display::SetPointer(2, 2, true);
    std::filesystem::path file = dir.path / "pointer.png";
    ASSERT_TRUE(display::WriteSnapshot(file.c_str()));
    // The expected picture comes from the surface alone, so a match proves the pointer shown at
    // (2, 2) was not drawn into the snapshot.
    ExpectScreenIn(file);
    display::SetPointer(2, 2, false);
}

TEST_F(Snapshot, CloseWritesTsSnapshotWhereItPointedAtOpen) {
    // The program moves the working directory as DOS directories change; a
    // relative name still means the directory the process started in.
    std::filesystem::path started = std::filesystem::current_path();
    // Open runs with the scratch directory as the working directory and TS_SNAPSHOT as a relative
    // name; the directory then moves to "/" before Close.
    std::filesystem::current_path(dir.path);
    setenv("TS_SNAPSHOT", "end.png", 1);
    bool opened = display::Open(screen.surface);
    std::filesystem::current_path("/");
    display::Close();
    // The old directory is restored before any assertion, so a failure cannot leave the process in
    // "/".
    std::filesystem::current_path(started);
    ASSERT_TRUE(opened);
    ExpectScreenIn(dir.path / "end.png");
}

TEST_F(Snapshot, FailsWithoutLeavingAFile) {
    std::filesystem::path file = dir.path / "screen.png";
    // Fails while no display is open, then for a missing directory and for an empty name.
    EXPECT_FALSE(display::WriteSnapshot(file.c_str())); // nothing open
    ASSERT_TRUE(display::Open(screen.surface));
    std::filesystem::path nowhere = dir.path / "no" / "such" / "dir.png";
    EXPECT_FALSE(display::WriteSnapshot(nowhere.c_str()));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(display::WriteSnapshot(""));
}

TEST(DisplayChoice, HeadlessWhenAskedFor) {
    display_test::Screen<4, 4> screen;
    setenv("TS_DISPLAY", "headless", 1);
    unsetenv("TS_SNAPSHOT");
    ASSERT_TRUE(display::Open(screen.surface));
    EXPECT_TRUE(display::IsOpen());
    EXPECT_TRUE(display::IsHeadless());
    EXPECT_FALSE(display::QuitRequested());
    // A second Open while already open succeeds and leaves the display open.
    ASSERT_TRUE(display::Open(screen.surface)); // opening again starts afresh
    EXPECT_TRUE(display::IsOpen());
    display::Close();
    EXPECT_FALSE(display::IsOpen());
    // Close also clears the headless state.
    EXPECT_FALSE(display::IsHeadless());
}

TEST(DisplayChoice, FallsBackToHeadlessWithoutADisplay) {
    display_test::Screen<4, 4> screen;
    unsetenv("TS_DISPLAY");
    unsetenv("TS_SNAPSHOT");
    const char* x11 = std::getenv("DISPLAY");
    std::string savedDisplay = x11 ? x11 : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL_VIDEODRIVER pins SDL to X11, and with DISPLAY and WAYLAND_DISPLAY removed no host
    // display can be reached.
    setenv("SDL_VIDEODRIVER", "x11", 1); // no other host display may answer
    bool opened = display::Open(screen.surface);
    bool headless = display::IsHeadless();
    // The results are taken and the environment restored before the checks, so a failed check
    // cannot leave the variables changed.
    display::Close();
    unsetenv("SDL_VIDEODRIVER");
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
    // Later tests expect headless mode.
    setenv("TS_DISPLAY", "headless", 1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(headless);
}

TEST(DisplayChoice, AnEmptySurfaceIsRefused) {
    setenv("TS_DISPLAY", "headless", 1);
    display::Surface empty;
    // A default Surface is refused, and the display stays closed.
    EXPECT_FALSE(display::Open(empty));
    EXPECT_FALSE(display::IsOpen());
}

TEST(DisplayChoice, WaitingWhileClosedLetsTheTimePass) {
    setenv("TS_CLOCK", "2024-05-06 10:00:00", 1);
    sysclock::Init();
    display::Close();
    // Even with no display open, NowMs reads 40 after a 40 ms wait under the fixed TS_CLOCK.
    display::Wait(40);
    EXPECT_EQ(sysclock::NowMs(), 40u);
}
