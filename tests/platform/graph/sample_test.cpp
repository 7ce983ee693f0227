// A sample screen of bars, lines, arcs, the 8x8 font and the nine stroked
// faces at item size 30, written to TS_BINARY_DIR/graph_sample.png for a
// person to look at; the test checks that every face drew.
#include <filesystem>

#include "graph_fixture.h"
#include "platform/graph/graph.h"

namespace {

using namespace graph;

TEST(Sample, DrawsEveryFaceOnASampleScreen) {
    ASSERT_TRUE(graphtest::Start());
    SetFillStyle(SolidFill, LightGray);
    Bar(0, 0, GetMaxX(), GetMaxY());
    SetFillStyle(SolidFill, Blue);
    Bar(0, 0, GetMaxX(), 19);
    SetColor(White);
    SetTextJustify(CenterText, CenterText);
    OutTextXY(GetMaxX() / 2, 10, "Sample screen \x04 \x18 \x19 \x1E \x1F \x10 \x11");
    SetTextJustify(LeftText, CenterText);
    SetColor(Black);
    OutTextXY(8, 30, "8x8: ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
    OutTextXY(8, 40,
              "\xC9\xCD\xCD\xBB \xDA\xC4\xC4\xBF \xB0\xB1\xB2\xDB \x82\x85\x8A\x94\x81 "
              "\x9B\x9C\x9D\xE1\xE6");
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(8, 56, "Size 2");

    const char* names[] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO"};
    int y = 80;
    int drew = 0;
    for (const char* name : names) {
        int n = InstallUserFont(name);
        ASSERT_EQ(GraphResult(), grOk);
        SetTextStyle(n, HorizDir, 1);
        if (n == SmallFont)
            SetUserCharSize(30, 10, 30, 10);
        else
            SetUserCharSize(30, 30, 30, 30);
        // An item box as the page draws it, the text centred with the
        // program's baseline correction.
        int h = 40;
        SetColor(DarkGray);
        Rectangle(8, y, 631, y + h);
        SetColor(Black);
        SetTextJustify(LeftText, CenterText);
        int d = std::string_view(name) == "SCRI" ? 10 : 5;
        OutTextXY(16, y + h / 2 - d, std::string(name) + ": Applications, Quick Brown Fox 0123");
        SetColor(Red);
        Line(8, y + h / 2, 14, y + h / 2);
        drew += graphtest::CountColour(9, y + 1, 630, y + h - 1, Black) > 100;
        y += h + 4;
    }
    // Small item sizes: LITT at Size 10 and 8, TRIP at Size 12.
    SetColor(Black);
    SetTextJustify(LeftText, CenterText);
    SetTextStyle(SmallFont, HorizDir, 1);
    SetUserCharSize(10, 10, 10, 10);
    OutTextXY(160, 60, "LITT 10: Small item text, Word 5.1");
    SetUserCharSize(8, 10, 8, 10);
    OutTextXY(160, 72, "LITT 8: Small item text, Word 5.1");
    SetTextStyle(TriplexFont, HorizDir, 1);
    SetUserCharSize(12, 30, 12, 30);
    OutTextXY(360, 66, "TRIP 12: Lotus 1-2-3");
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetColor(Black);
    SetFillStyle(SolidFill, Yellow);
    Bar(500, 30, 560, 60);
    SetColor(Black);
    Rectangle(500, 30, 560, 60);
    SetColor(Magenta);
    Circle(600, 45, 12);
    SetColor(Black);
    SetFillStyle(HatchFill, Red);
    PieSlice(470, 45, 30, 300, 14);
    SetFillStyle(SolidFill, Green);
    FillEllipse(420, 36, 14, 8);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(570, 25, 630, 25);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(570, 68, 630, 74);
    SetLineStyle(SolidLn, 0, NormWidth);
    std::string path = std::string(TS_BINARY_DIR) + "/graph_sample.png";
    EXPECT_TRUE(graphtest::WriteScreenPng(path));
    CloseGraph();
    if (std::filesystem::exists(TS_HERSHEY_DIR "/rowmant.jhf")) {
        EXPECT_EQ(drew, 9);
    }
}

} // namespace
