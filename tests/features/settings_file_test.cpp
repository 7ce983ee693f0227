#include "features/settings_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "screen/layout.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "support/temp_drive.h"

using namespace screen;
using namespace features;
using namespace std::string_literals;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find("\r\n", pos);
        if (eol == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, eol - pos));
        pos = eol + 2;
    }
    return lines;
}

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaultSettings();
        startup::MenuFileName = "C:\\TS.MNU";
        startup::CurrentPage = 1;
        startup::PreviousPage = 1;
    }
};

} // namespace

TEST_F(SettingsFile, WritesEveryKeyInTableOrderWithCrLf) {
    std::string text = FormatSettings();
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SettingsKeyCount));
    for (int i = 0; i < SettingsKeyCount; ++i)
        EXPECT_EQ(lines[i].rfind(SettingsKeys[i], 0), 0u) << lines[i];
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_NE(text.find("3D=Yes\r\n"), std::string::npos);
    EXPECT_NE(text.find("COLOR07=42,42,42\r\n"), std::string::npos);
}

TEST_F(SettingsFile, ValuesSurviveWriteAndRead) {
    startup::MenuFileName = "C:\\MENUS\\OFFICE.MNU";
    startup::CurrentPage = 7;
    startup::PreviousPage = 3;
    Use3D = false;
    MilitaryTime = true;
    MouseSpeed = 2;
    BlankInterval = 0;
    RoleColours[RoleTitleBar - 1] = 4;
    Palette[9] = {1, 2, 63};
    LogReportTitle = "Hours of March";
    CommandAccessTable[AccessDos].show = false;
    ComMode = 0x83;
    std::string first = FormatSettings();

    SetDefaultSettings();
    startup::MenuFileName.clear();
    startup::CurrentPage = 1;
    ParseSettings(first);
    EXPECT_EQ(startup::MenuFileName.view(), "C:\\MENUS\\OFFICE.MNU");
    EXPECT_EQ(startup::CurrentPage, 7);
    EXPECT_EQ(startup::PreviousPage, 3);
    EXPECT_FALSE(Use3D);
    EXPECT_TRUE(MilitaryTime);
    EXPECT_EQ(MouseSpeed, 2);
    EXPECT_EQ(BlankInterval, 0);
    EXPECT_EQ(Colour(RoleTitleBar), 4);
    EXPECT_EQ(Palette[9], (PaletteEntry{1, 2, 63}));
    EXPECT_EQ(LogReportTitle.view(), "Hours of March");
    EXPECT_FALSE(CommandAccessTable[AccessDos].show);
    EXPECT_EQ(ComMode, 0x83);
    EXPECT_EQ(FormatSettings(), first);
}

TEST_F(SettingsFile, BadInputIsIgnoredNeverFatal) {
    std::string text = "garbage without equals\r\n"
                       "=\r\n"
                       "NOSUCHKEY=1\r\n"
                       "3D=Maybe\r\n"              // not a boolean
                       "PAGE=300\r\n"              // beyond a byte
                       "INTERVAL=-1\r\n"           // not a number
                       "MENUBAR=16\r\n"            // not a palette index
                       "COLOR01=64,0,0\r\n"        // component above 63
                       "COLOR02=1,2\r\n"           // too few components
                       "COMPORT=9\r\n"             // no such port
                       "MAILDIR=C:\\\x01\x02X\r\n" // binary bytes
                       "\xff\xfe\x00\x01\r\n"
                       "SOUND=No\r\n"s;
    ParseSettings(text);
    EXPECT_TRUE(Use3D);
    EXPECT_EQ(startup::CurrentPage, 1);
    EXPECT_EQ(BlankInterval, 5);
    EXPECT_EQ(Colour(RoleMenuBar), 7);
    EXPECT_EQ(Palette[1], DefaultPalette[1]);
    EXPECT_EQ(Palette[2], DefaultPalette[2]);
    EXPECT_EQ(ComPort, 1);
    EXPECT_TRUE(MailDirectory.empty());
    EXPECT_FALSE(SoundOn); // a good line after the bad ones still counts
}

