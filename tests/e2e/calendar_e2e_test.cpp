// The calendar through the real program (the clock says Monday, 2 March
// 2026): walking months and years by keys and by the menu bar, the grids of
// months starting on each weekday and of February 2000, the edges of the
// years it shows, appointments added, edited and deleted by keys and mouse
// with the calendar file compared, and the first day of the week.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "features/utilities/calendar_screen.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "support/e2e_drive.h"
#include "support/picture_text.h"
#include "ui/dialog.h"

namespace {

constexpr std::string_view Opening = "wait 100\nkey Alt-U\nwait 100\nkey 3\nwait 100\n";

class CalendarE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override {
        CopyDemo();
        screen::SetDefaultSettings();
        screen::ScreenLayout = screen::ComputeScreenLayout(639, 479);
        screen::SetMenuBar(screen::BarCalendar, "");
        features::ResetCalendar();
    }
    // Opens the calendar, runs the steps and leaves; the snapshots land in
    // the drive.
    void Run(const std::string& steps) {
        const RunResult r =
            RunScript({}, std::string(Opening) + steps + "key Esc\nwait 100\nkey Alt-X\n");
        EXPECT_EQ(r.status, 0) << steps;
    }
    static std::string ClickAt(int x, int y) { return testsupport::ClickLine(x, y) + "wait 100\n"; }
    static std::string ClickButton(int n) {
        return testsupport::ClickCommandButton(n) + "wait 100\n";
    }
    // Goto with the date typed over the proposed one.
    static std::string Goto(const std::string& date) {
        std::string keys = "key Alt-G\nwait 100\nkey End\n";
        for (int i = 0; i < 10; ++i)
            keys += "key Backspace\n";
        return keys + "type " + date + "\nkey Enter\nwait 100\n";
    }
    // The cell of week row r, column c as a region of the picture.
    static Picture Cell(const Picture& p, int r, int c) {
        const auto g = features::CalendarLayout();
        return Crop(p, g.GridX + c * g.CellW + 1, g.GridY + r * g.CellH + 1, g.CellW - 1,
                    g.CellH - 1);
    }
    static Picture ListTitle(const Picture& p) {
        const auto g = features::CalendarLayout();
        return Crop(p, g.ListX + 1, g.ListY + 1, g.ListW - 1, g.LineH + 2);
    }
    static Picture Crop(const Picture& p, int x, int y, int w, int h) {
        Picture c;
        c.width = w;
        c.height = h;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                for (auto v : p.At(xx, yy))
                    c.rgb.push_back(v);
        return c;
    }
    static bool Uniform(const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y) != p.At(0, 0)) return false;
        return true;
    }
    // The month of the snapshot laid out with lead empty cells before day 1
    // and days days: each day's number in its cell, the cells around empty.
    static ::testing::AssertionResult GridShows(const Picture& p, int lead, int days) {
        for (int cell = 0; cell < 42; ++cell) {
            const int day = cell - lead + 1;
            const Picture c = Cell(p, cell / 7, cell % 7);
            const bool ok =
                day >= 1 && day <= days
                    ? testsupport::PictureShowsText(c, std::to_string(day)) && !Uniform(c)
                    : Uniform(c);
            if (!ok)
                return ::testing::AssertionFailure()
                       << "cell " << cell << " should "
                       << (day >= 1 && day <= days ? "show " : "be empty, not ") << day;
        }
        return ::testing::AssertionSuccess();
    }
    bool Titled(const std::string& shot, const std::string& day) const {
        return testsupport::PictureShowsText(ListTitle(Shot(shot)), day);
    }
};

} // namespace

