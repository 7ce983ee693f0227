// The mail lists and the poll: one file of 151-byte records per user in the
// mail directory, the count of its records in the title bar, and the check
// that the clock tick runs every five seconds in network mode.
//
// A message waiting to be shown is kept until the main loop has shown it:
// while one waits, the poll fetches no other, so that a message that came
// while a dialog was open is neither dropped nor written over. Those that
// come meanwhile wait at the network, in order.
#include "common/session.h"
#include "network/network.h"
#include "platform/net/net.h"
#include "screen/clock_state.h"
#include "screen/frame.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "ui/change_check.h"
#include "ui/dialog.h"

namespace network {

PathText MailListName(std::string_view user) {
    PathText name = user.substr(0, 8);
    name += ".LST";
    return screen::JoinPath(screen::Settings.MailDirectory, name);
}

int OpenMailList(std::string_view user) {
    if (State.MailList.Open) CloseMailList();
    PathText name = MailListName(user);
    dos::Handle h = -1;
    int rc = dos::Open(name, dos::OpenReadWrite, h);
    if (rc == result::FileNotFound) rc = dos::Create(name, h);
    if (rc != result::Ok) return rc;
    State.MailList.Handle = h;
    State.MailList.Open = true;
    return result::Ok;
}

int CloseMailList() {
    if (!State.MailList.Open) return dos::InvalidHandle;
    int rc = dos::Close(State.MailList.Handle);
    State.MailList = MailListFile{};
    return rc;
}

int CountMail() {
    // Without a name (still being asked for) there is no list.
    if (State.UserName.empty()) return 0;
    if (OpenMailList(State.UserName) != result::Ok) return 0;
    std::uint32_t size = 0;
    // A list cut short counts its whole records only.
    int count = dos::FileSize(State.MailList.Handle, size) == result::Ok
                    ? static_cast<int>(size / MailRecordSize)
                    : 0;
    CloseMailList();
    return count;
}

void ReadMailCount() {
    session::State.MailCount = session::State.NetworkMode ? CountMail() : 0;
}

void PollMail() {
    int p = session::State.MailCount;
    PromptText s = State.PendingMessage;
    session::State.MailCount = CountMail();
    if (!screen::Clock.BlankInhibit && session::State.MailCount != p) screen::DrawTitleBar();
    if (State.PendingMessage.empty()) {
        if (State.NetworkKind == KindNetWare || State.NetworkKind == KindNetWareNetBios)
            GetBroadcast(State.PendingMessage);
        else if (State.NetworkKind == KindLantastic)
            ReceiveLanMessage(State.PendingMessage, State.MessageSender);
    }
    if (screen::Settings.BeepOnMail &&
        (session::State.MailCount > p || State.PendingMessage.view() != s.view())) {
        screen::TwoToneBeep();
        screen::TwoToneBeep();
    }
}

bool NetworkCheck() {
    if (!ui::Dialog.DialogOpen) ui::CheckMenuChanged(true);
    if (screen::Settings.CheckMail) PollMail();
    net::KeepLocks();
    return !State.PendingMessage.empty();
}

} // namespace network
