// The screen blanker: each kind's look, what ends it, the key that ends it
// discarded, and the kinds taking turns with SCREENSHUFFLE.
#include "service_screen.h"

#include <filesystem>

#include "platform/bios/bios.h"
#include "screen/settings.h"
#include "startup/services.h"
#include "support/input_script.h"
#include "support/png_read.h"

using namespace svctest;

namespace {

class Blanker : public ServiceScreen {
  protected:
    // Runs the blanker with the script; snapshots named NAME.png in it land
    // in the test's directory.
    void Run(int kind, bool shuffle, std::vector<std::string> script) {
        dir = testsupport::TestDirectory("blanker");
        std::filesystem::create_directories(dir);
        for (auto& line : script)
            if (line.rfind("snapshot ", 0) == 0)
                line = "snapshot " + (dir / line.substr(9)).string();
        Start(script);
        screen::Settings.ScreenBlankType = static_cast<std::uint8_t>(kind);
        screen::Settings.ScreenShuffle = shuffle;
        features::ScreenBlanker();
    }
    Picture Shot(const std::string& name) const {
        Picture p;
        EXPECT_TRUE(p.Load(dir / name)) << name;
        return p;
    }
    std::filesystem::path dir;
};

} // namespace

TEST_F(Blanker, EachKindHasItsLook) {
    struct Case {
        int kind;
        bool moving;
    };
    // Kinds beyond those known are black.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {9, false}};
    for (const Case& c : cases) {
        Run(c.kind, false,
            {"wait 1000", "snapshot first.png", "wait 5000", "snapshot later.png", "key A"});
        const Picture first = Shot("first.png"), later = Shot("later.png");
        const int total = first.width * first.height;
        ASSERT_GT(total, 0);
        if (!c.moving) {
            EXPECT_EQ(first.Lit(), 0) << c.kind;
            EXPECT_EQ(later.Lit(), 0) << c.kind;
            Stop();
            continue;
        }
        // Something shows, on a screen that stays mostly dark, and it moves.
        EXPECT_GT(first.Lit(), 0) << c.kind;
        EXPECT_LT(first.Lit(), total / 10) << c.kind;
        EXPECT_GT(later.Lit(), 0) << c.kind;
        EXPECT_FALSE(first.SameIn(later, 0, 0, first.width - 1, first.height - 1)) << c.kind;
        Stop();
    }
}

// A key, a movement or a press of the mouse ends it; the keys are taken
// from the keyboard so that they do nothing else.
TEST_F(Blanker, EndedByKeyOrMouse) {
    const std::vector<std::string> endings[] = {
        {"wait 500", "key A"},        {"wait 500", "key F5"},        {"wait 500", "type xyz"},
        {"wait 500", "move 200 200"}, {"wait 500", "click 100 100"},
    };
    for (const auto& script : endings) {
        Run(2, false, script);
        EXPECT_FALSE(bios::KeyAvailable()) << script[1];
        Stop();
    }
}

// With SCREENSHUFFLE the kinds take turns every minute: black, the name,
// the line, black again.
TEST_F(Blanker, ShuffleChangesTheKindEveryMinute) {
    Run(0, true,
        {"wait 30000", "snapshot black.png", "wait 30000", "wait 1000", "snapshot name.png",
         "wait 60000", "snapshot line.png", "wait 60000", "snapshot again.png", "key Esc"});
    EXPECT_EQ(Shot("black.png").Lit(), 0);
    EXPECT_GT(Shot("name.png").Lit(), 0);
    EXPECT_GT(Shot("line.png").Lit(), 0);
    EXPECT_EQ(Shot("again.png").Lit(), 0);
}
