// DOS names of host entries: the 8.3 rules, the aliases given to host names
// that break them, the lookup of a path component in a host directory and the
// FCB-style wildcard match of find first/next.
#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <unordered_set>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {
namespace detail {

namespace {

// Characters DOS allows in a file name besides letters and digits.
bool IsShortNameChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";
    return punctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// The characters of one part of a host name as they go into an alias: blanks
// and dots dropped, a multi-byte character counted once, anything DOS would
// refuse turned into "_".
std::string AliasChars(std::string_view part, std::size_t limit) {
    std::string out;
    for (char ch : part) {
        if (out.size() >= limit) break;
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '.') continue;
        if (c >= 0x80 && c < 0xC0) continue; // continuation byte of a UTF-8 character
        out += IsShortNameChar(c) ? UpperChar(ch) : '_';
    }
    return out;
}

// The first free alias of a host name: up to six characters of its name, "~"
// and a number, and up to three of its extension (LONGNA~1.TXT).
std::string MakeAlias(std::string_view host, const std::unordered_set<std::string>& taken) {
    std::string_view n = host;
    while (!n.empty() && n.front() == '.')
        n.remove_prefix(1);
    std::string_view base = n, ext;
    if (auto dot = n.rfind('.'); dot != std::string_view::npos) {
        base = n.substr(0, dot);
        ext = n.substr(dot + 1);
    }
    std::string b = AliasChars(base, 8);
    std::string e = AliasChars(ext, 3);
    if (b.empty()) b = "_";
    for (int number = 1;; ++number) {
        std::string suffix = "~" + std::to_string(number);
        std::string alias = b.substr(0, std::min(b.size(), 8 - suffix.size())) + suffix;
        if (!e.empty()) alias += "." + e;
        if (!taken.count(alias)) return alias;
    }
}

// Gives every entry its DOS name. Valid 8.3 names keep theirs (upper case),
// the first in host-name order winning when several differ only in case; the
// others get aliases, numbered in host-name order.
void AssignDosNames(std::vector<DirEntry>& entries) {
    std::unordered_set<std::string> taken;
    std::vector<std::size_t> needAlias;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& e = entries[i];
        if (IsShortName(e.host)) {
            std::string upper = UpperAscii(e.host);
            if (taken.insert(upper).second) {
                e.dos = std::move(upper);
                continue;
            }
        }
        needAlias.push_back(i);
    }
    for (std::size_t i : needAlias) {
        entries[i].dos = MakeAlias(entries[i].host, taken);
        taken.insert(entries[i].dos);
    }
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The 11-character FCB form of a name or pattern: the name part padded to 8,
// the extension part padded to 3; in a pattern "*" fills the rest of its part
// with "?". Characters past a part's length are dropped, as DOS does.
std::array<char, 11> FcbForm(std::string_view s, bool pattern) {
    std::array<char, 11> t;
    t.fill(' ');
    if (s == "." || s == "..") {
        for (std::size_t i = 0; i < s.size(); ++i)
            t[i] = '.';
        return t;
    }
    std::size_t pos = 0;
    auto fillPart = [&](std::size_t from, std::size_t to) {
        std::size_t i = from;
        for (; pos < s.size() && s[pos] != '.'; ++pos) {
            if (pattern && s[pos] == '*') {
                while (i < to)
                    t[i++] = '?';
            } else if (i < to) {
                t[i++] = UpperChar(s[pos]);
            }
        }
    };
    fillPart(0, 8);
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        fillPart(8, 11);
    }
    return t;
}

} // namespace

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = UpperChar(c);
    return out;
}

bool IsShortName(std::string_view name) {
    auto dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8) return false;
    if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
    for (char c : base)
        if (!IsShortNameChar(static_cast<unsigned char>(c))) return false;
    for (char c : ext)
        if (!IsShortNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsCreatableName(std::string_view name) {
    if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || std::string_view("\"*:<>?|\\/").find(ch) != std::string_view::npos)
            return false;
    }
    return true;
}

bool HasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::string NormalName(std::string_view name) {
    std::string upper = UpperAscii(name);
    std::string_view n = upper;
    std::size_t dot = n.find('.');
    std::string_view base = n.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : n.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string_view::npos) return upper;
    for (char c : n)
        if (c != '.' && !IsShortNameChar(static_cast<unsigned char>(c))) return upper;
    std::string out(base.substr(0, 8));
    if (!ext.empty()) {
        out += '.';
        out += ext.substr(0, 3);
    }
    return out;
}

std::string JoinHost(const std::string& dir, std::string_view name) {
    std::string out = dir;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

int ListDirectory(const std::string& hostDir, std::vector<DirEntry>& out) {
    out.clear();
    DIR* d = ::opendir(hostDir.c_str());
    if (!d) return errno == EACCES || errno == EPERM ? result::AccessDenied : result::PathNotFound;
    while (dirent* de = ::readdir(d)) {
        std::string_view name = de->d_name;
        if (name == "." || name == "..") continue;
        out.push_back(DirEntry{std::string(name), {}});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.host < b.host; });
    AssignDosNames(out);
    return result::Ok;
}

int LookUp(const std::string& hostDir, std::string_view component, DirEntry& found) {
    if (component.empty() || HasWildcards(component)) return result::FileNotFound;
    std::string name = NormalName(component);
    bool isShort = IsShortName(name);
    // An upper-case host name that is a valid 8.3 name is always its own DOS
    // name: it sorts before every other spelling of the same letters.
    if (isShort && Exists(JoinHost(hostDir, name))) {
        found = DirEntry{name, name};
        return result::Ok;
    }
    DIR* d = ::opendir(hostDir.c_str());
    if (!d) {
        if (errno != EACCES && errno != EPERM) return result::FileNotFound;
        // A directory that may be passed but not read: only exact names work.
        if (!Exists(JoinHost(hostDir, component))) return result::FileNotFound;
        found = DirEntry{std::string(component), isShort ? name : UpperAscii(component)};
        return result::Ok;
    }
    // Of the host names spelt like the normal name, the first in host-name
    // order owns it; failing that, the first spelt like the component itself
    // (a host name DOS cannot hold) is taken.
    std::string owner, byHost;
    bool anyOwner = false, anyHost = false;
    while (dirent* de = ::readdir(d)) {
        std::string_view entry = de->d_name;
        if (entry == "." || entry == "..") continue;
        if (isShort && EqualNoCase(entry, name) && (!anyOwner || entry < owner)) {
            owner = entry;
            anyOwner = true;
        }
        if (EqualNoCase(entry, component) && (!anyHost || entry < byHost)) {
            byHost = entry;
            anyHost = true;
        }
    }
    ::closedir(d);
    if (anyOwner) {
        found = DirEntry{owner, name};
        return result::Ok;
    }
    // An alias (which always has a "~") names its entry, and a long host name
    // is known by its alias: both need the DOS names of the whole directory.
    bool alias = isShort && name.find('~') != std::string::npos;
    if (!anyHost && !alias) return result::FileNotFound;
    std::vector<DirEntry> entries;
    if (ListDirectory(hostDir, entries) != result::Ok) return result::FileNotFound;
    for (const auto& e : entries) {
        if (alias && e.dos == name) {
            found = e;
            return result::Ok;
        }
    }
    for (const auto& e : entries) {
        if (anyHost && e.host == byHost) {
            found = e;
            return result::Ok;
        }
    }
    return result::FileNotFound;
}

} // namespace detail

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    auto p = detail::FcbForm(pattern, true);
    auto n = detail::FcbForm(name, false);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

} // namespace dos
