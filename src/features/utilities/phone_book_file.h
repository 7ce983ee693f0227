// The phone book file (PHONEFILE=; "TSPHONE.TXT" in the program directory
// when the setting is empty): a DOS text file of one entry a line, the name,
// the number and the note separated by tabs,
//
//   Smith, John<TAB>555-1234<TAB>office
//
// Entries are written sorted by name (letter case aside). Lines that are no
// entry (no tab, control characters, binary junk) are kept as they were and
// written back after the entries, so that nothing the user did not delete is
// lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace features {

struct PhoneEntry {
    std::string Name;
    std::string Number;
    std::string Note;
};

struct PhoneBookData {
    std::vector<PhoneEntry> Entries; // sorted by name
    std::vector<std::string> Kept;   // lines that are no entry, as read
};

PhoneBookData ParsePhoneBook(std::string_view text);
std::string PhoneBookText(const PhoneBookData& book);
void SortPhoneBook(PhoneBookData& book);

// The first entry whose name begins with prefix (letter case aside); -1
// when none does.
int FindPhoneEntry(const PhoneBookData& book, std::string_view prefix);

// An entry as one line of the list and of the printed book: the name in 32
// columns, the number in 24, the note.
std::string PhoneLine(const PhoneEntry& e);

// An entry's field as typed made fit for the file: tabs and control
// characters become blanks, blanks round it go.
std::string PhoneField(std::string_view typed);

PathText PhoneBookPath();
// 0 or the DOS error; a missing file is an empty book (0).
int LoadPhoneBook(PhoneBookData& book);
// Writes the whole book in one step (dos::WriteWholeFile); 0 or the error.
int SavePhoneBook(const PhoneBookData& book);

} // namespace features
