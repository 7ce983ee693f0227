// A menu without items: the user is told how to add the first one and may
// go to modify mode at once (asking the Modify password where the menu has
// one). No leaves the empty page in run mode.
#include <string>

#include "screen/frame.h"
#include "screen/paths.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace features {

void EmptyMenuService(std::string_view menuFileName) {
    const std::string question = "The menu " + screen::FileNameOf(menuFileName).str() +
                                 " has no items yet. To add the first one, choose Modify "
                                 "(Alt-M), then Add (Alt-A). Go to modify mode now?";
    const bool yes = ui::AskYesNo(question);
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
    if (yes && screen::Frame.BarMode == screen::BarRun) startup::RunCommand(screen::CommandModify);
}

} // namespace features
