// The calendar's dialogs: a day's appointments, one appointment, Goto,
// Delete, Setup and Load. Each change is written to the calendar file at once
// (the whole file in one step); a file that could not be read is never
// written over.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/result.h"
#include "features/load_prompt.h"
#include "features/utilities/calendar_screen.h"
#include "filelist/file_finder.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/keys.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"

namespace features {

namespace {

// Caps the option buttons a day list adds, so their number keys run from '1' to '8'.
constexpr std::size_t MostInDayList = 8;   // appointments a day list shows at once
constexpr std::size_t TextLength = 60;     // characters of an appointment's text typed
// Handed to the date field's Style as its character class.
constexpr std::int16_t DateCharacters = 1; // digits and "-"
constexpr std::int16_t TimeCharacters = 4; // digits, letters and ":"

// Closing a dialog leaves the bare page panel behind: the calendar is drawn
// again before anything else shows over it.
void CloseOverCalendar() {
    // The calendar is drawn again right after the dialog closes, so callers that go on to another
    // dialog or return never leave the bare panel on screen.
    ui::CloseDialog();
    DrawCalendar();
}

// The appointments a day's list shows at once: fewer than MostInDayList where
// the screen is too short for the list (twelve rows of its own, two a line).
std::size_t DayPageSize() {
    const auto& l = screen::ScreenLayout;
    // Screen rows less two, e.g. MaxY 479 with CellHeight 16 gives 480 / 16 - 2 = 28 rows; 28 - 12
    // = 16, halved is 8 lines. MaxY 349 gives 21 - 2 - 12 = 7, halved is 3.
    const int rows = (l.MaxY + 1) / l.CellHeight - 2;
    // The lower bound 1 keeps a page from being empty, so More in DayLoop always moves first
    // forward.
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(rows - 12, 0) / 2), 1,
                                   MostInDayList);
}

// Control geometry and lengths are 16-bit; values here are small dialog sizes, so the narrowing
// cast does not change them.
std::int16_t S16(int v) {
    return static_cast<std::int16_t>(v);
}

std::string DateText(int year, int month, int day) {
    char b[16];
    // Zero-padded fields, e.g. 1994, 1, 5 gives "1994-01-05", the form ReadTypedDate accepts back.
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", year, month, day);
    return b;
}

// One appointment as the day list shows it.
std::string ListLine(const Appointment& a, std::size_t cells) {
    std::string time = AppointmentTime(a, screen::Settings.MilitaryTime);
    // An appointment without a time shows "-" so the text column still starts at column 8.
    if (time.empty()) time = "-";
    time.resize(8, ' ');
    std::string flags;
    if (a.Yearly) flags += " yearly";
    if (a.Remind) flags += " remind";
    // The leading blank of the first flag is dropped, e.g. " yearly remind" becomes " (yearly
    // remind)".
    if (!flags.empty()) flags = " (" + flags.substr(1) + ")";
    std::string text = a.Text;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    std::string line = time + text;
    // The time and text are cut, never the flags: with cells 52 and " (remind)" (9 characters),
    // the line keeps 43 characters and the flags follow whole.
    if (line.size() + flags.size() > cells)
        line.resize(cells > flags.size() ? cells - flags.size() : 0);
    return line + flags;
}

// The typed text as an appointment's: control characters blanked, no blanks
// around it.
std::string CleanText(std::string_view typed) {
    // Blanks are trimmed first, then control characters and DEL are turned into blanks.
    std::string s(screen::TrimmedBlanks(typed));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = ' ';
    return s;
}

