// Item text measuring and fitting an item's size to its label; hiding and
// showing items. These need the graphics library's fonts.
#include <algorithm>
#include <fstream>

#include "common/table.h"
#include "menu/menu_fixture.h"
#include "platform/graph/graph.h"
#include "screen/text_measure.h"

namespace {

using namespace menutest;

class Measure : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        setenv("TS_DISPLAY", "headless", 1);
        if (!graph::GraphActive()) {
            std::int16_t driver = graph::Detect, mode = 0;
            graph::InitGraph(driver, mode, "");
            ASSERT_EQ(graph::GraphResult(), graph::grOk);
        }
        screen::ResetTextStyle();
    }

    // What the library measures for one line in a font at an item size.
    static int Width(std::string_view font, int size, std::string_view line) {
        screen::SelectFont(font, static_cast<std::uint8_t>(size));
        int w = graph::TextWidth(line);
        screen::ResetTextStyle();
        return w;
    }
    static int Height(std::string_view font, int size, std::string_view line) {
        screen::SelectFont(font, static_cast<std::uint8_t>(size));
        int h = graph::TextHeight(line);
        screen::ResetTextStyle();
        return h;
    }
};

TEST_F(Measure, SelectFontScalesTheSmallFontByTenthsAndOthersByThirtieths) {
    graph::TextSettingsType t;
    screen::SelectFont("litt", 20);
    graph::GetTextSettings(t);
    EXPECT_EQ(t.font, graph::SmallFont);
    screen::SelectFont("TRIP", 30);
    graph::GetTextSettings(t);
    EXPECT_EQ(t.font, graph::TriplexFont);
    screen::ResetTextStyle();
    graph::GetTextSettings(t);
    EXPECT_EQ(t.font, graph::DefaultFont);
    EXPECT_EQ(t.charSize, 1);

    // Doubling the size doubles the text; LITT at 20 is TRIP's scale at 60.
    EXPECT_NEAR(Width("TRIP", 60, "Menu"), 2 * Width("TRIP", 30, "Menu"), 2);
    EXPECT_NEAR(Width("LITT", 20, "Menu"), 2 * Width("LITT", 10, "Menu"), 2);
    EXPECT_NEAR(Height("SANS", 60, "Xy"), 2 * Height("SANS", 30, "Xy"), 2);
}

TEST_F(Measure, MultiLineTextTakesTheWidestLineAndAllHeights) {
    std::int16_t w = -1, h = -1;
    screen::MeasureText("TRIP", 30, "Word~Processor", w, h);
    EXPECT_EQ(w, std::max(Width("TRIP", 30, "Word"), Width("TRIP", 30, "Processor")));
    EXPECT_EQ(h, Height("TRIP", 30, "Word") + Height("TRIP", 30, "Processor"));
    EXPECT_GT(w, 0);

    std::int16_t w2 = -1, h2 = -1;
    screen::MeasureText("TRIP", 30, "Word~Processor~", w2, h2); // no line after the last "~"
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);

    screen::MeasureText("TRIP", 30, "", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    // The built-in font is current afterwards.
    screen::MeasureText("GOTH", 30, "Games", w, h);
    graph::TextSettingsType t;
    graph::GetTextSettings(t);
    EXPECT_EQ(t.font, graph::DefaultFont);
}

TEST_F(Measure, AFullFontTableLeavesTheStyleAlone) {
    // Fonts 10..19 take new names; after that the library refuses them.
    for (int i = 0; graph::InstallUserFont("NEW" + std::to_string(i)) >= 0 && i < 20; ++i) {
    }
    graph::GraphResult();
    screen::SelectFont("TRIP", 30);
    graph::TextSettingsType before, after;
    graph::GetTextSettings(before);
    screen::SelectFont("ANOTHER", 30);
    graph::GetTextSettings(after);
    EXPECT_EQ(after.font, before.font);
    screen::ResetTextStyle();
}

TEST_F(Measure, FitItemSizeGrowsShownItemsAndSizesHiddenOnes) {
    const auto& layout = screen::ScreenLayout;
    menu::MenuItem* item = Add(1, "", 0, 0, 100, 100);

    // Hidden, empty label, SPEEDKEYS off: two cells by two cells.
    item->Shown = false;
    menu::FitItemSize(*item);
    EXPECT_EQ(item->Width, 2 * layout.CellWidth);
    EXPECT_EQ(item->Height, 2 * layout.CellHeight);

    // With SPEEDKEYS on the key and " = " go in front of the first line only.
    screen::Settings.SpeedKeys = true;
    item->Label = "Word~Processor";
    item->SpeedKey = 'W';
    item->FontName = "TRIP";
    item->FontSize = 30;
    menu::FitItemSize(*item);
    std::int16_t w = 0, h = 0;
    screen::MeasureText("TRIP", 30, "W = Word~Processor", w, h);
    EXPECT_EQ(item->Width, w + layout.CellWidth);
    EXPECT_EQ(item->Height, h + layout.CellHeight);
    EXPECT_EQ(w, std::max(Width("TRIP", 30, "W = Word"), Width("TRIP", 30, "Processor")));

    // Shown items only grow.
    screen::Settings.SpeedKeys = false;
    item->Shown = true;
    item->Width = 500;
    item->Height = 2;
    menu::FitItemSize(*item);
    screen::MeasureText("TRIP", 30, "Word~Processor", w, h);
    EXPECT_EQ(item->Width, 500);
    EXPECT_EQ(item->Height, h + layout.CellHeight);
}