// PgUp, PgDn, the year keys, the menu bar's arrows and year buttons by a
// click, Today and Goto; each step shows the chosen day's month. A step past
// the first or last day shown is refused.
TEST_F(CalendarE2E, WalksMonthsAndYears) {
    struct Step {
        std::string input;
        std::string title; // the chosen day after it
    };
    const Step steps[] = {
        {"", "Monday, March 2, 2026"},
        {"key PgDn\nwait 100\n", "Thursday, April 2, 2026"},
        {"key PgUp\nkey PgUp\nwait 100\n", "Monday, February 2, 2026"},
        {"key Alt-N\nwait 100\n", "Tuesday, February 2, 2027"},
        {"key Alt-P\nkey Alt-P\nwait 100\n", "Sunday, February 2, 2025"},
        {ClickButton(2), "Sunday, March 2, 2025"},
        {ClickButton(1), "Sunday, February 2, 2025"},
        {ClickButton(4), "Monday, February 2, 2026"},
        {ClickButton(3), "Sunday, February 2, 2025"},
        {"key Alt-T\nwait 100\n", "Monday, March 2, 2026"},
        {Goto("2026-01-31") + "key PgDn\nwait 100\n", "Saturday, February 28, 2026"},
        {"key Right\nkey Down\nwait 100\n", "Sunday, March 8, 2026"},
        {"key Left\nkey Up\nkey Up\nwait 100\n", "Saturday, February 21, 2026"},
        // Nothing goes before 1980 or after 2099.
        {Goto("1980-01-01") + "key PgUp\nkey Left\nkey Up\nkey Alt-P\nwait 100\n" + ClickButton(1),
         "Tuesday, January 1, 1980"},
        {Goto("2099-12-31") + "key PgDn\nkey Right\nkey Down\nkey Alt-N\nwait 100\n" +
             ClickButton(2),
         "Thursday, December 31, 2099"},
        {Goto("2099-12-24") + "key Down\nwait 100\n", "Thursday, December 31, 2099"},
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += steps[i].input + "snapshot step" + std::to_string(i) + ".png\n";
    Run(script);
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_TRUE(Titled("step" + std::to_string(i) + ".png", steps[i].title)) << steps[i].title;
}

// The grids of months whose first day falls on each day of the week, of
// February 2000 (a leap year by the 400-year rule), and of the first and last
// months shown; with the week starting on Monday (Setup) as well.
TEST_F(CalendarE2E, MonthGrids) {
    struct Case {
        std::string date;
        int lead, days; // empty cells before the 1st; days of the month
    };
    const Case cases[] = {
        {"2026-03-15", 0, 31}, // Sunday
        {"2026-06-15", 1, 30}, // Monday
        {"2026-09-15", 2, 30}, // Tuesday
        {"2026-04-15", 3, 30}, // Wednesday
        {"2026-01-15", 4, 31}, // Thursday
        {"2026-05-15", 5, 31}, // Friday
        {"2026-08-15", 6, 31}, // Saturday
        {"2000-02-15", 2, 29}, {"2100-02-15", -1, 0}, {"1980-01-15", 2, 31},
        {"2099-12-15", 2, 31}, {"2026-02-15", 0, 28},
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script += Goto(cases[i].date) +
                  (cases[i].lead < 0 ? "key Enter\nwait 100\nkey Esc\nwait 100\n" : "") +
                  "snapshot grid" + std::to_string(i) + ".png\n";
    // Monday first: March 2026 begins in the last column.
    script += "key Alt-S\nwait 100\nkey 2\nkey Enter\nwait 100\n" + Goto("2026-03-15") +
              "snapshot monday.png\n";
    Run(script);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Picture p = Shot("grid" + std::to_string(i) + ".png");
        if (c.lead < 0) // refused with a message: February 2000 stays
            EXPECT_TRUE(GridShows(p, 2, 29)) << c.date;
        else
            EXPECT_TRUE(GridShows(p, c.lead, c.days)) << c.date;
    }
    EXPECT_TRUE(GridShows(Shot("monday.png"), 6, 31));
    EXPECT_EQ(Read("TSCAL.TXT"), "FIRSTDAY=Monday\r\n");
}

namespace {

// The middle of a dialog control at cell (x, y), w cells wide, in a dialog of
// width by height cells.
std::string ClickControl(int width, int height, int x, int y, int w) {
    ui::ResetDialog();
    ui::BeginDialog(0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    const int px = ui::Dialog.DialogX + (x + w / 2) * 8;
    const int py = ui::Dialog.DialogY + y * 8 + 8;
    ui::ResetDialog();
    return "click " + std::to_string(px) + " " + std::to_string(py) + "\nwait 100\n";
}

// A click on the day's cell of March 2026 (the week starting on Sunday).
std::string ClickDay(int day) {
    const auto g = features::CalendarLayout();
    const int cell = day - 1; // 1 March 2026 is a Sunday
    return "click " + std::to_string(g.GridX + (cell % 7) * g.CellW + g.CellW / 2) + " " +
           std::to_string(g.GridY + (cell / 7) * g.CellH + g.CellH / 2) + "\nwait 100\n";
}

// A click on the chosen day's list beside the grid.
std::string ClickList() {
    const auto g = features::CalendarLayout();
    return "click " + std::to_string(g.ListX + g.ListW / 2) + " " +
           std::to_string(g.ListY + g.ListH / 2) + "\nwait 100\n";
}

std::string Erase(int n) {
    std::string keys = "key End\n";
    for (int i = 0; i < n; ++i)
        keys += "key Backspace\n";
    return keys;
}

// Lines the file holds besides the appointments: junk, binary bytes, an
// overlong line, a bad date and a line cut short at the end of the file.
const std::string KeptLines = "junk line\r\n"
                              "\x01\x02\xff binary\r\n" +
                              std::string(300, 'x') +
                              "\r\n"
                              "2026-02-30 10:00 N R No such day\r\n";

} // namespace

// Each case starts from its own calendar file and compares the file after:
// what the user did not delete stays, the bad lines among it.
TEST_F(CalendarE2E, AddsEditsAndDeletesAppointments) {
    const std::string dentist = "2026-03-02 10:30 N R Dentist\r\n";
    const std::string lunch = "2026-03-03 14:15 N R Lunch with Bob\r\n";
    const std::string longText(100, 'L'); // longer than the dialog's field
    std::string nine; // nine appointments on one day: the list shows eight at once
    for (int i = 1; i <= 9; ++i)
        nine += "2026-03-02 1" + std::to_string(i) + ":00 N - Appointment " + std::to_string(i) +
                "\r\n";
    struct Case {
        std::string name, before, steps, after;
    };
    const Case cases[] = {
        {"add by keys", dentist + KeptLines,
         "key Right\nkey Enter\nwait 100\nkey Alt-A\nwait 100\nkey Tab\ntype 2:15pm\nkey "
         "Tab\ntype Lunch with Bob\nkey Alt-R\nkey Enter\nwait 100\nkey Esc\nwait 100\n",
         dentist + lunch + KeptLines},
        {"add by mouse", dentist + KeptLines,
         ClickDay(3) + ClickControl(66, 14, 2, 10, 8) + ClickControl(62, 21, 10, 7, 12) +
             "type 14:15\n" + ClickControl(62, 21, 10, 10, 49) + "type Lunch with Bob\n" +
             ClickControl(62, 21, 33, 13, 20) + ClickControl(62, 21, 16, 17, 12) +
             "key Esc\nwait 100\n",
         dentist + lunch + KeptLines},
        {"edit by keys", lunch + dentist + KeptLines,
         "key Enter\nwait 100\nkey Enter\nwait 100\nkey Tab\n" + Erase(8) +
             "type 11:00\nkey Tab\nkey End\ntype  (moved)\nkey Alt-Y\nkey Enter\nwait 100\nkey "
             "Esc\nwait 100\n",
         "2026-03-02 11:00 Y R Dentist (moved)\r\n" + lunch + KeptLines},
        {"edit the time of a long text", "2026-03-02 10:30 N R " + longText + "\r\n" + KeptLines,
         ClickList() + "key Enter\nwait 100\nkey Tab\n" + Erase(8) +
             "type 11:00\nkey Enter\nwait 100\nkey Esc\nwait 100\n",
         "2026-03-02 11:00 N R " + longText + "\r\n" + KeptLines},
        {"edit the second by the arrows", dentist + "2026-03-02 08:00 N - Early\r\n" + KeptLines,
         "key Enter\nwait 100\nkey Down\nkey Down\nkey Up\nkey Down\nkey Enter\nwait 100\nkey "
         "Tab\n" +
             Erase(8) + "type 11:00\nkey Enter\nwait 100\nkey Esc\nwait 100\n",
         "2026-03-02 08:00 N - Early\r\n2026-03-02 11:00 N R Dentist\r\n" + KeptLines},
        {"edit to another day", dentist + KeptLines,
         ClickDay(2) + "key Enter\nwait 100\n" + Erase(10) +
             "type 2026-03-09\nkey Enter\nwait 100\nkey Esc\nwait 100\n",
         "2026-03-09 10:30 N R Dentist\r\n" + KeptLines},
        {"delete the day's one", dentist + lunch + KeptLines,
         "key Alt-L\nwait 100\nkey Enter\nwait 100\n", lunch + KeptLines},
        {"delete by the menu bar", dentist + lunch + KeptLines,
         ClickButton(7) + "key Enter\nwait 100\n", lunch + KeptLines},
        {"delete one of two", dentist + "2026-03-02 08:00 N - Early\r\n" + KeptLines,
         "key Del\nwait 100\nkey 2\nkey Enter\nwait 100\nkey Enter\nwait 100\n",
         "2026-03-02 08:00 N - Early\r\n" + KeptLines},
        {"delete in the day's list", dentist + lunch + KeptLines,
         "key Right\nkey Enter\nwait 100\nkey Alt-L\nwait 100\nkey Enter\nwait 100\nkey "
         "Esc\nwait 100\n",
         dentist + KeptLines},
        {"delete by mouse", dentist + "2026-03-02 08:00 N - Early\r\n" + KeptLines,
         ClickDay(2) + ClickControl(66, 16, 3, 6, 60) + ClickControl(66, 16, 27, 12, 14) +
             "key Enter\nwait 100\nkey Esc\nwait 100\n",
         "2026-03-02 08:00 N - Early\r\n" + KeptLines},
        {"delete on the list's second page", nine + KeptLines,
         "key Enter\nwait 100\nkey Alt-M\nwait 100\nkey 1\nkey Alt-L\nwait 100\nkey "
         "Enter\nwait 100\nkey Esc\nwait 100\n",
         nine.substr(0, nine.size() - 36) + KeptLines},
        {"delete on a day without any", dentist + KeptLines, "key Right\nkey Alt-L\nwait 100\n",
         dentist + KeptLines},
        {"cancelled", dentist + KeptLines,
         "key Enter\nwait 100\nkey Alt-L\nwait 100\nkey Esc\nwait 100\nkey Enter\nwait 100\nkey "
         "Tab\ntype 9\nkey Esc\nwait 100\nkey Esc\nwait 100\n",
         dentist + KeptLines},
        {"refused time", dentist + KeptLines,
         "key Enter\nwait 100\nkey Enter\nwait 100\nkey Tab\n" + Erase(8) +
             "type 25:00\nkey Enter\nwait 100\nkey Enter\nwait 100\nkey Esc\nwait 100\nkey "
             "Esc\nwait 100\n",
         dentist + KeptLines},
    };
    for (const Case& c : cases) {
        Write("TSCAL.TXT", c.before);
        Run(c.steps);
        EXPECT_EQ(Read("TSCAL.TXT"), c.after) << c.name;
    }
}

// Load: another calendar file from the list (by its first letter) or a new
// one by its typed name; it is shown, changed and kept in CALENDARFILE=.
TEST_F(CalendarE2E, LoadsAnotherCalendarFile) {
    const std::string work = "2026-03-05 10:30 N R Work meeting\r\n";
    const std::string added = "2026-03-02 --:-- N - Call\r\n";
    const std::string addCall =
        "key Enter\nwait 100\nkey Alt-A\nwait 100\nkey Tab\nkey Tab\ntype Call\nkey "
        "Enter\nwait 100\nkey Esc\nwait 100\n";
    struct Case {
        std::string name, steps, file, contents, setting;
    };
    const Case cases[] = {
        {"from the list", "key Alt-O\nwait 100\ntype W\nkey Enter\nwait 100\n" + addCall,
         "WORK.TXT", added + work, "CALENDARFILE=WORK.TXT\r\n"},
        {"a new one",
         "key Alt-O\nwait 100\nkey Home\nkey Enter\nwait 100\ntype new.txt\nkey "
         "Enter\nwait 100\n" +
             addCall,
         "NEW.TXT", added, "CALENDARFILE=NEW.TXT\r\n"},
        {"a new one without an extension: .TXT, so that the list shows it",
         "key Alt-O\nwait 100\nkey Home\nkey Enter\nwait 100\ntype new\nkey "
         "Enter\nwait 100\n" +
             addCall,
         "NEW.TXT", added, "CALENDARFILE=NEW.TXT\r\n"},
        {"a name that is none",
         "key Alt-O\nwait 100\nkey Home\nkey Enter\nwait 100\ntype "
         "a+b.txt\nkey Enter\nwait 100\nkey Enter\nwait 100\nkey "
         "Esc\nwait 100\n" +
             addCall,
         "TSCAL.TXT", added, "CALENDARFILE=\r\n"},
        {"cancelled", "key Alt-O\nwait 100\nkey Esc\nwait 100\n" + addCall, "TSCAL.TXT", added,
         "CALENDARFILE=\r\n"},
    };
    const std::string settings = Read("TS.INF");
    for (const Case& c : cases) {
        Write("TS.INF", settings);
        Write("TSCAL.TXT", "");
        Write("WORK.TXT", work);
        std::filesystem::remove(Host("NEW.TXT"));
        Run(c.steps);
        EXPECT_EQ(Read(c.file), c.contents) << c.name;
        EXPECT_EQ(Read("WORK.TXT"), c.file == "WORK.TXT" ? c.contents : work) << c.name;
        EXPECT_NE(Read("TS.INF").find(c.setting), std::string::npos) << c.name;
    }
}

// Setup: 24-hour times, kept in MILITARYTIME=, shown in the day's list.
TEST_F(CalendarE2E, SetupChoosesTwentyFourHourTimes) {
    Write("TSCAL.TXT", "2026-03-02 14:15 N R Lunch\r\n");
    const auto g = features::CalendarLayout();
    const int listX = g.ListX + 1, listY = g.ListY + g.LineH + 4;
    const int w = g.ListW - 2, h = 2 * g.LineH;
    const std::string list = " " + std::to_string(listX) + " " + std::to_string(listY) + " " +
                             std::to_string(w) + " " + std::to_string(h) + "\n";
    Run("snapshot before.png" + list + "key Alt-S\nwait 100\nkey Alt-U\nkey Enter\nwait 100\n" +
        "snapshot after.png" + list);
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("before.png"), "2:15pm  Lunch"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("after.png"), "14:15   Lunch"));
    EXPECT_NE(Read("TS.INF").find("MILITARYTIME=Yes\r\n"), std::string::npos);
}

