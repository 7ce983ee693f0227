// Reads a PNG written by the program's snapshots, for pixel checks.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/table.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3

    bool Load(const std::filesystem::path& file) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        return true;
    }
    std::array<std::uint8_t, 3> At(int x, int y) const {
        const std::uint8_t* p = &rgb[static_cast<std::size_t>(y * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // The number of pixels that are not black.
    int Lit() const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += At(x, y) != std::array<std::uint8_t, 3>{0, 0, 0};
        return n;
    }
    // True when the rectangle (inclusive) is the same in both pictures.
    bool SameIn(const Picture& other, int x1, int y1, int x2, int y2) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (At(x, y) != other.At(x, y)) return false;
        return true;
    }
};
