// Text: InstallUserFont, SetTextStyle, SetUserCharSize, SetTextJustify,
// TextWidth, TextHeight, OutTextXY and OutText, for the 8x8 bit-mapped font
// and the stroked fonts.
#include <cctype>
#include <cmath>

#include "platform/graph/font_bitmap.h"
#include "platform/graph/state.h"

namespace graph {

namespace {

// A stroked font's size at charSize n is n/4 of its size at 1:1; charSize 0
// (UserCharSize) takes the factors of SetUserCharSize.
void StrokeScale(const StrokeFont& f, double& sx, double& sy) {
    const auto& g = state;
    if (g.text.charSize == UserCharSize) {
        sx = f.unit * g.multX / g.divX;
        sy = f.unit * g.multY / g.divY;
    } else {
        sx = sy = f.unit * g.text.charSize / 4.0;
    }
}

// The bit-mapped font's magnification: charSize, or the user factors rounded.
int BitmapSize() {
    const auto& g = state;
    if (g.text.charSize != UserCharSize) return g.text.charSize;
    int n = (g.multY + g.divY / 2) / g.divY;
    return n < 1 ? 1 : n;
}

// Stroked faces cover ASCII; the accented letters of the PC character set are
// drawn as their base letters, other characters not at all.
constexpr char AccentBase[] = "CueaaaaceeeiiiAAE  ooouuyOU     aiounN";

const StrokeGlyph* GlyphOf(const StrokeFont& f, unsigned char c) {
    if (c >= 0x80 && c < 0x80 + sizeof(AccentBase) - 1 && AccentBase[c - 0x80] != ' ')
        c = static_cast<unsigned char>(AccentBase[c - 0x80]);
    if (c < 32 || c > 127) return nullptr;
    return &f.glyphs[c - 32];
}

double StrokeAdvance(const StrokeFont& f, std::string_view text) {
    double units = 0;
    for (char ch : text) {
        const StrokeGlyph* glyph = GlyphOf(f, static_cast<unsigned char>(ch));
        if (glyph) units += glyph->right - glyph->left;
    }
    return units;
}

const StrokeFont* CurrentStrokeFont() {
    return state.text.font == DefaultFont ? nullptr : LoadStrokeFont(state.text.font);
}

// Maps a point of the text's own space (u along the text, v downward) to the
// viewport: vertical text is turned a quarter counter-clockwise.
struct Placement {
    int x, y;
    bool vertical;
    void map(double u, double v, int& px, int& py) const {
        if (vertical) {
            px = x + static_cast<int>(std::lround(v));
            py = y - static_cast<int>(std::lround(u));
        } else {
            px = x + static_cast<int>(std::lround(u));
            py = y + static_cast<int>(std::lround(v));
        }
    }
};

void DrawBitmapText(const Placement& at, std::string_view text, int w, int h) {
    const auto& g = state;
    int n = BitmapSize();
    // Offsets of the text's top-left corner from the reference point.
    double u0 = g.text.horiz == CenterText ? -(w / 2) : g.text.horiz == RightText ? -w : 0;
    double v0 = g.text.vert == CenterText ? -(h / 2) : g.text.vert == BottomText ? -h : 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* glyph = Font8x8[static_cast<unsigned char>(text[i])];
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (!(glyph[r] & (0x80 >> c))) continue;
                for (int dy = 0; dy < n; ++dy) {
                    for (int dx = 0; dx < n; ++dx) {
                        int px, py;
                        at.map(u0 + double(i) * 8 * n + c * n + dx, v0 + r * n + dy, px, py);
                        Plot(px, py, g.color, CopyPut);
                    }
                }
            }
        }
    }
}

