// F3: an item found by a piece of its label on any page, shown pressed on
// its page; the next one with F3, started with Enter or a click, the search
// text proposed again; protected pages ask their password.
#include "common/session.h"
#include "service_screen.h"

#include <filesystem>

#include "features/find_item.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/layout.h"
#include "startup/services.h"
#include "support/input_script.h"
#include "support/png_read.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

class Find : public ServiceScreen {
  protected:
    void SetUp() override { features::ResetFind(); }
    void TearDown() override {
        features::ResetFind();
        ServiceScreen::TearDown();
    }
    // The screen while the found item is shown, written by "snapshot shot".
    std::string ShotPath() const {
        return (testsupport::TestDirectory("find") / "found.png").string();
    }
    // Starts afresh: nothing looked for yet.
    void Begin(std::vector<std::string> script) {
        features::ResetFind();
        std::filesystem::create_directories(testsupport::TestDirectory("find"));
        for (auto& line : script)
            if (line == "snapshot shot") line = "snapshot " + ShotPath();
        Start(script);
    }
    // The item's top left inner corner: white on a raised item, dark when
    // it is drawn pressed.
    bool ShownPressed(const menu::MenuItem& item) const {
        Picture p;
        if (!p.Load(ShotPath())) return false;
        const auto& l = screen::ScreenLayout;
        return p.At(l.PageX + item.X + 1, l.PageY + item.Y + 1) !=
               std::array<std::uint8_t, 3>{255, 255, 255};
    }
    static menu::MenuItem* Item(int page, int n) {
        menu::MenuItem* item = menu::Model.PageItems[static_cast<std::size_t>(page)];
        for (; n > 0; --n)
            item = item->Next;
        return item;
    }
};

} // namespace

TEST_F(Find, FoundOnItsPageShownPressed) {
    struct Case {
        const char* text;
        int page;
        int item; // its place in the page's list
    };
    const Case cases[] = {
        {"calc", 3, 0}, {"ESS", 2, 0}, {"mail", 1, 1}, {"Edit", 1, 0}, {"r", 1, 0}, {"at", 3, 0},
    };
    for (const Case& c : cases) {
        Begin({"type " + std::string(c.text), "key Enter", "wait 100", "snapshot shot", "key Esc"});
        features::KeyServiceF3();
        EXPECT_EQ(session::State.CurrentPage, c.page) << c.text;
        EXPECT_TRUE(ShownPressed(*Item(c.page, c.item))) << c.text;
        EXPECT_FALSE(ui::Dialog.DialogOpen) << c.text;
        // Afterwards the item is drawn as before.
        const auto& l = screen::ScreenLayout;
        EXPECT_EQ(testsupport::Pixel(l.PageX + Item(c.page, c.item)->X + 1,
                                     l.PageY + Item(c.page, c.item)->Y + 1),
                  15)
            << c.text;
        Stop();
    }
}

TEST_F(Find, LabelLinesCountAsOneText) {
    Begin({"type text ed", "key Enter", "key Esc"});
    Item(3, 0)->Label = "Text~Editor";
    features::KeyServiceF3();
    EXPECT_EQ(session::State.CurrentPage, 3);
}

TEST_F(Find, NothingFoundSaysSo) {
    Begin({"type zebra", "key Enter", "key Enter"});
    features::KeyServiceF3();
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_NE(DialogTexts().find("No item's label holds \"zebra\"."), std::string::npos)
        << DialogTexts();
    EXPECT_FALSE(ui::Dialog.DialogOpen);
}

// F3 while an item is shown finds the next; F3 again later proposes the
// text and goes on after the item found last, round to the first page.
TEST_F(Find, F3GoesOnToTheNext) {
    Begin({"type a", "key Enter", "key F3", "key Esc", "key Enter", "key Esc"});
    features::KeyServiceF3(); // Mail on page 1, then Calculator on page 3
    EXPECT_EQ(session::State.CurrentPage, 3);
    EXPECT_EQ(features::Find.Page, 3);
    features::KeyServiceF3(); // "a" proposed: Mail on page 1 again
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_EQ(features::Find.Position, 1);
    EXPECT_EQ(features::Find.Text.view(), "a");
}

// Enter, or a click on the item, starts it; a click elsewhere does not.
TEST_F(Find, EnterOrClickStartsTheItem) {
    const auto& l = screen::ScreenLayout;
    const std::string onMail =
        "click " + std::to_string(l.PageX + 390) + " " + std::to_string(l.PageY + 200);
    const std::string elsewhere =
        "click " + std::to_string(l.PageX + 600) + " " + std::to_string(l.PageY + 20);
    const struct {
        std::string how;
        int page;
    } cases[] = {{"key Enter", 2}, {onMail, 2}, {elsewhere, 1}, {"key Space", 1}};
    for (const auto& c : cases) {
        Begin({"type mail", "key Enter", c.how});
        Item(1, 1)->Command = "@PAGE 2";
        features::KeyServiceF3();
        EXPECT_EQ(session::State.CurrentPage, c.page) << c.how;
        Stop();
    }
}

TEST_F(Find, ProtectedPageAsksItsPassword) {
    const struct {
        std::vector<std::string> script;
        int page;
        bool pressed;
    } cases[] = {
        {{"type chess", "key Enter", "key Esc", "snapshot shot"}, 1, false},
        {{"type chess", "key Enter", "type play", "key Enter", "snapshot shot", "key Esc"},
         2,
         true},
    };
    for (const auto& c : cases) {
        Begin(c.script);
        menu::Model.PagePassword[2] = "PLAY";
        std::filesystem::remove(ShotPath());
        features::KeyServiceF3();
        EXPECT_EQ(session::State.CurrentPage, c.page);
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        if (c.pressed) {
            EXPECT_TRUE(ShownPressed(*Item(2, 0)));
        }
        Stop();
    }
}

TEST_F(Find, CancelledOrEmptyFindsNothing) {
    for (const char* how : {"key Esc", "key Enter"}) {
        Begin({how});
        features::KeyServiceF3();
        EXPECT_EQ(session::State.CurrentPage, 1);
        EXPECT_EQ(Beeps(), 0);
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        Stop();
    }
}
