// The menu editor in modify mode, in process: picking and its mark, commands
// that ask for an item, dragging and sizing (with and without SNAP), the
// arrow keys, Add, Copy, Move, Size, Delete, Title, Protect, bringing to the
// front, double clicks, undo, and Done when the menu cannot be saved.
//
// The menu of ServiceScreen: page 1 holds Editor (40,30 180x90) and Mail
// (300,160 180x90), pages 2 and 3 one item each.
#include <gtest/gtest.h>

#include <string>

#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "menu/menu_writer.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "service_screen.h"
#include "startup/globals.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

using namespace svctest;

namespace {

// The layout the fixture's VGA screen has; scripts are written before it opens.
const screen::ScreenLayoutRecord Layout = screen::ComputeScreenLayout(639, 479);

// Script commands at page-area positions.
std::string At(const char* command, int x, int y) {
    return std::string(command) + " " + std::to_string(Layout.PageX + x) + " " +
           std::to_string(Layout.PageY + y);
}

class EditorScreen : public ServiceScreen {
  protected:
    // The fixture's menu in modify mode, the mark drawn by the page, nothing
    // picked and nothing changed.
    void StartModify(const std::vector<std::string>& script = {}) {
        Start(script);
        ui::PageOverlayHook = features::DrawEditorMarks;
        features::BeginMenuEdit(startup::State.MenuFileName, 1);
        screen::SetMenuBar(screen::BarModify, "");
        ui::RedrawScreen();
        menu::Model.MenuModified = false;
        Beeps();
    }
    void TearDown() override {
        ui::PageOverlayHook = nullptr;
        features::ResetEditor();
        ServiceScreen::TearDown();
    }
    // Takes events of the script as the main loop does, count of them.
    static void Dispatch(int count) {
        for (int i = 0; i < count; ++i) {
            std::uint8_t detail = 0;
            const std::uint8_t e = ui::GetEvent(detail);
            if (e == ui::EvLeftDown || e == ui::EvRightDown)
                startup::HandlePageClick();
            else if (e == ui::EvKey)
                startup::HandleKey();
            else if (e == ui::EvMenuBar)
                startup::RunCommand(detail);
        }
    }
    static menu::MenuItem* Editor() { return menu::Model.PageItems[1]; }
    static menu::MenuItem* Mail() { return menu::Model.PageItems[1]->Next; }
    static std::string Menu() {
        std::string s;
        menu::FormatMenu(s);
        return s;
    }
    static int Count(int page) {
        int n = 0;
        for (const menu::MenuItem* i = menu::Model.PageItems[static_cast<std::size_t>(page)];
             i != nullptr; i = i->Next)
            ++n;
        return n;
    }
};

} // namespace

// The mark of the picked item is part of every redraw of the page, and
// goes with the pick.
TEST_F(EditorScreen, PickedItemIsMarkedOnThePage) {
    StartModify();
    const auto before = PageArea();
    const auto& l = screen::ScreenLayout;
    const menu::MenuItem* mail = Mail();
    const int x = l.PageX + mail->X, y = l.PageY + mail->Y;

    EXPECT_TRUE(features::PickItem(Mail(), 1));
    EXPECT_EQ(testsupport::Pixel(x - 3, y + 40), 15); // white outside
    EXPECT_EQ(testsupport::Pixel(x - 2, y + 40), 0);  // black inside
    EXPECT_EQ(testsupport::Pixel(x + mail->Width + 3, y + 40), 15);
    SaveScreen("picked");

    // A repaint of the whole page keeps it.
    ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    EXPECT_EQ(testsupport::Pixel(x - 3, y + 40), 15);

    // Another page has no mark; back on page 1 the pick is gone.
    ui::SwitchPage(2, false);
    ui::SwitchPage(1, false);
    EXPECT_EQ(features::PickedItem(), nullptr);
    EXPECT_TRUE(SamePixels(PageArea(), before));

    // A press on the empty page drops the pick.
    features::PickItem(Mail(), 1);
    EXPECT_FALSE(features::PickItem(nullptr, 1));
    EXPECT_EQ(features::PickedItem(), nullptr);
    EXPECT_TRUE(SamePixels(PageArea(), before));
}

