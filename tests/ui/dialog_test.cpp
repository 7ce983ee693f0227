// Dialogs: placement and the region to restore, controls in cells, groups,
// the hit test by press and by key, running by key and mouse, closing.
#include "dialog_fixture.h"

#include "common/table.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/clock_tick.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

using namespace dlgtest;

namespace {

class Dialog : public DialogTest {
  protected:
    // Points the current event at a screen pixel, as a left press there.
    static void PressAt(int x, int y) {
        ui::Event.EventX = static_cast<std::int16_t>(x);
        ui::Event.EventY = static_cast<std::int16_t>(y);
    }
    static void KeyIs(std::uint8_t code, bool shift = false) {
        ui::Event.EventKeyCode = code;
        ui::Event.EventKeyExtended = false;
        ui::Event.EventShift = shift;
    }
    // The screen point of a control's pixel (dx, dy).
    static int Sx(int n, int dx = 0) {
        return ui::Dialog.DialogX + At(ui::Dialog.Controls, n).X + dx;
    }
    static int Sy(int n, int dy = 0) {
        return ui::Dialog.DialogY + At(ui::Dialog.Controls, n).Y + dy;
    }
};

} // namespace

// --- Placement and the region to restore --------------------------------------------------

TEST_F(Dialog, CentredInThePageAreaWithAMarginToRestore) {
    Start();
    ui::BeginDialog(0, 30, 10);
    EXPECT_EQ(ui::Dialog.DialogW, 240);
    EXPECT_EQ(ui::Dialog.DialogH, 80);
    EXPECT_EQ(ui::Dialog.DialogX, 0 + 639 / 2 - 120);
    EXPECT_EQ(ui::Dialog.DialogY, 42 + 418 / 2 - 40);
    EXPECT_EQ(ui::Dialog.RestoreX, ui::Dialog.DialogX - 8);
    EXPECT_EQ(ui::Dialog.RestoreY, ui::Dialog.DialogY - 8);
    EXPECT_EQ(ui::Dialog.RestoreW, 240 + 15);
    EXPECT_EQ(ui::Dialog.RestoreH, 80 + 15);
}

// 58 cells (464 pixels) centred would end at row 483, below the screen: the
// dialog goes up to row 3; 57 cells end at 479 and stay centred.
TEST_F(Dialog, TallDialogIsPushedUpToRow3) {
    Start();
    ui::BeginDialog(0, 20, 57);
    EXPECT_EQ(ui::Dialog.DialogY, 251 - 228);
    ui::BeginDialog(0, 20, 58);
    EXPECT_EQ(ui::Dialog.DialogY, 3);
    EXPECT_EQ(ui::Dialog.RestoreY, -5);
    EXPECT_GT(ui::Dialog.RestoreH, screen::ScreenLayout.PageHeight);
}

// A second dialog begun over an open one restores the region of both.
TEST_F(Dialog, SecondDialogRestoresBoth) {
    Start();
    ui::BeginDialog(0, 60, 6);
    ui::DrawDialog("", true);
    std::int16_t x = ui::Dialog.RestoreX, y = ui::Dialog.RestoreY, w = ui::Dialog.RestoreW,
                 h = ui::Dialog.RestoreH;
    ui::BeginDialog(0, 20, 30);
    EXPECT_EQ(ui::Dialog.RestoreX, x);                      // the wide one's left
    EXPECT_EQ(ui::Dialog.RestoreW, w);                      // and right
    EXPECT_EQ(ui::Dialog.RestoreY, ui::Dialog.DialogY - 8); // the tall one's top
    EXPECT_EQ(ui::Dialog.RestoreY + ui::Dialog.RestoreH,
              ui::Dialog.DialogY + ui::Dialog.DialogH + 7);
    EXPECT_LT(ui::Dialog.RestoreY, y);
    EXPECT_GT(ui::Dialog.RestoreH, h);
}

