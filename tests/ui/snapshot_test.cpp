// Pictures to look at: every shape normal and pressed in run and modify
// mode, and the pages of the demo installation with its own colours. Each
// is written as a PNG (TS_PAGE_SNAPSHOTS, or the test temporary directory)
// and checked for what every item must show.
#include "common/session.h"
#include "common/table.h"
#include "page_fixture.h"

#include <fstream>
#include <iterator>

#include "features/settings_file.h"
#include "menu/item_store.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "support/temp_drive.h"
#include "ui/page_render.h"

using namespace pagetest;

namespace {

class SnapshotTest : public PageTest {};

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(TS_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void UsePalette() {
    for (int i = 0; i < 16; ++i) {
        const auto& e = screen::Settings.Palette[static_cast<std::size_t>(i)];
        graph::SetPalette(i, i);
        graph::SetRGBPalette(i, e[0], e[1], e[2]);
    }
}

// The colour the page shows at (x, y) of the page area when nothing covers
// it: the pixel is the item's own unless a later shown item reaches it.
bool CoveredByLater(const menu::MenuItem* item, int x, int y) {
    for (const menu::MenuItem* later = item->Next; later; later = later->Next)
        if (later->Shown && x >= later->X && x <= later->X + later->Width + 2 && y >= later->Y &&
            y <= later->Y + later->Height + 2)
            return true;
    return false;
}

// Every shown, uncovered item of the page shows its outline in the middle
// of its top edge (the pressed shadow shape two pixels lower).
void ExpectOutlines(int page) {
    const auto& l = screen::ScreenLayout;
    int checked = 0;
    for (const menu::MenuItem* item = At(menu::Model.PageItems, page); item; item = item->Next) {
        if (!item->Shown) continue;
        const int x = item->X + item->Width / 2;
        if (CoveredByLater(item, x, item->Y)) continue;
        EXPECT_EQ(Pixel(l.PageX + x, l.PageY + item->Y), item->LineColour)
            << "page " << page << " item " << item->Label.view();
        ++checked;
    }
    EXPECT_GT(checked, 0) << "page " << page;
}

} // namespace

// Five shapes across, a row as drawn on the page and a row pressed; labels
// of one and two lines in several fonts and alignments.
TEST_F(SnapshotTest, EveryShapeNormalAndPressed) {
    struct Look {
        const char* label;
        const char* font;
        int size, fill, line, text, align;
        char key;
    };
    const Look looks[] = {
        {"Plain~Box", "TRIP", 14, 7, 0, 0, 1, 'P'}, {"Rounded", "SANS", 12, 9, 0, 15, 1, 'R'},
        {"Double", "LITT", 6, 14, 4, 4, 0, 'D'},    {"Shadow~Two", "GOTH", 12, 11, 1, 1, 2, 'S'},
        {"Raised~3D", "SIMP", 14, 7, 8, 0, 1, 'T'},
    };
    struct Mode {
        const char* name;
        std::uint8_t bar;
        bool speedKeys;
    };
    const Mode modes[] = {{"page_shapes_run", screen::BarRun, false},
                          {"page_shapes_modify", screen::BarModify, true}};
    const auto& l = screen::ScreenLayout;
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        menu::ClearMenu();
        screen::Settings.RoleColours[screen::RoleMenuBackground - 1] = 3;
        screen::SetMenuBar(m.bar, "Shapes");
        screen::Settings.SpeedKeys = m.speedKeys;
        screen::Settings.Grid = true;
        screen::Settings.Use3D = true;
        for (int row = 0; row < 2; ++row)
            for (int s = 0; s < 5; ++s) {
                const Look& k = looks[s];
                menu::MenuItem& item =
                    AddItem(1, s, 12 + s * 126, 40 + row * 180, 100, 120, k.label);
                item.FontName = k.font;
                item.FontSize = static_cast<std::uint8_t>(k.size);
                item.FillColour = static_cast<std::uint8_t>(k.fill);
                item.LineColour = static_cast<std::uint8_t>(k.line);
                item.TextColour = static_cast<std::uint8_t>(k.text);
                item.Align = static_cast<std::uint8_t>(k.align);
                item.SpeedKey = static_cast<std::uint8_t>(k.key);
                menu::FitItemSize(item);
            }
        ui::RedrawScreen();
        // The second row pressed, as item activation flashes an item.
        screen::SetPageViewport(true);
        int s = 0;
        for (menu::MenuItem* item = menu::Model.PageItems[1]; item; item = item->Next, ++s)
            if (s >= 5) ui::DrawItem(*item, item->X, item->Y, true);
        screen::SetPageViewport(false);
        graph::SetTextJustify(graph::LeftText, graph::CenterText);
        SaveScreen(m.name);

        s = 0;
        for (menu::MenuItem* item = menu::Model.PageItems[1]; item; item = item->Next, ++s) {
            const bool pressed = s >= 5;
            const int x = l.PageX + item->X, y = l.PageY + item->Y;
            const int w = item->Width, h = item->Height;
            SCOPED_TRACE(::testing::Message()
                         << "shape " << int(item->Shape) << " pressed " << pressed);
            const int top = item->Shape == 3 && pressed ? y + 2 : y;
            EXPECT_EQ(Pixel(x + w / 2, top), item->LineColour);
            // Only the plain shape and the shadow shape at rest have a corner.
            const bool squareCorner = item->Shape == 0 || (item->Shape == 3 && !pressed);
            EXPECT_EQ(Pixel(x, y) == item->LineColour, squareCorner);
            // The grip's arms in modify mode.
            if (m.bar == screen::BarModify) {
                EXPECT_EQ(Pixel(x + w - 8, y + h - 4), 0);
            } else if (!pressed) {
                EXPECT_NE(Pixel(x + w - 8, y + h - 4), 0);
            }
        }
    }
}

// The demo installation's pages with its settings and colours, run mode and
// modify mode.
TEST_F(SnapshotTest, DemoMenuPages) {
    TempDrive drive;
    drive.Write("TS.MNU", ReadSource("demo/TS.MNU"));
    const std::string settings = ReadSource("demo/TS.INF");
    ASSERT_FALSE(settings.empty());
    features::ParseSettings(settings);
    UsePalette();
    menu::ClearMenu();
    ASSERT_TRUE(menu::LoadMenu("C:\\TS.MNU"));
    ASSERT_GT(menu::Model.ItemCount, 0);
    for (std::uint8_t bar : {screen::BarRun, screen::BarModify}) {
        screen::SetMenuBar(bar, "");
        ui::RedrawScreen();
        for (int page = 1; page <= menu::PageCount; ++page) {
            if (!At(menu::Model.PageItems, page)) continue;
            ui::SwitchPage(page, false);
            EXPECT_EQ(session::State.CurrentPage, page);
            SaveScreen(std::string(bar == screen::BarRun ? "page_demo_run_" : "page_demo_modify_") +
                       std::to_string(page));
            ExpectOutlines(page);
        }
    }
}
