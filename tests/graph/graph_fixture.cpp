/*
 * Helpers for graphics tests that start the graph library headless, copy and inspect its frame
 * buffer, and compare it against expected pixels. The frame is one palette index per byte,
 * row-major, with FrameWidth bytes per row. A session started by Start must be active before
 * Screen, CountColor, InkBox or the comparisons read the buffer, and the GraphTest fixture starts
 * one in SetUp and closes it in TearDown. On a mismatch, ScreenMatches and ScreenEquals write the
 * actual and expected frames as palette PNGs to the test temp directory and name them in the
 * failure message.
 */
#include "graph_fixture.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace graphtest {

namespace {

// Writes w by h palette indices as an 8-bit paletted PNG. Row y is read as w bytes starting at
// y*w, so pixels must hold at least w*h bytes. Returns false if the file cannot be opened or
// libpng cannot be set up.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& pixels, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back to this setjmp on a later write error. That path, like a failed create
    // call, destroys the structs and closes the file before returning false.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colors[256] = {};
    for (int i = 0; i < 16; ++i) {
        std::uint8_t rgb[3];
        graph::GetShownColor(i, rgb);
        // The components are scaled as if on a 0..63 scale, so 63 becomes 255 and 32 becomes 129
        // (8160 / 63, truncated).
        colors[i] = {static_cast<png_byte>(rgb[0] * 255 / 63),
                     static_cast<png_byte>(rgb[1] * 255 / 63),
                     static_cast<png_byte>(rgb[2] * 255 / 63)};
    }
    // Indices the palette does not cover show as magenta.
    for (int i = 16; i < 256; ++i)
        colors[i] = {255, 0, 255};
    // All 256 entries are set, so any byte in the frame has a defined colour.
    png_set_PLTE(png, info, colors, 256);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(&pixels[static_cast<std::size_t>(y) * w]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Maps one picture character to a palette index: '.' gives 0, '#' gives the picture's ink, digits
// and lowercase hex give 0..15 ('c' gives 12). Anything else gives -1, which leaves that cell
// unchecked.
int Expected(char c, int ink) {
    if (c == '.') return 0;
    if (c == '#') return ink;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string OutPath(const std::string& name) {
    return ::testing::TempDir() + name;
}

} // namespace

// Sets the headless display before initialising and closes any open session first, so every test
// starts from a fresh InitGraph. Succeeds only when GraphResult reports grOk.
bool Start(std::int16_t driver, std::int16_t mode) {
    setenv("TS_DISPLAY", "headless", 1);
    if (graph::GraphActive()) graph::CloseGraph();
    graph::InitGraph(driver, mode, "");
    return graph::GraphResult() == graph::grOk;
}

bool WriteScreenPng(const std::string& path) {
    return WritePng(path, Screen(), graph::FrameWidth(), graph::FrameHeight());
}

std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = graph::FrameBuffer();
    std::size_t n = static_cast<std::size_t>(graph::FrameWidth()) * graph::FrameHeight();
    // With no frame buffer the result is empty rather than a read through a null pointer.
    return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
}

::testing::AssertionResult ScreenMatches(const Picture& picture, const std::string& name) {
    std::vector<std::uint8_t> actual = Screen();
    // Expected starts as a copy of the screen, so the expected PNG differs from the actual one
    // only in the picture's checked cells.
    std::vector<std::uint8_t> expected = actual;
    int w = graph::FrameWidth();
    int bad = 0;
    std::string first;
    for (std::size_t r = 0; r < picture.rows.size(); ++r) {
        for (std::size_t c = 0; c < picture.rows[r].size(); ++c) {
            int x = picture.x + static_cast<int>(c), y = picture.y + static_cast<int>(r);
            int want = Expected(picture.rows[r][c], picture.ink);
            // Skipped cells and cells off the frame are ignored, so a picture may hang over the
            // screen edges.
            if (want < 0 || x < 0 || y < 0 || x >= w || y >= graph::FrameHeight()) continue;
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            expected[i] = static_cast<std::uint8_t>(want);
            // Only the first mismatch is described, but bad keeps counting every one.
            if (actual[i] != want && bad++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                        std::to_string(actual[i]) + ", expected " + std::to_string(want);
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    WritePng(OutPath(name + "_actual.png"), actual, w, graph::FrameHeight());
    WritePng(OutPath(name + "_expected.png"), expected, w, graph::FrameHeight());
    return ::testing::AssertionFailure() << bad << " pixels differ, first " << first << "; see "
                                         << OutPath(name) << "_actual.png and _expected.png";
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    std::vector<std::uint8_t> actual = Screen();
    if (actual == expected) return ::testing::AssertionSuccess();
    int bad = 0;
    // When the sizes differ, only the common prefix is counted.
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        bad += actual[i] != expected[i];
    WritePng(OutPath(name + "_actual.png"), actual, graph::FrameWidth(), graph::FrameHeight());
    WritePng(OutPath(name + "_expected.png"), expected, graph::FrameWidth(), graph::FrameHeight());
    return ::testing::AssertionFailure()
           << bad << " pixels differ; see " << OutPath(name) << "_actual.png and _expected.png";
}

// Counts pixels of colour c in the inclusive rectangle; (0,0,9,9) checks 100 pixels. The rectangle
// is not clipped, so it must lie inside the frame.
int CountColor(int x1, int y1, int x2, int y2, int c) {
    const std::uint8_t* p = graph::FrameBuffer();
    int w = graph::FrameWidth();
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += p[static_cast<std::size_t>(y) * w + x] == c;
    return n;
}

// Finds the bounding box of non-zero pixels within the inclusive rectangle. When none is found it
// returns false and leaves the four outputs untouched.
bool InkBox(int x1, int y1, int x2, int y2, int& left, int& top, int& right, int& bottom) {
    const std::uint8_t* p = graph::FrameBuffer();
    int w = graph::FrameWidth();
    bool any = false;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (p[static_cast<std::size_t>(y) * w + x] == 0) continue;
            // The first ink pixel seeds all four bounds, so the min and max that follow start from
            // real coordinates.
            if (!any) {
                left = right = x;
                top = bottom = y;
                any = true;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return any;
}

void GraphTest::SetUp() {
    ASSERT_TRUE(Start());
}

void GraphTest::TearDown() {
    if (graph::GraphActive()) graph::CloseGraph();
    // Reads and discards the result code left by the test or by CloseGraph.
    graph::GraphResult();
}

} // namespace graphtest
