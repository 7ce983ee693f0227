// The calendar screen: drawing the month and the chosen day, and the loop
// of its keys, clicks and menu-bar buttons.
//
//   ▲ ▼        the month before, after (also PgUp, PgDn)
//   Prev Year  Alt-P     Next Year  Alt-N     Today  Alt-T     Goto  Alt-G
//   Delete     Alt-L     Load       Alt-O     Setup  Alt-S     Done  Alt-D, Esc
//
// The arrow keys move the chosen day (a week up or down); Enter or a click on
// a day (or on the chosen day's list) opens the list of its appointments. Nothing moves before
// January 1980 or after December 2099: a step that would beeps.
#include "features/utilities/calendar_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/result.h"
#include "features/utilities/utilities.h"
#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/keys.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

// The one shared state of the screen: path, parsed file, chosen date and Writable; drawing,
// hit-testing and commands all read it.
CalendarRecord Calendar;

// CalendarTool calls this first, so nothing from an earlier session carries over.
void ResetCalendar() {
    Calendar = CalendarRecord{};
}

namespace {

// Values 1 to 10 are the menu bar's button numbers: EvMenuBar details and CommandButtonForKey
// results are cast straight to this type, so the order must match the buttons, and the loop
// accepts only CmdNone < cmd <= CmdDone.
enum CalendarCommand : std::uint8_t {
    CmdNone = 0,
    CmdMonthBefore,
    CmdMonthAfter,
    CmdPrevYear,
    CmdNextYear,
    CmdToday,
    CmdGoto,
    CmdDelete,
    CmdLoad,
    CmdSetup,
    CmdDone,
};

// The extended flag tells apart keys whose codes coincide with and without the extended prefix.
struct KeyCommand {
    std::uint8_t key;
    bool extended;
    CalendarCommand command;
};

// Besides the Alt keys of the menu bar's buttons, whose numbers the commands
// follow.
constexpr std::array<KeyCommand, 4> KeyCommands{{
    {ui::KeyPgUp, true, CmdMonthBefore},
    {ui::KeyPgDn, true, CmdMonthAfter},
    {ui::KeyDel, true, CmdDelete},
    {ui::KeyEsc, false, CmdDone},
}};

// Each header column shows entry (column + FirstWeekday) % 7.
constexpr std::array<std::string_view, 7> ShortDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                           "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr std::uint8_t TodayColour = 4; // red: today's frame
// Drawn just below the grid's sixth row.
constexpr std::string_view Hint = "ENTER or a click: the day's appointments";

// Narrows to the 16-bit coordinates the screen routines take, with no range check.
std::int16_t S16(int v) {
    return static_cast<std::int16_t>(v);
}

// The clock date is clamped into the calendar's years and the day cut to that month's length, so a
// clamped year without 29 February turns that day into the 28th.
CalendarDate Today() {
    const sysclock::DateTime now = sysclock::Now();
    CalendarDate d{now.year, now.month, now.day};
    d.Year = std::clamp(d.Year, FirstCalendarYear, LastCalendarYear);
    d.Day = std::min(d.Day, DaysInMonth(d.Year, d.Month));
    return d;
}

// A text of the 8x8 font cut to the cells it may take.
std::string Fitted(std::string_view text, int cells) {
    // Negative cell counts give an empty text; control characters become spaces so the font draws
    // nothing odd. One character is taken per cell.
    std::string s(text.substr(0, static_cast<std::size_t>(std::max(cells, 0))));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return s;
}

// Scans every appointment, once for each day drawn.
bool HasAppointment(int year, int month, int day) {
    for (const Appointment& a : Calendar.Data.Appointments)
        if (FallsOn(a, year, month, day)) return true;
    return false;
}

// Cells run 0 to 41 across six rows: cell 9 is column 2, row 1. The chosen day is drawn with ink
// and paper swapped, and today gets two nested frames, red on colour displays and the text colour
// otherwise.
void DrawDay(const CalendarGeometry& g, int cell, int day, const CalendarDate& today) {
    const int x = g.GridX + (cell % 7) * g.CellW;
    const int y = g.GridY + (cell / 7) * g.CellH;
    const CalendarDate& c = Calendar.Chosen;
    const bool chosen = day == c.Day;
    const std::uint8_t paper = screen::Colour(screen::RoleDialogEditBox);
    const std::uint8_t ink = screen::Colour(screen::RoleDialogEditText);
    const std::uint8_t fill = chosen ? ink : paper;
    const std::uint8_t text = chosen ? paper : ink;
    screen::DrawBox(S16(x), S16(y), S16(x + g.CellW), S16(y + g.CellH), fill, 0);
    // The grid always shows the chosen date's month, so today is framed only when year and month
    // match too.
    if (c.Year == today.Year && c.Month == today.Month && day == today.Day) {
        graph::SetColor(screen::ColourDisplay ? TodayColour : text);
        graph::Rectangle(x + 2, y + 2, x + g.CellW - 2, y + g.CellH - 2);
        graph::Rectangle(x + 3, y + 3, x + g.CellW - 3, y + g.CellH - 3);
    }
    graph::SetColor(text);
    graph::OutTextXY(x + 6, y + 9, std::to_string(day));
    // A small bar in the lower right corner marks a day with any appointment, reminding or not.
    if (HasAppointment(c.Year, c.Month, day)) {
        screen::SelectFill(text);
        screen::FillBar(S16(x + g.CellW - 12), S16(y + g.CellH - 9), S16(x + g.CellW - 6),
                        S16(y + g.CellH - 6));
    }
}

// Draws the chosen day's title, a rule under it, then one row per appointment in
// AppointmentsOfChosenDay's order.
void DrawList(const CalendarGeometry& g) {
    const std::uint8_t paper = screen::Colour(screen::RoleDialogEditBox);
    const std::uint8_t ink = screen::Colour(screen::RoleDialogEditText);
    screen::DrawBox(g.ListX, g.ListY, S16(g.ListX + g.ListW), S16(g.ListY + g.ListH), paper, 0);
    // The list's width in character cells less one cell of margin on each side.
    const int cells = g.ListW / screen::ScreenLayout.CellWidth - 2;
    const int x = g.ListX + screen::ScreenLayout.CellWidth;
    int y = g.ListY + g.LineH / 2 + 2;
    graph::SetColor(ink);
    graph::OutTextXY(x, y, Fitted(DayTitle(Calendar.Chosen), cells));
    graph::Line(g.ListX, y + g.LineH / 2 + 1, g.ListX + g.ListW, y + g.LineH / 2 + 1);
    y += g.LineH + 3;
    const std::vector<Appointment*> day = AppointmentsOfChosenDay();
    if (day.empty()) graph::OutTextXY(x, y, Fitted("No appointments", cells));
    // The rows left below the title; adding half a line lets a last row that nearly fits count.
    const int rows = (g.ListY + g.ListH - y + g.LineH / 2) / g.LineH;
    for (std::size_t i = 0; i < day.size() && rows > 0; ++i, y += g.LineH) {
        // On the last row with more still to come, a count replaces the entry: five appointments
        // in three rows show two, then "... and 3 more".
        if (static_cast<int>(i) == rows - 1 && day.size() > i + 1) {
            graph::OutTextXY(x, y, "... and " + std::to_string(day.size() - i) + " more");
            break;
        }
        std::string time = AppointmentTime(*day[i], screen::Settings.MilitaryTime);
        // Padded to 8 characters so the texts line up; "10:30am" is 7.
        time.resize(8, ' ');
        graph::OutTextXY(x, y, Fitted(time + day[i]->Text, cells));
    }
}

// A menu-bar button's Alt key wins, its button number being the command; otherwise the table
// decides, and any other key gives CmdNone.
CalendarCommand CommandOfKey(std::uint8_t key, bool extended) {
    if (const std::uint8_t button = ui::CommandButtonForKey(); button != 0)
        return static_cast<CalendarCommand>(button);
    for (const auto& k : KeyCommands)
        if (k.key == key && k.extended == extended) return k.command;
    return CmdNone;
}

// Redraws only after a step that succeeded; a refused step beeps and draws nothing.
void Move(bool moved) {
    if (!moved) {
        screen::Beep();
        return;
    }
    DrawCalendar();
}

// Runs a command; false for Done.
bool RunCommand(CalendarCommand cmd) {
    CalendarDate& c = Calendar.Chosen;
    switch (cmd) {
    case CmdMonthBefore:
        Move(AddMonths(c, -1));
        break;
    case CmdMonthAfter:
        Move(AddMonths(c, 1));
        break;
    case CmdPrevYear:
        Move(AddMonths(c, -12));
        break;
    case CmdNextYear:
        Move(AddMonths(c, 12));
        break;
    case CmdToday:
        // Today is taken from the clock afresh, clamped like every other date.
        c = Today();
        DrawCalendar();
        break;
    case CmdGoto:
        GotoDialog();
        break;
    case CmdDelete:
        DeleteOnChosenDay();
        break;
    case CmdLoad:
        LoadCalendarDialog();
        break;
    case CmdSetup:
        SetupCalendar();
        break;
    case CmdDone:
        return false;
    case CmdNone:
        break;
    }
    return true;
}

// The path is cut to 80 cells so the bar stays one line.
void ShowTitle() {
    std::string title = "Calendar - " + std::string(Calendar.Path.view());
    screen::SetMenuBar(screen::BarCalendar, Fitted(title, 80));
}

} // namespace