// With no item picked, a command asks in the menu bar for one: a click on
// an item or its speed key chooses it; Esc or a press on the empty page
// cancels.
TEST_F(EditorScreen, CommandWithoutPickAsksForAnItem) {
    struct Case {
        std::string event;
        bool chosen;
    };
    const Case cases[] = {
        {At("click", 350, 200), true}, // Mail
        {"key m", true},               // Mail's speed key, lower case
        {"key Esc", false},
        {At("click", 10, 10), false},  // the empty page
        {At("click", 10, -30), false}, // the menu bar
    };
    for (const Case& c : cases) {
        // The item dialog of the chosen item is cancelled at once.
        StartModify({c.event, "key Esc"});
        Mail()->SpeedKey = 'M';
        const std::string before = Menu();
        features::EditItem();
        EXPECT_EQ(features::PickedItem(), c.chosen ? Mail() : nullptr) << c.event;
        if (c.chosen) {
            EXPECT_NE(DialogTexts().find("Label:\nMail\n"), std::string::npos) << c.event;
        }
        EXPECT_EQ(Menu(), before);
        EXPECT_FALSE(menu::Model.MenuModified);
        EXPECT_FALSE(screen::Frame.MenuBarTextShown) << c.event; // the prompt is gone
        Stop();
    }
}

// Delete asks first; No keeps the item, Yes removes it and repaints.
TEST_F(EditorScreen, DeleteAsksFirst) {
    StartModify({"key Esc", "key Enter"});
    features::PickItem(Mail(), 1);
    features::DeleteItem();
    EXPECT_NE(DialogTexts().find("Delete this item?"), std::string::npos);
    EXPECT_EQ(Count(1), 2);
    EXPECT_FALSE(menu::Model.MenuModified);

    const std::int32_t items = menu::Model.ItemCount;
    features::DeleteItem();
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(menu::Model.ItemCount, items - 1);
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(features::PickedItem(), nullptr);
    // Nothing of Mail is left on the page.
    const auto& l = screen::ScreenLayout;
    EXPECT_EQ(
        testsupport::CountColour(l.PageX + 300, l.PageY + 160, l.PageX + 480, l.PageY + 250, 14),
        0);
}

// The page title in an input box: cut at 40 characters; empty, "Untitled".
TEST_F(EditorScreen, TitleIsCutAndNeverEmpty) {
    const std::string sixty(60, 'T');
    struct Case {
        std::vector<std::string> script;
        std::string title;
        bool modified;
    };
    const Case cases[] = {
        {{"key Ctrl-End", "type Letters", "key Enter"}, "Letters", true},
        {{"key Ctrl-End", "type " + sixty, "key Enter"}, std::string(40, 'T'), true},
        {{"key Ctrl-End", "key Enter"}, "Untitled", true},
        {{"key Ctrl-End", "type Other", "key Esc"}, "Main Menu", false},
        {{"key Enter"}, "Main Menu", false}, // unchanged
    };
    for (const Case& c : cases) {
        StartModify(c.script);
        features::EditTitle();
        EXPECT_EQ(menu::Model.PageTitle[1].view(), c.title);
        EXPECT_EQ(menu::Model.MenuModified, c.modified) << c.title;
        Stop();
    }
}

// Dragging an item moves it to where it is released: on the 8-pixel grid
// with SNAP, to the pixel without; never out of the page area.
TEST_F(EditorScreen, DragMovesTheItem) {
    struct Case {
        bool snap;
        int toX, toY; // where the press point is released
        int x, y;     // where Mail lands
    };
    const Case cases[] = {
        {true, 371, 213, 320, 176}, // moved by 21, 13
        {false, 371, 213, 321, 173},
        {true, 350, 200, 300, 160},  // released where pressed
        {false, -200, 1000, 0, 328}, // kept inside the page area
    };
    for (const Case& c : cases) {
        StartModify({At("press", 350, 200), At("move", 360, 205), At("release", c.toX, c.toY)});
        screen::Settings.Snap = c.snap;
        Dispatch(1);
        EXPECT_EQ(Mail()->X, c.x) << c.snap << " " << c.toX;
        EXPECT_EQ(Mail()->Y, c.y) << c.snap << " " << c.toX;
        EXPECT_EQ(features::PickedItem(), Mail());
        EXPECT_EQ(menu::Model.MenuModified, c.x != 300 || c.y != 160);
        Stop();
    }
}

