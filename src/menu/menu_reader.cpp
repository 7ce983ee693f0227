/*
 * Reads the body of a menu file through the MenuReader buffer. Fill refills the buffer from the
 * DOS handle, and Peek looks at the waiting byte without taking it. ReadText, SkipLine and
 * ReadNumber take bytes by advancing pos. ReadMenuBody uses them in file order: the Modify
 * password line, the page count and page lines, then item records until the data ends. OpenReader
 * must come first to reset the state; the first error stays in the reader, and CloseReader
 * releases the handle.
 */
#include "menu/menu_reader.h"

#include <limits>

#include "common/table.h"
#include "menu/item_store.h"
#include "screen/settings.h"

namespace menu::detail {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char CtrlZ = '\x1A';
constexpr char PasswordMark = '\xFF'; // separates a page's title from its password
constexpr std::size_t PageLineLength = 80;
constexpr std::size_t MaxTokenLength = 32;

// Makes sure a byte is waiting in the buffer; false at the physical end of
// the file or after an error.
bool Fill(MenuReader& r) {
    // Bytes still waiting are used before any new read is made.
    if (r.pos < r.len) return true;
    if (r.physicalEnd || r.error != result::Ok) return false;
    std::uint32_t done = 0;
    int rc =
        dos::Read(r.handle, r.buffer.data(), static_cast<std::uint32_t>(r.buffer.size()), done);
    // pos and len are cleared before the result is checked, so a failed or empty read leaves no
    // stale bytes to be peeked again.
    r.pos = 0;
    r.len = 0;
    if (rc != result::Ok) {
        r.error = rc;
        return false;
    }
    if (done == 0) {
        // Remembered so that later calls return at once instead of reading again.
        r.physicalEnd = true;
        return false;
    }
    r.len = done;
    return true;
}

// The waiting byte, or -1 at the end of the data (end of file, Ctrl-Z, error).
int Peek(MenuReader& r) {
    if (!Fill(r)) return -1;
    char c = r.buffer[r.pos];
    // Ctrl-Z is never consumed, so every later Peek and AtEnd keeps seeing the end of the data.
    if (c == CtrlZ) return -1;
    return static_cast<unsigned char>(c);
}

bool IsLineEnd(const MenuReader& r, int c) {
    // In loose mode a lone line feed ends a line; in strict mode it is ordinary text.
    return c == CarriageReturn || (r.looseLineEnds && c == LineFeed);
}

// Converts a token: an optional sign and decimal digits, within 32 bits.
bool ParseInteger(std::string_view token, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    // A sign is taken only as the first character; a token that is only a sign is refused just
    // below.
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i == token.size()) return false;
    std::int64_t v = 0;
    for (; i < token.size(); ++i) {
        char c = token[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // One above the int32 maximum is let through so that the minimum can be read:
        // "-2147483648" passes and is negated to -2147483648, while "2147483648" passes here and
        // is refused after the sign is applied.
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// The low 8 and 16 bits of a number read from the file.
std::uint8_t LowByte(std::int32_t v) {
    // Keeps the low 8 bits, so 300 becomes 44 and -1 becomes 255.
    return static_cast<std::uint8_t>(v);
}
std::int16_t LowWord(std::int32_t v) {
    // Keeps the low 16 bits as signed, so 70000 becomes 4464 and 65535 becomes -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

// Reads one item record into item; answers the page number it names.
std::int32_t ReadItem(MenuReader& r, MenuItem& item) {
    // The sixteen numbers come in the order AppendItem writes them; after an error every later
    // field reads as 0.
    std::int32_t page = ReadNumber(r);
    item.Kind = LowByte(ReadNumber(r));
    item.FillColour = LowByte(ReadNumber(r));
    item.LineColour = LowByte(ReadNumber(r));
    item.TextColour = LowByte(ReadNumber(r));
    item.SpeedKey = LowByte(ReadNumber(r));
    item.FontSize = LowByte(ReadNumber(r));
    item.X = LowWord(ReadNumber(r));
    item.Y = LowWord(ReadNumber(r));
    item.Width = LowWord(ReadNumber(r));
    item.Height = LowWord(ReadNumber(r));
    item.Argument = LowWord(ReadNumber(r));
    item.Protected = LowByte(ReadNumber(r));
    item.Extra = LowByte(ReadNumber(r));
    item.Shape = LowByte(ReadNumber(r));
    item.Align = LowByte(ReadNumber(r));
    // Drops whatever follows the sixteenth number on its line, so the text fields start on the
    // next line.
    SkipLine(r);
    ReadLine(r, item.FontName);
    ReadLine(r, item.Label);
    ReadLine(r, item.Directory);
    ReadLine(r, item.Command);
    ReadLine(r, item.Password);
    return page;
}

} // namespace

int OpenReader(MenuReader& r, std::string_view fileName, bool looseLineEnds) {
    // Every field is reset, so one reader can be opened again for another file.
    r.looseLineEnds = looseLineEnds;
    r.error = result::Ok;
    r.physicalEnd = false;
    r.pos = 0;
    r.len = 0;
    r.handle = -1;
    return dos::Open(fileName, dos::OpenRead, r.handle);
}

int CloseReader(MenuReader& r) {
    int rc = dos::Close(r.handle);
    r.handle = -1;
    return rc;
}

bool AtEnd(MenuReader& r) {
    return Peek(r) < 0;
}

void ReadText(MenuReader& r, char* out, std::size_t max, std::size_t& length) {
    length = 0;
    while (length < max) {
        int c = Peek(r);
        if (c < 0 || IsLineEnd(r, c)) break;
        out[length++] = static_cast<char>(c);
        // The byte is passed only after it is stored, which leaves the line end waiting for
        // SkipLine.
        ++r.pos;
    }
}

void SkipLine(MenuReader& r) {
    for (;;) {
        int c = Peek(r);
        if (c < 0) return;
        ++r.pos;
        if (c == CarriageReturn) {
            // Only the one line feed right after the carriage return belongs to this line end.
            if (Peek(r) == LineFeed) ++r.pos;
            return;
        }
        // In strict mode a lone line feed is consumed as text and the search for a carriage return
        // goes on.
        if (c == LineFeed && r.looseLineEnds) return;
    }
}

std::int32_t ReadNumber(MenuReader& r) {
    int c = Peek(r);
    // Every control byte and blank, line ends included, counts as leading space.
    while (c >= 0 && c <= ' ') {
        ++r.pos;
        c = Peek(r);
    }
    if (c < 0) return 0;
    char token[MaxTokenLength];
    std::size_t length = 0;
    while (c > ' ') {
        // Characters past the 32nd are still consumed but are not kept.
        if (length < MaxTokenLength) token[length++] = static_cast<char>(c);
        ++r.pos;
        c = Peek(r);
    }
    std::int32_t value = 0;
    if (!ParseInteger(std::string_view(token, length), value)) {
        // An earlier error is kept in preference to this one.
        if (r.error == result::Ok) r.error = result::InvalidFormat;
        return 0;
    }
    return value;
}

int ReadMenuBody(MenuReader& r) {
    PasswordText modifyPassword;
    ReadLine(r, modifyPassword);
    auto& modify = screen::Settings.CommandAccessTable[screen::AccessModify].password;
    modify.clear();
    modify.plain = modifyPassword;

    std::int32_t pages = ReadNumber(r);
    SkipLine(r);
    if (r.error != result::Ok) return r.error;
    // The store has no page 0 and none above 40.
    if (pages < 0 || pages > PageCount) return result::InvalidFormat;
    // Only pages 1 to pages get a title from the file; higher pages keep what they had.
    for (int page = 1; page <= pages; ++page) {
        Text<PageLineLength> line;
        ReadLine(r, line);
        std::string_view text = line.view();
        // The title ends at the first FFh, and everything after it is the page password.
        std::size_t mark = text.find(PasswordMark);
        if (mark == std::string_view::npos) {
            At(Model.PageTitle, page) = text;
        } else {
            At(Model.PageTitle, page) = text.substr(0, mark);
            At(Model.PagePassword, page) = text.substr(mark + 1);
        }
    }
    int rc = r.error;

    // The last item of each page, so that appending does not walk the list.
    std::array<MenuItem*, PageCount + 1> last{};
    for (int page = 1; page <= PageCount; ++page)
        At(last, page) = LastItem(At(Model.PageItems, page));
    while (rc == result::Ok && !AtEnd(r)) {
        MenuItem* item = nullptr;
        if (!NewItem(item)) {
            rc = result::OutOfMemory;
            break;
        }
        std::int32_t page = ReadItem(r, *item);
        item->Shown = true;
        // An item with a read error is still linked if its page is valid, and the loop then stops
        // at its next test.
        rc = r.error;
        if (page < 1 || page > PageCount) {
            // A record in no list: disposing of it only frees it.
            DisposeItem(0, item);
            if (rc == result::Ok) rc = result::InvalidFormat;
            break;
        }
        // Linked after the page's current last item, which the next line then replaces with this
        // one.
        LinkItem(At(Model.PageItems, page), item, At(last, page), nullptr);
        At(last, page) = item;
    }
    return rc;
}

} // namespace menu::detail