// Closing repaints the page under the dialog exactly as it was; a tall one
// that covered the bars takes the frame along. Nothing happens when no
// dialog is open.
TEST_F(Dialog, ClosingRepaintsPageAndFrame) {
    Start();
    std::vector<std::uint8_t> before = Screen();
    ui::CloseDialog();
    EXPECT_TRUE(ScreenEquals(before, "close_without_dialog"));

    ui::BeginDialog(0, 40, 58);
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .Style = 1, .Y = 2, .H = 1, .Text = "A tall dialog"});
    ui::DrawDialog("Tall", true);
    EXPECT_EQ(Pixel(ui::Dialog.DialogX + 10, 10), screen::Colour(screen::RoleDialogInterior));
    EXPECT_TRUE(screen::Frame.StatusTextShown);
    SaveScreen("tall_dialog");
    ui::CloseDialog();
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(screen::Frame.StatusText.empty());
    EXPECT_TRUE(ScreenEquals(before, "tall_dialog_closed"));
    EXPECT_EQ(screen::PointerHideCount(), 0);
}

// --- Controls ------------------------------------------------------------------------------

TEST_F(Dialog, ControlsAreGivenInCellsAndKeptInPixels) {
    Start();
    ui::BeginDialog(0, 40, 20);
    EXPECT_EQ(
        ui::AddControl(
            {.Kind = ui::CtlEditLine, .Aux = 1, .X = 2, .Y = 3, .W = 20, .H = 2, .Text = "hello"}),
        1);
    EXPECT_EQ(ui::AddControl({.Kind = ui::CtlSwatch, .Aux = 4, .X = 2, .Y = 6, .W = 3, .H = 2}), 2);
    const ui::Control& e = ui::Dialog.Controls[1];
    EXPECT_EQ(e.X, 16);
    EXPECT_EQ(e.Y, 24);
    EXPECT_EQ(e.W, 160);
    EXPECT_EQ(e.H, 16);
    EXPECT_EQ(e.CursorCol, 5);
    EXPECT_EQ(e.CursorRow, 1);
    EXPECT_TRUE(e.Dirty);
    EXPECT_EQ(ui::Dialog.Controls[2].H, 20); // swatches are 4 pixels taller
}

// The table holds 75 controls; a 76th is refused rather than written past it.
TEST_F(Dialog, SeventySixthControlIsNotAdded) {
    Start();
    ui::BeginDialog(0, 40, 20);
    for (int i = 1; i <= ui::MaxControls; ++i)
        ASSERT_EQ(ui::AddControl({.Kind = ui::CtlBar, .W = 1, .H = 1}), i);
    EXPECT_EQ(
        ui::AddControl({.Kind = ui::CtlPushButton, .W = 1, .H = 1, .Text = "x", .ActivateKey = 13}),
        0);
    EXPECT_EQ(ui::Dialog.ControlCount, ui::MaxControls);
    EXPECT_EQ(ui::Dialog.Controls[ui::MaxControls].ControlKind, ui::CtlBar);
}

// A check box's caption is underlined at its hot key only when it has one.
TEST_F(Dialog, CheckBoxCaptionUnderline) {
    Start();
    ui::BeginDialog(0, 40, 10);
    ui::AddControl({.Kind = ui::CtlCheckBox,
                    .X = 2,
                    .Y = 2,
                    .W = 2,
                    .H = 2,
                    .Text = "Sound",
                    .State = true,
                    .ActivateKey = 'S',
                    .HotKey = 'o'});
    ui::AddControl({.Kind = ui::CtlCheckBox, .X = 2, .Y = 5, .W = 2, .H = 2, .Text = "Sound"});
    ui::DrawDialog("", true);
    SaveScreen("check_boxes");
    int text = screen::Colour(screen::RoleDialogText);
    // The underscore sits 2 pixels below the caption's centre line, under the
    // second letter ("o", cell 2 of the caption starting 3 cells right).
    auto underline = [&](int n) {
        int y =
            Sy(n, At(ui::Dialog.Controls, n).H / 2 + 2) + 3; // the underscore row of the 8x8 glyph
        int x0 = Sx(n, 3 * 8 + 8 - 1);
        return CountColour(x0, y - 1, x0 + 7, y + 1, text);
    };
    EXPECT_GE(underline(1), 7);
    EXPECT_EQ(underline(2), 0);
}

