/*
 * Checks DOS file names and does the file manager's copy, move and delete on files through the dos
 * layer, with the manager's state kept in the global Files. CopyFile writes into a free temporary
 * name in the target's directory and polls Files.CopyPoll between blocks. Only when every block is
 * written does the temporary take the target's place. Files.CopyTemp names that temporary while a
 * copy runs, and Files.CopiedBytes holds the size of the last finished copy. MoveFile renames
 * within one drive; across drives it runs CopyFile and then DeleteFile. The attribute tests all
 * rest on dos::GetAttr and treat a failed call as the path not existing.
 */
#include "features/files/file_ops.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/result.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"

namespace features {

// The one shared state record. ResetFiles restores every field to its default, which includes a
// null CopyPoll and a CopyBlock of 8 MiB.
FilesState Files;

void ResetFiles() {
    Files = FilesState{};
}

namespace {

// ValidDosName compares the upper-cased base name against these, so "nul.txt" or "Com1" is refused
// whatever its extension.
constexpr std::array<std::string_view, 13> DeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1",   "COM2",   "COM3",
    "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$", "CONFIG$"};

bool NameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 128) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// The directory part of a full path ("C:\A\B.TXT" gives "C:\A").
PathText DirectoryOf(std::string_view path) {
    PathText dir, name;
    screen::SplitDirectory(path, dir, name);
    return dir;
}

// A temporary name in dir for a copy of this run: TSCnnnnn.$$$.
PathText TemporaryName(std::string_view dir) {
    // counter lives across calls, so each copy tries new numbers first, and the modulo wraps it to
    // TSC00000 after 99999. A name is free when GetAttr fails on it. After 1000 names that are
    // taken, the fixed fallback is returned even if it exists.
    static unsigned counter = 0;
    for (int tries = 0; tries < 1000; ++tries) {
        char name[16];
        std::snprintf(name, sizeof name, "TSC%05u.$$$", (counter++) % 100000u);
        PathText p = screen::JoinPath(dir, name);
        std::uint8_t attr = 0;
        if (dos::GetAttr(p.view(), attr) != result::Ok) return p;
    }
    return screen::JoinPath(dir, "TSCOPY.$$$");
}

} // namespace

bool ValidDosName(std::string_view name) {
    // Only the first dot splits the name, so "A.B.C" has the extension "B.C", which then fails on
    // its dot. For example, "README.TXT" gives a 6-character base and a 3-character extension and
    // passes, while "FILE." fails because its extension is empty.
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (char c : base)
        if (!NameCharacter(c)) return false;
    for (char c : ext)
        if (!NameCharacter(c)) return false;
    const auto upper = screen::UpperCase(base);
    for (std::string_view d : DeviceNames)
        if (upper.view() == d) return false;
    return true;
}

bool IsFile(std::string_view path) {
    std::uint8_t attr = 0;
    return dos::GetAttr(path, attr) == result::Ok && (attr & dos::AttrDirectory) == 0;
}

bool IsDirectory(std::string_view path) {
    std::uint8_t attr = 0;
    return dos::GetAttr(path, attr) == result::Ok && (attr & dos::AttrDirectory) != 0;
}

// A read-only file is not replaced by a copy or a move, as DOS does not
// open it for writing.
bool IsReadOnlyFile(std::string_view path) {
    std::uint8_t attr = 0;
    return dos::GetAttr(path, attr) == result::Ok && (attr & dos::AttrReadOnly) != 0 &&
           (attr & dos::AttrDirectory) == 0;
}

bool DirectoryEmpty(std::string_view path) {
    dos::SearchRec rec;
    const PathText pattern = screen::JoinPath(path, "*.*");
    int rc = dos::FindFirst(pattern.view(), dos::AttrAnyFile, rec);
    while (rc == result::Ok) {
        if (rec.name != "." && rec.name != "..") {
            dos::FindClose(rec);
            return false;
        }
        rc = dos::FindNext(rec);
    }
    return true;
}