// The size grip: the bottom right corner follows the pointer, on the grid
// with SNAP, never below the label's size nor past the page area.
TEST_F(EditorScreen, SizeGripSizesTheItem) {
    struct Case {
        bool snap;
        int toX, toY;
        int w, h; // -1: the label's size
    };
    const Case cases[] = {
        {true, 491, 257, 196, 96}, // the corner at 478,248 moved by 13,9
        {false, 491, 257, 193, 99},
        {true, 100, 100, -1, -1},     // not below the label
        {true, 2000, 2000, 339, 258}, // to the page's edges
    };
    for (const Case& c : cases) {
        StartModify({At("press", 478, 248), At("release", c.toX, c.toY)});
        screen::Settings.Snap = c.snap;
        int lw = 0, lh = 0;
        features::LabelSize(*Mail(), lw, lh);
        Dispatch(1);
        EXPECT_EQ(Mail()->X, 300);
        EXPECT_EQ(Mail()->Y, 160);
        EXPECT_EQ(Mail()->Width, c.w < 0 ? lw : c.w) << c.toX;
        EXPECT_EQ(Mail()->Height, c.h < 0 ? lh : c.h) << c.toX;
        EXPECT_TRUE(menu::Model.MenuModified);
        Stop();
    }
}

// The arrow keys move the picked item 8 pixels (to the next grid line with
// SNAP), 1 with Shift; at the edge of the page they beep. Steps of one item
// are one action for undo.
TEST_F(EditorScreen, ArrowKeysMoveThePickedItem) {
    StartModify({"key Right", "key Right", "key Down", "shift down", "key Left", "shift up",
                 "key Up", "key Ctrl-Z"});
    screen::Settings.Snap = true;
    Mail()->X = 301; // off the grid
    Dispatch(1);     // nothing picked: a beep
    EXPECT_EQ(Mail()->X, 301);
    EXPECT_EQ(Beeps(), 1);

    features::PickItem(Mail(), 1);
    Dispatch(3);
    EXPECT_EQ(Mail()->X, 303); // 301 -> 304 (grid), then 1 left
    EXPECT_EQ(Mail()->Y, 168);
    Dispatch(1);
    EXPECT_EQ(Mail()->Y, 160);
    Dispatch(1); // Ctrl-Z: all four steps at once
    EXPECT_EQ(Mail()->X, 301);
    EXPECT_EQ(Mail()->Y, 160);
    EXPECT_EQ(features::PickedItem(), Mail());
    Stop();

    StartModify({"key Left"});
    features::PickItem(Editor(), 1);
    Editor()->X = 0;
    Dispatch(1);
    EXPECT_EQ(Editor()->X, 0);
    EXPECT_EQ(Beeps(), 1);
}

// F8 puts the picked item at the end of its page's list: drawn over the
// others and found first under the pointer.
TEST_F(EditorScreen, F8BringsThePickedItemToTheFront) {
    StartModify({"key F8"});
    Mail()->X = 100; // over Editor, in green
    Mail()->Y = 60;
    Mail()->FillColour = 2;
    features::PickItem(Editor(), 1);
    const auto& l = screen::ScreenLayout;
    EXPECT_EQ(testsupport::Pixel(l.PageX + 110, l.PageY + 112), 2);
    menu::MenuItem* found = nullptr;
    ASSERT_TRUE(menu::ItemAtPointer(l.PageX + 110, l.PageY + 112, found));
    EXPECT_EQ(found->Label.view(), "Mail");
    Dispatch(1);
    ASSERT_TRUE(menu::ItemAtPointer(l.PageX + 110, l.PageY + 112, found));
    EXPECT_EQ(found->Label.view(), "Editor");
    EXPECT_EQ(menu::LastItem(menu::Model.PageItems[1])->Label.view(), "Editor");
    EXPECT_TRUE(menu::Model.MenuModified);
    // The page shows Editor over Mail: its yellow fill where they overlap.
    EXPECT_EQ(testsupport::Pixel(l.PageX + 110, l.PageY + 112), 14);
}