// --- Groups and the hit test ----------------------------------------------------------------

TEST_F(Dialog, SelectedInGroupIsTheHighestSelectedOrNone) {
    Start();
    ui::BeginDialog(0, 40, 10);
    ui::AddControl({.Kind = ui::CtlOptionButton, .X = 2, .Y = 2, .W = 6, .H = 2, .Text = "A"});
    ui::AddControl({.Kind = ui::CtlOptionButton, .X = 10, .Y = 2, .W = 6, .H = 2, .Text = "B"});
    ui::AddControl({.Kind = ui::CtlOptionButton2,
                    .X = 18,
                    .Y = 2,
                    .W = 6,
                    .H = 2,
                    .Text = "C",
                    .State = true});
    EXPECT_EQ(ui::SelectedInGroup(ui::CtlOptionButton), 0);
    EXPECT_EQ(ui::SelectedInGroup(ui::CtlOptionButton2), 3);
    ui::Dialog.Controls[1].State = ui::Dialog.Controls[2].State = true;
    EXPECT_EQ(ui::SelectedInGroup(ui::CtlOptionButton), 2);
}

// Presses: the higher number wins where controls overlap; the widened edges
// count; outside the dialog a beep and nothing.
TEST_F(Dialog, PressHitsTheHighestOverlappingControl) {
    Start();
    ui::BeginDialog(0, 40, 12);
    ui::AddControl({.Kind = ui::CtlCheckBox, .X = 2, .Y = 2, .W = 10, .H = 4});
    ui::AddControl({.Kind = ui::CtlCheckBox, .X = 6, .Y = 4, .W = 10, .H = 4});
    ui::DrawDialog("", true);
    Beeps();

    PressAt(Sx(2, 4), Sy(2, 4)); // inside both
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 2);
    EXPECT_TRUE(ui::Dialog.Controls[2].State);
    EXPECT_FALSE(ui::Dialog.Controls[1].State);

    PressAt(Sx(1, 2), Sy(1, 2)); // only the first
    EXPECT_EQ(ui::DialogHitTest(ui::EvRightDown), 1);
    EXPECT_TRUE(ui::Dialog.Controls[1].State);

    PressAt(Sx(1, -2), Sy(1, -2)); // the widened corner
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 1);
    PressAt(Sx(1, -3), Sy(1, 0));
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 0);
    EXPECT_EQ(Beeps(), 0);

    PressAt(ui::Dialog.DialogX + ui::Dialog.DialogW,
            ui::Dialog.DialogY + 10); // just right of the dialog
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(ui::DialogHitTest(ui::EvMoved), 0); // no press, no candidate
}

// Keys: letters are matched upper-cased; a key no control claims changes
// nothing; a code of 0 claims no control without an activation key.
TEST_F(Dialog, KeyActivatesTheControlWithThatKey) {
    Start();
    ui::BeginDialog(0, 40, 12);
    ui::AddControl({.Kind = ui::CtlCheckBox,
                    .X = 2,
                    .Y = 2,
                    .W = 2,
                    .H = 2,
                    .Text = "Grid",
                    .ActivateKey = 'G',
                    .HotKey = 'G'});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = 5, .H = 1, .Text = "label"});
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = 2,
                    .Y = 8,
                    .W = 10,
                    .H = 2,
                    .Text = "OK",
                    .ActivateKey = ui::KeyEnter});
    ui::DrawDialog("", true);
    KeyIs('g');
    EXPECT_EQ(ui::DialogHitTest(ui::EvKey), 1);
    EXPECT_EQ(ui::Event.EventKeyCode, 'G');
    EXPECT_TRUE(ui::Dialog.Controls[1].State);
    KeyIs('q');
    EXPECT_EQ(ui::DialogHitTest(ui::EvKey), 0);
    KeyIs(0);
    EXPECT_EQ(ui::DialogHitTest(ui::EvKey), 0);
    EXPECT_FALSE(ui::Dialog.Controls[3].State);
    KeyIs(ui::KeyEnter);
    EXPECT_EQ(ui::DialogHitTest(ui::EvKey), 3);
    EXPECT_TRUE(ui::Dialog.Controls[3].State); // drawn pressed
}

