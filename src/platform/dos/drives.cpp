// Drives and directories: the drive table read from TS_DRIVES, the current
// drive and the current directory of every drive, and the resolution of DOS
// paths onto host paths.
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "common/table.h"
#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

namespace {

// One entry per drive letter, indexed by letter minus 'A'; a drive counts as mapped only while
// root is non-empty, and DriveOf relies on that to refuse unmapped letters.
struct Drive {
    std::string root; // host directory; empty when the drive is not mapped
    std::string cwd;  // current directory below the root in DOS names ("MENU\SUB")
};

// Process-wide drive table and current drive, shared by every call in this file; Init replaces all
// of it at once.
struct State {
    std::array<Drive, 26> drives;
    char current = 'C';
};
State state;

char UpperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
    c = UpperLetter(c);
    return c >= 'A' && c <= 'Z';
}

// Letter 0 stands for the current drive and lower case is accepted. Answers null both for a
// character outside A..Z and for an unmapped drive, so callers need only one check.
Drive* DriveOf(char letter) {
    if (letter == 0) letter = state.current;
    letter = UpperLetter(letter);
    if (letter < 'A' || letter > 'Z') return nullptr;
    Drive& d = At(state.drives, letter - 'A');
    return d.root.empty() ? nullptr : &d;
}

