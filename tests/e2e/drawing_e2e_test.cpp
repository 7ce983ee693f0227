// What the demo's screens look like: item labels set in their boxes, and the
// two-colour modes.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "platform/graph/font_bitmap.h"

#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"

namespace {

class DrawingE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override { CopyDemo(); }
};

// An item of the demo menu as placed on its page, and how it is drawn.
struct DemoItem {
    const char* label;
    int page;
    int x, y, w, h;
    int shape;
};

// The rows of the item's inside that hold label pixels: pixels that differ
// from the item's fill, sampled inside its top left corner.
std::vector<bool> LabelRows(const Picture& p, const screen::ScreenLayoutRecord& l,
                            const DemoItem& item) {
    const int x = l.PageX + item.x, y = l.PageY + item.y;
    const auto fill = p.At(x + 4, y + 4);
    std::vector<bool> rows(static_cast<std::size_t>(item.h + 1), false);
    for (int r = 3; r <= item.h - 4; ++r)
        for (int c = 4; c <= item.w - 4; ++c)
            if (p.At(x + c, y + r) != fill) rows[static_cast<std::size_t>(r)] = true;
    return rows;
}

// Runs of label rows, as (first, last) pairs.
std::vector<std::pair<int, int>> Runs(const std::vector<bool>& rows) {
    std::vector<std::pair<int, int>> runs;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (!rows[static_cast<std::size_t>(r)]) continue;
        if (!runs.empty() && runs.back().second == r - 1)
            runs.back().second = r;
        else
            runs.push_back({r, r});
    }
    return runs;
}

// Counts of black and white pixels in a rectangle (inclusive); other colours
// go to the third count.
struct Shades {
    int black = 0, white = 0, other = 0;
};

Shades CountShades(const Picture& p, int x1, int y1, int x2, int y2) {
    Shades s;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            auto c = p.At(x, y);
            if (c == std::array<std::uint8_t, 3>{0, 0, 0})
                ++s.black;
            else if (c == std::array<std::uint8_t, 3>{255, 255, 255})
                ++s.white;
            else
                ++s.other;
        }
    return s;
}

// Text is readable on a two-colour screen when its background is one solid
// colour (at least 70% of the area, so not a dither) and the text shows in
// the other.
void ExpectReadable(const Picture& p, const char* what, int x1, int y1, int x2, int y2) {
    Shades s = CountShades(p, x1, y1, x2, y2);
    const int all = s.black + s.white + s.other;
    const int background = std::max(s.black, s.white);
    const int text = std::min(s.black, s.white);
    EXPECT_EQ(s.other, 0) << what;
    EXPECT_GE(background * 10, all * 7) << what << ": black " << s.black << ", white " << s.white;
    EXPECT_GE(text, 12) << what << ": black " << s.black << ", white " << s.white;
}

// The pixels the 8x8 font sets for a text.
int GlyphInk(std::string_view text) {
    int ink = 0;
    for (char c : text)
        for (std::uint8_t row : graph::Font8x8[static_cast<unsigned char>(c)])
            ink += std::popcount(row);
    return ink;
}

// A button's label is readable when its face is solid and the label shows
// whole in the other colour (a label over a shadow in the face's colour
// shows only in pieces).
void ExpectReadableLabel(const Picture& p, const screen::CommandButton& b) {
    SCOPED_TRACE(b.Label.c_str());
    ExpectReadable(p, "button", b.X, b.Y, b.X + b.W - 1, b.Y + b.H - 1);
    Shades s = CountShades(p, b.X, b.Y, b.X + b.W - 1, b.Y + b.H - 1);
    EXPECT_GE(std::min(s.black, s.white), GlyphInk(b.Label.view()));
}

} // namespace

