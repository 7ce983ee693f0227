// The file finder: a dialog with a file list window in which the user walks
// drives and directories and picks a file, or searches a whole drive for a
// mask, with a Find button that asks for a new mask.
//
// It lives with the file list windows (not with the dialogs of ui/) because it
// is built on them: the dialogs reach the windows only through hooks.
#pragma once

#include "common/text.h"

namespace filelist {

// The mask dialog: a mask or file name (up to 12 characters) and "Search
// Entire Drive". True when confirmed: mask (in upper case) and wholeDrive are
// then set; otherwise both stay as they were. The dialog stays on the screen
// for the caller's next dialog or CloseDialog.
bool AskSearchMask(PathText& mask, bool& wholeDrive);

// Lets the user choose a file in dir (or, with wholeDrive, anywhere on its
// drive; an empty dir means the start-up drive) matching mask. True when an
// entry was chosen: dir and fileName name it, both empty for "< NEW >"
// (offered when offerNew). Esc gives false. A list that runs out of memory is
// reported and a smaller view tried: the drive's root without the drive-wide
// search, then the root directory. The dialog stays on the screen; the caller
// closes it.
bool ChooseFileDialog(std::string_view title, PathText& mask, PathText& dir, PathText& fileName,
                      bool wholeDrive, bool offerNew);

} // namespace filelist