TEST_F(SettingsFile, OverlongTextsAreCutAndKeysIgnoreCaseAndBlanks) {
    std::string longPath = "C:\\" + std::string(200, 'A');
    ParseSettings("  menufile = " + longPath + "\r\nsound=no\nLOGUSER=ABCDEFGHIJKL\r\n");
    EXPECT_EQ(startup::MenuFileName.size(), 79u);
    EXPECT_FALSE(SoundOn);
    EXPECT_EQ(LogUser.view(), "ABCDEFGHI");
}

TEST_F(SettingsFile, CtrlZEndsTheFile) {
    ParseSettings("SOUND=No\r\n\x1A"
                  "3D=No\r\n");
    EXPECT_FALSE(SoundOn);
    EXPECT_TRUE(Use3D);
}

TEST_F(SettingsFile, PasswordsAreNeverWrittenInTheClear) {
    ParseSettings("PDOS=Secret1\r\nPEXIT=\r\n");
    EXPECT_EQ(CommandAccessTable[AccessDos].password.plain.view(), "Secret1");

    std::string text = FormatSettings();
    EXPECT_EQ(text.find("Secret1"), std::string::npos);
    std::size_t at = text.find("PDOS=$argon2");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.find("PEXIT=\r\n"), std::string::npos);

    // The hash read back checks the typed password.
    SetDefaultSettings();
    ParseSettings(text);
    const auto& stored = CommandAccessTable[AccessDos].password;
    EXPECT_TRUE(stored.plain.empty());
    EXPECT_FALSE(stored.empty());
    EXPECT_TRUE(PasswordMatches(stored, "SECRET1")); // the prompt types capitals
    EXPECT_TRUE(PasswordMatches(stored, "Secret1"));
    EXPECT_FALSE(PasswordMatches(stored, "SECRET"));
    EXPECT_FALSE(PasswordMatches(stored, ""));
    // A hash already stored is written back unchanged, not hashed again.
    EXPECT_EQ(FormatSettings(), text);
}

