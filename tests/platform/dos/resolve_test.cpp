// Resolution of DOS paths onto the host: letter case, 8.3 aliases, "." and
// "..", and the error codes of missing parts.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/tree.h"

namespace {

class Resolve : public DosTree {};

std::string ReadAll(std::string_view path) {
    dos::Handle h = -1;
    int rc = dos::Open(path, dos::OpenRead, h);
    if (rc) return "error " + std::to_string(rc);
    char buf[256];
    std::uint32_t done = 0;
    dos::Read(h, buf, sizeof buf, done);
    dos::Close(h);
    return std::string(buf, done);
}

TEST_F(Resolve, NamesMatchInAnyLetterCase) {
    Dir("Menus/sub");
    File("Menus/Main.mnu", "main");
    EXPECT_EQ(ReadAll("C:\\MENUS\\MAIN.MNU"), "main");
    EXPECT_EQ(ReadAll("c:/menus/main.MNU"), "main");
    EXPECT_EQ(Full("c:\\menus\\sub\\new.txt"), "C:\\MENUS\\SUB\\NEW.TXT");
    std::string host;
    ASSERT_EQ(dos::HostPath("C:\\MENUS\\MAIN.MNU", host), 0);
    EXPECT_EQ(host, Host("Menus/Main.mnu"));
    // A file about to be created keeps its name in upper case.
    ASSERT_EQ(dos::HostPath("c:\\menus\\new.txt", host), 0);
    EXPECT_EQ(host, Host("Menus/NEW.TXT"));
}

TEST_F(Resolve, LongHostNamesGetNumberedAliases) {
    // Host-name order: LONGNA~1.TXT (a plain 8.3 name, taken first),
    // longname_file.txt, longname_other.txt.
    File("LONGNA~1.TXT", "plain");
    File("longname_file.txt", "file");
    File("longname_other.txt", "other");
    File("README.TXT", "upper");
    File("readme.txt", "lower");
    File("my file.c");
    File("a.b.c");
    File("toolong.text");
    File(".profile");
    File("na\xC3\xAFve.txt"); // a UTF-8 name

    struct Case {
        const char* dos;
        const char* content; // nullptr: only its presence is checked
    };
    const Case cases[] = {
        {"LONGNA~1.TXT", "plain"}, {"LONGNA~2.TXT", "file"},  {"LONGNA~3.TXT", "other"},
        {"README.TXT", "upper"},   {"README~1.TXT", "lower"}, {"MYFILE~1.C", nullptr},
        {"AB~1.C", nullptr},       {"TOOLON~1.TEX", nullptr}, {"PROFIL~1", nullptr},
        {"NA_VE~1.TXT", nullptr},
    };
    std::vector<std::string> listed;
    dos::SearchRec rec;
    for (int rc = dos::FindFirst("C:\\*.*", dos::AttrHidden, rec); rc == 0; rc = dos::FindNext(rec))
        listed.push_back(rec.name.str());
    ASSERT_EQ(listed.size(), std::size(cases));
    for (const auto& c : cases) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.dos), listed.end()) << c.dos;
        if (c.content) {
            EXPECT_EQ(ReadAll(std::string("C:\\") + c.dos), c.content) << c.dos;
        }
    }
    // The aliases stay the same from one listing to the next.
    EXPECT_EQ(Full("C:\\longname_other.txt"), "C:\\LONGNA~3.TXT");
    // The host name itself is accepted too.
    EXPECT_EQ(ReadAll("C:\\LongName_Other.TXT"), "other");
}

TEST_F(Resolve, AliasedDirectoriesCanBeWalkedThrough) {
    Dir("Program Files/Some Tool");
    File("Program Files/Some Tool/run.bat", "@echo");
    EXPECT_EQ(Full("C:\\Program Files\\some tool\\RUN.BAT"), "C:\\PROGRA~1\\SOMETO~1\\RUN.BAT");
    EXPECT_EQ(ReadAll("C:\\PROGRA~1\\SOMETO~1\\RUN.BAT"), "@echo");
    ASSERT_EQ(dos::ChangeDir("C:\\PROGRA~1\\SOMETO~1"), 0);
    EXPECT_EQ(HostCwd(), Host("Program Files/Some Tool"));
}