// Today's cell has its red frame; the days with appointments (a yearly one
// among them) their mark, the others none.
TEST_F(CalendarE2E, MarksTodayAndDaysWithAppointments) {
    Write("TSCAL.TXT", "2026-03-05 10:30 N R Meeting\r\n2020-03-17 --:-- Y - Birthday\r\n"
                       "2026-04-06 --:-- N - Next month\r\n");
    Run("key Right\nkey Right\nwait 100\nsnapshot march.png\n");
    const Picture p = Shot("march.png");
    const auto g = features::CalendarLayout();
    auto mark = [&](int day) { // the mark's corner of the day's cell
        const int cell = day - 1;
        return Crop(p, g.GridX + (cell % 7) * g.CellW + g.CellW - 13,
                    g.GridY + (cell / 7) * g.CellH + g.CellH - 10, 9, 6);
    };
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(!Uniform(mark(day)), day == 5 || day == 17) << day;
    // A colour that a plain day's cell (the 10th) does not hold: the frame's.
    auto cellOf = [&](int day) { return Cell(p, (day - 1) / 7, (day - 1) % 7); };
    const Picture plain = cellOf(10);
    std::set<std::array<std::uint8_t, 3>> usual;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            usual.insert(plain.At(x, y));
    auto hasRed = [&](int day) {
        const Picture c = cellOf(day);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (usual.count(c.At(x, y)) == 0) return true;
        return false;
    };
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(hasRed(day), day == 2) << day;
}

