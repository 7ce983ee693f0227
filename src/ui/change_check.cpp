#include "ui/change_check.h"

#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/dos/dos.h"
#include "platform/speaker/speaker.h"
#include "screen/frame.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/sounds.h"
#include "ui/dialog.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace ui {

std::string_view (*MenuFileNameHook)() = nullptr;
bool (*MenuReloadHook)(std::string_view fileName) = nullptr;

void CheckMenuChanged(bool redraw) {
    if (screen::Frame.BarMode != screen::BarRun || !MenuFileNameHook || !MenuReloadHook) return;
    const PathText name = MenuFileNameHook();
    // The time stamp counts in two seconds; the version tells two saves
    // within one stamp apart.
    if (screen::FileTimeStamp(name) == menu::Model.MenuFileTime &&
        dos::FileVersion(name) == menu::Model.MenuFileVersion)
        return;
    screen::Beep();
    ShowWait("The menu has been modified by another user!");
    menu::ClearMenu();
    MenuReloadHook(name);
    screen::SetPointerShape(screen::WatchPointer);
    // The notice is simply painted over later.
    Dialog.DialogOpen = false;
    speaker::Delay(1500);
    if (redraw) {
        RedrawScreen();
        ClearPrompts();
    }
    screen::SetPointerShape(screen::ArrowPointer);
}

} // namespace ui
