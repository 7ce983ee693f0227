#include "screen/settings.h"

#include "screen/layout.h"

namespace screen {

const std::array<std::string_view, RoleCount> RoleLabels = {
    "Menu Background",     "Title Bar",           "Title Text",          "Menu Bar",
    "Menu Text",           "Status Bar",          "Status Text",         "Command Buttons",
    "Dialog Interior",     "Dialog Border",       "Dialog Text",         "Dialog Edit Box",
    "Dialog Edit Text",    "List Box Title Bar",  "List Box Title Text", "List Box Interior",
    "List Box Text",       "List Box Scroll Bar", "Viewer Background",   "Viewer Text",
    "Viewer Scroll Bar",   "Editor Background",   "Editor Text",         "Editor Cursor",
    "Editor Cursor Text",  "Editor Scroll Bar",   "Time Log Title Bar",  "Time Log Title Text",
    "Time Log Background", "Time Log Text",       "Time Log Scroll Bar",
};

// Defaults of a fresh installation: a blue title, grey bars and buttons, a
// teal page, white edit boxes.
constexpr std::array<std::uint8_t, RoleCount> DefaultRoleColours = {
    3,  // Menu Background
    1,  // Title Bar
    15, // Title Text
    7,  // Menu Bar
    0,  // Menu Text
    7,  // Status Bar
    0,  // Status Text
    7,  // Command Buttons
    7,  // Dialog Interior
    0,  // Dialog Border
    0,  // Dialog Text
    15, // Dialog Edit Box
    0,  // Dialog Edit Text
    1,  // List Box Title Bar
    15, // List Box Title Text
    15, // List Box Interior
    0,  // List Box Text
    7,  // List Box Scroll Bar
    1,  // Viewer Background
    15, // Viewer Text
    7,  // Viewer Scroll Bar
    1,  // Editor Background
    15, // Editor Text
    14, // Editor Cursor
    0,  // Editor Cursor Text
    7,  // Editor Scroll Bar
    1,  // Time Log Title Bar
    15, // Time Log Title Text
    15, // Time Log Background
    0,  // Time Log Text
    7,  // Time Log Scroll Bar
};
SettingsState Settings;

// Defaults of a two-colour screen, where light grey fills are dithered: a
// black title, a white menu bar with white buttons, a black status bar, white
// dialogs and a white page.
constexpr std::array<std::uint8_t, RoleCount> TwoColourRoleColours = {
    15, // Menu Background
    0,  // Title Bar
    15, // Title Text
    15, // Menu Bar
    0,  // Menu Text
    0,  // Status Bar
    15, // Status Text
    15, // Command Buttons
    15, // Dialog Interior
    0,  // Dialog Border
    0,  // Dialog Text
    15, // Dialog Edit Box
    0,  // Dialog Edit Text
    0,  // List Box Title Bar
    15, // List Box Title Text
    15, // List Box Interior
    0,  // List Box Text
    7,  // List Box Scroll Bar
    0,  // Viewer Background
    15, // Viewer Text
    7,  // Viewer Scroll Bar
    0,  // Editor Background
    15, // Editor Text
    15, // Editor Cursor
    0,  // Editor Cursor Text
    7,  // Editor Scroll Bar
    0,  // Time Log Title Bar
    15, // Time Log Title Text
    15, // Time Log Background
    0,  // Time Log Text
    7,  // Time Log Scroll Bar
};

const std::array<PaletteEntry, 16> DefaultPalette = {{
    {0, 0, 0},
    {0, 0, 48},
    {0, 31, 0},
    {0, 42, 43},
    {41, 0, 0},
    {39, 0, 39},
    {48, 23, 0},
    {42, 42, 42},
    {29, 29, 29},
    {0, 31, 60},
    {0, 63, 0},
    {0, 63, 63},
    {63, 0, 19},
    {63, 0, 63},
    {63, 63, 0},
    {63, 63, 63},
}};

// Luma of the components (weights 0.299, 0.587, 0.114), against half of 63.
std::uint8_t TwoColourShade(const PaletteEntry& entry) {
    const int luma = 299 * entry[0] + 587 * entry[1] + 114 * entry[2];
    return luma * 2 > 63 * 1000 ? 1 : 0;
}

std::array<std::uint8_t, 16> TwoColourShades() {
    std::array<std::uint8_t, 16> shades{};
    for (std::size_t i = 0; i < shades.size(); ++i)
        shades[i] = TwoColourShade(Settings.Palette[i]);
    return shades;
}

// The leading blank of four labels indents them under their command.
const std::array<std::string_view, CommandCount> CommandLabels = {
    "Info",    "Load",    "Modify", "Page",       "Page Arrows", "DOS",  "File",
    " Launch", "Utility", " Log",   " PhoneBook", " Mail",       "Exit", "Help",
};

void SetDefaultSettings() {
    Settings = SettingsState{};
    Settings.DefFillColour = 7;
    Settings.DefTextColour = 0;
    Settings.DefLineColour = 0;
    Settings.DefFontName = "TRIP";
    Settings.DefFontSize = 30;
    Settings.DefButtonShape = 1;
    Settings.DefButtonAlign = 1;
    Settings.Use3D = true;
    Settings.SoundOn = true;
    Settings.Confirm = false;
    Settings.SpeedKeys = false;
    Settings.Grid = true;
    Settings.Snap = true;
    Settings.MilitaryTime = false;
    Settings.PrinterPort = "LPT1";
    Settings.PrintPause = false;
    Settings.MouseSpeed = 1;
    Settings.BlankInterval = 5;
    Settings.ScreenBlankType = 0;
    Settings.ScreenShuffle = false;
    Settings.Backdrop = false;
    Settings.BackdropFile.clear();
    Settings.KeepLog = false;
    Settings.LogFile.clear(); // empty: TSLOG.TXT in the program directory
    Settings.LogReportTitle = "Time Log Report";
    Settings.LogSearchString.clear();
    Settings.LogUser.clear();
    Settings.LogSort = 0;
    Settings.LogTime = true;
    Settings.LogTask = true;
    Settings.LogStartDate.clear();
    Settings.LogEndDate.clear();
    Settings.UtilityStartFlag = false;
    Settings.CalendarFile.clear();
    Settings.DefaultItemDirectory.clear();
    Settings.MailDirectory.clear();
    Settings.CheckMail = true;
    Settings.BeepOnMail = true;
    Settings.PhoneFile.clear();
    Settings.ComPort = 1;
    Settings.ComMode = 0xE3; // 9600 baud, no parity, 1 stop bit, 8 data bits
    Settings.RoleColours = ColourDisplay ? DefaultRoleColours : TwoColourRoleColours;
    Settings.Palette = DefaultPalette;
    for (auto& c : Settings.CommandAccessTable)
        c = CommandAccess{};
}

const std::array<std::string_view, SettingsKeyCount> SettingsKeys = {
    "MENUFILE=",
    "DEFFILLCOL=",
    "DEFTEXTCOL=",
    "DEFLINECOL=",
    "DEFFONTNAME=",
    "DEFFONTSIZE=",
    "DEFBTNSHAPE=",
    "DEFBTNALIGN=",
    "3D=",
    "SOUND=",
    "CONFIRM=",
    "SPEEDKEYS=",
    "GRID=",
    "SNAP=",
    "MILITARYTIME=",
    "PAGE=",
    "PREVPAGE=",
    "PLOAD=",
    "PDOS=",
    "PFILE=",
    "PLAUNCH=",
    "PUTILITY=",
    "PLOG=",
    "PPHONEBOOK=",
    "PMAIL=",
    "PEXIT=",
    "SHOWINFO=",
    "SHOWLOAD=",
    "SHOWMODIFY=",
    "SHOWPAGE=",
    "SHOWARROW=",
    "SHOWDOS=",
    "SHOWFILE=",
    "SHOWUTILITY=",
    "SHOWEXIT=",
    "SHOWHELP=",
    "PRINTERPORT=",
    "PRINTPAUSE=",
    "MOUSESPEED=",
    "INTERVAL=",
    "SCREENBLANKTYPE=",
    "SCREENSHUFFLE=",
    "BACKDROP=",
    "BACKDROPFILE=",
    "KEEPLOG=",
    "LOGFILE=",
    "LOGREPORTTITLE=",
    "LOGSEARCHSTRING=",
    "LOGUSER=",
    "LOGSORT=",
    "LOGTIME=",
    "LOGTASK=",
    "LOGSTARTDATE=",
    "LOGENDDATE=",
    "AUTOREMIND=",
    "CALENDARFILE=",
    "FILEDIR=",
    "MAILDIR=",
    "CHECKMAIL=",
    "BEEP=",
    "PHONEFILE=",
    "COMPORT=",
    "MODE=",
    "MENUBACKGROUND=",
    "TITLEBAR=",
    "TITLETEXT=",
    "MENUBAR=",
    "MENUTEXT=",
    "STATUSBAR=",
    "STATUSTEXT=",
    "COMMANDBUTTONS=",
    "DIALOGINTERIOR=",
    "DIALOGBORDER=",
    "DIALOGTEXT=",
    "DIALOGEDITBOX=",
    "DIALOGEDITTEXT=",
    "LISTBOXTITLEBAR=",
    "LISTBOXTITLETEXT=",
    "LISTBOXINTERIOR=",
    "LISTBOXTEXT=",
    "LISTBOXSCROLLBAR=",
    "VIEWERBACKGROUND=",
    "VIEWERTEXT=",
    "VIEWERSCROLLBAR=",
    "EDITORBACKGROUND=",
    "EDITORTEXT=",
    "EDITORCURSOR=",
    "EDITORCURSORTEXT=",
    "EDITORSCROLLBAR=",
    "TIMELOGTITLEBAR=",
    "TIMELOGTITLETEXT=",
    "TIMELOGBACKGROUND=",
    "TIMELOGTEXT=",
    "TIMELOGSCROLLBAR=",
    "COLOR00=",
    "COLOR01=",
    "COLOR02=",
    "COLOR03=",
    "COLOR04=",
    "COLOR05=",
    "COLOR06=",
    "COLOR07=",
    "COLOR08=",
    "COLOR09=",
    "COLOR10=",
    "COLOR11=",
    "COLOR12=",
    "COLOR13=",
    "COLOR14=",
    "COLOR15=",
};

} // namespace screen
