// The commands of modify mode's menu bar (Add, Edit, Copy, Move, Size,
// Delete, Title) and the changes they make. A command given with no item
// picked asks for one in the menu bar (TargetItem). Every change is recorded
// for undo first and sets MenuModified; the screen is repainted only round
// what changed.
#include <algorithm>
#include <string>

#include "common/result.h"
#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

// Add, Copy and Move all use this prompt, and their tracks set PageChange.
constexpr std::string_view PlacePrompt =
    "Place it: click or ENTER drops, arrows move, PgUp/PgDn: other page, ESC cancels";

// The fields a user sets in the item dialog, from work into item.
void CopyUserFields(const menu::MenuItem& work, menu::MenuItem& item) {
    // X, Y, Width, Height, Shown and the list links are not copied, so an edit keeps the item's
    // place in its page's list.
    item.Kind = work.Kind;
    item.Shape = work.Shape;
    item.FillColour = work.FillColour;
    item.LineColour = work.LineColour;
    item.TextColour = work.TextColour;
    item.SpeedKey = work.SpeedKey;
    item.FontSize = work.FontSize;
    item.Protected = work.Protected;
    item.Align = work.Align;
    item.Argument = work.Argument;
    item.Label = work.Label;
    item.Directory = work.Directory;
    item.Command = work.Command;
    item.Password = work.Password;
    item.FontName = work.FontName;
}

// The size of the item's label with a hidden item, as a new item is sized;
// then shown.
void FitNewItem(menu::MenuItem& item) {
    // The item is hidden while it is sized, so FitItemSize sizes it as a new item; a shown item
    // would only grow.
    item.Shown = false;
    menu::FitItemSize(item);
    item.Shown = true;
}

// Where a new outline starts: its middle at the pointer when the pointer is
// on the page, otherwise in the middle of the page.
void StartAtPointer(Track& t) {
    const auto& l = screen::ScreenLayout;
    if (menu::PointerInPage(ui::Event.EventX, ui::Event.EventY)) {
        // The pointer at 300,200, with PageX 10, PageY 30 and a 100 by 40 outline, gives X 240 and
        // Y 150.
        t.X = ui::Event.EventX - l.PageX - t.W / 2;
        t.Y = ui::Event.EventY - l.PageY - t.H / 2;
    } else {
        t.X = (l.PageWidth - t.W) / 2;
        t.Y = (l.PageHeight - t.H) / 2;
    }
    // Snap comes after centring and rounds to the nearest multiple of 8, so 150 becomes 152.
    if (screen::Settings.Snap) {
        t.X = SnapToGrid(t.X);
        t.Y = SnapToGrid(t.Y);
    }
}

// Switches to page for a new item, with the page's password when it has one.
void ShowPageOf(int page) {
    const int current = session::State.CurrentPage;
    if (page == current) return;
    // SwitchPage is called only when StepPage's result differs from the page shown. A dialog left
    // open by the switch is closed afterwards.
    const int shown = StepPage(page, current, menu::PageCount);
    if (shown != current) ui::SwitchPage(shown, true);
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
}

} // namespace

void SetItemRect(menu::MenuItem* item, int x, int y, int w, int h) {
    // An unchanged rectangle returns before RecordUndo, so no undo record is taken and
    // MenuModified is not set.
    if (x == item->X && y == item->Y && w == item->Width && h == item->Height) return;
    RecordUndo();
    const int ox = item->X, oy = item->Y, ow = item->Width, oh = item->Height;
    item->X = static_cast<std::int16_t>(x);
    item->Y = static_cast<std::int16_t>(y);
    item->Width = static_cast<std::int16_t>(w);
    item->Height = static_cast<std::int16_t>(h);
    menu::Model.MenuModified = true;
    // The redraw covers both the old and the new rectangle. Old 10,10 20x20 and new 25,5 20x20
    // give left 10, top 5, width 35 and height 25.
    const int left = std::min(ox, x), top = std::min(oy, y);
    RedrawAround(left, top, std::max(ox + ow, x + w) - left, std::max(oy + oh, y + h) - top);
}

