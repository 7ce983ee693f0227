// Text: the 8x8 font and its justification, the stroked fonts' sizes, the
// font table of InstallUserFont.
#include <filesystem>
#include <fstream>

#include "graph_fixture.h"
#include "platform/graph/graph.h"

namespace {

using namespace graph;
using graphtest::GraphTest;

bool HersheyInstalled() {
    return std::filesystem::exists(TS_HERSHEY_DIR "/rowmant.jhf");
}

// The ink of the full block (DBh) shows exactly where the 8x8 cell goes.
TEST_F(GraphTest, BitmapTextJustificationPlacesTheCell) {
    struct Case {
        int horiz, vert;
        int left, top; // of the first cell, for the reference point (100, 100)
    };
    const Case cases[] = {
        {LeftText, TopText, 100, 100},    {LeftText, CenterText, 100, 96},
        {LeftText, BottomText, 100, 92},  {CenterText, TopText, 92, 100},
        {CenterText, CenterText, 92, 96}, {RightText, TopText, 84, 100},
        {RightText, BottomText, 84, 92},
    };
    SetColor(White);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.horiz) + "," + std::to_string(c.vert));
        ClearDevice();
        SetTextJustify(c.horiz, c.vert);
        OutTextXY(100, 100, "\xDB\xDB");
        int l, t, r, b;
        ASSERT_TRUE(graphtest::InkBox(0, 0, 200, 200, l, t, r, b));
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(t, c.top);
        EXPECT_EQ(r, c.left + 15);
        EXPECT_EQ(b, c.top + 7);
        EXPECT_EQ(graphtest::CountColour(0, 0, 200, 200, White), 128);
    }
}

TEST_F(GraphTest, BitmapTextSizesAndMetrics) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(TextWidth("Hello"), 40);
    EXPECT_EQ(TextHeight("Hello"), 8);
    SetTextStyle(DefaultFont, HorizDir, 3);
    EXPECT_EQ(TextWidth("Hello"), 120);
    EXPECT_EQ(TextHeight("Hello"), 24);
    SetColor(Yellow);
    SetTextJustify(LeftText, TopText);
    OutTextXY(10, 10, "\xDB");
    EXPECT_EQ(graphtest::CountColour(0, 0, 100, 100, Yellow), 24 * 24);
    SetTextStyle(DefaultFont, HorizDir, 11);
    EXPECT_EQ(GraphResult(), grError);
}

// Glyphs the program draws: 4 (diamond), 24 and 25 (arrows), 30 and 31
// (arrowheads pointing up and down).
TEST_F(GraphTest, BitmapFontHasThePcSymbols) {
    SetColor(White);
    SetTextJustify(LeftText, TopText);
    OutTextXY(0, 0, "\x1E\x1F\x04\x18\x19");
    auto rowInk = [](int cell, int row) {
        return graphtest::CountColour(cell * 8, row, cell * 8 + 7, row, White);
    };
    int upFirst = -1, upLast = -1, downFirst = -1, downLast = -1;
    for (int r = 0; r < 8; ++r) {
        if (rowInk(0, r)) {
            if (upFirst < 0) upFirst = r;
            upLast = r;
        }
        if (rowInk(1, r)) {
            if (downFirst < 0) downFirst = r;
            downLast = r;
        }
    }
    ASSERT_GE(upFirst, 0);
    ASSERT_GE(downFirst, 0);
    // Up: narrow at the top, widest at the bottom; down the other way round.
    EXPECT_LT(rowInk(0, upFirst), rowInk(0, upLast));
    EXPECT_GT(rowInk(1, downFirst), rowInk(1, downLast));
    for (int cell = 2; cell < 5; ++cell)
        EXPECT_GT(graphtest::CountColour(cell * 8, 0, cell * 8 + 7, 7, White), 8) << cell;
    // The arrows 24 and 25 are mirror images top to bottom.
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(rowInk(3, r), rowInk(4, 6 - r)) << r;
}

// Vertical text is turned a quarter counter-clockwise: it reads upward.
TEST_F(GraphTest, VerticalBitmapTextReadsUpward) {
    SetTextStyle(DefaultFont, VertDir, 1);
    SetTextJustify(LeftText, TopText);
    SetColor(White);
    OutTextXY(100, 100, "\xDF\xDB"); // upper half block, then full block
    int l, t, r, b;
    ASSERT_TRUE(graphtest::InkBox(0, 0, 300, 300, l, t, r, b));
    EXPECT_EQ(r - l + 1, 8);
    EXPECT_EQ(b - t + 1, 16);
    // The first character is at the bottom; its upper half lies to the left.
    EXPECT_EQ(graphtest::CountColour(l, b - 7, l + 3, b, White), 32);
    EXPECT_EQ(graphtest::CountColour(l + 4, b - 7, r, b, White), 0);
    EXPECT_EQ(graphtest::CountColour(l, t, r, t + 7, White), 64);
}

