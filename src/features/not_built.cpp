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
void LoadBackdrop(std::string_view) {
    screen::Beep();
}
void ReleaseBackdrop() {}
void StartServiceH() {
    screen::Beep();
}
void MailNotice() {
    screen::Beep();
}
void UtilityStartService() {
    screen::Beep();
}
void EmptyMenuService(std::string_view) {
    screen::Beep();
}
bool LoadMenuPrompt(std::string_view, PathText&, PathText&) {
    screen::Beep();
    return false;
}
void ChoosePage() {
    screen::Beep();
}
void UtilityMenu() {
    screen::Beep();
}
void KeyServiceF3() {
    screen::Beep();
}
void KeyServiceF8() {
    screen::Beep();
}
void OpenMail() {
    screen::Beep();
}
void ShowNetworkMessage() {
    screen::Beep();
}
void AddItem() {
    screen::Beep();
}
void EditItem() {
    screen::Beep();
}
void CopyItem() {
    screen::Beep();
}
void MoveItem() {
    screen::Beep();
}
void SizeItem() {
    screen::Beep();
}
void DeleteItem() {
    screen::Beep();
}
void EditTitle() {
    screen::Beep();
}
void EditProtection() {
    screen::Beep();
}
void SetupDialog() {
    screen::Beep();
}
bool PickItem(menu::MenuItem*, int) {
    screen::Beep();
    return false;
}
void ResizeItem(menu::MenuItem*) {
    screen::Beep();
}
bool ActOnItem(menu::MenuItem*, int, int) {
    screen::Beep();
    return false;
}
void ScreenBlanker() {
    screen::Beep();
}

} // namespace features