bool EditPickedItem() {
    menu::MenuItem* item = PickedItem();
    if (item == nullptr) return false;
    const int page = session::State.CurrentPage;
    // The dialog edits a copy, so Cancel leaves the item untouched and takes no undo record.
    menu::MenuItem work = *item;
    ItemChoice choice{.Page = page};
    const bool ok = ItemDialog(work, choice, item);
    // ItemDialog leaves its dialog on the screen, so it is closed here whatever the outcome.
    ui::CloseDialog();
    if (!ok) return false;

    RecordUndo();
    // The old rectangle is kept for the redraw, because FitItemSize and the clamps below may grow
    // or move the item.
    const int ox = item->X, oy = item->Y, ow = item->Width, oh = item->Height;
    CopyUserFields(work, *item);
    item->Shown = true;
    menu::FitItemSize(*item); // a shown item only grows
    const auto& l = screen::ScreenLayout;
    // The size is capped to the page area before the position is clamped, so ClampPosition can
    // keep 0 <= X and X + Width <= PageWidth.
    item->Width = static_cast<std::int16_t>(std::min<int>(item->Width, l.PageWidth));
    item->Height = static_cast<std::int16_t>(std::min<int>(item->Height, l.PageHeight));
    item->X = static_cast<std::int16_t>(ClampPosition(item->X, item->Width, l.PageWidth));
    item->Y = static_cast<std::int16_t>(ClampPosition(item->Y, item->Height, l.PageHeight));
    menu::Model.MenuModified = true;
    // When the item goes to another page, the pick is dropped and only its old place is redrawn.
    // Front is not applied on this path.
    if (choice.Page != page) {
        menu::MoveItemToPage(item, page, choice.Page);
        Editor.Picked = nullptr;
        RedrawAround(ox, oy, ow, oh);
        return true;
    }
    if (choice.Front) menu::BringToFront(item);
    const int left = std::min<int>(ox, item->X), top = std::min<int>(oy, item->Y);
    RedrawAround(left, top, std::max(ox + ow, item->X + item->Width) - left,
                 std::max(oy + oh, item->Y + item->Height) - top);
    return true;
}

void AddItem() {
    menu::MenuItem work = NewItemDefaults();
    ItemChoice choice{.Page = session::State.CurrentPage};
    const bool ok = ItemDialog(work, choice, nullptr);
    ui::CloseDialog();
    if (!ok) return;
    // The new item belongs on the page chosen in the dialog, so that page is shown before the
    // outline is placed.
    ShowPageOf(choice.Page);

    FitNewItem(work);
    Track t{.Kind = TrackMove,
            .PageChange = true,
            .W = work.Width,
            .H = work.Height,
            .Prompt = PlacePrompt};
    StartAtPointer(t);
    // Esc leaves no new item and no undo record, and the page shown is not switched back.
    if (!TrackOutline(t)) return;

    // The page is read only after tracking, because PgUp and PgDn may have carried the outline to
    // another page.
    const int page = session::State.CurrentPage;
    menu::MenuItem* item = nullptr;
    // RecordUndo runs before NewItem, so the record holds the menu as it stood without the item.
    RecordUndo();
    if (!menu::NewItem(item)) {
        ui::ShowIOError(result::OutOfMemory, true);
        return;
    }
    *item = work;
    // The copied dialog values carry no list links. The links are cleared here before AppendItem
    // links the item in.
    item->Prev = item->Next = nullptr;
    item->X = static_cast<std::int16_t>(t.X);
    item->Y = static_cast<std::int16_t>(t.Y);
    // A speed key already used on the target page is cleared rather than duplicated. A null self
    // means every item of the page counts.
    if (SpeedKeyUser(page, item->SpeedKey, nullptr) != nullptr) item->SpeedKey = 0;
    menu::AppendItem(page, item);
    Pick(item);
}

void EditItem() {
    if (TargetItem("Click on the item to edit (or type its speed key); ESC cancels") != nullptr)
        EditPickedItem();
}

