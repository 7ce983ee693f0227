// Fuzz target of the backdrop's load-and-map path (libFuzzer): any bytes as
// a PCX file must decode or be refused with a code, never crash, hang or
// read out of bounds. A decoded picture holds exactly its pixels within the
// size limit, maps to the 16 colours, and shows under any rectangle.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "common/result.h"
#include "platform/graph/graph.h"
#include "platform/imaging/imaging.h"

namespace {

constexpr std::uint8_t Palette[16][3] = {{0, 0, 0},    {0, 0, 48},  {0, 31, 0},  {0, 42, 43},
                                         {41, 0, 0},   {39, 0, 39}, {48, 23, 0}, {42, 42, 42},
                                         {29, 29, 29}, {0, 31, 60}, {0, 63, 0},  {0, 63, 63},
                                         {63, 0, 19},  {63, 0, 63}, {63, 63, 0}, {63, 63, 63}};

} // namespace

// The picture is shown on the headless screen, as the page shows it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TS_DISPLAY", "headless", 1);
    unsetenv("TS_INPUT");
    unsetenv("TS_SNAPSHOT");
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    if (graph::GraphResult() != graph::grOk) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    imaging::Picture p;
    const int rc = imaging::DecodePcx(std::span<const std::uint8_t>(data, size), p);
    if (rc != result::Ok) {
        if (rc != result::InvalidFormat || p.Width != 0 || !p.Colours.empty()) std::abort();
        return 0;
    }
    if (p.Width < 1 || p.Height < 1 || p.Width > imaging::MaxPictureSide ||
        p.Height > imaging::MaxPictureSide ||
        p.Colours.size() != static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height))
        std::abort();
    imaging::MapToPalette(p, Palette);
    if (p.Indices.size() != p.Colours.size() || !imaging::MappedToPalette(p, Palette)) std::abort();
    for (std::uint8_t i : p.Indices)
        if (i > 15) std::abort();
    // Under the whole screen from the picture's corner, and under a small
    // rectangle reaching past the picture's far corner.
    imaging::ShowPart(p, 0, 0, 0, 0, graph::GetMaxX(), graph::GetMaxY());
    imaging::ShowPart(p, p.Width - 3, p.Height - 3, 100, 100, 120, 110);
    return 0;
}
