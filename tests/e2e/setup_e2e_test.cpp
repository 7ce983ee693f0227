// Setup through the real program: Alt-M, Alt-S, changes by key and by mouse,
// OK; the settings file holds them in the key order, the screen shows them at
// once and at the next run; Cancel changes nothing; a hidden command button
// is gone; every key of the settings file is set from the setup screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "features/settings_file.h"
#include "features/setup/setup.h"
#include "platform/display/compose.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "support/e2e_drive.h"
#include "support/setup_script.h"

namespace {

using features::SetupFields;
using RGB = std::array<std::uint8_t, 3>;

// Into modify mode and the setup dialog.
const std::string OpenSetup = "wait 100\nkey Alt-M\nwait 100\nkey Alt-S\nwait 100\n";
// Done, then Exit.
const std::string DoneAndExit = "wait 100\nkey Alt-D\nwait 100\nkey Alt-X\n";

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// How the screen shows a palette entry of 0..63 components.
RGB Shows(const screen::PaletteEntry& e) {
    return {display::Expand6(e[0]), display::Expand6(e[1]), display::Expand6(e[2])};
}

class SetupE2E : public ::testing::Test, protected E2EDrive {
  protected:
    void SetUp() override { CopyDemo(); }

    // The settings a file holds, read as the program reads them.
    static features::SetupSettings Parse(const std::string& text) {
        screen::ColourDisplay = true;
        screen::SetDefaultSettings();
        startup::State.MenuFileName.clear();
        features::ParseSettings(text);
        return {screen::Settings, startup::State.MenuFileName};
    }
    // The keys of the file, in its order.
    static std::vector<std::string> Keys(const std::string& text) {
        std::vector<std::string> keys;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t eol = text.find("\r\n", at);
            if (eol == std::string::npos) break;
            std::string line = text.substr(at, eol - at);
            keys.push_back(line.substr(0, line.find('=') + 1));
            at = eol + 2;
        }
        return keys;
    }
};

} // namespace

// A colour role by key and one by mouse, a palette entry, two options and a
// password: OK writes them in the key order, the preview and the screen show
// them as they are made, and the next run starts with them.
TEST_F(SetupE2E, ChangesAreSavedShownAndKeptForTheNextRun) {
    using namespace setupscript;
    const auto& sound = SetupFields()[1];
    ASSERT_EQ(sound.Key, "SOUND=");
    std::string script =
        OpenSetup +
        Lines({"key Down", "key Right", ClickRole(4), ClickColour(14), "snapshot colours.png",
               "key Alt-P", "key PgDn", "key Ctrl-End", "type 63", "snapshot palette.png",
               "key Alt-O"}) +
        Lines(SetField(sound, "")) +
        Lines({"key Alt-H", ClickTab(features::SetupCommands),
               ClickPasswordButton(screen::AccessLoad), "type secret", "key Tab", "type secret",
               "key Enter", "key Enter", "wait 100", "snapshot after.png"}) +
        DoneAndExit;
    RunResult r = RunScript({}, script);
    ASSERT_EQ(r.status, 0);

    const std::string text = Read("TS.INF");
    EXPECT_EQ(Keys(text),
              std::vector<std::string>(screen::SettingsKeys.begin(), screen::SettingsKeys.end()));
    features::SetupSettings saved = Parse(text);
    const auto& s = saved.Settings;
    EXPECT_EQ(s.RoleColours[screen::RoleTitleBar - 1], 2);
    EXPECT_EQ(s.RoleColours[screen::RoleMenuBar - 1], 14);
    EXPECT_EQ(s.Palette[1], (screen::PaletteEntry{63, 0, 48}));
    EXPECT_FALSE(s.SoundOn);
    EXPECT_TRUE(s.CheckMail);
    const auto& load = s.CommandAccessTable[screen::AccessLoad].password;
    EXPECT_TRUE(load.plain.empty());
    EXPECT_TRUE(features::PasswordMatches(load, "SECRET"));
    EXPECT_EQ(text.find("SECRET"), std::string::npos);

    // While the dialog ran: the preview took the roles' new colours, the
    // frame not yet; then the palette entry changed the screen at once.
    const auto& def = screen::DefaultPalette;
    Picture colours = Shot("colours.png"), palette = Shot("palette.png"), after = Shot("after.png");
    const auto preview = At(features::SetupPreviewX, features::SetupPreviewY, 0, 0);
    EXPECT_EQ(colours.At(preview.x + 4, preview.y + 4), Shows(def[2]));
    EXPECT_EQ(colours.At(preview.x + 100, preview.y + 14), Shows(def[14]));
    EXPECT_EQ(colours.At(4, 4), Shows(def[1]));
    EXPECT_EQ(palette.At(4, 4), Shows({63, 0, 48}));
    // After OK the frame is drawn in them.
    const int menuBarRow = screen::ComputeScreenLayout(639, 479).TitleBarHeight - 1;
    EXPECT_EQ(after.At(4, 4), Shows(def[2]));
    EXPECT_EQ(after.At(300, menuBarRow), Shows(def[14]));

    // The next run starts with them.
    r = RunScript({}, "wait 100\nkey Alt-X\n");
    EXPECT_EQ(r.status, 0);
    Picture next = Shot("screen.png");
    EXPECT_EQ(next.At(4, 4), Shows(def[2]));
    EXPECT_EQ(next.At(300, menuBarRow), Shows(def[14]));
}

