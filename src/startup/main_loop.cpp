/*
 * Runs the program's event loop and the commands it reaches. MainLoop reads events until
 * State.ExitRequested is set: a press on the page goes to HandlePageClick, a key to HandleKey, a
 * menu-bar press to RunCommand. Frame.BarMode decides, in each handler, whether run-mode or
 * modify-mode behaviour applies, and keys are looked up in the tables of keys.h. Page changes go
 * through GoToPage and mode changes through EnterMode. The hand-off to DOS or Quit passes a
 * confirmation step that ends in the launch file.
 */
#include "startup/main_loop.h"

#include <string_view>

#include "common/result.h"
#include "common/session.h"
#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "network/network.h"
#include "platform/display/display.h"
#include "platform/speaker/speaker.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "screen/zoom.h"
#include "startup/activate.h"
#include "startup/globals.h"
#include "startup/keys.h"
#include "startup/launch.h"
#include "startup/services.h"
#include "ui/change_check.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace startup {

namespace {

// The 68 characters that can be speed keys.
constexpr std::string_view SpeedKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                              "@#$%&*()+{}[]:;<>?!/|\\^-_~.,='\"`";

// Only codes 1 to 127 can match. HandleKey has already upper-cased letters, so 'a' arrives as 'A'.
bool InSpeedKeyAlphabet(int k) {
    return k > 0 && k < 128 &&
           SpeedKeyAlphabet.find(static_cast<char>(k)) != std::string_view::npos;
}

const screen::StoredPassword& AccessPassword(screen::CommandAccessIndex i) {
    return screen::Settings.CommandAccessTable[i].password;
}

// The highest page with items, 1 when every page is empty.
int LastUsedPage() {
    // Pages are scanned from the highest down; with items on pages 1 and 3 of 5 it returns 3.
    for (int p = menu::PageCount; p >= 1; --p)
        if (At(menu::Model.PageItems, p)) return p;
    return 1;
}

void ActOnSpeedKey(int k) {
    menu::MenuItem* item = menu::ItemBySpeedKey(k);
    // A true result from ActOnItem marks the menu modified, so that Done saves it.
    if (features::ActOnItem(item, 0, 0)) menu::Model.MenuModified = true;
}

void RunModeCommand(std::uint8_t n) {
    using namespace screen;
    // Each protected command first checks its password from CommandAccessTable; when the check
    // fails nothing else happens.
    switch (n) {
    case CommandInfo:
        features::ShowInfo();
        break;
    case CommandLoad:
        if (features::CheckPassword("Load is Protected", 1, AccessPassword(AccessLoad), 0, 1))
            LoadMenuDialog(true);
        break;
    case CommandModify:
        // Modify needs both the password and BeginMenuEdit to succeed before the mode changes. In
        // network mode, the menu is checked for another user's save first.
        if (features::CheckPassword("Modify is Protected", 1, AccessPassword(AccessModify), 1, 1) &&
            features::BeginMenuEdit(State.MenuFileName, 1)) {
            // Another user's last save is what is edited.
            if (session::State.NetworkMode) ui::CheckMenuChanged(false);
            EnterMode(2);
        }
        break;
    case CommandPageBefore:
        // Out-of-range pages, such as 0 from page 1, are ignored by GoToPage, which still clears
        // the prompts.
        GoToPage(session::State.CurrentPage - 1, true);
        break;
    case CommandPage:
        features::ChoosePage();
        break;
    case CommandPageAfter:
        GoToPage(session::State.CurrentPage + 1, true);
        break;
    case CommandDos:
        if (features::CheckPassword("Temporarily leave Tessaron and go to DOS?", 1,
                                    AccessPassword(AccessDos), 0, 1))
            ConfirmDosShell();
        break;
    case CommandFile:
        if (features::CheckPassword("File is Protected", 1, AccessPassword(AccessFile), 0, 1))
            features::FileManager();
        break;
    case CommandUtility:
        if (features::CheckPassword("Utility is Protected", 1, AccessPassword(AccessUtility), 0, 1))
            features::UtilityMenu();
        break;
    case CommandExit:
        if (features::CheckPassword("Do you really want to Quit?", 1, AccessPassword(AccessExit), 0,
                                    1))
            ConfirmQuit();
        break;
    case CommandHelp:
        features::ShowHelp();
        break;
    default:
        break;
    }
}

void ModifyModeCommand(std::uint8_t n) {
    using namespace screen;
    switch (n) {
    case CommandAdd:
        features::AddItem();
        break;
    case CommandEdit:
        features::EditItem();
        break;
    case CommandCopy:
        features::CopyItem();
        break;
    case CommandMove:
        features::MoveItem();
        break;
    case CommandSize:
        features::SizeItem();
        break;
    case CommandDelete:
        features::DeleteItem();
        break;
    case CommandTitle:
        features::EditTitle();
        break;
    case CommandProtect:
        features::EditProtection();
        break;
    case CommandSetup:
        features::SetupDialog();
        break;
    case CommandDone:
        // A menu that cannot be saved keeps modify mode, so that nothing is lost.
        if (menu::Model.MenuModified) {
            const int rc = features::SaveMenu(State.MenuFileName);
            if (rc != result::Ok) {
                PromptText message = "Menu NOT saved: ";
                message += ui::IOErrorText(static_cast<std::int16_t>(rc)).view();
                ui::ShowMessage(message);
                ui::CloseDialog();
                break;
            }
        }
        features::EndMenuEdit(State.MenuFileName, 1);
        EnterMode(0);
        break;
    case CommandModifyHelp:
        features::ShowHelp();
        break;
    default:
        break;
    }
}

} // namespace

