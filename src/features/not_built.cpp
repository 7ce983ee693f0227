// Services that are not built yet. Each one sounds Beep and does nothing
// else, so that the user hears that the command is not available; none of
// them pretends to have done its work. The README lists them.
#include "common/result.h"
#include "screen/sounds.h"
#include "startup/services.h"

namespace features {

void AskUserName() {
    screen::Beep();
}
void MailNotice() {
    screen::Beep();
}
void UtilityStartService() {
    screen::Beep();
}
void FileManager() {
    screen::Beep();
}
void UtilityMenu() {
    screen::Beep();
}
void OpenMail() {
    screen::Beep();
}
void ShowNetworkMessage() {
    screen::Beep();
}

} // namespace features
