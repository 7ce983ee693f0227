// Undo: before each editing action the whole menu is copied (pages, passwords,
// items in list order); Ctrl-Z puts the last copy back. Menus are small, and a
// whole copy takes back every kind of action alike.
//
// Taking an action back never clears MenuModified: Done then saves the menu as
// it stands, which at worst writes the file as it was loaded.
#include <algorithm>
#include <new>

#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/sounds.h"
#include "ui/page_render.h"

namespace features {

EditorState Editor;

void ResetEditor() {
    auto& g = Editor;
    g.Picked = nullptr;
    g.PickedPage = 0;
    g.LastPressItem = nullptr;
    g.LastPressMs = 0;
    for (auto& record : g.Undo)
        record = UndoRecord{};
    g.UndoCount = 0;
    g.NudgedItem = nullptr;
    g.Preview = menu::MenuItem{};
    g.PreviewLabelField = 0;
    g.PreviewSpeedKeyField = 0;
}

bool TakeSnapshot(UndoRecord& record) {
    record.Titles = menu::Model.PageTitle;
    record.Passwords = menu::Model.PagePassword;
    record.ModifyPassword = screen::Settings.CommandAccessTable[screen::AccessModify].password;
    record.Page = session::State.CurrentPage;
    record.PickedPage = 0;
    record.PickedIndex = -1;
    const menu::MenuItem* picked = PickedItem();
    try {
        record.Items.clear();
        record.Items.reserve(static_cast<std::size_t>(std::max(menu::Model.ItemCount, 0)));
        for (int page = 1; page <= menu::PageCount; ++page) {
            int index = 0;
            for (const menu::MenuItem* i = menu::Model.PageItems[static_cast<std::size_t>(page)];
                 i != nullptr; i = i->Next, ++index) {
                UndoItem copy{static_cast<std::uint8_t>(page), *i};
                copy.Item.Prev = copy.Item.Next = nullptr;
                record.Items.push_back(copy);
                if (i == picked) {
                    record.PickedPage = static_cast<std::uint8_t>(page);
                    record.PickedIndex = index;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        record.Items.clear();
        return false;
    }
    return true;
}

bool RestoreSnapshot(const UndoRecord& record) {
    // Every record is allocated before the menu is touched, so that running
    // out of memory leaves the menu as it is.
    std::vector<menu::MenuItem*> fresh;
    try {
        fresh.reserve(record.Items.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const UndoItem& u : record.Items) {
        menu::MenuItem* item = nullptr;
        if (!menu::NewItem(item)) {
            for (menu::MenuItem* f : fresh)
                menu::DisposeItem(0, f);
            return false;
        }
        *item = u.Item;
        item->Prev = item->Next = nullptr;
        fresh.push_back(item);
    }
    Editor.Picked = nullptr;
    menu::ClearMenu();
    menu::Model.PageTitle = record.Titles;
    menu::Model.PagePassword = record.Passwords;
    screen::Settings.CommandAccessTable[screen::AccessModify].password = record.ModifyPassword;
    int index = 0;
    int lastPage = 0;
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const int page = record.Items[k].Page;
        index = page == lastPage ? index + 1 : 0;
        lastPage = page;
        menu::AppendItem(page, fresh[k]);
        if (page == record.PickedPage && index == record.PickedIndex) {
            Editor.Picked = fresh[k];
            Editor.PickedPage = record.PickedPage;
        }
    }
    menu::Model.MenuModified = true;
    return true;
}

void RecordUndo() {
    auto& g = Editor;
    g.NudgedItem = nullptr;
    if (g.UndoCount == UndoLevels) {
        std::rotate(g.Undo.begin(), g.Undo.begin() + 1, g.Undo.end());
        --g.UndoCount;
    }
    if (TakeSnapshot(g.Undo[static_cast<std::size_t>(g.UndoCount)])) ++g.UndoCount;
}

bool UndoLast() {
    auto& g = Editor;
    g.NudgedItem = nullptr;
    if (g.UndoCount == 0) {
        screen::Beep();
        return false;
    }
    UndoRecord& record = g.Undo[static_cast<std::size_t>(g.UndoCount - 1)];
    if (!RestoreSnapshot(record)) {
        screen::Beep();
        return false;
    }
    const std::uint8_t page = record.Page;
    record = UndoRecord{};
    --g.UndoCount;
    const auto& l = screen::ScreenLayout;
    if (page != session::State.CurrentPage) {
        ui::SwitchPage(page, false);
    } else {
        screen::DrawTitleBar();
        ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    }
    return true;
}

} // namespace features
