// Shared set-up of the menu tests: a temporary drive C:, an empty store on
// page 1, the load error messages caught, and builders of menu file text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/session.h"
#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "menu/menu_writer.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "support/temp_drive.h"

namespace menutest {

// Lines joined into a DOS text: each ends in CR LF.
inline std::string Dos(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// The head of a menu file: identification, Modify password, page lines.
inline std::string Head(const std::string& modifyPassword, std::vector<std::string> pages) {
    std::string out =
        "Tessaron-1.07\r\n" + modifyPassword + "\r\n" + std::to_string(pages.size()) + "\r\n";
    for (const auto& p : pages)
        out += p + "\r\n";
    return out;
}

// One item record: the sixteen numbers as given, then the five lines.
inline std::string Record(const std::string& numbers, const std::string& font,
                          const std::string& label, const std::string& dir = "",
                          const std::string& command = "", const std::string& password = "") {
    return Dos({numbers, font, label, dir, command, password});
}

// The labels of a page's list in order, after checking that its links agree
// both ways; "<broken>" when they do not.
inline std::vector<std::string> Labels(int page) {
    std::vector<std::string> out;
    const menu::MenuItem* prev = nullptr;
    for (const menu::MenuItem* i = At(menu::Model.PageItems, page); i != nullptr; i = i->Next) {
        if (i->Prev != prev || out.size() > 100000) return {"<broken>"};
        out.push_back(i->Label.str());
        prev = i;
    }
    return out;
}

// Every load error that reached the message hook.
inline std::vector<int> shownErrors;
inline int busyDepth = 0;
inline int busyCalls = 0;

class MenuTest : public ::testing::Test {
  protected:
    TempDrive drive;

    void SetUp() override {
        menu::ClearMenu();
        menu::ResetPageTable();
        menu::Model.MenuModified = false;
        menu::Model.MenuFileTime = 0;
        screen::SetDefaultSettings();
        screen::ScreenLayout = screen::ScreenLayoutRecord{};
        session::State.CurrentPage = 1;
        session::State.PreviousPage = 1;
        shownErrors.clear();
        busyDepth = 0;
        busyCalls = 0;
        menu::LoadErrorHook = [](int code) { shownErrors.push_back(code); };
        menu::BusyPointerHook = [](bool busy) {
            busyDepth += busy ? 1 : -1;
            ++busyCalls;
        };
    }
    void TearDown() override {
        menu::ClearMenu();
        menu::LoadErrorHook = nullptr;
        menu::BusyPointerHook = nullptr;
    }

    // A new item appended to a page, with a label and a rectangle.
    static menu::MenuItem* Add(int page, const std::string& label, int x = 0, int y = 0, int w = 10,
                               int h = 10, int speedKey = 0) {
        menu::MenuItem* item = nullptr;
        EXPECT_TRUE(menu::NewItem(item));
        item->Label = label;
        item->X = static_cast<std::int16_t>(x);
        item->Y = static_cast<std::int16_t>(y);
        item->Width = static_cast<std::int16_t>(w);
        item->Height = static_cast<std::int16_t>(h);
        item->SpeedKey = static_cast<std::uint8_t>(speedKey);
        item->Shown = true;
        menu::AppendItem(page, item);
        return item;
    }

    // The current model as menu file text.
    static std::string Formatted() {
        std::string out;
        menu::FormatMenu(out);
        return out;
    }
};

} // namespace menutest
