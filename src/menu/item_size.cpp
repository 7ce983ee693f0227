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
    // Item coordinates are relative to the page area, so the page origin is added to turn them
    // into screen pixels before the rectangle joins the region.
    const auto& layout = screen::ScreenLayout;
    screen::UnionRect(x, y, w, h, static_cast<std::int16_t>(item.X + layout.PageX),
                      static_cast<std::int16_t>(item.Y + layout.PageY), item.Width, item.Height);
}

} // namespace

PromptText DrawnLabel(const MenuItem& item) {
    // At most 70 characters of a label are drawn, as many as it holds.
    constexpr std::size_t MaxLine = ItemText::Capacity;
    std::string_view label = item.Label.view().substr(0, MaxLine);
    if (!screen::Settings.SpeedKeys) return PromptText(label);
    // With no "~" the tilde is npos, so substr(0, tilde) takes the whole label as the first line
    // and nothing follows it; "Edit~Files" with speed key 'E' gives "E = Edit~Files".
    const std::size_t tilde = label.find('~');
    Text<MaxLine> first;
    first += static_cast<char>(item.SpeedKey);
    first += " = ";
    first += label.substr(0, tilde);
    PromptText drawn(first.view());
    if (tilde != std::string_view::npos) drawn += label.substr(tilde);
    return drawn;
}

void FitItemSize(MenuItem& item) {
    const auto& layout = screen::ScreenLayout;
    std::int16_t w = 0;
    std::int16_t h = 0;
    // With SPEEDKEYS on, the label is measured as drawn, prefix included, even when empty; without
    // it, an empty label counts as one character cell.
    if (screen::Settings.SpeedKeys) {
        screen::MeasureText(item.FontName.view(), item.FontSize, DrawnLabel(item).view(), w, h);
    } else if (item.Label.empty()) {
        w = layout.CellWidth;
        h = layout.CellHeight;
    } else {
        screen::MeasureText(item.FontName.view(), item.FontSize, item.Label.view(), w, h);
    }
    // One cell of margin is added: a 40 by 12 label with 8 by 16 cells needs 48 by 28, and a shown
    // item 60 wide keeps 60 while a hidden one takes 48.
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
    // The old rectangle is added before Shown and the size change, so what the item covered is
    // restored.
    AddToRegion(item, restoreX, restoreY, restoreW, restoreH);
    item.Shown = shown;
    FitItemSize(item);
    if (shown) AddToRegion(item, restoreX, restoreY, restoreW, restoreH);
    Model.MenuModified = true;
}

} // namespace menu
