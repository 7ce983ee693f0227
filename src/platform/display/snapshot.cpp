#include "platform/display/snapshot.h"

#include <png.h>
#include <vector>

#include "platform/display/compose.h"

namespace display {

bool WriteSurfacePng(const Surface& surface, const char* path) {
    if (!path || !*path || !surface.pixels || !surface.palette || surface.width <= 0 ||
        surface.height <= 0)
        return false;

    std::vector<std::uint32_t> argb(static_cast<std::size_t>(surface.width) *
                                    static_cast<std::size_t>(surface.height));
    ComposeFrame(surface, Pointer{}, argb.data());
    std::vector<png_byte> rgb(argb.size() * 3);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        rgb[i * 3] = static_cast<png_byte>(argb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(argb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(argb[i]);
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    // On a failed write libpng removes the partly written file itself.
    bool written = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace display
