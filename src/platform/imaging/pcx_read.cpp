// Reading PCX files: the header is checked here, the pixels are decoded by
// SDL_image and taken over as colours.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <memory>

#include "common/result.h"
#include "platform/imaging/imaging.h"

namespace imaging {

namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::uint8_t PcxMark = 0x0A; // the manufacturer byte of every PCX file
constexpr std::uint8_t RunLength = 1;  // the one encoding PCX has

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

int Word(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

// The forms this reader takes: bits per pixel and planes.
bool KnownForm(int bits, int planes) {
    return (bits == 1 && planes == 1) || (bits == 1 && planes == 4) || (bits == 4 && planes == 1) ||
           (bits == 8 && planes == 1) || (bits == 8 && planes == 3);
}

// The header's claims, checked before the decoder sees them: a known form,
// a size within bounds, lines long enough for the pixels and no longer than
// the largest picture needs.
bool HeaderFits(std::span<const std::uint8_t> b) {
    if (b.size() <= HeaderSize || b[0] != PcxMark || b[2] != RunLength) return false;
    const int bits = b[3], planes = b[65];
    if (!KnownForm(bits, planes)) return false;
    const int xMin = Word(b, 4), yMin = Word(b, 6), xMax = Word(b, 8), yMax = Word(b, 10);
    if (xMax < xMin || yMax < yMin) return false;
    const int w = xMax - xMin + 1, h = yMax - yMin + 1;
    if (w > MaxPictureSide || h > MaxPictureSide) return false;
    const int perLine = Word(b, 66);
    return perLine >= (w * bits + 7) / 8 && perLine <= MaxPictureSide + 2;
}

// SDL_image reads four-bit pixels in one plane as one bit in four planes;
// such a file is rewritten in the form it reads, line by line, with the
// run-length coding kept.
bool NibblesToPlanes(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    const int w = Word(in, 8) - Word(in, 4) + 1, h = Word(in, 10) - Word(in, 6) + 1;
    const int perLine = Word(in, 66);
    const int planeLine = ((w + 7) / 8 + 1) / 2 * 2; // even, as PCX lines are
    out.assign(in.begin(), in.begin() + HeaderSize);
    out[3] = 1;
    out[65] = 4;
    out[66] = static_cast<std::uint8_t>(planeLine & 0xFF);
    out[67] = static_cast<std::uint8_t>(planeLine >> 8);
    std::size_t at = HeaderSize;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(perLine));
    std::vector<std::uint8_t> planes(static_cast<std::size_t>(planeLine) * 4);
    for (int y = 0; y < h; ++y) {
        // One line of the file: runs (two top bits set, a count, a byte) or
        // single bytes.
        for (std::size_t n = 0; n < line.size();) {
            if (at >= in.size()) return false;
            std::uint8_t c = in[at++];
            std::size_t count = 1;
            if ((c & 0xC0) == 0xC0) {
                if (at >= in.size()) return false;
                count = c & 0x3Fu;
                c = in[at++];
            }
            for (; count > 0 && n < line.size(); --count)
                line[n++] = c;
        }
        std::fill(planes.begin(), planes.end(), std::uint8_t{0});
        for (int x = 0; x < w; ++x) {
            const std::uint8_t byte = line[static_cast<std::size_t>(x / 2)];
            const int v = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            for (int p = 0; p < 4; ++p)
                if ((v >> p & 1) != 0)
                    planes[static_cast<std::size_t>(p * planeLine + x / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        // Written back uncoded but for bytes that need a run of one.
        for (std::uint8_t c : planes) {
            if ((c & 0xC0) == 0xC0) out.push_back(0xC1);
            out.push_back(c);
        }
    }
    return true;
}

} // namespace

int DecodePcx(std::span<const std::uint8_t> bytes, Picture& picture) {
    picture = Picture{};
    if (!HeaderFits(bytes)) return result::InvalidFormat;
    std::vector<std::uint8_t> rewritten;
    if (bytes[3] == 4) {
        if (!NibblesToPlanes(bytes, rewritten)) return result::InvalidFormat;
        bytes = rewritten;
    }
    // SDL_image places the pixels of one-bit planes wrongly in a line whose
    // width is no multiple of 8: it is given lines of whole bytes (the
    // header's xMax moved on) and the picture is cut back to its width.
    const int width = Word(bytes, 8) - Word(bytes, 4) + 1;
    if (bytes[3] == 1 && width % 8 != 0) {
        if (rewritten.empty()) rewritten.assign(bytes.begin(), bytes.end());
        const int xMax = Word(bytes, 4) + (width + 7) / 8 * 8 - 1;
        rewritten[8] = static_cast<std::uint8_t>(xMax & 0xFF);
        rewritten[9] = static_cast<std::uint8_t>(xMax >> 8 & 0xFF);
        bytes = rewritten;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return result::InvalidFormat;
    SurfacePtr loaded(IMG_LoadPCX_RW(rw));
    SDL_RWclose(rw);
    if (!loaded) return result::InvalidFormat;
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb || rgb->w <= 0 || rgb->h <= 0 || rgb->w > MaxPictureSide || rgb->h > MaxPictureSide)
        return result::InvalidFormat;
    if (rgb->w < width) return result::InvalidFormat;
    picture.Width = width;
    picture.Height = rgb->h;
    picture.Colours.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rgb->h));
    const auto* base = static_cast<const std::uint8_t*>(rgb->pixels);
    std::size_t i = 0;
    for (int y = 0; y < rgb->h; ++y) {
        const std::uint8_t* p = base + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < width; ++x, p += 3)
            picture.Colours[i++] = Rgb{p[0], p[1], p[2]};
    }
    return result::Ok;
}

} // namespace imaging
