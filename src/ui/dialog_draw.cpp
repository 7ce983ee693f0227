// Drawing a dialog: its frame and each kind of control.
#include "common/table.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/text_measure.h"
#include "screen/zoom.h"
#include "ui/dialog.h"

namespace ui {

namespace {

using graph::Black;
using graph::White;
// Character 4 of the display character set: the diamond of a checked box.
constexpr std::string_view CheckMark = "\x04";

std::uint8_t RoleColour(screen::ColourRole role) {
    return screen::Colour(role);
}

// The standing alignment is left horizontally and centred vertically. Each drawing step that
// changes the justification returns to it, so the next control starts from the same state.
void StandingJustify() {
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
}

// The 1-based position of the hot key in the caption, 0 when it has none or
// the caption does not hold it.
int HotKeyPosition(const Control& c) {
    // Finds the first matching character, case-sensitively. For the caption "Cancel", HotKey 'C'
    // gives 1 and HotKey 'c' gives 4.
    if (c.HotKey == '\0') return 0;
    std::size_t at = c.Text.view().find(c.HotKey);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The "_" under the hot key of a caption that starts at x.
void UnderlineHotKey(const Control& c, int x, int y) {
    int p = HotKeyPosition(c);
    if (p == 0) return;
    const int cw = screen::ScreenLayout.CellWidth;
    StandingJustify();
    // The underscore sits 2 pixels below the caption's vertical centre, one pixel left of the
    // character's cell. With CellWidth 8 and position 3, it lands at x + 15.
    graph::OutTextXY(x + (p - 1) * cw - 1, y + c.H / 2 + 2, "_");
}

// The box is two cells wide. With 3D a checked box is drawn pressed, with the diamond centred in
// it. Without 3D the box always stays raised, and a checked box gets a black cross from corner to
// corner, 2 pixels beyond the box on each side.
void DrawCheckBox(const Control& c, int x, int y) {
    const int cw = screen::ScreenLayout.CellWidth;
    auto bx = static_cast<std::int16_t>(x), by = static_cast<std::int16_t>(y);
    if (screen::Settings.Use3D) {
        screen::DrawCommandButton(bx, by, static_cast<std::int16_t>(2 * cw), c.H, "", '\0',
                                  c.State);
        if (c.State)
            screen::DrawButtonLabel(bx, by, static_cast<std::int16_t>(2 * cw - 2), c.H, CheckMark,
                                    '\0', true);
    } else {
        screen::DrawCommandButton(bx, by, static_cast<std::int16_t>(2 * cw), c.H, "", '\0', false);
        if (c.State) {
            graph::SetColor(Black);
            graph::Line(x - 2, y - 2, x + 2 * cw + 1, y + c.H + 1);
            graph::Line(x + 2 * cw + 1, y - 2, x - 2, y + c.H + 1);
        }
    }
}

// The caption right of a check box, with its hot key underlined.
void DrawCheckCaption(const Control& c, int x, int y) {
    const int cw = screen::ScreenLayout.CellWidth;
    graph::SetColor(RoleColour(screen::RoleDialogText));
    StandingJustify();
    // The caption starts three cells right of the box's left edge, one cell past the two-cell box.
    graph::OutTextXY(x + 3 * cw, y + c.H / 2, c.Text.view());
    UnderlineHotKey(c, x + 3 * cw, y);
}

void DrawStaticText(const Control& c, int x, int y) {
    graph::SetColor(RoleColour(screen::RoleDialogText));
    // A Style outside the text justification range falls back to left alignment.
    int justify =
        c.Style >= graph::LeftText && c.Style <= graph::RightText ? c.Style : graph::LeftText;
    graph::SetTextJustify(justify, graph::CenterText);
    if (c.Value == 2) graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
    // Style 1 centres on the dialog's middle, not on the control's own X.
    int tx = c.Style == 1 ? Dialog.DialogX + Dialog.DialogW / 2 : x;
    graph::OutTextXY(tx, y + c.H / 2, c.Text.view());
    UnderlineHotKey(c, x, y);
    // Drops the double size chosen for Value 2, so later controls draw at normal size.
    screen::ResetTextStyle();
}

// The visible part of a one-line field: from its first visible column, as
// many characters as the box shows; stars for a password field.
void DrawEditLineControl(const Control& c, int x, int y) {
    const int cw = screen::ScreenLayout.CellWidth;
    // Works on a copy, so the stars of a password field (Style 3) never reach the control's Text.
    LineText t = c.Text;
    if (c.Style == 3)
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = '*';
    // Aux is the first visible column, from 1. The box holds W / CellWidth - 2 characters. With
    // CellWidth 8, W 160 and Aux 5, up to 18 characters are shown from the fifth on.
    int first = c.Aux < 1 ? 1 : c.Aux;
    int count = c.W / cw - 2;
    std::string_view shown = t.view();
    shown = static_cast<std::size_t>(first - 1) < shown.size()
                ? shown.substr(static_cast<std::size_t>(first - 1))
                : "";
    // A field narrower than two cells shows nothing.
    if (count < 0) count = 0;
    shown = shown.substr(0, static_cast<std::size_t>(count));
    screen::DrawEditBox(static_cast<std::int16_t>(x + 2), static_cast<std::int16_t>(y + 1),
                        static_cast<std::int16_t>(c.W - 5), static_cast<std::int16_t>(c.H - 2),
                        shown);
}

void DrawBarControl(const Control& c, int x, int y) {
    // A bar of no width draws nothing at all.
    if (c.W <= 0) return;
    if (c.Value > 0) {
        // A negative Style draws the filled bar without an outline.
        if (c.Style >= 0) {
            graph::SetColor(c.Style);
            graph::Rectangle(x - 2, y - 2, x + c.W + 1, y + c.H + 1);
        }
        screen::SelectFill(static_cast<std::uint8_t>(c.Aux));
        graph::Bar(x - 1, y - 1, x + c.W, y + c.H);
    } else {
        screen::DrawPanel(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 2),
                          static_cast<std::int16_t>(c.W + 2), static_cast<std::int16_t>(c.H + 2),
                          -1, screen::Settings.Use3D, true, false);
    }
}

// A large character in a sunken panel, white on a black shadow.
void DrawSymbol(const Control& c, int x, int y) {
    screen::DrawPanel(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 3),
                      static_cast<std::int16_t>(c.W + 5), static_cast<std::int16_t>(c.H + 7),
                      screen::TextShadows() ? -1 : 0, screen::Settings.Use3D, true, false);
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    int cx = x + c.W / 2, cy = y + 2 + c.H / 2;
    // The black copy one pixel down and right is drawn first, so the white character on top leaves
    // it as a shadow.
    graph::SetColor(Black);
    graph::OutTextXY(cx + 1, cy + 1, c.Text.view());
    graph::SetColor(White);
    graph::OutTextXY(cx, cy, c.Text.view());
    screen::ResetTextStyle();
}

void DrawChoiceButton(const Control& c, int x, int y) {
    std::int16_t buttons = RoleColour(screen::RoleCommandButtons);
    // A selected choice button is filled with 0 when text shadows are off; otherwise it keeps the
    // button colour.
    std::int16_t fill = c.State && !screen::TextShadows() ? std::int16_t{0} : buttons;
    screen::DrawPanel(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 2),
                      static_cast<std::int16_t>(c.W + 3), static_cast<std::int16_t>(c.H + 3), fill,
                      screen::Settings.Use3D, c.State, false);
    // The label's rectangle is one pixel wider and taller than the panel's.
    screen::DrawButtonLabel(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 2),
                            static_cast<std::int16_t>(c.W + 4), static_cast<std::int16_t>(c.H + 4),
                            c.Text.view(), c.HotKey, c.State);
}

