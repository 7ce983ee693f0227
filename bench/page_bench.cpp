// Page drawing: the whole screen repainted with a page of 100 items.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "bench_screen.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "ui/page_render.h"

namespace {

void StartPage() {
    StartBenchScreen();
    menu::ClearMenu();
    menu::ResetPageTable();
    screen::Pointer.MousePresent = true;
}

// A 10 by 10 grid of items over the page: every shape in turn, labels of
// one and two lines in five fonts.
void FillPage() {
    constexpr std::array<const char*, 5> fonts = {"TRIP", "LITT", "SANS", "GOTH", "SCRI"};
    constexpr std::array<std::uint8_t, 5> sizes = {12, 4, 12, 12, 14};
    for (int i = 0; i < 100; ++i) {
        menu::MenuItem* item = nullptr;
        if (!menu::NewItem(item)) return;
        const auto f = static_cast<std::size_t>(i % 5);
        item->Kind = menu::KindProgram;
        item->Shape = static_cast<std::uint8_t>(i % 5);
        item->FillColour = static_cast<std::uint8_t>(1 + i % 14);
        item->LineColour = 0;
        item->TextColour = 15;
        item->FontName = fonts[f];
        item->FontSize = sizes[f];
        item->Align = static_cast<std::uint8_t>(i % 3);
        item->SpeedKey = static_cast<std::uint8_t>('A' + i % 26);
        item->X = static_cast<std::int16_t>(4 + (i % 10) * 63);
        item->Y = static_cast<std::int16_t>(4 + (i / 10) * 41);
        item->Width = 58;
        item->Height = 36;
        item->Label = i % 2 ? "Item~" + std::to_string(i) : "Item " + std::to_string(i);
        item->Shown = true;
        menu::AppendItem(1, item);
    }
}

// RedrawScreen: frame and page area with background and 100 items. Arg 0
// run mode; 2 modify mode with the grid, the size grips and speed keys.
void BM_RedrawScreen100Items(benchmark::State& state) {
    StartPage();
    FillPage();
    const auto mode = static_cast<std::uint8_t>(state.range(0));
    screen::SetMenuBar(mode, "");
    screen::Settings.Grid = mode == screen::BarModify;
    screen::Settings.SpeedKeys = mode == screen::BarModify;
    for (auto _ : state)
        ui::RedrawScreen();
    state.SetItemsProcessed(state.iterations());
    menu::ClearMenu();
}
BENCHMARK(BM_RedrawScreen100Items)
    ->Arg(screen::BarRun)
    ->Arg(screen::BarModify)
    ->Unit(benchmark::kMillisecond);

// One item redrawn as activation shows it released again: a region without
// background on a full page.
void BM_RedrawOneItemRegion(benchmark::State& state) {
    StartPage();
    FillPage();
    screen::SetMenuBar(screen::BarRun, "");
    const auto& l = screen::ScreenLayout;
    const menu::MenuItem* item = menu::Model.PageItems[1];
    for (int i = 0; i < 44 && item->Next; ++i)
        item = item->Next;
    for (auto _ : state)
        ui::RedrawRegion(static_cast<std::int16_t>(item->X + l.PageX),
                         static_cast<std::int16_t>(item->Y + l.PageY), item->Width, item->Height,
                         false);
    state.SetItemsProcessed(state.iterations());
    menu::ClearMenu();
}
BENCHMARK(BM_RedrawOneItemRegion)->Unit(benchmark::kMicrosecond);

} // namespace