// The appointment's dialog; true when confirmed with a readable date and
// time (a is then changed).
bool EditAppointment(Appointment& a, std::string_view title) {
    std::string date = DateText(a.Year, a.Month, a.Day);
    std::string time = AppointmentTime(a, screen::Settings.MilitaryTime);
    // A longer text read from the file is shown cut; left as shown, it is kept
    // whole.
    const std::string shownText = a.Text.substr(0, std::min(a.Text.size(), TextLength));
    std::string text = shownText;
    bool yearly = a.Yearly, remind = a.Remind;
    // Each round rebuilds the dialog from the local copies, so a refused date or time brings the
    // dialog back with everything typed so far.
    for (;;) {
        ui::BeginDialog(3, 62, 21);
        ui::AddControl({.Kind = ui::CtlStaticText, .Style = 1, .Y = 1, .H = 2, .Text = title});
        ui::AddControl({.Kind = ui::CtlStaticText, .X = 3, .Y = 4, .H = 2, .Text = "Date:"});
        const std::uint8_t dateField = ui::AddControl({.Kind = ui::CtlEditLine,
                                                       .Value = 10,
                                                       .Aux = 1,
                                                       .Style = DateCharacters,
                                                       .X = 10,
                                                       .Y = 4,
                                                       .W = 14,
                                                       .H = 2,
                                                       .Text = date});
        ui::AddControl({.Kind = ui::CtlStaticText,
                        .X = 27,
                        .Y = 4,
                        .H = 2,
                        .Text = "YYYY-MM-DD, 1980 to 2099"});
        ui::AddControl({.Kind = ui::CtlStaticText, .X = 3, .Y = 7, .H = 2, .Text = "Time:"});
        const std::uint8_t timeField = ui::AddControl({.Kind = ui::CtlEditLine,
                                                       .Value = 8,
                                                       .Aux = 1,
                                                       .Style = TimeCharacters,
                                                       .X = 10,
                                                       .Y = 7,
                                                       .W = 12,
                                                       .H = 2,
                                                       .Text = time});
        ui::AddControl({.Kind = ui::CtlStaticText,
                        .X = 27,
                        .Y = 7,
                        .H = 2,
                        .Text = "13:05, 1:05pm; empty: none"});
        ui::AddControl({.Kind = ui::CtlStaticText, .X = 3, .Y = 10, .H = 2, .Text = "Text:"});
        const std::uint8_t textField = ui::AddControl({.Kind = ui::CtlEditLine,
                                                       .Value = S16(TextLength),
                                                       .Aux = 1,
                                                       .X = 10,
                                                       .Y = 10,
                                                       .W = 49,
                                                       .H = 2,
                                                       .Text = text});
        const std::uint8_t yearlyBox = ui::AddControl({.Kind = ui::CtlCheckBox,
                                                       .X = 10,
                                                       .Y = 13,
                                                       .W = 20,
                                                       .H = 2,
                                                       .Text = "Every year",
                                                       .State = yearly,
                                                       .ActivateKey = ui::AltKey('Y'),
                                                       .HotKey = 'y'});
        const std::uint8_t remindBox = ui::AddControl({.Kind = ui::CtlCheckBox,
                                                       .X = 33,
                                                       .Y = 13,
                                                       .W = 20,
                                                       .H = 2,
                                                       .Text = "Remind",
                                                       .State = remind,
                                                       .ActivateKey = ui::AltKey('R'),
                                                       .HotKey = 'R'});
        const std::uint8_t ok = ui::AddOkButton(16, 17, 12);
        ui::AddCancelButton(33, 17, 12);
        const bool confirmed =
            ui::RunDialog("TAB: next field  Alt-Y: every year  Alt-R: remind  ENTER=Ok  ESC=Cancel",
                          true) == ok;
        // The fields are read while the dialog is still open; the local copies feed the next round
        // if a value is refused.
        date = ui::Dialog.Controls[dateField].Text.str();
        time = ui::Dialog.Controls[timeField].Text.str();
        text = ui::Dialog.Controls[textField].Text.str();
        yearly = ui::Dialog.Controls[yearlyBox].State;
        remind = ui::Dialog.Controls[remindBox].State;
        CloseOverCalendar();
        // On Cancel, a is left exactly as it came in.
        if (!confirmed) return false;
        // Parsed into a copy, so a refused date or time leaves a unchanged.
        Appointment typed = a;
        if (!ReadTypedDate(date, typed.Year, typed.Month, typed.Day)) {
            ui::ShowMessage("Type the date as YYYY-MM-DD, from 1980 to 2099.");
            CloseOverCalendar();
            continue;
        }
        if (!ReadTypedTime(time, typed.Hour, typed.Minute)) {
            ui::ShowMessage("Type the time as 13:05 or 1:05pm, or leave it empty.");
            CloseOverCalendar();
            continue;
        }
        // The stored text is replaced only when the field was edited, so an untouched text longer
        // than TextLength keeps its full length.
        if (text != shownText) typed.Text = CleanText(text);
        typed.Yearly = yearly;
        typed.Remind = remind;
        a = typed;
        return true;
    }
}