// Weekday name, then the date in FormatDate's form.
std::string DayTitle(const CalendarDate& d) {
    const int wd = DayOfWeek(d.Year, d.Month, d.Day);
    return std::string(DayNames[static_cast<std::size_t>(wd)]) + ", " +
           std::string(screen::FormatDate(static_cast<std::uint16_t>(d.Month),
                                          static_cast<std::uint16_t>(d.Day),
                                          static_cast<std::uint16_t>(d.Year))
                           .view());
}

// Computed from ScreenLayout on every call. The grid gets up to three fifths of the page, each
// cell at most six character cells wide: a 640-pixel page with 8-pixel cells gives min((384 - 16)
// / 7, 48) = 48. Cell height fits six rows above a three-cell bottom margin, capped at six cells
// and never below one cell plus 4; the list fills the width to the right, from above the weekday
// header to the grid's bottom.
CalendarGeometry CalendarLayout() {
    const auto& l = screen::ScreenLayout;
    CalendarGeometry g;
    const int pad = 2 * l.CellWidth;
    g.HeadY = S16(l.PageY + 4 + l.CellHeight);
    g.GridX = S16(l.PageX + pad);
    g.GridY = S16(g.HeadY + 3 * l.CellHeight + 4);
    g.CellW = S16(std::min((l.PageWidth * 3 / 5 - pad) / 7, 6 * l.CellWidth));
    const int bottom = l.PageY + l.PageHeight - 3 * l.CellHeight;
    g.CellH = S16(std::max(std::min((bottom - g.GridY) / 6, 6 * l.CellHeight), l.CellHeight + 4));
    g.ListX = S16(g.GridX + 7 * g.CellW + pad);
    g.ListY = S16(g.GridY - l.CellHeight - 6);
    g.ListW = S16(l.PageX + l.PageWidth - pad - g.ListX);
    g.ListH = S16(g.GridY + 6 * g.CellH - g.ListY);
    g.LineH = S16(l.CellHeight + 4);
    return g;
}

