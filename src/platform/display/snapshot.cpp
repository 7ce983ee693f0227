#include "platform/display/snapshot.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/display/compose.h"

namespace display {

namespace {

// An indexed picture for libpng: its rows of palette indices, its palette.
struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<png_byte> indices; // width * height
    png_color palette[16] = {};
};

// Writes the picture as an 8-bit indexed PNG; false on an error of libpng.
// Kept to itself, so that nothing of its caller lives across libpng's
// long jump out of an error.
bool WriteIndexed(std::FILE* file, const Indexed& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture.palette, 16);
    // Speed before size: the screen's large plain areas compress well even so.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, &picture.indices[static_cast<std::size_t>(y) *
                                            static_cast<std::size_t>(picture.width)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WriteSurfacePng(const Surface& surface, const char* path, Region region) {
    if (!path || !*path || !surface.pixels || !surface.palette || surface.width <= 0 ||
        surface.height <= 0)
        return false;
    if (region.width <= 0 || region.height <= 0) region = {0, 0, surface.width, surface.height};
    const int left = std::max(region.x, 0), top = std::max(region.y, 0);
    const int right = std::min(region.x + region.width, surface.width);
    const int bottom = std::min(region.y + region.height, surface.height);
    if (right <= left || bottom <= top) return false;

    Indexed picture;
    picture.width = right - left;
    picture.height = bottom - top;
    picture.indices.resize(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    png_byte* out = picture.indices.data();
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.width;
        for (int x = left; x < right; ++x)
            *out++ = row[x] & 15;
    }
    for (int i = 0; i < 16; ++i)
        picture.palette[i] = {Expand6(surface.palette[i][0]), Expand6(surface.palette[i][1]),
                              Expand6(surface.palette[i][2])};

    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = WriteIndexed(file, picture);
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}

} // namespace display