bool MayChange() {
    // A calendar that could not be read is never saved over; every change path checks this first.
    if (Calendar.Writable) return true;
    ui::ShowMessage("This calendar file could not be read; it is not changed.");
    CloseOverCalendar();
    return false;
}

void AddOnChosenDay() {
    if (!MayChange()) return;
    Appointment a;
    // The new appointment starts on the chosen day, but its dialog may move it to another date.
    a.Year = Calendar.Chosen.Year;
    a.Month = Calendar.Chosen.Month;
    a.Day = Calendar.Chosen.Day;
    if (!EditAppointment(a, "New Appointment")) return;
    Calendar.Data.Appointments.push_back(a);
    // The whole calendar is written with the new appointment before the view moves to its date.
    SaveShownCalendar();
    Calendar.Chosen = {a.Year, a.Month, a.Day};
}

void EditOne(Appointment* a) {
    if (!MayChange()) return;
    // Edited in a copy and put back only on Ok.
    Appointment changed = *a;
    if (!EditAppointment(changed, "Appointment")) return;
    *a = changed;
    SaveShownCalendar();
    // A yearly one shown in a later year stays on the year shown.
    Calendar.Chosen = {a->Yearly && Calendar.Chosen.Year >= a->Year ? Calendar.Chosen.Year
                                                                    : a->Year,
                       a->Month, a->Day};
    // A yearly 29 February shown in a year without that day falls back to the appointment's own
    // year.
    if (Calendar.Chosen.Day > DaysInMonth(Calendar.Chosen.Year, Calendar.Chosen.Month))
        Calendar.Chosen.Year = a->Year;
}

void DeleteOne(Appointment* a) {
    if (!MayChange()) return;
    // The question shows the appointment as the day list does, cut to 50 characters.
    const bool yes = ui::AskYesNo("Delete the appointment \"" + ListLine(*a, 50) + "\"?");
    CloseOverCalendar();
    if (!yes) return;
    auto& list = Calendar.Data.Appointments;
    // a must point into the appointments vector; its index is its distance from data(), and
    // erasing moves the later appointments down, so pointers taken before this are stale
    // afterwards.
    list.erase(list.begin() + (a - list.data()));
    SaveShownCalendar();
}

// Up and Down choose the line before or after in the day's list.
void StepListLine(ui::DialogRun& run) {
    // Only extended keys are arrows; anything else is left to the dialog's own handling.
    if (run.Event != ui::EvKey || !ui::Event.EventKeyExtended) return;
    const std::uint8_t key = ui::Event.EventKeyCode;
    if (key != ui::KeyUp && key != ui::KeyDown) return;
    const std::uint8_t now = ui::SelectedInGroup(ui::CtlOptionButton);
    const int next = now + (key == ui::KeyUp ? -1 : 1);
    // Moves stop at the first and last line of the page; there is no wrap-around.
    if (next >= Calendar.FirstListLine && next <= Calendar.LastListLine)
        ui::SelectInGroup(static_cast<std::uint8_t>(next), ui::CtlOptionButton);
}

enum DayAction : std::uint8_t { DayDone, DayAdd, DayEdit, DayDelete, DayMore };