// Answers "" when the host cannot report its working directory; the buffer is then cut at its
// first NUL.
std::string HostWorkingDir() {
    std::string buf(PATH_MAX, '\0');
    if (!::getcwd(buf.data(), buf.size())) return {};
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

// Errors of calls that name a directory: a missing one is "path not found".
int DirError(int err) {
    if (err == ENOENT || err == ENOTDIR) return result::PathNotFound;
    return detail::ErrorFromErrno(err, result::AccessDenied);
}

// Device and inode together identify a directory however it is reached, through links or
// differently spelled paths.
bool SameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The DOS form of a host directory below a drive root ("MENU\SUB"), or false
// when some part of it is not found.
bool DosNamesBelow(const std::string& root, const std::string& hostDir, std::string& out) {
    // Walks hostDir one component at a time from the root, matching each host name exactly in its
    // parent's listing and taking that entry's DOS name. Root "/" with hostDir "/srv/menu" gives
    // "SRV\MENU"; a component that is not listed makes the whole answer false.
    out.clear();
    std::string host = root;
    std::string_view rest = std::string_view(hostDir).substr(root == "/" ? 1 : root.size());
    while (!rest.empty()) {
        if (rest.front() == '/') {
            rest.remove_prefix(1);
            continue;
        }
        auto slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        std::vector<detail::DirEntry> entries;
        if (detail::ListDirectory(host, entries) != result::Ok) return false;
        const detail::DirEntry* hit = nullptr;
        for (const auto& e : entries)
            if (e.host == name) hit = &e;
        if (!hit) return false;
        if (!out.empty()) out += '\\';
        out += hit->dos;
        host = detail::JoinHost(host, hit->host);
    }
    return true;
}

// A root of "/" holds every absolute path. Otherwise the path must equal the root or continue with
// '/', so "/srv/share" holds "/srv/share/a" but not "/srv/shared".
bool UnderRoot(const std::string& root, const std::string& path) {
    if (root == "/") return !path.empty() && path.front() == '/';
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

// Makes the drive's current directory the host's working directory; when it
// has gone, the drive's root.
int EnterCurrentDir(char letter) {
    // Tries the remembered directory first. When it no longer resolves to an existing directory,
    // the drive falls back to its root and forgets its current directory; InvalidDrive only when
    // even the root cannot be entered.
    Drive& d = At(state.drives, letter - 'A');
    detail::Walk w;
    std::string path = std::string(1, letter) + ":\\" + d.cwd;
    if (detail::Resolve(path, w) == result::Ok && w.found == w.parts.size() && w.foundIsDir &&
        ::chdir(w.host.c_str()) == 0)
        return result::Ok;
    if (::chdir(d.root.c_str()) != 0) return result::InvalidDrive;
    d.cwd.clear();
    return result::Ok;
}

} // namespace

namespace detail {

int Resolve(std::string_view path, Walk& w) {
    auto& g = state;
    // Results are built afresh in w: parts holds the absolute component list; found counts how
    // many leading parts exist on the host; host is the host path of the last found one.
    w = Walk{};
    // A NUL would end the name early on the host.
    if (path.empty() || path.find('\0') != std::string_view::npos) return result::PathNotFound;
    char letter = g.current;
    if (path.size() >= 2 && path[1] == ':') {
        if (!IsLetter(path[0])) return result::InvalidDrive;
        letter = UpperLetter(path[0]);
        path.remove_prefix(2);
    }
    const Drive* d = DriveOf(letter);
    if (!d) return result::InvalidDrive;
    w.drive = letter;

    auto isSep = [](char c) { return c == '\\' || c == '/'; };
    // Returns false when ".." climbs above the root. With cwd "MENU" and path "SUB\..\X.TXT" the
    // parts become MENU, then MENU SUB, then MENU, then MENU X.TXT.
    auto addParts = [&](std::string_view text) {
        while (!text.empty()) {
            std::size_t n = 0;
            while (n < text.size() && !isSep(text[n]))
                ++n;
            std::string_view part = text.substr(0, n);
            text.remove_prefix(n < text.size() ? n + 1 : n);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (w.parts.empty()) return false;
                w.parts.pop_back();
                continue;
            }
            w.parts.push_back(UpperAscii(part));
        }
        return true;
    };
    // A relative path, including a bare "C:", starts from the drive's current directory; a leading
    // separator starts from the root.
    if (path.empty() || !isSep(path.front())) addParts(d->cwd);
    if (!addParts(path)) return result::PathNotFound;

    w.host = d->root;
    struct stat st;
    // Each lookup continues only while the previous match is a directory, so a file in the middle
    // of a path stops the walk there.
    w.foundIsDir = ::stat(w.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    for (auto& part : w.parts) {
        DirEntry e;
        if (!w.foundIsDir || LookUp(w.host, part, e) != result::Ok) break;
        part = e.dos;
        w.host = JoinHost(w.host, e.host);
        ++w.found;
        w.foundIsDir = ::stat(w.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // Parts that do not exist yet take the name they will be created with.
    for (std::size_t i = w.found; i < w.parts.size(); ++i)
        w.parts[i] = NormalName(w.parts[i]);
    return result::Ok;
}

// Needs every part to exist. With "C:\MENU\X.TXT", where MENU exists and X.TXT does not, found is
// 1 of 2 and the answer is file-not-found; a missing MENU would give path-not-found.
int ExistingHost(const Walk& w, std::string& host) {
    std::size_t n = w.parts.size();
    if (w.found == n) {
        host = w.host;
        return result::Ok;
    }
    return (w.found + 1 == n && w.foundIsDir) ? result::FileNotFound : result::PathNotFound;
}

// Accepts the path when only its last part is missing, its parent is a directory and the name
// passes IsCreatableName; that part then carries the normalised name Resolve gave it.
int TargetHost(const Walk& w, std::string& host, bool& exists) {
    std::size_t n = w.parts.size();
    exists = w.found == n;
    if (exists) {
        host = w.host;
        return result::Ok;
    }
    if (w.found + 1 != n || !w.foundIsDir || !IsCreatableName(w.parts.back()))
        return result::PathNotFound;
    host = JoinHost(w.host, w.parts.back());
    return result::Ok;
}

int ResolveTarget(std::string_view path, Walk& w, std::string& host, bool& exists) {
    int rc = Resolve(path, w);
    if (rc != result::Ok) return rc;
    return TargetHost(w, host, exists);
}

// Joins the first count parts under the "X:\" prefix, for example "C:\MENU\SUB". False when the
// result exceeds PathText::Capacity, which callers turn into path-not-found.
bool DosForm(const Walk& w, std::size_t count, std::string& out) {
    out = std::string(1, w.drive) + ":\\";
    for (std::size_t i = 0; i < count && i < w.parts.size(); ++i) {
        if (i) out += '\\';
        out += w.parts[i];
    }
    return out.size() <= PathText::Capacity;
}

// Compares by device and inode against each mapped drive's current directory and every directory
// above it, so removing an ancestor of some drive's current directory is refused too.
bool HoldsCurrentDir(const std::string& hostDir) {
    struct stat target;
    if (::stat(hostDir.c_str(), &target) != 0) return false;
    for (int i = 0; i < 26; ++i) {
        const Drive& d = At(state.drives, i);
        if (d.root.empty()) continue;
        Walk w;
        if (Resolve(std::string(1, static_cast<char>('A' + i)) + ":\\" + d.cwd, w) != result::Ok)
            continue;
        // The current directory and every directory above it, up to the root.
        std::string host = w.host;
        for (;;) {
            struct stat st;
            if (::stat(host.c_str(), &st) == 0 && SameEntry(st, target)) return true;
            if (host.size() <= d.root.size()) break;
            auto slash = host.rfind('/');
            if (slash == std::string::npos) break;
            // Cutting at a slash in position 0 keeps "/" itself, so the host root is still
            // compared before the loop stops.
            host.resize(slash == 0 ? 1 : slash);
        }
    }
    return false;
}

} // namespace detail

int Init() {
    auto& g = state;
    g = State{};
    const char* env = std::getenv("TS_DRIVES");
    std::string_view table = env ? env : "";
    // Entries are separated by ';' and leading spaces are skipped. An entry needs at least a
    // letter, '=' and one character of path; anything else is ignored silently.
    while (!table.empty()) {
        auto semi = table.find(';');
        std::string_view entry = table.substr(0, semi);
        table = semi == std::string_view::npos ? std::string_view() : table.substr(semi + 1);
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        if (entry.size() >= 3 && IsLetter(entry[0]) && entry[1] == '=')
            MapDrive(entry[0], entry.substr(2));
    }
    bool any = false;
    for (const auto& d : g.drives)
        any = any || !d.root.empty();
    // With nothing mapped, C: becomes the host root, so at least one drive always exists after
    // Init.
    if (!any) MapDrive('C', "/");

    // The current drive is the one whose root holds the working directory
    // most closely; its current directory is where the host stands.
    std::string cwd = HostWorkingDir();
    // Picks the longest root that holds the working directory. With C=/ and D=/srv/share, a
    // working directory of /srv/share/menu selects D.
    int best = -1;
    for (int i = 0; i < 26; ++i) {
        const Drive& d = At(g.drives, i);
        if (d.root.empty() || !UnderRoot(d.root, cwd)) continue;
        if (best < 0 || d.root.size() > At(g.drives, best).root.size()) best = i;
    }
    if (best >= 0) {
        Drive& d = At(g.drives, best);
        g.current = static_cast<char>('A' + best);
        std::string below;
        // The 3 counts the "D:\" prefix. When the DOS names cannot be found or would not fit,
        // EnterCurrentDir moves the host to the drive's root instead.
        if (DosNamesBelow(d.root, cwd, below) && 3 + below.size() <= PathText::Capacity) {
            d.cwd = below;
            return result::Ok;
        }
        return EnterCurrentDir(g.current);
    }
    // When no mapped drive holds the working directory, C: is preferred if mapped, otherwise the
    // lowest mapped letter.
    g.current = 'C';
    if (g.drives['C' - 'A'].root.empty()) {
        for (int i = 0; i < 26; ++i) {
            if (!At(g.drives, i).root.empty()) {
                g.current = static_cast<char>('A' + i);
                break;
            }
        }
    }
    return EnterCurrentDir(g.current);
}

void MapDrive(char letter, std::string_view hostDir) {
    if (!IsLetter(letter)) return;
    Drive& d = At(state.drives, UpperLetter(letter) - 'A');
    // Clearing the entry first means an empty hostDir leaves the drive unmapped and a remap
    // forgets its old current directory.
    d = Drive{};
    if (hostDir.empty()) return;
    std::string dir(hostDir);
    // realpath resolves links and relative parts of an existing directory. A path that does not
    // resolve is kept as given, made absolute against the working directory when relative.
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
        dir = real;
        std::free(real);
    } else if (dir.front() != '/') {
        dir = detail::JoinHost(HostWorkingDir(), dir);
    }
    // Trailing slashes are dropped but "/" itself stays, the form UnderRoot and DosNamesBelow
    // expect.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    d.root = dir;
}

bool DriveMapped(char letter) {
    return letter != 0 && DriveOf(letter) != nullptr;
}

std::string DriveRoot(char letter) {
    const Drive* d = letter ? DriveOf(letter) : nullptr;
    return d ? d->root : std::string();
}

int FloppyCount() {
    return (DriveMapped('A') ? 1 : 0) + (DriveMapped('B') ? 1 : 0);
}

char CurrentDrive() {
    return state.current;
}

int SetCurrentDrive(char letter) {
    if (letter == 0 || !DriveOf(letter)) return result::InvalidDrive;
    letter = UpperLetter(letter);
    // The host moves into the drive's directory before the drive becomes current, so a failure
    // leaves the current drive unchanged.
    int rc = EnterCurrentDir(letter);
    if (rc == result::Ok) state.current = letter;
    return rc;
}

int GetCurrentDir(char letter, PathText& out) {
    const Drive* d = DriveOf(letter);
    if (!d) return result::InvalidDrive;
    char l = letter ? UpperLetter(letter) : state.current;
    out = std::string(1, l) + ":\\" + d->cwd;
    return result::Ok;
}

int ChangeDir(std::string_view path) {
    if (path.size() == 2 && path[1] == ':')
        return SetCurrentDrive(IsLetter(path[0]) ? path[0] : '\0');
    detail::Walk w;
    int rc = detail::Resolve(path, w);
    if (rc != result::Ok) return rc;
    std::string full;
    if (w.found != w.parts.size() || !w.foundIsDir || !detail::DosForm(w, w.parts.size(), full))
        return result::PathNotFound;
    // The host working directory changes first. Drive state is updated only when that succeeds,
    // and the stored directory drops the 3-character "X:\" prefix.
    if (::chdir(w.host.c_str()) != 0) return DirError(errno);
    At(state.drives, w.drive - 'A').cwd = full.substr(3);
    state.current = w.drive;
    return result::Ok;
}

int MakeDir(std::string_view path) {
    detail::Walk w;
    std::string host;
    bool exists = false;
    int rc = detail::ResolveTarget(path, w, host, exists);
    if (rc != result::Ok) return rc;
    if (exists) return result::AccessDenied;
    std::string full;
    // The DOS form is built only to make sure the new directory's full name still fits a DOS path.
    if (!detail::DosForm(w, w.parts.size(), full)) return result::PathNotFound;
    if (::mkdir(host.c_str(), 0777) != 0) return DirError(errno);
    return result::Ok;
}

int RemoveDir(std::string_view path) {
    detail::Walk w;
    int rc = detail::Resolve(path, w);
    if (rc != result::Ok) return rc;
    if (w.found != w.parts.size() || !w.foundIsDir) return result::PathNotFound;
    if (w.parts.empty()) return result::AccessDenied; // a drive's root stays
    // DOS refuses to remove a directory that some drive stands in.
    if (detail::HoldsCurrentDir(w.host)) return CurrentDirectory;
    if (::rmdir(w.host.c_str()) != 0) return DirError(errno);
    return result::Ok;
}

int FullPath(std::string_view path, PathText& out) {
    detail::Walk w;
    int rc = detail::Resolve(path, w);
    if (rc != result::Ok) return rc;
    std::string full;
    if (!detail::DosForm(w, w.parts.size(), full)) return result::PathNotFound;
    out = full;
    return result::Ok;
}

int HostPath(std::string_view path, std::string& out) {
    detail::Walk w;
    int rc = detail::Resolve(path, w);
    if (rc != result::Ok) return rc;
    bool exists = false;
    return detail::TargetHost(w, out, exists);
}

int DiskFree(char letter, std::uint64_t& bytes) {
    bytes = 0;
    const Drive* d = DriveOf(letter);
    if (!d) return result::InvalidDrive;
    struct statvfs fs;
    if (::statvfs(d->root.c_str(), &fs) != 0) return DirError(errno);
    // f_bavail counts blocks available to unprivileged users, in units of f_frsize bytes.
    bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    return result::Ok;
}

} // namespace dos