TEST_F(GraphTest, OutTextMovesOnOnlyWhenLeftJustified) {
    SetTextJustify(LeftText, TopText);
    MoveTo(10, 10);
    OutText("abc");
    EXPECT_EQ(GetX(), 34);
    SetTextJustify(CenterText, TopText);
    OutText("abc");
    EXPECT_EQ(GetX(), 34);
}

TEST_F(GraphTest, InstallUserFontNumbersKnownNamesOneToNine) {
    const char* names[] = {"TRIP", "litt", "Sans", "GOTH",    "SCRI",
                           "SIMP", "TSCR", "LCOM", "EURO.CHR"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(InstallUserFont(names[i]), i + 1) << names[i];
        EXPECT_EQ(GraphResult(), grOk);
    }
}

// BGI's table holds 20 fonts: 0, the nine known ones and ten more.
TEST_F(GraphTest, InstallUserFontRegistersNewNamesUpToTwenty) {
    int first = InstallUserFont("NEWFNT00");
    ASSERT_GE(first, 10);
    ASSERT_LE(first, 19);
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(InstallUserFont("newfnt00"), first) << "names are upper-cased";
    int last = first;
    for (int i = 1; last < 19; ++i) {
        int n = InstallUserFont("NEWFNT" + std::to_string(10 + i));
        ASSERT_EQ(n, last + 1);
        last = n;
    }
    EXPECT_EQ(InstallUserFont("ONEMORE"), grError);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(GraphResult(), grOk);
    // A known name still answers, and clears a stale error.
    InstallUserFont("ANOTHER");
    EXPECT_EQ(InstallUserFont("GOTH"), 4);
    EXPECT_EQ(GraphResult(), grOk);
}

// A font registered by a name with no data falls back to the 8x8 font.
TEST_F(GraphTest, FontWithoutDataFallsBackToTheBuiltInFont) {
    int n = InstallUserFont("BOLD");
    if (n == grError) GTEST_SKIP() << "font table already full in this process";
    ASSERT_EQ(GraphResult(), grOk);
    SetTextStyle(n, HorizDir, 1);
    EXPECT_EQ(GraphResult(), grFontNotFound);
    TextSettingsType ts;
    GetTextSettings(ts);
    EXPECT_EQ(ts.font, DefaultFont);
    EXPECT_EQ(TextHeight("A"), 8);
    SetTextStyle(25, HorizDir, 1);
    EXPECT_EQ(GraphResult(), grInvalidFontNum);
}