void RunCommand(std::uint8_t n) {
    if (n == 0) return;
    // The button is shown down for a short delay before the command runs. Afterwards it is
    // released only if Frame still marks it down.
    screen::PressCommandButton(n, true);
    speaker::Delay(50);
    if (screen::Frame.BarMode == screen::BarRun)
        RunModeCommand(n);
    else if (screen::Frame.BarMode == screen::BarModify)
        ModifyModeCommand(n);
    ui::ClearPrompts();
    if (screen::Frame.CommandButtonDown) screen::PressCommandButton(n, false);
}

void HandlePageClick() {
    // Presses outside the page area are ignored in both modes.
    if (!menu::PointerInPage(ui::Event.EventX, ui::Event.EventY)) return;
    menu::MenuItem* item = nullptr;
    bool found = menu::ItemAtPointer(ui::Event.EventX, ui::Event.EventY, item);
    if (screen::Frame.BarMode == screen::BarRun) {
        if (found) ActivateItem(item);
    } else if (screen::Frame.BarMode == screen::BarModify) {
        if (!found) features::PickItem(nullptr, 1); // a press on the empty page drops the pick
        if (found && features::PickItem(item, 1)) {
            const auto& l = screen::ScreenLayout;
            // After a successful pick, a press within 8 pixels of the item's right and bottom
            // edges resizes it. For X 10 and Width 40, that is page-relative x from 42 up, and
            // likewise for y. Any other press acts on the item.
            if (ui::Event.EventX - l.PageX >= item->X + item->Width - 8 &&
                ui::Event.EventY - l.PageY >= item->Y + item->Height - 8)
                features::ResizeItem(item);
            else if (features::ActOnItem(item, 0, 0))
                menu::Model.MenuModified = true;
        }
    }
}

