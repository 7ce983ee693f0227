// The information box (Info, F2, @INFO) and the help box of the keys (Help,
// F1, @HELP). Both wait for Enter or a click on "ENTER=Ok" and close.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/banner.h"
#include "common/session.h"
#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/frame.h"
#include "startup/globals.h"
#include "startup/keys.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"

namespace features {

namespace {

constexpr std::string_view ClosePrompt = "Press ENTER to close";

struct KeyLine {
    std::string_view key;
    std::string_view meaning;
};

void AddText(std::int16_t x, std::int16_t y, std::string_view text) {
    ui::AddControl({.Kind = ui::CtlStaticText, .X = x, .Y = y, .H = 1, .Text = text});
}

void AddOkButton(std::int16_t w, std::int16_t y) {
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .Value = 2,
                    .Aux = 15,
                    .X = static_cast<std::int16_t>(w / 2 - 5),
                    .Y = y,
                    .W = 10,
                    .H = 2,
                    .Text = "ENTER=Ok",
                    .ActivateKey = ui::KeyEnter});
}

int PagesWithItems() {
    int n = 0;
    for (int p = 1; p <= menu::PageCount; ++p)
        n += At(menu::Model.PageItems, p) != nullptr;
    return n;
}

} // namespace

void ShowInfo() {
    const std::array<KeyLine, 6> lines = {{
        {"User:", startup::State.UserName.empty() ? std::string_view("(none)")
                                                  : startup::State.UserName.view()},
        {"Menu file:", startup::State.MenuFileName.view()},
        {"Page:", {}},
        {"Items:", {}},
        {"Network mode:", session::State.NetworkMode ? "Yes" : "No"},
        {"Date:", {}},
    }};
    std::array<std::string, 6> values;
    for (std::size_t i = 0; i < lines.size(); ++i)
        values[i] = lines[i].meaning;
    values[2] = std::to_string(session::State.CurrentPage) + " (" +
                std::to_string(PagesWithItems()) + " pages with items)";
    values[3] = std::to_string(menu::Model.ItemCount);
    values[5] = screen::TodayText().str();

    constexpr std::int16_t ValueX = 23, FirstRow = 7;
    std::size_t widest = 0;
    for (const auto& v : values)
        widest = std::max(widest, v.size());
    auto w = static_cast<std::int16_t>(std::max<std::size_t>(50, ValueX + widest + 3));
    if (w % 2 != 0) ++w;
    auto buttonRow = static_cast<std::int16_t>(FirstRow + 2 * lines.size() + 1);

    ui::BeginDialog(0, w, static_cast<std::int16_t>(buttonRow + 4));
    ui::AddControl({.Kind = ui::CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "i"});
    ui::AddControl({.Kind = ui::CtlStaticText, .Value = 2, .X = 8, .Y = 3, .H = 1, .Text = Banner});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto row = static_cast<std::int16_t>(FirstRow + 2 * i);
        AddText(8, row, lines[i].key);
        AddText(ValueX, row, values[i]);
    }
    AddOkButton(w, buttonRow);
    ui::RunDialog(ClosePrompt, true);
    ui::CloseDialog();
}

void ShowHelp() {
    const bool modify = screen::Frame.BarMode == screen::BarModify;
    std::vector<KeyLine> keys;
    for (const auto& b : startup::EveryModeKeys)
        keys.push_back({b.name, b.meaning});
    for (const auto& b : modify ? std::span<const startup::KeyBinding>(startup::ModifyModeKeys)
                                : std::span<const startup::KeyBinding>(startup::RunModeKeys))
        keys.push_back({b.name, b.meaning});
    std::string_view speedKeys = modify ? startup::ModifySpeedKeys : startup::RunSpeedKeys;

    constexpr std::int16_t w = 62, FirstRow = 5;
    auto rows = static_cast<std::int16_t>((keys.size() + 1) / 2);
    auto speedRow = static_cast<std::int16_t>(FirstRow + 2 * rows + 1);
    auto buttonRow = static_cast<std::int16_t>(speedRow + 3);

    ui::BeginDialog(0, w, static_cast<std::int16_t>(buttonRow + 4));
    std::string title = std::string(Banner) + (modify ? ": keys of modify mode" : ": keys");
    ui::AddControl({.Kind = ui::CtlStaticText, .Style = 1, .Y = 2, .H = 1, .Text = title});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto column = static_cast<std::int16_t>(i % 2 == 0 ? 4 : 33);
        auto row = static_cast<std::int16_t>(FirstRow + 2 * (i / 2));
        AddText(column, row, keys[i].key);
        AddText(static_cast<std::int16_t>(column + 7), row, keys[i].meaning);
    }
    AddText(4, speedRow, speedKeys);
    AddOkButton(w, buttonRow);
    ui::RunDialog(ClosePrompt, true);
    ui::CloseDialog();
}

} // namespace features
