// The DOS personality: drives, directories, files, find first/next, file
// times, the environment and the machine's identity, as DOS (interrupt 21h)
// offers them, mapped onto the host.
//
// Drive letters map to host directories through TS_DRIVES ("C=/;D=/srv/share");
// unset, C: is the host root. Paths are DOS paths of at most 79 characters with
// "\" separators and an optional drive prefix; they are resolved against the
// host case-insensitively, component by component. Host names that are not
// valid 8.3 names are seen through deterministic aliases (LONGNA~1.TXT).
// Every call reports failure as a DOS error code (common/result.h); none throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "common/text.h"

namespace dos {

// File attributes (find first/next, GetAttr).
constexpr std::uint8_t AttrReadOnly = 0x01;
constexpr std::uint8_t AttrHidden = 0x02;
constexpr std::uint8_t AttrSystem = 0x04;
constexpr std::uint8_t AttrVolumeId = 0x08;
constexpr std::uint8_t AttrDirectory = 0x10;
constexpr std::uint8_t AttrArchive = 0x20;
constexpr std::uint8_t AttrAnyFile = 0x3F;

// DOS error codes reported here beyond those of common/result.h.
constexpr int TooManyOpenFiles = 4;
constexpr int InvalidHandle = 6;
constexpr int CurrentDirectory = 16; // attempt to remove the current directory
constexpr int NotSameDevice = 17;    // rename across drives
constexpr int LockViolation = 33;    // a region locked by another holder
constexpr int FileExists = 80;       // create-new of a name that exists

// --- Drives and directories -------------------------------------------------

// Reads TS_DRIVES and takes the current drive and directory from the host's
// working directory (C:\ when it lies under no mapped drive). Called at start;
// may be called again (tests) to reset all state.
int Init();

// Maps or unmaps (empty host path) a drive; used by Init and by tests.
void MapDrive(char letter, std::string_view hostDir);
bool DriveMapped(char letter);
// The host directory a drive maps to ("" when unmapped).
std::string DriveRoot(char letter);
// Number of mapped floppy drives (A: and B:), for the equipment word.
int FloppyCount();

char CurrentDrive();              // 'A'..'Z'
int SetCurrentDrive(char letter); // 15 when the drive is not mapped
// The current directory of a drive (0 = current drive), as "C:\MENU".
int GetCurrentDir(char letter, PathText& out);
// DOS ChDir: may carry a drive prefix, which also makes that drive current.
// "X:" alone selects drive X.
int ChangeDir(std::string_view path);
int MakeDir(std::string_view path);
int RemoveDir(std::string_view path);

// The full DOS form of a path (drive, root, "." and ".." removed, upper case,
// existing names replaced by their DOS names). The path need not exist.
int FullPath(std::string_view path, PathText& out);
// The host path that a DOS path names. Every directory component must exist;
// the last component need not (a file about to be created keeps its name in
// upper case unless an existing entry matches).
int HostPath(std::string_view path, std::string& out);

// --- Files --------------------------------------------------------------------

enum OpenMode : std::uint8_t { OpenRead = 0, OpenWrite = 1, OpenReadWrite = 2 };

using Handle = int; // a host file descriptor; -1 when not open

int Open(std::string_view path, OpenMode mode, Handle& h);
int Create(std::string_view path, Handle& h); // creates or truncates, read/write
// Reads up to count bytes; done is the number read (0 at end of file).
int Read(Handle h, void* buf, std::uint32_t count, std::uint32_t& done);
// Writes count bytes; a short write is reported as 101 (disk full).
int Write(Handle h, const void* buf, std::uint32_t count);
int Seek(Handle h, std::int64_t pos); // from the start
int FileSize(Handle h, std::uint32_t& size);
int Close(Handle h);
int Erase(std::string_view path);
// Flushes an open file's data to the disk (function 68h).
int Commit(Handle h);
// Renames from to to, replacing an existing to in one step.
int Replace(std::string_view from, std::string_view to);
// Saves data as the whole contents of path (created when missing), so that
// the file holds either its old contents or the new ones at every moment: the
// data goes to a temporary file beside it (TSxxxxxx.$$$, a name of its own for
// every save), flushed to the disk, which then takes the file's place with
// the old file's permission bits, group and, where the host allows, owner. A
// symbolic link stays: the file it names is replaced. Where the directory
// takes no new file, or keeps the old one in its place (a directory shared by
// several users), or the group could not be kept, a file that may be written
// is written in place instead. A read-only file is not replaced (5). On a
// failure the file stays as it was and no temporary file is left.
int WriteWholeFile(std::string_view path, std::string_view data);
// Removes the temporary files of saves of path (see WriteWholeFile) that were
// interrupted: those beside the file that no running save holds. Answers how
// many were removed.
int RemoveStaleSaves(std::string_view path);
int Rename(std::string_view from, std::string_view to);
// Packed DOS date (high word) and time (low word) of an open file, local time.
int GetFileTime(Handle h, std::uint32_t& packed);
int GetAttr(std::string_view path, std::uint8_t& attr);
// Copies up to count bytes from in to out at their positions, in the kernel
// where the host can (no pass through the program's memory); done is the
// number copied (0 at the end of in). A short write is reported as 101.
int CopyData(Handle in, Handle out, std::uint32_t count, std::uint32_t& done);
// Sets an open file's packed DOS date and time (function 57h, set).
int SetFileTime(Handle h, std::uint32_t packed);
// Sets the attributes the host can hold: read-only takes the write
// permission away, its absence gives the owner write permission back. The
// other bits follow from the host file (hidden: a name with a leading dot)
// and are left as they are.
int SetAttr(std::string_view path, std::uint8_t attr);
// Bytes free on the drive (0 = current drive).
int DiskFree(char letter, std::uint64_t& bytes);

// --- Sharing a file with other processes and machines ---------------------------

// Function 5Bh: creates a file that must not exist yet, in one step that no
// other process or machine can interleave with (80 when the name exists).
// The way to take a lock file.
int CreateNew(std::string_view path, Handle& h);
// Function 5Ch: locks a region of an open file against other holders, who
// are refused it until it is unlocked or the file closed. Like DOS with its
// sharing retries, a held region is asked for again for up to about one
// second before the answer is 33. A file system that keeps no locks answers
// 1 (invalid function).
int LockRegion(Handle h, std::uint32_t offset, std::uint32_t length);
int UnlockRegion(Handle h, std::uint32_t offset, std::uint32_t length);
// Writes count bytes at the end of the file in one write, wherever the file
// position stands and whatever other writers append meanwhile. The file
// position ends after them.
int AppendWrite(Handle h, const void* buf, std::uint32_t count);
// Cuts or extends an open file to size bytes (a write of 0 bytes at that
// position).
int SetFileSize(Handle h, std::uint32_t size);
// A number that changes whenever the file is written or replaced, finer than
// its DOS time stamp (which counts in two seconds): the file's identity, size
// and modification time as the host keeps them. 0 when the file cannot be
// found.
std::uint64_t FileVersion(std::string_view path);

// --- Find first / find next -------------------------------------------------

struct SearchRec {
    std::uint8_t attr = 0;
    std::uint32_t time = 0; // packed date and time
    std::uint32_t size = 0;
    Text<12> name; // 8.3 name, upper case
    // Search state, private to the implementation.
    int slot = -1;
};

// Finds the first entry matching the 8.3 wildcard pattern (a path whose last
// component may hold "*" and "?") with the DOS attribute rules: hidden, system
// and directory entries only when asked for; archive and read-only always.
// Errors: 2 or 18 when nothing matches, 3 when the directory does not exist.
int FindFirst(std::string_view pattern, std::uint8_t attr, SearchRec& rec);
int FindNext(SearchRec& rec);
// Releases the search state early (a finished search releases itself).
void FindClose(SearchRec& rec);

// True when the pattern's 8.3 name matches the name, DOS style ("*" fills the
// rest of the name or extension part, "?" any one character or none at the end).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// --- Dates and times ----------------------------------------------------------

std::uint32_t PackDateTime(int year, int month, int day, int hour, int minute, int second);
void UnpackDateTime(std::uint32_t packed, int& year, int& month, int& day, int& hour, int& minute,
                    int& second);

// --- Environment and identity -------------------------------------------------

// The value of an environment variable, cut to 255 characters ("" when unset).
LineText GetEnv(std::string_view name);
// The machine name (host name, upper case, at most 15 characters).
Text<15> MachineName();
// DOS version as interrupt 21h function 30h returns it: major in the low byte.
std::uint16_t Version();

} // namespace dos
