// Viewports, lines, rectangles, bars, write modes, line and fill patterns,
// arcs.
#include "graph_fixture.h"
#include "platform/graph/graph.h"

namespace {

using namespace graph;
using graphtest::GraphTest;
using graphtest::Picture;
using graphtest::ScreenMatches;

TEST_F(GraphTest, BarFillsInclusiveCornersInAnyOrderWithoutOutline) {
    SetColor(Red); // the outline colour must not appear
    SetFillStyle(SolidFill, Yellow);
    // The corners come right-bottom first. The picture, shifted one pixel left, expects x 2..5 and
    // y 1..3 filled, 4 by 3 pixels, framed by colour 0, so a spill past either corner would fail.
    Bar(5, 3, 2, 1);
    Picture p{1, 0, {"......", ".####.", ".####.", ".####.", "......"}, Yellow};
    EXPECT_TRUE(ScreenMatches(p, "bar"));
    EXPECT_EQ(graphtest::CountColour(0, 0, 20, 20, Red), 0);
}

TEST_F(GraphTest, RectangleOutlinesInclusiveCorners) {
    SetColor(White);
    // Both corners are drawn: the outline covers x 2..6 and y 1..4, and the inside stays at colour
    // 0.
    Rectangle(2, 1, 6, 4);
    Picture p{1, 0, {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}};
    EXPECT_TRUE(ScreenMatches(p, "rectangle"));
}

TEST_F(GraphTest, ViewportMakesCoordinatesRelativeAndClips) {
    SetViewPort(10, 20, 14, 23, ClipOn);
    ViewPortType v;
    GetViewSettings(v);
    EXPECT_EQ(v.x1, 10);
    EXPECT_EQ(v.y2, 23);
    EXPECT_TRUE(v.clip);
    SetFillStyle(SolidFill, Green);
    // Relative (-3,-3)..(2,1) is cut to viewport x 0..2, y 0..1. That is screen x 10..12, y
    // 20..21, the 2s of the picture.
    Bar(-3, -3, 2, 1); // clipped at the viewport's top-left
    SetColor(White);
    // Relative row 3 is screen y 23, and only x 10..14 survive, the picture's run of f.
    Line(0, 3, 100, 3); // clipped at the viewport's right edge
    PutPixel(4, 0, Blue);
    PutPixel(5, 0, Blue); // outside: not drawn
    // GetPixel reads viewport-relative too: (4,0) is screen (14,20), the 1 in the picture.
    EXPECT_EQ(GetPixel(4, 0), Blue);
    Picture p{9, 19, {"........", ".222.1..", ".222....", "........", ".fffff..", "........"}};
    EXPECT_TRUE(ScreenMatches(p, "viewport_clip"));

    // Clipping off: relative coordinates still apply, drawing goes past the edge.
    SetViewPort(10, 20, 14, 23, ClipOff);
    // Relative (6,0) lands at screen (16,20), two pixels past the viewport's right edge at 14.
    PutPixel(6, 0, Blue);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    EXPECT_EQ(GetPixel(16, 20), Blue);

    SetViewPort(5, 5, 700, 10, ClipOn); // beyond the screen: refused
    EXPECT_EQ(GraphResult(), grError);
}

TEST_F(GraphTest, ClearViewPortClearsOnlyTheViewport) {
    SetFillStyle(SolidFill, Cyan);
    Bar(0, 0, 9, 9);
    SetViewPort(2, 2, 4, 4, ClipOn);
    ClearViewPort();
    // Back to the full screen before counting.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    // The bar filled 10 by 10 = 100 cyan pixels. Clearing the 3 by 3 viewport at (2,2) leaves 9 at
    // colour 0 and 91 cyan.
    EXPECT_EQ(graphtest::CountColour(0, 0, 9, 9, 0), 9);
    EXPECT_EQ(graphtest::CountColour(0, 0, 9, 9, Cyan), 91);
}

TEST_F(GraphTest, XorDrawnTwiceLeavesTheScreenUnchanged) {
    SetFillStyle(SolidFill, LightGray);
    Bar(40, 40, 200, 120);
    // A patterned background, so restoring it takes more than redrawing one colour.
    SetFillStyle(InterleaveFill, Blue);
    Bar(100, 60, 300, 200);
    std::vector<std::uint8_t> before = graphtest::Screen();
    SetWriteMode(XorPut);
    SetColor(White);
    for (int pass = 0; pass < 2; ++pass) {
        Line(10, 10, 310, 190);
        Line(300, 20, 20, 220);
        Line(50, 100, 250, 100);
        Rectangle(30, 30, 250, 150);
        // Degenerate rectangles too: one 2 by 2, the next a single column wide.
        Rectangle(120, 80, 121, 81);
        Rectangle(60, 50, 60, 90);
        MoveTo(5, 5);
        LineTo(100, 5);
        LineRel(0, 50);
        // The first point repeated as the last closes the triangle.
        PointType tri[4] = {{200, 10}, {260, 80}, {150, 70}, {200, 10}};
        DrawPoly(4, tri);
        if (pass == 0) {
            EXPECT_NE(graphtest::Screen(), before) << "the first pass draws";
        }
    }
    // XOR with a fixed colour undoes itself. Drawing every shape twice therefore restores each
    // pixel, even where shapes of one pass overlap.
    EXPECT_TRUE(graphtest::ScreenEquals(before, "xor_twice"));
}

TEST_F(GraphTest, XorInvertsAgainstTheBackground) {
    SetFillStyle(SolidFill, LightGray);
    Bar(0, 0, 9, 0);
    SetWriteMode(XorPut);
    SetColor(White);
    Line(0, 0, 9, 0);
    EXPECT_EQ(GetPixel(0, 0), LightGray ^ White);
    SetWriteMode(CopyPut);
    // Back in CopyPut, the same line overwrites whatever lies under it.
    Line(0, 0, 9, 0);
    EXPECT_EQ(GetPixel(0, 0), White);
}

TEST_F(GraphTest, LineStylesFollowTheirSixteenBitPatterns) {
    SetColor(White);
    // 0xF0F3 read from the top bit is 1111 0000 1111 0011, giving ####....####..## for pixels
    // 0..15. Pixels 16..19 start the pattern over with ####.
    SetLineStyle(UserBitLn, 0xF0F3, NormWidth);
    Line(0, 0, 19, 0);
    SetLineStyle(DottedLn, 0, NormWidth);
    Line(0, 1, 19, 1);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(0, 2, 19, 2);
    SetLineStyle(UserBitLn, 0x8000, NormWidth); // a pattern going downward
    // From y 4 to 20 is 17 pixels. Only the top pattern bit is set, so pixel 0 (y 4) and pixel 16
    // (y 20) are drawn, and y 5..19 stay clear.
    Line(0, 4, 0, 20);
    // By the picture, dotted repeats 1100, and dashed is five on, three off.
    Picture p{0, 0, {"####....####..######", "##..##..##..##..##..", "#####...#####...####"}};
    EXPECT_TRUE(ScreenMatches(p, "line_styles"));
    EXPECT_EQ(GetPixel(0, 4), White);
    EXPECT_EQ(GetPixel(0, 20), White);
    EXPECT_EQ(graphtest::CountColour(0, 5, 0, 19, White), 0);
    LineSettingsType ls;
    GetLineSettings(ls);
    // GetLineSettings gives back the style and pattern of the last SetLineStyle.
    EXPECT_EQ(ls.lineStyle, UserBitLn);
    EXPECT_EQ(ls.pattern, 0x8000);
}

TEST_F(GraphTest, ThickLinesAreThreePixelsWide) {
    SetColor(White);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(5, 5, 15, 5);
    Line(30, 5, 30, 15);
    // Each 11-pixel line covers three rows or columns centred on itself: 11 by 3 = 33, in y 4..6
    // for the horizontal line and in x 29..31 for the vertical one.
    EXPECT_EQ(graphtest::CountColour(5, 4, 15, 6, White), 33);
    EXPECT_EQ(graphtest::CountColour(29, 5, 31, 15, White), 33);
    // A width of 2 is refused, and the error shows through GraphResult.
    SetLineStyle(SolidLn, 0, 2);
    EXPECT_EQ(GraphResult(), grError);
}

// The grey dither of two-colour screens: AA 55 alternates pixels.
TEST_F(GraphTest, UserFillPatternIsAnchoredToTheScreen) {
    const FillPatternType grey{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    SetFillPattern(grey, Blue);
    // Pattern columns follow screen x modulo 8. At x 3, row 2 takes bit 3 of 0xAA (10101010),
    // which is clear, so the bar begins with colour 0 instead of the set bit at its own left edge.
    Bar(3, 2, 8, 4);
    Picture p{3, 2, {".1.1.1", "1.1.1.", ".1.1.1"}};
    EXPECT_TRUE(ScreenMatches(p, "grey_dither"));
    FillSettingsType fs;
    GetFillSettings(fs);
    // After SetFillPattern, the fill settings report UserFill with the colour given, and
    // GetFillPattern returns the same eight bytes.
    EXPECT_EQ(fs.pattern, UserFill);
    EXPECT_EQ(fs.color, Blue);
    FillPatternType back;
    GetFillPattern(back);
    EXPECT_EQ(back, grey);

    // A pattern row selects by screen row, a bit by screen column.
    const FillPatternType rows{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    SetFillPattern(rows, White);
    // The 8 by 8 bar starts at (16,8), both multiples of 8. Its top row therefore uses pattern row
    // 0 (0x80, column 0), and each row down moves the one set bit right: a diagonal of 8 and no
    // other white.
    Bar(16, 8, 23, 15);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetPixel(16 + i, 8 + i), White) << i;
    EXPECT_EQ(graphtest::CountColour(16, 8, 23, 15, White), 8);
}

TEST_F(GraphTest, StandardFillStylesUseBgiPatterns) {
    SetFillStyle(LineFill, Red);
    Bar(0, 0, 7, 7);
    // LineFill colours 32 of the 8 by 8 = 64 pixels, with row 1 red and row 2 at colour 0.
    EXPECT_EQ(graphtest::CountColour(0, 0, 7, 7, Red), 32);
    EXPECT_EQ(GetPixel(3, 1), Red);
    EXPECT_EQ(GetPixel(3, 2), 0);
    SetFillStyle(CloseDotFill, Red);
    Bar(8, 0, 15, 7);
    // CloseDotFill colours 8 of its 64 pixels.
    EXPECT_EQ(graphtest::CountColour(8, 0, 15, 7, Red), 8);
    SetFillStyle(EmptyFill, Red);
    Bar(0, 0, 15, 7);
    // EmptyFill paints colour 0 over all 16 by 8 = 128 pixels, erasing both earlier bars.
    EXPECT_EQ(graphtest::CountColour(0, 0, 15, 7, 0), 128);
    // 13 is not a fill style and is refused.
    SetFillStyle(13, Red);
    EXPECT_EQ(GraphResult(), grError);
}

// On a two-colour screen the dither in colour 0 shows as black on white.
TEST(TwoColourFill, PatternInColourZeroStillShows) {
    // A plain test without the fixture, so it starts the two-colour mode itself and closes
    // graphics at the end.
    ASSERT_TRUE(graphtest::Start(CGA, CGAHi));
    const FillPatternType grey{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    SetFillPattern(grey, 0);
    Bar(0, 0, 3, 1);
    // Row 0 at x 0 takes the set top bit of 0xAA and shows the fill colour 0. The clear bit at x 1
    // shows colour 1.
    Picture p{0, 0, {".1.1", "1.1."}};
    EXPECT_TRUE(ScreenMatches(p, "mono_dither"));
    CloseGraph();
}

// The corner arcs of a rounded box: radius 4, quarter by quarter, each
// starting and ending on the axes where GetArcCoords says.
TEST_F(GraphTest, QuarterArcsEndWhereGetArcCoordsSays) {
    struct Case {
        int start, end;
        int xs, ys, xe, ye;
    };
    // Angles run counterclockwise from the positive x axis, with screen y growing downward. So 90
    // is (20,16) above the centre, 180 is (16,20), 270 is (20,24), and 0 and 360 are (24,20).
    const Case cases[] = {
        {90, 180, 20, 16, 16, 20},
        {180, 270, 16, 20, 20, 24},
        {270, 360, 20, 24, 24, 20},
        {0, 90, 24, 20, 20, 16},
    };
    SetColor(White);
    for (const Case& c : cases) {
        // Each call replaces the arc coordinates, so they are read straight after it.
        Ellipse(20, 20, c.start, c.end, 4, 4);
        ArcCoordsType a;
        GetArcCoords(a);
        EXPECT_EQ(a.x, 20);
        EXPECT_EQ(a.y, 20);
        EXPECT_EQ(a.xStart, c.xs) << c.start;
        EXPECT_EQ(a.yStart, c.ys) << c.start;
        EXPECT_EQ(a.xEnd, c.xe) << c.start;
        EXPECT_EQ(a.yEnd, c.ye) << c.start;
        EXPECT_EQ(GetPixel(c.xs, c.ys), White);
        EXPECT_EQ(GetPixel(c.xe, c.ye), White);
    }
    // The four quarters make a whole circle, symmetric about both axes.
    Picture p{16,
              16,
              {"...###...", ".##...##.", ".#.....#.", "#.......#", "#.......#", "#.......#",
               ".#.....#.", ".##...##.", "...###..."}};
    // Drawn one after another, the quarters leave a 9 by 9 circle over x 16..24, y 16..24.
    EXPECT_TRUE(ScreenMatches(p, "circle_r4"));
}

TEST_F(GraphTest, QuarterArcDrawsOnlyItsQuarter) {
    SetColor(White);
    // Quarter 90..180 with radii 10 and 6 lies in x 40..50, y 44..50. Nothing may appear right of
    // x 50 or below y 50.
    Ellipse(50, 50, 90, 180, 10, 6);
    EXPECT_GT(graphtest::CountColour(40, 44, 50, 50, White), 0);
    EXPECT_EQ(graphtest::CountColour(51, 40, 70, 60, White), 0);
    EXPECT_EQ(graphtest::CountColour(30, 51, 70, 60, White), 0);
}

TEST_F(GraphTest, FillEllipseFillsInsideItsOutline) {
    SetColor(White);
    SetFillStyle(SolidFill, Red);
    // The outline in the drawing colour sits at the radii: x 80 and 120, y 90 and 110. The fill
    // colour is inside, and colour 0 lies one pixel beyond.
    FillEllipse(100, 100, 20, 10);
    EXPECT_EQ(GetPixel(100, 100), Red);
    EXPECT_EQ(GetPixel(80, 100), White);
    EXPECT_EQ(GetPixel(120, 100), White);
    EXPECT_EQ(GetPixel(100, 90), White);
    EXPECT_EQ(GetPixel(100, 110), White);
    EXPECT_EQ(GetPixel(79, 100), 0);
    EXPECT_EQ(GetPixel(100, 111), 0);
}

TEST_F(GraphTest, FillPolyFillsAndOutlines) {
    SetColor(White);
    SetFillStyle(SolidFill, Green);
    PointType tri[3] = {{10, 10}, {30, 10}, {10, 30}};
    FillPoly(3, tri);
    EXPECT_EQ(GetPixel(10, 10), White);
    // The hypotenuse joins (30,10) and (10,30). (20,20) lies on it, (15,15) inside, and (25,25)
    // outside, since its x+y is 50 against 40.
    EXPECT_EQ(GetPixel(20, 20), White); // on the slanted edge
    EXPECT_EQ(GetPixel(15, 15), Green);
    EXPECT_EQ(GetPixel(25, 25), 0);
}

TEST_F(GraphTest, Bar3DOutlinesTheFrontAndDrawsDepth) {
    SetColor(White);
    SetFillStyle(SolidFill, Blue);
    // Depth 5 moves the back edge 5 right and 5 up, so the top's back right corner is (30+5, 20-5)
    // = (35,15). With the last argument true, that top is checked as drawn.
    Bar3D(10, 20, 30, 40, 5, true);
    EXPECT_EQ(GetPixel(20, 30), Blue);
    EXPECT_EQ(GetPixel(10, 20), White);
    EXPECT_EQ(GetPixel(30, 40), White);
    EXPECT_EQ(GetPixel(35, 15), White); // the back corner of the top
}

// A rounded box as the page draws its items: a bar, four quarter arcs of
// radius 4 and the edges joining their end points.
TEST_F(GraphTest, RoundedBoxFromQuarterArcsIsClosed) {
    // With r 4 the arc centres are (14,14), (14,16), (18,16) and (18,14). That gives an outline
    // over x 10..22, y 10..20, and the bar sits one pixel inside it.
    const int X = 10, Y = 10, W = 12, H = 10, r = 4;
    SetFillStyle(SolidFill, Blue);
    Bar(X + 1, Y + 1, X + W - 1, Y + H - 1);
    SetColor(White);
    ArcCoordsType tl, bl, br, tr;
    Ellipse(X + r, Y + r, 90, 180, r, r);
    GetArcCoords(tl);
    Ellipse(X + r, Y + H - r, 180, 270, r, r);
    GetArcCoords(bl);
    Ellipse(X + W - r, Y + H - r, 270, 360, r, r);
    GetArcCoords(br);
    Ellipse(X + W - r, Y + r, 0, 90, r, r);
    GetArcCoords(tr);
    // Each edge runs from one arc's end to the next arc's start. tl ends at (10,14) and bl starts
    // at (10,16), so the left edge is x 10, y 14..16.
    Line(tl.xEnd, tl.yEnd, bl.xStart, bl.yStart);
    Line(bl.xEnd, bl.yEnd, br.xStart, br.yStart);
    Line(br.xEnd, br.yEnd, tr.xStart, tr.yStart);
    Line(tr.xEnd, tr.yEnd, tl.xStart, tl.yStart);
    // The picture adds a ring of colour 0 around the 13 by 11 box.
    graphtest::Picture p{X - 1,
                         Y - 1,
                         {"...............", "....#######....", "..##1111111##..",
                          "..#111111111#..", ".#11111111111#.", ".#11111111111#.",
                          ".#11111111111#.", ".#11111111111#.", ".#11111111111#.",
                          "..#111111111#..", "..##1111111##..", "....#######....",
                          "..............."}};
    EXPECT_TRUE(graphtest::ScreenMatches(p, "rounded_box"));
}

} // namespace