void DrawInfoField(const Control& c, int x, int y) {
    // Any Style but 1 is a read-only box that shows Text.
    if (c.Style != 1) {
        screen::DrawEditBox(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), c.W, c.H,
                            c.Text.view());
        return;
    }
    // As a colour sample, Value > 0 fills a bar with fill Aux. Otherwise a panel is filled with
    // colour Aux, sunken while State is set.
    if (c.Value > 0) {
        screen::SelectFill(static_cast<std::uint8_t>(c.Aux));
        graph::Bar(x + 1, y - 3, x + c.W - 1, y + c.H + 1);
    } else {
        screen::DrawPanel(static_cast<std::int16_t>(x - 3), static_cast<std::int16_t>(y - 3),
                          static_cast<std::int16_t>(c.W + 5), static_cast<std::int16_t>(c.H + 5),
                          c.Aux, screen::Settings.Use3D, c.State, false);
    }
    std::uint8_t editBox = RoleColour(screen::RoleDialogEditBox);
    // The text is white on an Aux panel whose colour differs from the edit box colour, and in edit
    // text colour otherwise.
    bool white = c.Value == 0 && c.Aux != editBox;
    graph::SetColor(white ? White : RoleColour(screen::RoleDialogEditText));
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    graph::OutTextXY(x + c.W / 2 - 1, y + c.H / 2, c.Text.view());
}