TEST_F(SettingsFile, PlainPasswordFromHandMatches) {
    ParseSettings("PLOAD=Key\r\n");
    EXPECT_TRUE(PasswordMatches(CommandAccessTable[AccessLoad].password, "KEY"));
    EXPECT_FALSE(PasswordMatches(CommandAccessTable[AccessLoad].password, "KEZ"));
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndWriteReadsBack) {
    TempDrive drive;
    Use3D = false;
    EXPECT_EQ(features::ReadSettingsFile("C:\\TS.INF"), result::FileNotFound);
    EXPECT_TRUE(Use3D);

    MilitaryTime = true;
    startup::CurrentPage = 12;
    ASSERT_EQ(features::WriteSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_FALSE(std::filesystem::exists(drive.Host("TS.$$$")));
    std::string written = drive.Read("TS.INF");

    SetDefaultSettings();
    startup::CurrentPage = 1;
    ASSERT_EQ(features::ReadSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_TRUE(MilitaryTime);
    EXPECT_EQ(startup::CurrentPage, 12);
    EXPECT_EQ(FormatSettings(), written);
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
    TempDrive drive;
    drive.Write("TS.INF", "SOUND=No\r\n");
    // The temporary file's name is taken by a directory: the write fails.
    std::filesystem::create_directory(drive.Host("TS.$$$"));
    EXPECT_NE(features::WriteSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_EQ(drive.Read("TS.INF"), "SOUND=No\r\n");
    // A directory that does not exist is reported too.
    EXPECT_EQ(features::WriteSettingsFile("C:\\NODIR\\TS.INF"), result::PathNotFound);
}

TEST_F(SettingsFile, GarbageFileStartsWithDefaults) {
    TempDrive drive;
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    drive.Write("TS.INF", junk + std::string(100000, 'x'));
    EXPECT_EQ(features::ReadSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_TRUE(Use3D);
    EXPECT_EQ(Palette, DefaultPalette);
}

TEST(ScreenLayout, BandsFitFontEnvelopeAndButtonsInEveryMode) {
    struct Mode {
        int maxX, maxY;
    };
    for (Mode m : {Mode{639, 199}, Mode{639, 349}, Mode{719, 347}, Mode{639, 479}, Mode{799, 599},
                   Mode{1023, 767}}) {
        SCOPED_TRACE(m.maxY);
        ScreenLayoutRecord l = ComputeScreenLayout(m.maxX, m.maxY);
        EXPECT_EQ(l.CellWidth, 8);
        EXPECT_GE(l.TitleBarHeight - 2, 8);  // one line of the 8x8 font
        EXPECT_GE(l.TitleBarHeight - 5, 10); // the envelope below its flap tip at row 9
        EXPECT_GE(l.MenuBarHeight - 8, 8);   // a button label of the 8x8 font
        EXPECT_EQ(l.PageY, l.TitleBarHeight + l.MenuBarHeight);
        EXPECT_EQ(l.PageX, 0);
        EXPECT_EQ(l.PageWidth, m.maxX);
        int statusTop = l.PageY + l.PageHeight + 2;
        EXPECT_GE(m.maxY - statusTop + 1, 8); // the status bar holds a line of text
        EXPECT_GT(l.PageHeight, m.maxY / 2);
    }
}

// A two-colour screen shows each palette entry black or white by its
// brightness; with the default palette the dark colours (blue, red, magenta,
// dark grey ...) are black and light grey, light green, light cyan, yellow and
// white are white.
TEST(TwoColourScreen, PaletteEntriesAreBlackOrWhiteByBrightness) {
    SetDefaultSettings();
    const std::array<std::uint8_t, 16> expected = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    EXPECT_EQ(TwoColourShades(), expected);
    struct Case {
        PaletteEntry entry;
        std::uint8_t shade;
    };
    for (Case c : {Case{{32, 32, 32}, 1}, Case{{31, 31, 31}, 0}, Case{{63, 63, 0}, 1},
                   Case{{0, 0, 63}, 0}, Case{{0, 63, 0}, 1}, Case{{63, 0, 0}, 0}})
        EXPECT_EQ(TwoColourShade(c.entry), c.shade)
            << int(c.entry[0]) << "," << int(c.entry[1]) << "," << int(c.entry[2]);
}

// The defaults of a two-colour screen put every text on a solid background
// of the other colour (light grey would be dithered), and its buttons are
// light, so that their black labels show.
TEST(TwoColourScreen, DefaultRolesKeepEveryTextReadable) {
    ColourDisplay = false;
    SetDefaultSettings();
    const auto shades = TwoColourShades();
    auto shade = [&](ColourRole r) { return shades[Colour(r)]; };
    const std::pair<ColourRole, ColourRole> pairs[] = {
        {RoleTitleBar, RoleTitleText},
        {RoleMenuBar, RoleMenuText},
        {RoleStatusBar, RoleStatusText},
        {RoleDialogInterior, RoleDialogText},
        {RoleDialogInterior, RoleDialogBorder},
        {RoleDialogEditBox, RoleDialogEditText},
        {RoleListBoxTitleBar, RoleListBoxTitleText},
        {RoleListBoxInterior, RoleListBoxText},
        {RoleViewerBackground, RoleViewerText},
        {RoleEditorBackground, RoleEditorText},
        {RoleEditorCursor, RoleEditorCursorText},
        {RoleTimeLogTitleBar, RoleTimeLogTitleText},
        {RoleTimeLogBackground, RoleTimeLogText},
    };
    for (auto [back, text] : pairs) {
        SCOPED_TRACE(RoleLabels[back - 1]);
        EXPECT_NE(Colour(back), 7);
        EXPECT_NE(shade(back), shade(text));
    }
    EXPECT_EQ(shade(RoleCommandButtons), 1);
    ColourDisplay = true;
    SetDefaultSettings();
    EXPECT_EQ(Colour(RoleMenuBar), 7); // a colour screen keeps its grey bars
}