int CopyFile(std::string_view from, std::string_view to) {
    // Reset first, so a copy that fails or is stopped leaves 0 here.
    Files.CopiedBytes = 0;
    std::uint8_t attr = 0;
    int rc = dos::GetAttr(from, attr);
    if (rc != result::Ok) return rc;
    // A read-only target is refused before anything is opened or created, so no temporary exists
    // for that case.
    if ((attr & dos::AttrDirectory) != 0 || IsReadOnlyFile(to)) return result::AccessDenied;
    dos::Handle in = -1;
    if ((rc = dos::Open(from, dos::OpenRead, in)) != result::Ok) return rc;
    std::uint32_t size = 0, stamp = 0;
    dos::FileSize(in, size);
    dos::GetFileTime(in, stamp);

    const PathText temp = TemporaryName(DirectoryOf(to).view());
    dos::Handle out = -1;
    if ((rc = dos::Create(temp.view(), out)) != result::Ok) {
        dos::Close(in);
        return rc;
    }
    Files.CopyTemp = temp;
    // At least 512 bytes go per block, so a CopyBlock of 0 cannot stall the loop. Example: a 20
    // MiB file with the default block polls before each of four CopyData calls, which return 8, 8,
    // 4 MiB and finally 0.
    const std::uint32_t block = std::max<std::uint32_t>(Files.CopyBlock, 512);
    std::uint64_t done = 0;
    while (rc == result::Ok) {
        if (Files.CopyPoll != nullptr && Files.CopyPoll(done, size)) {
            rc = result::Cancelled;
            break;
        }
        std::uint32_t got = 0;
        if ((rc = dos::CopyData(in, out, block, got)) != result::Ok || got == 0) break;
        done += got;
    }
    dos::Close(in);
    // The time stamp is set on the still-open handle. The close result counts only when nothing
    // failed before it, so the first error is the one returned.
    if (rc == result::Ok) rc = dos::SetFileTime(out, stamp);
    const int closed = dos::Close(out);
    if (rc == result::Ok) rc = closed;
    if (rc == result::Ok) rc = dos::Replace(temp.view(), to);
    if (rc != result::Ok) {
        dos::Erase(temp.view());
        Files.CopyTemp.clear();
        return rc;
    }
    Files.CopyTemp.clear();
    Files.CopiedBytes = done;
    // The read-only bit is given to to only after Replace has put the data in place.
    if ((attr & dos::AttrReadOnly) != 0) dos::SetAttr(to, dos::AttrReadOnly);
    return result::Ok;
}

int MoveFile(std::string_view from, std::string_view to) {
    PathText a, b;
    // Both paths are expanded, so their first characters, the drive letters, can be compared even
    // when from or to is relative.
    if (dos::FullPath(from, a) != result::Ok || dos::FullPath(to, b) != result::Ok)
        return result::PathNotFound;
    if (a[0] == b[0]) {
        if (!IsFile(from)) return result::FileNotFound;
        if (IsReadOnlyFile(to)) return result::AccessDenied;
        return IsFile(to) ? dos::Replace(from, to) : dos::Rename(from, to);
    }
    int rc = CopyFile(from, to);
    if (rc != result::Ok) return rc;
    // Across drives the source is erased with force, so a read-only source is moved as well. If
    // that erase fails, the copy remains and the erase error is returned.
    rc = DeleteFile(from, true);
    return rc;
}

int DeleteFile(std::string_view path, bool force) {
    if (force) {
        std::uint8_t attr = 0;
        // SetAttr with 0 clears every attribute of the file, not only read-only. Without force, a
        // read-only file goes straight to Erase.
        if (dos::GetAttr(path, attr) == result::Ok && (attr & dos::AttrReadOnly) != 0)
            dos::SetAttr(path, 0);
    }
    return dos::Erase(path);
}

} // namespace features