namespace {

// The first row of the table that holds the key; null when none does.
template <std::size_t N>
const KeyBinding* Find(const std::array<KeyBinding, N>& table, int k) {
    // The first row with the code wins, so each code should appear once per table.
    for (const KeyBinding& b : table)
        if (b.code == k) return &b;
    return nullptr;
}

void DoKey(const KeyBinding& b) {
    using namespace screen;
    const int page = session::State.CurrentPage;
    switch (b.action) {
    case KeyRunsCommand:
        RunCommand(b.command);
        break;
    case KeyRunsLastCommand:
        // Uses the bar's button count as the command number; keys.h takes that to be the last
        // button, help.
        RunCommand(Frame.CommandButtonCount);
        break;
    case KeyShowsInfo:
        features::ShowInfo();
        break;
    case KeyFinds:
        features::KeyServiceF3();
        break;
    case KeyBlanks:
        ui::BlankScreen(true);
        break;
    case KeyBringsToFront:
        features::KeyServiceF8();
        break;
    case KeyFirstPage:
        if (page >= 2) GoToPage(1, true);
        break;
    case KeyLastPage:
        // End asks for the highest page; in run mode GoToPage caps it at the last page with items.
        GoToPage(menu::PageCount, true);
        break;
    case KeyFirstPageOrExit:
        if (page > 1)
            GoToPage(1, true);
        else
            RunCommand(CommandExit);
        break;
    case KeyPageBefore:
        GoToPage(page - 1, true);
        break;
    case KeyPageAfter:
        GoToPage(page + 1, true);
        break;
    case KeyEditsItem:
        features::ModifyKey();
        break;
    }
}

} // namespace

void HandleKey() {
    // Letters are upper-cased and written back into the event, so later handlers also see 'A' for
    // 'a'.
    int k = ui::Event.EventKeyCode;
    if (k >= 'a' && k <= 'z') k -= 32;
    ui::Event.EventKeyCode = static_cast<std::uint8_t>(k);

    const bool run = screen::Frame.BarMode == screen::BarRun;
    const bool modify = screen::Frame.BarMode == screen::BarModify;
    // Every-mode keys are tried first, so they mean the same in both modes; then the mode's own
    // table; then speed keys. 'x' matches no row, since Alt-X has its own code, so in run mode it
    // starts the item whose speed key is X.
    const KeyBinding* b = Find(EveryModeKeys, k);
    if (b == nullptr && run) b = Find(RunModeKeys, k);
    if (b == nullptr && modify) b = Find(ModifyModeKeys, k);
    if (b != nullptr)
        DoKey(*b);
    else if (run && InSpeedKeyAlphabet(k))
        ActivateItem(menu::ItemBySpeedKey(k));
    else if (modify && InSpeedKeyAlphabet(k))
        ActOnSpeedKey(k);
}

void GoToPage(int page, bool fromCommand) {
    // Pages outside 1..PageCount change nothing, but an open dialog is still closed and the
    // prompts cleared.
    if (page >= 1 && page <= menu::PageCount) {
        if (fromCommand) {
            // From a command, the target is capped at the last allowed page and passed through
            // StepPage. That is every page in modify mode and the last used page in run mode. With
            // 5 pages and items up to page 3, End in run mode asks for 5 and gets 3 before
            // StepPage.
            int last =
                screen::Frame.BarMode == screen::BarModify ? menu::PageCount : LastUsedPage();
            if (page > last) page = last;
            page = features::StepPage(page, session::State.CurrentPage, last);
            if (page != session::State.CurrentPage)
                ui::SwitchPage(static_cast<std::uint8_t>(page), true);
        } else if (At(menu::Model.PagePassword, page).view() ==
                   menu::Model.PagePassword[session::State.CurrentPage].view()) {
            ui::SwitchPage(static_cast<std::uint8_t>(page), true);
        } else {
            screen::StoredPassword stored;
            stored.plain = At(menu::Model.PagePassword, page);
            if (features::CheckPassword("Page is Protected", 1, stored, 0, 0))
                ui::SwitchPage(static_cast<std::uint8_t>(page), true);
        }
    }
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
    ui::ClearPrompts();
}

