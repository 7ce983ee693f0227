#include "common/session.h"
#include "features/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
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

// The files of a directory with the extension "$$$", as saves name their
// temporary files.
int TemporaryFiles(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".$$$") ++n;
    return n;
}

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaultSettings();
        startup::State.MenuFileName = "C:\\TS.MNU";
        session::State.CurrentPage = 1;
        session::State.PreviousPage = 1;
    }
};

} // namespace

TEST_F(SettingsFile, WritesEveryKeyInTableOrderWithCrLf) {
    std::string text = FormatSettings();
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SettingsKeyCount));
    for (std::size_t i = 0; i < SettingsKeys.size(); ++i)
        EXPECT_EQ(lines[i].rfind(SettingsKeys[i], 0), 0u) << lines[i];
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_NE(text.find("3D=Yes\r\n"), std::string::npos);
    EXPECT_NE(text.find("COLOR07=42,42,42\r\n"), std::string::npos);
}

TEST_F(SettingsFile, ValuesSurviveWriteAndRead) {
    startup::State.MenuFileName = "C:\\MENUS\\OFFICE.MNU";
    session::State.CurrentPage = 7;
    session::State.PreviousPage = 3;
    Settings.Use3D = false;
    Settings.MilitaryTime = true;
    Settings.MouseSpeed = 2;
    Settings.BlankInterval = 0;
    Settings.RoleColours[RoleTitleBar - 1] = 4;
    Settings.Palette[9] = {1, 2, 63};
    Settings.LogReportTitle = "Hours of March";
    Settings.CommandAccessTable[AccessDos].show = false;
    Settings.ComMode = 0x83;
    std::string first = FormatSettings();

    SetDefaultSettings();
    startup::State.MenuFileName.clear();
    session::State.CurrentPage = 1;
    ParseSettings(first);
    EXPECT_EQ(startup::State.MenuFileName.view(), "C:\\MENUS\\OFFICE.MNU");
    EXPECT_EQ(session::State.CurrentPage, 7);
    EXPECT_EQ(session::State.PreviousPage, 3);
    EXPECT_FALSE(Settings.Use3D);
    EXPECT_TRUE(Settings.MilitaryTime);
    EXPECT_EQ(Settings.MouseSpeed, 2);
    EXPECT_EQ(Settings.BlankInterval, 0);
    EXPECT_EQ(Colour(RoleTitleBar), 4);
    EXPECT_EQ(Settings.Palette[9], (PaletteEntry{1, 2, 63}));
    EXPECT_EQ(Settings.LogReportTitle.view(), "Hours of March");
    EXPECT_FALSE(Settings.CommandAccessTable[AccessDos].show);
    EXPECT_EQ(Settings.ComMode, 0x83);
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
    EXPECT_TRUE(Settings.Use3D);
    EXPECT_EQ(session::State.CurrentPage, 1);
    EXPECT_EQ(Settings.BlankInterval, 5);
    EXPECT_EQ(Colour(RoleMenuBar), 7);
    EXPECT_EQ(Settings.Palette[1], DefaultPalette[1]);
    EXPECT_EQ(Settings.Palette[2], DefaultPalette[2]);
    EXPECT_EQ(Settings.ComPort, 1);
    EXPECT_TRUE(Settings.MailDirectory.empty());
    EXPECT_FALSE(Settings.SoundOn); // a good line after the bad ones still counts
}

TEST_F(SettingsFile, OverlongTextsAreCutAndKeysIgnoreCaseAndBlanks) {
    std::string longPath = "C:\\" + std::string(200, 'A');
    ParseSettings("  menufile = " + longPath + "\r\nsound=no\nLOGUSER=ABCDEFGHIJKL\r\n");
    EXPECT_EQ(startup::State.MenuFileName.size(), 79u);
    EXPECT_FALSE(Settings.SoundOn);
    EXPECT_EQ(Settings.LogUser.view(), "ABCDEFGHI");
}

// A text holding control characters is written without them: a line break
// in a value cannot end its line and start another key.
TEST_F(SettingsFile, TextsCannotWriteALineBreak) {
    Settings.LogFile = "LOG\r\nSOUND=No\x1A";
    Settings.MailDirectory = "C:\\MAIL\nPDOS=";
    const std::string text = FormatSettings();
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SettingsKeyCount));
    EXPECT_NE(text.find("\r\nLOGFILE=LOGSOUND=No\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nMAILDIR=C:\\MAILPDOS=\r\n"), std::string::npos);
    ParseSettings(text);
    EXPECT_TRUE(Settings.SoundOn);
    EXPECT_TRUE(Settings.CommandAccessTable[AccessDos].password.empty());
}

TEST_F(SettingsFile, CtrlZEndsTheFile) {
    ParseSettings("SOUND=No\r\n\x1A"
                  "3D=No\r\n");
    EXPECT_FALSE(Settings.SoundOn);
    EXPECT_TRUE(Settings.Use3D);
}

