// The menu edit session: in network mode only one user edits a shared menu
// at a time. Modify takes a lock file beside the menu ("TS.MNU" is locked by
// "TS.LCK") that names the user; Done gives it up once the menu is saved.
// While another user holds it, Modify tells who edits the menu and the user
// stays in run mode; the lock of a program that has ended (its process gone
// on this host, or not renewed for two minutes by another machine) may be
// taken over after a question. A single user has nothing to lock.
#include "common/session.h"
#include "features/editor/editor.h"
#include "platform/dos/dos.h"
#include "platform/net/net.h"
#include "screen/paths.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace features {

namespace {

// The lock file of a menu: its name with the extension LCK (LK$ for a menu
// whose own extension is LCK).
PathText MenuLockName(std::string_view menuFileName) {
    std::size_t name = menuFileName.find_last_of("\\:");
    name = name == std::string_view::npos ? 0 : name + 1;
    std::size_t dot = menuFileName.find('.', name);
    std::string_view ext = dot == std::string_view::npos ? "" : menuFileName.substr(dot + 1);
    PathText lock = menuFileName.substr(0, dot);
    lock += screen::UpperCase(ext).view() == "LCK" ? ".LK$" : ".LCK";
    return lock;
}

// "JOHN", or a word for a lock that names nobody (being written just now).
Text<15> Holder(const net::LockOwner& owner) {
    return owner.User.empty() ? Text<15>("Another user") : owner.User;
}

void Tell(std::string_view text) {
    ui::ShowMessage(text);
    ui::CloseDialog();
}

// The edit lock of a shared menu; always had by a single user.
bool TakeMenuLock(std::string_view menuFileName) {
    if (!session::State.NetworkMode) return true;
    const PathText lock = MenuLockName(menuFileName);
    const auto user = startup::State.UserName.view();
    net::LockOwner owner;
    int rc = net::TakeLock(lock, user, owner);
    if (rc == dos::FileExists && owner.Ended) {
        PromptText question = Holder(owner).view();
        question += " left this menu locked. Take over the editing?";
        bool takeOver = ui::AskYesNo(question);
        ui::CloseDialog();
        if (!takeOver) return false;
        net::LockOwner seen = owner;
        rc = net::TakeOverLock(lock, user, seen, owner);
    }
    if (rc == result::Ok) return true;
    PromptText message;
    if (rc == dos::FileExists) {
        message = Holder(owner).view();
        message += " is editing this menu. Please try again later.";
    } else {
        message = "The menu cannot be locked for editing: ";
        message += ui::IOErrorText(static_cast<std::int16_t>(rc)).view();
    }
    Tell(message);
    return false;
}

} // namespace

// Editing begins with nothing picked and nothing to undo.
bool BeginMenuEdit(std::string_view menuFileName, int) {
    if (!TakeMenuLock(menuFileName)) return false;
    ResetEditor();
    return true;
}

void EndMenuEdit(std::string_view menuFileName, int) {
    ResetEditor();
    if (session::State.NetworkMode) net::ReleaseLock(MenuLockName(menuFileName));
}

} // namespace features