// A calendar file too large to read whole is reported and never written
// over: an appointment added to it is refused with a message.
TEST_F(CalendarE2E, FileItCannotReadIsNotWrittenOver) {
    const std::string big = "2026-03-02 10:30 N R Dentist\r\n" + std::string(1 << 20, 'x');
    Write("TSCAL.TXT", big);
    Run("snapshot error.png\nkey Enter\nwait 100\nkey Enter\nwait 100\nkey Alt-A\nwait "
        "100\nsnapshot refused.png\nkey Enter\nwait 100\nkey Esc\nwait 100\n");
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("error.png"), "Not enough memory"));
    EXPECT_TRUE(testsupport::PictureShowsText(Shot("refused.png"), "could not be read"));
    EXPECT_EQ(Read("TSCAL.TXT"), big);
}

// The page panel is drawn in the Dialog Interior colour of the settings.
TEST_F(CalendarE2E, PagePanelInDialogInteriorColour) {
    Write("TS.INF", Read("TS.INF") + "DIALOGINTERIOR=14\r\nCOLOR14=63,0,63\r\n");
    Run("snapshot panel.png\n");
    const Picture p = Shot("panel.png");
    const auto g = features::CalendarLayout();
    const std::array<std::uint8_t, 3> magenta = {255, 0, 255};
    EXPECT_EQ(p.At(g.GridX + 7 * g.CellW + 8, g.GridY + g.CellH), magenta);
    EXPECT_EQ(p.At(g.GridX + 7 * g.CellW + 8, g.GridY + 6 * g.CellH - 8), magenta);
}

// A dialog that follows another (an appointment's after the day's list, a
// message after a date or time that does not read) is shown over the
// calendar, not over an emptied page.
TEST_F(CalendarE2E, DialogsAfterDialogsShowTheCalendarBehind) {
    Write("TSCAL.TXT", "2026-03-02 10:30 N R Dentist\r\n");
    const std::string list = "key Enter\nwait 100\n";
    struct Case {
        std::string steps, close;
    };
    const Case cases[] = {
        {list + "key Alt-A\nwait 100\n", "key Esc\nwait 100\nkey Esc\n"},
        {list + "key Enter\nwait 100\n", "key Esc\nwait 100\nkey Esc\n"},
        {Goto("2026-02-30"), "key Enter\nwait 100\nkey Esc\n"},
        {list + "key Alt-A\nwait 100\nkey Tab\ntype 25:99\nkey Enter\nwait 100\n",
         "key Enter\nwait 100\nkey Esc\nwait 100\nkey Esc\n"},
    };
    for (const Case& c : cases) {
        Run(c.steps + "snapshot behind.png\n" + c.close + "wait 100\n");
        EXPECT_TRUE(Titled("behind.png", "Monday, March 2, 2026")) << c.steps;
    }
}