// Swatches 5, 6, 7 with 7 selected: any of their keys steps on to 5
// (wrapping), with Shift back to 6. A press selects the one pressed.
TEST_F(Dialog, SwatchKeysStepThroughTheGroup) {
    Start();
    ui::BeginDialog(0, 40, 12);
    for (int i = 1; i <= 4; ++i)
        ui::AddControl({.Kind = ui::CtlBar, .X = 1, .Y = 1, .W = 1, .H = 1});
    for (int i = 0; i < 3; ++i)
        ui::AddControl({.Kind = ui::CtlSwatch,
                        .Aux = static_cast<std::int16_t>(9 + i),
                        .X = static_cast<std::int16_t>(2 + 4 * i),
                        .Y = 6,
                        .W = 3,
                        .H = 2,
                        .State = i == 2,
                        .ActivateKey = static_cast<std::uint8_t>('A' + i)});
    ui::DrawDialog("", true);

    struct Case {
        bool shift;
        std::uint8_t key;
        int expected;
    };
    for (Case c : {Case{false, 'c', 5}, Case{false, 'a', 6}, Case{false, 'b', 7},
                   Case{false, 'a', 5}, Case{true, 'a', 7}, Case{true, 'c', 6}}) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << (c.shift ? " with Shift" : ""));
        KeyIs(c.key, c.shift);
        EXPECT_EQ(ui::DialogHitTest(ui::EvKey), c.expected);
        EXPECT_EQ(ui::SelectedInGroup(ui::CtlSwatch), c.expected);
        for (int n = 5; n <= 7; ++n)
            EXPECT_EQ(At(ui::Dialog.Controls, n).State, n == c.expected);
    }
    // From 7 with Shift: 6; the selected one is drawn sunken in its colour.
    ui::Dialog.Controls[5].State = ui::Dialog.Controls[6].State = false;
    ui::Dialog.Controls[7].State = true;
    KeyIs('a', true);
    EXPECT_EQ(ui::DialogHitTest(ui::EvKey), 6);
    EXPECT_EQ(Pixel(Sx(6, 0), Sy(6, 0)), 10);
    EXPECT_EQ(Pixel(Sx(7, 1), Sy(7, 1)), screen::Colour(screen::RoleCommandButtons));

    PressAt(Sx(5, 5), Sy(5, 5));
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 5);
    EXPECT_EQ(ui::SelectedInGroup(ui::CtlSwatch), 5);
}

// An option whose Aux is -1 is answered as chosen, but the group keeps its
// selection; a choice button selects itself and ends the dialog.
TEST_F(Dialog, OptionThatCannotBeSelected) {
    Start();
    ui::BeginDialog(0, 40, 12);
    ui::AddControl({.Kind = ui::CtlOptionButton,
                    .X = 2,
                    .Y = 2,
                    .W = 8,
                    .H = 2,
                    .Text = "One",
                    .State = true,
                    .ActivateKey = '1'});
    ui::AddControl({.Kind = ui::CtlOptionButton,
                    .Aux = -1,
                    .X = 12,
                    .Y = 2,
                    .W = 8,
                    .H = 2,
                    .Text = "Two",
                    .ActivateKey = '2'});
    ui::AddControl({.Kind = ui::CtlChoiceButton,
                    .X = 2,
                    .Y = 6,
                    .W = 8,
                    .H = 2,
                    .Text = "Three",
                    .ActivateKey = '3'});
    ui::DrawDialog("", true);
    ui::DialogRun run;
    KeyIs('2');
    ui::DialogStep(run, ui::EvKey);
    EXPECT_EQ(run.Chosen, 2);
    EXPECT_FALSE(run.Done);
    EXPECT_TRUE(ui::Dialog.Controls[1].State);
    EXPECT_FALSE(ui::Dialog.Controls[2].State);
    KeyIs('3');
    ui::DialogStep(run, ui::EvKey);
    EXPECT_EQ(run.Chosen, 3);
    EXPECT_TRUE(run.Done);
    EXPECT_TRUE(ui::Dialog.Controls[3].State);
}

