// Setup in the program's own process: the field table against the key
// table, colours and palette by keys and mouse with the screen following,
// Cancel, refused numbers, texts that cannot make another key, passwords,
// the help box, a failed write, the two-colour screen.
#include "service_screen.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "features/settings_file.h"
#include "features/setup/setup.h"
#include "features/setup/setup_pages.h"
#include "menu/menu_file.h"
#include "platform/clock/clock.h"
#include "platform/graph/graph.h"
#include "screen/clock_state.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "support/setup_script.h"
#include "ui/dialog.h"
#include "ui/page_render.h"

using namespace svctest;
using features::SetupFields;
using testsupport::Pixel;

namespace {

class SetupScreen : public ServiceScreen {
  protected:
    // Starts with the script and the settings file named C:\MENU\TS.INF.
    void Begin(const std::vector<std::string>& script) {
        Start(script);
        startup::State.SettingsPath = "C:\\MENU\\TS.INF";
        features::ResetSetup();
    }
    std::string SettingsFile() const { return drive.Read("MENU/TS.INF"); }
    // The value of KEY= in the file written, "?" when the key is missing.
    std::string Value(const std::string& key) const {
        std::string text = "\r\n" + SettingsFile();
        std::size_t at = text.find("\r\n" + key);
        if (at == std::string::npos) return "?";
        at += 2 + key.size();
        return text.substr(at, text.find("\r\n", at) - at);
    }
};

const features::SetupField& FieldOf(std::string_view key) {
    for (const auto& f : SetupFields())
        if (f.Key == key) return f;
    ADD_FAILURE() << "no field " << key;
    return SetupFields()[0];
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::array<std::uint8_t, 3> Shown(int entry) {
    std::uint8_t rgb[3];
    graph::GetShownColor(entry, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace

// Every key of the settings file has its place on the setup screen: the
// field table holds each key of the Options, Files and Extras pages once,
// and the rest are the colour roles, the palette and the command access
// table, whose pages build their controls from those tables. PAGE= and
// PREVPAGE= follow the page shown and are not set here.
TEST(SetupFieldTable, EveryKeyHasItsPlace) {
    std::set<std::string_view> inTable;
    for (const auto& f : SetupFields()) {
        EXPECT_TRUE(inTable.insert(f.Key).second) << f.Key << " twice";
        EXPECT_NE(std::find(screen::SettingsKeys.begin(), screen::SettingsKeys.end(), f.Key),
                  screen::SettingsKeys.end())
            << f.Key;
        EXPECT_FALSE(f.Help.empty()) << f.Key;
        if (f.Type == features::FieldCheck) {
            EXPECT_NE(f.Label.find(f.HotKey), std::string_view::npos) << f.Key;
        }
    }
    for (int i = 0; i < screen::SettingsKeyCount; ++i) {
        std::string_view k = screen::SettingsKeys[static_cast<std::size_t>(i)];
        const int n = i + 1; // the key's number in the table
        bool roles = n >= 64 && n <= 94, palette = n >= 95, passwords = n >= 18 && n <= 26,
             shows = n >= 27 && n <= 36, pages = n == 16 || n == 17;
        EXPECT_EQ(inTable.count(k) == 1, !(roles || palette || passwords || shows || pages)) << k;
    }
}

// The preview shows each role in the colour being edited, in the part of the
// small screen or window that role colours.
TEST_F(SetupScreen, PreviewShowsTheColoursBeingEdited) {
    Begin({});
    features::Setup.Work.Settings = screen::Settings;
    features::Setup.Page = features::SetupColours;
    struct Case {
        screen::ColourRole role;
        int dx, dy; // a pixel of the preview that the role colours
    };
    const Case cases[] = {
        {screen::RoleTitleBar, 4, 4},
        {screen::RoleMenuBar, 100, 14},
        {screen::RoleCommandButtons, 6, 17},
        {screen::RoleMenuBackground, 10, 40},
        {screen::RoleDialogInterior, 42, 38},
        {screen::RoleDialogEditBox, 170, 55},
        {screen::RoleStatusBar, 4, 99},
        {screen::RoleListBoxTitleBar, 3, 114},
        {screen::RoleListBoxInterior, 40, 160},
        {screen::RoleListBoxScrollBar, 52, 160},
        {screen::RoleViewerBackground, 97, 160},
        {screen::RoleEditorBackground, 153, 160},
        {screen::RoleEditorScrollBar, 164, 160},
        {screen::RoleTimeLogTitleBar, 172, 114},
        {screen::RoleTimeLogBackground, 209, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(screen::RoleLabels[c.role - 1]);
        for (int colour : {5, 13}) {
            features::Setup.Work.Settings.RoleColours[c.role - 1] =
                static_cast<std::uint8_t>(colour);
            features::BuildSetupPage(0);
            ui::DrawDialog("", true);
            const ui::Control& p = ui::Dialog.Controls[features::Setup.Preview];
            EXPECT_EQ(Pixel(ui::Dialog.DialogX + p.X + c.dx, ui::Dialog.DialogY + p.Y + c.dy),
                      colour);
        }
        features::Setup.Work.Settings.RoleColours[c.role - 1] = screen::Colour(c.role);
    }
    SaveScreen("setup_preview");
    ui::CloseDialog();
}

// Up and Down choose a role, Left and Right its colour; a click on a role's
// button or on a swatch does the same. OK writes the file and the frame
// takes the new colours at once.
TEST_F(SetupScreen, ColourRolesByKeysAndMouse) {
    using setupscript::ClickColour;
    using setupscript::ClickRole;
    Begin({"key Down", "key Right", "key Right", ClickRole(14), ClickColour(4), "key Down",
           "key Left", "key Enter"});
    features::SetupDialog();
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(screen::Colour(screen::RoleTitleBar), 3);
    EXPECT_EQ(screen::Colour(screen::RoleListBoxTitleBar), 4);
    EXPECT_EQ(screen::Colour(screen::RoleListBoxTitleText), 14); // 15 less one
    EXPECT_EQ(Value("TITLEBAR="), "3");
    EXPECT_EQ(Value("LISTBOXTITLEBAR="), "4");
    EXPECT_EQ(Value("LISTBOXTITLETEXT="), "14");
    EXPECT_EQ(Pixel(4, 4), 3); // the title bar is drawn again
    EXPECT_EQ(Beeps(), 0);
}

// OK applies what needs no restart: the grid of modify mode is drawn again
// as set, and the blanker waits the new interval.
TEST_F(SetupScreen, OkAppliesTheGridAndTheBlankerAtOnce) {
    Begin(Join({{"key Alt-O"},
                setupscript::SetField(FieldOf("GRID="), ""),
                setupscript::SetField(FieldOf("INTERVAL="), "1"),
                {"key Enter"}}));
    screen::SetMenuBar(screen::BarModify, "");
    screen::Settings.Grid = false;
    ui::RedrawScreen();
    const std::vector<std::uint8_t> withoutGrid = PageArea();
    screen::Settings.Grid = true;
    ui::RedrawScreen();
    ASSERT_FALSE(SamePixels(PageArea(), withoutGrid));
    features::SetupDialog();
    EXPECT_FALSE(screen::Settings.Grid);
    EXPECT_TRUE(SamePixels(PageArea(), withoutGrid));
    EXPECT_EQ(screen::Clock.IdleDeadlineMs, sysclock::NowMs() + 60'000);
}

// PgUp and PgDn (or a swatch) choose a palette entry; its red, green and blue
// are typed or set by a click in their bar, and the screen shows the colour
// as it changes. Default brings back the palette of a fresh installation.
TEST_F(SetupScreen, PaletteByKeysAndMouse) {
    using setupscript::ClickLevel;
    Begin({"key Alt-P", "key PgDn", "key PgDn", "key PgUp", setupscript::ClickEntry(7),
           "key Ctrl-End", "type 50", "key Tab", "key Ctrl-End", "type 0", ClickLevel(2, 32),
           "key Enter"});
    features::SetupDialog();
    const screen::PaletteEntry want = {50, 0, 32};
    EXPECT_EQ(screen::Settings.Palette[7], want);
    EXPECT_EQ(Shown(7), want);
    EXPECT_EQ(Value("COLOR07="), "50,0,32");
    EXPECT_EQ(Value("COLOR01="), "0,0,48");
    Stop();

    // Default puts back the palette of a fresh installation, over what was
    // typed and what the file held.
    Begin({"key Alt-P", "key PgDn", "key Ctrl-End", "type 9", "key Alt-D", "key Enter"});
    screen::Settings.Palette[3] = {1, 2, 3};
    features::ShowPalette(screen::Settings.Palette);
    features::SetupDialog();
    EXPECT_EQ(screen::Settings.Palette, screen::DefaultPalette);
    EXPECT_EQ(Shown(3), screen::DefaultPalette[3]);
    EXPECT_EQ(Shown(1), screen::DefaultPalette[1]);
}

// Cancel leaves every setting, the file and the screen as they were, though
// the palette was shown changed while the dialog ran.
TEST_F(SetupScreen, CancelChangesNothing) {
    Begin(Join({{"key Down", "key Right", "key Alt-P", "key Ctrl-End", "type 63", "key Alt-O"},
                setupscript::SetField(FieldOf("SOUND="), ""),
                {"key Alt-F"},
                setupscript::SetField(FieldOf("LOGFILE="), "X.LOG"),
                {"key Alt-M", "key F", "key Esc"}}));
    const std::vector<std::uint8_t> before = Screen();
    const std::string settings = features::FormatSettings();
    const auto shown = Shown(0);
    features::SetupDialog();
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(features::FormatSettings(), settings);
    EXPECT_FALSE(drive.Exists("MENU/TS.INF"));
    EXPECT_EQ(Shown(0), shown);
    EXPECT_TRUE(SamePixels(Screen(), before));
    EXPECT_EQ(Beeps(), 0);
}

// A number typed out of its range is refused with a message (one beep); the
// field shows its stored value again, and OK then writes that value.
TEST_F(SetupScreen, NumbersOutOfRangeAreRefused) {
    struct Case {
        const char* key;
        const char* page; // the key of its tab
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"INTERVAL=", "key Alt-O", "300", "5"},  {"MOUSESPEED=", "key Alt-O", "3", "1"},
        {"MOUSESPEED=", "key Alt-O", "-1", "1"}, {"INTERVAL=", "key Alt-O", "", "5"},
        {"DEFBTNALIGN=", "key Alt-E", "7", "1"}, {"COMPORT=", "key Alt-E", "0", "1"},
        {"DEFFILLCOL=", "key Alt-E", "16", "7"}, {"DEFFONTNAME=", "key Alt-E", "ARIAL", "TRIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + c.typed);
        Begin(Join({{c.page},
                    setupscript::SetField(FieldOf(c.key), c.typed),
                    {"key Enter", "key Enter", "key Enter"}}));
        features::SetupDialog();
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(Value(c.key), c.kept);
        Stop();
    }
    // The palette's numbers: 0 to 63.
    Begin({"key Alt-P", "key Ctrl-End", "type 64", "key Enter", "key Enter", "key Enter"});
    features::SetupDialog();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Value("COLOR00="), "0,0,0");
    EXPECT_EQ(Shown(0), screen::DefaultPalette[0]);
}

// The refusal names the range.
TEST(SetupFieldTable, RefusalNamesTheRange) {
    EXPECT_EQ(features::RangeMessage(FieldOf("INTERVAL=")).view(),
              "Blank after min. takes a number from 0 to 255.");
    EXPECT_EQ(features::RangeMessage(FieldOf("MOUSESPEED=")).view(),
              "Mouse speed 0-2 takes a number from 0 to 2.");
    EXPECT_EQ(features::RangeMessage(FieldOf("DEFFONTNAME=")).view(),
              "Item font takes one of TRIP LITT SANS GOTH SCRI SIMP TSCR LCOM EURO.");
}

// Nothing typed can make another key: a line break typed with Ctrl-J is
// left out, and a path longer than 79 characters is cut (the 80th beeps).
TEST_F(SetupScreen, TextsCannotMakeAnotherKey) {
    const std::string longPath = "C:\\" + std::string(87, 'A');
    Begin(Join({{"key Alt-F"},
                setupscript::SetField(FieldOf("LOGFILE="), "LOG"),
                {"key Ctrl-J", "type SOUND=No"},
                setupscript::SetField(FieldOf("BACKDROPFILE="), longPath),
                {"key Enter"}}));
    features::SetupDialog();
    EXPECT_EQ(Value("LOGFILE="), "LOGSOUND=No");
    EXPECT_EQ(Value("SOUND="), "Yes");
    EXPECT_EQ(Value("BACKDROPFILE="), longPath.substr(0, 79));
    EXPECT_EQ(Beeps(), static_cast<int>(longPath.size()) - 79);
    std::string file = SettingsFile();
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), screen::SettingsKeyCount);
}

// A menu file that does not exist is refused: a message, and the files page
// shows the name as it was; OK then keeps the menu shown.
TEST_F(SetupScreen, MenuFileThatDoesNotExistIsRefused) {
    Begin(Join({{"key Alt-F"},
                setupscript::SetField(FieldOf("MENUFILE="), "NOSUCH"),
                {"key Enter", "key Enter", "key Enter"}}));
    features::SetupDialog();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENU\\MAIN.MNU");
    EXPECT_EQ(Value("MENUFILE="), "C:\\MENU\\MAIN.MNU");
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Main Menu");
}

// Another menu file named on the files page is shown at OK; the menu that was
// being edited, changed, is saved to its own file first.
TEST_F(SetupScreen, MenuFileChangedIsShownAndTheEditedOneSaved) {
    drive.Write("MENU/OTHER.MNU", SmallMenuFile());
    Begin(
        Join({{"key Alt-F"}, setupscript::SetField(FieldOf("MENUFILE="), "other"), {"key Enter"}}));
    menu::Model.MenuModified = true;
    features::SetupDialog();
    EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENU\\OTHER.MNU");
    EXPECT_EQ(Value("MENUFILE="), "C:\\MENU\\OTHER.MNU");
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Other Menu");
    EXPECT_FALSE(menu::Model.MenuModified);
    const std::string saved = drive.Read("MENU/MAIN.MNU");
    EXPECT_NE(saved.find("Main Menu"), std::string::npos);
    EXPECT_NE(saved.find("Editor"), std::string::npos);
    EXPECT_EQ(Beeps(), 0);
}

// A password is typed twice, starred, and kept only as its hash; setting or
// clearing one that is set asks for the old one first; two different ones
// change nothing.
TEST_F(SetupScreen, PasswordsAreAskedTwiceAndKeptHashed) {
    auto stored = [] { return screen::Settings.CommandAccessTable[screen::AccessLoad].password; };
    Begin(
        {"key Alt-M", "key 1", "type secret", "key Tab", "type secret", "key Enter", "key Enter"});
    features::SetupDialog();
    EXPECT_TRUE(stored().plain.empty());
    EXPECT_TRUE(features::PasswordMatches(stored(), "SECRET"));
    EXPECT_EQ(Value("PLOAD=").rfind("$argon2", 0), 0u);
    EXPECT_EQ(SettingsFile().find("SECRET"), std::string::npos);
    Stop();

    // A wrong old password changes nothing; the right one lets it be cleared.
    Begin({"key Alt-M", "key 1", "type wrong", "key Enter", "key 1", "type secret", "key Enter",
           "key Enter", "key Enter"});
    ASSERT_TRUE(features::HashPassword(
        "SECRET", screen::Settings.CommandAccessTable[screen::AccessLoad].password.hash));
    features::SetupDialog();
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(Value("PLOAD="), "");
    EXPECT_EQ(Beeps(), 1);
    Stop();

    // Two different passwords: a message, and nothing changes.
    Begin({"key Alt-M", "key 9", "type one", "key Tab", "type two", "key Enter", "key Enter",
           "key Enter"});
    features::SetupDialog();
    EXPECT_TRUE(screen::Settings.CommandAccessTable[screen::AccessExit].password.empty());
    EXPECT_EQ(Beeps(), 1);
}

// The help box lists what each setting of the page does.
TEST_F(SetupScreen, HelpListsWhatEachSettingDoes) {
    for (auto page : {features::SetupOptions, features::SetupFiles, features::SetupExtras}) {
        Begin({"key Enter"});
        features::Setup.Page = page;
        features::ShowSetupHelp();
        std::string texts = DialogTexts();
        for (const auto& f : SetupFields()) {
            if (f.Page != page) continue;
            EXPECT_NE(texts.find(std::string(f.Label) + "\n" + std::string(f.Help) + "\n"),
                      std::string::npos)
                << f.Key;
        }
        ui::CloseDialog();
        Stop();
    }
}

// A settings file that cannot be written: the message says so, the dialog
// stays open and every setting stays as it was.
TEST_F(SetupScreen, FailedWriteKeepsTheDialogOpen) {
    drive.Write("MENU/TS.INF/X", "");
    Begin({"key Down", "key Right", "key Enter", "key Enter", "key Alt-O", "key Esc"});
    const std::string settings = features::FormatSettings();
    features::SetupDialog();
    EXPECT_EQ(features::FormatSettings(), settings);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(features::Setup.Page, features::SetupOptions); // the dialog went on
    EXPECT_FALSE(features::Setup.Open);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
}

// On a two-colour screen the colour pages say that colours do not apply,
// and no key changes a colour.
TEST_F(SetupScreen, TwoColourScreenChangesNoColour) {
    Begin({"key Down", "key Right", "key Alt-P", "key PgDn", "type 9", "key Enter"});
    screen::ColourDisplay = false;
    const auto roles = screen::Settings.RoleColours;
    features::SetupDialog();
    EXPECT_EQ(screen::Settings.RoleColours, roles);
    EXPECT_EQ(screen::Settings.Palette, screen::DefaultPalette);
    // The palette page was shown, without swatches or fields.
    EXPECT_EQ(features::Setup.Page, features::SetupPalette);
    EXPECT_EQ(features::Setup.FirstSwatch, 0);
    EXPECT_EQ(features::Setup.FirstComponent, 0);
    screen::ColourDisplay = true;
}
