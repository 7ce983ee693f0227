// Saving a whole file so that it always holds its old contents or the new
// ones, in a directory that several users and several instances share: a
// temporary file of a name of its own beside the file, which takes the file's
// place with the file's owner, group and permission bits; writing in place
// where the directory will not let the file be replaced; and the removal of
// what interrupted saves left behind.
//
// A save holds a write lock on its temporary file from its creation until the
// file has taken its place, and the lock goes with the process, however it
// ends. A temporary file whose lock can be taken has no writer any more.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

namespace {

// Temporary files are "TS", six upper-case hexadecimal digits and ".$$$".
constexpr std::string_view TempPrefix = "TS";
constexpr std::string_view TempExtension = ".$$$";
constexpr std::size_t TempDigits = 6;
// Where the file system keeps no locks, a temporary file counts as abandoned
// once it is an hour old: no save takes that long.
constexpr std::time_t UnlockedAbandonAge = std::time_t{60} * 60;
// Links followed from a file to the file it names, as the host's own limit.
constexpr int MaxLinks = 40;
// The file is to be written in place (an answer inside this file only).
constexpr int InPlace = -1;

// A host file descriptor, closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool IsTemporaryName(std::string_view name) {
    if (name.size() != TempPrefix.size() + TempDigits + TempExtension.size() ||
        name.substr(0, TempPrefix.size()) != TempPrefix ||
        name.substr(TempPrefix.size() + TempDigits) != TempExtension)
        return false;
    for (char c : name.substr(TempPrefix.size(), TempDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string DirOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view NameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
}

// Follows symbolic links from host to the entry they end at, which need not
// exist (a save through a dangling link creates its target).
int FollowLinks(std::string host, std::string& out) {
    for (int i = 0; i <= MaxLinks; ++i) {
        struct stat st;
        if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = host;
            return result::Ok;
        }
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlink(host.c_str(), target.data(), target.size());
        if (n <= 0) return detail::ErrorFromErrno(errno, result::PathNotFound);
        target.resize(static_cast<std::size_t>(n));
        host = target.front() == '/' ? target : detail::JoinHost(DirOf(host), target);
    }
    return result::PathNotFound; // a loop of links
}

// Takes a lock on the whole file, owned by the open file rather than the
// process. 0, or the host's error (EAGAIN: someone else holds it).
int Lock(int fd, short type, bool wait) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

bool LocksUnsupported(int err) {
    return err == ENOLCK || err == EINVAL || err == EOPNOTSUPP;
}

// Creates and locks a temporary file of a name of its own in dir. 0, or the
// host's error.
int CreateTemporary(const std::string& dir, mode_t mode, std::string& path, Descriptor& file) {
    static std::uint32_t counter = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::timespec now{};
        std::timespec_get(&now, TIME_UTC);
        std::uint32_t seed = static_cast<std::uint32_t>(::getpid()) * 2654435761u ^
                             ++counter * 40503u ^ static_cast<std::uint32_t>(now.tv_nsec);
        seed ^= seed >> 15;
        seed *= 0x2C1B3C6Du;
        seed ^= seed >> 12;
        std::string name(TempPrefix);
        for (std::size_t i = 0; i < TempDigits; ++i, seed >>= 4)
            name += "0123456789ABCDEF"[seed & 15];
        name += TempExtension;
        path = detail::JoinHost(dir, name);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        Descriptor created(fd);
        // A clean-up that took the file for an abandoned one before the lock
        // was set has removed it: try another name.
        int err = Lock(fd, F_WRLCK, true);
        struct stat st;
        if (err != 0 && !LocksUnsupported(err)) {
            ::unlink(path.c_str());
            return err;
        }
        if (::fstat(fd, &st) != 0 || st.st_nlink == 0) continue;
        file.fd = fd;
        created.fd = -1;
        return 0;
    }
    return EEXIST;
}

// Gives the new file the old one's owner and group, as far as the host lets
// this process; true when the group is the old one's.
bool TakeOwnerAndGroup(int fd, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return false;
    return ::fstat(fd, &now) == 0 && now.st_gid == old.st_gid;
}

// Makes a rename in the directory last through a crash; where the directory
// cannot be opened the rename stands anyway.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool RefusedByDirectory(int err) {
    return err == EACCES || err == EPERM;
}

