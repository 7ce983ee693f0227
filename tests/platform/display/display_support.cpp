/*
 * Helpers for the display tests: a per-process scratch directory, PNG reading and writing through
 * libpng's simplified API, and the RGB picture a surface's palette should produce. Tests compare
 * ExpectedPicture against what ReadPng gets back from a snapshot, so both use 8-bit RGB bytes,
 * three per pixel, rows top down.
 */
#include "platform/display/display_support.h"

#include <png.h>
#include <unistd.h>

namespace display_test {

ScratchDir::ScratchDir(const std::string& name) {
    // The process id in the name keeps concurrent test processes apart, and remove_all first
    // clears anything left by an earlier run with the same id.
    path = std::filesystem::temp_directory_path() /
           ("ts_display_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(path, ignored);
}

bool ReadPng(const std::filesystem::path& file, Rgb& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // The format is set after begin_read, so libpng converts whatever the file holds to 8-bit RGB
    // on the finish read.
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.bytes.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool WritePng(const std::filesystem::path& file, const Rgb& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    bool ok =
        png_image_write_to_file(&image, file.c_str(), 0, picture.bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

Rgb ExpectedPicture(const display::Surface& surface) {
    Rgb out;
    out.width = surface.width;
    out.height = surface.height;
    for (int i = 0; i < surface.width * surface.height; ++i)
        for (int c = 0; c < 3; ++c)
            out.bytes.push_back(
                static_cast<std::uint8_t>(surface.palette[surface.pixels[i]][c] * 255 / 63));
    return out;
}

} // namespace display_test
