// PCX pictures: every form written and read back to the same colours, the
// colours mapped to the nearest of the screen's 16, pictures shown in part,
// and files that are no picture refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/result.h"
#include "platform/graph/graph.h"
#include "platform/imaging/imaging.h"
#include "support/headless_screen.h"

namespace {

using imaging::Picture;
using imaging::Rgb;

// The screen's default 16 colours, 6-bit and as picture colours.
constexpr std::uint8_t Sixteen[16][3] = {{0, 0, 0},    {0, 0, 48},  {0, 31, 0},  {0, 42, 43},
                                         {41, 0, 0},   {39, 0, 39}, {48, 23, 0}, {42, 42, 42},
                                         {29, 29, 29}, {0, 31, 60}, {0, 63, 0},  {0, 63, 63},
                                         {63, 0, 19},  {63, 0, 63}, {63, 63, 0}, {63, 63, 63}};

std::vector<Rgb> WidePalette() {
    std::vector<Rgb> p;
    for (const auto& c : Sixteen)
        p.push_back(Rgb{static_cast<std::uint8_t>((c[0] * 255 + 31) / 63),
                        static_cast<std::uint8_t>((c[1] * 255 + 31) / 63),
                        static_cast<std::uint8_t>((c[2] * 255 + 31) / 63)});
    return p;
}

// A picture of w by h with every index 0..colours-1 in runs and singles.
std::vector<std::uint8_t> Pattern(int w, int h, int colours) {
    std::vector<std::uint8_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v.push_back(static_cast<std::uint8_t>((x < w / 2 ? x / 3 + y : x * 7 + y) % colours));
    return v;
}

struct FormCase {
    const char* name;
    imaging::PcxForm form;
    int colours;
};

const FormCase Forms[] = {
    {"1 bit", imaging::PcxMono, 2},
    {"4 bits in four planes", imaging::PcxPlanes4, 16},
    {"4 bits in one plane", imaging::PcxNibbles, 16},
    {"8 bits", imaging::PcxBytes, 16},
    {"24 bits", imaging::PcxRgb, 16},
};

} // namespace

TEST(Pcx, EveryFormReadsBackItsColours) {
    const std::vector<Rgb> palette = WidePalette();
    for (const FormCase& f : Forms) {
        // Odd widths: lines padded to whole bytes and even lengths.
        for (int w : {1, 13, 67}) {
            const int h = 5;
            const std::vector<std::uint8_t> indices = Pattern(w, h, f.colours);
            std::vector<std::uint8_t> file;
            ASSERT_EQ(imaging::EncodePcx(w, h, indices, palette, f.form, file), 0) << f.name;
            Picture p;
            ASSERT_EQ(imaging::DecodePcx(file, p), 0) << f.name << " " << w;
            ASSERT_EQ(p.Width, w) << f.name;
            ASSERT_EQ(p.Height, h) << f.name;
            ASSERT_EQ(p.Colours.size(), indices.size()) << f.name;
            for (std::size_t i = 0; i < indices.size(); ++i)
                ASSERT_EQ(p.Colours[i], palette[indices[i]])
                    << f.name << " " << w << " pixel " << i;
            // Mapped to the screen's colours, each pixel gets its own index.
            imaging::MapToPalette(p, Sixteen);
            EXPECT_EQ(p.Indices, indices) << f.name << " " << w;
            EXPECT_TRUE(imaging::MappedToPalette(p, Sixteen));
        }
    }
}

TEST(Pcx, ColoursMapToTheNearestPaletteColour) {
    struct Case {
        Rgb colour;
        int index;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0},       {{255, 255, 255}, 15}, {{250, 240, 10}, 14}, {{20, 20, 180}, 1},
        {{120, 120, 120}, 8}, {{160, 170, 165}, 7},  {{255, 0, 70}, 12},   {{10, 250, 240}, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imaging::NearestColour(c.colour, Sixteen, 16), c.index)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
    // On a tie the lower entry wins.
    const std::uint8_t twice[2][3] = {{10, 10, 10}, {10, 10, 10}};
    EXPECT_EQ(imaging::NearestColour({40, 40, 40}, twice, 2), 0);
    // Another palette gives other indices: the mapping follows the palette.
    std::uint8_t swapped[16][3];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            swapped[i][k] = Sixteen[15 - i][k];
    Picture p;
    std::vector<std::uint8_t> file;
    ASSERT_EQ(imaging::EncodePcx(2, 1, std::vector<std::uint8_t>{0, 15}, WidePalette(),
                                 imaging::PcxRgb, file),
              0);
    ASSERT_EQ(imaging::DecodePcx(file, p), 0);
    imaging::MapToPalette(p, swapped);
    EXPECT_EQ(p.Indices, (std::vector<std::uint8_t>{15, 0}));
    EXPECT_FALSE(imaging::MappedToPalette(p, Sixteen));
}

