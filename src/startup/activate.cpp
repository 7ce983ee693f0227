/*
 * Carries out a chosen menu item. ActivateItem draws the item pressed. For a program item,
 * PrepareCommand plays the glide, expands the macros and asks whatever the item needs; the result
 * then runs as an internal command when it starts with "@", or goes to WriteLaunchFile. A page
 * jump goes to its page instead. The item's area is then redrawn, unless the program is ending or
 * the page has changed.
 */
#include "startup/activate.h"
#include "common/session.h"

#include "menu/menu_file.h"
#include "platform/speaker/speaker.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "screen/zoom.h"
#include "startup/globals.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace startup {

// Any bracket counts, alone or paired: "EDIT [File]" and "EDIT ]" both give true.
bool HasParameterPrompt(std::string_view command) {
    return command.find_first_of("[]") != std::string_view::npos;
}

bool PrepareCommand(const menu::MenuItem& item, std::string_view directory,
                    std::string_view command, bool ask, bool isProtected, bool plain,
                    std::string_view password, LineText& finalCommand, LaunchMode& mode) {
    const auto& l = screen::ScreenLayout;
    bool ok = true;
    bool brackets = HasParameterPrompt(command);
    // The glide starts one pixel inside the item's rectangle, moved into screen coordinates, and
    // ends on the page area. Its last argument is true only for a plain command that will neither
    // confirm nor prompt.
    screen::FlyTo(static_cast<std::int16_t>(item.X + l.PageX + 1),
                  static_cast<std::int16_t>(item.Y + l.PageY + 1),
                  static_cast<std::int16_t>(item.Width - 2),
                  static_cast<std::int16_t>(item.Height - 2), l.PageX, l.PageY, l.PageWidth,
                  l.PageHeight, plain && !brackets && !ask);

    LineText line = command;
    screen::ReplaceMacro(line, "!USER", State.UserName);
    // The markers are cut out of the command. When both are present the mode ends as
    // LaunchNoShell, because that check runs last.
    if (screen::ReplaceMacro(line, "!BYE", "")) mode = LaunchNoReturn;
    if (screen::ReplaceMacro(line, "!NOSHELL", "")) mode = LaunchNoShell;

    if (ask) {
        // A protected item with a password asks for the password instead of a yes. With brackets
        // and no password nothing is asked here, because the parameter prompt follows.
        if (!password.empty() && isProtected) {
            screen::StoredPassword stored;
            stored.plain = password;
            ok = features::CheckPassword("Activate this Item?", 1, stored, 0, 0);
        } else if (!brackets) {
            ok = ui::AskYesNo("Activate this Item?");
        }
    }
    if (ok) {
        if (brackets)
            ok = features::AskParameters(directory, line, finalCommand, plain);
        else
            finalCommand = line;
    }
    return ok;
}

void ActivateItem(menu::MenuItem* item) {
    if (!item) {
        screen::Beep();
        return;
    }
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::SetPageViewport(true);
    ui::DrawItem(*item, item->X, item->Y, true);
    screen::SetPageViewport(false);
    screen::MouseShow();
    bool redraw = true;
    // An internal command may load another menu, which frees the item: keep
    // what the redraw needs.
    const std::int16_t x = item->X, y = item->Y, w = item->Width, h = item->Height;

    if (item->Kind == menu::KindProgram) {
        std::string_view command = item->Command.view();
        // A leading "@" makes the command internal: it skips the CONFIRM question and is not
        // plain, so the glide's last argument is false.
        bool internal = !command.empty() && command[0] == '@';
        bool ask = (screen::Settings.Confirm && !internal) ||
                   (item->Protected == 1 && !item->Password.empty());
        LaunchMode mode = LaunchNormal;
        LineText final;
        if (PrepareCommand(*item, item->Directory, command, ask, item->Protected == 1, !internal,
                           item->Password, final, mode)) {
            if (!final.empty() && final[0] == '@') {
                ItemText label = item->Label;
                features::RunInternalCommand(label, final);
            } else {
                WriteLaunchFile(mode, item->Label, item->Directory, final, item->Argument == 1);
                // When the launch file means the program ends, the item is not redrawn; an open
                // dialog zooms back onto the page instead.
                redraw = !State.ExitRequested;
                if (State.ExitRequested && ui::Dialog.DialogOpen)
                    screen::ZoomBetween(ui::Dialog.DialogX, ui::Dialog.DialogY, ui::Dialog.DialogW,
                                        ui::Dialog.DialogH, l.PageX, l.PageY, l.PageWidth,
                                        l.PageHeight);
            }
        }
    } else if (item->Kind == menu::KindPageJump) {
        int old = session::State.CurrentPage;
        if (item->Argument == session::State.CurrentPage) {
            screen::Beep();
            speaker::Delay(100);
        } else {
            LineText none;
            LaunchMode mode = LaunchNormal;
            // With an empty command this only plays the glide: ask is false and there are no
            // brackets, so nothing is asked.
            PrepareCommand(*item, "", "", false, false, false, "", none, mode);
            // An Argument of -1 means the page shown before. Any other value uses its low byte, so
            // 258 gives page 2. GoToPage may still refuse on a wrong page password.
            GoToPage(item->Argument == -1 ? session::State.PreviousPage : (item->Argument & 0xFF),
                     false);
        }
        // The item is redrawn only when the page did not change, such as after a refused password.
        redraw = session::State.CurrentPage == old;
    }

    if (redraw) {
        // The pressed look paints parts of the Menu Background colour beside
        // the item; over a backdrop picture the background is drawn again.
        ui::RedrawRegion(static_cast<std::int16_t>(x + l.PageX),
                         static_cast<std::int16_t>(y + l.PageY), w, h, screen::Settings.Backdrop);
        if (ui::Dialog.DialogOpen) ui::CloseDialog();
    }
}

} // namespace startup
