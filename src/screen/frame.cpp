/*
 * Builds and paints the three bars around the page: the title bar, the menu bar with its command
 * buttons, and the status bar. SetMenuBar turns a mode into a button set, lays the buttons out in
 * Frame.CommandButtons (numbered from 1), sets the title by the mode's rule and clears the menu
 * and status texts. The Draw routines then paint from Frame, the layout and the session state
 * alone. PressCommandButton redraws a single button, and CommandButtonAt maps a pointer position
 * back to a button number over that same area.
 */
#include "screen/frame.h"

#include <charconv>
#include <span>

#include "common/session.h"
#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/clock_state.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"

namespace screen {

FrameState Frame;

void ResetFrame() {
    Frame = FrameState{};
}
// When this is null, or the page lies outside 1 to 40, DrawTitleBar leaves the page title empty
// but still draws the page number.
std::string_view (*PageTitleHook)(int page) = nullptr;

namespace {

// --- The button sets ---------------------------------------------------------------

// What follows a button in the row.
enum LayoutStep : std::uint8_t {
    StepNone,
    StepGap,   // one empty cell
    StepBack4, // 4 pixels closer (the page arrows hug "Page")
    StepRight, // the button moves to the right edge
};

// Lies outside every access index, so Shown tests for it before it indexes the access table.
constexpr std::int8_t ShownAlways = -1;

// One bit per access record. An index must stay below 16 to fit the mask, and AnyShown reads only
// the first CommandCount bits.
constexpr std::uint16_t Shows(CommandAccessIndex i) {
    return static_cast<std::uint16_t>(1u << i);
}

struct ButtonDef {
    std::string_view label;
    char hotKey;
    std::int8_t show; // the access record whose show flag decides, or ShownAlways
    LayoutStep step;
    // The step is taken when any of these access records shows; 0: always.
    std::uint16_t stepIf = 0;
};

// In run mode a gap closes each group of commands, unless the whole group is hidden.
constexpr std::array RunButtons = {
    ButtonDef{"Info", 'I', AccessInfo, StepGap, Shows(AccessInfo)},
    ButtonDef{"Load", 'L', AccessLoad, StepNone},
    ButtonDef{"Modify", 'M', AccessModify, StepGap, Shows(AccessLoad) | Shows(AccessModify)},
    ButtonDef{"\x1E", '\0', AccessPageArrows, StepBack4, Shows(AccessPageArrows)},
    ButtonDef{"Page", 'P', AccessPage, StepBack4, Shows(AccessPage)},
    ButtonDef{"\x1F", '\0', AccessPageArrows, StepGap, Shows(AccessPageArrows) | Shows(AccessPage)},
    ButtonDef{"DOS", 'O', AccessDos, StepNone},
    ButtonDef{"File", 'F', AccessFile, StepNone},
    ButtonDef{"Utility", 'U', AccessUtility, StepGap,
              Shows(AccessDos) | Shows(AccessFile) | Shows(AccessUtility)},
    ButtonDef{"Exit", 'x', AccessExit, StepNone},
    ButtonDef{"F1=Help", '\0', AccessHelp, StepRight},
};

// Every modify button shows whatever the access table says, and only Help moves, to the right
// edge.
constexpr std::array ModifyButtons = {
    ButtonDef{"Add", 'A', ShownAlways, StepNone},
    ButtonDef{"Edit", 'E', ShownAlways, StepNone},
    ButtonDef{"Copy", 'C', ShownAlways, StepNone},
    ButtonDef{"Move", 'M', ShownAlways, StepNone},
    ButtonDef{"Size", 'z', ShownAlways, StepNone},
    ButtonDef{"Delete", 'l', ShownAlways, StepNone},
    ButtonDef{"Title", 'T', ShownAlways, StepNone},
    ButtonDef{"Protect", 'P', ShownAlways, StepNone},
    ButtonDef{"Setup", 'S', ShownAlways, StepNone},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
    ButtonDef{"F1=Help", '\0', ShownAlways, StepRight},
};

// The Edit button is always shown: no text of this system is barred from editing.
constexpr std::array EditPrintButtons = {
    ButtonDef{"Edit", 'E', ShownAlways, StepNone},
    ButtonDef{"Print", 'P', ShownAlways, StepNone},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
};

constexpr std::array SearchPrintButtons = {
    ButtonDef{"Search", 'S', ShownAlways, StepNone},
    ButtonDef{"Print", 'P', ShownAlways, StepNone},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
};

constexpr std::array SavePrintButtons = {
    ButtonDef{"Save", 'S', ShownAlways, StepNone},
    ButtonDef{"Print", 'P', ShownAlways, StepNone},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
};

constexpr std::array MailSendButtons = {
    ButtonDef{"Send", 'S', ShownAlways, StepNone},
    ButtonDef{"ESC=Cancel", '\0', ShownAlways, StepNone},
};

constexpr std::array MailReadButtons = {
    ButtonDef{"Reply", 'R', ShownAlways, StepNone},
    ButtonDef{"Forward Mail", 'F', ShownAlways, StepNone},
    ButtonDef{"Copy to File", 'C', ShownAlways, StepNone},
    ButtonDef{"Print", 'P', ShownAlways, StepNone},
    ButtonDef{"Delete", 'l', ShownAlways, StepNone},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
};

constexpr std::array CalendarButtons = {
    ButtonDef{"\x1E", '\0', ShownAlways, StepNone},
    ButtonDef{"\x1F", '\0', ShownAlways, StepNone},
    ButtonDef{"Prev Year", 'P', ShownAlways, StepNone},
    ButtonDef{"Next Year", 'N', ShownAlways, StepNone},
    ButtonDef{"Today", 'T', ShownAlways, StepNone},
    ButtonDef{"Goto", 'G', ShownAlways, StepGap},
    ButtonDef{"Delete", 'l', ShownAlways, StepGap},
    ButtonDef{"Load", 'o', ShownAlways, StepNone},
    ButtonDef{"Setup", 'S', ShownAlways, StepGap},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
};

constexpr std::array PrintOnlyButtons = {
    ButtonDef{"Print", 'P', ShownAlways, StepNone},
    ButtonDef{"Done", 'D', ShownAlways, StepNone},
};

// What a mode does to TitleText.
enum TitleRule : std::uint8_t {
    TitleGiven,   // the Title argument
    TitleKept,    // unchanged
    TitleCleared, // empty: the page title shows
    TitleJoined,  // SearchTitleFirst + " - " + SearchTitleSecond
};

struct ButtonSet {
    TitleRule title;
    std::span<const ButtonDef> buttons;
};

// A mode without a set gives an empty span, so SetMenuBar lays out no buttons and leaves the title
// as it was.
ButtonSet ButtonSetOf(std::uint8_t mode) {
    switch (mode) {
    case BarRun:
        return {TitleGiven, RunButtons};
    case BarModify:
        return {TitleCleared, ModifyButtons};
    case BarEditPrint:
        return {TitleGiven, EditPrintButtons};
    case BarSearchPrint:
        return {TitleJoined, SearchPrintButtons};
    case BarSavePrint:
        return {TitleGiven, SavePrintButtons};
    case BarMailSend:
        return {TitleGiven, MailSendButtons};
    case BarMailRead:
        return {TitleGiven, MailReadButtons};
    case BarCalendar:
        return {TitleGiven, CalendarButtons};
    case BarPrintOnly:
        return {TitleGiven, PrintOnlyButtons};
    default:
        return {TitleKept, {}}; // BarNone and the modes from 10 on
    }
}

bool Shown(std::int8_t access) {
    return access == ShownAlways ||
           Settings.CommandAccessTable[static_cast<std::size_t>(access)].show;
}

bool AnyShown(std::uint16_t records) {
    for (int i = 0; i < CommandCount; ++i)
        if ((records & (1u << i)) && Settings.CommandAccessTable[static_cast<std::size_t>(i)].show)
            return true;
    return false;
}

// --- Texts -------------------------------------------------------------------------------

constexpr std::array<std::string_view, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};

// Sunday is index 0. TodayText takes the weekday modulo 7, so a value out of range still names a
// day.
constexpr std::array<std::string_view, 7> DayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// value in decimal without leading zeros.
Text<10> Decimal(unsigned value) {
    char digits[10];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return Text<10>(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The mail envelope at the left of the title bar, with the count beside it.
void DrawMailIndicator() {
    // The count is drawn first, to the right of the envelope. The envelope follows: a box filled
    // with colour 15 inside a colour 0 outline, from (cell - 2, 3) to (4 cell - 2, TitleBarHeight
    // - 5). Colour 0 and fill 15 stay current afterwards.
    const auto& l = ScreenLayout;
    const int cell = l.CellWidth;
    Text<2> count =
        Decimal(static_cast<unsigned>(session::State.MailCount)); // the first two digits
    graph::SetColor(Colour(RoleTitleText));
    graph::OutTextXY(4 * cell + 3, l.TitleBarHeight / 2, count);
    graph::SetColor(0);
    graph::SetFillStyle(graph::SolidFill, 15);
    const int left = cell - 2;
    const int right = 4 * cell - 2;
    graph::Rectangle(left, 3, right, l.TitleBarHeight - 5);
    graph::Bar(left + 1, 4, right - 1, l.TitleBarHeight - 6);
    // The flap: from both top corners down to a point in the middle.
    const int tipX = left + (3 * cell) / 2;
    graph::Line(left, 3, tipX, 9);
    graph::Line(right, 3, tipX, 9);
}

} // namespace

// --- Button sets --------------------------------------------------------------------------

void SetMenuBar(std::uint8_t mode, std::string_view title) {
    const auto& l = ScreenLayout;
    const int cell = l.CellWidth;
    ButtonSet set = ButtonSetOf(mode);
    // The count restarts at 0 and is raised before each use, so buttons are numbered from 1 and
    // slot 0 is never filled. Every definition gets a number, whether shown or not.
    Frame.CommandButtonCount = 0;
    int p = cell; // where the next visible button goes
    for (const ButtonDef& d : set.buttons) {
        std::uint8_t n = ++Frame.CommandButtonCount;
        CommandButton& b = Frame.CommandButtons[n];
        b.Label = d.label;
        b.HotKey = d.hotKey;
        b.Visible = Shown(d.show);
        // X also adds the button number, one extra pixel per button. Example with an 8-pixel cell
        // and every run command shown: Info gets X 9 and W 40. p moves on by 48, then by one cell
        // for the gap, to 64, and Load gets X 66.
        b.X = static_cast<std::int16_t>(p + n);
        b.Y = static_cast<std::int16_t>(l.TitleBarHeight + 3);
        // The width allows one cell beyond the label, and a shown button advances p by one more
        // cell, which leaves about a cell between neighbours.
        b.W = static_cast<std::int16_t>((b.Label.size() + 1) * static_cast<std::size_t>(cell));
        b.H = static_cast<std::int16_t>(l.MenuBarHeight - 8);
        // A hidden button keeps its number but takes no room.
        if (b.Visible) p += static_cast<int>(b.Label.size() + 2) * cell;
        // A step whose stepIf records are all hidden is skipped, so a fully hidden group leaves no
        // gap.
        if (d.stepIf != 0 && !AnyShown(d.stepIf)) continue;
        switch (d.step) {
        case StepGap:
            p += cell;
            break;
        case StepBack4:
            p -= 4;
            break;
        case StepRight:
            // Only this button moves, to its width plus one cell left of MaxX. p is left
            // untouched, and nothing follows because it is the last button of its set.
            b.X = static_cast<std::int16_t>(l.MaxX - (b.W + cell));
            break;
        case StepNone:
            break;
        }
    }
    switch (set.title) {
    case TitleGiven:
        Frame.TitleText = title;
        break;
    case TitleCleared:
        Frame.TitleText.clear();
        break;
    case TitleJoined:
        Frame.TitleText = Frame.SearchTitleFirst;
        Frame.TitleText += " - ";
        Frame.TitleText += Frame.SearchTitleSecond;
        break;
    case TitleKept:
        break;
    }
    // Clearing both texts makes the next DrawMenuBar draw the buttons and the next DrawStatusBar
    // give the bar to the clock.
    Frame.MenuBarText.clear();
    Frame.StatusText.clear();
    Frame.BarMode = mode;
}

// --- The bars --------------------------------------------------------------------------------

void DrawTitleBar() {
    const auto& l = ScreenLayout;
    const int cell = l.CellWidth;
    const auto textHeight = static_cast<std::int16_t>(l.TitleBarHeight - 2);
    MouseHide();
    graph::SetColor(0);
    SelectFill(Colour(RoleTitleBar));
    graph::Bar(0, 0, l.MaxX, l.TitleBarHeight - 3);
    graph::Line(0, l.TitleBarHeight - 2, l.MaxX, l.TitleBarHeight - 2);
    graph::SetColor(Colour(RoleTitleText));
    if (!Frame.TitleText.empty()) {
        CentreText(0, 0, l.MaxX, textHeight, Frame.TitleText);
    } else {
        const unsigned page = session::State.CurrentPage;
        PromptText title;
        if (PageTitleHook != nullptr && page >= 1 && page <= 40)
            title = PageTitleHook(static_cast<int>(page));
        // A page title such as Main shows as MODIFY (Main), and an empty one as MODIFY ().
        if (Frame.BarMode == BarModify) {
            title.insert(0, "MODIFY (");
            title += ")";
        }
        CentreText(0, 0, l.MaxX, textHeight, title);
        // The number is centred in a box as many cells wide as its digits, ending one cell before
        // MaxX. Page 7 with an 8-pixel cell gives a box at MaxX - 16, 8 wide.
        Text<2> digits = Decimal(page);
        const auto k = static_cast<int>(digits.size());
        CentreText(static_cast<std::int16_t>(l.MaxX - (k + 1) * cell), 0,
                   static_cast<std::int16_t>(k * cell), textHeight, digits);
    }
    // The envelope is left out outside network mode and in both mail modes.
    if (session::State.NetworkMode && session::State.MailCount > 0 &&
        Frame.BarMode != BarMailSend && Frame.BarMode != BarMailRead)
        DrawMailIndicator();
    MouseShow();
}

void DrawMenuBar() {
    const auto& l = ScreenLayout;
    MouseHide();
    graph::SetColor(0);
    SelectFill(Colour(RoleMenuBar));
    graph::Bar(0, l.TitleBarHeight - 1, l.MaxX, l.TitleBarHeight + l.MenuBarHeight - 2);
    graph::Line(0, l.TitleBarHeight + l.MenuBarHeight - 1, l.MaxX,
                l.TitleBarHeight + l.MenuBarHeight - 1);
    // Menu text, when set, replaces the buttons, and MenuBarTextShown records which of the two the
    // bar holds.
    if (!Frame.MenuBarText.empty()) {
        graph::SetColor(Colour(RoleMenuText));
        graph::OutTextXY(l.CellWidth, l.TitleBarHeight - 1 + l.MenuBarHeight / 2,
                         Frame.MenuBarText);
        Frame.MenuBarTextShown = true;
    } else {
        for (std::uint8_t i = 1; i <= Frame.CommandButtonCount; ++i)
            PressCommandButton(i, false);
        Frame.MenuBarTextShown = false;
    }
    Frame.CommandButtonDown = false;
    MouseShow();
}

void DrawStatusBar() {
    const auto& l = ScreenLayout;
    const int lineRow = l.PageY + l.PageHeight + 1;
    MouseHide();
    graph::SetColor(0);
    SelectFill(Colour(RoleStatusBar));
    graph::Bar(0, lineRow + 1, l.MaxX, l.MaxY);
    graph::Line(0, lineRow, l.MaxX, lineRow);
    if (!Frame.StatusText.empty()) {
        graph::SetColor(Colour(RoleStatusText));
        CentreText(0, static_cast<std::int16_t>(lineRow + 1), l.MaxX,
                   static_cast<std::int16_t>(l.TitleBarHeight - 1), Frame.StatusText);
        Frame.StatusTextShown = true;
        Frame.StatusClockShown = false;
    } else {
        // The next clock tick sees stamps it can never have made, so it draws
        // the time and the date and arms its timers afresh.
        Frame.StatusTextShown = false;
        ResetClockTimers();
        Frame.StatusClockShown = true;
    }
    MouseShow();
}

void DrawFrame() {
    DrawTitleBar();
    DrawMenuBar();
    DrawStatusBar();
}

// --- Buttons --------------------------------------------------------------------------------

void PressCommandButton(std::uint8_t index, bool pressed) {
    // Index 0 and numbers past the current set are ignored. A hidden button is not drawn but is
    // still recorded as down or up, and only a press updates LastCommandPressed.
    if (index < 1 || index > Frame.CommandButtonCount) return;
    MouseHide();
    const CommandButton& b = Frame.CommandButtons[index];
    if (b.Visible) DrawCommandButton(b.X, b.Y, b.W, b.H, b.Label, b.HotKey, pressed);
    Frame.CommandButtonDown = pressed;
    if (pressed) Frame.LastCommandPressed = index;
    MouseShow();
}

std::uint8_t CommandButtonAt(std::int16_t x, std::int16_t y) {
    std::uint8_t found = 0;
    for (std::uint8_t i = 1; i <= Frame.CommandButtonCount; ++i) {
        const CommandButton& b = Frame.CommandButtons[i];
        // The hit area runs from 2 pixels before x and y to 1 past x + w and y + h. Where areas
        // overlap the later button wins, and 0 means no button.
        if (b.Visible && x >= b.X - 2 && x <= b.X + b.W + 1 && y >= b.Y - 2 && y <= b.Y + b.H + 1)
            found = i;
    }
    return found;
}

// --- Date and time texts ------------------------------------------------------------------

Text<40> FormatDate(std::uint16_t month, std::uint16_t day, std::uint16_t year) {
    // A month outside 1 to 12 gives no name, so the text starts with the space; day and year have
    // no leading zeros.
    Text<40> text = month < MonthNames.size() ? MonthNames[month] : std::string_view();
    text += " ";
    text += Decimal(day);
    text += ", ";
    text += Decimal(year);
    return text;
}

Text<40> TodayText() {
    sysclock::DateTime now = sysclock::Now();
    Text<40> text = DayNames[static_cast<std::size_t>(now.dayOfWeek) % DayNames.size()];
    text += ", ";
    text += FormatDate(static_cast<std::uint16_t>(now.month), static_cast<std::uint16_t>(now.day),
                       static_cast<std::uint16_t>(now.year));
    return text;
}

Text<20> FormatTime(std::uint16_t hour, std::uint16_t minute, bool longForm) {
    Text<20> text;
    if (Settings.MilitaryTime) {
        text = Decimal(hour);
    } else {
        // In 12-hour form hour 0 shows as 12, hours 13 to 23 lose 12 and 12 stays, so 0:05 reads
        // 12:05. The 24-hour form keeps the hour without a leading zero.
        unsigned h = hour > 12 ? hour - 12u : hour == 0 ? 12u : hour;
        text = Decimal(h);
    }
    text += ":";
    if (minute < 10) text += "0";
    text += Decimal(minute);
    if (!Settings.MilitaryTime) {
        // Hours below 12 are AM, so hour 12 is PM. The short form uses one letter: 13:30 gives
        // 1:30p.
        if (longForm)
            text += hour < 12 ? " AM" : " PM";
        else
            text += hour < 12 ? "a" : "p";
    }
    return text;
}

} // namespace screen