// A press on a text entry control marks the hit and puts its cursor there,
// never past the end of its text; a memo's line too.
TEST_F(Dialog, PressOnTextEntryPlacesTheCursor) {
    Start();
    ui::BeginDialog(0, 50, 16);
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Aux = 1,
                    .X = 2,
                    .Y = 2,
                    .W = 30,
                    .H = 2,
                    .Text = "hello world"});
    ui::AddControl({.Kind = ui::CtlMemo, .Value = 20, .Aux = 1, .X = 2, .Y = 6, .W = 30, .H = 6});
    ui::Dialog.MemoLines[1] = "first";
    ui::Dialog.MemoLines[2] = "second line";
    ui::DrawDialog("", true);

    KeyIs(0);
    PressAt(Sx(1, 8 + 3 * 8 + 2), Sy(1, 5)); // on the 4th character
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 1);
    EXPECT_EQ(ui::Event.EventKeyCode, ui::TextEntryHitMark);
    EXPECT_EQ(ui::Dialog.Controls[1].CursorCol, 3);
    PressAt(Sx(1, 28 * 8), Sy(1, 5)); // far right of the text
    ui::DialogHitTest(ui::EvLeftDown);
    EXPECT_EQ(ui::Dialog.Controls[1].CursorCol, 11);

    PressAt(Sx(2, 8 + 9 * 8), Sy(2, 11 + 5)); // line 2, 10th column
    EXPECT_EQ(ui::DialogHitTest(ui::EvLeftDown), 2);
    EXPECT_EQ(ui::Dialog.Controls[2].CursorRow, 2);
    EXPECT_EQ(ui::Dialog.Controls[2].CursorCol, 9);
    PressAt(Sx(2, 8 + 9 * 8), Sy(2, 11 * 3 + 5)); // line 3: empty
    ui::DialogHitTest(ui::EvLeftDown);
    EXPECT_EQ(ui::Dialog.Controls[2].CursorRow, 3);
    EXPECT_EQ(ui::Dialog.Controls[2].CursorCol, 0);
}

// --- Running ------------------------------------------------------------------------------

// Enter reaches the push button whose activation key it is; keys that no
// control claims, and presses on a static text, leave the dialog running.
TEST_F(Dialog, EnterEndsTheDialogWithThePushButton) {
    Point label = CellCentre(30, 10, 2, 2, 10, 1);
    Start({"key x", "key F3", Click(label), "key Enter"});
    ui::BeginDialog(0, 30, 10);
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .X = 2, .Y = 2, .W = 10, .H = 1, .Text = "Some text"});
    ui::AddControl({.Kind = ui::CtlCheckBox,
                    .X = 2,
                    .Y = 4,
                    .W = 2,
                    .H = 2,
                    .Text = "Box",
                    .ActivateKey = 'B'});
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = 8,
                    .Y = 7,
                    .W = 12,
                    .H = 2,
                    .Text = "ENTER=Go",
                    .ActivateKey = ui::KeyEnter});
    Beeps();
    EXPECT_EQ(ui::RunDialog("Testing", true), 3);
    EXPECT_FALSE(ui::Dialog.Controls[2].State);
    EXPECT_TRUE(ui::Dialog.Controls[3].State);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(ui::Dialog.DialogOpen);
    EXPECT_EQ(screen::Frame.StatusText.view(), "Testing");
}

