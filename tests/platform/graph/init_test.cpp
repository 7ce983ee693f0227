// Starting graphics: detection, the modes' real sizes and colours, errors.
#include <array>
#include <cstdlib>

#include "graph_fixture.h"
#include "platform/graph/graph.h"

namespace {

using namespace graph;

class InitGraphTest : public ::testing::Test {
  protected:
    // The last argument 1 makes setenv overwrite any TS_DISPLAY already in the environment.
    void SetUp() override { setenv("TS_DISPLAY", "headless", 1); }
    // Closes graphics only when a test left it open. The bare GraphResult call then reads and
    // clears any pending error, so the next test's first GraphResult starts from grOk.
    void TearDown() override {
        if (GraphActive()) CloseGraph();
        GraphResult();
    }
};

TEST_F(InitGraphTest, DetectionChoosesVga640x480With16Colours) {
    // Detect asks InitGraph to choose. Driver and mode are passed by reference and come back
    // holding the chosen pair, here VGA and VGAHi.
    std::int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHi);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    EXPECT_EQ(GetMaxColor(), 15);
    EXPECT_EQ(GetDriverName(), "EGAVGA");
    // The frame is one pixel wider and taller than the maximum coordinates: 639 + 1 = 640 and 479
    // + 1 = 480.
    EXPECT_EQ(FrameWidth(), 640);
    EXPECT_EQ(FrameHeight(), 480);
    ASSERT_NE(FrameBuffer(), nullptr);
    // The screen starts cleared, with the standard colours shown.
    EXPECT_EQ(graphtest::CountColour(0, 0, 639, 479, 0), 640 * 480);
    // Shown colours are 6-bit components from 0 to 63. Entry 6 is 42, 21, 0 and entry 15 reaches
    // 63 in each component.
    std::uint8_t rgb[3];
    GetShownColor(6, rgb);
    EXPECT_EQ(rgb[0], 42);
    EXPECT_EQ(rgb[1], 21);
    EXPECT_EQ(rgb[2], 0);
    GetShownColor(15, rgb);
    EXPECT_EQ(rgb[0], 63);
    EXPECT_EQ(rgb[2], 63);
}

// One row per driver and mode pair: the size in pixels, the highest colour index and the name
// GetDriverName reports.
struct ModeCase {
    std::int16_t driver, mode;
    int width, height, maxColor;
    const char* driverName;
};

TEST_F(InitGraphTest, ModesHaveTheirHardwareSizesAndColours) {
    const ModeCase cases[] = {
        {CGA, CGAHi, 640, 200, 1, "CGA"},
        {CGA, CGAC1, 320, 200, 3, "CGA"},
        {MCGA, MCGAHi, 640, 480, 1, "CGA"},
        {EGA, EGAHi, 640, 350, 15, "EGAVGA"},
        {EGA, EGALo, 640, 200, 15, "EGAVGA"},
        {EGA64, EGA64Hi, 640, 350, 3, "EGAVGA"},
        {EGAMono, EGAMonoHi, 640, 350, 1, "EGAVGA"},
        {HercMono, HercMonoHi, 720, 348, 1, "HERC"},
        {ATT400, ATT400Hi, 640, 400, 1, "ATT"},
        {VGA, VGALo, 640, 200, 15, "EGAVGA"},
        {VGA, VGAMed, 640, 350, 15, "EGAVGA"},
        {PC3270, PC3270Hi, 720, 350, 1, "PC3270"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + "." + std::to_string(c.mode));
        std::int16_t driver = c.driver, mode = c.mode;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(GetMaxX(), c.width - 1);
        EXPECT_EQ(GetMaxY(), c.height - 1);
        EXPECT_EQ(GetMaxColor(), c.maxColor);
        // The palette holds one entry per colour index. For example, CGAC1 has maximum colour 3,
        // so it has 4 entries.
        EXPECT_EQ(GetPaletteSize(), c.maxColor + 1);
        EXPECT_EQ(GetDriverName(), c.driverName);
        // Each pass closes graphics so the next InitGraph opens a fresh mode.
        CloseGraph();
    }
}

