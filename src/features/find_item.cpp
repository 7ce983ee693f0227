// F3: finds an item by a piece of its label.
//
// The input box proposes the text looked for last. The search takes the
// label's lines as one text (a "~" counts as a blank) and ignores letter
// case; it runs through the pages from the page shown, in each page in the
// list's order, round to the page before it; with the same text again it
// goes on after the item found last. Items that are not shown are passed
// over. A found item's page is shown (asking its password where it differs
// from the page shown) and the item drawn pressed; the status bar says what
// the keys do then: in run mode Enter or a click on the item starts it, F3
// finds the next, and any other key or click ends the search.
#include "features/find_item.h"

#include <string>

#include "common/session.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "startup/activate.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

FindState Find;

void ResetFind() {
    Find = FindState{};
}

namespace {

char Folded(char c) {
    if (c == '~') return ' ';
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool LabelHolds(std::string_view label, std::string_view piece) {
    if (piece.empty() || piece.size() > label.size()) return false;
    for (std::size_t at = 0; at + piece.size() <= label.size(); ++at) {
        std::size_t i = 0;
        while (i < piece.size() && Folded(label[at + i]) == Folded(piece[i]))
            ++i;
        if (i == piece.size()) return true;
    }
    return false;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

// The next shown item holding the piece: after (page, position) when
// goingOn, else from the first item of page. Fills page and position.
menu::MenuItem* Search(std::string_view piece, int& page, int& position, bool goingOn) {
    int start = goingOn ? position + 1 : 0;
    // Every page once, and the starting page's items before the start last.
    for (int n = 0; n <= menu::PageCount; ++n) {
        const int p = (page - 1 + n) % menu::PageCount + 1;
        int i = 0;
        for (menu::MenuItem* item = menu::Model.PageItems[static_cast<std::size_t>(p)];
             item != nullptr; item = item->Next, ++i) {
            if (n == 0 && i < start) continue;
            if (n == menu::PageCount && i >= start) break;
            if (item->Shown && LabelHolds(item->Label.view(), piece)) {
                page = p;
                position = i;
                return item;
            }
        }
    }
    return nullptr;
}

void DrawFound(const menu::MenuItem& item, bool pressed) {
    screen::MouseHide();
    if (pressed) {
        screen::SetPageViewport(true);
        ui::DrawItem(item, item.X, item.Y, true);
        screen::SetPageViewport(false);
    } else {
        const auto& l = screen::ScreenLayout;
        ui::RedrawRegion(static_cast<std::int16_t>(l.PageX + item.X),
                         static_cast<std::int16_t>(l.PageY + item.Y),
                         static_cast<std::int16_t>(item.Width + 3),
                         static_cast<std::int16_t>(item.Height + 3), true);
    }
    screen::MouseShow();
}

enum AfterFound { FoundEnds, FoundNext, FoundStart };

// Waits for what the user does with the item shown pressed.
AfterFound AwaitAnswer(const menu::MenuItem& item) {
    const bool run = screen::Frame.BarMode == screen::BarRun;
    const std::string where = "Page " + std::to_string(session::State.CurrentPage);
    ui::ShowPrompt(where + (run ? ": ENTER or a click starts it; F3 next; other keys go on"
                                : ": F3 finds the next; other keys go on"),
                   true);
    for (;;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        if (e == ui::EvKey) {
            if (ui::Event.EventKeyCode == ui::KeyF1 + 2) return FoundNext;
            if (run && ui::Event.EventKeyCode == ui::KeyEnter) return FoundStart;
            return FoundEnds;
        }
        if (e == ui::EvLeftDown || e == ui::EvRightDown) {
            const auto& l = screen::ScreenLayout;
            const int x = ui::Event.EventX - l.PageX, y = ui::Event.EventY - l.PageY;
            const bool onItem =
                x >= item.X && x <= item.X + item.Width && y >= item.Y && y <= item.Y + item.Height;
            return run && onItem ? FoundStart : FoundEnds;
        }
        if (e == ui::EvMenuBar || e == ui::EvIdleTimeout || e == ui::EvListAction) return FoundEnds;
    }
}

} // namespace

void KeyServiceF3() {
    PathText text = Find.Text;
    const bool asked = ui::InputBox("Find the item whose label holds:", text);
    ui::CloseDialog();
    if (!asked || text.empty()) return;
    bool goingOn = Find.Page != 0 && SameText(text.view(), Find.Text.view());
    Find.Text = text;
    int page = goingOn ? Find.Page : session::State.CurrentPage;
    int position = Find.Position;
    for (;;) {
        menu::MenuItem* item = Search(text.view(), page, position, goingOn);
        if (item == nullptr) {
            Find.Page = 0;
            ui::ShowMessage("No item's label holds \"" + std::string(text.view()) + "\".");
            ui::CloseDialog();
            return;
        }
        Find.Page = page;
        Find.Position = position;
        const int current = session::State.CurrentPage;
        if (page != current) {
            const int shown = StepPage(page, current, menu::PageCount);
            if (shown != current) ui::SwitchPage(shown, true);
            if (ui::Dialog.DialogOpen) ui::CloseDialog();
            if (shown != page) return;
        }
        DrawFound(*item, true);
        const AfterFound answer = AwaitAnswer(*item);
        ui::ClearPrompts();
        if (answer == FoundStart) {
            startup::ActivateItem(item);
            return;
        }
        DrawFound(*item, false);
        if (answer == FoundEnds) return;
        goingOn = true;
    }
}

} // namespace features