// The day's list, from appointment first; the action and the appointment
// chosen in the list (null: none).
DayAction RunDayList(const std::vector<Appointment*>& day, std::size_t first, bool forDelete,
                     Appointment*& chosen) {
    constexpr std::int16_t width = 66;
    // The lines from first onward, at most one page: 10 appointments, a page of 8 and first 8 give
    // 2 lines; first at or past the end gives 0.
    const std::size_t shown = std::min(DayPageSize(), day.size() - std::min(first, day.size()));
    // Twelve rows of frame, title and buttons plus two per line, with room for one line when the
    // day is empty (the "No appointments" text): 3 lines give height 18.
    const auto height = S16(12 + 2 * static_cast<int>(std::max<std::size_t>(shown, 1)));
    ui::BeginDialog(0, width, height);
    const CalendarDate& c = Calendar.Chosen;
    const std::string title = forDelete ? "Delete an appointment" : "Appointments";
    ui::AddControl({.Kind = ui::CtlStaticText,
                    .Style = 1,
                    .Y = 1,
                    .H = 2,
                    .Text = title + " of " + DayTitle(c)});
    // Stays 0 when no line is added; chosen below then stays null.
    std::uint8_t firstLine = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const std::uint8_t n =
            ui::AddControl({.Kind = ui::CtlOptionButton,
                            .X = 3,
                            .Y = S16(4 + 2 * static_cast<int>(i)),
                            .W = width - 6,
                            .H = 2,
                            .Text = std::to_string(i + 1) + " " +
                                    ListLine(*day[first + i], static_cast<std::size_t>(width - 14)),
                            .State = i == 0,
                            .ActivateKey = static_cast<std::uint8_t>('1' + i)});
        if (i == 0) firstLine = n;
    }
    if (shown == 0)
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .X = 3, .Y = 4, .H = 2, .Text = "No appointments"});
    // The button row sits four rows above the dialog's bottom edge.
    const auto row = S16(height - 4);
    // A zero means the button was not added; the checks further down compare against hit only when
    // hit is not zero, so an absent button never matches.
    std::uint8_t add = 0, edit = 0, del = 0, more = 0;
    if (!forDelete) {
        add = ui::AddControl({.Kind = ui::CtlPushButton,
                              .X = 2,
                              .Y = row,
                              .W = 8,
                              .H = 2,
                              .Text = "Add",
                              .ActivateKey = ui::AltKey('A'),
                              .HotKey = 'A'});
        // Edit and Delete are added only when there is an appointment to act on.
        if (shown > 0)
            edit = ui::AddControl({.Kind = ui::CtlPushButton,
                                   .X = 12,
                                   .Y = row,
                                   .W = 13,
                                   .H = 2,
                                   .Text = "ENTER=Edit",
                                   .ActivateKey = ui::KeyEnter});
    }
    if (shown > 0)
        del =
            ui::AddControl({.Kind = ui::CtlPushButton,
                            .X = 27,
                            .Y = row,
                            .W = 14,
                            .H = 2,
                            .Text = forDelete ? "ENTER=Delete" : "Delete",
                            .ActivateKey = forDelete ? std::uint8_t{ui::KeyEnter} : ui::AltKey('L'),
                            .HotKey = forDelete ? '\0' : 'l'});
    // More is offered only when the day has more appointments than one page.
    if (day.size() > DayPageSize())
        more = ui::AddControl({.Kind = ui::CtlPushButton,
                               .X = 43,
                               .Y = row,
                               .W = 8,
                               .H = 2,
                               .Text = "More",
                               .ActivateKey = ui::AltKey('M'),
                               .HotKey = 'M'});
    const std::uint8_t done = ui::AddControl({.Kind = ui::CtlPushButton,
                                              .X = 53,
                                              .Y = row,
                                              .W = 11,
                                              .H = 2,
                                              .Text = forDelete ? "ESC=Cancel" : "ESC=Done",
                                              .ActivateKey = ui::KeyEsc});
    // StepListLine reads this range while the dialog runs; it must be set before RunDialog.
    Calendar.FirstListLine = firstLine;
    Calendar.LastListLine = static_cast<std::uint8_t>(firstLine + shown - 1);
    // The arrow watch is installed only when the page has lines to step through.
    if (shown > 0) ui::Dialog.StepWatch = StepListLine;
    const std::uint8_t hit = ui::RunDialog(
        forDelete ? "Choose the appointment by its number, the arrows or a click; ENTER deletes"
                  : "Choose an appointment by its number, the arrows or a click; Alt-A adds one",
        true);
    const std::uint8_t selected = ui::SelectedInGroup(ui::CtlOptionButton);
    // The selected option button is mapped back to its appointment by its offset from the page's
    // first line.
    chosen = shown > 0 && selected >= firstLine ? day[first + (selected - firstLine)] : nullptr;
    if (hit == done) return DayDone;
    if (hit != 0 && hit == add) return DayAdd;
    if (hit != 0 && hit == edit) return DayEdit;
    if (hit != 0 && hit == del) return DayDelete;
    if (hit != 0 && hit == more) return DayMore;
    // Any other end of the run (such as a hit of 0) counts as Done.
    return DayDone;
}

