// The item dialog (texts, kind, page, speed key, password) and its look dialog
// (font, size, alignment, shape, colours), both with a preview of the item as
// the page will draw it.
//
// The item dialog keeps the keyboard in its text fields (Tab moves between
// them); its choices answer to Alt and a letter, F2 opens the look dialog, and
// the preview follows the label as it is typed. The look dialog has no text
// field: it runs its own loop, so that the preview follows every choice.
//
// Both dialogs have the same size and place: one covers the other wholly, and
// the item dialog is built again from its values when the look dialog or a
// message box has replaced it.
#include <algorithm>
#include <charconv>
#include <string>

#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/text_measure.h"
#include "startup/keys.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

// --- Shared by both dialogs ------------------------------------------------------------

// Cells; 42 rows fit the 350 lines of the smallest colour screens.
constexpr std::int16_t DialogWidth = 76, DialogHeight = 42;
// The preview panel in cells: two cells in, rows 27 to 35, 72 cells wide. It sits below the item
// dialog's last field row (23) and above ButtonRow, and below the look dialog's last swatch row
// (22). DrawPreview turns these into pixels with the layout's cell size.
constexpr std::int16_t PreviewX = 2, PreviewY = 27, PreviewW = 72, PreviewH = 9;
constexpr std::int16_t ButtonRow = 38;

// Style codes given to AddField. Free texts take AnyCharacter, the page fields NumberCharacters,
// the password PasswordCharacters and the speed key SpeedKeyCharacters.
constexpr std::int16_t AnyCharacter = 0, NumberCharacters = 1, PasswordCharacters = 3,
                       SpeedKeyCharacters = 4;

// Narrows with no range check. Every caller passes cell positions, sizes or small indices, which
// fit in 16 bits.
std::int16_t S16(int v) {
    return static_cast<std::int16_t>(v);
}

// A caption two rows high. Unlike AddChoice it sets HotKey but no ActivateKey, so the caption can
// mark a letter without answering to a key itself.
std::uint8_t AddText(int x, int y, std::string_view text, char hotKey = '\0') {
    return ui::AddControl({.Kind = ui::CtlStaticText,
                           .X = S16(x),
                           .Y = S16(y),
                           .H = 2,
                           .Text = text,
                           .HotKey = hotKey});
}

// Value carries the most characters the field holds, and W only its visible width in cells. For
// example, the speed key field is 5 cells wide but holds 1 character. Aux is 1 for every field
// built here.
std::uint8_t AddField(int x, int y, int w, std::size_t length, std::int16_t style,
                      std::string_view text) {
    return ui::AddControl({.Kind = ui::CtlEditLine,
                           .Value = S16(static_cast<int>(length)),
                           .Aux = 1,
                           .Style = style,
                           .X = S16(x),
                           .Y = S16(y),
                           .W = S16(w),
                           .H = 2,
                           .Text = text});
}

// key is the key that presses the button, such as KeyEnter for OK. y defaults to ButtonRow, so
// only the look dialog's - and + buttons give another row.
std::uint8_t AddButton(int x, int w, std::string_view text, std::uint8_t key, int y = ButtonRow) {
    return ui::AddControl({.Kind = ui::CtlPushButton,
                           .X = S16(x),
                           .Y = S16(y),
                           .W = S16(w),
                           .H = 2,
                           .Text = text,
                           .ActivateKey = key});
}

// A choice answering to Alt and its letter, which the caption underlines.
std::uint8_t AddChoice(std::uint8_t kind, int x, int y, int w, std::string_view text, char hotKey,
                       bool state) {
    // A check box answers to a press on its caption too.
    if (kind == ui::CtlCheckBox) w = 3 + static_cast<int>(text.size());
    // For a check box the width passed is replaced. "Pause after the commands" has 24 characters,
    // so w becomes 27. ActivateKey is Alt with the upper-case letter, while HotKey keeps the
    // letter as given ('u') so the caption marks it.
    return ui::AddControl({.Kind = kind,
                           .X = S16(x),
                           .Y = S16(y),
                           .W = S16(w),
                           .H = 2,
                           .Text = text,
                           .State = state,
                           .ActivateKey = ui::AltKey(UpperChar(hotKey)),
                           .HotKey = hotKey});
}