// Cancel after changes on every page: the screen and the settings file are
// as after the same run without setup.
TEST_F(SetupE2E, CancelChangesNothing) {
    using namespace setupscript;
    const std::string demo = Read("TS.INF");
    const std::string before = "wait 100\nkey Alt-M\nwait 100\nsnapshot before.png\n";
    ASSERT_EQ(RunScript({}, before + "snapshot after.png\n" + DoneAndExit).status, 0);
    const std::string plain = Read("TS.INF");
    Picture unchanged = Shot("after.png");

    Write("TS.INF", demo);
    std::string script =
        before + "key Alt-S\nwait 100\n" +
        Lines({"key Down",
               "key Right",
               ClickColour(9),
               "key Alt-P",
               "key Ctrl-End",
               "type 63",
               "key Alt-O",
               Click(features::SetupFields()[0].X, features::SetupFields()[0].Y, 8, 4),
               "key Alt-F",
               "key Ctrl-End",
               "type C:\\OTHER.MNU",
               "key Alt-E",
               "key Ctrl-End",
               "type 3",
               "key Alt-M",
               "key F",
               "key 2",
               "type open",
               "key Tab",
               "type open",
               "key Enter",
               "key Esc",
               "wait 100",
               "snapshot after.png"}) +
        DoneAndExit;
    ASSERT_EQ(RunScript({}, script).status, 0);
    EXPECT_EQ(Read("TS.INF"), plain);
    Picture after = Shot("after.png");
    EXPECT_TRUE(after.SameIn(unchanged, 0, 0, 639, 479));
}

// A command hidden on the commands page: after OK and Done its button is
// gone from the run-mode menu bar, as when the file hid it from the start.
TEST_F(SetupE2E, HiddenCommandButtonIsGoneAfterOk) {
    const std::string demo = Read("TS.INF");
    const std::string runBar = "snapshot run.png\nkey Alt-X\n";
    ASSERT_EQ(RunScript({}, "wait 100\n" + runBar).status, 0);
    Picture shown = Shot("run.png");

    Write("TS.INF", demo);
    ASSERT_EQ(RunScript({}, OpenSetup +
                                "key Alt-M\nkey F\nkey Enter\nwait 100\nkey Alt-D\n"
                                "wait 100\n" +
                                runBar)
                  .status,
              0);
    Picture hidden = Shot("run.png");
    EXPECT_NE(Read("TS.INF").find("\r\nSHOWFILE=No\r\n"), std::string::npos);

    std::string hiding = demo;
    hiding.replace(hiding.find("SHOWFILE=Yes"), 12, "SHOWFILE=No");
    Write("TS.INF", hiding);
    ASSERT_EQ(RunScript({}, "wait 100\n" + runBar).status, 0);
    Picture hiddenFromTheStart = Shot("run.png");

    const auto l = screen::ComputeScreenLayout(639, 479);
    const int top = l.TitleBarHeight - 1, bottom = l.TitleBarHeight + l.MenuBarHeight - 1;
    EXPECT_FALSE(hidden.SameIn(shown, 0, top, 639, bottom));
    EXPECT_TRUE(hidden.SameIn(hiddenFromTheStart, 0, top, 639, bottom));
}