// Two presses on an item in quick succession open its dialog; a press
// that dragged the item does not start a double click.
TEST_F(EditorScreen, DoubleClickEditsTheItem) {
    StartModify({At("click", 350, 200), At("click", 350, 200), "key Esc"});
    Dispatch(2);
    EXPECT_NE(DialogTexts().find("Label:\nMail\n"), std::string::npos);
    Stop();

    StartModify({At("click", 350, 200), "wait 600", At("click", 350, 200), "key Esc"});
    Dispatch(2);
    EXPECT_EQ(DialogTexts().find("Label:\n"), std::string::npos);
    Stop();

    StartModify({At("press", 350, 200), At("release", 370, 200), At("click", 366, 200), "key Esc"});
    screen::Settings.Snap = false;
    Dispatch(2);
    EXPECT_EQ(DialogTexts().find("Label:\n"), std::string::npos);
    EXPECT_EQ(Mail()->X, 320);
}

// Add: the item dialog with the default settings, then the new item follows
// the pointer as an outline until a click drops it; Esc while it is carried
// adds nothing.
TEST_F(EditorScreen, AddPlacesANewItem) {
    StartModify({"type Notes", "key Tab", "type C:\\NOTES", "key Tab", "type NOTES.EXE", "key Tab",
                 "key Tab", "type n", "key Enter", At("move", 100, 300), "snapshot carried.png",
                 At("click", 100, 300)});
    auto& s = screen::Settings;
    s.Snap = false;
    s.DefFillColour = 9;
    s.DefTextColour = 15;
    s.DefLineColour = 4;
    s.DefFontName = "SANS";
    s.DefFontSize = 24;
    s.DefButtonShape = 2;
    s.DefButtonAlign = 0;
    features::AddItem();
    ASSERT_EQ(Count(1), 3);
    const menu::MenuItem* item = menu::LastItem(menu::Model.PageItems[1]);
    EXPECT_EQ(item->Label.view(), "Notes");
    EXPECT_EQ(item->Directory.view(), "C:\\NOTES");
    EXPECT_EQ(item->Command.view(), "NOTES.EXE");
    EXPECT_EQ(item->SpeedKey, 'N');
    EXPECT_EQ(item->Kind, menu::KindProgram);
    EXPECT_EQ(item->Argument, 0);
    EXPECT_EQ(item->FillColour, 9);
    EXPECT_EQ(item->TextColour, 15);
    EXPECT_EQ(item->LineColour, 4);
    EXPECT_EQ(item->FontName.view(), "SANS");
    EXPECT_EQ(item->FontSize, 24);
    EXPECT_EQ(item->Shape, 2);
    EXPECT_EQ(item->Align, 0);
    EXPECT_TRUE(item->Shown);
    int w = 0, h = 0;
    features::LabelSize(*item, w, h);
    EXPECT_EQ(item->Width, w);
    EXPECT_EQ(item->Height, h);
    // Its middle where the pointer dropped it.
    EXPECT_EQ(item->X, 100 - w / 2);
    EXPECT_EQ(item->Y, 300 - h / 2);
    EXPECT_EQ(features::PickedItem(), item);
    EXPECT_TRUE(menu::Model.MenuModified);
    Stop();

    StartModify({"type Notes", "key Enter", "key Right", "key Esc"});
    features::AddItem();
    EXPECT_EQ(Count(1), 2);
    EXPECT_FALSE(menu::Model.MenuModified);
}

// Copy carries a copy (its speed key dropped where the key is taken); PgDn
// while it is carried takes it to the next page. Move by command takes the
// item itself.
TEST_F(EditorScreen, CopyAndMoveToAnotherPage) {
    StartModify({"key PgDn", "key Enter"});
    screen::Settings.Snap = true;
    menu::Model.PageItems[2]->SpeedKey = 'E';
    Editor()->SpeedKey = 'E';
    features::PickItem(Editor(), 1);
    features::CopyItem();
    EXPECT_EQ(session::State.CurrentPage, 2);
    EXPECT_EQ(Count(1), 2);
    ASSERT_EQ(Count(2), 2);
    const menu::MenuItem* copy = menu::Model.PageItems[2]->Next;
    EXPECT_EQ(copy->Label.view(), "Editor");
    EXPECT_EQ(copy->X, 48);
    EXPECT_EQ(copy->Y, 38);
    EXPECT_EQ(copy->SpeedKey, 0); // Chess has E on page 2
    EXPECT_EQ(copy->Width, 180);
    EXPECT_EQ(features::PickedItem(), copy);
    Stop();

    StartModify({"key PgDn", "key PgDn", "key Left", "key Enter"});
    screen::Settings.Snap = true;
    features::PickItem(Mail(), 1);
    features::MoveItem();
    EXPECT_EQ(session::State.CurrentPage, 3);
    EXPECT_EQ(Count(1), 1);
    ASSERT_EQ(Count(3), 2);
    EXPECT_EQ(menu::Model.PageItems[3]->Next->Label.view(), "Mail");
    EXPECT_EQ(menu::Model.PageItems[3]->Next->X, 296);
    EXPECT_EQ(features::PickedItem(), menu::Model.PageItems[3]->Next);
    Stop();

    // Cancelled on another page: back to the page it came from, unchanged.
    StartModify({"key PgDn", "key Esc"});
    features::PickItem(Mail(), 1);
    const std::string before = Menu();
    features::MoveItem();
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_EQ(Menu(), before);
    EXPECT_FALSE(menu::Model.MenuModified);
}