// n must be an index returned by AddControl for the dialog now built; the text is the control's
// live contents.
std::string_view FieldText(std::uint8_t n) {
    return ui::Dialog.Controls[n].Text.view();
}

bool Checked(std::uint8_t n) {
    return ui::Dialog.Controls[n].State;
}

// The item as the page draws it, in the middle of a sunken panel of the
// page's colour, cut at the panel's edges.
void DrawPreview(const menu::MenuItem& look) {
    // The panel reaches 2 pixels outside the viewport, and the item is centred in it. With 8-pixel
    // cells the panel is 576 wide, so an item 100 wide starts at (576-100)/2 = 238. Shown is
    // forced on and FitItemSize recomputes the size, so a hidden item still previews at its drawn
    // size.
    const auto& l = screen::ScreenLayout;
    const int x = ui::Dialog.DialogX + PreviewX * l.CellWidth;
    const int y = ui::Dialog.DialogY + PreviewY * l.CellHeight;
    const int w = PreviewW * l.CellWidth, h = PreviewH * l.CellHeight;
    menu::MenuItem shown = look;
    shown.Shown = true;
    menu::FitItemSize(shown);
    screen::MouseHide();
    screen::DrawPanel(S16(x - 2), S16(y - 2), S16(w + 3), S16(h + 3),
                      screen::Colour(screen::RoleMenuBackground), screen::Settings.Use3D, true,
                      false);
    // Clipping cuts an item larger than the panel at its edges; the offsets given to DrawItem are
    // relative to this viewport.
    graph::SetViewPort(x, y, x + w - 1, y + h - 1, graph::ClipOn);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    ui::DrawItem(shown, S16((w - shown.Width) / 2), S16((h - shown.Height) / 2), false);
    // Justification, text style and the page viewport are put back after drawing, so drawing that
    // follows is not left in the preview's settings.
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    screen::ResetTextStyle();
    screen::SetPageViewport(false);
    screen::MouseShow();
}

// --- The look dialog --------------------------------------------------------------------

constexpr std::string_view LookPrompt =
    "N: font  +/-: size  A: align  S: shape  F, L, T: colours  ENTER=Ok  ESC=Cancel";
// An alignment's index here is the value stored in Align: BuildLookDialog selects button
// look.Align and ReadLook stores the selected index.
constexpr std::array<std::string_view, 3> AlignNames = {"Left", "Centre", "Right"};
constexpr int ShapeCount = 5;
constexpr int ColourCount = 16;
constexpr int ShapeRow = 10, SwatchRow = 14;
// Shape buttons stand at cells 10, 23, 36, 49 and 62. DrawShapeSamples draws each sample in the
// gap to a button's right.
constexpr int ShapeSlot = 13; // cells from one shape button to the next

// Index of the first control of each group. Each group's controls are added one after another, so
// member i is first + i, which SelectedIndex and StepGroup rely on.
struct LookControls {
    std::uint8_t font = 0, size = 0, minus = 0, plus = 0, align = 0, shape = 0, ok = 0, cancel = 0;
    std::array<std::uint8_t, 3> swatches{}; // fill, line, text: the first of each group
};

