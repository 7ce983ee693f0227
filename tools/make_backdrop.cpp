// Draws the demo installation's backdrop picture with the program's own
// graphics library on the headless screen and writes it as a 16-colour PCX
// file (four planes of one bit) of the page area's size at 640 x 480:
//
//   tsbackdrop FILE.PCX
//
// A sky in bands, a sun, two lines of hills and the program's name in the
// triplex font, in the default palette. The picture is the same on every
// run, so that the demo's BACKDROP.PCX can be checked against it.
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/imaging/imaging.h"
#include "screen/layout.h"
#include "screen/settings.h"

namespace {

void Band(int top, int bottom, int width, int colour) {
    graph::SetFillStyle(graph::SolidFill, colour);
    graph::Bar(0, top, width, bottom);
}

void Hill(int x, int y, int rx, int ry, int colour) {
    graph::SetColor(colour);
    graph::SetFillStyle(graph::SolidFill, colour);
    graph::FillEllipse(x, y, rx, ry);
}

void Draw(int w, int h) {
    // The sky: dark blue above, lighter bands towards the hills.
    const int bands[] = {1, 9, 3, 11};
    const int sky = h * 2 / 3;
    for (int i = 0; i < 4; ++i)
        Band(sky * i / 4, sky * (i + 1) / 4 - 1, w, bands[i]);
    Band(sky, h, w, 2);
    // The sun.
    Hill(w - 90, 70, 34, 30, 14);
    // Far hills, then near ones.
    for (int x = -40; x < w + 80; x += 150)
        Hill(x, sky + 10, 110, 45, 2);
    for (int x = 30; x < w + 80; x += 210)
        Hill(x, h + 20, 150, 95, 10);
    // The name, low on the right.
    graph::SetColor(15);
    graph::SetTextStyle(graph::TriplexFont, graph::HorizDir, 4);
    graph::SetTextJustify(graph::RightText, graph::BottomText);
    graph::OutTextXY(w - 16, h - 6, "Tessaron");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tsbackdrop FILE.PCX\n");
        return 2;
    }
    setenv("TS_DISPLAY", "headless", 1);
    unsetenv("TS_INPUT");
    unsetenv("TS_SNAPSHOT");
    std::int16_t driver = 0, mode = 0;
    graph::InitGraph(driver, mode, "");
    if (graph::GraphResult() != graph::grOk) {
        std::fprintf(stderr, "tsbackdrop: no graphics\n");
        return 1;
    }
    const auto layout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    const int w = layout.PageWidth + 1, h = layout.PageHeight + 1;
    graph::SetViewPort(0, 0, w - 1, h - 1, graph::ClipOn);
    Draw(w - 1, h - 1);

    std::vector<std::uint8_t> indices;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            indices.push_back(static_cast<std::uint8_t>(graph::GetPixel(x, y)));
    screen::SetDefaultSettings();
    std::vector<imaging::Rgb> palette;
    for (const auto& e : screen::Settings.Palette)
        palette.push_back(imaging::Rgb{static_cast<std::uint8_t>((e[0] * 255 + 31) / 63),
                                       static_cast<std::uint8_t>((e[1] * 255 + 31) / 63),
                                       static_cast<std::uint8_t>((e[2] * 255 + 31) / 63)});
    std::vector<std::uint8_t> file;
    graph::CloseGraph();
    if (imaging::EncodePcx(w, h, indices, palette, imaging::PcxPlanes4, file) != 0) return 1;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
        std::fprintf(stderr, "tsbackdrop: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose(out);
    return 0;
}
