#include "screen/paths.h"
#include "common/session.h"

#include <string>

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"

namespace screen {

namespace {

// Where the directory part of a DOS path ends: after its last "\" or ":".
std::size_t DirectoryEnd(std::string_view path) {
    auto pos = path.find_last_of("\\:");
    return pos == std::string_view::npos ? 0 : pos + 1;
}

char DriveOf(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        char c = path[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return c;
    }
    return 0;
}

} // namespace

LineText UpperCase(std::string_view text) {
    LineText out = text;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    return out;
}

std::string_view TrimmedBlanks(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool ReplaceMacro(LineText& line, std::string_view macro, std::string_view value) {
    LineText wanted = UpperCase(macro);
    if (wanted.empty()) return false;
    bool replaced = false;
    std::size_t from = 0;
    for (;;) {
        LineText upper = UpperCase(line);
        auto pos = upper.view().find(wanted.view(), from);
        if (pos == std::string_view::npos) break;
        line.erase(pos, wanted.size());
        line.insert(pos, value);
        replaced = true;
        // Go on where an occurrence could first end past the inserted value:
        // one lying wholly inside the value is never found again, so a value
        // that holds the macro cannot make the replacing go on for ever.
        std::size_t end = pos + value.size() < line.size() ? pos + value.size() : line.size();
        from = end + 1 > wanted.size() ? end + 1 - wanted.size() : 0;
    }
    return replaced;
}

void FlushKeyboard() {
    while (bios::KeyAvailable())
        bios::TakeKey();
}

std::uint32_t FileTimeStamp(std::string_view name) {
    PathText path = name;
    dos::Handle h = -1;
    if (dos::Open(path, dos::OpenRead, h) != result::Ok) return 0;
    std::uint32_t packed = 0;
    if (dos::GetFileTime(h, packed) != result::Ok) packed = 0;
    dos::Close(h);
    return packed;
}

PathText FileNameOf(std::string_view path) {
    PathText p = path;
    return PathText(p.view().substr(DirectoryEnd(p)));
}

PathText JoinPath(std::string_view dir, std::string_view name) {
    PathText d = dir;
    PathText n = name;
    if (d.empty()) return n;
    if (d.back() != '\\') d += '\\';
    d += n.view();
    return d;
}

void SplitDirectory(std::string_view path, PathText& dir, PathText& name) {
    PathText p = path;
    if (p.empty()) {
        dir = "\\";
        name.clear();
        return;
    }
    // A path that can be made the current directory names a directory. The
    // current directory of the current drive is put back afterwards, and so
    // is that of a drive the path names, which DOS would leave changed.
    PathText saved, savedOther;
    bool haveSaved = dos::GetCurrentDir(0, saved) == result::Ok;
    char other = DriveOf(p);
    bool haveOther = other != 0 && other != dos::CurrentDrive() &&
                     dos::GetCurrentDir(other, savedOther) == result::Ok;
    if (dos::ChangeDir(p) == result::Ok && p.back() != '\\') p += '\\';
    if (haveOther) dos::ChangeDir(savedOther);
    if (haveSaved) dos::ChangeDir(saved);

    std::size_t cut = DirectoryEnd(p);
    dir = p.view().substr(0, cut);
    name = p.view().substr(cut);
    if (dir.size() > 3 && dir.back() == '\\') dir.erase(dir.size() - 1, 1);
}

PathText MakeFileName(std::string_view defaultDir, std::string_view name,
                      std::string_view forcedExt) {
    PathText n = UpperCase(PathText(name).view());
    std::size_t cut = DirectoryEnd(n);
    PathText dir = n.view().substr(0, cut);
    std::string_view rest = n.view().substr(cut);
    auto dot = rest.rfind('.');
    std::string_view base = rest.substr(0, dot);
    PathText ext = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
    if (dir.empty()) dir = defaultDir;
    if (!forcedExt.empty()) ext = forcedExt;
    PathText file = base;
    file += ext.view();
    return JoinPath(dir, file);
}

bool FileExists(std::string_view name) {
    PathText path = name;
    if (path.empty()) return false;
    dos::Handle h = -1;
    if (dos::Open(path, dos::OpenRead, h) != result::Ok) return false;
    dos::Close(h);
    return true;
}

void DeleteFileIfPresent(std::string_view name) {
    if (FileExists(name)) dos::Erase(PathText(name));
}

Text<26> AvailableDrives() {
    Text<26> drives;
    PathText saved;
    bool haveSaved = dos::GetCurrentDir(0, saved) == result::Ok;
    // Equipment word bit 0: floppies exist; bits 6-7: their number less one.
    std::uint16_t equipment = bios::EquipmentWord();
    int floppies = (equipment & 0x0001) ? ((equipment >> 6) & 0x03) + 1 : 0;
    if (floppies >= 2)
        drives = "AB";
    else if (floppies == 1)
        drives = "A";
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const char select[] = {letter, ':'};
        if (dos::ChangeDir(std::string_view(select, 2)) == result::Ok) drives += letter;
    }
    if (haveSaved) dos::ChangeDir(saved);
    return drives;
}

PathText ProgramDirectory() {
    PathText dir = dos::GetEnv("TESSARON").view();
    if (dir.empty()) dir = session::State.StartDirectory;
    return dir;
}

Text<12> ScrambleText(std::string_view text, bool encode) {
    Text<12> out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned c = static_cast<unsigned char>(out[i]);
        unsigned position = static_cast<unsigned>(i + 1);
        // Decoding works in 16 bits: (c - i) wraps around and is shifted
        // right as an unsigned word before the low byte is kept.
        unsigned code = encode ? 2 * c + position : static_cast<std::uint16_t>(c - position) >> 1;
        out[i] = static_cast<char>(code & 0xFF);
    }
    return out;
}

} // namespace screen
