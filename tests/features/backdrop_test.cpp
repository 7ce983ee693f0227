// The backdrop under the page: pictures of every form loaded from the
// program directory and drawn under the items, cut to the page or filled
// out with the Menu Background colour, mapped again when the palette
// changes; files that are no picture leave the backdrop off.
#include "service_screen.h"

#include "common/result.h"
#include "features/backdrop.h"
#include "platform/graph/graph.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/services.h"
#include "support/pcx_files.h"
#include "ui/page_render.h"

using namespace svctest;

namespace {

class Backdrop : public ServiceScreen {
  protected:
    void StartWith(const std::string& file, const std::string& picture) {
        Start();
        drive.Write("MENU/" + file, picture);
        ui::BackdropHook = features::ShowBackdrop;
        screen::Settings.Backdrop = true;
        features::LoadBackdrop(file);
        ui::RedrawScreen();
    }
    void TearDown() override {
        features::ReleaseBackdrop();
        ui::BackdropHook = nullptr;
        ServiceScreen::TearDown();
    }
    // A page pixel, from the page area's top left corner.
    static int PageAt(int x, int y) {
        const auto& l = screen::ScreenLayout;
        return testsupport::Pixel(l.PageX + x, l.PageY + y);
    }
    static int Background() { return screen::Colour(screen::RoleMenuBackground); }
};

// Colour (x / 8 + y / 8) % 16 in 8-pixel squares.
int Squares(int x, int y) {
    return (x / 8 + y / 8) % 16;
}

} // namespace

TEST_F(Backdrop, EveryFormIsDrawnUnderThePage) {
    struct Case {
        const char* name;
        imaging::PcxForm form;
        int colours;
    };
    const Case cases[] = {
        {"1 bit", imaging::PcxMono, 2},      {"4 bits in planes", imaging::PcxPlanes4, 16},
        {"4 bits", imaging::PcxNibbles, 16}, {"8 bits", imaging::PcxBytes, 16},
        {"24 bits", imaging::PcxRgb, 16},
    };
    for (const Case& c : cases) {
        auto colour = [&c](int x, int y) { return Squares(x, y) % c.colours; };
        StartWith("PIC.PCX", testsupport::PcxPicture(200, 150, colour, c.form));
        EXPECT_TRUE(features::Backdrop.Loaded) << c.name;
        // Away from the items (Editor at 40,30 and Mail at 300,160, 180x90).
        for (auto [x, y] :
             {std::pair{3, 3}, std::pair{17, 140}, std::pair{199, 5}, std::pair{30, 120}})
            EXPECT_EQ(PageAt(x, y), colour(x, y)) << c.name << " " << x << "," << y;
        // Right of and below the picture: the Menu Background.
        EXPECT_EQ(PageAt(200, 5), Background()) << c.name;
        EXPECT_EQ(PageAt(5, 150), Background()) << c.name;
        // The items are drawn over it: Editor's fill.
        EXPECT_EQ(PageAt(40 + 90, 30 + 80), 14) << c.name;
        Stop();
    }
}

TEST_F(Backdrop, ALargerPictureIsCutAtThePage) {
    const auto& l = screen::ScreenLayout;
    StartWith("BIG.PCX", testsupport::PcxPicture(1000, 700, Squares));
    ASSERT_TRUE(features::Backdrop.Loaded);
    EXPECT_EQ(PageAt(l.PageWidth, l.PageHeight), Squares(l.PageWidth, l.PageHeight));
    EXPECT_EQ(PageAt(l.PageWidth - 1, 3), Squares(l.PageWidth - 1, 3));
    // The status bar below the page is the frame's.
    const std::vector<std::uint8_t> withPicture =
        testsupport::Region(0, l.PageY + l.PageHeight + 2, l.MaxX, l.MaxY);
    features::ReleaseBackdrop();
    ui::RedrawScreen();
    EXPECT_TRUE(SamePixels(testsupport::Region(0, l.PageY + l.PageHeight + 2, l.MaxX, l.MaxY),
                           withPicture));
    // Released, the page is the Menu Background again.
    EXPECT_EQ(PageAt(3, 3), Background());
    EXPECT_FALSE(features::Backdrop.Loaded);
}

// A region redrawn (as a closing dialog does) shows the picture's part
// under it, at the page's place of it.
TEST_F(Backdrop, ARedrawnRegionShowsItsPartOfThePicture) {
    const auto& l = screen::ScreenLayout;
    StartWith("PIC.PCX", testsupport::PcxPicture(640, 480, Squares));
    const std::vector<std::uint8_t> whole = PageArea();
    graph::SetFillStyle(graph::SolidFill, 0);
    graph::Bar(l.PageX + 250, l.PageY + 50, l.PageX + 400, l.PageY + 140);
    ui::RedrawRegion(static_cast<std::int16_t>(l.PageX + 250),
                     static_cast<std::int16_t>(l.PageY + 50), 150, 90, true);
    EXPECT_TRUE(SamePixels(PageArea(), whole));
}

TEST_F(Backdrop, ThePictureFollowsThePalette) {
    // Pure yellow is colour 14 of the default palette.
    StartWith("YELLOW.PCX", testsupport::PcxPicture(
                                50, 50, [](int, int) { return 14; }, imaging::PcxRgb));
    EXPECT_EQ(PageAt(5, 5), 14);
    // Colour 14 becomes dark blue: yellow is now nearest to another colour.
    graph::SetRGBPalette(14, 0, 0, 20);
    ui::RedrawScreen();
    EXPECT_NE(PageAt(5, 5), 14);
    EXPECT_EQ(PageAt(5, 5), 6); // brown is the nearest of the rest
}

TEST_F(Backdrop, FilesThatAreNoPictureLeaveTheBackdropOff) {
    const std::string good = testsupport::PcxPicture(80, 60, Squares);
    struct Case {
        const char* name;
        const char* load;
        std::string contents; // written as MENU/FILE.PCX
        int result;
    };
    const Case cases[] = {
        {"missing", "NONE.PCX", good, result::FileNotFound},
        {"empty", "FILE.PCX", "", result::InvalidFormat},
        {"text", "FILE.PCX", "MENUFILE=C:\\TS.MNU\r\n", result::InvalidFormat},
        {"cut short", "FILE.PCX", good.substr(0, 300), result::InvalidFormat},
        {"no name", "", good, result::NoFileName},
    };
    for (const Case& c : cases) {
        StartWith("FILE.PCX", c.contents);
        if (std::string(c.load) != "FILE.PCX") {
            features::LoadBackdrop(c.load);
            ui::RedrawScreen();
        }
        EXPECT_FALSE(features::Backdrop.Loaded) << c.name;
        EXPECT_EQ(features::Backdrop.LastResult, c.result) << c.name;
        EXPECT_EQ(PageAt(3, 3), Background()) << c.name;
        EXPECT_EQ(PageAt(500, 300), Background()) << c.name;
        Stop();
    }
}

// With BACKDROP off the page does not ask for the picture.
TEST_F(Backdrop, OffMeansTheBackground) {
    StartWith("PIC.PCX", testsupport::PcxPicture(100, 100, [](int, int) { return 4; }));
    ASSERT_TRUE(features::Backdrop.Loaded);
    EXPECT_EQ(PageAt(3, 3), 4);
    screen::Settings.Backdrop = false;
    ui::RedrawScreen();
    EXPECT_EQ(PageAt(3, 3), Background());
}