void DayLoop(bool forDelete) {
    std::size_t first = 0;
    for (;;) {
        // Fetched again each round: an add, edit or delete changes the list and leaves the
        // pointers of the last round stale.
        const std::vector<Appointment*> day = AppointmentsOfChosenDay();
        // Past the last page (after More, or after deletions shortened the day) the list starts
        // over at the first page.
        if (first >= day.size()) first = 0;
        Appointment* chosen = nullptr;
        const DayAction action = RunDayList(day, first, forDelete, chosen);
        CloseOverCalendar();
        switch (action) {
        case DayDone:
            return;
        case DayAdd:
            AddOnChosenDay();
            break;
        case DayEdit:
            if (chosen != nullptr) EditOne(chosen);
            break;
        case DayDelete:
            if (chosen != nullptr) DeleteOne(chosen);
            // The delete-mode list serves one deletion, then returns to the calendar.
            if (forDelete) {
                DrawCalendar();
                return;
            }
            break;
        case DayMore:
            // Moves one page on; the check at the top of the loop wraps it back to 0 at the end.
            first += DayPageSize();
            break;
        }
        DrawCalendar();
    }
}

// The first weekday's option buttons, Sunday first.
constexpr std::array<std::string_view, 7> WeekdayCaptions = {
    "1 Sunday", "2 Monday", "3 Tuesday", "4 Wednesday", "5 Thursday", "6 Friday", "7 Saturday"};

} // namespace

bool SaveShownCalendar() {
    // The whole data set is written in one step to the file shown.
    const int rc = SaveCalendar(Calendar.Path.view(), Calendar.Data);
    if (rc == result::Ok) return true;
    // The error is reported to the user; the data in memory keep the change even when the save
    // failed.
    ui::ShowIOError(static_cast<std::int16_t>(rc), true);
    return false;
}

void DayDialog() {
    DayLoop(false);
}

void DeleteOnChosenDay() {
    const std::vector<Appointment*> day = AppointmentsOfChosenDay();
    // A day without appointments only beeps.
    if (day.empty()) {
        screen::Beep();
        return;
    }
    // A single appointment goes straight to the Yes/No question without a list.
    if (day.size() == 1) {
        DeleteOne(day[0]);
        DrawCalendar();
        return;
    }
    DayLoop(true);
}

void GotoDialog() {
    const CalendarDate& c = Calendar.Chosen;
    const std::string proposed = DateText(c.Year, c.Month, c.Day);
    // The answer starts as the chosen date and keeps what was typed across refused tries.
    PathText answer = std::string_view(proposed);
    for (;;) {
        const bool ok = ui::InputBox("Go to the date (YYYY-MM-DD):", answer);
        CloseOverCalendar();
        if (!ok) break;
        CalendarDate d;
        // Calendar.Chosen changes only on a date ReadTypedDate accepts; Cancel leaves it as it
        // was.
        if (ReadTypedDate(answer.view(), d.Year, d.Month, d.Day)) {
            Calendar.Chosen = d;
            break;
        }
        ui::ShowMessage("Type the date as YYYY-MM-DD, from 1980 to 2099.");
        CloseOverCalendar();
    }
    DrawCalendar();
}