// A colour swatch; the selected one is sunken (with 3D) and shows its colour
// to the edge, the others sit raised on the dialog with a border of button
// colour round their colour.
void DrawSwatch(const Control& c, int x, int y) {
    std::int16_t buttons = RoleColour(screen::RoleCommandButtons);
    auto colour = static_cast<std::uint8_t>(c.Aux);
    if (!c.State) {
        // Clearing the larger outer rectangle to the dialog colour first removes the sunken frame
        // this swatch had while it was selected.
        screen::SelectFill(RoleColour(screen::RoleDialogInterior));
        graph::Bar(x - 2, y - 2, x + c.W + 1, y + c.H + 1);
        screen::DrawPanel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                          static_cast<std::int16_t>(c.W - 1), static_cast<std::int16_t>(c.H - 1),
                          buttons, screen::Settings.Use3D, false, false);
        screen::SelectFill(colour);
        graph::Bar(x + 2, y + 2, x + c.W - 3, y + c.H - 3);
    } else {
        // The sunken look comes only with 3D; without it the selected swatch is a larger flat
        // panel.
        screen::DrawPanel(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 2),
                          static_cast<std::int16_t>(c.W + 3), static_cast<std::int16_t>(c.H + 3),
                          buttons, screen::Settings.Use3D, screen::Settings.Use3D, false);
        screen::SelectFill(colour);
        graph::Bar(x, y, x + c.W - 1, y + c.H - 1);
    }
}

// The lines of the multi-line field in an empty edit box.
void DrawMemo(const Control& c, int x, int y) {
    const auto& l = screen::ScreenLayout;
    screen::DrawEditBox(static_cast<std::int16_t>(x + 2), static_cast<std::int16_t>(y + 1),
                        static_cast<std::int16_t>(c.W - 5), static_cast<std::int16_t>(c.H - 2), "");
    graph::SetColor(RoleColour(screen::RoleDialogEditText));
    int pitch = l.CellHeight + 3;
    // Rows are CellHeight + 3 pixels apart, after one CellHeight of margin, and are capped at
    // MemoLineCount. With CellHeight 8 and H 40, (40 - 8) / 11 gives 2 rows. PlaceCursorAtPointer
    // uses the same pitch and row formula, so a press lands on the line drawn there.
    int rows = (c.H - l.CellHeight) / pitch;
    if (rows > MemoLineCount) rows = MemoLineCount;
    for (int j = 1; j <= rows; ++j)
        graph::OutTextXY(x + l.CellWidth, y + pitch * j - 3, At(Dialog.MemoLines, j).view());
}