// A partial draw redraws only the controls marked dirty: a progress bar
// that grows shows at once, the rest is left as it is.
TEST_F(Dialog, PartialDrawOnlyDirtyControls) {
    Start();
    ui::BeginDialog(0, 40, 8);
    ui::AddControl({.Kind = ui::CtlBar, .X = 2, .Y = 2, .W = 36, .H = 2});
    std::uint8_t bar = ui::AddControl(
        {.Kind = ui::CtlBar, .Value = 1, .Aux = 4, .Style = -1, .X = 2, .Y = 2, .H = 2});
    ui::DrawDialog("", true);
    ui::Dialog.Controls[bar].W = 100;
    ui::Dialog.Controls[bar].Dirty = true;
    std::vector<std::uint8_t> before = Screen();
    ui::DrawDialog("", false);
    EXPECT_EQ(CountColour(Sx(bar, -1), Sy(bar, -1), Sx(bar, 100), Sy(bar, 16), 4), 102 * 18);
    // Outside the bar nothing changed.
    std::vector<std::uint8_t> after = Screen();
    int changedOutside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bool inBar =
                x >= Sx(bar, -1) && x <= Sx(bar, 100) && y >= Sy(bar, -1) && y <= Sy(bar, 16);
            auto i = static_cast<std::size_t>(y * 640 + x);
            changedOutside += !inBar && after[i] != before[i];
        }
    EXPECT_EQ(changedOutside, 0);
}

// Every kind of control, with and without the 3D look, for the eye.
TEST_F(Dialog, EveryControlKindSnapshot) {
    for (bool use3D : {true, false}) {
        Start();
        screen::Settings.Use3D = use3D;
        ui::BeginDialog(0, 70, 30);
        ui::AddControl({.Kind = ui::CtlStaticText,
                        .Value = 2,
                        .Style = 1,
                        .Y = 1,
                        .H = 2,
                        .Text = "Every control"});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 2,
                        .Y = 5,
                        .W = 10,
                        .H = 2,
                        .Text = "Push",
                        .ActivateKey = 'P',
                        .HotKey = 'P'});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 14,
                        .Y = 5,
                        .W = 10,
                        .H = 2,
                        .Text = "Pressed",
                        .State = true});
        ui::AddControl({.Kind = ui::CtlOptionButton,
                        .X = 26,
                        .Y = 5,
                        .W = 8,
                        .H = 2,
                        .Text = "Opt A",
                        .State = true,
                        .HotKey = 'A'});
        ui::AddControl({.Kind = ui::CtlOptionButton,
                        .X = 36,
                        .Y = 5,
                        .W = 8,
                        .H = 2,
                        .Text = "Opt B",
                        .HotKey = 'B'});
        ui::AddControl({.Kind = ui::CtlCheckBox,
                        .X = 46,
                        .Y = 5,
                        .W = 2,
                        .H = 2,
                        .Text = "Checked",
                        .State = true,
                        .HotKey = 'C'});
        ui::AddControl({.Kind = ui::CtlCheckBox, .X = 58, .Y = 5, .W = 2, .H = 2, .Text = "Not"});
        ui::AddControl({.Kind = ui::CtlEditLine,
                        .Aux = 1,
                        .X = 2,
                        .Y = 9,
                        .W = 30,
                        .H = 2,
                        .Text = "An edit line"});
        ui::AddControl({.Kind = ui::CtlEditLine,
                        .Aux = 1,
                        .Style = 3,
                        .X = 34,
                        .Y = 9,
                        .W = 20,
                        .H = 2,
                        .Text = "SECRET"});
        ui::AddControl({.Kind = ui::CtlBar, .X = 2, .Y = 13, .W = 30, .H = 2});
        ui::AddControl(
            {.Kind = ui::CtlBar, .Value = 1, .Aux = 4, .X = 2, .Y = 13, .W = 12, .H = 2});
        ui::AddControl({.Kind = ui::CtlSymbol, .X = 34, .Y = 12, .W = 4, .H = 3, .Text = "!"});
        ui::AddControl({.Kind = ui::CtlChoiceButton,
                        .X = 42,
                        .Y = 13,
                        .W = 8,
                        .H = 2,
                        .Text = "Choice",
                        .State = true,
                        .HotKey = 'h'});
        ui::AddControl(
            {.Kind = ui::CtlChoiceButton, .X = 52, .Y = 13, .W = 8, .H = 2, .Text = "Other"});
        ui::AddControl({.Kind = ui::CtlInfoField,
                        .Aux = 5,
                        .Style = 1,
                        .X = 2,
                        .Y = 17,
                        .W = 10,
                        .H = 2,
                        .Text = "Sample"});
        ui::AddControl({.Kind = ui::CtlInfoField,
                        .Value = 1,
                        .Aux = 14,
                        .Style = 1,
                        .X = 14,
                        .Y = 17,
                        .W = 10,
                        .H = 2,
                        .Text = "Plain"});
        ui::AddControl(
            {.Kind = ui::CtlInfoField, .X = 26, .Y = 17, .W = 16, .H = 2, .Text = "read only"});
        for (int i = 0; i < 4; ++i)
            ui::AddControl({.Kind = ui::CtlSwatch,
                            .Aux = static_cast<std::int16_t>(9 + i),
                            .X = static_cast<std::int16_t>(44 + 4 * i),
                            .Y = 17,
                            .W = 3,
                            .H = 2,
                            .State = i == 1});
        std::uint8_t memo = ui::AddControl(
            {.Kind = ui::CtlMemo, .Value = 20, .Aux = 1, .X = 2, .Y = 21, .W = 30, .H = 6});
        ui::Dialog.MemoLines[1] = "A memo of";
        ui::Dialog.MemoLines[2] = "three lines";
        ui::Dialog.MemoLines[3] = "of text";
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .Style = 2, .X = 68, .Y = 22, .H = 1, .Text = "Right"});
        ui::AddControl({.Kind = ui::CtlStaticText,
                        .X = 40,
                        .Y = 24,
                        .H = 1,
                        .Text = "Hot key",
                        .HotKey = 'k'});
        ui::DrawDialog("Every control", true);
        EXPECT_EQ(ui::Dialog.Controls[memo].ControlKind, ui::CtlMemo);
        SaveScreen(use3D ? "every_control_3d" : "every_control_flat");
        EXPECT_EQ(screen::PointerHideCount(), 0);
        Stop();
    }
}

