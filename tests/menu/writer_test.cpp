// The menu writer and converter: the exact format, load-save-load round trips
// (the demo menu byte for byte), atomic saving and its failures, and the
// forms of menu file the converter accepts.
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "common/table.h"
#include "menu/menu_fixture.h"
#include "screen/paths.h"
#include "startup/services.h"

namespace {

using namespace menutest;
using Strings = std::vector<std::string>;

// RootFiles lists the drive's root, sorted so that comparisons do not depend on directory order;
// the tests use it to prove a save leaves no extra file behind.
class Writer : public MenuTest {
  protected:
    // Names of the files in the drive's root.
    std::vector<std::string> RootFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(drive.root))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Gives one "Untitled" line for each page from the given number through PageCount, matching how
// the writer prints pages that were never given a title.
std::string DefaultPageLines(int from) {
    std::string out;
    for (int p = from; p <= menu::PageCount; ++p)
        out += "Untitled\r\n";
    return out;
}

// The expected text runs: identification line, the Modify password from the access table, the page
// count, then one line per page. A page with a password is written as title, 0xFF, password, so
// page 2 becomes 0xFF followed by its own 0xFF-containing password.
TEST_F(Writer, FormatIsTheOneTheLoaderReads) {
    screen::Settings.CommandAccessTable[screen::AccessModify].password.plain = "Mod";
    menu::Model.PageTitle[1] = "Games";
    menu::Model.PagePassword[1] = "KEY";
    menu::Model.PageTitle[2] = "";
    menu::Model.PagePassword[2] = "p\xFFq";
    menu::MenuItem* a = Add(1, "Word~Processor", -5, 20, 100, 40, 'W');
    a->Kind = menu::KindProgram;
    a->FillColour = 255;
    a->TextColour = 15;
    a->FontSize = 30;
    a->Argument = -1;
    a->Protected = 1;
    a->Extra = 200;
    a->Shape = menu::ShapeRaised;
    a->Align = 1;
    a->FontName = "SANS";
    a->Directory = "C:\\WP";
    a->Command = "wp~echo !USER";
    a->Password = "secret";
    // NewItem gives every record the "LITT" font, so the font name is cleared to get a record of
    // page number 3, fifteen zeros and five empty lines.
    menu::MenuItem* b = Add(3, "", 0, 0, 0, 0);
    b->FontName.clear();

    // The record begins with page number 1 and carries SpeedKey 'W' as 87, a negative X of −5 and
    // Argument −1, all written as signed decimals.
    std::string expected = "Tessaron-1.07\r\nMod\r\n40\r\nGames\xFFKEY\r\n\xFFp\xFFq\r\n" +
                           DefaultPageLines(3) +
                           "1 4 255 0 15 87 30 -5 20 100 40 -1 1 200 4 1\r\n"
                           "SANS\r\nWord~Processor\r\nC:\\WP\r\nwp~echo !USER\r\nsecret\r\n"
                           "3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(Formatted(), expected);

    // Loaded back, the model is the same and so is the text.
    drive.Write("F.MNU", expected);
    menu::ClearMenu();
    ASSERT_TRUE(menu::LoadMenu("C:\\F.MNU"));
    EXPECT_EQ(Formatted(), expected);
    // The loader splits a page line at its first 0xFF only, so the later 0xFF stays inside page
    // 2's password.
    EXPECT_EQ(menu::Model.PagePassword[2].view(), "p\xFFq");
    EXPECT_EQ(menu::Model.PageItems[1]->Argument, -1);
}

// CR, Ctrl-Z (0x1A) and 0xFF in a title cannot survive on a line, and the writer turns each of
// them into a blank. Formatting again after the reload gives the same text, so the blanking
// happens once, when the file is written.
TEST_F(Writer, CharactersALineCannotCarryBecomeBlanks) {
    // The literal is split in two because "\xFFB" would be read as a single hex escape.
    menu::Model.PageTitle[1] = "A\xFF"
                               "B";
    menu::Model.PagePassword[1] = "x\ry";
    Add(1, "one\rtwo\x1Athree");
    std::string text = Formatted();
    drive.Write("BLANKS.MNU", text);
    menu::ClearMenu();
    ASSERT_TRUE(menu::LoadMenu("C:\\BLANKS.MNU"));
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "A B");
    EXPECT_EQ(menu::Model.PagePassword[1].view(), "x y");
    EXPECT_EQ(Labels(1), Strings{"one two three"});
    EXPECT_EQ(Formatted(), text);
}

