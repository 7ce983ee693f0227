// Shared pieces of the display tests: a small indexed screen, a scratch
// directory, and PNG reading for checking snapshots.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace display_test {

// A screen of W x H palette indices with a palette whose components are all
// different, so that a wrong entry or a wrong conversion shows.
template <int W, int H>
struct Screen {
    std::array<std::uint8_t, static_cast<std::size_t>(W* H)> pixels{};
    std::uint8_t palette[16][3]{};
    display::Surface surface;

    Screen() {
        for (int i = 0; i < 16; ++i) {
            palette[i][0] = static_cast<std::uint8_t>(i * 4 + 1);
            palette[i][1] = static_cast<std::uint8_t>(63 - i * 3);
            palette[i][2] = static_cast<std::uint8_t>((i * 23) % 64);
        }
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i % 16);
        surface.pixels = pixels.data();
        surface.width = W;
        surface.height = H;
        surface.palette = palette;
    }
};

// A fresh directory under the system's temporary directory, removed by the
// destructor.
struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
};

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes; // R, G, B per pixel, rows top down
};

// Reads a PNG as 8-bit RGB; false when it cannot be read.
bool ReadPng(const std::filesystem::path& file, Rgb& out);
bool WritePng(const std::filesystem::path& file, const Rgb& picture);

// The RGB picture a surface should give: its palette colours, 6 bits made 8.
Rgb ExpectedPicture(const display::Surface& surface);

} // namespace display_test
