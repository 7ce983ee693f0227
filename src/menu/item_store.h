// The item store: one doubly linked list of MenuItem records per page, with
// the heads in Model.PageItems (menu_file.h), and a count of all records.
//
// List order is drawing order: a later item covers an earlier one, so the
// pointer finds the last item that contains it, while a speed key finds the
// first item that carries it. Every change of a list sets MenuModified. The
// store owns every record; callers hold item references only until the next
// change of the lists. Pages outside 1..40 have no list: operations given
// such a page leave the lists alone.
#pragma once

#include <cstdint>

#include "menu/menu_file.h"

namespace menu {

// Allocates a record with no links and the font "LITT"; the other fields are
// for the caller to fill. False, with nothing changed, when memory is exhausted.
bool NewItem(MenuItem*& item);
// Takes the item out of the page's list and frees it.
void DisposeItem(int page, MenuItem* item);
// Frees every item of every page.
void ClearMenu();

// Inserts item between after and before (either may be none); with no after,
// the item becomes the list's head.
void LinkItem(MenuItem*& head, MenuItem* item, MenuItem* after, MenuItem* before);
// Takes item out of the page's list; the item's own links stay as they were.
void UnlinkItem(int page, MenuItem* item);
// The last item of the list that starts at first; none for an empty list.
MenuItem* LastItem(MenuItem* first);
// Makes the item the last of the page.
void AppendItem(int page, MenuItem* item);
// Moves an item of the current page to the end of its list: drawn over all.
void BringToFront(MenuItem* item);
void MoveItemToPage(MenuItem* item, int fromPage, int toPage);
// Appends to the current page a new record with every field of item. False
// when no record could be allocated (or the current page does not exist).
bool AddItemCopy(const MenuItem& item);

// The item of the current page under the pointer (eventX, eventY), screen
// pixels as the current event gives them: the last item in list order whose
// rectangle, right and bottom edges included, holds the point. Shown is not
// considered.
bool ItemAtPointer(std::int16_t eventX, std::int16_t eventY, MenuItem*& item);
// The first item of the current page whose SpeedKey equals the key code (the
// caller upper-cases it); none when there is no such item.
MenuItem* ItemBySpeedKey(int keyCode);
// True when the pointer lies inside the page area (right and bottom edges out).
bool PointerInPage(std::int16_t eventX, std::int16_t eventY);

// The label as the page shows it, lines separated by "~": its first 70
// characters, and with SPEEDKEYS on the first line preceded by the speed key
// and " = " and cut to 70 characters again.
PromptText DrawnLabel(const MenuItem& item);

// Makes the item large enough for its label as it is drawn (with the speed
// key in front when SPEEDKEYS is on) plus one character cell: a hidden item
// takes that size, a shown one only grows. Uses the graphics library's fonts.
void FitItemSize(MenuItem& item);
// Hides or shows an item and fits its size. The screen rectangles it covers
// before and (when shown) after are added to the region that the open dialog
// restores when it closes: restoreX, restoreY, restoreW, restoreH (origin and
// extent), which the caller passes.
void SetItemShown(MenuItem& item, bool shown, std::int16_t& restoreX, std::int16_t& restoreY,
                  std::int16_t& restoreW, std::int16_t& restoreH);

} // namespace menu
