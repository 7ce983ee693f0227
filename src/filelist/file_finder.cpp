// The file finder and its mask dialog.
#include "filelist/file_finder.h"

#include <algorithm>

#include "common/session.h"
#include "filelist/file_list.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/sounds.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"

namespace filelist {

namespace {

// Masks longer than this are replaced by "*.*" in ChooseFileDialog.
constexpr std::size_t MaskLength = 12;
// Control numbers in ChooseFileDialog, counted from 1: title 1, Find 2, Cancel 3, list 4.
// RunDialog answers the number of the control that ended the dialog.
constexpr std::uint8_t FindButton = 2;
constexpr std::uint8_t ListControl = 4;

// "Use ↓,↑, PGUP, PGDN and ENTER ..." with the arrows of the display's
// character set.
constexpr std::string_view FinderHelp =
    "Use \x19,\x18, PGUP, PGDN and ENTER to select a drive, directory, and file name";

// The array has no terminating zero, so its length of 3 is given explicitly. For example, 'C'
// gives "C:\".
PathText DriveRoot(char letter) {
    const char root[] = {letter, ':', '\\'};
    return std::string_view(root, 3);
}

} // namespace

bool AskSearchMask(PathText& mask, bool& wholeDrive) {
    ui::BeginDialog(2, 34, 16);
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = 3, .H = 2, .Text = "Directory Mask:"});
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Aux = 1,
                    .X = 18,
                    .Y = 3,
                    .W = 14,
                    .H = 2,
                    .Text = mask.view(),
                    .ActivateKey = ui::KeyEnter});
    ui::AddControl({.Kind = ui::CtlCheckBox,
                    .X = 6,
                    .Y = 7,
                    .W = 22,
                    .H = 2,
                    .Text = "Search Entire Drive",
                    .State = wholeDrive,
                    .ActivateKey = ui::AltKey('S'),
                    .HotKey = 'S'});
    ui::AddOkButton(5, 12, 11);
    ui::AddCancelButton(18, 12, 11);
    if (ui::RunDialog("Enter a mask or file name to find (ie: *.*, *.DOC or MEMO.TXT)", true) != 4)
        return false;
    // The results are read from the controls while the dialog is still open.
    mask = screen::UpperCase(ui::Dialog.Controls[2].Text.view()).view();
    wholeDrive = ui::Dialog.Controls[3].State;
    return true;
}

bool ChooseFileDialog(std::string_view title, PathText& mask, PathText& dir, PathText& fileName,
                      bool wholeDrive, bool offerNew) {
    const auto& l = screen::ScreenLayout;
    // The title is cut to at most 33 characters, and its length centres it over the buttons.
    const Text<33> t = Text<40>(title).view().substr(0, 33);
    const auto titleLength = static_cast<int>(t.size());
    // The dialog is four rows shorter than the page, but never fewer than 21 rows.
    const auto rows = static_cast<std::int16_t>(std::max(l.PageHeight / l.CellHeight - 4, 21));
    if (mask.size() > MaskLength) mask = "*.*";
    // d is the working directory. dir is written only when an entry is chosen or on the
    // out-of-memory fallback.
    PathText d = dir;

    bool result = false;
    bool again = false;
    // Each pass rebuilds the dialog. The loop repeats after Find or after a fallback to a smaller
    // view.
    do {
        again = false;
        result = false;
        const std::uint8_t kind = offerNew ? ui::CtlFileListNew : ui::CtlFileList;
        int w = 0, o = 0;
        // Example: a 20-character title searching the whole drive gives max(65, 58) = 65, rounded
        // up to 66. Then c = 17, so the title starts at x = 35 + 17 - 10 = 42.
        if (wholeDrive) {
            w = std::max(titleLength + 45, 58);
            // A drive-wide search starts at the drive's root. The letter comes from d, or from the
            // start-up directory when d is empty.
            d = DriveRoot(d.empty() ? session::State.StartDirectory[0] : d[0]);
            o = 35;
        } else {
            w = std::max(titleLength + 35, 48);
            o = 30;
        }
        if (w % 2 != 0) ++w;
        const int c = (w - 32) / 2;
        auto cells = [](int v) { return static_cast<std::int16_t>(v); };

        ui::BeginDialog(0, cells(w), rows);
        ui::AddControl({.Kind = ui::CtlStaticText,
                        .X = cells(o + c - titleLength / 2),
                        .Y = 3,
                        .H = 1,
                        .Text = t.view()});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .Value = 1,
                        .Aux = 15,
                        .X = cells(o + 1 + c - 7),
                        .Y = 11,
                        .W = 13,
                        .H = 2,
                        .Text = "Find",
                        .ActivateKey = ui::AltKey('F'),
                        .HotKey = 'F'});
        ui::AddCancelButton(cells(o + 1 + c - 7), 15, 13);
        // For example, "C:\" and "*.TXT" give the list's "C:\*.TXT".
        const PathText listText = screen::JoinPath(d, mask);
        ui::AddControl({.Kind = kind,
                        .Aux = static_cast<std::int16_t>(wholeDrive ? 1 : 0),
                        .X = 2,
                        .Y = 2,
                        .W = static_cast<std::int16_t>(wholeDrive ? 37 : 27),
                        .H = cells(rows - 4),
                        .Text = listText.view(),
                        .State = true});
        ui::Control& list = ui::Dialog.Controls[ListControl];
        list.H = static_cast<std::int16_t>(list.H + 1);
        ui::DrawDialog(FinderHelp, true);

        // Once the dialog is drawn, the list control's Value holds the file list window opened for
        // it. Without a window, the function leaves with false.
        const auto window = static_cast<std::uint8_t>(list.Value);
        if (window == 0) { // every window in use
            screen::Beep();
            break;
        }
        // An empty list is treated as a fill that ran out of memory.
        if (Lists.Windows[window].Count > 0) {
            const std::uint8_t r = ui::RunDialog("", false);
            PathText name;
            bool isNew = false;
            // The choice is read before CloseFileList frees the window's entries.
            GetFileListChoice(window, d, name, isNew);
            CloseFileList(window);
            // The list answers when an entry is chosen, and Find asks for a new mask. Any other
            // answer, such as Cancel or Esc, ends the loop with false.
            if (r == ListControl) {
                if (isNew) {
                    dir.clear();
                    fileName.clear();
                } else if (wholeDrive) {
                    PathText below;
                    screen::SplitDirectory(name, below, fileName);
                    dir = screen::JoinPath(DriveRoot(d[0]), below);
                } else {
                    dir = d;
                    fileName = name;
                }
                result = true;
            } else if (r == FindButton) {
                // The result is ignored: a cancelled mask dialog leaves mask and wholeDrive
                // unchanged, and the same list opens again.
                AskSearchMask(mask, wholeDrive);
                again = true;
            }
        } else {
            CloseFileList(window);
            ui::ShowMessage("Not enough memory to view directory.");
            // Fallbacks, in order: drop the drive-wide search, then fall back to the root of dir
            // when dir is longer than "C:\". Otherwise give up with false.
            if (wholeDrive) {
                wholeDrive = false;
                again = true;
            } else if (dir.size() > 3) {
                dir = DriveRoot(dir[0]);
                d = dir;
                again = true;
            }
        }
    } while (again);
    return result;
}

} // namespace filelist
