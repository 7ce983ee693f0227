// Pictures: PCX files read into memory, mapped to the screen's 16 colours
// and shown in part under a screen rectangle, as the imaging kit's virtual
// buffers were; and PCX files written, for the tools that make pictures.
//
// Reading takes PCX pictures of 1 bit per pixel (two colours), 4 bits per
// pixel (16 colours, as four planes of one bit or one plane of four bits),
// 8 bits per pixel (256 colours, the palette at the end of the file) and
// 24-bit colour (three planes of 8 bits). Anything else, a file cut short, a
// header that does not fit the data, or a picture wider or taller than
// MaxPictureSide is refused with result::InvalidFormat, never read past its
// end. The decoding is SDL_image's; SDL is used by this unit only in
// pcx_read.cpp.
//
// Index:
//   the picture
//   reading and mapping
//   showing
//   writing
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

// --- The picture ------------------------------------------------------------------

// The widest and tallest picture taken: larger than any screen of the
// program, small enough that a header's claim cannot exhaust memory.
constexpr int MaxPictureSide = 4096;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0; // 0..255
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A decoded picture: its colours, and once mapped the palette index of each
// pixel, both row by row from the top left corner.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Colours;          // Width * Height
    std::vector<std::uint8_t> Indices; // Width * Height once mapped; empty before
    // The palette the indices were mapped to (6-bit components).
    std::uint8_t MappedTo[16][3] = {};
};

// --- Reading and mapping ----------------------------------------------------------------

// Decodes the bytes of a PCX file into picture (its Colours; Indices
// emptied). 0, or result::InvalidFormat with picture emptied.
int DecodePcx(std::span<const std::uint8_t> bytes, Picture& picture);

// The palette entry (0..count-1) whose colour lies nearest to c, by the sum
// of the squared differences of red, green and blue; the lowest entry on a
// tie. palette holds 6-bit components, as the screen's does.
int NearestColour(Rgb c, const std::uint8_t (*palette)[3], int count);

// Fills picture's Indices with the nearest of the 16 palette colours for
// each pixel, and remembers the palette in MappedTo.
void MapToPalette(Picture& picture, const std::uint8_t (*palette)[3]);

// Whether the picture is mapped to exactly these 16 colours.
bool MappedToPalette(const Picture& picture, const std::uint8_t (*palette)[3]);

// --- Showing ----------------------------------------------------------------------------

// Draws the mapped picture's pixels that lie under the screen rectangle x1,
// y1, x2, y2 (inclusive), the rectangle's top left corner showing the
// picture's pixel (sourceX, sourceY). Parts of the rectangle that the
// picture does not reach are left as they are. Drawing is in screen pixels
// through the current viewport and its clipping. Answers whether the
// picture covered the whole rectangle.
bool ShowPart(const Picture& picture, int sourceX, int sourceY, int x1, int y1, int x2, int y2);

// --- Writing ----------------------------------------------------------------------------

enum PcxForm : std::uint8_t {
    PcxMono,    // 1 bit per pixel, one plane: palette entries 0 and 1
    PcxPlanes4, // 1 bit per pixel in four planes: 16 colours in the header
    PcxNibbles, // 4 bits per pixel in one plane: 16 colours in the header
    PcxBytes,   // 8 bits per pixel, one plane: 256 colours after the data
    PcxRgb,     // 8 bits per pixel in three planes (red, green, blue)
};

// Encodes a picture of width by height palette indices (row by row) with
// its palette (colours 0..255 each; up to 256 entries, missing ones black)
// as a PCX file in the form. Indices beyond what the form holds are cut to
// its bits. Answers 0, or result::InvalidFormat for a size outside
// 1..MaxPictureSide or too few indices.
int EncodePcx(int width, int height, std::span<const std::uint8_t> indices,
              std::span<const Rgb> palette, PcxForm form, std::vector<std::uint8_t>& out);

} // namespace imaging