// A file list control opens its window when first drawn (Value 0) and draws
// it again afterwards; the pointer shows while the window fills. Either way
// it becomes kind 13 (its group for SelectedInGroup) and the dialog holds a
// list.
void DrawFileListControl(Control& c, int x, int y) {
    // Value 0 means no window is open yet. The hook's answer becomes Value, so later draws only
    // redraw that window. While the answer is 0, or the hook is null, every draw tries to open it
    // again.
    if (c.Value == 0) {
        screen::MouseShow();
        if (FileListControlHook != nullptr)
            c.Value =
                FileListControlHook(c, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        screen::MouseHide();
    } else if (FileListDrawHook != nullptr) {
        FileListDrawHook(c.Value);
    }
    // Kinds 14 and 15 turn into 13 here. DialogStep looks for file lists only under kind 13.
    c.ControlKind = CtlFileList;
    Dialog.DialogHasList = true;
}

// Draws control n by its kind; a check box without its caption.
void DrawControlBody(std::uint8_t n) {
    Control& c = Dialog.Controls[n];
    // Control positions are kept relative to the dialog; here they become screen pixels.
    int x = Dialog.DialogX + c.X, y = Dialog.DialogY + c.Y;
    auto bx = static_cast<std::int16_t>(x), by = static_cast<std::int16_t>(y);
    switch (c.ControlKind) {
    case CtlPushButton:
    case CtlOptionButton:
    case CtlOptionButton2:
        screen::DrawCommandButton(bx, by, c.W, c.H, c.Text.view(), c.HotKey, c.State);
        break;
    case CtlCheckBox:
        DrawCheckBox(c, x, y);
        break;
    case CtlStaticText:
        DrawStaticText(c, x, y);
        break;
    case CtlEditLine:
        DrawEditLineControl(c, x, y);
        break;
    case CtlBar:
        DrawBarControl(c, x, y);
        break;
    case CtlSymbol:
        DrawSymbol(c, x, y);
        break;
    case CtlChoiceButton:
        DrawChoiceButton(c, x, y);
        break;
    case CtlInfoField:
        DrawInfoField(c, x, y);
        break;
    case CtlSwatch:
    case CtlSwatch2:
    case CtlSwatch3:
        DrawSwatch(c, x, y);
        break;
    case CtlFileList:
    case CtlFileListNew:
    case CtlFileListMulti:
        DrawFileListControl(c, x, y);
        break;
    case CtlMemo:
        DrawMemo(c, x, y);
        break;
    default:
        break;
    }
}

// The frame: with 3D a black outline round a raised panel of the dialog's
// colour with a sunken edge inside; without, a bordered box with three more
// rectangles in the border colour.
void DrawDialogFrame() {
    // With 3D the frame reaches 7 pixels outside the inner rectangle. BeginDialog's region to
    // restore starts 8 pixels out so that closing repaints it.
    std::uint8_t interior = RoleColour(screen::RoleDialogInterior);
    int x = Dialog.DialogX, y = Dialog.DialogY, w = Dialog.DialogW, h = Dialog.DialogH;
    if (screen::Settings.Use3D) {
        graph::SetColor(Black);
        graph::Rectangle(x - 7, y - 7, x + w + 7, y + h + 7);
        screen::DrawPanel(static_cast<std::int16_t>(x - 6), static_cast<std::int16_t>(y - 6),
                          static_cast<std::int16_t>(w + 12), static_cast<std::int16_t>(h + 12),
                          interior, true, false, false);
        screen::DrawPanel(Dialog.DialogX, Dialog.DialogY, Dialog.DialogW, Dialog.DialogH, -1, true,
                          true, false);
    } else {
        std::uint8_t border = RoleColour(screen::RoleDialogBorder);
        screen::DrawBox(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 2),
                        static_cast<std::int16_t>(x + w + 2), static_cast<std::int16_t>(y + h + 2),
                        interior, border);
        graph::SetColor(border);
        // Offsets 3 and 1 lie in the border round the dialog, while offset -1 lies one pixel
        // inside the inner rectangle.
        for (int d : {3, 1, -1})
            graph::Rectangle(x - d, y - d, x + w + d, y + h + d);
    }
}

} // namespace

void DrawControl(std::uint8_t number, bool state) {
    Control& c = Dialog.Controls[number];
    // State is stored for every kind, but only the kinds in the list below are redrawn. A check
    // box redraws its box alone, since its caption does not change with State.
    c.State = state;
    switch (c.ControlKind) {
    case CtlPushButton:
    case CtlOptionButton:
    case CtlOptionButton2:
    case CtlCheckBox:
    case CtlChoiceButton:
    case CtlSwatch:
    case CtlSwatch2:
    case CtlSwatch3:
        break;
    default:
        return;
    }
    screen::MouseHide();
    DrawControlBody(number);
    StandingJustify();
    screen::MouseShow();
}

void DrawDialog(std::string_view prompt, bool full) {
    screen::MouseHide();
    // In a full draw the zoom runs first, then the prompt, then the frame, so the controls are
    // drawn on top of the finished frame.
    if (full) {
        screen::ZoomOpen(Dialog.DialogX, Dialog.DialogY, Dialog.DialogW, Dialog.DialogH, true);
        if (!prompt.empty()) ShowPrompt(prompt, true);
        DrawDialogFrame();
    }
    for (int i = 1; i <= Dialog.ControlCount; ++i) {
        Control& c = At(Dialog.Controls, i);
        // A partial draw takes only controls marked Dirty. AddControl marks each new control, so a
        // partial draw after adding controls draws just those.
        if (!full && !c.Dirty) continue;
        auto n = static_cast<std::uint8_t>(i);
        DrawControlBody(n);
        if (c.ControlKind == CtlCheckBox)
            DrawCheckCaption(c, Dialog.DialogX + c.X, Dialog.DialogY + c.Y);
        StandingJustify();
        c.Dirty = false;
    }
    // DrawWatch runs after the controls, so whatever it draws lies over them.
    if (Dialog.DrawWatch) Dialog.DrawWatch();
    // A dialog counts as open only once drawn. Before that, CloseDialog does nothing and
    // BeginDialog starts a fresh region to restore.
    Dialog.DialogOpen = true;
    screen::SetPointerShape(screen::ArrowPointer);
    screen::MouseShow();
}

} // namespace ui