// Every key of the settings file that a user sets is set on the setup
// screen, through the real program: each colour role, each palette entry,
// every field of the Options, Files and Extras pages (the menu file among
// them, which OK loads), every Show flag and every password. PAGE= and
// PREVPAGE= follow the page shown and are not set there.
TEST_F(SetupE2E, EveryKeyIsSetFromTheSetupScreen) {
    using namespace setupscript;
    Write("OTHER.MNU", Read("TS.MNU"));
    const features::SetupSettings before = Parse(Read("TS.INF"));

    // What each field becomes: a switch the other way, the top of a
    // number's range (the bottom when it stands there), a text of its own.
    features::SetupSettings want = before;
    std::string script = OpenSetup;
    for (int r = 1; r <= screen::RoleCount; ++r) {
        script += "key Right\nkey Down\n";
        auto& c = want.Settings.RoleColours[static_cast<std::size_t>(r - 1)];
        c = static_cast<std::uint8_t>((c + 1) % 16);
    }
    script += "key Alt-P\n";
    for (std::size_t e = 0; e < 16; ++e) {
        const auto red = static_cast<std::uint8_t>(63 - e);
        script += "key Ctrl-End\ntype " + std::to_string(red) + "\nkey PgDn\n";
        want.Settings.Palette[e][0] = red;
    }
    const std::array<std::string, 6> tabs = {"", "", "key Alt-O", "key Alt-F", "key Alt-E", ""};
    for (int page : {features::SetupOptions, features::SetupFiles, features::SetupExtras}) {
        script += tabs[static_cast<std::size_t>(page)] + "\n";
        for (const auto& f : SetupFields()) {
            if (f.Page != page) continue;
            std::string value;
            if (f.Type == features::FieldCheck) {
                f.Flag(want) = !f.Flag(want);
            } else if (f.Type == features::FieldNumber) {
                int v = f.Number(want) == f.High ? f.Low : f.High;
                f.Number(want) = static_cast<std::uint8_t>(v);
                value = std::to_string(v);
            } else if (f.Key == "MENUFILE=") {
                value = "other";
                f.SetText(want, "C:\\OTHER.MNU");
            } else {
                value = f.Key == "DEFFONTNAME=" ? "SANS" : "T" + std::string(f.Key.substr(0, 5));
                f.SetText(want, value);
            }
            script += Lines(SetField(f, value));
        }
    }
    script += "key Alt-M\n";
    for (char letter : std::string("ILMPADFUXH"))
        script += std::string("key ") + letter + "\n";
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string pw = "pw" + std::to_string(digit);
        script += "key " + std::to_string(digit) + "\ntype " + pw + "\nkey Tab\ntype " + pw +
                  "\nkey Enter\n";
    }
    // OK; Done; Exit asks for its new password.
    script += "key Enter\nwait 100\nsnapshot after.png\nkey Alt-D\nwait 100\nkey Alt-X\n"
              "wait 100\ntype pw9\nkey Enter\n";
    RunResult r = RunScript({}, script);
    ASSERT_EQ(r.status, 0);

    const std::string text = Read("TS.INF");
    const features::SetupSettings got = Parse(text);
    const auto& s = got.Settings;
    EXPECT_EQ(s.RoleColours, want.Settings.RoleColours);
    EXPECT_EQ(s.Palette, want.Settings.Palette);
    for (const auto& f : SetupFields()) {
        SCOPED_TRACE(f.Key);
        auto g = got, w = want;
        switch (f.Type) {
        case features::FieldCheck:
            EXPECT_EQ(f.Flag(g), f.Flag(w));
            break;
        case features::FieldNumber:
            EXPECT_EQ(f.Number(g), f.Number(w));
            break;
        case features::FieldText:
            EXPECT_EQ(f.GetText(g), f.GetText(w));
            break;
        }
    }
    const std::array<int, 9> withPassword = {1, 5, 6, 7, 8, 9, 10, 11, 12};
    for (std::size_t i = 0; i < s.CommandAccessTable.size(); ++i) {
        SCOPED_TRACE(screen::CommandLabels[i]);
        const auto& a = s.CommandAccessTable[i];
        bool hasShowKey = i != 7 && i != 9 && i != 10 && i != 11;
        EXPECT_EQ(a.show, !hasShowKey);
        auto at = std::find(withPassword.begin(), withPassword.end(), static_cast<int>(i));
        if (at == withPassword.end()) {
            EXPECT_TRUE(a.password.empty());
        } else {
            const auto digit = static_cast<int>(at - withPassword.begin()) + 1;
            EXPECT_TRUE(features::PasswordMatches(a.password, "PW" + std::to_string(digit)));
        }
    }
    EXPECT_EQ(text.find("PW1"), std::string::npos);
    // The other menu is the one shown after OK (its first page's title).
    EXPECT_EQ(got.MenuFile.view(), "C:\\OTHER.MNU");
}

