// Saved images: the header, the round trip, the put modes.
#include <cstring>
#include <vector>

#include "graph_fixture.h"
#include "platform/graph/graph.h"

namespace {

using namespace graph;
using graphtest::GraphTest;

// Fills 12 by 10 pixels at (20,30)..(31,39) with (x*3+y)&15 of the local position, so each pixel
// can be checked on its own; local (4,2) is 14.
void DrawSomething() {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            PutPixel(20 + x, 30 + y, (x * 3 + y) & 15);
}

TEST_F(GraphTest, ImageStartsWithWidthAndHeightLessOne) {
    // Four header bytes plus one byte per pixel: 12 by 10 gives 124, whichever corner comes first.
    EXPECT_EQ(ImageSize(20, 30, 31, 39), 4u + 12 * 10);
    EXPECT_EQ(ImageSize(31, 39, 20, 30), 4u + 12 * 10);
    std::vector<std::uint8_t> image(ImageSize(0, 0, 299, 1));
    GetImage(0, 0, 299, 1, image.data());
    // The header holds width less one, 299, then height less one, 1, each low byte first.
    EXPECT_EQ(image[0] | image[1] << 8, 299);
    EXPECT_EQ(image[2] | image[3] << 8, 1);
}

TEST_F(GraphTest, GetImageAndPutImageRoundTrip) {
    DrawSomething();
    std::vector<std::uint8_t> image(ImageSize(20, 30, 31, 39));
    GetImage(20, 30, 31, 39, image.data());
    std::vector<std::uint8_t> saved = graphtest::Screen();
    SetFillStyle(SolidFill, White);
    Bar(0, 0, 100, 100);
    PutImage(20, 30, image.data(), CopyPut);
    for (int y = 30; y < 40; ++y)
        for (int x = 20; x < 32; ++x)
            ASSERT_EQ(GetPixel(x, y), (((x - 20) * 3 + y - 30) & 15));
    // The white neighbours on either side show that the image is exactly 12 wide.
    EXPECT_EQ(GetPixel(19, 30), White);
    EXPECT_EQ(GetPixel(32, 39), White);

    // Elsewhere, relative to the viewport.
    SetViewPort(200, 100, 400, 300, ClipOn);
    PutImage(5, 6, image.data(), CopyPut);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    // Placed at relative (5,6) in a viewport at (200,100), image pixel (4,2) lands at screen
    // (209,108), colour (12+2)&15 = 14.
    EXPECT_EQ(GetPixel(205 + 4, 106 + 2), ((4 * 3 + 2) & 15));
}

TEST_F(GraphTest, PutImageModesCombineWithTheScreen) {
    std::vector<std::uint8_t> image(ImageSize(0, 0, 0, 0));
    PutPixel(0, 0, 0b1100);
    GetImage(0, 0, 0, 0, image.data());
    struct Case {
        int mode, screen, result;
    };
    // The image pixel 1100 lands on screen 1010: XOR gives 0110, OR 1110 and AND 1000. NotPut
    // gives the image inverted, 0011, whatever the screen holds.
    const Case cases[] = {
        {CopyPut, 0b1010, 0b1100}, {XorPut, 0b1010, 0b0110}, {OrPut, 0b1010, 0b1110},
        {AndPut, 0b1010, 0b1000},  {NotPut, 0b1010, 0b0011},
    };
    for (const Case& c : cases) {
        PutPixel(10, 10, c.screen);
        PutImage(10, 10, image.data(), c.mode);
        EXPECT_EQ(GetPixel(10, 10), c.result) << c.mode;
    }
}

TEST_F(GraphTest, PutImageXorTwiceRestores) {
    DrawSomething();
    std::vector<std::uint8_t> image(ImageSize(20, 30, 31, 39));
    GetImage(20, 30, 31, 39, image.data());
    SetFillStyle(HatchFill, LightCyan);
    Bar(0, 0, 200, 200);
    std::vector<std::uint8_t> before = graphtest::Screen();
    PutImage(50, 60, image.data(), XorPut);
    PutImage(50, 60, image.data(), XorPut);
    EXPECT_TRUE(graphtest::ScreenEquals(before, "putimage_xor"));
}

TEST_F(GraphTest, PutImageIsClippedToTheViewport) {
    DrawSomething();
    std::vector<std::uint8_t> image(ImageSize(20, 30, 31, 39));
    GetImage(20, 30, 31, 39, image.data());
    ClearDevice();
    SetViewPort(100, 100, 105, 104, ClipOn);
    PutImage(0, 0, image.data(), CopyPut);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    // The 6 by 5 viewport shows only image pixels (0..5, 0..4). The last, (5,4), is (15+4)&15 = 3.
    // Right of x 105 and below y 104 all stays colour 0: 15 by 11 = 165 and 12 by 6 = 72.
    EXPECT_EQ(GetPixel(105, 104), ((5 * 3 + 4) & 15));
    EXPECT_EQ(graphtest::CountColour(106, 100, 120, 110, 0), 15 * 11);
    EXPECT_EQ(graphtest::CountColour(100, 105, 111, 110, 0), 12 * 6);
}

} // namespace
