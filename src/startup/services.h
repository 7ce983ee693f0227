// The program's built-in features, as the rest of the system calls them:
// settings, prompts, the menu editor, setup, the utilities and the blanker.
//
// This is the one place where these services are declared.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "screen/settings.h"

namespace menu {
struct MenuItem;
}

namespace features {

// --- Start and end ----------------------------------------------------------

// Reads the settings file (startup::SettingsPath) into the settings variables,
// sets the palette, ScreenLayout and ColourDisplay for the graphics mode.
void ReadSettings();
// Writes every setting back to the settings file, atomically; when that fails
// (and graphics are open), a message box tells the user the settings were not
// saved and why.
void WriteSettings();
// Asks for the user's name (network mode without one); fills startup::UserName.
void AskUserName();
// Loads the backdrop picture (a PCX file; without a directory, in the
// program directory). A file that cannot be read as a picture leaves the
// backdrop off.
void LoadBackdrop(std::string_view fileName);
void ReleaseBackdrop();
// The page's backdrop hook (ui::BackdropHook): draws the picture under a
// screen rectangle, the Menu Background colour where the picture does not
// reach; false, drawing nothing, while no picture is loaded.
bool ShowBackdrop(std::int16_t sourceX, std::int16_t sourceY, std::int16_t x1, std::int16_t y1,
                  std::int16_t x2, std::int16_t y2);
// The /H switch at a fresh start: the help box.
void StartServiceH();
void MailNotice();
void UtilityStartService();
// A menu without items: the status bar tells how to add the first one.
void EmptyMenuService(std::string_view menuFileName);

// --- Launch and menu file ------------------------------------------------------

// Kind 1: a launch, with the item's title; kind 2: a restart, with empty text.
void WriteTimeLog(int kind, std::string_view title);
// Writes the menu model to fileName; the result code (0 success).
int SaveMenu(std::string_view fileName);
// True when the user may go on: at once for an empty password; otherwise the
// typed password must match. forModify is 1 for the Modify command; forCommand
// is 1 for the commands of the menu bar.
bool CheckPassword(std::string_view title, int tries, const screen::StoredPassword& password,
                   int forModify, int forCommand);
// Asks for every bracketed prompt of command; false when the user cancelled.
bool AskParameters(std::string_view directory, std::string_view command, LineText& finalCommand,
                   bool noAt);
void RunInternalCommand(std::string_view label, std::string_view command);
bool LoadMenuPrompt(std::string_view title, PathText& name, PathText& mask);

// --- Commands -----------------------------------------------------------------

bool BeginMenuEdit(std::string_view menuFileName, int mode);
void EndMenuEdit(std::string_view menuFileName, int mode);
// The page to show when the user asks for wanted, from current, with last the
// highest page that may be shown.
int StepPage(int wanted, int current, int last);
// The page chooser (Page): the pages that have items, chosen by click,
// arrow keys and Enter, or by typing the number.
void ChoosePage();
void ShowInfo();
// The help box: every key and command of run mode and modify mode, paged.
void ShowHelp();
void FileManager();
void UtilityMenu();
// F3: finds an item by a piece of its label on every page, goes to its page
// and shows it pressed.
void KeyServiceF3();
// F8: in run mode back to the page shown before; in modify mode the picked
// item to the front (BringToFront).
void KeyServiceF8();
void OpenMail();
void ShowNetworkMessage();

// --- Menu editor ----------------------------------------------------------------

void AddItem();
void EditItem();
void CopyItem();
void MoveItem();
void SizeItem();
void DeleteItem();
void EditTitle();
void EditProtection();
void SetupDialog();
// A press on an item picks it (marked on the page); true: the press goes on
// to ResizeItem (in the size grip) or ActOnItem.
bool PickItem(menu::MenuItem* item, int mode);
// The size grip dragged: the item's new size follows the pointer.
void ResizeItem(menu::MenuItem* item);
// A press on an item (drag to move, double click to edit) or its speed key
// (picks it; none: a beep). True when the menu changed.
bool ActOnItem(menu::MenuItem* item, int x, int y);
// The modify-mode keys for the picked item, by ui::Event.EventKeyCode: Enter
// edits it, the arrows move it (Shift: by one pixel), Tab picks the next item,
// Del deletes it, Ctrl-Z takes back the last change.
void ModifyKey();
// The mark of the picked item over a redrawn region whose top left corner on
// the screen is (x, y) (the page drawing's overlay hook).
void DrawEditorMarks(std::int16_t x, std::int16_t y);
// Modify mode's F8: brings the picked item in front of the items it
// overlaps.
void BringToFront();

// Blanks the screen until a key or the mouse ends it (SCREENBLANKTYPE=,
// SCREENSHUFFLE=); the key that ends it is discarded.
void ScreenBlanker();

} // namespace features