// A two-colour screen holds only 0 and 1: colours are taken modulo two, and
// the shown palette is black and white.
TEST_F(InitGraphTest, TwoColourModeStoresOnlyTwoIndices) {
    std::int16_t driver = HercMono, mode = HercMonoHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    SetFillStyle(SolidFill, 15);
    Bar(0, 0, 9, 9);
    SetFillStyle(SolidFill, 8);
    Bar(10, 0, 19, 9);
    PutPixel(30, 0, 7);
    // Colour 15 is odd, so the first bar stores 1. Colour 8 is even, so the second bar stores 0.
    // PutPixel with 7 stores 1.
    EXPECT_EQ(GetPixel(5, 5), 1);
    EXPECT_EQ(GetPixel(15, 5), 0);
    EXPECT_EQ(GetPixel(30, 0), 1);
    std::uint8_t rgb[3];
    GetShownColor(0, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
    GetShownColor(1, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 63);
}

// With a map, each colour number takes the colour the map gives it, through
// SetColor, SetFillStyle, SetFillPattern and PutPixel; exclusive-or drawing
// still inverts the one bit. InitGraph brings back the lowest-bit rule.
TEST_F(InitGraphTest, TwoColourMapChoosesTheColourOfEachNumber) {
    std::int16_t driver = EGAMono, mode = EGAMonoHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    // Value-initialised, so every number not set to 1 below draws as 0.
    std::array<std::uint8_t, 16> map{};
    for (int c : {7, 10, 11, 14, 15})
        map[static_cast<std::size_t>(c)] = 1;
    SetTwoColorMap(map);
    for (int c = 0; c < 16; ++c) {
        SCOPED_TRACE(c);
        const int shade = map[static_cast<std::size_t>(c)];
        // DrawnColor gives the index a colour number turns into under the map. Each drawing call
        // below must store that same index.
        EXPECT_EQ(DrawnColor(c), shade);
        SetColor(c);
        Line(0, 0, 9, 0);
        EXPECT_EQ(GetPixel(5, 0), shade);
        SetFillStyle(SolidFill, c);
        Bar(0, 1, 9, 2);
        EXPECT_EQ(GetPixel(5, 1), shade);
        // Every bit is set, so the whole bar takes the pattern's colour.
        FillPatternType solid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        SetFillPattern(solid, c);
        Bar(0, 3, 9, 4);
        EXPECT_EQ(GetPixel(5, 3), shade);
        PutPixel(5, 5, c);
        EXPECT_EQ(GetPixel(5, 5), shade);
    }
    // Blue (1) is black now; white over black and again over white.
    SetWriteMode(XorPut);
    SetColor(15);
    Line(0, 6, 9, 6);
    EXPECT_EQ(GetPixel(5, 6), 1);
    Line(0, 6, 9, 6);
    EXPECT_EQ(GetPixel(5, 6), 0);
    // InitGraph runs again without CloseGraph and discards the map. The lowest bit decides once
    // more: 1 gives 1 and 14 gives 0.
    InitGraph(driver, mode, "");
    EXPECT_EQ(DrawnColor(1), 1);
    EXPECT_EQ(DrawnColor(14), 0);
    CloseGraph();
}

// A driver and mode that InitGraph must refuse, and the error code it reports for them.
struct ErrorCase {
    std::int16_t driver, mode;
    int error;
};

TEST_F(InitGraphTest, InvalidDriverOrModeReportsTheErrorInGraphResultAndDriver) {
    const ErrorCase cases[] = {
        {11, 0, grInvalidDriver},     {-3, 0, grInvalidDriver},    {42, 0, grInvalidDriver},
        {VGA, 3, grInvalidMode},      {VGA, -1, grInvalidMode},    {EGAMono, 0, grInvalidMode},
        {HercMono, 1, grInvalidMode}, {IBM8514, 0, grNotDetected},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + "." + std::to_string(c.mode));
        std::int16_t driver = c.driver, mode = c.mode;
        InitGraph(driver, mode, "");
        // On failure InitGraph writes the error code back into the driver argument and leaves
        // graphics inactive.
        EXPECT_EQ(driver, c.error);
        EXPECT_FALSE(GraphActive());
        EXPECT_EQ(GraphResult(), c.error);
        // The first read returns the error and the second read finds it cleared.
        EXPECT_EQ(GraphResult(), grOk) << "GraphResult clears the error";
    }
}

