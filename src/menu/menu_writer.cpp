#include "menu/menu_writer.h"

#include <charconv>
#include <new>

#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace menu {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr char PasswordMark = '\xFF';

void AppendNumber(std::string& out, int value) {
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// A text as one line: a carriage return would end the line early and a
// Ctrl-Z the file, so both become blanks; so does the password mark in a
// page title.
void AppendLine(std::string& out, std::string_view text, bool isTitle = false) {
    for (char c : text) {
        if (c == '\r' || c == '\x1A' || (isTitle && c == PasswordMark)) c = ' ';
        out += c;
    }
}

void AppendItem(std::string& out, int page, const MenuItem& item) {
    const int numbers[] = {
        page,          item.Kind,     item.FillColour, item.LineColour, item.TextColour,
        item.SpeedKey, item.FontSize, item.X,          item.Y,          item.Width,
        item.Height,   item.Argument, item.Protected,  item.Extra,      item.Shape,
        item.Align};
    bool first = true;
    for (int n : numbers) {
        if (!first) out += ' ';
        first = false;
        AppendNumber(out, n);
    }
    out += LineEnd;
    for (std::string_view text : {item.FontName.view(), item.Label.view(), item.Directory.view(),
                                  item.Command.view(), item.Password.view()}) {
        AppendLine(out, text);
        out += LineEnd;
    }
}

// Where the menu file's directory ends: after its last "\" or ":".
std::size_t DirectoryLength(std::string_view path) {
    std::size_t cut = path.find_last_of("\\:");
    return cut == std::string_view::npos ? 0 : cut + 1;
}

// A name for the temporary file beside the menu file that names no existing
// file: "TS" and six hexadecimal digits with the extension "$$$", shortened
// when the directory leaves less room in a path of 79 characters. The result
// code: 0, or the error that looking into the directory gave (3, 15 ...).
int TemporaryName(std::string_view fileName, PathText& temp) {
    static std::uint32_t counter = 0;
    std::size_t dirLength = DirectoryLength(fileName);
    std::size_t room = PathText::Capacity - dirLength;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::uint32_t seed =
            static_cast<std::uint32_t>(sysclock::NowMs()) * 2654435761u + (++counter) * 40503u;
        char hex[8];
        for (char& h : hex) {
            h = "0123456789ABCDEF"[seed & 15];
            seed = seed >> 4 | seed << 28;
        }
        Text<12> name;
        if (room >= 12) {
            name = "TS";
            name += std::string_view(hex, 6);
            name += ".$$$";
        } else if (room >= 5) {
            name = std::string_view(hex, room - 4);
            name += ".$$$";
        } else {
            name = std::string_view(hex, room);
        }
        temp = fileName.substr(0, dirLength);
        temp += name.view();
        std::uint8_t attr = 0;
        int rc = dos::GetAttr(temp, attr);
        if (rc == result::FileNotFound) return result::Ok;
        if (rc != result::Ok) return rc;
    }
    return result::AccessDenied; // every name tried is taken
}

} // namespace

void FormatMenu(std::string& out) {
    out += IdentificationLine;
    out += LineEnd;
    AppendLine(out, screen::CommandAccessTable[screen::AccessModify].password.plain.view());
    out += LineEnd;
    AppendNumber(out, PageCount);
    out += LineEnd;
    for (int page = 1; page <= PageCount; ++page) {
        AppendLine(out, Model.PageTitle[page].view(), true);
        if (!Model.PagePassword[page].empty()) {
            out += PasswordMark;
            AppendLine(out, Model.PagePassword[page].view());
        }
        out += LineEnd;
    }
    for (int page = 1; page <= PageCount; ++page)
        for (const MenuItem* item = Model.PageItems[page]; item != nullptr; item = item->Next)
            AppendItem(out, page, *item);
}

int SaveMenuFile(std::string_view fileName) {
    PathText name = fileName;
    if (name.empty()) return result::NoFileName;

    std::string text;
    try {
        text.reserve(256 + static_cast<std::size_t>(Model.ItemCount) * 160);
        FormatMenu(text);
    } catch (const std::bad_alloc&) {
        return result::OutOfMemory;
    }

    // Replacing the file must not get round its read-only attribute.
    std::uint8_t attr = 0;
    if (dos::GetAttr(name, attr) == result::Ok &&
        (attr & (dos::AttrReadOnly | dos::AttrDirectory)) != 0)
        return result::AccessDenied;

    PathText temp;
    int rc = TemporaryName(name, temp);
    if (rc != result::Ok) return rc;
    rc = dos::WriteWholeFile(temp, text);
    if (rc == result::Ok) rc = dos::Replace(temp, name);
    if (rc != result::Ok) {
        dos::Erase(temp);
        return rc;
    }
    Model.MenuModified = false;
    Model.MenuFileTime = screen::FileTimeStamp(name);
    return result::Ok;
}

} // namespace menu
