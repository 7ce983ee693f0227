// The stroked fonts: the font table of InstallUserFont and the loading of
// Hershey font data (.jhf) for each face.
//
// A .jhf file holds one glyph per record, for ASCII 32 upward in order: a
// 5-digit glyph number, a 3-digit count of coordinate pairs, then the pairs
// as characters offset by 'R' (the first pair is the glyph's left and right
// bound; " R" lifts the pen). Records may wrap onto further lines.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/graph/state.h"

#include "common/table.h"

#ifndef TS_HERSHEY_DIR
#define TS_HERSHEY_DIR "/usr/share/hershey-fonts"
#endif

namespace graph {

// Fonts 1..9 by the base names of BGI's font files; user fonts follow.
std::vector<std::string> fontNames = {"",     "TRIP", "LITT", "SANS", "GOTH",
                                      "SCRI", "SIMP", "TSCR", "LCOM", "EURO"};

namespace {

struct Face {
    const char* file; // Hershey data file
    double unit;      // pixels per font unit at 1:1
    int descent;      // see StrokeFont::descent
    int drop;         // see StrokeFont::drop
};

// Hershey capitals are 21 units high: the large faces come out 24 pixels
// high at 1:1 and the small font (LITT, scaled by Size/10 where the others
// take Size/30) 8 pixels.
constexpr double LargeUnit = 24.0 / 21.0;
constexpr double SmallUnit = 8.0 / 21.0;
// The descender line lies 3 units below the deepest descender (7 units below
// the baseline in the roman and sans serif faces, 12 in the script faces), so
// that lines set one text height apart keep background between them.
constexpr int RomanDescent = 10;
constexpr int ScriptDescent = 15;
// Text is centred on its line with the descender part below it, which the
// program's baseline corrections take back (a sixth of the size, a third for
// SCRI); the script faces, deeper below the line, are moved to meet them.
constexpr Face Faces[10] = {
    {nullptr, 1.0, 0, 0},
    {"rowmant.jhf", LargeUnit, RomanDescent, 0},   // TRIP: triplex roman
    {"futural.jhf", SmallUnit, RomanDescent, 0},   // LITT: small, single-stroke sans serif
    {"futuram.jhf", LargeUnit, RomanDescent, 0},   // SANS: sans serif
    {"gothiceng.jhf", LargeUnit, RomanDescent, 0}, // GOTH: gothic
    {"scripts.jhf", LargeUnit, ScriptDescent, 2},  // SCRI: script
    {"rowmans.jhf", LargeUnit, RomanDescent, 0},   // SIMP: simplex roman
    {"scriptc.jhf", LargeUnit, ScriptDescent, -3}, // TSCR: triplex (complex) script
    {"rowmand.jhf", LargeUnit, RomanDescent, 0},   // LCOM: complex roman
    {"timesrb.jhf", LargeUnit, RomanDescent, 0},   // EURO: European, bold Times roman
};

std::array<StrokeFont, MaxFonts> loadedFonts;
std::array<bool, MaxFonts> tried{};

// The file's name in dir, matched without regard to case; "" when absent.
std::string FindFile(const std::string& dir, const std::string& name) {
    if (dir.empty()) return {};
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return {};
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string want = lower(name);
    for (const auto& entry : it) {
        if (lower(entry.path().filename().string()) == want && entry.is_regular_file(ec))
            return entry.path().string();
    }
    return {};
}

bool ParseHershey(const std::string& text, StrokeFont& font) {
    std::size_t pos = 0;
    // The next character of a record, skipping line ends.
    auto next = [&](char& c) {
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
        if (pos >= text.size()) return false;
        c = text[pos++];
        return true;
    };
    auto number = [&](int digits, int& value) {
        value = 0;
        bool any = false;
        for (int i = 0; i < digits; ++i) {
            char c;
            if (!next(c)) return false;
            if (c == ' ') continue;
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
            any = true;
        }
        return any;
    };
    std::size_t count = 0;
    while (count < font.glyphs.size()) {
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
        if (pos >= text.size()) break;
        int id = 0, pairs = 0;
        if (!number(5, id) || !number(3, pairs) || pairs < 1) return false;
        StrokeGlyph& glyph = font.glyphs[count];
        glyph.path.clear();
        for (int i = 0; i < pairs; ++i) {
            char a, b;
            if (!next(a) || !next(b)) return false;
            if (i == 0) {
                glyph.left = a - 'R';
                glyph.right = b - 'R';
            } else if (a == ' ' && b == 'R') {
                glyph.path.push_back(PenUp);
                glyph.path.push_back(PenUp);
            } else {
                glyph.path.push_back(static_cast<std::int8_t>(a - 'R'));
                glyph.path.push_back(static_cast<std::int8_t>(b - 'R'));
            }
        }
        ++count;
    }
    return count > ('Z' - ' ');
}

} // namespace

// Looks for the face's data in the directory given to InitGraph, then in the
// program's own font directory. Fonts registered by InstallUserFont under
// another name are looked for as that name with the extension .jhf.
const StrokeFont* LoadStrokeFont(int font) {
    if (font <= 0 || font >= MaxFonts || font >= static_cast<int>(fontNames.size())) return nullptr;
    StrokeFont& f = At(loadedFonts, font);
    if (f.loaded) return &f;
    if (At(tried, font)) return nullptr;
    At(tried, font) = true;
    std::string file;
    double unit = LargeUnit;
    int descent = RomanDescent;
    int drop = 0;
    if (font < 10) {
        file = Faces[font].file;
        unit = Faces[font].unit;
        descent = Faces[font].descent;
        drop = Faces[font].drop;
    } else {
        file = At(fontNames, font) + ".jhf";
    }
    std::string path = FindFile(state.fontDir, file);
    if (path.empty()) path = FindFile(TS_HERSHEY_DIR, file);
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) return nullptr;
    StrokeFont loaded;
    if (!ParseHershey(buffer.str(), loaded)) return nullptr;
    loaded.unit = unit;
    loaded.descent = descent;
    loaded.drop = drop;
    loaded.loaded = true;
    f = std::move(loaded);
    return &f;
}

void ForgetLoadedFonts() {
    for (auto& f : loadedFonts)
        f = StrokeFont{};
    tried.fill(false);
}

} // namespace graph