void BuildLookDialog(const menu::MenuItem& look, LookControls& c) {
    ui::BeginDialog(0, DialogWidth, DialogHeight);
    const int font = FontIndex(look.FontName.view());
    for (int i = 0; i < static_cast<int>(FontNames.size()); ++i) {
        std::uint8_t n = ui::AddControl({.Kind = ui::CtlOptionButton,
                                         .X = S16(2 + 8 * i),
                                         .Y = 2,
                                         .W = 6,
                                         .H = 2,
                                         .Text = FontNames[static_cast<std::size_t>(i)],
                                         .State = i == font});
        if (i == 0) c.font = n;
    }
    AddText(2, 6, "Size");
    c.size = ui::AddControl({.Kind = ui::CtlInfoField,
                             .X = 8,
                             .Y = 6,
                             .W = 5,
                             .H = 2,
                             .Text = std::to_string(look.FontSize)});
    c.minus = AddButton(15, 3, "-", '-', 6);
    c.plus = AddButton(20, 3, "+", '+', 6);
    // Alignment buttons go left to right at x = 30, 39 and 49: each width plus a two-cell gap.
    const int widths[] = {7, 8, 7};
    for (int i = 0, x = 30; i < 3; x += widths[i] + 2, ++i) {
        std::uint8_t n = ui::AddControl({.Kind = ui::CtlOptionButton2,
                                         .X = S16(x),
                                         .Y = 6,
                                         .W = S16(widths[i]),
                                         .H = 2,
                                         .Text = AlignNames[static_cast<std::size_t>(i)],
                                         .State = i == look.Align});
        if (i == 0) c.align = n;
    }
    AddText(2, ShapeRow, "Shape", 'S');
    for (int i = 0; i < ShapeCount; ++i) {
        const char digit = static_cast<char>('0' + i);
        // Each shape button is captioned and pressed by its digit, so the key 3 picks shape 3; the
        // S key in LookDialog steps through them instead.
        std::uint8_t n = ui::AddControl({.Kind = ui::CtlChoiceButton,
                                         .X = S16(10 + ShapeSlot * i),
                                         .Y = ShapeRow,
                                         .W = 3,
                                         .H = 2,
                                         .Text = std::string_view(&digit, 1),
                                         .State = i == look.Shape,
                                         .ActivateKey = static_cast<std::uint8_t>(digit)});
        if (i == 0) c.shape = n;
    }
    const std::array<std::string_view, 3> rows = {"Fill", "Line", "Text"};
    const std::array<std::uint8_t, 3> colours = {look.FillColour, look.LineColour, look.TextColour};
    // Rows Fill, Line and Text lie at rows 14, 18 and 22, and every swatch of a row answers to the
    // row's first letter. Kind CtlSwatch + r makes three separate groups, and Aux holds the colour
    // number 0 to 15.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = SwatchRow + 4 * static_cast<int>(r);
        const char key = rows[r][0];
        AddText(2, y, rows[r], key);
        for (int i = 0; i < ColourCount; ++i) {
            std::uint8_t n = ui::AddControl({.Kind = static_cast<std::uint8_t>(ui::CtlSwatch + r),
                                             .Aux = S16(i),
                                             .X = S16(10 + 4 * i),
                                             .Y = S16(y),
                                             .W = 3,
                                             .H = 2,
                                             .State = i == colours[r],
                                             .ActivateKey = static_cast<std::uint8_t>(key)});
            if (i == 0) c.swatches[r] = n;
        }
    }
    c.ok = AddButton(24, 11, "ENTER=Ok", ui::KeyEnter);
    c.cancel = AddButton(41, 12, "ESC=Cancel", ui::KeyEsc);
}

// The member of a group of count controls from first that is selected.
int SelectedIndex(std::uint8_t first, std::uint8_t kind, int count) {
    // The selected control's offset from first; anything outside 0..count-1 (such as no member
    // selected) counts as the first member.
    const int n = ui::SelectedInGroup(kind) - first;
    return n >= 0 && n < count ? n : 0;
}

// The next member of the group (with Shift the one before), round.
void StepGroup(std::uint8_t first, std::uint8_t kind, int count) {
    const int at = SelectedIndex(first, kind, count);
    // Adding count-1 modulo count steps back one. With count 3, Shift at 0 gives (0+2)%3 = 2, and
    // a plain step at 2 gives 0.
    const int next = (at + (ui::Event.EventShift ? count - 1 : 1)) % count;
    ui::SelectInGroup(static_cast<std::uint8_t>(first + next), kind);
}

