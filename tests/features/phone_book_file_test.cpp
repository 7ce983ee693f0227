// The phone book file: entries read and sorted, bad lines kept, the file
// written back byte for byte.
#include "service_screen.h"

#include <filesystem>
#include <fstream>

#include "features/utilities/phone_book_file.h"
#include "screen/settings.h"

using namespace svctest;

namespace {

class PhoneBookFile : public ServiceScreen {};

const std::string Sample = "Smith, John\t555-1234\toffice\r\n"
                           "abbot, anne\t(01) 234\t\r\n"
                           "no tab here\r\n"
                           "\x01\x02junk\r\n"
                           "Brown\t+44 20 7946 0000\n"
                           "\r\n"
                           "Cut\t12";

const std::string Written = "abbot, anne\t(01) 234\t\r\n"
                            "Brown\t+44 20 7946 0000\t\r\n"
                            "Cut\t12\t\r\n"
                            "Smith, John\t555-1234\toffice\r\n"
                            "no tab here\r\n"
                            "\x01\x02junk\r\n";

} // namespace

TEST(PhoneBookText, ReadsSortsAndKeepsBadLines) {
    const features::PhoneBookData book = features::ParsePhoneBook(Sample);
    ASSERT_EQ(book.Entries.size(), 4u);
    EXPECT_EQ(book.Entries[0].Name, "abbot, anne");
    EXPECT_EQ(book.Entries[3].Number, "555-1234");
    EXPECT_EQ(book.Entries[3].Note, "office");
    EXPECT_EQ(book.Kept.size(), 2u);
    EXPECT_EQ(features::PhoneBookText(book), Written);
    // Read again, written again: the same bytes.
    EXPECT_EQ(features::PhoneBookText(features::ParsePhoneBook(Written)), Written);
}

TEST_F(PhoneBookFile, SavedByteForByteAndLoadedBack) {
    Start();
    screen::Settings.PhoneFile = "PHONES.TXT";
    features::PhoneBookData book;
    ASSERT_EQ(features::LoadPhoneBook(book), 0); // no file yet: empty
    EXPECT_TRUE(book.Entries.empty());
    book = features::ParsePhoneBook(Sample);
    book.Entries.push_back({"Adams", "9,0123", "home"});
    features::SortPhoneBook(book);
    ASSERT_EQ(features::SavePhoneBook(book), 0);
    std::ifstream in(drive.Host("MENU/PHONES.TXT"), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Sorted in among the others, letter case aside.
    EXPECT_EQ(bytes, "abbot, anne\t(01) 234\t\r\nAdams\t9,0123\thome\r\n" +
                         Written.substr(Written.find("Brown")));
    features::PhoneBookData again;
    ASSERT_EQ(features::LoadPhoneBook(again), 0);
    EXPECT_EQ(features::PhoneBookText(again), bytes);
}

// Finding by the first letters typed, letter case aside.
TEST(PhoneBookText, FindsTheFirstEntryByItsFirstLetters) {
    const features::PhoneBookData book = features::ParsePhoneBook(Sample);
    struct Case {
        const char* prefix;
        int at;
    };
    const Case cases[] = {
        {"a", 0}, {"B", 1}, {"bro", 1}, {"brx", -1}, {"SMITH, J", 3}, {"z", -1}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(features::FindPhoneEntry(book, c.prefix), c.at) << c.prefix;
}

// A field as typed loses its tabs and control characters (they would split
// or spoil the line) and the blanks round it; the list's line has columns.
TEST(PhoneBookText, FieldsAreMadeFitForTheFile) {
    EXPECT_EQ(features::PhoneField("  Smith\tJohn\x01 "), "Smith John");
    EXPECT_EQ(features::PhoneField("\x7F"), "");
    const std::string line = features::PhoneLine({"Smith", "555", "note"});
    EXPECT_EQ(line, "Smith" + std::string(27, ' ') + "555" + std::string(21, ' ') + "note");
    // An overlong name keeps a blank before the number.
    EXPECT_EQ(features::PhoneLine({std::string(40, 'n'), "1", ""}).substr(30, 4), "n 1 ");
}

// A Ctrl-Z inside the file (binary junk) ends nothing: the entries after it
// are read and its line is kept; Ctrl-Zs at the very end are dropped.
TEST(PhoneBookText, ReadsPastAControlZ) {
    const features::PhoneBookData book =
        features::ParsePhoneBook("Bell\t2\t\r\n\x1Ajunk\r\nAbel\t1\tx\r\n\x1A\x1A");
    EXPECT_EQ(features::PhoneBookText(book), "Abel\t1\tx\r\nBell\t2\t\r\n\x1Ajunk\r\n");
}