TEST_F(Resolve, FullPathFollowsDotsAndTheCurrentDirectory) {
    Dir("MENUS/SUB");
    ASSERT_EQ(dos::ChangeDir("C:\\MENUS"), 0);
    struct Case {
        std::string_view path;
        const char* full;
    };
    const Case cases[] = {
        {"SUB", "C:\\MENUS\\SUB"},
        {".\\sub\\..\\x.txt", "C:\\MENUS\\X.TXT"},
        {"..\\new\\.\\y.txt", "C:\\NEW\\Y.TXT"},
        {"C:..", "C:\\"},
        {"\\", "C:\\"},
        {"C:", "C:\\MENUS"},
        {"C:\\MENUS\\SUB\\\\", "C:\\MENUS\\SUB"},
        {"C:\\..", "error 3"},
        {"..\\..", "error 3"},
        {"", "error 3"},
        {std::string_view("SUB\0X", 5), "error 3"},
        {"Q:\\X", "error 15"},
        {"C:"
         "\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\IIIIIII"
         "I",
         "error 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Full(c.path), c.full) << c.path;
}

TEST_F(Resolve, MissingPartsGiveTheirErrorCodes) {
    Dir("DIR");
    File("DIR/FILE.TXT");
    dos::Handle h = -1;
    struct Case {
        const char* path;
        int rc;
    };
    const Case cases[] = {
        {"C:\\DIR\\NONE.TXT", 2},    {"C:\\NODIR\\FILE.TXT", 3}, {"C:\\DIR\\FILE.TXT\\X", 3},
        {"C:\\NODIR\\DEEPER\\X", 3}, {"Q:\\DIR\\FILE.TXT", 15},  {"C:\\DIR", 5},
        {"C:\\DIR\\F*.TXT", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dos::Open(c.path, dos::OpenRead, h), c.rc) << c.path;
        EXPECT_EQ(h, -1) << c.path;
    }
    EXPECT_EQ(dos::Create("C:\\NODIR\\NEW.TXT", h), 3);
    EXPECT_EQ(dos::Create("C:\\DIR\\A*.TXT", h), 3);
    EXPECT_EQ(dos::Create("C:\\DIR", h), 5);
    std::uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttr("C:\\DIR\\NONE.TXT", attr), 2);
    EXPECT_EQ(dos::GetAttr("C:\\NODIR\\NONE.TXT", attr), 3);
}

} // namespace

namespace {

// Every call that takes a name sees the same 8.3 name: each part cut to eight
// and three characters, a trailing dot for no extension, upper case.
TEST_F(Resolve, EveryCallNormalisesNamesAlike) {
    File("A", "plain a");
    File("ABCDEFGH.TXT", "cut");
    File("abcdefghij.doc", "long");
    Dir("LONGDIRE");
    File("LONGDIRE/INSIDE.TXT", "inside");

    // Opening: the name as DOS cuts it; a host name that DOS cannot hold is
    // still found by itself when no 8.3 name takes it.
    struct Read {
        const char* path;
        const char* content;
    };
    const Read reads[] = {
        {"C:\\A.", "plain a"},
        {"C:\\a.", "plain a"},
        {"C:\\ABCDEFGHIJ.TXT", "cut"},
        {"C:\\abcdefghxyz.txtx", "cut"},
        {"C:\\ABCDEFGHIJ.DOC", "long"},
        {"C:\\LONGDIRECTORY\\INSIDE.TXT", "inside"},
        {"C:\\LONGDIRE.\\INSIDE.", "error 2"},
    };
    for (const auto& c : reads)
        EXPECT_EQ(ReadAll(c.path), c.content) << c.path;
    EXPECT_EQ(Full("C:\\abcdefghij.txt"), "C:\\ABCDEFGH.TXT");
    EXPECT_EQ(Full("C:\\NEWFILE."), "C:\\NEWFILE");
    EXPECT_EQ(Full("C:\\NEWDIRECTORY\\NEWFILE.TEXT"), "C:\\NEWDIREC\\NEWFILE.TEX");

    // Creating, renaming and making directories give the cut names.
    dos::Handle h = -1;
    ASSERT_EQ(dos::Create("C:\\NEWFILE.", h), 0);
    dos::Close(h);
    ASSERT_EQ(dos::Create("C:\\VERYLONGNAME.TEXT", h), 0);
    dos::Close(h);
    ASSERT_EQ(dos::Rename("C:\\A.", "C:\\RENAMEDFILE."), 0);
    ASSERT_EQ(dos::MakeDir("C:\\SUBDIRECTORY"), 0);
    for (const char* host : {"NEWFILE", "VERYLONG.TEX", "RENAMEDF", "SUBDIREC"})
        EXPECT_TRUE(std::filesystem::exists(Host(host))) << host;
    for (const char* host : {"NEWFILE.", "A", "VERYLONGNAME.TEXT", "SUBDIRECTORY"})
        EXPECT_FALSE(std::filesystem::exists(Host(host))) << host;

    // Finding sees them by the same names.
    std::vector<std::string> found;
    dos::SearchRec rec;
    for (int rc = dos::FindFirst("C:\\NEWFILE*", 0, rec); rc == 0; rc = dos::FindNext(rec))
        found.push_back(rec.name.str());
    EXPECT_EQ(found, std::vector<std::string>{"NEWFILE"});
    ASSERT_EQ(dos::FindFirst("C:\\VERYLONGNAME.TEXT", 0, rec), 0);
    EXPECT_EQ(rec.name, "VERYLONG.TEX");

    // Erasing and attributes too.
    std::uint8_t attr = 0;
    EXPECT_EQ(dos::GetAttr("C:\\RENAMEDFILE.", attr), 0);
    EXPECT_EQ(dos::Erase("C:\\RENAMEDFILE."), 0);
    EXPECT_EQ(dos::Erase("C:\\VERYLONGNAME.TEXT"), 0);
    EXPECT_FALSE(std::filesystem::exists(Host("RENAMEDF")));
    EXPECT_FALSE(std::filesystem::exists(Host("VERYLONG.TEX")));
}

} // namespace
