// The ready-made dialogs of everyday use: the "please wait" notice, the
// message acknowledged with Enter, the yes/no question, the message for a
// file or memory error code and the one-line input prompt.
//
// Each leaves its dialog on the screen (DialogOpen stays true) except
// ShowIOError on request: the caller closes it with CloseDialog, or lets a
// following dialog or a repaint cover it. A box begun while another dialog
// is open covers both, and closing it removes both.
//
// The menu loader's failures show here once InstallMessageHooks has set
// menu::LoadErrorHook: ShowIOError, closing the box at once unless a dialog
// was already open.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace ui {

// Draws a box with the text (up to 80 characters) and returns at once; it
// stays while a long operation runs.
void ShowWait(std::string_view text);

// Beeps and shows the text (up to 80 characters) until the user presses
// Enter or clicks "ENTER=Ok".
void ShowMessage(std::string_view text);

// Asks the question (up to 255 characters); true for Enter or a click on
// "ENTER=Yes", false for Esc or a click on "ESC=No".
bool AskYesNo(std::string_view text);

// The message for a result code: the DOS and file error codes, 106 invalid
// format, 254 no file name, -100 no memory; "Unknown Error #" and the code
// for any other.
Text<40> IOErrorText(std::int16_t code);

// Shows the message for the code with ShowMessage; with closeAfter the box
// is closed once the user has read it.
void ShowIOError(std::int16_t code, bool closeAfter);

// Asks for one line of text. A "^" in the prompt ends the prompt and starts
// the proposed answer; otherwise answer as passed in is proposed. True when
// confirmed with Enter (answer then holds the typed text without leading and
// trailing blanks); false for Esc, answer keeping the proposal.
bool InputBox(std::string_view prompt, PathText& answer);

// Makes the menu loader report its failures in a message box. Called at start.
void InstallMessageHooks();

} // namespace ui
