// The palette: entries that name colour registers, registers of 6-bit
// red, green and blue, and the 16 colours the display shows.
#include "platform/graph/state.h"

#include "common/table.h"

namespace graph {

namespace {

// The EGA's standard 16 colours as 6-bit colour numbers (rgbRGB).
constexpr std::uint8_t EgaColors[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Four-colour modes: background black and CGA palettes 0 to 3 (by mode number).
constexpr std::uint8_t CgaPalettes[4][3] = {{2, 4, 20}, {3, 5, 7}, {58, 60, 62}, {59, 61, 63}};

void DefaultEntries(std::array<std::uint8_t, 16>& reg) {
    const auto& g = state;
    if (g.info.colors == 16) {
        for (std::size_t i = 0; i < 16; ++i)
            reg[i] = EgaColors[i];
        return;
    }
    reg.fill(63);
    reg[0] = 0;
    if (g.info.colors == 4) {
        const std::uint8_t* p = CgaPalettes[g.mode >= 0 && g.mode < 4 ? g.mode : 3];
        for (std::size_t i = 0; i < 3; ++i)
            reg[i + 1] = p[i];
    }
}

void UpdateShown() {
    auto& g = state;
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            g.shown[i][c] = g.dac[g.paletteReg[i]][c];
    Changed();
}

} // namespace

// Colour registers start as the EGA's 64 colours: in the number rgbRGB the
// upper-case bits give two thirds of a component, the lower-case one third.
void ResetPalette() {
    auto& g = state;
    for (int n = 0; n < 256; ++n) {
        int e = n & 63;
        auto level = [e](int primary, int secondary) {
            return static_cast<std::uint8_t>(((e >> primary) & 1) * 42 +
                                             ((e >> secondary) & 1) * 21);
        };
        At(g.dac, n) = {level(2, 5), level(1, 4), level(0, 3)};
    }
    DefaultEntries(g.paletteReg);
    g.bkColor = 0;
    UpdateShown();
}

void SetPalette(int entry, int color) {
    auto& g = state;
    if (!Ready()) return;
    if (entry < 0 || entry > g.maxColor || color < 0 || color > 63) {
        g.result = grError;
        return;
    }
    At(g.paletteReg, entry) = static_cast<std::uint8_t>(color);
    UpdateShown();
}

void SetAllPalette(const PaletteType& palette) {
    auto& g = state;
    if (!Ready()) return;
    int n = palette.size < g.maxColor + 1 ? palette.size : g.maxColor + 1;
    for (int i = 0; i < n; ++i) {
        const std::int8_t entry = At(palette.colors, i);
        int c = entry;
        if (c == -1) continue;
        if (c < 0 || c > 63) {
            g.result = grError;
            continue;
        }
        At(g.paletteReg, i) = static_cast<std::uint8_t>(c);
    }
    UpdateShown();
}

void GetPalette(PaletteType& palette) {
    const auto& g = state;
    palette.size = static_cast<std::uint8_t>(g.maxColor + 1);
    for (int i = 0; i < MaxPaletteSize; ++i)
        At(palette.colors, i) = static_cast<std::int8_t>(i <= g.maxColor ? At(g.paletteReg, i) : 0);
}

void GetDefaultPalette(PaletteType& palette) {
    const auto& g = state;
    std::array<std::uint8_t, 16> reg{};
    DefaultEntries(reg);
    palette.size = static_cast<std::uint8_t>(g.maxColor + 1);
    for (int i = 0; i < MaxPaletteSize; ++i)
        At(palette.colors, i) = static_cast<std::int8_t>(i <= g.maxColor ? At(reg, i) : 0);
}

int GetPaletteSize() {
    return state.maxColor + 1;
}

void SetRGBPalette(int colorNum, int red, int green, int blue) {
    auto& g = state;
    if (!Ready()) return;
    if (colorNum < 0 || colorNum > 255) {
        g.result = grError;
        return;
    }
    At(g.dac, colorNum) = {static_cast<std::uint8_t>(red & 63),
                           static_cast<std::uint8_t>(green & 63),
                           static_cast<std::uint8_t>(blue & 63)};
    UpdateShown();
}

void GetShownColor(int entry, std::uint8_t rgb[3]) {
    const auto& g = state;
    for (int c = 0; c < 3; ++c)
        rgb[c] = g.shown[entry & 15][c];
}

const std::uint8_t (*ShownPalette())[3] {
    return state.shown;
}

// BGI's background colour is palette entry 0: SetBkColor(c) makes entry 0
// show the standard colour c.
void SetBkColor(int color) {
    auto& g = state;
    if (!Ready()) return;
    if (color < 0 || color > 15) {
        g.result = grError;
        return;
    }
    g.bkColor = color;
    if (g.info.colors == 16) {
        g.paletteReg[0] = EgaColors[color];
        UpdateShown();
    }
}

int GetBkColor() {
    return state.bkColor;
}

} // namespace graph
