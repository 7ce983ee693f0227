// The menu file: loading and saving a large menu, 40 pages of 100 items each
// (4,000 items), in a temporary directory mapped as drive C:.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "menu/menu_writer.h"
#include "platform/dos/dos.h"

namespace {

// The load check expects 4,000 items, that is, menu::PageCount pages of this many items.
constexpr int ItemsPerPage = 100;

// Unlike a static tree, each benchmark makes its own drive and removes it when the benchmark
// function returns.
struct BenchDrive {
    std::filesystem::path root;
    BenchDrive() {
        char pattern[] = "/tmp/tessaron-bench-XXXXXX";
        root = mkdtemp(pattern);
        // The mapping must be in place before dos::Init.
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        dos::Init();
    }
    ~BenchDrive() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Builds the large menu in the store: every page titled, realistic items.
void BuildLargeMenu() {
    // Clearing first keeps items from an earlier benchmark out of the count.
    menu::ClearMenu();
    menu::ResetPageTable();
    for (int page = 1; page <= menu::PageCount; ++page) {
        At(menu::Model.PageTitle, page) = "Page number " + std::to_string(page);
        // Pages 10, 20, 30 and 40 get a password.
        if (page % 10 == 0) At(menu::Model.PagePassword, page) = "SECRET";
        for (int i = 0; i < ItemsPerPage; ++i) {
            menu::MenuItem* item = nullptr;
            // If NewItem fails, building stops early with fewer items; the load benchmark then
            // sees a count other than 4000 and reports the error.
            if (!menu::NewItem(item)) return;
            // Items 0, 10, …, 90 on each page are page jumps, which get Argument -1; all other
            // items get 1.
            item->Kind = i % 10 == 0 ? menu::KindPageJump : menu::KindProgram;
            item->Shape = static_cast<std::uint8_t>(i % 5);
            item->FillColour = static_cast<std::uint8_t>(i % 16);
            item->TextColour = 15;
            item->SpeedKey = static_cast<std::uint8_t>('A' + i % 26);
            item->FontSize = 20;
            item->Align = 1;
            // The items form a 10 by 10 grid; for example, item 57 sits at X 7 * 62 = 434 and Y 5
            // * 41 = 205.
            item->X = static_cast<std::int16_t>((i % 10) * 62);
            item->Y = static_cast<std::int16_t>((i / 10) * 41);
            item->Width = 60;
            item->Height = 40;
            item->Argument = static_cast<std::int16_t>(item->Kind == menu::KindPageJump ? -1 : 1);
            item->FontName = "TRIP";
            item->Label = "Program " + std::to_string(i) + "~on page " + std::to_string(page);
            item->Directory = "C:\\PROGRAMS\\GROUP" + std::to_string(i % 7);
            item->Command = "run-program --option " + std::to_string(i) + "~echo done";
            item->Shown = true;
            menu::AppendItem(page, item);
        }
    }
}

void BM_LoadMenu4000Items(benchmark::State& state) {
    BenchDrive drive;
    BuildLargeMenu();
    // The file is saved once, untimed, so that the loop has a file to load. Its size feeds the
    // bytes counter.
    if (menu::SaveMenuFile("C:\\LARGE.MNU") != 0) {
        state.SkipWithError("cannot write the menu");
        return;
    }
    std::uintmax_t bytes = std::filesystem::file_size(drive.root / "LARGE.MNU");
    for (auto _ : state) {
        // The store is emptied before each load so ItemCount counts only that load.
        menu::ClearMenu();
        if (!menu::LoadMenu("C:\\LARGE.MNU") || menu::Model.ItemCount != 4000) {
            state.SkipWithError("the menu did not load");
            break;
        }
    }
    // The store is left empty for the next benchmark.
    menu::ClearMenu();
    state.SetItemsProcessed(state.iterations() * 4000);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LoadMenu4000Items)->Unit(benchmark::kMillisecond);

// Saving includes flushing the temporary file to the disk and the rename.
void BM_SaveMenu4000Items(benchmark::State& state) {
    BenchDrive drive;
    BuildLargeMenu();
    for (auto _ : state) {
        // Every pass rewrites the same file.
        if (menu::SaveMenuFile("C:\\LARGE.MNU") != 0) {
            state.SkipWithError("cannot write the menu");
            break;
        }
    }
    menu::ClearMenu();
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_SaveMenu4000Items)->Unit(benchmark::kMillisecond);

// The writer's formatting alone, without the disk.
void BM_FormatMenu4000Items(benchmark::State& state) {
    // There is no BenchDrive here, since formatting never touches the disk.
    BuildLargeMenu();
    std::string text;
    for (auto _ : state) {
        text.clear();
        menu::FormatMenu(text);
        benchmark::DoNotOptimize(text.data());
    }
    menu::ClearMenu();
    state.SetItemsProcessed(state.iterations() * 4000);
    // The bytes counter uses text.size() from the last pass, since every pass formats the same
    // menu.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FormatMenu4000Items)->Unit(benchmark::kMillisecond);

} // namespace