// Lines of a label are one text height apart, which reaches from the top of
// the capitals to below the descenders: the lines of two-line labels keep
// background rows between them, and a label without descenders sits in the
// middle of its box.
TEST_F(DrawingE2E, LabelsKeepTheirLinesApartAndSitInTheMiddle) {
    RunResult r = RunScript({}, "wait 100\nsnapshot page1.png\nkey PgDn\nwait 100\n"
                                "snapshot page2.png\nkey Alt-X\n");
    ASSERT_EQ(r.status, 0);
    const auto l = screen::ComputeScreenLayout(639, 479);
    Picture page1 = Shot("page1.png"), page2 = Shot("page2.png");
    ASSERT_EQ(page1.width, 640);
    ASSERT_EQ(page2.width, 640);

    const DemoItem twoLines[] = {
        {"System~Tools", 1, 234, 100, 170, 60, 1},         // SANS 22: the "y" over the "T"
        {"Date and~Calendar", 1, 40, 190, 170, 60, 3},     // LITT 18
        {"Three Months~Calendar", 2, 40, 100, 250, 60, 1}, // TRIP 20
        {"Read the~Demo Notes", 2, 349, 190, 250, 60, 3},  // LITT 18
    };
    for (const auto& item : twoLines) {
        const Picture& p = item.page == 2 ? page2 : page1;
        auto runs = Runs(LabelRows(p, l, item));
        if (runs.size() != 2) {
            ADD_FAILURE() << item.label << ": " << runs.size() << " runs of label rows";
            continue;
        }
        EXPECT_GE(runs[1].first - runs[0].second, 2) << item.label;
    }

    // Labels without descenders: the ink from the top of the capitals to the
    // baseline is centred on the box (a shadowed box is 2 pixels smaller and
    // its label moves with it).
    const DemoItem oneLine[] = {
        {"Welcome to Tessaron", 1, 120, 16, 398, 52, 3}, // TRIP 26
        {"List Files", 1, 234, 190, 170, 60, 0},         // SIMP 20
        {"Administrator", 1, 40, 280, 170, 60, 4},       // LCOM 18, black under white
    };
    for (const auto& item : oneLine) {
        auto runs = Runs(LabelRows(page1, l, item));
        if (runs.size() != 1) {
            ADD_FAILURE() << item.label << ": " << runs.size() << " runs of label rows";
            continue;
        }
        const int middle2 = item.shape == 3 ? item.h - 2 : item.h; // twice the box's middle
        const int ink2 = runs[0].first + runs[0].second;
        EXPECT_LE(std::abs(ink2 - middle2), 3)
            << item.label << ": ink rows " << runs[0].first << ".." << runs[0].second;
    }
}

// The two-colour modes show each colour black or white by its brightness,
// with colour roles of their own: the title, the bars, the buttons and the
// dialogs all show their text on a solid background. An item whose text would
// come out in its fill's colour shows it in the other.
TEST_F(DrawingE2E, TwoColourModesKeepEveryTextReadable) {
    // System Tools: dark blue on dark red; List Files: light green on yellow.
    std::string menu = Read("TS.MNU");
    const std::string systemTools = "1 5 2 0 15 83 22 234 100",
                      listFiles = "1 4 7 0 0 76 20 234 190";
    ASSERT_NE(menu.find(systemTools), std::string::npos);
    ASSERT_NE(menu.find(listFiles), std::string::npos);
    menu.replace(menu.find(systemTools), systemTools.size(), "1 5 4 0 1 83 22 234 100");
    menu.replace(menu.find(listFiles), listFiles.size(), "1 4 14 0 10 76 20 234 190");
    Write("TS.MNU", menu);

    struct Mode {
        const char* arg;
        int maxX, maxY;
    };
    for (Mode mode : {Mode{"/G5.3", 639, 349}, Mode{"/G7.0", 719, 347}}) {
        SCOPED_TRACE(mode.arg);
        RunResult r = RunScript({mode.arg}, "wait 100\nsnapshot page.png\nkey Alt-I\nwait 100\n"
                                            "snapshot info.png\nkey Enter\nkey Alt-X\n");
        ASSERT_EQ(r.status, 0);
        Picture page = Shot("page.png"), info = Shot("info.png");
        ASSERT_EQ(page.width, mode.maxX + 1);
        const auto l = screen::ComputeScreenLayout(mode.maxX, mode.maxY);
        EXPECT_EQ(CountShades(page, 0, 0, l.MaxX, l.MaxY).other, 0);

        ExpectReadable(page, "title bar", 0, 0, l.MaxX, l.TitleBarHeight - 3);
        ExpectReadable(page, "status bar", 0, l.PageY + l.PageHeight + 1, l.MaxX, l.MaxY);
        screen::SetDefaultSettings();
        screen::ScreenLayout = l;
        screen::SetMenuBar(screen::BarRun, "");
        for (int n = 1; n <= screen::Frame.CommandButtonCount; ++n) {
            const auto& b = screen::Frame.CommandButtons[static_cast<std::size_t>(n)];
            if (!b.Visible) continue;
            ExpectReadableLabel(page, b);
        }
        // The Info button while its dialog is open, and the dialog's text.
        const auto& infoButton = screen::Frame.CommandButtons[1];
        ExpectReadableLabel(info, infoButton);
        const int cx = (l.MaxX + 1) / 2, cy = l.PageY + l.PageHeight / 2;
        ExpectReadable(info, "Info dialog", cx - 150, cy - 30, cx + 150, cy + 30);

        // Items: the demo's, and the two whose text takes the other colour.
        const DemoItem items[] = {
            {"Welcome to Tessaron", 1, 120, 16, 398, 52, 3},
            {"Applications", 1, 40, 100, 170, 60, 4},
            {"System Tools", 1, 234, 100, 170, 60, 1},
            {"Games", 1, 428, 100, 170, 60, 2},
            {"Date and Calendar", 1, 40, 190, 170, 60, 3},
            {"List Files", 1, 234, 190, 170, 60, 0},
            {"Hello!", 1, 428, 190, 170, 60, 1},
        };
        for (const auto& item : items) {
            const int x = l.PageX + item.x, y = l.PageY + item.y;
            ExpectReadable(page, item.label, x + 4, y + 4, x + item.w - 4, y + item.h - 4);
        }
    }
}
