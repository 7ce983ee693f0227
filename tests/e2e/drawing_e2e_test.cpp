// What the demo's screens look like: item labels set in their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/layout.h"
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