// The menu file named on the files page is shown as soon as OK is pressed,
// and is the one the next run loads.
TEST_F(SetupE2E, MenuFileChangedIsShownAtOnce) {
    Write("OTHER.MNU",
          "Tessaron-1.07\r\n\r\n2\r\nOther Menu\r\nSecond\r\n"
          "2 4 14 0 0 67 30 10 10 120 60 0 0 0 4 1\r\nSANS\r\nCalc\r\n\r\nCALC\r\n\r\n");
    const std::string menu = Read("TS.MNU");
    // Without the demo's backdrop, an empty page is one colour.
    std::string settings = Read("TS.INF");
    settings.replace(settings.find("BACKDROP=Yes"), 12, "BACKDROP=No");
    Write("TS.INF", settings);
    const auto& file = SetupFields()[14];
    ASSERT_EQ(file.Key, "MENUFILE=");
    std::string script = OpenSetup + "key Alt-F\n" + Lines(setupscript::SetField(file, "OTHER")) +
                         "key Enter\nwait 100\nkey Alt-D\nwait 100\nsnapshot run.png\nkey Alt-X\n";
    ASSERT_EQ(RunScript({}, script).status, 0);
    EXPECT_EQ(Read("TS.INF").rfind("MENUFILE=C:\\OTHER.MNU\r\n", 0), 0u);
    EXPECT_EQ(Read("TS.MNU"), menu);
    // The demo's first page has the Applications item at (40, 100, 170, 60);
    // the other menu's first page is empty.
    const auto l = screen::ComputeScreenLayout(639, 479);
    Picture run = Shot("run.png");
    EXPECT_EQ(run.At(l.PageX + 125, l.PageY + 130), run.At(l.PageX + 5, l.PageY + 200));

    ASSERT_EQ(RunScript({}, "wait 100\nkey Alt-X\n").status, 0);
    Picture next = Shot("screen.png");
    EXPECT_TRUE(next.SameIn(run, 0, l.PageY, 639, l.PageY + l.PageHeight));
}

// On a two-colour screen the colour pages say that colours do not apply;
// keys change no colour, and the settings file keeps them.
TEST_F(SetupE2E, TwoColourScreenKeepsTheColours) {
    const std::string demo = Read("TS.INF");
    ASSERT_EQ(RunScript({"/G5.3"}, "wait 100\nkey Alt-X\n").status, 0);
    const std::string plain = Read("TS.INF");

    Write("TS.INF", demo);
    std::string script = OpenSetup + "snapshot colours.png\nkey Down\nkey Right\n" +
                         setupscript::ClickColour(3, 349) +
                         "\nkey Alt-P\nkey PgDn\ntype 9\nsnapshot palette.png\nkey Enter\n" +
                         DoneAndExit;
    ASSERT_EQ(RunScript({"/G5.3"}, script).status, 0);
    EXPECT_EQ(Read("TS.INF"), plain);
    // Both pages show their notice and nothing else: what lies between the
    // tabs and the buttons is the same on both (swatches would differ).
    Picture colours = Shot("colours.png"), palette = Shot("palette.png");
    ASSERT_EQ(colours.height, 350);
    const auto top = setupscript::At(1, features::SetupTabY + 3, 0, 0, 349);
    const auto bottom =
        setupscript::At(features::SetupWidth - 1, features::SetupButtonY - 1, 0, 0, 349);
    EXPECT_TRUE(colours.SameIn(palette, top.x, top.y, bottom.x, bottom.y));
}