// Stroked text stands on its baseline in a box one text height tall, with the
// descenders below it: BottomText puts the baseline at the reference point,
// TopText the box's top, CenterText its middle.
void DrawStrokeText(const StrokeFont& f, const Placement& at, std::string_view text, int w, int h) {
    const auto& g = state;
    double sx, sy;
    StrokeScale(f, sx, sy);
    double u = g.text.horiz == CenterText ? -(w / 2) : g.text.horiz == RightText ? -w : 0;
    double base = g.text.vert == CenterText ? h / 2 : g.text.vert == TopText ? h : 0;
    base += f.drop * sy;
    for (char ch : text) {
        const StrokeGlyph* glyph = GlyphOf(f, static_cast<unsigned char>(ch));
        if (!glyph) continue;
        bool penDown = false;
        int lastX = 0, lastY = 0;
        for (std::size_t i = 0; i + 1 < glyph->path.size(); i += 2) {
            if (glyph->path[i] == PenUp) {
                penDown = false;
                continue;
            }
            int px, py;
            at.map(u + (glyph->path[i] - glyph->left) * sx,
                   base + (glyph->path[i + 1] - HersheyBaseline) * sy, px, py);
            if (penDown) PlainLine(lastX, lastY, px, py, g.color);
            lastX = px;
            lastY = py;
            penDown = true;
        }
        u += (glyph->right - glyph->left) * sx;
    }
}

} // namespace

void ResetText() {
    auto& g = state;
    g.text = TextSettingsType{};
    g.multX = g.divX = g.multY = g.divY = 1;
}

// BGI keeps a table of 20 fonts: the built-in one, the nine known names and
// room for ten more. Names are compared upper-cased, without an extension.
int InstallUserFont(std::string_view name) {
    auto& g = state;
    std::string upper;
    for (char c : name) {
        if (c == '.') break;
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (upper.size() > 8) upper.resize(8);
    for (std::size_t i = 1; i < fontNames.size(); ++i) {
        if (fontNames[i] == upper) {
            g.result = grOk;
            return static_cast<int>(i);
        }
    }
    if (fontNames.size() >= MaxFonts) {
        g.result = grError;
        return grError;
    }
    fontNames.push_back(upper);
    g.result = grOk;
    return static_cast<int>(fontNames.size()) - 1;
}

void SetTextStyle(int font, int direction, int charSize) {
    auto& g = state;
    if (font < 0 || font >= static_cast<int>(fontNames.size())) {
        g.result = grInvalidFontNum;
        return;
    }
    if ((direction != HorizDir && direction != VertDir) || charSize < 0 || charSize > 10) {
        g.result = grError;
        return;
    }
    g.text.direction = direction;
    g.text.charSize = charSize;
    g.text.font = font;
    if (font != DefaultFont && LoadStrokeFont(font) == nullptr) {
        g.result = grFontNotFound;
        g.text.font = DefaultFont;
    }
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
    auto& g = state;
    if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) {
        g.result = grError;
        return;
    }
    g.multX = multX;
    g.divX = divX;
    g.multY = multY;
    g.divY = divY;
    g.text.charSize = UserCharSize;
}

void SetTextJustify(int horiz, int vert) {
    auto& g = state;
    if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
        g.result = grError;
        return;
    }
    g.text.horiz = horiz;
    g.text.vert = vert;
}

void GetTextSettings(TextSettingsType& settings) {
    settings = state.text;
}

int TextWidth(std::string_view text) {
    if (const StrokeFont* f = CurrentStrokeFont()) {
        double sx, sy;
        StrokeScale(*f, sx, sy);
        return static_cast<int>(std::lround(StrokeAdvance(*f, text) * sx));
    }
    return static_cast<int>(text.size()) * 8 * BitmapSize();
}

// A stroked font's height runs from the top of the capitals to the descender
// line; the 8x8 font's is its cell.
int TextHeight(std::string_view /*text*/) {
    if (const StrokeFont* f = CurrentStrokeFont()) {
        double sx, sy;
        StrokeScale(*f, sx, sy);
        return static_cast<int>(std::lround((HersheyBaseline - HersheyCapTop + f->descent) * sy));
    }
    return 8 * BitmapSize();
}

void OutTextXY(int x, int y, std::string_view text) {
    if (!Ready()) return;
    int w = TextWidth(text);
    int h = TextHeight(text);
    Placement at{x, y, state.text.direction == VertDir};
    if (const StrokeFont* f = CurrentStrokeFont())
        DrawStrokeText(*f, at, text, w, h);
    else
        DrawBitmapText(at, text, w, h);
    Changed();
}

// Only horizontal, left-justified text moves the current position on.
void OutText(std::string_view text) {
    auto& g = state;
    if (!Ready()) return;
    OutTextXY(g.cpX, g.cpY, text);
    if (g.text.direction == HorizDir && g.text.horiz == LeftText) g.cpX += TextWidth(text);
}

} // namespace graph
