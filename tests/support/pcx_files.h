// PCX pictures for tests: pictures of the screen's default colours in any
// form the backdrop reads, as the bytes of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/imaging.h"
#include "screen/settings.h"

namespace testsupport {

// The default palette of the settings, as picture colours.
inline std::vector<imaging::Rgb> DefaultPictureColours() {
    std::vector<imaging::Rgb> colours;
    screen::SettingsState saved = screen::Settings;
    screen::SetDefaultSettings();
    for (const auto& e : screen::Settings.Palette)
        colours.push_back(imaging::Rgb{static_cast<std::uint8_t>((e[0] * 255 + 31) / 63),
                                       static_cast<std::uint8_t>((e[1] * 255 + 31) / 63),
                                       static_cast<std::uint8_t>((e[2] * 255 + 31) / 63)});
    screen::Settings = saved;
    return colours;
}

// A w by h picture whose pixel (x, y) has the colour index colourAt(x, y),
// as a PCX file in the form.
template <typename F>
std::string PcxPicture(int w, int h, F colourAt, imaging::PcxForm form = imaging::PcxBytes) {
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            indices.push_back(static_cast<std::uint8_t>(colourAt(x, y)));
    std::vector<std::uint8_t> bytes;
    imaging::EncodePcx(w, h, indices, DefaultPictureColours(), form, bytes);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace testsupport
