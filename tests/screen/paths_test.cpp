// The shared text and path helpers.
#include <gtest/gtest.h>

#include <string>

#include "common/session.h"
#include "platform/bios/bios.h"
#include "platform/dos/tree.h"
#include "screen/paths.h"
#include "startup/globals.h"

namespace {

TEST(TextHelpers, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(screen::UpperCase("run !user \xE4x~1"), "RUN !USER \xE4X~1");
    EXPECT_EQ(screen::UpperCase(std::string(300, 'a')).size(), 255u);
}

TEST(TextHelpers, TrimBlanksRemovesSpacesOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c : {Case{"   ", ""}, Case{"  A B  ", "A B"}, Case{"\tA \t", "\tA \t"}, Case{"", ""},
                   Case{"X", "X"}}) {
        Text<15> t = c.in;
        screen::TrimBlanks(t);
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
    }
}

TEST(TextHelpers, ReplaceMacro) {
    struct Case {
        const char* line;
        const char* macro;
        const char* value;
        const char* out;
        bool replaced;
    };
    const Case cases[] = {
        {"RUN !user", "!USER", "OPERATOR", "RUN OPERATOR", true},
        {"!USER/!user", "!USER", "op", "op/op", true},
        {"Run x", "!USER", "OP", "Run x", false},
        {"a!ByE", "!BYE", "", "a", true},
        {"!USERER", "!USER", "!US", "!US", true},       // a new occurrence made by the value
        {"!USER", "!USER", "[!user]", "[!user]", true}, // the value holds the macro
        {"!USER !USER", "!USER", "!USER", "!USER !USER", true},
    };
    for (const auto& c : cases) {
        LineText line = c.line;
        EXPECT_EQ(screen::ReplaceMacro(line, c.macro, c.value), c.replaced) << c.line;
        EXPECT_EQ(line, c.out) << c.line;
    }
    LineText longLine = std::string_view(std::string(250, 'x') + "!USER");
    EXPECT_TRUE(screen::ReplaceMacro(longLine, "!USER", "ABCDEFGHIJ"));
    EXPECT_EQ(longLine, std::string(250, 'x') + "ABCDE");
}

TEST(TextHelpers, FileNameOfAndJoinPath) {
    struct Case {
        const char* a;
        const char* b;
        const char* out;
    };
    for (Case c : {Case{"C:\\MENUS\\MAIN.MNU", "", "MAIN.MNU"}, Case{"A:FILE", "", "FILE"},
                   Case{"C:\\DIR\\", "", ""}, Case{"PLAIN.TXT", "", "PLAIN.TXT"}})
        EXPECT_EQ(screen::FileNameOf(c.a), c.out) << c.a;
    for (Case c : {Case{"", "X.BAT", "X.BAT"}, Case{"C:\\", "X.BAT", "C:\\X.BAT"},
                   Case{"C:\\MENU", "X.BAT", "C:\\MENU\\X.BAT"}, Case{"C:", "X", "C:\\X"}})
        EXPECT_EQ(screen::JoinPath(c.a, c.b), c.out) << c.a << " " << c.b;
    EXPECT_EQ(screen::JoinPath(std::string(78, 'D'), "NAME").size(), 79u);
}

TEST(TextHelpers, MakeFileName) {
    struct Case {
        const char* dir;
        const char* name;
        const char* ext;
        const char* out;
    };
    const Case cases[] = {
        {"C:\\MENUS", "office", ".MNU", "C:\\MENUS\\OFFICE.MNU"},
        {"C:\\MENUS", "A:\\work.txt", ".MNU", "A:\\WORK.MNU"},
        {"C:\\MENUS", "a:\\work.txt", "", "A:\\WORK.TXT"},
        {"C:\\MENUS", "sub\\x", ".MNU", "SUB\\X.MNU"},
        {"C:\\MENUS\\", "main", ".MNU", "C:\\MENUS\\MAIN.MNU"},
        {"", "plain", ".MNU", "PLAIN.MNU"},
        {"C:\\M", "my.file.txt", ".MNU", "C:\\M\\MY.FILE.MNU"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen::MakeFileName(c.dir, c.name, c.ext), c.out) << c.name;
}

TEST(TextHelpers, ScrambleText) {
    const char* plain = "PASSWORD0123";
    Text<12> coded = screen::ScrambleText(plain, true);
    EXPECT_EQ(static_cast<unsigned char>(coded[0]), 2 * 'P' + 1);
    EXPECT_EQ(static_cast<unsigned char>(coded[11]), 2 * '3' + 12);
    EXPECT_EQ(screen::ScrambleText(coded, false), plain);
    EXPECT_EQ(screen::ScrambleText("ABCDEFGHIJKLMNOP", true).size(), 12u);
    // 2 * 122 + 12 wraps past 255, so code 122 at position 12 is lost.
    std::string z = "AAAAAAAAAAAz";
    EXPECT_NE(screen::ScrambleText(screen::ScrambleText(z, true), false), z);
    // Decoding a code below its position wraps in 16 bits: (0 - 1) >> 1 = 7FFFh.
    EXPECT_EQ(static_cast<unsigned char>(screen::ScrambleText(std::string(1, '\0'), false)[0]),
              0xFF);
}

TEST(TextHelpers, FlushKeyboardEmptiesTheBuffer) {
    bios::Reset();
    bios::PushKey('a', 0x1E);
    bios::PushKey(0, 0x48);
    bios::PushKey('\r', 0x1C);
    screen::FlushKeyboard();
    EXPECT_FALSE(bios::KeyAvailable());
}

class PathHelpers : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        Dir("MENUS");
        File("MENUS/MAIN.MNU", "menu");
    }

    static std::string Cwd(char letter) {
        PathText out;
        dos::GetCurrentDir(letter, out);
        return out.str();
    }
};