void SetupCalendar() {
    ui::BeginDialog(0, 50, 23);
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .Style = 1, .Y = 1, .H = 2, .Text = "Calendar Setup"});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 3, .Y = 4, .H = 2, .Text = "Weeks start on:"});
    std::uint8_t firstDay = 0;
    // Four buttons in the left column, three in the right, in Sunday-first order, so button index
    // d is weekday d.
    for (std::size_t d = 0; d < WeekdayCaptions.size(); ++d) {
        const std::uint8_t n =
            ui::AddControl({.Kind = ui::CtlOptionButton,
                            .X = S16(d < 4 ? 5 : 26),
                            .Y = S16(6 + 2 * static_cast<int>(d % 4)),
                            .W = 18,
                            .H = 2,
                            .Text = WeekdayCaptions[d],
                            .State = static_cast<int>(d) == Calendar.Data.FirstWeekday,
                            .ActivateKey = static_cast<std::uint8_t>('1' + d)});
        if (d == 0) firstDay = n;
    }
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 3, .Y = 15, .H = 2, .Text = "Times:"});
    const bool military = screen::Settings.MilitaryTime;
    // A second option group, separate from the weekday group, so SelectedInGroup can read each
    // choice on its own.
    ui::AddControl({.Kind = ui::CtlOptionButton2,
                    .X = 12,
                    .Y = 15,
                    .W = 16,
                    .H = 2,
                    .Text = "12-hour 1:05pm",
                    .State = !military,
                    .ActivateKey = ui::AltKey('H'),
                    .HotKey = 'h'});
    const std::uint8_t twentyFour = ui::AddControl({.Kind = ui::CtlOptionButton2,
                                                    .X = 30,
                                                    .Y = 15,
                                                    .W = 16,
                                                    .H = 2,
                                                    .Text = "24-hour 13:05",
                                                    .State = military,
                                                    .ActivateKey = ui::AltKey('U'),
                                                    .HotKey = 'u'});
    const std::uint8_t ok = ui::AddOkButton(10, 19, 12);
    ui::AddCancelButton(27, 19, 12);
    const bool confirmed =
        ui::RunDialog("1-7: first day of the week  Alt-H: 12-hour  Alt-U: 24-hour", true) == ok;
    // Weekday index from the selected button: the fourth button gives 3, Wednesday.
    const int weekday = ui::SelectedInGroup(ui::CtlOptionButton) - firstDay;
    const bool newMilitary = ui::SelectedInGroup(ui::CtlOptionButton2) == twentyFour;
    CloseOverCalendar();
    if (confirmed) {
        // The time format is a program setting and is applied even when the calendar file may not
        // be changed.
        screen::Settings.MilitaryTime = newMilitary;
        // The file is written only when the first weekday really changed, and only if the calendar
        // may be changed.
        if (weekday >= 0 && weekday < 7 && weekday != Calendar.Data.FirstWeekday && MayChange()) {
            Calendar.Data.FirstWeekday = weekday;
            SaveShownCalendar();
        }
    }
    DrawCalendar();
}

void LoadCalendarDialog() {
    PathText mask = "*.TXT";
    PathText dir = screen::ProgramDirectory();
    PathText file;
    // An empty file name back from the chooser asks for a new calendar file.
    const bool chosen = filelist::ChooseFileDialog("Load Calendar", mask, dir, file, false, true);
    CloseOverCalendar();
    if (!chosen) return;
    PathText path = screen::JoinPath(dir.view(), file.view());
    if (file.empty()) { // a new one: its name typed
        PathText name;
        for (;;) {
            const bool ok = ui::InputBox("Name of the new calendar file:", name);
            CloseOverCalendar();
            // Cancel or an empty name ends the load without changing the calendar shown.
            if (!ok || name.empty()) return;
            // An empty fault text from MenuNameFault means the name is accepted.
            if (MenuNameFault(name.view()).empty()) break;
            ui::ShowMessage("Not a valid DOS file name: " + std::string(name.view()));
            CloseOverCalendar();
        }
        // Without an extension it takes .TXT, so that the list offers it later.
        std::string typed(screen::UpperCase(screen::TrimmedBlanks(name.view())).view());
        if (typed.find('.') == std::string::npos) typed += ".TXT";
        path = CalendarPath(typed);
    }
    CalendarData data;
    // Loaded into a local set, so a failed load leaves the calendar shown, its path and its
    // Writable flag as they were.
    const int rc = LoadCalendar(path.view(), data);
    if (rc != result::Ok) {
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        DrawCalendar();
        return;
    }
    Calendar.Data = std::move(data);
    Calendar.Path = path;
    // A file just read successfully may be written over again.
    Calendar.Writable = true;
    // Kept in CALENDARFILE=: by its name alone when it lies in the program
    // directory.
    const std::string_view p = path.view();
    const std::size_t slash = p.rfind('\\');
    const std::string_view name = slash == std::string_view::npos ? p : p.substr(slash + 1);
    // The comparison ignores case: the full path is kept only when it differs from the program
    // directory joined with the bare name.
    if (EqualNoCase(screen::JoinPath(screen::ProgramDirectory().view(), name).view(), p))
        screen::Settings.CalendarFile = name;
    else
        screen::Settings.CalendarFile = p;
    DrawCalendar();
}

} // namespace features
