// Internal commands: an item whose command begins with "@" is not handed to
// DOS but done here. The name is read in any letter case; its argument is
// the rest of the command after a blank.
//
//   @PAGE n      go to page n (1..40), with the page's password if it has one
//   @LOAD menu   load that menu file; without a name, the load dialog
//   @DOS         the DOS shell, as the DOS command does
//   @QUIT        leave Tessaron, as the Exit command does
//   @INFO        the information box
//   @HELP        the help box
//   @BLANK       the screen blanker
//
// The commands that the menu bar guards with a password (Load, DOS, Exit)
// ask for the same password here: an item is no way around it.
#include <charconv>
#include <string>

#include "common/session.h"
#include "startup/services.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/globals.h"
#include "startup/main_loop.h"
#include "ui/dialog.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

bool Allowed(std::string_view title, screen::CommandAccessIndex command) {
    return CheckPassword(title, 1, screen::Settings.CommandAccessTable[command].password, 0, 1);
}

// A message about the command, closed once read.
void Tell(std::string_view text) {
    ui::ShowMessage(text);
    ui::CloseDialog();
}

void GoToPageCommand(std::string_view argument) {
    int page = 0;
    const char* end = argument.data() + argument.size();
    auto [stop, error] = std::from_chars(argument.data(), end, page);
    if (argument.empty() || error != std::errc() || stop != end || page < 1 ||
        page > menu::PageCount) {
        Tell("@PAGE needs a page number from 1 to 40.");
        return;
    }
    if (page == session::State.CurrentPage) {
        screen::Beep();
        return;
    }
    startup::GoToPage(page, false);
}

// Loads the named menu in place of the current one. A name that names no
// file is refused: loading it would start a new, empty menu.
void LoadMenuCommand(std::string_view argument) {
    if (!Allowed("Load is Protected", screen::AccessLoad)) return;
    if (argument.empty()) {
        startup::LoadMenuDialog(true);
        return;
    }
    PathText name = screen::MakeFileName(session::State.StartDirectory, argument, ".MNU");
    if (!screen::FileExists(name)) {
        Tell(std::string("Menu file not found: ") + name.str());
        return;
    }
    PathText previous = startup::State.MenuFileName;
    menu::ClearMenu();
    if (menu::LoadMenu(name)) {
        if (name.view() != previous.view()) session::State.CurrentPage = 1;
        startup::State.MenuFileName = name;
    } else {
        menu::ClearMenu();
        menu::LoadMenu(previous);
    }
    ui::Dialog.DialogOpen = false;
    ui::RedrawScreen();
    if (startup::State.MenuFileName.view() == name.view() && menu::Model.ItemCount == 0) EmptyMenuService(name);
}

// The item's label in a message: one line, its "~" line breaks as blanks.
std::string OneLine(std::string_view label) {
    std::string s(label);
    for (char& c : s)
        if (c == '~') c = ' ';
    return s;
}

} // namespace

void RunInternalCommand(std::string_view label, std::string_view command) {
    std::string_view rest = command.substr(command.empty() ? 0 : 1);
    std::size_t blank = rest.find(' ');
    LineText name = screen::UpperCase(rest.substr(0, blank));
    std::string_view argument = blank == std::string_view::npos
                                    ? std::string_view()
                                    : screen::TrimmedBlanks(rest.substr(blank));

    if (name == "PAGE") {
        GoToPageCommand(argument);
    } else if (name == "LOAD") {
        LoadMenuCommand(argument);
    } else if (name == "DOS") {
        if (Allowed("Temporarily leave Tessaron and go to DOS?", screen::AccessDos))
            startup::ConfirmDosShell();
    } else if (name == "QUIT") {
        if (Allowed("Do you really want to Quit?", screen::AccessExit)) startup::ConfirmQuit();
    } else if (name == "INFO") {
        ShowInfo();
    } else if (name == "HELP") {
        ShowHelp();
    } else if (name == "BLANK") {
        ui::BlankScreen(true);
    } else {
        std::string text = "Unknown command \"@" + name.str() + "\"";
        if (!label.empty()) text += " in item " + OneLine(label);
        Tell(text);
    }
}

} // namespace features