TEST_F(SettingsFile, PasswordsAreNeverWrittenInTheClear) {
    ParseSettings("PDOS=Secret1\r\nPEXIT=\r\n");
    EXPECT_EQ(Settings.CommandAccessTable[AccessDos].password.plain.view(), "Secret1");

    std::string text = FormatSettings();
    EXPECT_EQ(text.find("Secret1"), std::string::npos);
    std::size_t at = text.find("PDOS=$argon2");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.find("PEXIT=\r\n"), std::string::npos);

    // The hash read back checks the typed password.
    SetDefaultSettings();
    ParseSettings(text);
    const auto& stored = Settings.CommandAccessTable[AccessDos].password;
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
    EXPECT_TRUE(PasswordMatches(Settings.CommandAccessTable[AccessLoad].password, "KEY"));
    EXPECT_FALSE(PasswordMatches(Settings.CommandAccessTable[AccessLoad].password, "KEZ"));
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndWriteReadsBack) {
    TempDrive drive;
    Settings.Use3D = false;
    EXPECT_EQ(features::ReadSettingsFile("C:\\TS.INF"), result::FileNotFound);
    EXPECT_TRUE(Settings.Use3D);

    Settings.MilitaryTime = true;
    session::State.CurrentPage = 12;
    ASSERT_EQ(features::WriteSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_FALSE(std::filesystem::exists(drive.Host("TS.$$$")));
    EXPECT_EQ(TemporaryFiles(drive.root), 0);
    std::string written = drive.Read("TS.INF");

    SetDefaultSettings();
    session::State.CurrentPage = 1;
    ASSERT_EQ(features::ReadSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_TRUE(Settings.MilitaryTime);
    EXPECT_EQ(session::State.CurrentPage, 12);
    EXPECT_EQ(FormatSettings(), written);
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
    TempDrive drive;
    drive.Write("TS.INF", "SOUND=No\r\n");
    // A file size limit makes the write fail half-way, as a full disk would.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = features::WriteSettingsFile("C:\\TS.INF");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(rc, result::Ok);
    EXPECT_EQ(drive.Read("TS.INF"), "SOUND=No\r\n");
    EXPECT_EQ(TemporaryFiles(drive.root), 0);
    // A directory that does not exist is reported too.
    EXPECT_EQ(features::WriteSettingsFile("C:\\NODIR\\TS.INF"), result::PathNotFound);
}

// A second instance of the program saving its settings: a child process
// that saves `saves` times (0: until it is killed) with its own menu file name
// in the settings, and ends with the number of saves that failed.
pid_t StartSavingInstance(int instance, int saves) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int failed = 0;
    for (int i = 0; saves == 0 || i < saves; ++i) {
        startup::State.MenuFileName =
            "C:\\W" + std::to_string(instance) + "_" + std::to_string(i) + ".MNU";
        if (features::WriteSettingsFile("C:\\TS.INF") != result::Ok) ++failed;
    }
    ::_exit(failed > 255 ? 255 : failed);
}

// The saved settings file holds one save whole: every key in order, the last
// line ended, and a menu file name that one of the instances wrote.
void ExpectWholeSave(const std::string& text) {
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SettingsKeyCount)) << "saved: " << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0].rfind("MENUFILE=C:\\W", 0), 0u) << lines[0];
}

TEST_F(SettingsFile, TwoInstancesSavingAtOnceLoseNothing) {
    TempDrive drive;
    // Both at once: every save succeeds, and the file is one of them, whole.
    pid_t a = StartSavingInstance(1, 150), b = StartSavingInstance(2, 150);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in instance " << pid;
    }
    ExpectWholeSave(drive.Read("TS.INF"));
    EXPECT_EQ(TemporaryFiles(drive.root), 0);

    // Killed in the middle of their saves: the file is never empty or torn.
    for (int round = 0; round < 40; ++round) {
        a = StartSavingInstance(1, 0);
        b = StartSavingInstance(2, 0);
        ::usleep(static_cast<useconds_t>(500 + (round * 397) % 4000));
        ::kill(a, SIGKILL);
        ::kill(b, SIGKILL);
        ::waitpid(a, nullptr, 0);
        ::waitpid(b, nullptr, 0);
        SCOPED_TRACE(round);
        ExpectWholeSave(drive.Read("TS.INF"));
        if (HasFailure()) break;
    }
    // What the killed saves left behind goes at the next start.
    int left = TemporaryFiles(drive.root);
    EXPECT_EQ(dos::RemoveStaleSaves("C:\\TS.INF"), left);
    EXPECT_EQ(TemporaryFiles(drive.root), 0);
    RecordProperty("TemporaryFilesOfKilledSaves", left);
    ExpectWholeSave(drive.Read("TS.INF"));
}

TEST_F(SettingsFile, GarbageFileStartsWithDefaults) {
    TempDrive drive;
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    drive.Write("TS.INF", junk + std::string(100000, 'x'));
    EXPECT_EQ(features::ReadSettingsFile("C:\\TS.INF"), result::Ok);
    EXPECT_TRUE(Settings.Use3D);
    EXPECT_EQ(Settings.Palette, DefaultPalette);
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

// A Ctrl-Z ends the file: nothing after it is read.
TEST_F(SettingsFile, NothingAfterCtrlZIsRead) {
    ParseSettings("SOUND=No\r\n\x1A"
                  "CONFIRM=Yes\r\nPAGE=9\r\n");
    EXPECT_FALSE(Settings.SoundOn);
    EXPECT_FALSE(Settings.Confirm); // the default stays
    EXPECT_EQ(session::State.CurrentPage, 1);
    ParseSettings("INTERVAL=1\x1A"
                  "5\r\n");
    EXPECT_EQ(Settings.BlankInterval, 1);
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

// The key table holds 110 distinct keys, each a name and "=": an entry left
// empty or written twice would lose a setting without a word.
TEST(SettingsKeys, TableHoldsAllKeysOnceEach) {
    std::set<std::string_view> seen;
    for (std::string_view k : SettingsKeys) {
        EXPECT_GE(k.size(), 2u) << k;
        EXPECT_EQ(k.back(), '=') << k;
        EXPECT_TRUE(seen.insert(k).second) << k << " twice";
    }
    EXPECT_EQ(seen.size(), 110u);
}
