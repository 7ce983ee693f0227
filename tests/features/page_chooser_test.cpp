// The page chooser (Page, Alt-P) by keys, by number and by mouse, with the
// page passwords, and F8 back to the page shown before.
#include "common/session.h"
#include "service_screen.h"

#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/frame.h"
#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

class Chooser : public ServiceScreen {
  protected:
    // "click X Y" at the middle of control n of the chooser, as LayOut saw
    // it laid out.
    std::string Click(int n) const { return clicks[static_cast<std::size_t>(n)]; }
    // The controls: 1 the title, 2..4 pages 1 to 3, 5 "Page number:", 6 the
    // number, 7 ENTER=Go, 8 ESC=Cancel.
    static constexpr int PageButton1 = 2, GoButton = 7, CancelButton = 8;

    // Lays the chooser out once (cancelled), so that clicks can be aimed.
    void LayOut() {
        Start({"key Esc"});
        features::ChoosePage();
        for (int n = 0; n <= ui::Dialog.ControlCount; ++n) {
            const ui::Control& c = ui::Dialog.Controls[static_cast<std::size_t>(n)];
            clicks.push_back("click " + std::to_string(ui::Dialog.DialogX + c.X + c.W / 2) + " " +
                             std::to_string(ui::Dialog.DialogY + c.Y + c.H / 2));
        }
        Stop();
    }
    std::vector<std::string> clicks;
};

} // namespace

// The page shown is chosen at first; the choice's caption stands between
// two pointers.
TEST_F(Chooser, ListsThePagesWithItems) {
    Start({"key Esc"});
    menu::Model.PageTitle[7] = "Empty";
    features::ChoosePage();
    EXPECT_EQ(DialogTexts(), "Go to Page\n\x10 1  Main Menu \x11\n2  Games\n3  Tools\n"
                             "Page number:\n\nENTER=Go\nESC=Cancel\n");
    EXPECT_EQ(ui::SelectedInGroup(ui::CtlChoiceButton), PageButton1);
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    Stop();
    // The pointers follow the choice.
    Start({"key Down", "key Esc"});
    features::ChoosePage();
    EXPECT_EQ(DialogTexts(), "Go to Page\n1  Main Menu\n\x10 2  Games \x11\n3  Tools\n"
                             "Page number:\n\nENTER=Go\nESC=Cancel\n");
    EXPECT_EQ(session::State.CurrentPage, 1);
}

TEST_F(Chooser, ChosenByKeysNumberOrMouse) {
    LayOut();
    struct Case {
        std::vector<std::string> script;
        int page;
        int beeps;
    };
    const Case cases[] = {
        {{"key Down", "key Enter"}, 2, 0},
        {{"key Down", "key Down", "key Up", "key Enter"}, 2, 0},
        {{"key End", "key Enter"}, 3, 0},
        {{"key End", "key Home", "key Enter"}, 1, 0},
        {{"key Down", "key Down", "key Down", "key Enter"}, 3, 0}, // stays on the last
        {{"key 3", "key Enter"}, 3, 0},
        {{"key 0", "key 2", "key Enter"}, 2, 0},
        {{"key 2", "key Backspace", "key 3", "key Enter"}, 3, 0},
        {{"key 9", "key Enter", "key Esc"}, 1, 1}, // no page 9 with items
        {{"key Down", "key Esc"}, 1, 0},
        {{Click(PageButton1 + 2)}, 3, 0},
        {{Click(PageButton1 + 1)}, 2, 0},
        {{"key Down", "key Down", Click(GoButton)}, 3, 0},
        {{"key Down", Click(CancelButton)}, 1, 0},
    };
    for (const Case& c : cases) {
        Start(c.script);
        features::ChoosePage();
        EXPECT_EQ(session::State.CurrentPage, c.page) << c.script[0] << " " << c.script.size();
        EXPECT_EQ(Beeps(), c.beeps) << c.script[0];
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        Stop();
    }
}

// A page whose password differs from the page shown asks for it.
TEST_F(Chooser, ProtectedPageAsksItsPassword) {
    const struct {
        std::vector<std::string> script;
        int page;
    } cases[] = {
        {{"key End", "key Enter", "type WRONG", "key Enter"}, 1},
        {{"key 3", "key Enter", "key Esc"}, 1},
        {{"key 3", "key Enter", "type tools", "key Enter"}, 3},
    };
    for (const auto& c : cases) {
        Start(c.script);
        menu::Model.PagePassword[3] = "TOOLS";
        features::ChoosePage();
        EXPECT_EQ(session::State.CurrentPage, c.page) << c.script[2];
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        Stop();
    }
}

TEST_F(Chooser, EmptyMenuBeeps) {
    Start();
    menu::ClearMenu();
    features::ChoosePage();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
}

// F8 in run mode goes back to the page shown before, and again back.
TEST_F(Chooser, F8GoesBackToThePageBefore) {
    Start({"key 3", "key Enter"});
    features::ChoosePage();
    ASSERT_EQ(session::State.CurrentPage, 3);
    features::KeyServiceF8();
    EXPECT_EQ(session::State.CurrentPage, 1);
    features::KeyServiceF8();
    EXPECT_EQ(session::State.CurrentPage, 3);
    EXPECT_EQ(Beeps(), 0);
    // Nothing to go back to: a beep.
    session::State.PreviousPage = 3;
    features::KeyServiceF8();
    EXPECT_EQ(session::State.CurrentPage, 3);
    EXPECT_EQ(Beeps(), 1);
}

// In modify mode F8 is the editor's: the picked item to the front. Until
// the editor has it, it beeps and leaves the page.
TEST_F(Chooser, F8InModifyModeIsTheEditors) {
    Start();
    session::State.PreviousPage = 2;
    screen::SetMenuBar(screen::BarModify, "");
    features::KeyServiceF8();
    EXPECT_EQ(session::State.CurrentPage, 1);
}