void ReadLook(const LookControls& c, menu::MenuItem& look) {
    // ReadLook fills every look field but FontSize, which LookDialog keeps itself because the size
    // is shown as text, not as a group.
    look.FontName =
        FontNames[static_cast<std::size_t>(SelectedIndex(c.font, ui::CtlOptionButton, 9))];
    look.Align = static_cast<std::uint8_t>(SelectedIndex(c.align, ui::CtlOptionButton2, 3));
    look.Shape = static_cast<std::uint8_t>(SelectedIndex(c.shape, ui::CtlChoiceButton, ShapeCount));
    std::array<std::uint8_t*, 3> colours = {&look.FillColour, &look.LineColour, &look.TextColour};
    for (std::size_t r = 0; r < colours.size(); ++r) {
        const auto kind = static_cast<std::uint8_t>(ui::CtlSwatch + r);
        *colours[r] = static_cast<std::uint8_t>(SelectedIndex(c.swatches[r], kind, ColourCount));
    }
}

// A small sample of each shape in the item's colours beside its button.
void DrawShapeSamples(const LookControls& c, const menu::MenuItem& look) {
    // Each sample's area is first cleared with the dialog's interior colour, so a sample in new
    // colours does not lie over the old one. The sample has no label and fills 7 cells less 2
    // pixels.
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    for (int i = 0; i < ShapeCount; ++i) {
        const ui::Control& b = ui::Dialog.Controls[static_cast<std::size_t>(c.shape + i)];
        const int x = ui::Dialog.DialogX + b.X + b.W + l.CellWidth;
        const int y = ui::Dialog.DialogY + b.Y - 2;
        screen::SelectFill(screen::Colour(screen::RoleDialogInterior));
        graph::Bar(x - 1, y - 1, x + 7 * l.CellWidth + 1, y + b.H + 5);
        menu::MenuItem sample = look;
        sample.Shape = static_cast<std::uint8_t>(i);
        sample.Label.clear();
        sample.Width = S16(7 * l.CellWidth - 2);
        sample.Height = S16(b.H + 2);
        ui::DrawItem(sample, S16(x), S16(y), false);
    }
    screen::MouseShow();
}

// Compares only the look fields; label, texts and position play no part.
bool SameLook(const menu::MenuItem& a, const menu::MenuItem& b) {
    return a.FontName.view() == b.FontName.view() && a.FontSize == b.FontSize &&
           a.Align == b.Align && a.Shape == b.Shape && a.FillColour == b.FillColour &&
           a.LineColour == b.LineColour && a.TextColour == b.TextColour;
}

// The look of the item: true with look changed on OK.
bool LookDialog(menu::MenuItem& look) {
    // All changes go to work; look is written only on OK, so Cancel leaves the caller's item as it
    // was. Each idle timeout repaints the samples and the preview.
    LookControls c;
    BuildLookDialog(look, c);
    menu::MenuItem work = look;
    ui::DrawDialog(LookPrompt, true);
    DrawShapeSamples(c, work);
    DrawPreview(work);
    for (;;) {
        ui::DialogRun run;
        run.Event = ui::GetEvent(run.Detail);
        if (run.Event == ui::EvIdleTimeout) {
            DrawShapeSamples(c, work);
            DrawPreview(work);
            continue;
        }
        const char key = UpperChar(static_cast<char>(ui::Event.EventKeyCode));
        // N, A and S step the font, alignment and shape groups here, and never reach DialogStep;
        // every other event goes to DialogStep, which sets run.Chosen.
        if (run.Event == ui::EvKey && key == 'N')
            StepGroup(c.font, ui::CtlOptionButton, static_cast<int>(FontNames.size()));
        else if (run.Event == ui::EvKey && key == 'A')
            StepGroup(c.align, ui::CtlOptionButton2, 3);
        else if (run.Event == ui::EvKey && key == 'S')
            StepGroup(c.shape, ui::CtlChoiceButton, ShapeCount);
        else
            ui::DialogStep(run, run.Event);

        // FontSize is already in work from the +/- presses; ReadLook adds the group choices.
        if (run.Chosen == c.ok) {
            ReadLook(c, work);
            look = work;
            return true;
        }
        if (run.Chosen == c.cancel) return false;
        // next starts from work, so a +/- press changes only its FontSize before ReadLook fills in
        // the groups. Because SameLook compares FontSize too, a size step redraws the preview.
        menu::MenuItem next = work;
        if (run.Chosen == c.minus || run.Chosen == c.plus) {
            // "LITT" is scaled by tenths, the other fonts by thirtieths.
            const int step = EqualNoCase(work.FontName.view(), "LITT") ? 1 : 2;
            // With size 10, + gives 12 (or 11 for LITT). The clamp holds the range 1 to 250: size
            // 1 with - gives -1, which becomes 1.
            const int size =
                std::clamp(work.FontSize + (run.Chosen == c.plus ? step : -step), 1, 250);
            next.FontSize = static_cast<std::uint8_t>(size);
            // The pressed button is drawn up again, and the size field is marked Dirty for the
            // DrawDialog call that follows.
            ui::DrawControl(run.Chosen, false);
            ui::Dialog.Controls[c.size].Text = std::to_string(size);
            ui::Dialog.Controls[c.size].Dirty = true;
            ui::DrawDialog("", false);
        }
        ReadLook(c, next);
        if (!SameLook(next, work)) {
            // The samples use the item's colours but their own shape and no label, so only a
            // colour change redraws them; the preview is redrawn for any change.
            const bool colours = next.FillColour != work.FillColour ||
                                 next.LineColour != work.LineColour ||
                                 next.TextColour != work.TextColour;
            work = next;
            if (colours) DrawShapeSamples(c, work);
            DrawPreview(work);
        }
    }
}

