// The backdrop picture: a page-sized PCX read and mapped to the 16 colours
// in each form, and the whole page area drawn from it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_screen.h"
#include "platform/graph/graph.h"
#include "platform/imaging/imaging.h"
#include "screen/layout.h"

namespace {

// A picture of the page's size at 640 x 480 (640 x 400) in bands and
// squares of the 16 colours, as a PCX file of the form.
std::vector<std::uint8_t> PagePicture(imaging::PcxForm form) {
    constexpr int w = 640, h = 400;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            indices.push_back(static_cast<std::uint8_t>(y < h / 2 ? y / 25 : (x / 8 + y / 8) % 16));
    std::vector<imaging::Rgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(imaging::Rgb{static_cast<std::uint8_t>(i * 17),
                                       static_cast<std::uint8_t>(255 - i * 17),
                                       static_cast<std::uint8_t>(i % 2 * 255)});
    std::vector<std::uint8_t> file;
    imaging::EncodePcx(w, h, indices, palette, form, file);
    return file;
}

constexpr std::uint8_t Palette[16][3] = {{0, 0, 0},    {0, 0, 48},  {0, 31, 0},  {0, 42, 43},
                                         {41, 0, 0},   {39, 0, 39}, {48, 23, 0}, {42, 42, 42},
                                         {29, 29, 29}, {0, 31, 60}, {0, 63, 0},  {0, 63, 63},
                                         {63, 0, 19},  {63, 0, 63}, {63, 63, 0}, {63, 63, 63}};

// Arg: the form (0 one bit, 1 four planes, 3 eight bits, 4 24-bit colour).
void BM_BackdropReadAndMap(benchmark::State& state) {
    const auto file = PagePicture(static_cast<imaging::PcxForm>(state.range(0)));
    for (auto _ : state) {
        imaging::Picture p;
        if (imaging::DecodePcx(file, p) != 0) state.SkipWithError("not decoded");
        imaging::MapToPalette(p, Palette);
        benchmark::DoNotOptimize(p.Indices.data());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_BackdropReadAndMap)->Arg(0)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The whole page area drawn from a mapped picture, as a full redraw does.
void BM_BackdropShowPage(benchmark::State& state) {
    StartBenchScreen();
    imaging::Picture p;
    imaging::DecodePcx(PagePicture(imaging::PcxBytes), p);
    imaging::MapToPalette(p, Palette);
    const auto& l = screen::ScreenLayout;
    for (auto _ : state)
        imaging::ShowPart(p, 0, 0, l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + l.PageHeight);
}
BENCHMARK(BM_BackdropShowPage)->Unit(benchmark::kMicrosecond);

} // namespace
