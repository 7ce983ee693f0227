// Fitting an item's size to its label, and hiding and showing items.
#include <algorithm>

#include "menu/item_store.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/text_measure.h"

namespace menu {

namespace {

// Adds the item's rectangle on the screen to the region (x, y, w, h).
void AddToRegion(const MenuItem& item, std::int16_t& x, std::int16_t& y, std::int16_t& w,
                 std::int16_t& h) {
    const auto& layout = screen::ScreenLayout;
    screen::UnionRect(x, y, w, h, static_cast<std::int16_t>(item.X + layout.PageX),
                      static_cast<std::int16_t>(item.Y + layout.PageY), item.Width, item.Height);
}

} // namespace

void FitItemSize(MenuItem& item) {
    const auto& layout = screen::ScreenLayout;
    std::int16_t w = 0;
    std::int16_t h = 0;
    if (screen::Settings.SpeedKeys) {
        // Measured as drawn: the first line begins with the key and " = ".
        Text<80> text;
        text += static_cast<char>(item.SpeedKey);
        text += " = ";
        text += item.Label.view();
        screen::MeasureText(item.FontName.view(), item.FontSize, text.view(), w, h);
    } else if (item.Label.empty()) {
        w = layout.CellWidth;
        h = layout.CellHeight;
    } else {
        screen::MeasureText(item.FontName.view(), item.FontSize, item.Label.view(), w, h);
    }
    int fitW = w + layout.CellWidth;
    int fitH = h + layout.CellHeight;
    if (item.Shown) {
        fitW = std::max<int>(item.Width, fitW);
        fitH = std::max<int>(item.Height, fitH);
    }
    item.Width = static_cast<std::int16_t>(fitW);
    item.Height = static_cast<std::int16_t>(fitH);
}

void SetItemShown(MenuItem& item, bool shown, std::int16_t& restoreX, std::int16_t& restoreY,
                  std::int16_t& restoreW, std::int16_t& restoreH) {
    AddToRegion(item, restoreX, restoreY, restoreW, restoreH);
    item.Shown = shown;
    FitItemSize(item);
    if (shown) AddToRegion(item, restoreX, restoreY, restoreW, restoreH);
    Model.MenuModified = true;
}

} // namespace menu