// --- The item dialog --------------------------------------------------------------------

constexpr std::string_view ItemPrompt =
    "TAB: next field  ALT+letter: choices  F2: font, colours  ENTER=Ok  ESC=Cancel";

// kind is the first of the three kind buttons; the other two are reached by offset and are not
// stored.
struct ItemControls {
    std::uint8_t label = 0, kind = 0, directory = 0, command = 0, pause = 0, target = 0,
                 previous = 0, speedKey = 0, page = 0, front = 0, password = 0, isProtected = 0,
                 ok = 0, cancel = 0, look = 0;
};

// Any kind but a program or a page jump maps to ChoiceLabel. For a page jump, Argument 5 gives
// target "5" and Argument -1 gives previous checked with an empty target; other arguments leave
// both empty. front is not set here.
ItemFields FormOf(const menu::MenuItem& item, const ItemChoice& choice) {
    ItemFields f;
    f.item = item;
    f.kind = item.Kind == menu::KindProgram    ? ChoiceProgram
             : item.Kind == menu::KindPageJump ? ChoicePageJump
                                               : ChoiceLabel;
    f.pause = item.Kind == menu::KindProgram && item.Argument == 1;
    if (item.Kind == menu::KindPageJump && item.Argument >= 1 && item.Argument <= menu::PageCount)
        f.target = std::to_string(item.Argument);
    f.previous = item.Kind == menu::KindPageJump && item.Argument == -1;
    const char key = static_cast<char>(item.SpeedKey);
    if (IsSpeedKey(key)) f.speedKey = std::string_view(&key, 1);
    f.page = std::to_string(choice.Page);
    f.password = item.Password;
    f.isProtected = item.Protected == 1;
    return f;
}

