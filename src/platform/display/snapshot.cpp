#include "platform/display/snapshot.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/display/compose.h"

namespace display {

bool WriteSurfacePng(const Surface& surface, const char* path) {
    if (!path || !*path || !surface.pixels || !surface.palette || surface.width <= 0 ||
        surface.height <= 0)
        return false;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;

    png_color palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = {Expand6(surface.palette[i][0]), Expand6(surface.palette[i][1]),
                      Expand6(surface.palette[i][2])};
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width),
                     static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette, 16);
        // Speed before size: the screen's large plain areas compress well
        // even so.
        png_set_compression_level(png, Z_BEST_SPEED);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        const std::uint8_t* pixels = surface.pixels;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x)
                row[static_cast<std::size_t>(x)] = *pixels++ & 15;
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) written = false;
    if (!written) std::remove(path);
    return written;
}

} // namespace display