// A file list control opens no window yet, but marks the dialog as holding
// a list; an entry chosen in its list area ends the dialog with it, except
// in a window of text lines. Other parts of the window end nothing.
TEST_F(Dialog, FileListChoiceEndsTheDialog) {
    Start();
    for (std::int16_t style : std::initializer_list<std::int16_t>{0, 2}) {
        ui::BeginDialog(0, 40, 20);
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 2,
                        .Y = 16,
                        .W = 10,
                        .H = 2,
                        .Text = "OK",
                        .ActivateKey = ui::KeyEnter});
        std::uint8_t list = ui::AddControl({.Kind = ui::CtlFileListNew,
                                            .Style = style,
                                            .X = 2,
                                            .Y = 2,
                                            .W = 30,
                                            .H = 12,
                                            .Text = "C:\\*.*",
                                            .State = true});
        EXPECT_FALSE(ui::Dialog.DialogHasList);
        ui::DrawDialog("", true);
        EXPECT_TRUE(ui::Dialog.DialogHasList);
        EXPECT_EQ(ui::Dialog.Controls[list].ControlKind, ui::CtlFileList);
        ui::DialogRun run;
        run.Detail = 3;
        ui::DialogStep(run, ui::EvListAction);
        EXPECT_FALSE(run.Done);
        run.Detail = 7;
        ui::DialogStep(run, ui::EvListAction);
        EXPECT_EQ(run.Done, style == 0) << style;
        EXPECT_EQ(run.Chosen, style == 0 ? list : 0) << style;
        ui::CloseDialog();
    }
}