void CopyItem() {
    const menu::MenuItem* item =
        TargetItem("Click on the item to copy (or type its speed key); ESC cancels");
    if (item == nullptr) return;
    menu::MenuItem work = *item;
    work.Prev = work.Next = nullptr;
    // The copy's outline starts one grid step (8 pixels) right of and below the original, so it
    // does not cover it.
    Track t{.Kind = TrackMove,
            .PageChange = true,
            .X = work.X + GridStep,
            .Y = work.Y + GridStep,
            .W = work.Width,
            .H = work.Height,
            .Prompt = PlacePrompt};
    if (!TrackOutline(t)) return;

    const int page = session::State.CurrentPage;
    work.X = static_cast<std::int16_t>(t.X);
    work.Y = static_cast<std::int16_t>(t.Y);
    if (SpeedKeyUser(page, work.SpeedKey, nullptr) != nullptr) work.SpeedKey = 0;
    RecordUndo();
    if (!menu::AddItemCopy(work)) {
        ui::ShowIOError(result::OutOfMemory, true);
        return;
    }
    // AddItemCopy appends the copy, so it is the last item in the page's list, and that is the
    // item picked.
    Pick(menu::LastItem(menu::Model.PageItems[static_cast<std::size_t>(page)]));
}

void MoveItem() {
    menu::MenuItem* item =
        TargetItem("Click on the item to move (or type its speed key); ESC cancels");
    if (item == nullptr) return;
    const int from = session::State.CurrentPage;
    Track t{.Kind = TrackMove,
            .PageChange = true,
            .X = item->X,
            .Y = item->Y,
            .W = item->Width,
            .H = item->Height,
            .Prompt = PlacePrompt};
    // A drop goes through PlaceItem with the page the item was on. A cancel after PgUp or PgDn
    // goes back to that page.
    if (TrackOutline(t))
        PlaceItem(item, from, t.X, t.Y);
    else if (session::State.CurrentPage != from)
        ui::SwitchPage(from, true);
}

void SizeItem() {
    menu::MenuItem* item =
        TargetItem("Click on the item to size (or type its speed key); ESC cancels");
    if (item == nullptr) return;
    Track t{.Kind = TrackSize,
            .X = item->X,
            .Y = item->Y,
            .W = item->Width,
            .H = item->Height,
            .Prompt = "Size it: arrows or the pointer, click or ENTER ends, ESC cancels"};
    // LeastW and LeastH, taken from the label, keep sizing from going below the label plus one
    // character cell each way.
    LabelSize(*item, t.LeastW, t.LeastH);
    if (TrackOutline(t)) SetItemRect(item, t.X, t.Y, t.W, t.H);
}

void DeleteItem() {
    menu::MenuItem* item =
        TargetItem("Click on the item to delete (or type its speed key); ESC cancels");
    if (item == nullptr) return;
    // The yes/no box is closed before anything is removed or redrawn.
    const bool yes = ui::AskYesNo("Delete this item?");
    ui::CloseDialog();
    if (!yes) return;
    RecordUndo();
    // The rectangle is read and the pick is cleared before DisposeItem, so Editor.Picked does not
    // keep pointing at the removed item.
    const int x = item->X, y = item->Y, w = item->Width, h = item->Height;
    Editor.Picked = nullptr;
    menu::DisposeItem(session::State.CurrentPage, item);
    RedrawAround(x, y, w, h);
}

void EditTitle() {
    const int page = session::State.CurrentPage;
    // A page outside 1..PageCount has no title slot to edit.
    if (page < 1 || page > menu::PageCount) return;
    // The answer is a PathText, which is longer than a title. Assigning it to PageTitleText below
    // cuts it at 40 characters.
    PathText answer = menu::Model.PageTitle[static_cast<std::size_t>(page)].view();
    const std::string prompt = "Title of page " + std::to_string(page) + " (40 characters):";
    const bool ok = ui::InputBox(prompt, answer);
    ui::CloseDialog();
    if (!ok) return;
    PageTitleText title = answer.view();
    // An empty answer becomes UntitledPage. A title equal to the stored one returns before any
    // undo record is taken.
    if (title.empty()) title = menu::UntitledPage;
    if (title.view() == menu::Model.PageTitle[static_cast<std::size_t>(page)].view()) return;
    RecordUndo();
    menu::Model.PageTitle[static_cast<std::size_t>(page)] = title;
    menu::Model.MenuModified = true;
    // Only the title bar is redrawn, because the page area has not changed.
    screen::DrawTitleBar();
}

} // namespace features
