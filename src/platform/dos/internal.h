// Shared inside the DOS personality: host directory listings with their DOS
// names, the resolution of DOS paths onto the host, the host's errors as DOS
// error codes and host times as packed DOS times.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace dos::detail {

// --- Names (names.cpp) --------------------------------------------------------

// One entry of a host directory with the 8.3 name DOS sees it by.
struct DirEntry {
    std::string host;
    std::string dos;
};

std::string UpperAscii(std::string_view s);
// True when the name is a valid 8.3 name in any letter case.
bool IsShortName(std::string_view name);
// True when a name may be given to a new file or directory.
bool IsCreatableName(std::string_view name);
bool HasWildcards(std::string_view name);
// The one form every call gives a name before it meets the host: upper case,
// and when the name is made of DOS name characters with at most one dot, its
// parts cut to eight and three characters, a trailing dot meaning no
// extension ("abcdefghij.text" is ABCDEFGH.TEX, "A." is A). Other names, which
// only a host name can match, are only put in upper case.
std::string NormalName(std::string_view name);

// Lists a host directory ("." and ".." left out) in host-name order with the
// DOS name of every entry. 0, or 3 when it is no directory, 5 when unreadable.
int ListDirectory(const std::string& hostDir, std::vector<DirEntry>& out);

// Finds the entry a DOS path component names in a host directory: the one
// whose DOS name is the component's normal name, or else the first in
// host-name order whose host name is the component in any letter case. 0, 2
// when there is none.
int LookUp(const std::string& hostDir, std::string_view component, DirEntry& found);

std::string JoinHost(const std::string& dir, std::string_view name);

// --- Paths (drives.cpp) -------------------------------------------------------

// A DOS path taken apart and followed on the host as far as it exists.
struct Walk {
    char drive = 0;
    std::vector<std::string> parts; // upper case; DOS names where found
    std::string host;               // host path of the deepest part found (or the root)
    std::size_t found = 0;          // number of leading parts that exist
    bool foundIsDir = true;         // the deepest part found is a directory
};

// Parses, normalises and follows a path. 0; 15 for an unmapped drive; 3 for an
// empty path or ".." above the root. Missing parts are not an error here.
int Resolve(std::string_view path, Walk& w);
// The host path of an entry that must exist: 0, 2 or 3.
int ExistingHost(const Walk& w, std::string& host);
// The host path of an entry that may be created: the parent must exist.
// 0 (exists tells which), 3 when the parent is missing or the name invalid.
int TargetHost(const Walk& w, std::string& host, bool& exists);
// Resolve, then TargetHost: the walk and the host path of an entry that may be
// created.
int ResolveTarget(std::string_view path, Walk& w, std::string& host, bool& exists);
// "C:\DIR\NAME" from a walk's drive and parts; false when over 79 characters.
bool DosForm(const Walk& w, std::size_t count, std::string& out);
// True when the host directory is the current directory of some drive or lies
// above one.
bool HoldsCurrentDir(const std::string& hostDir);

// --- Attributes, times, errors (files.cpp, times.cpp) -------------------------

// The DOS attribute byte of a host entry (hostName decides "hidden").
std::uint8_t AttrOf(const struct stat& st, const std::string& hostPath, std::string_view hostName);
// The same for an entry named relative to an open directory (dirFd), which
// spares the host the walk of the whole path.
std::uint8_t AttrOfAt(const struct stat& st, int dirFd, const std::string& hostName);
std::uint32_t PackHostTime(std::time_t t);
// The DOS error code for a host errno; fallback for errors without a DOS
// counterpart.
int ErrorFromErrno(int err, int fallback);

} // namespace dos::detail
