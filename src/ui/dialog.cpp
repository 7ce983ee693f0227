// Dialog state, building, running and closing, groups, hit testing and the
// prompt lines. The drawing of the frame and of each control kind is in
// dialog_draw.cpp.
#include "ui/dialog.h"

#include "common/table.h"
#include "platform/speaker/speaker.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/sounds.h"
#include "screen/zoom.h"
#include "ui/clock_tick.h"
#include "ui/events.h"
#include "ui/page_render.h"
#include "ui/text_entry.h"

namespace ui {

std::int16_t (*FileListControlHook)(const Control&, std::int16_t, std::int16_t) = nullptr;
void (*FileListDrawHook)(std::int16_t) = nullptr;

DialogState Dialog;

void ResetDialog() {
    Dialog = DialogState{};
}

namespace {

// The pressed button stays visible this long before the dialog returns.
constexpr std::uint16_t ChosenDelayMs = 50;

// The window of a file list control that only shows text lines; choosing a
// line in it does not end the dialog.
constexpr std::int16_t FileListTextStyle = 2;

bool IsSwatch(std::uint8_t kind) {
    return kind >= CtlSwatch && kind <= CtlSwatch3;
}

bool IsPress(std::uint8_t event) {
    return event == EvLeftDown || event == EvRightDown || event == EvMenuBar;
}

// The control under the current pointer position: the highest number whose
// rectangle, 2 pixels wider on the left and top and 1 on the right and
// bottom, holds it. A press outside the dialog beeps and hits nothing.
std::uint8_t ControlAtPointer() {
    std::int16_t px = Event.EventX, py = Event.EventY;
    if (px < Dialog.DialogX || px >= Dialog.DialogX + Dialog.DialogW || py < Dialog.DialogY ||
        py >= Dialog.DialogY + Dialog.DialogH) {
        screen::Beep();
        return 0;
    }
    std::uint8_t hit = 0;
    for (int i = 1; i <= Dialog.ControlCount; ++i) {
        const Control& c = At(Dialog.Controls, i);
        int x = Dialog.DialogX + c.X, y = Dialog.DialogY + c.Y;
        if (px >= x - 2 && px <= x + c.W + 1 && py >= y - 2 && py <= y + c.H + 1)
            hit = static_cast<std::uint8_t>(i);
    }
    return hit;
}

// The highest-numbered control activated by the key code; 0 matches none.
std::uint8_t ControlForKey(std::uint8_t code) {
    if (code == 0) return 0;
    std::uint8_t hit = 0;
    for (int i = 1; i <= Dialog.ControlCount; ++i)
        if (At(Dialog.Controls, i).ActivateKey == code) hit = static_cast<std::uint8_t>(i);
    return hit;
}

// A key on a swatch group steps from the selected member to the next one,
// wrapping to the lowest member; with Shift to the one before, wrapping to
// the highest.
std::uint8_t StepInGroup(std::uint8_t kind) {
    int from = SelectedInGroup(kind);
    int lowest = 0, highest = 0;
    for (int i = 1; i <= Dialog.ControlCount; ++i)
        if (At(Dialog.Controls, i).ControlKind == kind) {
            if (lowest == 0) lowest = i;
            highest = i;
        }
    if (!Event.EventShift) {
        int next = from + 1;
        if (next <= Dialog.ControlCount && At(Dialog.Controls, next).ControlKind == kind)
            return static_cast<std::uint8_t>(next);
        return static_cast<std::uint8_t>(lowest);
    }
    int before = from - 1;
    if (from > 1 && At(Dialog.Controls, before).ControlKind == kind)
        return static_cast<std::uint8_t>(before);
    return static_cast<std::uint8_t>(highest);
}

// A press on a text entry control puts its cursor at the pressed place.
void PlaceCursorAtPointer(Control& c) {
    const auto& l = screen::ScreenLayout;
    int x = Dialog.DialogX + c.X, y = Dialog.DialogY + c.Y;
    int col = (Event.EventX - x) / l.CellWidth + c.Aux - 2;
    if (col < 0) col = 0;
    std::string_view line = c.Text.view();
    if (c.ControlKind == CtlMemo) {
        int pitch = l.CellHeight + 3;
        int rows = (c.H - l.CellHeight) / pitch;
        int row = (Event.EventY - y) / pitch + 1;
        if (row > rows) row = rows;
        if (row < 1) row = 1; // a field too low for one line still edits line 1
        if (row > MemoLineCount) row = MemoLineCount;
        c.CursorRow = static_cast<std::int16_t>(row);
        line = At(Dialog.MemoLines, row).view();
    }
    if (col > static_cast<int>(line.size())) col = static_cast<int>(line.size());
    c.CursorCol = static_cast<std::int16_t>(col);
}

bool DialogIsOpen() {
    return Dialog.DialogOpen;
}

void DropDialog() {
    Dialog.DialogOpen = false;
}

void SetRestoreRegion(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
    Dialog.RestoreX = x;
    Dialog.RestoreY = y;
    Dialog.RestoreW = w;
    Dialog.RestoreH = h;
}

void RedrawOpenDialog() {
    DrawDialog(screen::Frame.StatusText.view(), true);
}

} // namespace

void InstallDialogHooks() {
    DialogOpenHook = DialogIsOpen;
    DialogDroppedHook = DropDialog;
    DialogRestoreRegionHook = SetRestoreRegion;
    DialogRedrawHook = RedrawOpenDialog;
}

// --- Building ------------------------------------------------------------------------

void BeginDialog(std::uint8_t focus, std::int16_t widthCells, std::int16_t heightCells) {
    const auto& l = screen::ScreenLayout;
    Dialog.ControlCount = 0;
    Dialog.FocusControl = focus;
    Dialog.DialogW = static_cast<std::int16_t>(widthCells * l.CellWidth);
    Dialog.DialogH = static_cast<std::int16_t>(heightCells * l.CellHeight);
    Dialog.DialogX = static_cast<std::int16_t>(l.PageX + l.PageWidth / 2 - Dialog.DialogW / 2);
    Dialog.DialogY = static_cast<std::int16_t>(l.PageY + l.PageHeight / 2 - Dialog.DialogH / 2);
    // A dialog that would reach below the screen goes up over the title and
    // menu bars.
    if (Dialog.DialogY + Dialog.DialogH > l.MaxY && Dialog.DialogY > 0) Dialog.DialogY = 3;

    auto x = static_cast<std::int16_t>(Dialog.DialogX - 8),
         y = static_cast<std::int16_t>(Dialog.DialogY - 8);
    auto w = static_cast<std::int16_t>(Dialog.DialogW + 15),
         h = static_cast<std::int16_t>(Dialog.DialogH + 15);
    if (Dialog.DialogOpen)
        screen::UnionRect(Dialog.RestoreX, Dialog.RestoreY, Dialog.RestoreW, Dialog.RestoreH, x, y,
                          w, h);
    else
        SetRestoreRegion(x, y, w, h);

    for (auto& line : Dialog.MemoLines)
        line.clear();
    Dialog.DialogHasList = false;
    Dialog.ChangeHook = nullptr;
    Dialog.StepWatch = nullptr;
    Dialog.DrawWatch = nullptr;
}

std::uint8_t AddControl(const ControlSpec& spec) {
    const auto& l = screen::ScreenLayout;
    // Callers keep within MaxControls; a further control is not added.
    if (Dialog.ControlCount >= MaxControls) return 0;
    ++Dialog.ControlCount;
    Control& c = Dialog.Controls[Dialog.ControlCount];
    c = Control{};
    c.ControlKind = spec.Kind;
    c.Value = spec.Value;
    c.Aux = spec.Aux;
    c.Style = spec.Style;
    c.X = static_cast<std::int16_t>(spec.X * l.CellWidth);
    c.Y = static_cast<std::int16_t>(spec.Y * l.CellHeight);
    c.W = static_cast<std::int16_t>(spec.W * l.CellWidth);
    c.H = static_cast<std::int16_t>(spec.H * l.CellHeight);
    if (IsSwatch(spec.Kind)) c.H = static_cast<std::int16_t>(c.H + 4);
    c.Text = spec.Text;
    c.State = spec.State;
    c.ActivateKey = spec.ActivateKey;
    c.HotKey = spec.HotKey;
    c.CursorCol = static_cast<std::int16_t>(c.Text.size());
    c.CursorRow = 1;
    c.Dirty = true;
    return Dialog.ControlCount;
}

std::uint8_t AddOkButton(std::int16_t x, std::int16_t y, std::int16_t w) {
    return AddControl({.Kind = CtlPushButton,
                       .Value = 2,
                       .Aux = 15,
                       .X = x,
                       .Y = y,
                       .W = w,
                       .H = 2,
                       .Text = "ENTER=Ok",
                       .ActivateKey = KeyEnter});
}

std::uint8_t AddCancelButton(std::int16_t x, std::int16_t y, std::int16_t w) {
    return AddControl({.Kind = CtlPushButton,
                       .Value = 1,
                       .Aux = 15,
                       .X = x,
                       .Y = y,
                       .W = w,
                       .H = 2,
                       .Text = "ESC=Cancel",
                       .ActivateKey = KeyEsc});
}

// --- Groups ---------------------------------------------------------------------------

std::uint8_t SelectedInGroup(std::uint8_t kind) {
    std::uint8_t selected = 0;
    for (int i = 1; i <= Dialog.ControlCount; ++i)
        if (At(Dialog.Controls, i).ControlKind == kind && At(Dialog.Controls, i).State)
            selected = static_cast<std::uint8_t>(i);
    return selected;
}

void SelectInGroup(std::uint8_t number, std::uint8_t kind) {
    for (int i = 1; i <= Dialog.ControlCount; ++i) {
        const Control& c = At(Dialog.Controls, i);
        if (c.ControlKind != kind) continue;
        if ((i == number && !c.State) || (i != number && c.State))
            DrawControl(static_cast<std::uint8_t>(i), !c.State);
    }
}

// --- Hit testing and running -----------------------------------------------------------

std::uint8_t DialogHitTest(std::uint8_t event) {
    std::uint8_t hit = 0;
    bool key = event == EvKey;
    if (IsPress(event)) {
        hit = ControlAtPointer();
    } else if (key) {
        if (Event.EventKeyCode >= 'a' && Event.EventKeyCode <= 'z')
            Event.EventKeyCode = static_cast<std::uint8_t>(Event.EventKeyCode - 'a' + 'A');
        hit = ControlForKey(Event.EventKeyCode);
    }
    if (hit == 0) return 0;

    Control& c = Dialog.Controls[hit];
    switch (c.ControlKind) {
    case CtlCheckBox:
        DrawControl(hit, !c.State);
        break;
    case CtlPushButton:
        if (!c.State) DrawControl(hit, true);
        break;
    case CtlOptionButton:
    case CtlOptionButton2:
    case CtlChoiceButton:
    case CtlSwatch:
    case CtlSwatch2:
    case CtlSwatch3: {
        std::uint8_t kind = c.ControlKind;
        if (key && IsSwatch(kind)) hit = StepInGroup(kind);
        if (hit != 0 && Dialog.Controls[hit].Aux >= 0) SelectInGroup(hit, kind);
        break;
    }
    case CtlEditLine:
    case CtlMemo:
        Event.EventKeyCode = TextEntryHitMark;
        if (!key) PlaceCursorAtPointer(c);
        break;
    default:
        break;
    }
    return hit;
}

void DialogStep(DialogRun& run, std::uint8_t event) {
    if (event == EvListAction) {
        // Detail 7: the window's list area chose an entry.
        constexpr std::uint8_t ListAreaChosen = 7;
        if (run.Detail != ListAreaChosen) return;
        // The control of the window that chose; with one list, that list.
        std::uint8_t list = 0;
        for (int i = 1; i <= Dialog.ControlCount && list == 0; ++i)
            if (At(Dialog.Controls, i).ControlKind == CtlFileList &&
                At(Dialog.Controls, i).Value == Event.EventListWindow && Event.EventListWindow != 0)
                list = static_cast<std::uint8_t>(i);
        if (list == 0) list = SelectedInGroup(CtlFileList);
        if (list != 0 && Dialog.Controls[list].Style == FileListTextStyle) return;
        run.Done = true;
        run.Chosen = list;
        return;
    }
    run.Chosen = DialogHitTest(event);
    if (run.Chosen != 0) {
        std::uint8_t kind = Dialog.Controls[run.Chosen].ControlKind;
        run.Done = kind == CtlPushButton || kind == CtlChoiceButton;
    }
}

std::uint8_t RunDialog(std::string_view prompt, bool full) {
    DialogRun run;
    DrawDialog(prompt, full);
    // Only a text entry control takes the keyboard.
    bool editing = Dialog.FocusControl >= 1 && Dialog.FocusControl <= Dialog.ControlCount &&
                   (Dialog.Controls[Dialog.FocusControl].ControlKind == CtlEditLine ||
                    Dialog.Controls[Dialog.FocusControl].ControlKind == CtlMemo);
    if (!editing) {
        while (!run.Done) {
            run.Event = GetEvent(run.Detail);
            DialogStep(run, run.Event);
            if (Dialog.StepWatch) Dialog.StepWatch(run);
        }
    } else {
        EditLoop(run);
    }
    speaker::Delay(ChosenDelayMs);
    return run.Chosen;
}

void CloseDialog() {
    if (!Dialog.DialogOpen) return;
    screen::MouseHide();
    // A dialog that reached over the frame takes the bars with it.
    if (Dialog.RestoreH > screen::ScreenLayout.PageHeight) screen::DrawFrame();
    RedrawRegion(Dialog.RestoreX, Dialog.RestoreY, Dialog.RestoreW, Dialog.RestoreH, true);
    screen::ZoomClose(Dialog.DialogX, Dialog.DialogY, Dialog.DialogW, Dialog.DialogH, true);
    ClearPrompts();
    Dialog.DialogOpen = false;
    RestartIdleTimer();
    screen::MouseShow();
}

// --- Prompt lines -----------------------------------------------------------------------

void ShowPrompt(std::string_view text, bool inStatusBar) {
    if (inStatusBar) {
        screen::Frame.StatusText = text;
        screen::DrawStatusBar();
    } else {
        screen::Frame.MenuBarText = text;
        screen::DrawMenuBar();
    }
}

void ClearPrompts() {
    screen::Frame.MenuBarText.clear();
    screen::Frame.StatusText.clear();
    if (screen::Frame.MenuBarTextShown) screen::DrawMenuBar();
    if (screen::Frame.StatusTextShown) screen::DrawStatusBar();
}

} // namespace ui
