/*
 * Holds the one menu model and loads a menu file into it. LoadMenu resets the page table, checks
 * the file's first line and lets ReadMenuBody read the rest, or closes the file and hands its name
 * to ConvertMenuFile when that line differs. A failed load frees every item and reports through
 * LoadErrorHook, and BusyPointerHook is called around the whole load.
 */
#include "menu/menu_file.h"

#include "common/banner.h"
#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_reader.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace menu {

MenuModel Model;

void ResetModel() {
    // Items are freed while their list heads are still in Model; assigning the fresh model first
    // would lose them.
    ClearMenu();
    Model = MenuModel{};
    ResetPageTable();
}

void (*LoadErrorHook)(int code) = nullptr;
void (*BusyPointerHook)(bool busy) = nullptr;

namespace {

constexpr std::size_t IdentificationLength = 80;

} // namespace

void ResetPageTable() {
    Model.PageTitle[1] = Banner;
    for (int page = 2; page <= PageCount; ++page)
        At(Model.PageTitle, page) = UntitledPage;
    for (auto& password : Model.PagePassword)
        password.clear();
    screen::Settings.CommandAccessTable[screen::AccessModify].password.clear();
}

bool LoadMenu(std::string_view fileName) {
    if (BusyPointerHook != nullptr) BusyPointerHook(true);
    ResetPageTable();
    PathText name = fileName;
    bool convert = false;

    detail::MenuReader reader;
    int rc = detail::OpenReader(reader, name, false);
    bool opened = rc == result::Ok;
    // An empty file is closed here and then handled like an unopened one, which ends as invalid
    // format below.
    if (opened && detail::AtEnd(reader) && reader.error == result::Ok) {
        detail::CloseReader(reader);
        opened = false;
        rc = result::InvalidFormat; // an empty file
    }
    if (!opened) {
        // A file that exists but could not be opened is invalid; only a missing file gives a new
        // menu, and other errors stay.
        if (screen::FileExists(name))
            rc = result::InvalidFormat;
        else if (rc == result::FileNotFound)
            rc = result::Ok; // a new, empty menu
    } else {
        Text<IdentificationLength> first;
        detail::ReadLine(reader, first);
        rc = reader.error;
        if (rc == result::Ok) {
            if (first.view() != IdentificationLine)
                convert = true; // nothing more is read here
            else
                rc = detail::ReadMenuBody(reader);
        }
        int closed = detail::CloseReader(reader);
        if (rc == result::Ok) rc = closed;
    }

    if (convert && rc == result::Ok) rc = ConvertMenuFile(name);

    if (rc != result::Ok) {
        ClearMenu();
        if (LoadErrorHook != nullptr) LoadErrorHook(rc);
        Model.MenuFileTime = 0;
        Model.MenuFileVersion = 0;
    } else {
        Model.MenuFileTime = screen::FileTimeStamp(name);
        Model.MenuFileVersion = dos::FileVersion(name);
    }
    Model.MenuModified = false;
    if (BusyPointerHook != nullptr) BusyPointerHook(false);
    return rc == result::Ok;
}

} // namespace menu
