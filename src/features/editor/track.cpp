// The outline that carries or sizes an item: drawn twice in exclusive-or, so
// that nothing under it needs saving, and kept inside the page area.
//
// Carried (TrackMove) by a held button, the outline keeps the place where the
// item was pressed under the pointer; following the pointer after a command
// (no button held), its middle is at the pointer. Sized (TrackSize), its
// bottom right corner follows the pointer. With SNAP on, pointer positions
// and arrow steps land on the 8-pixel grid.
#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

namespace features {

namespace {

void XorOutline(const Track& t) {
    screen::MouseHide();
    screen::SetPageViewport(true);
    graph::SetWriteMode(graph::XorPut);
    graph::SetColor(graph::White);
    graph::Rectangle(t.X, t.Y, t.X + t.W, t.Y + t.H);
    graph::SetWriteMode(graph::CopyPut);
    screen::SetPageViewport(false);
    screen::MouseShow();
}

// Inside the page area, and for sizing not below the label's size.
void KeepInside(Track& t) {
    const auto& l = screen::ScreenLayout;
    if (t.Kind == TrackSize) {
        t.W = ClampExtent(t.W, t.LeastW, t.X, l.PageWidth);
        t.H = ClampExtent(t.H, t.LeastH, t.Y, l.PageHeight);
    }
    t.X = ClampPosition(t.X, t.W, l.PageWidth);
    t.Y = ClampPosition(t.Y, t.H, l.PageHeight);
}

int Snapped(int v) {
    return screen::Settings.Snap ? SnapToGrid(v) : v;
}

// The outline after the pointer moved to (px, py) in page pixels; offX and
// offY are the pointer's distance from what follows it.
void FollowPointer(Track& t, int px, int py, int offX, int offY) {
    if (t.Kind == TrackMove) {
        t.X = Snapped(px - offX);
        t.Y = Snapped(py - offY);
    } else {
        t.W = Snapped(px + offX) - t.X;
        t.H = Snapped(py + offY) - t.Y;
        t.W = t.W < t.LeastW ? t.LeastW : t.W;
        t.H = t.H < t.LeastH ? t.LeastH : t.H;
    }
    KeepInside(t);
}

// An arrow key: 8 pixels (on the grid with SNAP), 1 with Shift.
void StepByKey(Track& t, int dx, int dy) {
    const bool fine = ui::Event.EventShift;
    const bool snap = screen::Settings.Snap;
    if (t.Kind == TrackMove) {
        if (dx != 0) t.X = StepFrom(t.X, dx, fine, snap);
        if (dy != 0) t.Y = StepFrom(t.Y, dy, fine, snap);
    } else {
        if (dx != 0) t.W = StepFrom(t.X + t.W, dx, fine, snap) - t.X;
        if (dy != 0) t.H = StepFrom(t.Y + t.H, dy, fine, snap) - t.Y;
    }
    KeepInside(t);
}

// PgUp and PgDn: the page before or after, with its password when it has
// one. The outline is off the screen meanwhile.
void ChangePage(const Track& t, int direction) {
    const int current = session::State.CurrentPage;
    const int wanted = current + direction;
    if (wanted < 1 || wanted > menu::PageCount) {
        screen::Beep();
        return;
    }
    const int page = StepPage(wanted, current, menu::PageCount);
    if (page != current) ui::SwitchPage(page, true);
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
    ui::ShowPrompt(t.Prompt, false);
}

} // namespace

bool TrackOutline(Track& t) {
    const auto& l = screen::ScreenLayout;
    KeepInside(t);
    const int px0 = ui::Event.EventX - l.PageX, py0 = ui::Event.EventY - l.PageY;
    int offX = 0, offY = 0;
    if (t.Kind == TrackMove) {
        offX = t.Drag ? px0 - t.X : t.W / 2;
        offY = t.Drag ? py0 - t.Y : t.H / 2;
    } else if (t.Drag) {
        offX = t.X + t.W - px0;
        offY = t.Y + t.H - py0;
    }
    // A held button that comes back to where it was pressed puts the outline
    // back where it started: a click does not snap an item to the grid.
    const Track start = t;
    ui::ShowPrompt(t.Prompt, false);
    XorOutline(t);
    bool dropped = false;
    for (bool done = false; !done;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        if (e == ui::EvIdleTimeout) {
            XorOutline(t); // the screen was repainted without it
            continue;
        }
        Track next = t;
        bool newPage = false;
        if (e == ui::EvKey) {
            switch (ui::Event.EventKeyCode) {
            case ui::KeyEsc:
                done = true;
                break;
            case ui::KeyEnter:
                done = dropped = true;
                break;
            case ui::KeyLeft:
                StepByKey(next, -1, 0);
                break;
            case ui::KeyRight:
                StepByKey(next, 1, 0);
                break;
            case ui::KeyUp:
                StepByKey(next, 0, -1);
                break;
            case ui::KeyDown:
                StepByKey(next, 0, 1);
                break;
            case ui::KeyPgUp:
            case ui::KeyPgDn:
                if (t.PageChange)
                    newPage = true;
                else
                    screen::Beep();
                break;
            default:
                break;
            }
        } else if (e < ui::EvKey) {
            const int px = ui::Event.EventX - l.PageX, py = ui::Event.EventY - l.PageY;
            const bool released = t.Drag && ((e & (ui::EvLeftUp | ui::EvRightUp)) != 0 ||
                                             ui::Event.EventButtons == 0);
            const bool pressed = !t.Drag && (e == ui::EvLeftDown || e == ui::EvRightDown);
            if (pressed && !menu::PointerInPage(ui::Event.EventX, ui::Event.EventY)) {
                screen::Beep();
                continue;
            }
            if (t.Drag && px == px0 && py == py0)
                next = start;
            else if ((e & ui::EvMoved) != 0 || released || pressed)
                FollowPointer(next, px, py, offX, offY);
            if (released || pressed) done = dropped = true;
        }
        if (newPage) {
            XorOutline(t);
            ChangePage(t, ui::Event.EventKeyCode == ui::KeyPgUp ? -1 : 1);
            XorOutline(t);
        } else if (next.X != t.X || next.Y != t.Y || next.W != t.W || next.H != t.H) {
            XorOutline(t);
            t = next;
            XorOutline(t);
        }
    }
    XorOutline(t);
    ui::ClearPrompts();
    return dropped;
}

} // namespace features