// focus is a control index given to BeginDialog, which ItemDialog keeps from run to run. The page
// fields take 2 characters, enough for any number up to 99.
void BuildItemDialog(const ItemFields& f, ItemControls& c, std::uint8_t focus) {
    ui::BeginDialog(focus, DialogWidth, DialogHeight);
    AddText(2, 2, "Label:");
    c.label = AddField(14, 2, 60, ItemText::Capacity, AnyCharacter, f.item.Label.view());
    AddText(2, 5, "Kind:");
    c.kind = AddChoice(ui::CtlOptionButton, 14, 5, 11, "Program", 'P', f.kind == ChoiceProgram);
    AddChoice(ui::CtlOptionButton, 28, 5, 13, "Page jump", 'J', f.kind == ChoicePageJump);
    AddChoice(ui::CtlOptionButton, 44, 5, 14, "Label only", 'L', f.kind == ChoiceLabel);
    AddText(2, 8, "Directory:");
    c.directory = AddField(14, 8, 60, ItemText::Capacity, AnyCharacter, f.item.Directory.view());
    AddText(2, 11, "Commands:");
    c.command = AddField(14, 11, 60, ItemText::Capacity, AnyCharacter, f.item.Command.view());
    c.pause = AddChoice(ui::CtlCheckBox, 14, 14, 2, "Pause after the commands", 'u', f.pause);
    AddText(2, 17, "Goes to page:");
    c.target = AddField(16, 17, 6, 2, NumberCharacters, f.target.view());
    c.previous =
        AddChoice(ui::CtlCheckBox, 25, 17, 2, "or back to the page shown before", 'b', f.previous);
    AddText(2, 20, "Speed key:");
    c.speedKey = AddField(14, 20, 5, 1, SpeedKeyCharacters, f.speedKey.view());
    AddText(22, 20, "On page:");
    c.page = AddField(31, 20, 6, 2, NumberCharacters, f.page.view());
    c.front = AddChoice(ui::CtlCheckBox, 41, 20, 2, "Bring to the front", 'f', f.front);
    AddText(2, 23, "Password:");
    c.password =
        AddField(14, 23, 16, PasswordText::Capacity, PasswordCharacters, f.password.view());
    c.isProtected = AddChoice(ui::CtlCheckBox, 33, 23, 2, "Protected: asked before starting", 't',
                              f.isProtected);
    c.ok = AddButton(2, 11, "ENTER=Ok", ui::KeyEnter);
    c.cancel = AddButton(15, 12, "ESC=Cancel", ui::KeyEsc);
    c.look = AddButton(50, 24, "F2=Font, shape, colours", ui::FKey(2));
}

// The text entry's change hook: the preview follows the label and the speed
// key (shown before the label with SPEEDKEYS on) as they are typed.
void FollowTyping() {
    // The hook takes no arguments, so it works from the preview item and field indices that
    // ItemDialog stores in Editor before running. It redraws only when the label or speed key
    // differ from the last preview, so typing in other fields draws nothing.
    auto& g = Editor;
    menu::MenuItem next = g.Preview;
    next.Label = FieldText(g.PreviewLabelField);
    std::string_view key = FieldText(g.PreviewSpeedKeyField);
    // Upper-cased as TakeForm stores it, so the preview shows the key the item will keep.
    next.SpeedKey = key.empty() ? 0 : static_cast<std::uint8_t>(UpperChar(key[0]));
    if (next.Label.view() == g.Preview.Label.view() && next.SpeedKey == g.Preview.SpeedKey) return;
    g.Preview = next;
    DrawPreview(next);
}

void ReadItemDialog(const ItemControls& c, ItemFields& f) {
    f.item.Label = FieldText(c.label);
    // The offset from the first kind button is the choice number, which relies on the buttons
    // being added in the order of the Choice values; an offset out of range counts as
    // ChoiceProgram.
    const int kind = ui::SelectedInGroup(ui::CtlOptionButton) - c.kind;
    f.kind = static_cast<std::uint8_t>(kind >= 0 && kind <= ChoiceLabel ? kind : ChoiceProgram);
    f.item.Directory = FieldText(c.directory);
    f.item.Command = FieldText(c.command);
    f.pause = Checked(c.pause);
    f.target = FieldText(c.target);
    f.previous = Checked(c.previous);
    f.speedKey = FieldText(c.speedKey);
    f.page = FieldText(c.page);
    f.front = Checked(c.front);
    f.password = FieldText(c.password);
    f.isProtected = Checked(c.isProtected);
}

// The item record from the form.
void TakeForm(const ItemFields& f, const menu::MenuItem& before, menu::MenuItem& work) {
    // work starts from f.item, which carries the texts and the look from the look dialog.
    work = f.item;
    switch (f.kind) {
    case ChoiceProgram:
        work.Kind = menu::KindProgram;
        // An argument that already meant "no pause" is kept as it was.
        if (!(before.Kind == menu::KindProgram && f.pause == (before.Argument == 1)))
            work.Argument = f.pause ? 1 : 0;
        break;
    case ChoicePageJump: {
        work.Kind = menu::KindPageJump;
        int target = -1;
        // With previous checked, target stays -1, the value FormOf reads as "back". Otherwise
        // CheckItemFields has already accepted the number.
        if (!f.previous) ParseNumber(f.target.view(), target);
        work.Argument = static_cast<std::int16_t>(target);
        break;
    }
    default:
        // Any kind but a program or a page jump only flashes.
        if (before.Kind == menu::KindProgram || before.Kind == menu::KindPageJump) work.Kind = 0;
        break;
    }
    work.SpeedKey = f.speedKey.empty() ? 0 : static_cast<std::uint8_t>(UpperChar(f.speedKey[0]));
    work.Password = f.password;
    work.Protected = f.isProtected ? 1 : 0;
}

} // namespace

