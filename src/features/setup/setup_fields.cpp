// The settings of the Options, Files and Extras pages: where each sits, what
// it holds, its range and its help text. The pages, the reading back of the
// fields and the help box all work from this one table.
#include <array>

#include "features/setup/setup.h"

namespace features {

namespace {

using screen::SettingsState;

// FlagOf is instantiated once per bool member of SettingsState, so a plain function pointer can
// sit in SetupField.Flag. It returns a reference into the Settings of whichever SetupSettings it
// is given, so one table row can both read a switch and write it back.
template <bool SettingsState::*Member>
bool& FlagOf(SetupSettings& s) {
    return s.Settings.*Member;
}

// Works like FlagOf for one-byte numbers. The reference returned lets TakeFieldsPage store a
// checked value into the same copy it was read from.
template <std::uint8_t SettingsState::*Member>
std::uint8_t& NumberOf(SetupSettings& s) {
    return s.Settings.*Member;
}

// Member is deduced as auto, so any text member of SettingsState with a view() fits. The view
// points into s and holds only while s lives and is unchanged.
template <auto Member>
std::string_view TextOf(const SetupSettings& s) {
    return (s.Settings.*Member).view();
}

// Writes through the member's own assign. TakeFieldsPage cuts the value to the row's MaxLength
// before it arrives here.
template <auto Member>
void SetTextOf(SetupSettings& s, std::string_view value) {
    (s.Settings.*Member).assign(value);
}

// decltype of .* on an lvalue gives a reference type, and remove_reference_t strips it so the text
// type's static Capacity can be read. SetupSettings{} sits in an unevaluated operand, so nothing
// is built.
template <auto Member>
constexpr std::size_t CapacityOf() {
    return std::remove_reference_t<decltype(SetupSettings{}.Settings.*Member)>::Capacity;
}

// MenuFile lives in SetupSettings itself, not in its Settings member, so the member-pointer
// templates cannot reach it and it needs these two accessors of its own.
std::string_view MenuFileOf(const SetupSettings& s) {
    return s.MenuFile.view();
}

void SetMenuFileOf(SetupSettings& s, std::string_view value) {
    s.MenuFile.assign(value);
}

// A check box row: LabelX equals X because the label belongs to the box, and Low/High are 0 and 1.
// Only Flag is set, so a caller must test Type before calling any of the row's function pointers.
template <bool SettingsState::*Member>
constexpr SetupField Check(std::uint8_t page, std::string_view key, std::string_view label,
                           char hotKey, std::int16_t x, std::int16_t y, std::string_view help) {
    return SetupField{.Page = page,
                      .Key = key,
                      .Label = label,
                      .Help = help,
                      .Type = FieldCheck,
                      .LabelX = x,
                      .X = x,
                      .Y = y,
                      .W = 2,
                      .HotKey = hotKey,
                      .Low = 0,
                      .High = 1,
                      .Flag = FlagOf<Member>,
                      .Number = nullptr,
                      .GetText = nullptr,
                      .SetText = nullptr,
                      .MaxLength = 0};
}

// A number row holds at most 3 typed characters, which is enough for 255, the top of the uint8_t
// it is stored in. Low and High are the range TakeFieldsPage checks a typed value against.
template <std::uint8_t SettingsState::*Member>
constexpr SetupField Number(std::uint8_t page, std::string_view key, std::string_view label,
                            std::int16_t labelX, std::int16_t x, std::int16_t y, std::int16_t low,
                            std::int16_t high, std::string_view help) {
    return SetupField{.Page = page,
                      .Key = key,
                      .Label = label,
                      .Help = help,
                      .Type = FieldNumber,
                      .LabelX = labelX,
                      .X = x,
                      .Y = y,
                      .W = 6,
                      .HotKey = '\0',
                      .Low = low,
                      .High = high,
                      .Flag = nullptr,
                      .Number = NumberOf<Member>,
                      .GetText = nullptr,
                      .SetText = nullptr,
                      .MaxLength = 3};
}

// A text row: Low and High stay 0 and unused. MaxLength comes from the member's own capacity, so
// the edit line and the cut in TakeFieldsPage never allow more than the member holds.
template <auto Member>
constexpr SetupField Words(std::uint8_t page, std::string_view key, std::string_view label,
                           std::int16_t labelX, std::int16_t x, std::int16_t y, std::int16_t w,
                           std::string_view help) {
    return SetupField{.Page = page,
                      .Key = key,
                      .Label = label,
                      .Help = help,
                      .Type = FieldText,
                      .LabelX = labelX,
                      .X = x,
                      .Y = y,
                      .W = w,
                      .HotKey = '\0',
                      .Low = 0,
                      .High = 0,
                      .Flag = nullptr,
                      .Number = nullptr,
                      .GetText = TextOf<Member>,
                      .SetText = SetTextOf<Member>,
                      .MaxLength = CapacityOf<Member>()};
}

using S = SettingsState;

// Options: two columns of switches, the two numbers below the second.
constexpr std::int16_t OptLeft = 4, OptRight = 40, OptNumberX = 62;
// Files: a label and a field of 50 visible characters a row.
constexpr std::int16_t FileLabelX = 3, FileX = 22, FileW = 52;
// Extras: two columns of labels and fields.
constexpr std::int16_t ExLeftLabel = 2, ExLeft = 19, ExRightLabel = 40, ExRight = 55;

// A row's position in this table is its index into Setup.FieldControl, and each page builds only
// its own rows. The Files page's menu file row is written out in full because MenuFile sits
// outside Settings. The DEFFONTNAME= key is matched by name in TakeFieldsPage, so renaming it
// changes which field gets the font check. Options rows step 3 down each column; Files rows step
// 4.
constexpr auto Table = std::to_array<SetupField>({
    // Options
    Check<&S::Use3D>(SetupOptions, "3D=", "Raised 3D look", 'R', OptLeft, 5,
                     "Bevelled buttons, panels and edit boxes"),
    Check<&S::SoundOn>(SetupOptions, "SOUND=", "Sound", 'S', OptLeft, 8,
                       "Beeps and the sweeps of opening boxes"),
    Check<&S::Confirm>(SetupOptions, "CONFIRM=", "Confirm launches", 'n', OptLeft, 11,
                       "Ask before a launch, the DOS shell and Exit"),
    Check<&S::SpeedKeys>(SetupOptions, "SPEEDKEYS=", "Speed keys shown", 'k', OptLeft, 14,
                         "Each item shows its speed key before its text"),
    Check<&S::Grid>(SetupOptions, "GRID=", "Grid in modify mode", 'G', OptLeft, 17,
                    "Dots every 8 pixels over the page in modify mode"),
    Check<&S::Snap>(SetupOptions, "SNAP=", "Snap to the grid", 'a', OptLeft, 20,
                    "Moved and sized items snap to the grid"),
    Check<&S::MilitaryTime>(SetupOptions, "MILITARYTIME=", "Military time", 'i', OptLeft, 23,
                            "The clock shows 24-hour time"),
    Check<&S::Backdrop>(SetupOptions, "BACKDROP=", "Backdrop picture", 'B', OptRight, 5,
                        "The picture of Files/Backdrop behind the page"),
    Check<&S::KeepLog>(SetupOptions, "KEEPLOG=", "Keep a time log", 'l', OptRight, 8,
                       "Every launch and return goes to the time log"),
    Check<&S::CheckMail>(SetupOptions, "CHECKMAIL=", "Check mail", 'h', OptRight, 11,
                         "Network mode: the mail count every 5 seconds"),
    Check<&S::BeepOnMail>(SetupOptions, "BEEP=", "Two beeps for mail", 'w', OptRight, 14,
                          "Two beeps when new mail or a message arrives"),
    Check<&S::UtilityStartFlag>(SetupOptions, "AUTOREMIND=", "Utilities at start", 'U', OptRight,
                                17, "The utilities' reminder at a fresh start"),
    Number<&S::MouseSpeed>(SetupOptions, "MOUSESPEED=", "Mouse speed 0-2", OptRight, OptNumberX, 23,
                           0, 2, "0 slow, 1 medium, 2 fast"),
    Number<&S::BlankInterval>(SetupOptions, "INTERVAL=", "Blank after min.", OptRight, OptNumberX,
                              27, 0, 255, "Minutes idle before the screen blanker; 0 never"),
    // Files
    SetupField{.Page = SetupFiles,
               .Key = "MENUFILE=",
               .Label = "Menu file",
               .Help = "The menu shown and edited; OK loads it",
               .Type = FieldText,
               .LabelX = FileLabelX,
               .X = FileX,
               .Y = 5,
               .W = FileW,
               .HotKey = '\0',
               .Low = 0,
               .High = 0,
               .Flag = nullptr,
               .Number = nullptr,
               .GetText = MenuFileOf,
               .SetText = SetMenuFileOf,
               .MaxLength = PathText::Capacity},
    Words<&S::BackdropFile>(SetupFiles, "BACKDROPFILE=", "Backdrop picture", FileLabelX, FileX, 9,
                            FileW, "The PCX picture behind the page"),
    Words<&S::LogFile>(SetupFiles, "LOGFILE=", "Time log file", FileLabelX, FileX, 13, FileW,
                       "Empty: TSLOG.TXT in the program directory"),
    Words<&S::DefaultItemDirectory>(SetupFiles, "FILEDIR=", "Program directory", FileLabelX, FileX,
                                    17, FileW, "For program items without a directory"),
    Words<&S::MailDirectory>(SetupFiles, "MAILDIR=", "Mail directory", FileLabelX, FileX, 21, FileW,
                             "Where the mail lists are kept"),
    Words<&S::CalendarFile>(SetupFiles, "CALENDARFILE=", "Calendar file", FileLabelX, FileX, 25,
                            FileW, "The calendar's file"),
    Words<&S::PhoneFile>(SetupFiles, "PHONEFILE=", "Phone book file", FileLabelX, FileX, 29, FileW,
                         "The phone book's file"),
    // Extras
    Number<&S::DefFillColour>(SetupExtras, "DEFFILLCOL=", "Item fill colour", ExLeftLabel, ExLeft,
                              4, 0, 15, "A new item's fill colour, 0 to 15"),
    Number<&S::DefTextColour>(SetupExtras, "DEFTEXTCOL=", "Item text colour", ExLeftLabel, ExLeft,
                              7, 0, 15, "A new item's text colour, 0 to 15"),
    Number<&S::DefLineColour>(SetupExtras, "DEFLINECOL=", "Item line colour", ExLeftLabel, ExLeft,
                              10, 0, 15, "A new item's outline colour, 0 to 15"),
    Words<&S::DefFontName>(SetupExtras, "DEFFONTNAME=", "Item font", ExLeftLabel, ExLeft, 13, 10,
                           "TRIP LITT SANS GOTH SCRI SIMP TSCR LCOM EURO"),
    Number<&S::DefFontSize>(SetupExtras, "DEFFONTSIZE=", "Item text size", ExLeftLabel, ExLeft, 16,
                            1, 255, "A new item's text size"),
    Number<&S::DefButtonShape>(SetupExtras, "DEFBTNSHAPE=", "Item shape 0-4", ExLeftLabel, ExLeft,
                               19, 0, 4, "Plain, rounded, double, shadow, raised"),
    Number<&S::DefButtonAlign>(SetupExtras, "DEFBTNALIGN=", "Item align 0-2", ExLeftLabel, ExLeft,
                               22, 0, 2, "0 left, 1 centre, 2 right"),
    Words<&S::PrinterPort>(SetupExtras, "PRINTERPORT=", "Printer port", ExLeftLabel, ExLeft, 25, 14,
                           "Where the utilities print, LPT1"),
    Number<&S::ScreenBlankType>(SetupExtras, "SCREENBLANKTYPE=", "Blanker kind", ExLeftLabel,
                                ExLeft, 28, 0, 255, "What the screen blanker shows"),
    Number<&S::ComPort>(SetupExtras, "COMPORT=", "Serial port 1-4", ExLeftLabel, ExLeft, 31, 1, 4,
                        "The phone book's serial port, COM1 to COM4"),
    Number<&S::ComMode>(SetupExtras, "MODE=", "Serial mode", ExLeftLabel, ExLeft, 34, 0, 255,
                        "The serial line-settings byte (227: 9600 8N1)"),
    Words<&S::LogReportTitle>(SetupExtras, "LOGREPORTTITLE=", "Report title", ExRightLabel, ExRight,
                              4, 20, "The title of the time log report"),
    Words<&S::LogSearchString>(SetupExtras, "LOGSEARCHSTRING=", "Report search", ExRightLabel,
                               ExRight, 7, 20, "Only report lines holding this text"),
    Words<&S::LogUser>(SetupExtras, "LOGUSER=", "Report user", ExRightLabel, ExRight, 10, 11,
                       "Only report this user's lines"),
    Number<&S::LogSort>(SetupExtras, "LOGSORT=", "Report sort", ExRightLabel, ExRight, 13, 0, 255,
                        "The order of the report"),
    Words<&S::LogStartDate>(SetupExtras, "LOGSTARTDATE=", "Report from", ExRightLabel, ExRight, 16,
                            12, "The first date reported"),
    Words<&S::LogEndDate>(SetupExtras, "LOGENDDATE=", "Report to", ExRightLabel, ExRight, 19, 12,
                          "The last date reported"),
    Check<&S::LogTime>(SetupExtras, "LOGTIME=", "Times in report", 'T', ExRightLabel, 23,
                       "The report shows the times of day"),
    Check<&S::LogTask>(SetupExtras, "LOGTASK=", "Report tasks", 'k', ExRightLabel, 26,
                       "The report shows each task"),
    Check<&S::PrintPause>(SetupExtras, "PRINTPAUSE=", "Pause pages", 'u', ExRightLabel, 29,
                          "Printing waits after each page"),
    Check<&S::ScreenShuffle>(SetupExtras, "SCREENSHUFFLE=", "Blanker shuffles", 'h', ExRightLabel,
                             32, "The screen blanker shuffles the screen"),
});
// Stops the build if rows are added beyond SetupMaxFields.
static_assert(Table.size() <= SetupMaxFields);

// The same nine names as the DEFFONTNAME= row's help text, which RangeMessage shows as the allowed
// values when a font name is refused. The two lists must be kept alike.
constexpr std::array<std::string_view, 9> FontNames = {"TRIP", "LITT", "SANS", "GOTH", "SCRI",
                                                       "SIMP", "TSCR", "LCOM", "EURO"};

} // namespace

// The span covers the static table, so it stays valid for the whole run, and its indices are the
// ones FieldControl uses.
std::span<const SetupField> SetupFields() {
    return Table;
}

// A linear search that ignores case. No entry is empty, so an empty name is never accepted.
bool IsFontName(std::string_view name) {
    for (std::string_view f : FontNames)
        if (EqualNoCase(f, name)) return true;
    return false;
}

} // namespace features