// Size by command: the arrow keys move the bottom right corner.
TEST_F(EditorScreen, SizeByTheArrowKeys) {
    StartModify(
        {"key Right", "key Right", "key Up", "shift down", "key Right", "shift up", "key Enter"});
    screen::Settings.Snap = true;
    features::PickItem(Mail(), 1);
    features::SizeItem();
    EXPECT_EQ(Mail()->Width, 180 + 16 + 1); // 480 -> 488 -> 496, then one pixel
    EXPECT_EQ(Mail()->Height, 90 - 2);      // 250 -> 248
}

// Protect: a password that is set changes only after its old value; one
// that is not set is given at once.
TEST_F(EditorScreen, ProtectAsksForTheOldPassword) {
    struct Case {
        std::string old;
        std::vector<std::string> answer; // to the old password's prompt
        std::string page;
    };
    const Case cases[] = {
        {"", {}, "NEW"},
        {"OLD", {"type old", "key Enter"}, "NEW"},
        {"OLD", {"type WRONG", "key Enter", "key Enter"}, "OLD"}, // the message, then
        {"OLD", {"key Esc", "key Enter"}, "OLD"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> script = {"key Tab", "key Ctrl-End", "type new", "key Enter"};
        script.insert(script.end(), c.answer.begin(), c.answer.end());
        StartModify(script);
        menu::Model.PagePassword[1] = c.old;
        features::EditProtection();
        EXPECT_EQ(menu::Model.PagePassword[1].view(), c.page) << c.old << " " << c.answer.size();
        EXPECT_EQ(menu::Model.MenuModified, c.page != c.old);
        // Nothing typed stays in the dialog.
        for (int i = 1; i <= ui::Dialog.ControlCount; ++i)
            EXPECT_EQ(ui::Dialog.Controls[static_cast<std::size_t>(i)].Text.view().find("NEW"),
                      std::string_view::npos);
        Stop();
    }
}

// Protect with an item picked: its password and protected flag too, and the
// menu's Modify password.
TEST_F(EditorScreen, ProtectSetsTheItemAndTheMenu) {
    StartModify({"type key", "key Tab", "key Tab", "type item", "key Alt-T", "key Enter"});
    features::PickItem(Mail(), 1);
    features::EditProtection();
    EXPECT_EQ(screen::Settings.CommandAccessTable[screen::AccessModify].password.plain.view(),
              "KEY");
    EXPECT_EQ(Mail()->Password.view(), "ITEM");
    EXPECT_EQ(Mail()->Protected, 1);
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_NE(Menu().find("Tessaron-1.07\r\nKEY\r\n"), std::string::npos);
}

// The item dialog changes the item, keeps it on the page, and a page number
// moves it to that page.
TEST_F(EditorScreen, EditChangesTheItem) {
    StartModify({"key Ctrl-End", "type Letters, mail and messages~for everyone", "key Alt-J",
                 "key Tab", "key Tab", "key Tab", "type 3", "key Tab", "type L", "key Alt-F",
                 "key Enter"});
    menu::MenuItem* editor = Editor();
    editor->X = 450; // its label grows past the page's edge
    features::PickItem(Mail(), 1);
    features::PickItem(editor, 1);
    EXPECT_TRUE(features::EditPickedItem());
    EXPECT_EQ(editor->Label.view(), "Letters, mail and messages~for everyone");
    EXPECT_EQ(editor->Kind, menu::KindPageJump);
    EXPECT_EQ(editor->Argument, 3);
    EXPECT_EQ(editor->SpeedKey, 'L');
    EXPECT_EQ(menu::LastItem(menu::Model.PageItems[1]), editor); // brought to the front
    EXPECT_EQ(editor->X + editor->Width, screen::ScreenLayout.PageWidth);
    EXPECT_TRUE(menu::Model.MenuModified);
    Stop();

    StartModify({"key Tab", "key Tab", "key Tab", "key Tab", "key Tab", "key Ctrl-End", "type 41",
                 "key Enter", "key Enter", "key Ctrl-End", "type 2", "key Enter"});
    features::PickItem(Mail(), 1);
    EXPECT_TRUE(features::EditPickedItem());
    EXPECT_EQ(Count(1), 1);
    ASSERT_EQ(Count(2), 2);
    EXPECT_EQ(menu::Model.PageItems[2]->Next->Label.view(), "Mail");
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_EQ(Beeps(), 1); // the message about page 41
}

// Undo puts back each kind of change, the pick included; it keeps ten
// actions; it never clears MenuModified.
TEST_F(EditorScreen, UndoTakesBackEachChange) {
    using Change = void (*)();
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"move", [] { Mail()->X = 8; }},
        {"delete", [] { menu::DisposeItem(1, Mail()); }},
        {"add", [] { menu::AddItemCopy(*Mail()); }},
        {"to page", [] { menu::MoveItemToPage(Mail(), 1, 3); }},
        {"front", [] { menu::BringToFront(Editor()); }},
        {"title", [] { menu::Model.PageTitle[2] = "Other"; }},
        {"page password", [] { menu::Model.PagePassword[3] = "X"; }},
        {"menu password",
         [] { screen::Settings.CommandAccessTable[screen::AccessModify].password.plain = "M"; }},
    };
    for (const auto& c : changes) {
        StartModify();
        features::PickItem(Mail(), 1);
        const std::string before = Menu();
        const std::int32_t items = menu::Model.ItemCount;
        features::RecordUndo();
        c.change();
        features::Editor.Picked = nullptr; // as after a delete
        ASSERT_NE(Menu(), before) << c.name;
        EXPECT_TRUE(features::UndoLast()) << c.name;
        EXPECT_EQ(Menu(), before) << c.name;
        EXPECT_EQ(menu::Model.ItemCount, items) << c.name;
        EXPECT_EQ(features::PickedItem(), Mail()) << c.name;
        EXPECT_TRUE(menu::Model.MenuModified) << c.name;
        Stop();
    }

    StartModify();
    const std::string first = Menu();
    for (int i = 1; i <= features::UndoLevels + 1; ++i) {
        features::RecordUndo();
        Mail()->X = static_cast<std::int16_t>(i);
    }
    for (int i = 0; i < features::UndoLevels; ++i)
        EXPECT_TRUE(features::UndoLast()) << i;
    EXPECT_EQ(Mail()->X, 1); // the oldest action is not kept
    EXPECT_FALSE(features::UndoLast());
    EXPECT_EQ(Beeps(), 1);
    EXPECT_NE(Menu(), first);
}

// Done saves the menu; a menu that cannot be saved shows why and stays in
// modify mode with nothing lost.
TEST_F(EditorScreen, DoneKeepsModifyModeWhenTheMenuCannotBeSaved) {
    StartModify({"key Enter"});
    startup::State.MenuFileName = "C:\\NOWHERE\\MAIN.MNU";
    Mail()->X = 8;
    menu::Model.MenuModified = true;
    startup::RunCommand(screen::CommandDone);
    EXPECT_EQ(screen::Frame.BarMode, screen::BarModify);
    EXPECT_NE(DialogTexts().find("Menu NOT saved: Path does NOT exist."), std::string::npos);
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(Mail()->X, 8);
    Stop();

    StartModify();
    Mail()->X = 8;
    menu::Model.MenuModified = true;
    startup::RunCommand(screen::CommandDone);
    EXPECT_EQ(screen::Frame.BarMode, screen::BarRun);
    EXPECT_FALSE(menu::Model.MenuModified);
    EXPECT_NE(drive.Read("MENU/MAIN.MNU").find("\r\n1 4 14 0 0 0 30 8 160 180 90 "),
              std::string::npos);
}