void EnterMode(std::uint8_t mode) {
    // The bar is replaced first, then the page zooms open and the whole screen is redrawn for the
    // new mode.
    const auto& l = screen::ScreenLayout;
    screen::SetMenuBar(mode, "");
    screen::ZoomOpen(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    ui::RedrawScreen();
}

namespace {

// The hand-off after the DOS or Exit command: at once when the command's
// password was just typed or CONFIRM is off, otherwise after a yes.
void HandOffAfterConfirmation(screen::CommandAccessIndex access, std::string_view question,
                              void (*handOff)()) {
    // A refusal only closes an open dialog; no launch file is written.
    if (!AccessPassword(access).empty() || !screen::Settings.Confirm || ui::AskYesNo(question))
        handOff();
    else if (ui::Dialog.DialogOpen)
        ui::CloseDialog();
}

} // namespace

void ConfirmDosShell() {
    HandOffAfterConfirmation(screen::AccessDos, "Temporarily leave Tessaron and go to DOS?",
                             DosShell);
}

void ConfirmQuit() {
    HandOffAfterConfirmation(screen::AccessExit, "Do you really want to Quit?", Quit);
}

void LoadMenuDialog(bool fromCommand) {
    // When not called from a command, the error message is shown before the prompt.
    if (!fromCommand) ui::ShowMessage("A serious error prevented me from loading the menu!");
    PathText name = State.MenuFileName;
    PathText mask = "*.MNU";
    bool emptied = false;
    // Loops until a menu loads, the user chooses to exit, or the menu already in use fails to
    // reload.
    for (;;) {
        // A cancelled prompt falls back to the current menu file's name.
        if (!features::LoadMenuPrompt("Load/Create Menu", name, mask)) name = State.MenuFileName;
        menu::ClearMenu();
        // MakeFileName combines the typed name with the start directory and ".MNU"; an empty
        // result skips the load.
        if (!name.empty()) name = screen::MakeFileName(session::State.StartDirectory, name, ".MNU");
        if (!name.empty() && menu::LoadMenu(name)) {
            // Loading a different menu resets to page 1. From a command, the screen is then
            // redrawn and an empty menu gets the empty-menu service.
            if (name.view() != State.MenuFileName.view()) {
                session::State.CurrentPage = 1;
                ui::Dialog.DialogOpen = false;
                if (fromCommand) {
                    ui::RedrawScreen();
                    if (menu::Model.ItemCount == 0) features::EmptyMenuService(name);
                }
            }
            break;
        }
        menu::ClearMenu();
        // The menu in use failing to reload cannot be retried. Any other name that fails brings
        // the prompt back with the current name.
        bool reloadFailed = !name.empty() && name.view() == State.MenuFileName.view();
        name = State.MenuFileName;
        if (!fromCommand) {
            // Outside a command, each failure asks whether to exit, and a no prompts again.
            State.ExitRequested =
                ui::AskYesNo("I was unable to load that menu! Do you want to exit Tessaron?");
            if (State.ExitRequested) break;
        } else if (reloadFailed) {
            // The menu shown can no longer be read: asking again could never
            // succeed. The user stays in the main loop with the empty menu,
            // which is not saved over the file unless it is edited.
            menu::Model.MenuModified = false;
            emptied = true;
            break;
        }
    }
    // On every way out, the stored name is the menu loaded, or the previous one after a failure.
    State.MenuFileName = name;
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
    if (emptied) ui::RedrawScreen();
}

void MainLoop() {
    while (!State.ExitRequested) {
        std::uint8_t detail = 0;
        std::uint8_t e = ui::GetEvent(detail);
        if (e == ui::EvLeftDown || e == ui::EvRightDown) {
            HandlePageClick();
        } else if (e == ui::EvKey) {
            HandleKey();
        } else if (e == ui::EvMenuBar) {
            // The mail envelope at the left end of the title bar.
            if (session::State.NetworkMode && session::State.MailCount > 0 &&
                ui::Event.EventX >= 6 && ui::Event.EventX <= 30 && ui::Event.EventY >= 3 &&
                ui::Event.EventY <= screen::ScreenLayout.TitleBarHeight - 5)
                features::OpenMail();
            else
                RunCommand(detail);
        }
        // A network message waiting to be shown.
        if (session::State.NetworkMode && !network::State.PendingMessage.empty())
            features::ShowNetworkMessage();
        // Closing the window asks for Exit, as Alt-X does in run mode.
        if (display::TakeQuitRequest()) {
            // In modify mode the close request only beeps.
            if (screen::Frame.BarMode == screen::BarRun)
                RunCommand(screen::CommandExit);
            else
                screen::Beep();
        }
    }
}

} // namespace startup
