/*
 * Keeps one progress box in the shared dialog. StartProgress records the step count, the first
 * ShowProgress after it builds the box with or without a bar, and later calls only refresh the
 * text line and the bar. PollInterrupt checks mouse presses and waiting keys without blocking and
 * maps them onto the box's cancel button. ConfirmCancel clears ProgressShown so that whatever
 * follows rebuilds the box, and Progress is the state all of these share.
 */
#include "ui/progress.h"

#include <cmath>

#include "platform/bios/bios.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"

namespace ui {

ProgressState Progress;

void ResetProgress() {
    Progress = ProgressState{};
}

namespace {

// Indices into Dialog.Controls in the order BuildBox adds the controls; ShowProgress and
// PollInterrupt rely on that order, and the last two exist only in the box with a bar.
constexpr std::uint8_t TextControl = 1;
constexpr std::uint8_t CancelButton = 2;
constexpr std::uint8_t Trough = 3;
constexpr std::uint8_t BarControl = 4;

// The bar variant adds the filled bar with width 0 over the trough, then, after AddControl has
// placed them, moves the trough one unit left and makes it three wider, and moves the bar one down
// and makes it three shorter.
void BuildBox() {
    const auto interior = static_cast<std::int16_t>(screen::Colour(screen::RoleDialogInterior));
    const auto text = static_cast<std::int16_t>(screen::Colour(screen::RoleDialogText));
    if (Progress.ProgressTotal > 0) {
        BeginDialog(0, 33, 13);
        AddControl({.Kind = CtlInfoField,
                    .Value = interior,
                    .Aux = text,
                    .X = 2,
                    .Y = 2,
                    .W = 29,
                    .H = 1});
        AddControl({.Kind = CtlPushButton,
                    .X = 11,
                    .Y = 9,
                    .W = 11,
                    .H = 2,
                    .Text = "ESC=Cancel",
                    .ActivateKey = KeyEsc});
        AddControl({.Kind = CtlBar, .Value = -1, .Aux = 15, .X = 2, .Y = 5, .W = 29, .H = 2});
        const std::int16_t c = screen::ColourDisplay ? 12 : 0; // light red
        AddControl(
            {.Kind = CtlBar, .Value = 1, .Aux = c, .Style = c, .X = 2, .Y = 5, .W = 0, .H = 2});
        Control& trough = Dialog.Controls[Trough];
        trough.X = static_cast<std::int16_t>(trough.X - 1);
        trough.W = static_cast<std::int16_t>(trough.W + 3);
        Control& bar = Dialog.Controls[BarControl];
        bar.Y = static_cast<std::int16_t>(bar.Y + 1);
        bar.H = static_cast<std::int16_t>(bar.H - 3);
    } else {
        BeginDialog(0, 27, 9);
        AddControl({.Kind = CtlInfoField,
                    .Value = interior,
                    .Aux = text,
                    .X = 2,
                    .Y = 2,
                    .W = 23,
                    .H = 1});
        AddControl({.Kind = CtlPushButton,
                    .X = 8,
                    .Y = 5,
                    .W = 11,
                    .H = 2,
                    .Text = "ESC=Cancel",
                    .ActivateKey = KeyEsc});
    }
    // Presses made before the box appeared are dropped, so PollInterrupt does not take them as a
    // click on the button.
    ResetMouseClicks();
}

bool KeyWaiting() {
    return bios::KeyAvailable();
}

} // namespace

std::int16_t StartProgress(std::int16_t total) {
    Progress.ProgressShown = false;
    Progress.ProgressDone = 0;
    Progress.ProgressTotal = total;
    return total;
}

void EndProgress() {
    Progress.ProgressShown = false;
}

void ShowProgress(std::string_view label, std::string_view path, std::int16_t done) {
    if (!label.empty()) {
        PathText dir, name;
        screen::SplitDirectory(path, dir, name);
        Progress.ProgressText = label;
        Progress.ProgressText += " ";
        Progress.ProgressText += dir.view();
    }
    // Computed before ProgressShown is set, so a box built by this call is also drawn whole by
    // DrawDialog; later calls pass false and only the dirtied text line and bar change.
    const bool full = !Progress.ProgressShown;
    if (full) BuildBox();
    Control& line = Dialog.Controls[TextControl];
    line.Text = Progress.ProgressText.view();
    line.Dirty = true;
    if (Progress.ProgressTotal > 0) {
        Progress.ProgressDone = done;
        const Control& trough = Dialog.Controls[Trough];
        Control& bar = Dialog.Controls[BarControl];
        // The trough's width less the three added in BuildBox is the full bar: 32 wide gives 29,
        // so done 5 of total 10 gives 14.5, which lround turns into 15.
        double width =
            (trough.W - 3) * static_cast<double>(Progress.ProgressDone) / Progress.ProgressTotal;
        bar.W = static_cast<std::int16_t>(std::lround(width));
        bar.Dirty = true;
    }
    DrawDialog("Press the ESC key to interrupt this function", full);
    Progress.ProgressShown = true;
}

void ConfirmCancel(bool confirm, bool& cancel) {
    const bool boxShown = Progress.ProgressShown;
    // Cleared in every case: the question covers the box, so the next ShowProgress must build it
    // anew rather than update it.
    Progress.ProgressShown = false;
    if (!confirm) {
        cancel = true;
        return;
    }
    if (AskYesNo("Do you want to cancel this function?")) {
        cancel = true;
        return;
    }
    // No: the question goes (with the box it covered), and a box that was
    // shown comes back as it was.
    CloseDialog();
    if (boxShown) ShowProgress("", "", Progress.ProgressDone);
}

bool PollInterrupt(bool confirm) {
    bool cancel = false;
    std::uint8_t e = 0;
    screen::MousePressRecord info;
    screen::MousePressInfo(0, info);
    // A right press found after a left one wins; only whether a button was pressed counts here,
    // and the position for the hit test comes from MouseX and MouseY.
    if (info.count > 0) e = EvLeftDown;
    screen::MousePressInfo(1, info);
    if (info.count > 0) e = EvRightDown;
    if (e == 0 && !KeyWaiting()) return false;
    if (Progress.ProgressShown) {
        Event.EventX = Event.MouseX;
        Event.EventY = Event.MouseY;
        // Waiting keys override a click: all of them are read, the last code stays in
        // EventKeyCode, and the hit test is made as a key event.
        if (KeyWaiting()) {
            while (KeyWaiting())
                Event.EventKeyCode = ReadKeyCode();
            e = EvKey;
        }
        if (DialogHitTest(e) == CancelButton) ConfirmCancel(confirm, cancel);
    } else {
        // Without a box there is no button to hit, so clicks are ignored and each Esc among the
        // waiting keys calls ConfirmCancel.
        while (KeyWaiting())
            if (ReadKeyCode() == KeyEsc) ConfirmCancel(confirm, cancel);
    }
    return cancel;
}

void ResetMouseClicks() {
    Event.MouseEventMask = 0;
    screen::MousePressRecord info;
    screen::MousePressInfo(0, info);
    screen::MousePressInfo(1, info);
}

} // namespace ui