// The event loop and the page drawing see the dialog through their hooks:
// whether it is open, the page painted over it, the region it restores.
TEST_F(Dialog, HooksOfEventsAndPage) {
    Start();
    ASSERT_NE(ui::DialogOpenHook, nullptr);
    EXPECT_FALSE(ui::DialogOpenHook());
    ui::BeginDialog(0, 20, 10);
    ui::DrawDialog("", true);
    EXPECT_TRUE(ui::DialogOpenHook());
    ui::DialogRestoreRegionHook(1, 2, 3, 4);
    EXPECT_EQ(ui::Dialog.RestoreX, 1);
    EXPECT_EQ(ui::Dialog.RestoreH, 4);
    ui::SwitchPage(1, false);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_FALSE(ui::DialogOpenHook());
    ASSERT_NE(ui::DialogRedrawHook, nullptr);
}

// The owner of a dialog follows it while it runs: the step watch sees every
// event the dialog took, in the loop without a text field and in the text
// entry's, with the control a press chose and a key typed into a field; the
// draw watch runs after each drawing. A new dialog starts without either.
TEST_F(Dialog, OwnerFollowsTheRunningDialog) {
    struct Seen {
        std::uint8_t event, chosen, key;
        std::string text;
    };
    static std::vector<Seen> seen;
    static int drawn = 0;
    seen.clear();
    drawn = 0;
    // Releases and moves reach the watch too where the dialog takes them.
    auto watchStep = [](ui::DialogRun& run) {
        if (run.Event == ui::EvLeftDown || run.Event == ui::EvKey)
            seen.push_back(
                {run.Event, run.Chosen, ui::Event.EventKeyCode, ui::Dialog.Controls[2].Text.str()});
    };
    auto watchDraw = [] { ++drawn; };
    auto build = [&](std::uint8_t focus) {
        ui::BeginDialog(focus, 30, 12);
        EXPECT_EQ(ui::Dialog.StepWatch, nullptr);
        EXPECT_EQ(ui::Dialog.DrawWatch, nullptr);
        ui::AddControl({.Kind = ui::CtlSwatch, .Aux = 4, .X = 2, .Y = 2, .W = 3, .H = 2});
        ui::AddControl(
            {.Kind = ui::CtlEditLine, .Value = 5, .Aux = 1, .X = 8, .Y = 2, .W = 8, .H = 2});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 8,
                        .Y = 7,
                        .W = 12,
                        .H = 2,
                        .Text = "ENTER=Go",
                        .ActivateKey = ui::KeyEnter});
        ui::Dialog.StepWatch = watchStep;
        ui::Dialog.DrawWatch = watchDraw;
    };
    const std::string swatch = Click(CellCentre(30, 12, 2, 2, 3, 2));
    for (std::uint8_t focus : std::initializer_list<std::uint8_t>{0, 2}) {
        SCOPED_TRACE(::testing::Message() << "focus " << int(focus));
        seen.clear();
        drawn = 0;
        Start({swatch, "type 7", "key Enter"});
        build(focus);
        EXPECT_EQ(ui::RunDialog("", true), 3);
        EXPECT_EQ(drawn, 1);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].event, ui::EvLeftDown);
        EXPECT_EQ(seen[0].chosen, 1);
        EXPECT_EQ(seen[1].event, ui::EvKey);
        // Typed into the field only when it has the keyboard, which takes
        // the key; otherwise the key is left for the owner.
        EXPECT_EQ(seen[1].key, focus == 2 ? 0 : '7');
        EXPECT_EQ(seen[1].text, focus == 2 ? "7" : "");
        EXPECT_EQ(seen[2].chosen, 3);
        ui::DrawDialog("", false);
        EXPECT_EQ(drawn, 2);
        ui::BeginDialog(0, 10, 5);
        EXPECT_EQ(ui::Dialog.StepWatch, nullptr);
        EXPECT_EQ(ui::Dialog.DrawWatch, nullptr);
        Stop();
    }
}
