#include "startup/main_loop.h"

#include <string_view>

#include "common/session.h"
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
#include "startup/launch.h"
#include "startup/services.h"
#include "ui/change_check.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace startup {

namespace {

// The key code of Alt and a letter: 128 + the letter key's scan code, from
// the keyboard's three letter rows.
constexpr int AltKey(char letter) {
    constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr int first[] = {ui::KeyAltQ, ui::KeyAltA, ui::KeyAltZ};
    for (int r = 0; r < 3; ++r)
        if (std::size_t at = rows[r].find(letter); at != std::string_view::npos)
            return first[r] + static_cast<int>(at);
    return 0;
}

static_assert(AltKey('E') == 146 && AltKey('L') == 166 && AltKey('X') == 173 && AltKey('M') == 178);

constexpr int KeyF(int n) {
    return ui::KeyF1 + n - 1;
}

// The 68 characters that can be speed keys.
constexpr std::string_view SpeedKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                              "@#$%&*()+{}[]:;<>?!/|\\^-_~.,='\"`";

bool InSpeedKeyAlphabet(int k) {
    return k > 0 && k < 128 &&
           SpeedKeyAlphabet.find(static_cast<char>(k)) != std::string_view::npos;
}

const screen::StoredPassword& AccessPassword(screen::CommandAccessIndex i) {
    return screen::Settings.CommandAccessTable[i].password;
}

// The highest page with items, 1 when every page is empty.
int LastUsedPage() {
    for (int p = menu::PageCount; p >= 1; --p)
        if (menu::Model.PageItems[p]) return p;
    return 1;
}

void ActOnSpeedKey(int k) {
    menu::MenuItem* item = menu::ItemBySpeedKey(k);
    if (features::ActOnItem(item, 0, 0)) menu::Model.MenuModified = true;
}

void RunModeCommand(std::uint8_t n) {
    using namespace screen;
    switch (n) {
    case 1:
        features::ShowInfo();
        break;
    case 2:
        if (features::CheckPassword("Load is Protected", 1, AccessPassword(AccessLoad), 0, 1))
            LoadMenuDialog(true);
        break;
    case 3:
        if (features::CheckPassword("Modify is Protected", 1, AccessPassword(AccessModify), 1, 1) &&
            features::BeginMenuEdit(State.MenuFileName, 1)) {
            // Another user's last save is what is edited.
            if (session::State.NetworkMode) ui::CheckMenuChanged(false);
            EnterMode(2);
        }
        break;
    case 4:
        GoToPage(session::State.CurrentPage - 1, true);
        break;
    case 5:
        features::ChoosePage();
        break;
    case 6:
        GoToPage(session::State.CurrentPage + 1, true);
        break;
    case 7:
        if (features::CheckPassword("Temporarily leave Tessaron and go to DOS?", 1,
                                    AccessPassword(AccessDos), 0, 1))
            ConfirmDosShell();
        break;
    case 8:
        if (features::CheckPassword("File is Protected", 1, AccessPassword(AccessFile), 0, 1))
            features::FileManager();
        break;
    case 9:
        if (features::CheckPassword("Utility is Protected", 1, AccessPassword(AccessUtility), 0, 1))
            features::UtilityMenu();
        break;
    case 10:
        if (features::CheckPassword("Do you really want to Quit?", 1, AccessPassword(AccessExit), 0,
                                    1))
            ConfirmQuit();
        break;
    case 11:
        features::ShowHelp();
        break;
    default:
        break;
    }
}

void ModifyModeCommand(std::uint8_t n) {
    switch (n) {
    case 1:
        features::AddItem();
        break;
    case 2:
        features::EditItem();
        break;
    case 3:
        features::CopyItem();
        break;
    case 4:
        features::MoveItem();
        break;
    case 5:
        features::SizeItem();
        break;
    case 6:
        features::DeleteItem();
        break;
    case 7:
        features::EditTitle();
        break;
    case 8:
        features::EditProtection();
        break;
    case 9:
        features::SetupDialog();
        break;
    case 10:
        // The edit lock is given up only once the menu is saved, so that
        // the next user to edit it starts from this save.
        if (menu::Model.MenuModified) features::SaveMenu(State.MenuFileName);
        features::EndMenuEdit(State.MenuFileName, 1);
        EnterMode(0);
        break;
    case 11:
        features::ShowHelp();
        break;
    default:
        break;
    }
}

} // namespace

void RunCommand(std::uint8_t n) {
    if (n == 0) return;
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
    if (!menu::PointerInPage(ui::Event.EventX, ui::Event.EventY)) return;
    menu::MenuItem* item = nullptr;
    bool found = menu::ItemAtPointer(ui::Event.EventX, ui::Event.EventY, item);
    if (screen::Frame.BarMode == screen::BarRun) {
        if (found) ActivateItem(item);
    } else if (screen::Frame.BarMode == screen::BarModify) {
        if (found && features::PickItem(item, 1)) {
            const auto& l = screen::ScreenLayout;
            if (ui::Event.EventX - l.PageX >= item->X + item->Width - 8 &&
                ui::Event.EventY - l.PageY >= item->Y + item->Height - 8)
                features::ResizeItem(item);
            else if (features::ActOnItem(item, 0, 0))
                menu::Model.MenuModified = true;
        }
    }
}