// Spaces at either end are dropped and the rest must be a whole number. " 12 " gives 12; "12a", ""
// and a value beyond int give false. from_chars accepts a leading '-', so "-3" gives -3 and
// callers check the range.
bool ParseNumber(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The page is checked first because the speed key check needs it. original is passed to
// SpeedKeyUser, so the item being edited does not count as taking its own key. On failure, message
// holds the text to show.
bool CheckItemFields(const ItemFields& f, const menu::MenuItem* original, int& page,
                     PromptText& message) {
    if (!ParseNumber(f.page.view(), page) || page < 1 || page > menu::PageCount) {
        message = "The item's page must be a number from 1 to 40.";
        return false;
    }
    int target = 0;
    if (f.kind == ChoicePageJump && !f.previous &&
        (!ParseNumber(f.target.view(), target) || target < 1 || target > menu::PageCount)) {
        message = "The page to go to must be a number from 1 to 40.";
        return false;
    }
    if (!f.speedKey.empty()) {
        const char key = UpperChar(f.speedKey[0]);
        if (!IsSpeedKey(key)) {
            message = "That character cannot be a speed key.";
            return false;
        }
        if (SpeedKeyUser(page, static_cast<std::uint8_t>(key), original) != nullptr) {
            message = "Speed key ";
            message += key;
            message += " is taken by another item of page " + std::to_string(page) + ".";
            return false;
        }
    }
    return true;
}

// Each pass rebuilds the dialog from f, because the look dialog or a message box has covered it.
// The fields are read before the choice is acted on, so text typed before F2 or an error survives.
// work and choice change only when OK passes every check.
bool ItemDialog(menu::MenuItem& work, ItemChoice& choice, const menu::MenuItem* original) {
    ItemFields f = FormOf(work, choice);
    std::uint8_t focus = 2; // the label
    for (;;) {
        ItemControls c;
        BuildItemDialog(f, c, focus);
        Editor.Preview = f.item;
        Editor.PreviewLabelField = c.label;
        Editor.PreviewSpeedKeyField = c.speedKey;
        ui::Dialog.ChangeHook = FollowTyping;
        ui::DrawDialog(ItemPrompt, true);
        DrawPreview(f.item);
        const std::uint8_t chosen = ui::RunDialog(ItemPrompt, false);
        // Cleared before the look dialog or any message box runs, so FollowTyping never reads
        // field indices of another dialog.
        ui::Dialog.ChangeHook = nullptr;
        ReadItemDialog(c, f);
        focus = ui::Dialog.FocusControl;
        if (chosen == c.cancel) return false;
        if (chosen == c.look) {
            // The look dialog's result is not needed: on Cancel it leaves f.item as it was.
            LookDialog(f.item);
            continue;
        }
        int page = 0;
        PromptText message;
        if (!CheckItemFields(f, original, page, message)) {
            ui::ShowMessage(message);
            continue;
        }
        // FitLabelToPage may alter f.item and fill message; the message is shown, but the item is
        // still taken.
        if (FitLabelToPage(f.item, message)) ui::ShowMessage(message);
        // When the password may not change, the form goes back to the old one, since TakeForm
        // copies f.password into the item.
        if (original != nullptr &&
            !MayChangePassword("the item", original->Password.view(), f.password.view())) {
            f.password = original->Password;
            ui::ShowMessage("The item's password was NOT changed.");
        }
        const menu::MenuItem before = work;
        TakeForm(f, before, work);
        choice.Page = page;
        choice.Front = f.front;
        return true;
    }
}

} // namespace features
