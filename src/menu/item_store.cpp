/*
 * Keeps each page's items in a doubly linked list headed in Model.PageItems. NewItem allocates and
 * counts a record, AppendItem links it last through LastItem and LinkItem, and UnlinkItem and
 * DisposeItem take it out and free it. BringToFront and MoveItemToPage are an unlink followed by
 * an append. The lookups walk the current page's list from its head.
 */
#include "menu/item_store.h"
#include "common/session.h"
#include "common/table.h"

#include <new>

#include "screen/layout.h"

namespace menu {

namespace {

bool PageExists(int page) {
    return page >= 1 && page <= PageCount;
}

} // namespace

bool NewItem(MenuItem*& item) {
    // The nothrow form yields null instead of throwing, so the count grows only for a record
    // actually allocated.
    item = new (std::nothrow) MenuItem;
    if (item == nullptr) return false;
    item->FontName = "LITT";
    ++Model.ItemCount;
    return true;
}

void DisposeItem(int page, MenuItem* item) {
    if (item == nullptr) return;
    UnlinkItem(page, item);
    --Model.ItemCount;
    delete item;
}

void ClearMenu() {
    // Each DisposeItem moves the page's head to the next item, so taking the head until it is null
    // empties the page.
    for (int page = 1; page <= PageCount; ++page)
        while (At(Model.PageItems, page) != nullptr)
            DisposeItem(page, At(Model.PageItems, page));
}

void LinkItem(MenuItem*& head, MenuItem* item, MenuItem* after, MenuItem* before) {
    item->Next = before;
    item->Prev = after;
    if (after != nullptr)
        after->Next = item;
    else
        head = item;
    if (before != nullptr) before->Prev = item;
    Model.MenuModified = true;
}

void UnlinkItem(int page, MenuItem* item) {
    if (item->Next != nullptr) item->Next->Prev = item->Prev;
    // For the head item the page's head itself moves on to Next; any other item is bypassed
    // through its Prev. The item's own links are left for LinkItem to overwrite.
    if (PageExists(page) && At(Model.PageItems, page) == item)
        At(Model.PageItems, page) = item->Next;
    else if (item->Prev != nullptr)
        item->Prev->Next = item->Next;
    Model.MenuModified = true;
}

MenuItem* LastItem(MenuItem* first) {
    if (first == nullptr) return nullptr;
    while (first->Next != nullptr)
        first = first->Next;
    return first;
}

void AppendItem(int page, MenuItem* item) {
    if (!PageExists(page)) return;
    LinkItem(At(Model.PageItems, page), item, LastItem(At(Model.PageItems, page)), nullptr);
}

void BringToFront(MenuItem* item) {
    int page = session::State.CurrentPage;
    if (!PageExists(page)) return;
    UnlinkItem(page, item);
    AppendItem(page, item);
}

void MoveItemToPage(MenuItem* item, int fromPage, int toPage) {
    if (!PageExists(fromPage) || !PageExists(toPage)) return;
    UnlinkItem(fromPage, item);
    AppendItem(toPage, item);
}

bool AddItemCopy(const MenuItem& item) {
    int page = session::State.CurrentPage;
    if (!PageExists(page)) return false;
    MenuItem* copy = nullptr;
    if (!NewItem(copy)) return false;
    *copy = item;
    AppendItem(page, copy);
    return true;
}

bool ItemAtPointer(std::int16_t eventX, std::int16_t eventY, MenuItem*& item) {
    item = nullptr;
    int page = session::State.CurrentPage;
    if (!PageExists(page)) return false;
    const auto& layout = screen::ScreenLayout;
    int px = eventX - layout.PageX;
    int py = eventY - layout.PageY;
    for (MenuItem* i = At(Model.PageItems, page); i != nullptr; i = i->Next)
        if (i->X <= px && px <= i->X + i->Width && i->Y <= py && py <= i->Y + i->Height) item = i;
    return item != nullptr;
}

MenuItem* ItemBySpeedKey(int keyCode) {
    int page = session::State.CurrentPage;
    if (!PageExists(page)) return nullptr;
    for (MenuItem* i = At(Model.PageItems, page); i != nullptr; i = i->Next)
        if (i->SpeedKey == keyCode) return i;
    return nullptr;
}

bool PointerInPage(std::int16_t eventX, std::int16_t eventY) {
    const auto& layout = screen::ScreenLayout;
    return eventX >= layout.PageX && eventX < layout.PageX + layout.PageWidth &&
           eventY >= layout.PageY && eventY < layout.PageY + layout.PageHeight;
}

} // namespace menu
