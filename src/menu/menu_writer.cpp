/*
 * Turns the current menu model into the text of a menu file and writes it out. FormatMenu builds
 * the whole file in one string, in the same field order that ReadMenuBody and ReadItem read back.
 * SaveMenuFile reserves space, formats and passes the text to dos::WriteWholeFile. Only when the
 * write succeeds does it mark the model saved and record the new file's time and version.
 */
#include "menu/menu_writer.h"

#include <charconv>
#include <new>

#include "common/table.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace menu {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr char PasswordMark = '\xFF';

void AppendNumber(std::string& out, int value) {
    // Twelve characters hold any int, for example the 11 characters of -2147483648.
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// A text as one line: a carriage return would end the line early and a
// Ctrl-Z the file, so both become blanks; so does the password mark in a
// page title.
void AppendLine(std::string& out, std::string_view text, bool isTitle = false) {
    for (char c : text) {
        // The mark is blanked only in titles, because the reader splits a page line at its first
        // FFh; a password comes after that mark, so an FFh in it stays.
        if (c == '\r' || c == '\x1A' || (isTitle && c == PasswordMark)) c = ' ';
        out += c;
    }
}

void AppendItem(std::string& out, int page, const MenuItem& item) {
    // These are the sixteen numbers that ReadItem reads back, in the same order.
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

} // namespace

void FormatMenu(std::string& out) {
    out += IdentificationLine;
    out += LineEnd;
    AppendLine(out,
               screen::Settings.CommandAccessTable[screen::AccessModify].password.plain.view());
    out += LineEnd;
    // The full PageCount is always written, so a line follows for every page, even one with an
    // empty title.
    AppendNumber(out, PageCount);
    out += LineEnd;
    for (int page = 1; page <= PageCount; ++page) {
        AppendLine(out, At(Model.PageTitle, page).view(), true);
        if (!At(Model.PagePassword, page).empty()) {
            // The mark is written only when a password exists, so a page without one is a bare
            // title line.
            out += PasswordMark;
            AppendLine(out, At(Model.PagePassword, page).view());
        }
        out += LineEnd;
    }
    for (int page = 1; page <= PageCount; ++page)
        for (const MenuItem* item = At(Model.PageItems, page); item != nullptr; item = item->Next)
            AppendItem(out, page, *item);
}

int SaveMenuFile(std::string_view fileName) {
    PathText name = fileName;
    if (name.empty()) return result::NoFileName;

    std::string text;
    try {
        // A rough size guess, so that the string seldom grows while formatting; running out of
        // memory here or in FormatMenu gives OutOfMemory.
        text.reserve(256 + static_cast<std::size_t>(Model.ItemCount) * 160);
        FormatMenu(text);
    } catch (const std::bad_alloc&) {
        return result::OutOfMemory;
    }

    // A read-only menu file is refused, and a failed save leaves the file as it was.
    int rc = dos::WriteWholeFile(name, text);
    if (rc != result::Ok) return rc;
    Model.MenuModified = false;
    Model.MenuFileTime = screen::FileTimeStamp(name);
    Model.MenuFileVersion = dos::FileVersion(name);
    return result::Ok;
}

} // namespace menu
