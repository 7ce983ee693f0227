// Files: open, create, read, write, seek, close, erase, rename, file time and
// attributes, with the host's errors reported as DOS error codes.
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

namespace detail {

// Host errors with a DOS counterpart map to it. For example, EEXIST from an exclusive create or
// ENOTEMPTY from removing a directory becomes AccessDenied. Anything not listed returns the
// caller's fallback, so each call site picks the code that fits its own operation.
int ErrorFromErrno(int err, int fallback) {
    switch (err) {
    case ENOENT:
        return result::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return result::PathNotFound;
    case EACCES:
    case EPERM:
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        return result::AccessDenied;
    case EROFS:
        return result::ReadOnlyMedia;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return result::DiskFull;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case EBADF:
        return InvalidHandle;
    case EXDEV:
        return NotSameDevice;
    default:
        return fallback;
    }
}

namespace {

// The attribute byte from what stat found; readOnly as the caller checked it.
std::uint8_t AttrFrom(const struct stat& st, std::string_view hostName, bool readOnly) {
    // Each entry gets exactly one of directory, archive or system. Hidden and read-only are added
    // on top. For example, a regular file ".profile" with no write bits yields
    // Archive|Hidden|ReadOnly.
    std::uint8_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= AttrDirectory;
    else if (S_ISREG(st.st_mode))
        attr |= AttrArchive;
    else
        attr |= AttrSystem; // devices, pipes and sockets are no files to open
    if (!hostName.empty() && hostName.front() == '.') attr |= AttrHidden;
    if (readOnly) attr |= AttrReadOnly;
    return attr;
}

// Write permission for nobody counts as read-only also for the superuser,
// whom access() would let write anyway.
bool NoWriteBits(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::uint8_t AttrOf(const struct stat& st, const std::string& hostPath, std::string_view hostName) {
    // An entry is read-only if no one has write bits, or if this process may not write it. The
    // second test covers, for example, a file whose owner alone may write.
    return AttrFrom(st, hostName, NoWriteBits(st) || ::access(hostPath.c_str(), W_OK) != 0);
}

std::uint8_t AttrOfAt(const struct stat& st, int dirFd, const std::string& hostName) {
    // The name is taken relative to dirFd, and flags 0 makes faccessat check the same identity
    // that access() would.
    return AttrFrom(st, hostName,
                    NoWriteBits(st) || ::faccessat(dirFd, hostName.c_str(), W_OK, 0) != 0);
}

} // namespace detail

namespace {

std::string_view HostNameOf(const std::string& host) {
    // Returns the part after the last '/', or the whole string when there is none. For example,
    // "/a/B.TXT" gives "B.TXT". The view points into host, which must outlive it.
    auto slash = host.rfind('/');
    return slash == std::string::npos ? std::string_view(host)
                                      : std::string_view(host).substr(slash + 1);
}

// Opens a host file that must be a regular file; pipes and devices would
// block or misbehave, so they are refused as DOS refuses a directory.
int OpenRegular(const std::string& host, int flags, Handle& h) {
    // O_NONBLOCK keeps the open of a FIFO from hanging while it waits for a writer. The 0666 mode
    // matters only when O_CREAT is passed and is still cut down by the umask.
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return detail::ErrorFromErrno(errno, result::AccessDenied);
    struct stat st;
    // fstat on the descriptor checks the object actually opened, even if the path changed after
    // the earlier stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return result::AccessDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The handle is set only on success; callers preset it to -1 so a failure leaves it invalid.
    h = fd;
    return result::Ok;
}

int ResolveExisting(std::string_view path, std::string& host) {
    detail::Walk w;
    int rc = detail::Resolve(path, w);
    // A path error from Resolve is returned before the existence check is made.
    if (rc != result::Ok) return rc;
    return detail::ExistingHost(w, host);
}

} // namespace

int Open(std::string_view path, OpenMode mode, Handle& h) {
    h = -1;
    std::string host;
    int rc = ResolveExisting(path, host);
    if (rc != result::Ok) return rc;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return detail::ErrorFromErrno(errno, result::FileNotFound);
    if (!S_ISREG(st.st_mode)) return result::AccessDenied;
    // The read-only attribute is checked before opening, so a write open of a file that is
    // read-only to DOS fails with AccessDenied even when the host would allow the write.
    if (mode != OpenRead && (detail::AttrOf(st, host, HostNameOf(host)) & AttrReadOnly))
        return result::AccessDenied;
    // Any mode other than OpenWrite or OpenReadWrite opens read-only.
    int flags = mode == OpenWrite ? O_WRONLY : mode == OpenReadWrite ? O_RDWR : O_RDONLY;
    return OpenRegular(host, flags, h);
}

int Create(std::string_view path, Handle& h) {
    h = -1;
    detail::Walk w;
    std::string host;
    bool exists = false;
    int rc = detail::ResolveTarget(path, w, host, exists);
    if (rc != result::Ok) return rc;
    if (exists) {
        struct stat st;
        if (::stat(host.c_str(), &st) != 0)
            return detail::ErrorFromErrno(errno, result::AccessDenied);
        if (!S_ISREG(st.st_mode)) return result::AccessDenied;
        if (detail::AttrOf(st, host, HostNameOf(host)) & AttrReadOnly) return result::AccessDenied;
    } else {
        std::string full;
        // Only a new name gets the length check: a DOS form over 79 characters is refused as
        // PathNotFound before anything is created.
        if (!detail::DosForm(w, w.parts.size(), full)) return result::PathNotFound;
    }
    // O_TRUNC empties an existing regular file, so Create on it starts from zero bytes.
    return OpenRegular(host, O_RDWR | O_CREAT | O_TRUNC, h);
}

int Read(Handle h, void* buf, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (h < 0) return InvalidHandle;
    auto* p = static_cast<char*>(buf);
    // Short reads are repeated until count bytes arrive or end of file is reached. For example, if
    // count is 100 and read returns 60 and then 0, done is 60 and the result is Ok. On an error,
    // done keeps the bytes already read.
    while (done < count) {
        ssize_t n = ::read(h, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return detail::ErrorFromErrno(errno, result::ReadFault);
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    return result::Ok;
}

int Write(Handle h, const void* buf, std::uint32_t count) {
    if (h < 0) return InvalidHandle;
    auto* p = static_cast<const char*>(buf);
    std::uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(h, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return detail::ErrorFromErrno(errno, result::WriteFault);
        }
        // A write that makes no progress is taken as a full disk; this also keeps the loop from
        // spinning.
        if (n == 0) return result::DiskFull;
        done += static_cast<std::uint32_t>(n);
    }
    return result::Ok;
}

int Seek(Handle h, std::int64_t pos) {
    if (h < 0) return InvalidHandle;
    // Negative positions are refused here, before lseek sees them.
    if (pos < 0) return result::AccessDenied;
    if (::lseek(h, static_cast<off_t>(pos), SEEK_SET) < 0)
        return detail::ErrorFromErrno(errno, result::AccessDenied);
    return result::Ok;
}

int FileSize(Handle h, std::uint32_t& size) {
    size = 0;
    if (h < 0) return InvalidHandle;
    struct stat st;
    if (::fstat(h, &st) != 0) return detail::ErrorFromErrno(errno, result::ReadFault);
    // Sizes above 32 bits are clamped. For example, a 5 GiB file reports 0xFFFFFFFF.
    size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
    return result::Ok;
}

int Close(Handle h) {
    if (h < 0) return InvalidHandle;
    // Linux releases the descriptor even when close is interrupted.
    if (::close(h) != 0 && errno != EINTR) return detail::ErrorFromErrno(errno, result::WriteFault);
    return result::Ok;
}

int Erase(std::string_view path) {
    std::string host;
    int rc = ResolveExisting(path, host);
    if (rc != result::Ok) return rc;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return detail::ErrorFromErrno(errno, result::FileNotFound);
    // Directories cannot be erased with this call.
    if (S_ISDIR(st.st_mode)) return result::AccessDenied;
    // DOS keeps read-only files from being erased.
    if (detail::AttrOf(st, host, HostNameOf(host)) & AttrReadOnly) return result::AccessDenied;
    if (::unlink(host.c_str()) != 0) return detail::ErrorFromErrno(errno, result::AccessDenied);
    return result::Ok;
}

int Rename(std::string_view from, std::string_view to) {
    detail::Walk src, dst;
    int rc = detail::Resolve(from, src);
    if (rc != result::Ok) return rc;
    std::string fromHost, toHost;
    if ((rc = detail::ExistingHost(src, fromHost)) != result::Ok) return rc;
    if ((rc = detail::Resolve(to, dst)) != result::Ok) return rc;
    // Drives are compared before the target is examined, so a cross-drive rename fails with
    // NotSameDevice even when the target name is invalid.
    if (src.drive != dst.drive) return NotSameDevice;
    bool exists = false;
    if ((rc = detail::TargetHost(dst, toHost, exists)) != result::Ok) return rc;
    // The target must not exist, because the host rename would silently replace it.
    if (exists) return result::AccessDenied;
    std::string full;
    if (!detail::DosForm(dst, dst.parts.size(), full)) return result::PathNotFound;
    // Empty parts means the source is the drive root. Neither the root nor a directory holding
    // some drive's current directory may be moved.
    if (src.parts.empty() || detail::HoldsCurrentDir(fromHost)) return result::AccessDenied;
    if (::rename(fromHost.c_str(), toHost.c_str()) != 0)
        return detail::ErrorFromErrno(errno, result::AccessDenied);
    return result::Ok;
}

int GetFileTime(Handle h, std::uint32_t& packed) {
    packed = 0;
    if (h < 0) return InvalidHandle;
    struct stat st;
    if (::fstat(h, &st) != 0) return detail::ErrorFromErrno(errno, result::ReadFault);
    packed = detail::PackHostTime(st.st_mtime);
    return result::Ok;
}

int GetAttr(std::string_view path, std::uint8_t& attr) {
    attr = 0;
    std::string host;
    int rc = ResolveExisting(path, host);
    if (rc != result::Ok) return rc;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return detail::ErrorFromErrno(errno, result::FileNotFound);
    attr = detail::AttrOf(st, host, HostNameOf(host));
    return result::Ok;
}

} // namespace dos