// Gives 0 outside the grid and on cells that MonthGrid leaves blank; otherwise the day of the
// chosen month under the point.
int CalendarDayAt(std::int16_t x, std::int16_t y) {
    const CalendarGeometry g = CalendarLayout();
    if (x < g.GridX || y < g.GridY || x >= g.GridX + 7 * g.CellW || y >= g.GridY + 6 * g.CellH)
        return 0;
    const int cell = (y - g.GridY) / g.CellH * 7 + (x - g.GridX) / g.CellW;
    const CalendarDate& c = Calendar.Chosen;
    return MonthGrid(c.Year, c.Month, Calendar.Data.FirstWeekday)[static_cast<std::size_t>(cell)];
}

// Pointers into Calendar.Data.Appointments, valid only while that vector is unchanged. Timeless
// entries sort first, with -60, and stable_sort keeps file order among equal times.
std::vector<Appointment*> AppointmentsOfChosenDay() {
    const CalendarDate& c = Calendar.Chosen;
    std::vector<Appointment*> day;
    for (Appointment& a : Calendar.Data.Appointments)
        if (FallsOn(a, c.Year, c.Month, c.Day)) day.push_back(&a);
    std::stable_sort(day.begin(), day.end(), [](const Appointment* p, const Appointment* q) {
        return p->Hour * 60 + p->Minute < q->Hour * 60 + q->Minute;
    });
    return day;
}