TEST_F(PathHelpers, FileExistsOnlyForFilesThatOpen) {
    EXPECT_TRUE(screen::FileExists("C:\\MENUS\\MAIN.MNU"));
    EXPECT_TRUE(screen::FileExists("c:\\menus\\main.mnu"));
    EXPECT_FALSE(screen::FileExists("C:\\MENUS"));
    EXPECT_FALSE(screen::FileExists("C:\\MENUS\\NONE.MNU"));
    EXPECT_FALSE(screen::FileExists("Q:\\MAIN.MNU"));
    ASSERT_EQ(dos::ChangeDir("C:\\MENUS"), 0);
    EXPECT_FALSE(screen::FileExists("")); // "" would name the current directory
}

TEST_F(PathHelpers, FileTimeStampAndDelete) {
    Touch("MENUS/MAIN.MNU", 2022, 7, 1, 9, 30, 0);
    EXPECT_EQ(screen::FileTimeStamp("C:\\MENUS\\MAIN.MNU"),
              dos::PackDateTime(2022, 7, 1, 9, 30, 0));
    EXPECT_EQ(screen::FileTimeStamp("C:\\MENUS\\NONE.MNU"), 0u);
    EXPECT_EQ(screen::FileTimeStamp("C:\\MENUS"), 0u);
    screen::DeleteFileIfPresent("C:\\MENUS\\NONE.MNU");
    screen::DeleteFileIfPresent("C:\\MENUS");
    EXPECT_TRUE(std::filesystem::is_directory(Host("MENUS")));
    screen::DeleteFileIfPresent("C:\\MENUS\\MAIN.MNU");
    EXPECT_FALSE(std::filesystem::exists(Host("MENUS/MAIN.MNU")));
}

TEST_F(PathHelpers, SplitDirectoryKeepsTheCurrentDirectories) {
    Dir("DATA");
    dos::MapDrive('D', Host("DATA"));
    Dir("DATA/IN");
    ASSERT_EQ(dos::ChangeDir("C:\\MENUS"), 0);
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\", "C:\\", ""},
        {"C:\\MENUS", "C:\\MENUS", ""},
        {"C:\\MENUS\\", "C:\\MENUS", ""},
        {"C:\\MENUS\\MAIN.MNU", "C:\\MENUS", "MAIN.MNU"},
        {"C:\\NOSUCH\\X.TXT", "C:\\NOSUCH", "X.TXT"},
        {"..\\MENUS", "..\\MENUS", ""},
        {"X.TXT", "", "X.TXT"},
        {"D:\\IN", "D:\\IN", ""},
        {"D:X.TXT", "D:", "X.TXT"},
        {"", "\\", ""},
    };
    for (const auto& c : cases) {
        PathText dir, name;
        screen::SplitDirectory(c.path, dir, name);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(dos::CurrentDrive(), 'C') << c.path;
        EXPECT_EQ(Cwd('C'), "C:\\MENUS") << c.path;
        EXPECT_EQ(Cwd('D'), "D:\\") << c.path;
        EXPECT_EQ(HostCwd(), Host("MENUS")) << c.path;
    }
}

// A mapped drive whose host directory is missing (G:) is listed too: entering
// it answers its DOS error.
TEST_F(PathHelpers, AvailableDrivesListsFloppiesThenMappedDrives) {
    Dir("c/SUB");
    Dir("f");
    Dir("a");
    Dir("b");
    ::setenv("TS_DRIVES",
             ("A=" + Host("a") + ";B=" + Host("b") + ";C=" + Host("c") + ";F=" + Host("f") +
              ";G=" + Host("missing"))
                 .c_str(),
             1);
    ASSERT_EQ(dos::Init(), 0);
    bios::Reset();
    ASSERT_EQ(dos::ChangeDir("C:\\SUB"), 0);
    EXPECT_EQ(screen::AvailableDrives(), "ABCFG");
    EXPECT_EQ(dos::ChangeDir("G:"), 15);
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(Cwd(0), "C:\\SUB");
    EXPECT_EQ(HostCwd(), Host("c/SUB"));

    dos::MapDrive('B', "");
    EXPECT_EQ(screen::AvailableDrives(), "ACFG");
}

TEST_F(PathHelpers, ProgramDirectoryPrefersTessaron) {
    session::State.StartDirectory = "C:\\MENU";
    ::unsetenv("TESSARON");
    EXPECT_EQ(screen::ProgramDirectory(), "C:\\MENU");
    ::setenv("TESSARON", "", 1);
    EXPECT_EQ(screen::ProgramDirectory(), "C:\\MENU");
    ::setenv("TESSARON", ("D:\\" + std::string(100, 'T')).c_str(), 1);
    EXPECT_EQ(screen::ProgramDirectory().size(), 79u);
    ::setenv("TESSARON", "C:\\TS", 1);
    EXPECT_EQ(screen::ProgramDirectory(), "C:\\TS");
    ::unsetenv("TESSARON");
    session::State.StartDirectory.clear();
}

} // namespace
