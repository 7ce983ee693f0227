// Reading menu files of other versions and of hosts that end lines
// differently (a menu edited with a Unix editor loses its carriage returns).
#include "menu/menu_reader.h"

namespace menu {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view IdentificationPrefix = "Tessaron-";
constexpr std::size_t IdentificationLength = 80;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "Tessaron-" + digits + "." + digits, then only blanks and tabs.
bool AcceptedIdentification(std::string_view line) {
    if (line.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        line.remove_prefix(ByteOrderMark.size());
    if (line.substr(0, IdentificationPrefix.size()) != IdentificationPrefix) return false;
    line.remove_prefix(IdentificationPrefix.size());
    std::size_t i = 0;
    std::size_t major = 0;
    while (i < line.size() && IsDigit(line[i]))
        ++i, ++major;
    if (major == 0 || i == line.size() || line[i] != '.') return false;
    ++i;
    std::size_t minor = 0;
    while (i < line.size() && IsDigit(line[i]))
        ++i, ++minor;
    if (minor == 0) return false;
    for (; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') return false;
    return true;
}

} // namespace

int ConvertMenuFile(std::string_view fileName) {
    ResetPageTable();
    detail::MenuReader reader;
    int rc = detail::OpenReader(reader, fileName, true);
    if (rc != result::Ok) return rc;
    Text<IdentificationLength> first;
    detail::ReadLine(reader, first);
    rc = reader.error;
    if (rc == result::Ok && !AcceptedIdentification(first.view())) rc = result::InvalidFormat;
    if (rc == result::Ok) rc = detail::ReadMenuBody(reader);
    int closed = detail::CloseReader(reader);
    if (rc == result::Ok) rc = closed;
    return rc;
}

} // namespace menu