// Repaints the whole page; the pointer is hidden meanwhile so drawing does not run into it.
void DrawCalendar() {
    const auto& l = screen::ScreenLayout;
    const CalendarGeometry g = CalendarLayout();
    const CalendarDate& c = Calendar.Chosen;
    screen::MouseHide();
    screen::DrawPanel(l.PageX, l.PageY, l.PageWidth, l.PageHeight,
                      screen::Colour(screen::RoleDialogInterior), screen::Settings.Use3D, false,
                      false);
    const std::uint8_t ink = screen::Colour(screen::RoleDialogText);
    graph::SetColor(ink);
    const std::string month = std::string(MonthNames[static_cast<std::size_t>(c.Month - 1)]) + " " +
                              std::to_string(c.Year);
    // Size 2 for the month heading, then back to size 1 for everything else.
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
    screen::CentreText(g.GridX, S16(g.HeadY - l.CellHeight), S16(7 * g.CellW),
                       S16(2 * l.CellHeight), month);
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
    for (int col = 0; col < 7; ++col)
        screen::CentreText(
            S16(g.GridX + col * g.CellW), S16(g.GridY - l.CellHeight - 4), g.CellW, l.CellHeight,
            ShortDayNames[static_cast<std::size_t>((col + Calendar.Data.FirstWeekday) % 7)]);
    const auto grid = MonthGrid(c.Year, c.Month, Calendar.Data.FirstWeekday);
    const CalendarDate today = Today();
    // 42 cells: six rows of seven, enough for any month at any first weekday.
    for (int cell = 0; cell < 42; ++cell)
        if (const int day = grid[static_cast<std::size_t>(cell)]; day > 0)
            DrawDay(g, cell, day, today);
    graph::SetColor(ink);
    graph::OutTextXY(g.GridX, g.GridY + 6 * g.CellH + l.CellHeight + 4, Hint);
    DrawList(g);
    screen::MouseShow();
}

// Load errors are shown only after the first draw; Writable is then cleared and the page redrawn
// over the message.
void CalendarTool() {
    ResetCalendar();
    Calendar.Path = CalendarPath("");
    const int rc = LoadCalendar(Calendar.Path.view(), Calendar.Data);
    Calendar.Chosen = Today();
    ShowTitle();
    screen::DrawFrame();
    DrawCalendar();
    if (rc != result::Ok) {
        Calendar.Writable = false;
        ui::ShowIOError(static_cast<std::int16_t>(rc), true);
        DrawCalendar();
    }
    for (bool open = true; open;) {
        std::uint8_t detail = 0;
        const std::uint8_t e = ui::GetEvent(detail);
        CalendarCommand cmd = CmdNone;
        if (e == ui::EvMenuBar) {
            cmd = static_cast<CalendarCommand>(detail);
        } else if (e == ui::EvIdleTimeout) {
            // Each redraw asks the clock again, so today's frame follows the date while the screen
            // sits idle.
            DrawCalendar();
        } else if (e == ui::EvLeftDown) {
            const std::int16_t x = ui::Event.EventX, y = ui::Event.EventY;
            const CalendarGeometry g = CalendarLayout();
            // A click on a day chooses it and opens its list; a click in the list opens the
            // already chosen day.
            if (const int day = CalendarDayAt(x, y); day > 0) {
                Calendar.Chosen.Day = day;
                DrawCalendar();
                DayDialog();
            } else if (x >= g.ListX && x <= g.ListX + g.ListW && y >= g.ListY &&
                       y <= g.ListY + g.ListH) {
                DayDialog();
            }
        } else if (e == ui::EvKey) {
            const std::uint8_t key = ui::Event.EventKeyCode;
            const bool ext = ui::Event.EventKeyExtended;
            // Left and right step one day, up and down a week; AddDays may cross into another
            // month.
            int step = 0;
            if (ext && key == ui::KeyLeft) step = -1;
            if (ext && key == ui::KeyRight) step = 1;
            if (ext && key == ui::KeyUp) step = -7;
            if (ext && key == ui::KeyDown) step = 7;
            if (step != 0)
                Move(AddDays(Calendar.Chosen, step));
            else if (!ext && key == ui::KeyEnter)
                DayDialog();
            else
                cmd = CommandOfKey(key, ext);
        }
        if (cmd > CmdNone && cmd <= CmdDone) {
            screen::PressCommandButton(cmd, true);
            open = RunCommand(cmd);
            if (open) {
                // Title and frame are redrawn after each command that leaves the screen open.
                ShowTitle(); // the file shown may have changed
                screen::DrawFrame();
            }
        }
    }
    // Done restores the run bar and redraws the screen under the calendar.
    screen::SetMenuBar(screen::BarRun, "");
    ui::RedrawScreen();
}

} // namespace features
