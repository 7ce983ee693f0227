// The menu file loader: the format's reading rules, the new empty menu, and
// every failure with what remains after it.
#include "menu/menu_fixture.h"

#include "common/banner.h"
#include "common/table.h"
#include "screen/paths.h"

namespace {

using namespace menutest;

class Loader : public MenuTest {};

// Checks that every page from firstUntitled through PageCount carries the default title.
void ExpectDefaultTitlesFrom(int firstUntitled) {
    for (int p = firstUntitled; p <= menu::PageCount; ++p)
        EXPECT_EQ(At(menu::Model.PageTitle, p).view(), "Untitled") << "page " << p;
}

// Checks that every page's item list is empty and the item count is zero.
void ExpectNoItems() {
    for (int p = 1; p <= menu::PageCount; ++p)
        EXPECT_EQ(At(menu::Model.PageItems, p), nullptr) << p;
    EXPECT_EQ(menu::Model.ItemCount, 0);
}

// The fields are dirtied first so the test shows that loading a missing file resets each of them.
TEST_F(Loader, MissingFileGivesANewEmptyMenu) {
    // Leftovers of an earlier menu must not survive.
    menu::Model.PageTitle[5] = "Old";
    menu::Model.PagePassword[5] = "old";
    screen::Settings.CommandAccessTable[screen::AccessModify].password.plain = "OLD";
    menu::Model.MenuModified = true;
    menu::Model.MenuFileTime = 1234;

    // A missing file is not a failure: it returns true and yields the new empty menu.
    EXPECT_TRUE(menu::LoadMenu("C:\\NONE.MNU"));
    EXPECT_EQ(menu::Model.PageTitle[1].view(), Banner);
    ExpectDefaultTitlesFrom(2);
    for (int p = 1; p <= menu::PageCount; ++p)
        EXPECT_TRUE(At(menu::Model.PagePassword, p).empty());
    EXPECT_TRUE(screen::Settings.CommandAccessTable[screen::AccessModify].password.empty());
    ExpectNoItems();
    // A new menu has file time 0, unlike a menu read from disk (see the checks after the full
    // read).
    EXPECT_EQ(menu::Model.MenuFileTime, 0u);
    EXPECT_FALSE(menu::Model.MenuModified);
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_EQ(busyDepth, 0);
    // busyDepth back at 0 shows the busy calls are balanced; this path makes exactly two.
    EXPECT_EQ(busyCalls, 2);
}

TEST_F(Loader, ReadsEveryFieldAsTheFormatSays) {
    // A 90-character label, of which 70 are kept (checked below).
    std::string label90(90, 'L');
    // Head's first argument becomes the modify password; in each title a 0xFF byte splits the
    // title from the page password. The third title has 41 characters and is cut to 40.
    std::string text =
        Head("Secret", {"Games\xFFKEY", "Tools", "A title longer than forty characters, cut"}) +
        // Numbers on one line.
        Record("1 4 7 0 15 65 30 10 20 100 40 1 1 9 3 2", "SANS", "Word~Processor", "C:\\WP",
               "wp~echo done", "pw") +
        // Spread over several lines, with tabs; -1 jumps back.
        Record("2\t5 1\r\n2 3\r\n  66 \t 12 -5 -6\r\n7 8 -1 0 0 4 0", "LITT", label90) +
        // Numbers outside a field's width keep their low bits.
        Record("1 260 -1 511 0 321 0 65537 -65535 70000 32768 65535 258 0 0 1", "GOTH", "Bits");
    drive.Write("MENU.MNU", text);
    ASSERT_TRUE(menu::LoadMenu("C:\\MENU.MNU"));

    EXPECT_EQ(screen::Settings.CommandAccessTable[screen::AccessModify].password.plain.view(),
              "Secret");
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Games");
    EXPECT_EQ(menu::Model.PagePassword[1].view(), "KEY");
    EXPECT_EQ(menu::Model.PageTitle[2].view(), "Tools");
    EXPECT_TRUE(menu::Model.PagePassword[2].empty());
    EXPECT_EQ(menu::Model.PageTitle[3].view(), "A title longer than forty characters, cu");
    ExpectDefaultTitlesFrom(4);
    ASSERT_EQ(Labels(1), (std::vector<std::string>{"Word~Processor", "Bits"}));
    ASSERT_EQ(Labels(2), (std::vector<std::string>{std::string(70, 'L')}));
    EXPECT_EQ(menu::Model.ItemCount, 3);

    // The record's numbers map in this order: page, kind, fill, line and text colours, speed key
    // (65 is 'A'), font size, X, Y, width, height, argument, protected, extra, shape (3, read as
    // ShapeShadow), align. Then come lines for the font, label, directory, command and password.
    const menu::MenuItem& a = *menu::Model.PageItems[1];
    EXPECT_EQ(a.Kind, menu::KindProgram);
    EXPECT_EQ(a.FillColour, 7);
    EXPECT_EQ(a.LineColour, 0);
    EXPECT_EQ(a.TextColour, 15);
    EXPECT_EQ(a.SpeedKey, 'A');
    EXPECT_EQ(a.FontSize, 30);
    EXPECT_EQ(a.X, 10);
    EXPECT_EQ(a.Y, 20);
    EXPECT_EQ(a.Width, 100);
    EXPECT_EQ(a.Height, 40);
    EXPECT_EQ(a.Argument, 1);
    EXPECT_EQ(a.Protected, 1);
    EXPECT_EQ(a.Extra, 9);
    EXPECT_EQ(a.Shape, menu::ShapeShadow);
    EXPECT_EQ(a.Align, 2);
    EXPECT_EQ(a.FontName.view(), "SANS");
    EXPECT_EQ(a.Directory.view(), "C:\\WP");
    EXPECT_EQ(a.Command.view(), "wp~echo done");
    EXPECT_EQ(a.Password.view(), "pw");
    EXPECT_TRUE(a.Shown);

    // Same order with the numbers spread over lines: 66 is 'B', kind 5 is a page jump, and -1
    // lands in Argument.
    const menu::MenuItem& b = *menu::Model.PageItems[2];
    EXPECT_EQ(b.Kind, menu::KindPageJump);
    EXPECT_EQ(b.SpeedKey, 'B');
    EXPECT_EQ(b.X, -5);
    EXPECT_EQ(b.Width, 7);
    EXPECT_EQ(b.Argument, -1);
    EXPECT_EQ(b.Shape, 4);

    // Item c is second on page 1 because items are appended in file order.
    const menu::MenuItem& c = *menu::Model.PageItems[1]->Next;
    // Byte fields keep the low 8 bits: 260 gives 4 and 321 gives 65. 16-bit signed fields keep the
    // low 16 bits: 70000 is 65536 + 4464, 32768 wraps to -32768 and 65535 to -1.
    EXPECT_EQ(c.Kind, 4);         // 260
    EXPECT_EQ(c.FillColour, 255); // -1
    EXPECT_EQ(c.LineColour, 255); // 511
    EXPECT_EQ(c.SpeedKey, 'A');   // 321
    EXPECT_EQ(c.X, 1);            // 65537
    EXPECT_EQ(c.Y, 1);            // -65535
    EXPECT_EQ(c.Width, 4464);     // 70000
    EXPECT_EQ(c.Height, -32768);  // 32768
    EXPECT_EQ(c.Argument, -1);    // 65535
    EXPECT_EQ(c.Protected, 2);    // 258

    EXPECT_FALSE(menu::Model.MenuModified);
    EXPECT_EQ(menu::Model.MenuFileTime, screen::FileTimeStamp("C:\\MENU.MNU"));
    EXPECT_NE(menu::Model.MenuFileTime, 0u);
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(Loader, CtrlZEndsTheFileAndATruncatedRecordReadsAsZeros) {
    std::string good = Record("1 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "A");
    // Cut inside the numbers: the rest are 0, the text lines empty.
    drive.Write("CUT.MNU", Head("", {"One"}) + good + "1 5 2\x1A" + good);
    ASSERT_TRUE(menu::LoadMenu("C:\\CUT.MNU"));
    // The cut record still becomes an item with an empty label, and the good record after the
    // Ctrl-Z is never read.
    ASSERT_EQ(Labels(1), (std::vector<std::string>{"A", ""}));
    const menu::MenuItem& cut = *menu::Model.PageItems[1]->Next;
    // From "1 5 2": page 1, kind 5, fill colour 2.
    EXPECT_EQ(cut.Kind, menu::KindPageJump);
    EXPECT_EQ(cut.FillColour, 2);
    EXPECT_EQ(cut.LineColour, 0);
    EXPECT_EQ(cut.Align, 0);
    EXPECT_TRUE(cut.FontName.empty());
    EXPECT_TRUE(cut.Shown);

    // Cut inside a text line: the line keeps what came before the Ctrl-Z.
    menu::ClearMenu();
    // The literal is split so that the 'f' is not taken into the \x1A escape.
    drive.Write("CUT.MNU", Head("", {"One"}) + "1 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\nLITT\r\nHal\x1A"
                                               "f");
    ASSERT_TRUE(menu::LoadMenu("C:\\CUT.MNU"));
    ASSERT_EQ(Labels(1), (std::vector<std::string>{"Hal"}));
    EXPECT_TRUE(menu::Model.PageItems[1]->Command.empty());
}

// A 17-character password is kept as 12, the font name is cut to 8, and words after the numbers on
// a line are ignored.
TEST_F(Loader, LinesMayEndInACarriageReturnAloneAndLongLinesAreCut) {
    // A line feed is not a line end here: only a carriage return is.
    std::string text = "Tessaron-1.07\r\nPASSWORD-TOO-LONG\r\n1 extra words\rPage\r" +
                       std::string("1 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 and more\r\n") +
                       "FONTNAMEXYZ\r\nLabel\nwith a line feed\r\n\r\n\r\n\r\n";
    drive.Write("CR.MNU", text);
    ASSERT_TRUE(menu::LoadMenu("C:\\CR.MNU"));
    EXPECT_EQ(screen::Settings.CommandAccessTable[screen::AccessModify].password.plain.view(),
              "PASSWORD-TOO");
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Page");
    // A line feed straight after a carriage return is dropped, since the label does not start with
    // one. One inside a line stays part of the text.
    ASSERT_EQ(Labels(1), (std::vector<std::string>{"Label\nwith a line feed"}));
    EXPECT_EQ(menu::Model.PageItems[1]->FontName.view(), "FONTNAME");
}

TEST_F(Loader, ItemsSpanningTheReadBufferLoadInFileOrder) {
    // Far more than one buffer of 10240 bytes, records crossing its edges.
    std::string text = Head("", {"P1", "P2", "P3"});
    // Item i goes to page 1 + i % 3, so page 1 gets items 0, 3, ..., 399 (134 of them) and pages 2
    // and 3 get 133 each. Item k on page p is item p - 1 + 3k.
    for (int i = 0; i < 400; ++i)
        text += Record(std::to_string(1 + i % 3) + " 4 7 0 0 " + std::to_string(48 + i % 10) +
                           " 30 " + std::to_string(i) + " 5 60 20 0 0 0 1 1",
                       "TRIP", "Item " + std::to_string(i), "C:\\DIR" + std::to_string(i),
                       "echo " + std::to_string(i));
    // Guards that the file really crosses several buffer edges.
    ASSERT_GT(text.size(), 3 * menu::MenuReadBufferSize);
    drive.Write("BIG.MNU", text);
    ASSERT_TRUE(menu::LoadMenu("C:\\BIG.MNU"));
    EXPECT_EQ(menu::Model.ItemCount, 400);
    for (int p = 1; p <= 3; ++p) {
        std::vector<std::string> labels = Labels(p);
        ASSERT_EQ(labels.size(), p == 1 ? 134u : 133u);
        for (std::size_t k = 0; k < labels.size(); ++k)
            EXPECT_EQ(labels[k], "Item " + std::to_string(static_cast<std::size_t>(p - 1) + 3 * k));
    }
    const menu::MenuItem* last = menu::LastItem(menu::Model.PageItems[1]);
    EXPECT_EQ(last->X, 399);
    EXPECT_EQ(last->Command.view(), "echo 399");
}

TEST_F(Loader, AnotherVersionNumberGoesToTheConverter) {
    // Same body as a 1.07 file with only the identification line changed. The load succeeds with
    // the same content and leaves the menu unmodified.
    std::string body = Head("M", {"Converted"}).substr(std::string("Tessaron-1.07\r\n").size()) +
                       Record("1 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Old item");
    drive.Write("OLD.MNU", "Tessaron-1.05\r\n" + body);
    ASSERT_TRUE(menu::LoadMenu("C:\\OLD.MNU"));
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Converted");
    EXPECT_EQ(Labels(1), (std::vector<std::string>{"Old item"}));
    EXPECT_FALSE(menu::Model.MenuModified);
    EXPECT_NE(menu::Model.MenuFileTime, 0u);
}

// --- Failures -------------------------------------------------------------------

struct FailureCase {
    const char* name;
    // The whole file content for the case.
    std::string contents;
    // The single error code the failure must show.
    int code;
};

class LoaderFailure : public MenuTest, public ::testing::WithParamInterface<FailureCase> {};

// A complete page-1 record that precedes the bad one in several cases, so the test shows that
// already-built items are freed.
const std::string GoodRecord = Record("1 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Good");

// The identification is case-sensitive, and page counts must be numbers from 0 to 40. 2147483648
// is one above the largest 32-bit int and fails, unlike the wide values kept by their low bits
// above. Page 257 fails even though its low byte would be page 1. A line end after the last record
// is a failure, unlike a record cut by Ctrl-Z.
const FailureCase failureCases[] = {
    {"EmptyFile", "", 106},
    {"OnlyCtrlZ",
     "\x1A"
     "Tessaron-1.07\r\n",
     106},
    {"ForeignFirstLine", "Hello\r\nworld\r\n", 106},
    {"IdentificationInOtherCase", "tessaron-1.07\r\n\r\n0\r\n", 106},
    {"MalformedPageCount", "Tessaron-1.07\r\n\r\nthree\r\n", 106},
    {"PageCountAbove40", Head("", std::vector<std::string>(41, "T")), 106},
    {"NegativePageCount", "Tessaron-1.07\r\n\r\n-1\r\n", 106},
    {"MalformedNumber",
     Head("", {"Kept"}) + GoodRecord + Record("1 4 7 x 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Bad"),
     106},
    {"NumberBeyond32Bits",
     Head("", {"Kept"}) + GoodRecord +
         Record("1 4 7 0 0 0 30 2147483648 2 3 4 0 0 0 0 1", "TRIP", "Bad"),
     106},
    {"SignAlone", Head("", {"Kept"}) + Record("1 4 7 - 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Bad"),
     106},
    {"ItemOnPage0",
     Head("", {"Kept"}) + GoodRecord + Record("0 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Bad"),
     106},
    {"ItemOnPage41",
     Head("", {"Kept"}) + GoodRecord + Record("41 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Bad"),
     106},
    {"PageBeyondAByte",
     Head("", {"Kept"}) + Record("257 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Bad"), 106},
    {"TrailingEmptyLine", Head("", {"Kept"}) + GoodRecord + "\r\n", 106},
};

TEST_P(LoaderFailure, FreesEveryItemAndReportsTheCode) {
    const FailureCase& c = GetParam();
    drive.Write("BAD.MNU", c.contents);
    // Set so the test can see that a failure clears it.
    menu::Model.MenuModified = true;
    EXPECT_FALSE(menu::LoadMenu("C:\\BAD.MNU"));
    EXPECT_EQ(shownErrors, std::vector<int>{c.code});
    ExpectNoItems();
    EXPECT_EQ(menu::Model.MenuFileTime, 0u);
    EXPECT_FALSE(menu::Model.MenuModified);
    EXPECT_EQ(busyDepth, 0);
    // What was read before the failure stays.
    if (c.contents.find("Kept") != std::string::npos) {
        EXPECT_EQ(menu::Model.PageTitle[1].view(), "Kept");
        ExpectDefaultTitlesFrom(2);
    }
}

// Each instance is named from its case name, so the names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bad number is the last one of the second record, after the whole header has been read.
TEST_F(Loader, FailureKeepsThePageTableReadSoFar) {
    drive.Write("HALF.MNU", Head("Mod", {"One\xFFpw1", "Two", "Three"}) + GoodRecord +
                                Record("2 4 7 0 0 0 30 1 2 3 4 0 0 0 0 x", "TRIP", "Bad"));
    EXPECT_FALSE(menu::LoadMenu("C:\\HALF.MNU"));
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "One");
    EXPECT_EQ(menu::Model.PagePassword[1].view(), "pw1");
    EXPECT_EQ(menu::Model.PageTitle[3].view(), "Three");
    ExpectDefaultTitlesFrom(4);
    EXPECT_EQ(screen::Settings.CommandAccessTable[screen::AccessModify].password.plain.view(),
              "Mod");
    ExpectNoItems();
}

TEST_F(Loader, OpenErrorsOtherThanAMissingFileStand) {
    // A missing directory: "Path does NOT exist."
    EXPECT_FALSE(menu::LoadMenu("C:\\NODIR\\TS.MNU"));
    // A directory cannot be opened as a file and is no file that exists.
    std::filesystem::create_directories(drive.Host("FOLDER.MNU"));
    // A directory is created at the host path behind drive C.
    EXPECT_FALSE(menu::LoadMenu("C:\\FOLDER.MNU"));
    // An unmapped drive.
    EXPECT_FALSE(menu::LoadMenu("Q:\\TS.MNU"));
    // Each failed open shows exactly one code, in call order.
    EXPECT_EQ(shownErrors, (std::vector<int>{3, 5, 15}));
    ExpectNoItems();
    EXPECT_EQ(menu::Model.MenuFileTime, 0u);
}

TEST_F(Loader, AReadErrorIsReported) {
    // Reading the process's own memory at offset 0 fails with an input/output error.
    dos::MapDrive('M', "/proc/self");
    EXPECT_FALSE(menu::LoadMenu("M:\\MEM"));
    ASSERT_EQ(shownErrors.size(), 1u);
    // The read error must give its own non-zero code, not the 106 that malformed contents give.
    EXPECT_NE(shownErrors[0], 0);
    EXPECT_NE(shownErrors[0], 106);
    ExpectNoItems();
    EXPECT_EQ(menu::Model.MenuFileTime, 0u);
}

} // namespace