// Item text: Size/30 for the large faces, Size/10 for LITT. At 1:1 their
// capitals are 24 and 8 pixels high; the text height adds the part below the
// baseline down to the descender line.
TEST_F(GraphTest, StrokedFontsHaveTheCalibratedSizes) {
    if (!HersheyInstalled()) GTEST_SKIP() << "hershey-fonts-data is not installed";
    // The ink of capitals, from their top to the baseline.
    auto capitalHeight = [] {
        ClearDevice();
        SetColor(White);
        SetTextJustify(LeftText, BottomText);
        OutTextXY(100, 200, "HIEH");
        int l, t, r, b;
        return graphtest::InkBox(0, 0, 639, 479, l, t, r, b) ? b - t : -1;
    };
    const char* large[] = {"TRIP", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO"};
    for (const char* name : large) {
        SCOPED_TRACE(name);
        int n = InstallUserFont(name);
        SetTextStyle(n, HorizDir, 1);
        SetUserCharSize(30, 30, 30, 30);
        ASSERT_EQ(GraphResult(), grOk);
        EXPECT_NEAR(capitalHeight(), 24, 1);
        int h = TextHeight("Menu");
        EXPECT_GE(h, 24 + 8);
        EXPECT_LE(h, 24 + 18);
        int w = TextWidth("Menu");
        EXPECT_GT(w, 40);
        EXPECT_LT(w, 120);
        SetUserCharSize(60, 30, 60, 30); // twice the size
        EXPECT_NEAR(TextHeight("Menu"), 2 * h, 1);
        EXPECT_NEAR(TextWidth("Menu"), 2 * w, 1);
    }
    SetTextStyle(SmallFont, HorizDir, 1);
    SetUserCharSize(10, 10, 10, 10);
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_NEAR(capitalHeight(), 8, 1);
    EXPECT_GE(TextHeight("Menu"), 8 + 3);
    EXPECT_LE(TextHeight("Menu"), 8 + 5);
    EXPECT_EQ(TextWidth(""), 0);
}

// What OutTextXY draws agrees with TextWidth and TextHeight and obeys the
// justification: the text stands on its baseline in a box one text height
// tall, which is centred on the reference point; the descenders hang below.
TEST_F(GraphTest, StrokedTextInkMatchesItsMetrics) {
    if (!HersheyInstalled()) GTEST_SKIP() << "hershey-fonts-data is not installed";
    for (int font = TriplexFont; font <= EuropeanFont; ++font) {
        SCOPED_TRACE(font);
        ClearDevice();
        SetTextStyle(font, HorizDir, 1);
        SetUserCharSize(30, font == SmallFont ? 10 : 30, 30, font == SmallFont ? 10 : 30);
        SetTextJustify(CenterText, CenterText);
        SetColor(White);
        const char* text = "HIEH";
        int w = TextWidth(text), h = TextHeight(text);
        OutTextXY(320, 240, text);
        int l, t, r, b;
        ASSERT_TRUE(graphtest::InkBox(0, 0, 639, 479, l, t, r, b));
        EXPECT_LE(std::abs((r - l + 1) - w), w / 4 + 2) << "ink width vs TextWidth";
        // The script faces sit lower in their line or higher.
        if (font != ScriptFont && font != TriplexScrFont) {
            EXPECT_EQ(b, 240 + h / 2) << "the baseline half a text height down";
            EXPECT_LT(b - t + 1, h) << "capitals shorter than the text height";
        }
        EXPECT_LE(std::abs((l + r) / 2 - 320), w / 8 + 2) << "centred horizontally";
    }
}

// Lines set one text height apart keep a row of background between the
// descenders of one and the capitals of the next, in every face at the sizes
// items use.
TEST_F(GraphTest, StrokedLinesOneTextHeightApartDoNotTouch) {
    if (!HersheyInstalled()) GTEST_SKIP() << "hershey-fonts-data is not installed";
    SetTextJustify(LeftText, BottomText);
    for (int font = TriplexFont; font <= EuropeanFont; ++font) {
        for (int size = 18; size <= 40; ++size) {
            SCOPED_TRACE(std::to_string(font) + " at " + std::to_string(size));
            SetTextStyle(font, HorizDir, 1);
            const int scale = font == SmallFont ? 10 : 30;
            SetUserCharSize(size, scale, size, scale);
            const int h = TextHeight("Xy");
            ClearDevice();
            SetColor(White);
            OutTextXY(100, 200, "y");
            int l, t, r, descenderBottom;
            ASSERT_TRUE(graphtest::InkBox(0, 0, 639, 479, l, t, r, descenderBottom));
            ClearDevice();
            OutTextXY(100, 200 + h, "X");
            int capitalTop;
            ASSERT_TRUE(graphtest::InkBox(0, 0, 639, 479, l, capitalTop, r, t));
            EXPECT_GE(capitalTop - descenderBottom, 2) << "text height " << h;
        }
    }
}

TEST_F(GraphTest, StrokedTextIsClippedToTheViewport) {
    if (!HersheyInstalled()) GTEST_SKIP() << "hershey-fonts-data is not installed";
    SetTextStyle(TriplexFont, HorizDir, 1);
    SetUserCharSize(2, 1, 2, 1);
    SetColor(LightRed);
    SetViewPort(100, 100, 140, 130, ClipOn);
    SetTextJustify(LeftText, BottomText);
    OutTextXY(0, 30, "WWWW");
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    EXPECT_GT(graphtest::CountColour(100, 100, 140, 130, LightRed), 20);
    EXPECT_EQ(graphtest::CountColour(0, 0, 639, 99, LightRed), 0);
    EXPECT_EQ(graphtest::CountColour(141, 0, 639, 479, LightRed), 0);
}

// Hershey data in the directory given to InitGraph is used before the
// program's own: a one-glyph face there replaces SIMP's capitals.
TEST(FontDirectory, DataInTheStartDirectoryComesFirst) {
    setenv("TS_DISPLAY", "headless", 1);
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "graph_fontdir";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "ROWMANS.JHF");
        // 96 glyphs: each a square box 10 units wide, from the top of the
        // capitals to the baseline.
        for (int i = 0; i < 96; ++i) {
            char num[9];
            std::snprintf(num, sizeof num, "%5d%3d", i, 6);
            out << num << "MW"
                << "NFXFX[N[NF\n";
        }
    }
    std::int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, dir.string());
    ASSERT_EQ(GraphResult(), grOk);
    SetTextStyle(SimplexFont, HorizDir, 4); // 1:1
    ASSERT_EQ(GraphResult(), grOk);
    SetColor(White);
    OutTextXY(10, 40, "A");
    int l, t, r, b;
    ASSERT_TRUE(graphtest::InkBox(0, 0, 200, 200, l, t, r, b));
    EXPECT_EQ(b - t, 24); // 21 units: the capitals of a large face at 1:1
    EXPECT_NEAR(TextWidth("AB"), (b - t) * 20.0 / 21.0, 1.0);
    EXPECT_GT(TextHeight("A"), b - t);
    CloseGraph();
    std::filesystem::remove_all(dir);
}

} // namespace