TEST(Pcx, FilesThatAreNoPictureAreRefused) {
    std::vector<std::uint8_t> good;
    ASSERT_EQ(
        imaging::EncodePcx(40, 30, Pattern(40, 30, 16), WidePalette(), imaging::PcxBytes, good), 0);
    auto changed = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> f = good;
        f[at] = v;
        return f;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"a header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 128)},
        {"cut in the pixels", std::vector<std::uint8_t>(good.begin(), good.begin() + 200)},
        {"not ZSoft", changed(0, 0x0B)},
        {"not run-length coded", changed(2, 0)},
        {"2 bits per pixel", changed(3, 2)},
        {"two planes", changed(65, 2)},
        {"right edge left of the left one", changed(4, 50)},
        {"wider than any picture taken", changed(9, 0x40)},
        {"lines shorter than the pixels", changed(66, 10)},
        {"text", std::vector<std::uint8_t>(300, 'A')},
    };
    for (const Case& c : cases) {
        Picture p;
        p.Width = 7;
        EXPECT_EQ(imaging::DecodePcx(c.bytes, p), result::InvalidFormat) << c.name;
        EXPECT_EQ(p.Width, 0) << c.name;
        EXPECT_TRUE(p.Colours.empty()) << c.name;
    }
    std::vector<std::uint8_t> out;
    EXPECT_EQ(imaging::EncodePcx(0, 3, {}, {}, imaging::PcxMono, out), result::InvalidFormat);
    EXPECT_EQ(imaging::EncodePcx(4, 4, std::vector<std::uint8_t>(3), {}, imaging::PcxMono, out),
              result::InvalidFormat);
}

class PcxShow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(testsupport::OpenHeadlessGraph()); }
    void TearDown() override { testsupport::CloseHeadlessGraph(); }
    static int At(int x, int y) { return graph::GetPixel(x, y); }
};

// A 10 by 6 picture of index (x + y) % 16 shown under rectangles: its
// pixels where it reaches, the screen as it was elsewhere, the viewport's
// clipping obeyed.
TEST_F(PcxShow, ThePartUnderTheRectangleIsDrawn) {
    Picture p;
    p.Width = 10;
    p.Height = 6;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            p.Colours.push_back(Rgb{});
            p.Indices.push_back(static_cast<std::uint8_t>((x + y) % 16));
        }
    graph::SetFillStyle(graph::SolidFill, 9);
    graph::Bar(0, 0, 100, 100);
    // The picture's (2, 1) at screen (50, 50); the rectangle reaches beyond
    // the picture to the right and below.
    EXPECT_FALSE(imaging::ShowPart(p, 2, 1, 50, 50, 70, 60));
    EXPECT_EQ(At(50, 50), 3);
    EXPECT_EQ(At(57, 54), (9 + 5) % 16);
    EXPECT_EQ(At(58, 54), 9); // right of the picture
    EXPECT_EQ(At(50, 55), 9); // below it
    EXPECT_EQ(At(49, 50), 9); // left of the rectangle
    // Wholly inside the picture: covered.
    EXPECT_TRUE(imaging::ShowPart(p, 0, 0, 10, 10, 19, 15));
    EXPECT_EQ(At(19, 15), (9 + 5) % 16);
    // Through a viewport: screen coordinates, clipped to it.
    graph::Bar(0, 0, 100, 100);
    graph::SetViewPort(30, 30, 33, 33, graph::ClipOn);
    EXPECT_TRUE(imaging::ShowPart(p, 0, 0, 30, 30, 33, 33));
    graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOn);
    EXPECT_EQ(At(30, 30), 0);
    EXPECT_EQ(At(33, 33), 6);
    EXPECT_EQ(At(34, 30), 9);
    // An unmapped picture draws nothing.
    p.Indices.clear();
    EXPECT_FALSE(imaging::ShowPart(p, 0, 0, 0, 0, 5, 5));
    EXPECT_EQ(At(0, 0), 9);
}