void HandleKey() {
    int k = ui::Event.EventKeyCode;
    if (k >= 'a' && k <= 'z') k -= 32;
    ui::Event.EventKeyCode = static_cast<std::uint8_t>(k);

    switch (k) { // keys of every mode
    case KeyF(1):
        RunCommand(screen::Frame.CommandButtonCount);
        return;
    case KeyF(2):
        features::ShowInfo();
        return;
    case KeyF(3):
        features::KeyServiceF3();
        return;
    case KeyF(5):
        ui::BlankScreen(true);
        return;
    case KeyF(8):
        features::KeyServiceF8();
        return;
    case ui::KeyHome:
        if (session::State.CurrentPage >= 2) GoToPage(1, true);
        return;
    case ui::KeyEnd:
        GoToPage(40, true);
        return;
    default:
        break;
    }

    if (screen::Frame.BarMode == screen::BarRun) {
        switch (k) {
        case ui::KeyEsc:
            if (session::State.CurrentPage > 1)
                GoToPage(1, true);
            else
                RunCommand(10);
            return;
        case AltKey('X'):
            RunCommand(10);
            return;
        case AltKey('U'):
            RunCommand(9);
            return;
        case AltKey('I'):
            RunCommand(1);
            return;
        case AltKey('O'):
            RunCommand(7);
            return;
        case AltKey('P'):
            RunCommand(5);
            return;
        case AltKey('F'):
            RunCommand(8);
            return;
        case AltKey('L'):
            RunCommand(2);
            return;
        case AltKey('M'):
            RunCommand(3);
            return;
        case ui::KeyPgUp:
            RunCommand(4);
            return;
        case ui::KeyPgDn:
            RunCommand(6);
            return;
        default:
            if (InSpeedKeyAlphabet(k)) ActivateItem(menu::ItemBySpeedKey(k));
            return;
        }
    }
    if (screen::Frame.BarMode == screen::BarModify) {
        switch (k) {
        case ui::KeyEsc:
        case AltKey('D'):
            RunCommand(10);
            return;
        case AltKey('E'):
            RunCommand(2);
            return;
        case AltKey('T'):
            RunCommand(7);
            return;
        case AltKey('P'):
            RunCommand(8);
            return;
        case AltKey('A'):
            RunCommand(1);
            return;
        case AltKey('S'):
            RunCommand(9);
            return;
        case AltKey('L'):
            RunCommand(6);
            return;
        case AltKey('Z'):
            RunCommand(5);
            return;
        case AltKey('C'):
            RunCommand(3);
            return;
        case AltKey('M'):
            RunCommand(4);
            return;
        case ui::KeyPgUp:
            GoToPage(session::State.CurrentPage - 1, true);
            return;
        case ui::KeyPgDn:
            GoToPage(session::State.CurrentPage + 1, true);
            return;
        default:
            if (InSpeedKeyAlphabet(k)) ActOnSpeedKey(k);
            return;
        }
    }
}

void GoToPage(int page, bool fromCommand) {
    if (page >= 1 && page <= menu::PageCount) {
        if (fromCommand) {
            int last =
                screen::Frame.BarMode == screen::BarModify ? menu::PageCount : LastUsedPage();
            if (page > last) page = last;
            page = features::StepPage(page, session::State.CurrentPage, last);
            if (page != session::State.CurrentPage)
                ui::SwitchPage(static_cast<std::uint8_t>(page), true);
        } else if (menu::Model.PagePassword[page].view() ==
                   menu::Model.PagePassword[session::State.CurrentPage].view()) {
            ui::SwitchPage(static_cast<std::uint8_t>(page), true);
        } else {
            screen::StoredPassword stored;
            stored.plain = menu::Model.PagePassword[page];
            if (features::CheckPassword("Page is Protected", 1, stored, 0, 0))
                ui::SwitchPage(static_cast<std::uint8_t>(page), true);
        }
    }
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
    ui::ClearPrompts();
}

void EnterMode(std::uint8_t mode) {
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
    if (!fromCommand) ui::ShowMessage("A serious error prevented me from loading the menu!");
    PathText name = State.MenuFileName;
    PathText mask = "*.MNU";
    bool emptied = false;
    for (;;) {
        if (!features::LoadMenuPrompt("Load/Create Menu", name, mask)) name = State.MenuFileName;
        menu::ClearMenu();
        if (!name.empty()) name = screen::MakeFileName(session::State.StartDirectory, name, ".MNU");
        if (!name.empty() && menu::LoadMenu(name)) {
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
        bool reloadFailed = !name.empty() && name.view() == State.MenuFileName.view();
        name = State.MenuFileName;
        if (!fromCommand) {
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
            if (screen::Frame.BarMode == screen::BarRun)
                RunCommand(10);
            else
                screen::Beep();
        }
    }
}

} // namespace startup
