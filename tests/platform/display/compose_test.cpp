#include <gtest/gtest.h>

#include <vector>

#include "platform/display/compose.h"
#include "platform/display/display_support.h"

using display::ComposeFrame;
using display::PaletteColour;
using display::Pointer;

namespace {

// The four pixel rules of the driver's graphics cursor, in the first four
// columns of row 0: screen bit / cursor bit 0/0, 0/1, 1/1, 1/0.
Pointer FourRulesPointer(int x, int y) {
    Pointer p;
    for (auto& row : p.screenMask)
        row = 0xFFFF;
    p.screenMask[0] = 0x3FFF;
    p.cursorMask[0] = 0x6000;
    p.hotX = 1;
    p.hotY = 0;
    p.x = x;
    p.y = y;
    p.visible = true;
    return p;
}

} // namespace

TEST(Compose, SixBitComponentsBecomeEightBit) {
    EXPECT_EQ(display::Expand6(0), 0);
    EXPECT_EQ(display::Expand6(21), 85);
    EXPECT_EQ(display::Expand6(42), 170);
    EXPECT_EQ(display::Expand6(63), 255);
}

TEST(Compose, ThePointerFollowsTheDriversAndXorRulesAtItsHotSpot) {
    display_test::Screen<20, 10> screen;
    screen.pixels.fill(1);
    auto before = screen.pixels;
    std::vector<std::uint32_t> frame(20 * 10);
    ComposeFrame(screen.surface, FourRulesPointer(5, 5), frame.data());

    const int left = 4;                                                     // x minus the hot spot
    EXPECT_EQ(frame[5 * 20 + left + 0], PaletteColour(screen.surface, 0));  // AND 0: black
    EXPECT_EQ(frame[5 * 20 + left + 1], PaletteColour(screen.surface, 15)); // then XOR: white
    EXPECT_EQ(frame[5 * 20 + left + 2], PaletteColour(screen.surface, 14)); // inverted
    EXPECT_EQ(frame[5 * 20 + left + 3], PaletteColour(screen.surface, 1));  // unchanged
    EXPECT_EQ(frame[5 * 20 + left - 1], PaletteColour(screen.surface, 1));  // left of the shape
    EXPECT_EQ(frame[4 * 20 + left + 0], PaletteColour(screen.surface, 1));  // above it
    EXPECT_EQ(screen.pixels, before); // the framebuffer is never drawn into
}

TEST(Compose, OnATwoColourScreenTheXorFlipsTheOneColourBit) {
    display_test::Screen<20, 10> screen;
    screen.surface.colours = 2;
    screen.pixels.fill(1);
    std::vector<std::uint32_t> frame(20 * 10);
    ComposeFrame(screen.surface, FourRulesPointer(5, 5), frame.data());
    EXPECT_EQ(frame[5 * 20 + 4 + 1], PaletteColour(screen.surface, 1));
    EXPECT_EQ(frame[5 * 20 + 4 + 2], PaletteColour(screen.surface, 0));
}

TEST(Compose, AHiddenPointerLeavesThePaletteColours) {
    display_test::Screen<20, 10> screen;
    Pointer p = FourRulesPointer(5, 5);
    p.visible = false;
    std::vector<std::uint32_t> frame(20 * 10);
    ComposeFrame(screen.surface, p, frame.data());
    for (std::size_t i = 0; i < 20 * 10; ++i)
        ASSERT_EQ(frame[i], PaletteColour(screen.surface, screen.pixels[i])) << i;
}

TEST(Compose, APointerAtTheEdgesIsClipped) {
    // A solid 16x16 block in the bottom-right and top-left corners: only the
    // pixels on the screen change, and nothing is written past the frame.
    display_test::Screen<6, 5> screen;
    screen.pixels.fill(2);
    Pointer p;
    for (auto& row : p.cursorMask)
        row = 0xFFFF; // screen mask 0: every pixel white
    p.visible = true;
    const std::uint32_t white = PaletteColour(screen.surface, 15);
    const std::uint32_t green = PaletteColour(screen.surface, 2);
    struct Place {
        int x, y, hotX, hotY;
        int changedX, changedY; // the one pixel that changes
    };
    for (Place place : {Place{5, 4, 0, 0, 5, 4}, Place{0, 0, 15, 15, 0, 0}}) {
        p.x = place.x;
        p.y = place.y;
        p.hotX = place.hotX;
        p.hotY = place.hotY;
        std::vector<std::uint32_t> frame(6 * 5 + 1, 0xDEADBEEF);
        ComposeFrame(screen.surface, p, frame.data());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(frame[static_cast<std::size_t>(y * 6 + x)],
                          x == place.changedX && y == place.changedY ? white : green)
                    << x << "," << y;
        EXPECT_EQ(frame[6 * 5], 0xDEADBEEFu);
    }
}
