// The frame of every screen: the title bar across the top, the menu bar of
// command buttons (or a prompt) below it, the status bar at the bottom with a
// status text or the clock; the button set of each kind of screen, the button
// under the pointer, and the date and time texts.
//
// Bands (rows, from ScreenLayout; all span x 0..MaxX):
//   title bar   0 .. TitleBarHeight-3, black line at TitleBarHeight-2
//   menu bar    TitleBarHeight-1 .. TitleBarHeight+MenuBarHeight-2,
//               black line at TitleBarHeight+MenuBarHeight-1
//   page area   PageY .. PageY+PageHeight
//   status bar  PageY+PageHeight+2 .. MaxY, black line at PageY+PageHeight+1
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace screen {

// --- Button sets ------------------------------------------------------------------

enum BarModes : std::uint8_t {
    BarRun = 0,
    BarNone = 1, // no buttons, title kept
    BarModify = 2,
    BarEditPrint = 3,
    BarSearchPrint = 4, // title: SearchTitleFirst + " - " + SearchTitleSecond
    BarSavePrint = 5,
    BarMailSend = 6,
    BarMailRead = 7,
    BarCalendar = 8,
    BarPrintOnly = 9,
};

// The command buttons of run mode and modify mode by number, in bar order.
enum RunCommandNumber : std::uint8_t {
    CommandInfo = 1,
    CommandLoad = 2,
    CommandModify = 3,
    CommandPageBefore = 4, // the left page arrow
    CommandPage = 5,
    CommandPageAfter = 6, // the right page arrow
    CommandDos = 7,
    CommandFile = 8,
    CommandUtility = 9,
    CommandExit = 10,
    CommandHelp = 11,
};
enum ModifyCommandNumber : std::uint8_t {
    CommandAdd = 1,
    CommandEdit = 2,
    CommandCopy = 3,
    CommandMove = 4,
    CommandSize = 5,
    CommandDelete = 6,
    CommandTitle = 7,
    CommandProtect = 8,
    CommandSetup = 9,
    CommandDone = 10,
    CommandModifyHelp = 11,
};

// The page arrows of the run mode and the calendar: characters 30 and 31 of
// the display character set.
constexpr char ArrowUp = '\x1E';
constexpr char ArrowDown = '\x1F';

constexpr int MaxCommandButtons = 12;

struct CommandButton {
    Text<14> Label;
    char HotKey = '\0'; // the letter underlined; '\0' none
    bool Visible = false;
    std::int16_t X = 0; // the label box; the drawn button is 2 pixels larger all round
    std::int16_t Y = 0;
    std::int16_t W = 0;
    std::int16_t H = 0;
};

// --- Frame state --------------------------------------------------------------------

// The frame's state: the button set shown and what the bars show.
struct FrameState {
    std::uint8_t BarMode = BarRun;       // the button set shown: BarModes, or a feature's own
    PromptText TitleText;                // not empty: shown instead of the page title
    PromptText MenuBarText;              // not empty: a prompt shown instead of the buttons
    PromptText StatusText;               // not empty: shown instead of the clock
    bool MenuBarTextShown = false;       // the menu bar shows MenuBarText
    bool StatusTextShown = false;        // the status bar shows StatusText
    bool StatusClockShown = false;       // the status bar shows the clock
    bool CommandButtonDown = false;      // a command button is drawn pressed
    std::uint8_t LastCommandPressed = 0; // the button last drawn pressed, 0 none yet
    std::uint8_t CommandButtonCount = 0;
    std::array<CommandButton, MaxCommandButtons + 1> CommandButtons{};
    PromptText SearchTitleFirst;
    PromptText SearchTitleSecond;
};

extern FrameState Frame;
// Back to the values before start-up.
void ResetFrame();
// The title of a page 1..40 of the menu shown. Set by the page rendering;
// null: pages have no titles.
extern std::string_view (*PageTitleHook)(int page);
// Numbered from 1; entry 0 is unused.

// The two texts of the BarSearchPrint title, kept by the feature that uses it.

// --- Operations -----------------------------------------------------------------------

// Rebuilds the buttons for mode, sets TitleText as the mode says (run mode
// and most feature modes take title, modify mode clears it, modes without
// buttons keep it), clears MenuBarText and StatusText and sets BarMode.
// Buttons hidden by the run-mode show settings keep their numbers but take
// no room. Draws nothing.
void SetMenuBar(std::uint8_t mode, std::string_view title);

// The title bar: TitleText, or the current page's title ("MODIFY (title)" in
// modify mode) with the page number at the right; in network mode the mail
// envelope and count at the left while mail waits (not in the mail modes).
void DrawTitleBar();
// The menu bar with MenuBarText or the buttons; releases any pressed button.
void DrawMenuBar();
// The status bar with StatusText; without one, the bar is left empty and the
// clock is set to be drawn by the next clock tick.
void DrawStatusBar();
// Title bar, menu bar, status bar.
void DrawFrame();

// Redraws button index (1..CommandButtonCount) pressed or released; a hidden
// button is not drawn but CommandButtonDown follows pressed all the same.
void PressCommandButton(std::uint8_t index, bool pressed);
// The number of the visible button whose drawn face holds the point, 0 if
// none; where buttons overlap the highest number wins.
std::uint8_t CommandButtonAt(std::int16_t x, std::int16_t y);

// --- Date and time texts ----------------------------------------------------------------

// "January 5, 1994".
Text<40> FormatDate(std::uint16_t month, std::uint16_t day, std::uint16_t year);
// Today with the day name: "Wednesday, January 5, 1994".
Text<40> TodayText();
// 24-hour time with the MILITARYTIME setting ("9:05", "13:05"); otherwise
// 12-hour with " AM"/" PM" when long ("1:05 PM") or "a"/"p" ("1:05p").
Text<20> FormatTime(std::uint16_t hour, std::uint16_t minute, bool longForm);

} // namespace screen