// Writes the data to a temporary file beside target and renames it over
// target (old: the file replaced, or null for a new file). 0, a DOS error, or
// InPlace when the directory takes no new file or keeps the old one, or the
// new file could not keep the old one's group.
int SaveBeside(const std::string& target, const struct stat* old, std::string_view data) {
    std::string temp;
    Descriptor file;
    // A new file takes the host's default permissions; a replacement is kept
    // private until it has the old file's.
    int err = CreateTemporary(DirOf(target), old ? 0600 : 0666, temp, file);
    if (err != 0)
        return old && RefusedByDirectory(err) ? InPlace
                                              : detail::ErrorFromErrno(err, result::AccessDenied);
    int rc = Write(file.fd, data.data(), static_cast<std::uint32_t>(data.size()));
    if (rc == result::Ok && old) {
        if (!TakeOwnerAndGroup(file.fd, *old))
            rc = InPlace; // other members of the group would lose the file
        else if (::fchmod(file.fd, old->st_mode & 07777) != 0)
            rc = detail::ErrorFromErrno(errno, result::AccessDenied);
    }
    if (rc == result::Ok) rc = Commit(file.fd);
    if (rc == result::Ok && ::rename(temp.c_str(), target.c_str()) != 0)
        rc = old && RefusedByDirectory(errno) ? InPlace
                                              : detail::ErrorFromErrno(errno, result::AccessDenied);
    if (rc != result::Ok) {
        ::unlink(temp.c_str());
        return rc;
    }
    SyncDirectory(DirOf(target));
    return result::Ok;
}

// Writes the data over the file itself: from its start, then cut to the
// data's length, so that the file is never empty on the way, and flushed.
int WriteInPlace(const std::string& target, std::string_view data) {
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd < 0) return detail::ErrorFromErrno(errno, result::AccessDenied);
    struct stat st;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return result::AccessDenied;
    // Two writers in place take turns.
    Lock(file.fd, F_WRLCK, true);
    int rc = Write(file.fd, data.data(), static_cast<std::uint32_t>(data.size()));
    if (rc == result::Ok && ::ftruncate(file.fd, static_cast<off_t>(data.size())) != 0)
        rc = detail::ErrorFromErrno(errno, result::WriteFault);
    if (rc == result::Ok) rc = Commit(file.fd);
    return rc;
}

// Removes a temporary file when no save holds it any more. True when removed.
bool RemoveIfAbandoned(const std::string& path) {
    Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    int err = Lock(file.fd, F_RDLCK, false);
    bool abandoned = err == 0 || (LocksUnsupported(err) &&
                                  std::time(nullptr) - st.st_mtime > UnlockedAbandonAge);
    if (!abandoned) return false;
    // The name must still be this file's: its writer may have renamed it into
    // place just before the lock was taken.
    struct stat now;
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino)
        return false;
    return ::unlink(path.c_str()) == 0;
}

// The host path of the file a save of path writes: its DOS name resolved and
// symbolic links followed.
int SaveTarget(std::string_view path, std::string& target) {
    detail::Walk w;
    std::string host;
    bool exists = false;
    int rc = detail::ResolveTarget(path, w, host, exists);
    if (rc != result::Ok) return rc;
    std::string full;
    if (!exists && !detail::DosForm(w, w.parts.size(), full)) return result::PathNotFound;
    return FollowLinks(host, target);
}

} // namespace

int WriteWholeFile(std::string_view path, std::string_view data) {
    std::string target;
    int rc = SaveTarget(path, target);
    if (rc != result::Ok) return rc;
    struct stat old;
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) return result::AccessDenied;
        // Replacing a file must not get round its read-only attribute.
        if (detail::AttrOf(old, target, NameOf(target)) & AttrReadOnly) return result::AccessDenied;
    }
    rc = SaveBeside(target, exists ? &old : nullptr, data);
    if (rc == InPlace) rc = WriteInPlace(target, data);
    return rc;
}

int RemoveStaleSaves(std::string_view path) {
    std::string target;
    if (SaveTarget(path, target) != result::Ok) return 0;
    std::string dir = DirOf(target);
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* de = ::readdir(d))
            if (IsTemporaryName(de->d_name)) names.emplace_back(de->d_name);
        ::closedir(d);
    }
    int removed = 0;
    for (const auto& name : names)
        if (RemoveIfAbandoned(detail::JoinHost(dir, name))) ++removed;
    return removed;
}

} // namespace dos