// With SPEEDKEYS on, a label is measured as the page draws it: the key and
// " = " in front of its first line, which is cut to 70 characters.
TEST_F(Measure, FitItemSizeMeasuresTheLabelAsDrawnWithSpeedKeys) {
    const auto& layout = screen::ScreenLayout;
    const std::string a66(66, 'a'), a68(68, 'a'), a70(70, 'a');
    struct Case {
        std::string label, drawn;
    };
    const Case cases[] = {
        {"Word~Processor", "W = Word~Processor"},
        {a66, "W = " + a66},
        {a70, "W = " + a66},               // the last four are not drawn
        {a68 + "~b", "W = " + a66 + "~b"}, // a long first line, a short second
        {"x~" + a68.substr(1), "W = x~" + a68.substr(1)},
    };
    screen::Settings.SpeedKeys = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        menu::MenuItem* item = Add(1, c.label, 0, 0, 10, 10);
        item->SpeedKey = 'W';
        item->FontName = "LITT";
        item->FontSize = 10;
        item->Shown = false;
        EXPECT_EQ(menu::DrawnLabel(*item).str(), c.drawn);
        menu::FitItemSize(*item);
        std::int16_t w = 0, h = 0;
        screen::MeasureText("LITT", 10, c.drawn, w, h);
        EXPECT_EQ(item->Width, w + layout.CellWidth);
        EXPECT_EQ(item->Height, h + layout.CellHeight);
    }
    screen::Settings.SpeedKeys = false;
    menu::MenuItem* item = Add(1, a70, 0, 0, 10, 10);
    EXPECT_EQ(menu::DrawnLabel(*item).str(), a70);
}

TEST_F(Measure, SetItemShownAddsTheCoveredRectanglesToTheRestoreRegion) {
    const auto& layout = screen::ScreenLayout;
    menu::MenuItem* item = Add(1, "", 100, 50, 60, 30);
    std::int16_t x = 300, y = 300, w = 10, h = 10;
    menu::Model.MenuModified = false;

    // Hiding: the old rectangle joins the region, the item shrinks to two cells.
    menu::SetItemShown(*item, false, x, y, w, h);
    EXPECT_FALSE(item->Shown);
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(x, 100 + layout.PageX);
    EXPECT_EQ(y, 50 + layout.PageY);
    EXPECT_EQ(x + w, 310);
    EXPECT_EQ(y + h, 310);
    EXPECT_EQ(item->Width, 2 * layout.CellWidth);

    // Showing: the new (grown) rectangle joins too.
    item->Label = "A long label for the item";
    item->FontName = "TRIP";
    item->FontSize = 30;
    x = 0;
    y = 0;
    w = 1;
    h = 1;
    menu::SetItemShown(*item, true, x, y, w, h);
    EXPECT_TRUE(item->Shown);
    EXPECT_GT(item->Width, 100);
    EXPECT_EQ(x + w, 100 + layout.PageX + item->Width);
    EXPECT_EQ(y + h, 50 + layout.PageY + item->Height);
}

TEST_F(Measure, EveryLabelOfTheDemoMenuFitsItsButton) {
    std::ifstream in(std::string(TS_SOURCE_DIR) + "/demo/TS.MNU", std::ios::binary);
    drive.Write("TS.MNU", std::string((std::istreambuf_iterator<char>(in)), {}));
    ASSERT_TRUE(menu::LoadMenu("C:\\TS.MNU"));
    const auto& layout = screen::ScreenLayout;
    for (int p = 1; p <= menu::PageCount; ++p) {
        for (menu::MenuItem* i = At(menu::Model.PageItems, p); i != nullptr; i = i->Next) {
            SCOPED_TRACE(i->Label.str());
            menu::MenuItem fitted = *i;
            menu::FitItemSize(fitted);
            EXPECT_EQ(fitted.Width, i->Width);
            EXPECT_EQ(fitted.Height, i->Height);
            EXPECT_GE(i->X, 0);
            EXPECT_GE(i->Y, 0);
            EXPECT_LE(i->X + i->Width, layout.PageWidth);
            EXPECT_LE(i->Y + i->Height, layout.PageHeight);
        }
    }
}

} // namespace
