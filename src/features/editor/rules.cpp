// The editor's rules: the grid, the page area, the label's size, speed keys
// and the look a new item starts with.
#include <algorithm>

#include "common/session.h"
#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "screen/layout.h"

namespace features {

namespace {

// Division rounding down, also for negative numbers.
int FloorDiv(int a, int b) {
    int q = a / b;
    // Plain / truncates toward zero. FloorDiv(-3, 8): q is 0, the remainder is non-zero and the
    // signs differ, so the result is -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::string_view SpeedKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                              "@#$%&*()+{}[]:;<>?!/|\\^-_~.,='\"`";

} // namespace

int SnapToGrid(int v) {
    // Rounds to the nearest grid line, with halves going up. On an 8 grid: 11 gives 8, 12 gives
    // 16, -3 gives 0.
    return FloorDiv(v + GridStep / 2, GridStep) * GridStep;
}

int StepFrom(int v, int direction, bool fine, bool snap) {
    if (fine) return v + direction;
    if (!snap) return v + direction * GridStep;
    // With snap, the step goes to the next grid line strictly beyond v. On an 8 grid, upward: 8
    // gives 16 and 10 gives 16. Downward: 10 gives 8 and 8 gives 0.
    if (direction > 0) return (FloorDiv(v, GridStep) + 1) * GridStep;
    return (FloorDiv(v + GridStep - 1, GridStep) - 1) * GridStep;
}

int ClampPosition(int pos, int size, int extent) {
    // The position is first pulled back so that pos + size fits within extent. When size is larger
    // than extent, the zero check below wins and the result is 0.
    if (pos > extent - size) pos = extent - size;
    return pos < 0 ? 0 : pos;
}

int ClampExtent(int size, int least, int pos, int extent) {
    size = std::min(size, extent - pos);
    // The least size wins even when it overruns the room left.
    return std::max(size, least);
}

void LabelSize(const menu::MenuItem& item, int& w, int& h) {
    // The size is fitted on a copy with Shown cleared, so the item passed in is left as it is.
    menu::MenuItem hidden = item;
    hidden.Shown = false;
    menu::FitItemSize(hidden);
    w = hidden.Width;
    h = hidden.Height;
}

bool FitLabelToPage(menu::MenuItem& item, PromptText& message) {
    const auto& l = screen::ScreenLayout;
    auto fits = [&] {
        int w = 0, h = 0;
        LabelSize(item, w, h);
        return w <= l.PageWidth && h <= l.PageHeight;
    };
    // A label that already fits is left alone and no message is set.
    if (fits()) return false;
    // The font shrinks first, down to size 1; characters are cut from the end only when even size
    // 1 does not fit.
    while (item.FontSize > 1 && !fits())
        --item.FontSize;
    bool cut = false;
    while (!item.Label.empty() && !fits()) {
        item.Label.erase(item.Label.size() - 1, 1);
        cut = true;
    }
    message = cut ? "The label was too large for the page: it was cut."
                  : "The label was too large for the page: its size is now ";
    // Only when nothing was cut does the message end with the new size, for example "...its size
    // is now 12."
    if (!cut) message += std::to_string(item.FontSize) + ".";
    return true;
}

bool IsSpeedKey(char c) {
    // 0 stands for no speed key, so it never matches.
    return c != '\0' && SpeedKeyAlphabet.find(c) != std::string_view::npos;
}

const menu::MenuItem* SpeedKeyUser(int page, std::uint8_t key, const menu::MenuItem* self) {
    if (page < 1 || page > menu::PageCount || key == 0) return nullptr;
    for (const menu::MenuItem* i = menu::Model.PageItems[static_cast<std::size_t>(page)];
         i != nullptr; i = i->Next)
        if (i != self && i->SpeedKey == key) return i;
    return nullptr;
}

int FontIndex(std::string_view name) {
    for (std::size_t i = 0; i < FontNames.size(); ++i)
        if (EqualNoCase(FontNames[i], name)) return static_cast<int>(i);
    // The match ignores letter case; an unknown name falls back to entry 1.
    return 1;
}

menu::MenuItem NewItemDefaults() {
    const auto& s = screen::Settings;
    menu::MenuItem item;
    item.Kind = menu::KindProgram;
    // Each colour is kept to its low four bits, 0..15.
    item.FillColour = static_cast<std::uint8_t>(s.DefFillColour & 15);
    item.TextColour = static_cast<std::uint8_t>(s.DefTextColour & 15);
    item.LineColour = static_cast<std::uint8_t>(s.DefLineColour & 15);
    item.FontName = FontNames[static_cast<std::size_t>(FontIndex(s.DefFontName.view()))];
    // A size of 0 in the settings gives 30.
    item.FontSize = s.DefFontSize == 0 ? 30 : s.DefFontSize;
    // An out-of-range shape falls back to 0, and an alignment above 2 falls back to 1.
    item.Shape = s.DefButtonShape <= menu::ShapeRaised ? s.DefButtonShape : 0;
    item.Align = s.DefButtonAlign <= 2 ? s.DefButtonAlign : 1;
    item.Shown = true;
    return item;
}

} // namespace features