TEST_F(InitGraphTest, CallsBeforeInitGraphReportNoInitGraph) {
    ASSERT_FALSE(GraphActive());
    // Clears any earlier error, so the next check sees only what Bar reports.
    GraphResult();
    Bar(0, 0, 5, 5);
    EXPECT_EQ(GraphResult(), grNoInitGraph);
}

TEST_F(InitGraphTest, UserDriversRegisterOurLargerModes) {
    // The driver number is at least FirstUserDriver. Names match without regard to case and with
    // or without ".BGI", so the second call returns the same number.
    int n800 = InstallUserDriver("svga800", nullptr);
    ASSERT_GE(n800, FirstUserDriver);
    EXPECT_EQ(InstallUserDriver("SVGA800.BGI", nullptr), n800) << "same name, same number";
    int n1024 = InstallUserDriver("SVGA1024", nullptr);
    EXPECT_NE(n1024, n800);
    // An unknown name returns grError and also leaves grError for GraphResult.
    EXPECT_EQ(InstallUserDriver("NOSUCH", nullptr), grError);
    EXPECT_EQ(GraphResult(), grError);

    // InitGraph takes int16 references, so the driver number is narrowed before the call.
    std::int16_t driver = static_cast<std::int16_t>(n800), mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_EQ(driver, n800);
    EXPECT_EQ(GetMaxX(), 799);
    EXPECT_EQ(GetMaxY(), 599);
    EXPECT_EQ(GetMaxColor(), 15);
    EXPECT_EQ(GetDriverName(), "SVGA800");
    CloseGraph();

    driver = static_cast<std::int16_t>(n1024);
    mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_EQ(GetMaxX(), 1023);
    EXPECT_EQ(GetMaxY(), 767);
    CloseGraph();

    driver = static_cast<std::int16_t>(n1024);
    mode = 1;
    // SVGA1024 accepts only mode 0, so mode 1 gives grInvalidMode.
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grInvalidMode);
}

TEST_F(InitGraphTest, PaletteEntriesNameColourRegisters) {
    ASSERT_TRUE(graphtest::Start());
    std::uint8_t rgb[3];
    // Entry 6 names register 20 by default: changing register 6 leaves it.
    SetRGBPalette(6, 10, 20, 30);
    GetShownColor(6, rgb);
    EXPECT_EQ(rgb[0], 42);
    SetPalette(6, 6);
    GetShownColor(6, rgb);
    EXPECT_EQ(rgb[0], 10);
    EXPECT_EQ(rgb[1], 20);
    EXPECT_EQ(rgb[2], 30);
    // The red component 127 keeps its low six bits, giving 63.
    SetRGBPalette(6, 63 + 64, 1, 2); // components keep their low six bits
    GetShownColor(6, rgb);
    EXPECT_EQ(rgb[0], 63);

    PaletteType p;
    GetPalette(p);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colors[6], 6);
    EXPECT_EQ(p.colors[8], 56);
    // Entries set to -1 are left as they are by SetAllPalette. Only entry 1 moves, to register 4,
    // which shows red 42 and blue 0; entry 6 keeps register 6 with red 63.
    p.colors.fill(-1);
    p.colors[1] = 4; // entry 1 shows red; the others stay
    SetAllPalette(p);
    GetShownColor(1, rgb);
    EXPECT_EQ(rgb[0], 42);
    EXPECT_EQ(rgb[2], 0);
    GetShownColor(6, rgb);
    EXPECT_EQ(rgb[0], 63);

    // A 16-entry palette has no entry 16, so the call reports grError.
    SetPalette(16, 1);
    EXPECT_EQ(GraphResult(), grError);
    // SetBkColor changes what entry 0 shows: blue now reads 42.
    SetBkColor(Blue);
    EXPECT_EQ(GetBkColor(), Blue);
    GetShownColor(0, rgb);
    EXPECT_EQ(rgb[2], 42);

    // InitGraph brings the standard colours back.
    ASSERT_TRUE(graphtest::Start());
    GetShownColor(6, rgb);
    EXPECT_EQ(rgb[0], 42);
    EXPECT_EQ(rgb[1], 21);
}

} // namespace
