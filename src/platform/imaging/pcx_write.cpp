// Writing PCX files (version 5, run-length coded) in the five forms the
// reader takes.
#include <algorithm>

#include "common/result.h"
#include "platform/imaging/imaging.h"

namespace imaging {

namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::uint8_t PaletteMark = 0x0C; // leads the 256-colour palette
// The count byte carries the run length in its low six bits (0xC0 | n), so 63 is the longest run
// one pair can express.
constexpr std::uint8_t LongestRun = 63;

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, int v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8 & 0xFF);
}

// One line of a plane, run-length coded: repeated bytes, and bytes with the
// two top bits set, go as a run (count byte 0xC0 + n, then the byte).
void PutLine(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& line) {
    // Example: {05, 05, 05, C3} goes out as C3 05 (a run of three), then C1 C3, since a lone C3
    // would be read as a count byte.
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = 1;
        // A longer repeat is split: 100 equal bytes become a run of 63 followed by a run of 37.
        while (i + n < line.size() && line[i + n] == line[i] && n < LongestRun)
            ++n;
        if (n > 1 || (line[i] & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | n));
        out.push_back(line[i]);
        i += n;
    }
}

struct FormInfo {
    int bits;
    int planes;
};

// Any value not listed, PcxRgb included, reaches the final return and is written as 8 bits in 3
// planes.
FormInfo Info(PcxForm form) {
    switch (form) {
    case PcxMono:
        return {1, 1};
    case PcxPlanes4:
        return {1, 4};
    case PcxNibbles:
        return {4, 1};
    case PcxBytes:
        return {8, 1};
    case PcxRgb:
        break;
    }
    return {8, 3};
}

} // namespace

int EncodePcx(int width, int height, std::span<const std::uint8_t> indices,
              std::span<const Rgb> palette, PcxForm form, std::vector<std::uint8_t>& out) {
    out.clear();
    // Bytes of indices beyond width times height are ignored.
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide ||
        indices.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return result::InvalidFormat;
    const auto [bits, planes] = Info(form);
    // Bytes per plane line, rounded up to even: width 17 at 1 bit needs 3 bytes and gets 4, and
    // width 5 at 4 bits needs 3 and also gets 4.
    const int perLine = ((width * bits + 7) / 8 + 1) / 2 * 2; // even
    auto colour = [&](std::size_t i) { return i < palette.size() ? palette[i] : Rgb{}; };

    out.assign(HeaderSize, 0);
    out[0] = 0x0A; // ZSoft
    out[1] = 5;    // version 5
    out[2] = 1;    // run-length coding
    out[3] = static_cast<std::uint8_t>(bits);
    PutWord(out, 8, width - 1);
    PutWord(out, 10, height - 1);
    PutWord(out, 12, 72);
    PutWord(out, 14, 72);
    for (std::size_t i = 0; i < 16; ++i) {
        const Rgb c = colour(i);
        out[16 + 3 * i] = c.r;
        out[17 + 3 * i] = c.g;
        out[18 + 3 * i] = c.b;
    }
    out[65] = static_cast<std::uint8_t>(planes);
    PutWord(out, 66, perLine);
    PutWord(out, 68, 1); // colour palette

    std::vector<std::uint8_t> line(static_cast<std::size_t>(perLine));
    // Index bits beyond the form's depth are dropped: 1 for mono, 15 for four bits and 255 for the
    // rest, so index 0x13 counts as 1 in PcxMono.
    const int mask = (1 << std::min(bits * planes, 8)) - 1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row =
            indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int p = 0; p < planes; ++p) {
            std::fill(line.begin(), line.end(), std::uint8_t{0});
            for (int x = 0; x < width; ++x) {
                const int v = row[x] & mask;
                // The byte that holds pixel x: at 1 bit, x = 9 is in byte 1; at 4 bits, x = 3 is
                // in byte 1; at 8 bits, it is byte x.
                auto& byte = line[static_cast<std::size_t>(x * bits / 8)];
                if (form == PcxRgb) {
                    const Rgb c = colour(row[x]);
                    byte = p == 0 ? c.r : p == 1 ? c.g : c.b;
                } else if (bits == 8) {
                    byte = static_cast<std::uint8_t>(v);
                } else if (bits == 4) {
                    byte |= static_cast<std::uint8_t>(x % 2 == 0 ? v << 4 : v);
                } else if ((v >> p & 1) != 0) {
                    byte |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
            PutLine(out, line);
        }
    }
    // Only the one-plane 8-bit form gets the marked 256-colour palette after the pixels; the other
    // forms rely on the header's 16 entries.
    if (form == PcxBytes) {
        out.push_back(PaletteMark);
        for (std::size_t i = 0; i < 256; ++i) {
            const Rgb c = colour(i);
            out.insert(out.end(), {c.r, c.g, c.b});
        }
    }
    return result::Ok;
}

} // namespace imaging
