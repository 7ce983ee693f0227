// The phone book file: reading, sorting and writing it back.
#include "features/utilities/phone_book_file.h"
#include "features/dos_text.h"

#include <algorithm>
#include <utility>

#include "common/result.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace features {

namespace {

// The file name used when the phone-file setting is blank.
constexpr std::string_view DefaultPhoneName = "TSPHONE.TXT";
constexpr std::uint32_t MaxPhoneBytes = 1u << 20;

// A line is an entry only with no control character but tab, no DEL, at least one tab, a non-empty
// name and at most two tabs. "Ann\t123" has an empty note, while "Ann\t1\t2\t3" fails because its
// note would hold a tab.
bool ParseEntry(std::string_view line, PhoneEntry& e) {
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 32 && c != '\t') || c == '\x7F') return false;
    const std::size_t a = line.find('\t');
    if (a == std::string_view::npos) return false;
    const std::size_t b = line.find('\t', a + 1);
    e.Name = std::string(line.substr(0, a));
    // With no second tab, the count is npos, so the rest of the line becomes the number.
    e.Number = std::string(line.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
    e.Note = b == std::string_view::npos ? std::string() : std::string(line.substr(b + 1));
    return !e.Name.empty() && e.Note.find('\t') == std::string::npos;
}

// Lowers only A to Z, so sorting and finding ignore case for ASCII letters alone.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

} // namespace

PhoneBookData ParsePhoneBook(std::string_view text) {
    PhoneBookData book;
    for (std::string_view line : AllDosTextLines(text)) {
        // Blank lines are neither entries nor kept, so a save drops them.
        if (line.empty()) continue;
        PhoneEntry e;
        if (ParseEntry(line, e))
            book.Entries.push_back(std::move(e));
        else
            book.Kept.emplace_back(line);
    }
    SortPhoneBook(book);
    return book;
}

void SortPhoneBook(PhoneBookData& book) {
    // The stable sort keeps names that differ only in case in file order.
    std::stable_sort(
        book.Entries.begin(), book.Entries.end(),
        [](const PhoneEntry& a, const PhoneEntry& b) { return Lower(a.Name) < Lower(b.Name); });
}

std::string PhoneBookText(const PhoneBookData& book) {
    std::string out;
    for (const PhoneEntry& e : book.Entries)
        out += e.Name + '\t' + e.Number + '\t' + e.Note + "\r\n";
    for (const std::string& k : book.Kept)
        out += k + "\r\n";
    return out;
}

// The search runs in sorted order, so the first match comes first by name. An empty prefix matches
// entry 0, or -1 when the book is empty.
int FindPhoneEntry(const PhoneBookData& book, std::string_view prefix) {
    const std::string want = Lower(prefix);
    for (std::size_t i = 0; i < book.Entries.size(); ++i)
        if (Lower(book.Entries[i].Name).substr(0, want.size()) == want) return static_cast<int>(i);
    return -1;
}

std::string PhoneLine(const PhoneEntry& e) {
    auto column = [](std::string_view s, std::size_t w) {
        // At most w-1 characters padded to w, so a blank always separates the columns; a
        // 40-character name shows as 31 characters.
        std::string r(s.substr(0, w - 1));
        r.resize(w, ' ');
        return r;
    };
    return column(e.Name, 32) + column(e.Number, 24) + e.Note;
}

std::string PhoneField(std::string_view typed) {
    std::string r(typed);
    for (char& c : r)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = ' ';
    // Tabs became blanks before the trim, so a typed field can never add a field separator.
    return std::string(screen::TrimmedBlanks(r));
}

PathText PhoneBookPath() {
    std::string_view name = screen::TrimmedBlanks(screen::Settings.PhoneFile.view());
    if (name.empty()) name = DefaultPhoneName;
    return screen::MakeFileName(screen::ProgramDirectory(), name, "");
}

int LoadPhoneBook(PhoneBookData& book) {
    book = PhoneBookData{};
    const PathText path = PhoneBookPath();
    dos::Handle h = -1;
    const int rc = dos::Open(path.view(), dos::OpenRead, h);
    // Error 2 means no file yet, and the emptied book is returned as success.
    if (rc == 2) return result::Ok; // no file yet: an empty book
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0;
    dos::FileSize(h, size);
    // The caller reports 8 as a file too large to read; the book stays empty.
    if (size > MaxPhoneBytes) { // refused whole rather than cut and written back short
        dos::Close(h);
        return 8;
    }
    std::string data(size, '\0');
    std::uint32_t done = 0;
    // An empty file is not read and parses to an empty book.
    const int read = size > 0 ? dos::Read(h, data.data(), size, done) : result::Ok;
    dos::Close(h);
    if (read != result::Ok) return read;
    // Cut to the bytes actually read.
    data.resize(done);
    book = ParsePhoneBook(data);
    return result::Ok;
}

int SavePhoneBook(const PhoneBookData& book) {
    return dos::WriteWholeFile(PhoneBookPath().view(), PhoneBookText(book));
}

} // namespace features