TEST_F(Writer, TheDemoMenuSavesByteForByte) {
    // TS_SOURCE_DIR comes from the build. The file is read in binary so its CR LF pairs reach the
    // drive unchanged.
    std::ifstream in(std::string(TS_SOURCE_DIR) + "/demo/TS.MNU", std::ios::binary);
    std::string demo((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(demo.empty());
    drive.Write("TS.MNU", demo);

    ASSERT_TRUE(menu::LoadMenu("C:\\TS.MNU"));
    EXPECT_TRUE(shownErrors.empty());
    // Several pages, every shape, page jumps back and forth, protection.
    int pages = 0, jumps = 0, back = 0, protectedItems = 0, shapes = 0, fonts = 0;
    std::set<std::string> fontNames;
    for (int p = 1; p <= menu::PageCount; ++p) {
        if (At(menu::Model.PageItems, p) != nullptr) ++pages;
        for (const menu::MenuItem* i = At(menu::Model.PageItems, p); i != nullptr; i = i->Next) {
            if (i->Kind == menu::KindPageJump) {
                ++jumps;
                if (i->Argument == -1) ++back;
            }
            if (i->Protected == 1 && !i->Password.empty()) ++protectedItems;
            // Each shape value sets its own bit, so 0x1F means every shape value from 0 to 4
            // occurs.
            shapes |= 1 << i->Shape;
            fontNames.insert(i->FontName.str());
        }
    }
    fonts = static_cast<int>(fontNames.size());
    EXPECT_GE(pages, 3);
    EXPECT_GE(jumps, 3);
    EXPECT_GE(back, 1);
    EXPECT_GE(protectedItems, 1);
    EXPECT_EQ(shapes, 0x1F);
    EXPECT_GE(fonts, 3);
    bool pagePassword = false;
    for (int p = 1; p <= menu::PageCount; ++p)
        pagePassword |= !At(menu::Model.PagePassword, p).empty();
    EXPECT_TRUE(pagePassword);

    // SaveMenu returns 0 on success and a DOS-style error code otherwise.
    ASSERT_EQ(features::SaveMenu("C:\\COPY.MNU"), 0);
    EXPECT_EQ(drive.Read("COPY.MNU"), demo);
}

// The first record's sixteen numbers are split by double spaces, a tab and a CR LF, so the loader
// reads the numbers across line breaks. The head lists only two pages, and the remaining pages get
// default lines on saving.
TEST_F(Writer, SavingTwiceFromALoadedModelGivesTheSameBytes) {
    // A menu not in the writer's own layout: numbers spread out, fewer pages.
    drive.Write("ODD.MNU", Head("", {"One", "Two\xFFpw"}) +
                               Record("2  5\t1 2 3\r\n 0 12 1 2 3 4 -1 0 0 0 0", "LITT", "Back") +
                               Record("1 4 1 2 3 0 12 1 2 3 4 1 1 7 2 2", "TRIP", "Run", "C:\\",
                                      "ls -l~date", "x"));
    ASSERT_TRUE(menu::LoadMenu("C:\\ODD.MNU"));
    ASSERT_EQ(features::SaveMenu("C:\\ONE.MNU"), 0);
    menu::ClearMenu();
    ASSERT_TRUE(menu::LoadMenu("C:\\ONE.MNU"));
    EXPECT_EQ(menu::Model.PageTitle[2].view(), "Two");
    EXPECT_EQ(menu::Model.PagePassword[2].view(), "pw");
    EXPECT_EQ(Labels(2), Strings{"Back"});
    EXPECT_EQ(menu::Model.PageItems[2]->Argument, -1);
    ASSERT_EQ(features::SaveMenu("C:\\TWO.MNU"), 0);
    // The first save rewrites the file in the writer's own layout; a second save from that load
    // must give the same bytes.
    EXPECT_EQ(drive.Read("ONE.MNU"), drive.Read("TWO.MNU"));
}

TEST_F(Writer, ASuccessfulSaveLeavesNoTraceAndUpdatesTheState) {
    Add(1, "Item");
    drive.Write("TS.MNU", "old contents");
    // The old file is dated 48 hours back, so the stamp taken after the save cannot match the old
    // one by chance.
    std::filesystem::last_write_time(drive.Host("TS.MNU"),
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::hours(48));
    menu::Model.MenuFileTime = screen::FileTimeStamp("C:\\TS.MNU");
    menu::Model.MenuModified = true;

    ASSERT_EQ(features::SaveMenu("C:\\TS.MNU"), 0);
    EXPECT_EQ(drive.Read("TS.MNU"), Formatted());
    // Only the menu file remains, so whatever else the save wrote into the directory has been
    // removed.
    EXPECT_EQ(RootFiles(), Strings{"TS.MNU"});
    EXPECT_FALSE(menu::Model.MenuModified);
    // The change check must not take this save for another user's.
    EXPECT_EQ(menu::Model.MenuFileTime, screen::FileTimeStamp("C:\\TS.MNU"));
}

TEST_F(Writer, FailuresLeaveTheOldFileAsItWas) {
    Add(1, "Item");
    menu::Model.MenuModified = true;

    // The expected codes are 3 for a missing directory, 15 for an unknown drive and 5 for access
    // denied; the empty name gives 254.
    EXPECT_EQ(features::SaveMenu(""), 254);
    EXPECT_EQ(features::SaveMenu("C:\\NODIR\\TS.MNU"), 3);
    EXPECT_EQ(features::SaveMenu("Q:\\TS.MNU"), 15);

    drive.Write("LOCKED.MNU", "keep me");
    ::chmod(drive.Host("LOCKED.MNU").c_str(), 0444);
    EXPECT_EQ(features::SaveMenu("C:\\LOCKED.MNU"), 5);
    EXPECT_EQ(drive.Read("LOCKED.MNU"), "keep me");

    std::filesystem::create_directories(drive.Host("FOLDER.MNU"));
    EXPECT_EQ(features::SaveMenu("C:\\FOLDER.MNU"), 5);

    // No failed save clears MenuModified, and no failure leaves a file of its own in the root.
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(RootFiles(), (Strings{"FOLDER.MNU", "LOCKED.MNU"}));
}

TEST_F(Writer, AFullDiskLeavesTheOldFileAsItWas) {
    // A file size limit makes the writes fail as a full disk would.
    for (int i = 0; i < 50; ++i)
        Add(1, "An item with a label of some length");
    drive.Write("TS.MNU", "the user's menu");
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that going over the limit makes the write fail with an error instead
    // of killing the test process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 1024 bytes is smaller than the text of the fifty items, so the save cannot finish writing.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = features::SaveMenu("C:\\TS.MNU");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(rc, 0);
    // The old file is untouched and no partial file is left beside it.
    EXPECT_EQ(drive.Read("TS.MNU"), "the user's menu");
    EXPECT_EQ(RootFiles(), Strings{"TS.MNU"});
}

// Saves of a menu file that several users share: each case saves in a child
// process under a user and group id of its own.
TEST_F(Writer, UsersSharingAMenuDirectoryCanAllSave) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to take other user ids; the permission and group "
                        "checks of the DOS layer's save tests still run";
    Add(1, "Item");
    const std::string saved = Formatted();
    constexpr uid_t Owner = 54321, Other = 54322;
    constexpr gid_t Shared = 54320, OthersOwn = 54323;
    ASSERT_EQ(::chmod(drive.root.c_str(), 0755), 0); // the temporary drive is private
    const std::string dir = drive.Host("SHARED").string(), file = dir + "/MENU.MNU";
    struct Case {
        const char* what;
        mode_t dirMode;
        gid_t fileGroup;
        mode_t fileMode;
        bool ownerKept; // false: the other user owns the saved file
    };
    const Case cases[] = {
        // The sticky bit keeps another user's file from being replaced.
        {"sticky directory", 01777, Shared, 0664, true},
        // The other user may not add a file to the directory.
        {"closed directory", 0755, Shared, 0664, true},
        // The other user is no member of the file's group.
        {"foreign group", 0777, Owner, 0666, true},
        // Replaced: the other user cannot give the file away, but keeps its group.
        {"open directory", 0777, Shared, 0664, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        drive.Write("SHARED/MENU.MNU", "the owner's menu");
        // The directory belongs to root with group Shared, and the file to Owner with each case's
        // group, before the mode bits are set.
        ASSERT_EQ(::chown(dir.c_str(), 0, Shared), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.dirMode), 0);
        ASSERT_EQ(::chown(file.c_str(), Owner, c.fileGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);

        // Ids are changed only in a child process, so the test process keeps superuser rights for
        // the next case.
        pid_t pid = ::fork();
        if (pid == 0) {
            gid_t groups[] = {Shared};
            // setuid comes last because once the user id is no longer root, setgroups and setgid
            // would be refused; exit code 99 tells a failed id change apart from the codes
            // SaveMenu returns here.
            if (::setgroups(1, groups) != 0 || ::setgid(OthersOwn) != 0 || ::setuid(Other) != 0)
                ::_exit(99);
            ::_exit(features::SaveMenu("C:\\SHARED\\MENU.MNU"));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(drive.Read("SHARED/MENU.MNU"), saved);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // Whoever ends up owning the file, its group and mode bits must be the ones it had before
        // the save.
        EXPECT_EQ(st.st_uid, c.ownerKept ? Owner : Other);
        EXPECT_EQ(st.st_gid, c.fileGroup);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, Strings{"MENU.MNU"});
    }
}

// --- The converter ------------------------------------------------------------------

class Converter : public MenuTest {
  protected:
    // A menu in the current format.
    static std::string Current() {
        // Gives a menu with the Modify password "Mod", two pages (the first with a password), a
        // program item and a page jump back (Argument −1).
        return Head("Mod", {"First\xFFpw", "Second"}) +
               Record("1 4 7 0 0 65 30 10 20 100 40 1 0 0 1 1", "TRIP", "Run", "C:\\PROGRAMS",
                      "date", "") +
               Record("2 5 7 0 0 0 30 10 20 100 40 -1 0 0 0 1", "LITT", "Back");
    }
    // The same model loaded from the current format, as text.
    std::string Expected() {
        // The reference is the writer's own text for the model loaded from the current format, so
        // each form below only has to load to the same model. ClearMenu then leaves the store
        // empty for the test.
        drive.Write("REF.MNU", Current());
        EXPECT_TRUE(menu::LoadMenu("C:\\REF.MNU"));
        std::string text = Formatted();
        menu::ClearMenu();
        return text;
    }
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // The search goes on past the inserted text, so text that was just put in is not matched
    // again.
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
    return s;
}

TEST_F(Converter, AcceptsOtherVersionsAndLineEnds) {
    std::string expected = Expected();
    std::string current = Current();
    // Everything after the identification line, so only the header is varied below.
    std::string body = current.substr(current.find("\r\n") + 2);
    // The accepted forms: any digits as major and minor version, trailing blanks or tabs, LF or
    // lone CR line ends, and a leading UTF-8 byte order mark.
    const std::pair<const char*, std::string> accepted[] = {
        {"older version", "Tessaron-1.05\r\n" + body},
        {"newer version", "Tessaron-12.345\r\n" + body},
        {"trailing blanks", "Tessaron-1.07 \t \r\n" + body},
        {"line feeds", Replace(current, "\r\n", "\n")},
        {"carriage returns", Replace(current, "\r\n", "\r")},
        {"byte order mark", "\xEF\xBB\xBF" + current},
        {"all at once", "\xEF\xBB\xBFTessaron-2.00\n" + Replace(body, "\r\n", "\n")},
    };
    for (const auto& [what, text] : accepted) {
        SCOPED_TRACE(what);
        drive.Write("CONV.MNU", text);
        menu::ClearMenu();
        ASSERT_TRUE(menu::LoadMenu("C:\\CONV.MNU"));
        EXPECT_EQ(Formatted(), expected);
        // A converted load does not count as a change to the menu.
        EXPECT_FALSE(menu::Model.MenuModified);
    }
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(Converter, RejectsEverythingElseAsInvalid) {
    std::string current = Current();
    std::string body = current.substr(current.find("\r\n") + 2);
    const std::pair<const char*, std::string> rejected[] = {
        {"no version", "Tessaron-\r\n" + body},
        {"no minor", "Tessaron-1\r\n" + body},
        {"letters", "Tessaron-1.0a\r\n" + body},
        {"other name", "Menu-1.07\r\n" + body},
        {"lower case", "tessaron-1.07\r\n" + body},
        {"words after", "Tessaron-1.07 beta\r\n" + body},
        {"binary", std::string("\x00\x01\x02\xFF\xFE", 5)},
        {"bad body", "Tessaron-1.05\r\n\r\n1\r\nT\r\nnot numbers\r\n"},
    };
    for (const auto& [what, text] : rejected) {
        SCOPED_TRACE(what);
        shownErrors.clear();
        drive.Write("CONV.MNU", text);
        menu::ClearMenu();
        EXPECT_FALSE(menu::LoadMenu("C:\\CONV.MNU"));
        // Each rejected load reports 106 exactly once through LoadErrorHook and keeps no items.
        EXPECT_EQ(shownErrors, std::vector<int>{106});
        EXPECT_EQ(menu::Model.ItemCount, 0);
    }

    // Called directly, the service reports the same.
    drive.Write("CONV.MNU", "Hello\r\n");
    // ConvertMenuFile returns the code itself: 106 for text it cannot read as a menu, and 3 when
    // the directory does not exist.
    int rc = menu::ConvertMenuFile("C:\\CONV.MNU");
    EXPECT_EQ(rc, 106);
    rc = menu::ConvertMenuFile("C:\\NODIR\\CONV.MNU");
    EXPECT_EQ(rc, 3);
}

} // namespace
