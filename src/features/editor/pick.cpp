// Picking items and acting on a press, a drag, a double click or a key of
// modify mode; the mark of the picked item.
//
// The mark is a frame three pixels round the item, white outside black, drawn
// by the page drawing itself (the overlay hook) after the items of every
// redrawn region: whatever repaints the page repaints the mark, and a region
// redrawn after the pick moved takes the old mark away. Nothing is saved.
#include <algorithm>
#include <cstdlib>

#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

namespace features {

namespace {

// The mark's distance from the item, and what a redraw must take in round it.
constexpr int MarkGap = 3;
constexpr int MarkMargin = MarkGap + 1;

bool OnPage(const menu::MenuItem* item, int page) {
    if (page < 1 || page > menu::PageCount) return false;
    for (const menu::MenuItem* i = menu::Model.PageItems[static_cast<std::size_t>(page)];
         i != nullptr; i = i->Next)
        if (i == item) return true;
    return false;
}

// Carries the item by its press until the button is released; true when it
// landed somewhere else.
bool DragItem(menu::MenuItem* item) {
    const int from = session::State.CurrentPage;
    Track t{.Kind = TrackMove,
            .Drag = true,
            .PageChange = true,
            .X = item->X,
            .Y = item->Y,
            .W = item->Width,
            .H = item->Height,
            .Prompt = "Drag the item and release it; PgUp/PgDn: another page; ESC cancels"};
    if (!TrackOutline(t)) {
        if (session::State.CurrentPage != from) ui::SwitchPage(from, true);
        return false;
    }
    return PlaceItem(item, from, t.X, t.Y);
}

// The arrow keys move the picked item; steps of one item one after another
// make one action for undo.
void Nudge(menu::MenuItem* item, int dx, int dy) {
    const auto& l = screen::ScreenLayout;
    const bool fine = ui::Event.EventShift;
    const bool snap = screen::Settings.Snap;
    int x = dx != 0 ? StepFrom(item->X, dx, fine, snap) : item->X;
    int y = dy != 0 ? StepFrom(item->Y, dy, fine, snap) : item->Y;
    x = ClampPosition(x, item->Width, l.PageWidth);
    y = ClampPosition(y, item->Height, l.PageHeight);
    if (x == item->X && y == item->Y) {
        screen::Beep(); // at the edge of the page area
        return;
    }
    if (Editor.NudgedItem != item) RecordUndo();
    Editor.NudgedItem = item;
    const int ox = item->X, oy = item->Y;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    menu::Model.MenuModified = true;
    RedrawAround(std::min(ox, x), std::min(oy, y), item->Width + std::abs(x - ox),
                 item->Height + std::abs(y - oy));
}

// Tab: the item after the picked one in list order (drawing order), the
// first after the last.
void PickNext() {
    const int page = session::State.CurrentPage;
    if (page < 1 || page > menu::PageCount ||
        menu::Model.PageItems[static_cast<std::size_t>(page)] == nullptr) {
        screen::Beep();
        return;
    }
    menu::MenuItem* picked = PickedItem();
    menu::MenuItem* next = picked != nullptr ? picked->Next : nullptr;
    Pick(next != nullptr ? next : menu::Model.PageItems[static_cast<std::size_t>(page)]);
}

} // namespace

menu::MenuItem* PickedItem() {
    auto& g = Editor;
    if (g.Picked == nullptr) return nullptr;
    if (g.PickedPage != session::State.CurrentPage || !OnPage(g.Picked, g.PickedPage)) {
        g.Picked = nullptr;
        g.PickedPage = 0;
    }
    return g.Picked;
}

void RedrawAround(int x, int y, int w, int h) {
    const auto& l = screen::ScreenLayout;
    ui::RedrawRegion(static_cast<std::int16_t>(l.PageX + x - MarkMargin),
                     static_cast<std::int16_t>(l.PageY + y - MarkMargin),
                     static_cast<std::int16_t>(w + 2 * MarkMargin),
                     static_cast<std::int16_t>(h + 2 * MarkMargin), true);
}

void Pick(menu::MenuItem* item) {
    auto& g = Editor;
    menu::MenuItem* old = PickedItem();
    if (old == item) return;
    g.Picked = item;
    g.PickedPage = item != nullptr ? session::State.CurrentPage : 0;
    if (old != nullptr) RedrawAround(old->X, old->Y, old->Width, old->Height);
    if (item != nullptr) RedrawAround(item->X, item->Y, item->Width, item->Height);
}

bool PlaceItem(menu::MenuItem* item, int fromPage, int x, int y) {
    const int page = session::State.CurrentPage;
    if (page == fromPage && x == item->X && y == item->Y) return false;
    RecordUndo();
    const int ox = item->X, oy = item->Y;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    if (page != fromPage) {
        // A speed key taken on the new page would never reach this item.
        if (SpeedKeyUser(page, item->SpeedKey, item) != nullptr) item->SpeedKey = 0;
        menu::MoveItemToPage(item, fromPage, page);
        Editor.Picked = item;
        Editor.PickedPage = static_cast<std::uint8_t>(page);
    } else {
        RedrawAround(ox, oy, item->Width, item->Height);
    }
    menu::Model.MenuModified = true;
    RedrawAround(item->X, item->Y, item->Width, item->Height);
    return true;
}

menu::MenuItem* TargetItem(std::string_view prompt) {
    if (menu::MenuItem* picked = PickedItem()) return picked;
    ui::ShowPrompt(prompt, false);
    menu::MenuItem* target = nullptr;
    for (;;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        if (e == ui::EvLeftDown || e == ui::EvRightDown) {
            // A press on no item cancels.
            menu::MenuItem* item = nullptr;
            if (menu::PointerInPage(ui::Event.EventX, ui::Event.EventY) &&
                menu::ItemAtPointer(ui::Event.EventX, ui::Event.EventY, item))
                target = item;
            break;
        }
        if (e != ui::EvKey) continue;
        const char k = UpperChar(static_cast<char>(ui::Event.EventKeyCode));
        if (ui::Event.EventKeyCode == ui::KeyEsc) break;
        menu::MenuItem* item = !ui::Event.EventKeyExtended && IsSpeedKey(k)
                                   ? menu::ItemBySpeedKey(static_cast<std::uint8_t>(k))
                                   : nullptr;
        if (item != nullptr) {
            target = item;
            break;
        }
        screen::Beep();
    }
    ui::ClearPrompts();
    if (target != nullptr) Pick(target);
    return target;
}

// --- The services -------------------------------------------------------------------

void DrawEditorMarks(std::int16_t x, std::int16_t y) {
    const menu::MenuItem* item = PickedItem();
    if (item == nullptr || !item->Shown) return;
    const auto& l = screen::ScreenLayout;
    const int ix = item->X + l.PageX - x, iy = item->Y + l.PageY - y;
    const int r = ix + item->Width, b = iy + item->Height;
    graph::SetColor(graph::White);
    graph::Rectangle(ix - MarkGap, iy - MarkGap, r + MarkGap, b + MarkGap);
    graph::SetColor(graph::Black);
    graph::Rectangle(ix - MarkGap + 1, iy - MarkGap + 1, r + MarkGap - 1, b + MarkGap - 1);
}

bool PickItem(menu::MenuItem* item, int) {
    Pick(item);
    return item != nullptr;
}

bool ActOnItem(menu::MenuItem* item, int, int) {
    auto& g = Editor;
    if (ui::Event.EventKeyCode != 0) {
        // A speed key picks its item.
        if (item == nullptr)
            screen::Beep();
        else
            Pick(item);
        return false;
    }
    if (item == nullptr) return false;
    const std::uint64_t now = sysclock::NowMs();
    if (g.LastPressItem == item && now - g.LastPressMs <= DoubleClickMs) {
        g.LastPressItem = nullptr;
        return EditPickedItem();
    }
    // Only a press that stayed a click may start a double click.
    const bool moved = DragItem(item);
    g.LastPressItem = moved ? nullptr : item;
    g.LastPressMs = now;
    return moved;
}

void ResizeItem(menu::MenuItem* item) {
    if (item == nullptr) return;
    Editor.LastPressItem = nullptr;
    Track t{.Kind = TrackSize,
            .Drag = true,
            .X = item->X,
            .Y = item->Y,
            .W = item->Width,
            .H = item->Height,
            .Prompt = "Drag the size grip and release it; ESC cancels"};
    LabelSize(*item, t.LeastW, t.LeastH);
    if (TrackOutline(t)) SetItemRect(item, t.X, t.Y, t.W, t.H);
}

void ModifyKey() {
    const std::uint8_t k = ui::Event.EventKeyCode;
    if (k == ui::KeyCtrlZ) {
        UndoLast();
        return;
    }
    if (k == ui::KeyTab) {
        PickNext();
        return;
    }
    menu::MenuItem* item = PickedItem();
    if (item == nullptr) {
        screen::Beep();
        return;
    }
    switch (k) {
    case ui::KeyEnter:
        EditPickedItem();
        break;
    case ui::KeyDel:
        DeleteItem();
        break;
    case ui::KeyUp:
        Nudge(item, 0, -1);
        break;
    case ui::KeyDown:
        Nudge(item, 0, 1);
        break;
    case ui::KeyLeft:
        Nudge(item, -1, 0);
        break;
    case ui::KeyRight:
        Nudge(item, 1, 0);
        break;
    default:
        break;
    }
}

// Modify mode's F8: the picked item goes to the end of its page's list, so
// that it is drawn over the others.
void BringToFront() {
    menu::MenuItem* item = screen::Frame.BarMode == screen::BarModify ? PickedItem() : nullptr;
    if (item == nullptr) {
        screen::Beep();
        return;
    }
    RecordUndo();
    menu::BringToFront(item);
    menu::Model.MenuModified = true;
    RedrawAround(item->X, item->Y, item->Width, item->Height);
}

} // namespace features
