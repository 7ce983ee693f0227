// Sharing files with other processes and machines: create-new for lock
// files, region locks, appends that no other writer can split, and the
// version of a file that tells a rewrite apart within one time stamp.
//
// Region locks are open-file locks: they belong to the open file, so two
// opens in one process exclude each other as two processes do, and they go
// with the process however it ends. On a network file system they are the
// server's locks (NFS and SMB keep them between machines); a file system that
// keeps none answers that the function is not supported.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

namespace {

constexpr int InvalidFunction = 1;
// DOS asks a held region again after a short delay; a second in all.
constexpr int LockTries = 500;
constexpr long LockRetryNs = 2'000'000;

int SetRegionLock(Handle h, std::uint32_t offset, std::uint32_t length, short type) {
    if (h < 0) return InvalidHandle;
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    for (int attempt = 0;; ++attempt) {
        if (::fcntl(h, F_OFD_SETLK, &fl) == 0) return result::Ok;
        int err = errno;
        if (err == EINTR) continue;
        if (err == ENOLCK || err == EINVAL || err == EOPNOTSUPP) return InvalidFunction;
        if (err != EAGAIN && err != EACCES) return detail::ErrorFromErrno(err, LockViolation);
        if (type == F_UNLCK || attempt + 1 >= LockTries) return LockViolation;
        std::timespec pause{0, LockRetryNs};
        ::nanosleep(&pause, nullptr);
    }
}

} // namespace

int CreateNew(std::string_view path, Handle& h) {
    h = -1;
    detail::Walk w;
    std::string host;
    bool exists = false;
    int rc = detail::ResolveTarget(path, w, host, exists);
    if (rc != result::Ok) return rc;
    if (exists) return FileExists;
    std::string full;
    if (!detail::DosForm(w, w.parts.size(), full)) return result::PathNotFound;
    int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return errno == EEXIST ? FileExists : detail::ErrorFromErrno(errno, result::AccessDenied);
    h = fd;
    return result::Ok;
}

int LockRegion(Handle h, std::uint32_t offset, std::uint32_t length) {
    return SetRegionLock(h, offset, length, F_WRLCK);
}

int UnlockRegion(Handle h, std::uint32_t offset, std::uint32_t length) {
    return SetRegionLock(h, offset, length, F_UNLCK);
}

int AppendWrite(Handle h, const void* buf, std::uint32_t count) {
    if (h < 0) return InvalidHandle;
    int flags = ::fcntl(h, F_GETFL);
    if (flags < 0) return InvalidHandle;
    if (::fcntl(h, F_SETFL, flags | O_APPEND) != 0)
        return detail::ErrorFromErrno(errno, result::WriteFault);
    // One write: the host puts it at the end as a whole, so that appends of
    // other writers come before or after it, never inside.
    ssize_t n;
    do
        n = ::write(h, buf, count);
    while (n < 0 && errno == EINTR);
    int err = errno;
    ::fcntl(h, F_SETFL, flags);
    if (n < 0) return detail::ErrorFromErrno(err, result::WriteFault);
    if (static_cast<std::uint32_t>(n) != count) return result::DiskFull;
    return result::Ok;
}

int SetFileSize(Handle h, std::uint32_t size) {
    if (h < 0) return InvalidHandle;
    if (::ftruncate(h, static_cast<off_t>(size)) != 0)
        return detail::ErrorFromErrno(errno, result::WriteFault);
    return result::Ok;
}

std::uint64_t FileVersion(std::string_view path) {
    detail::Walk w;
    std::string host;
    if (detail::Resolve(path, w) != result::Ok || detail::ExistingHost(w, host) != result::Ok)
        return 0;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return 0;
    // FNV-1a over the fields that a write or a replacement changes.
    const std::uint64_t fields[] = {
        static_cast<std::uint64_t>(st.st_dev),
        static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::uint64_t>(st.st_mtim.tv_sec),
        static_cast<std::uint64_t>(st.st_mtim.tv_nsec),
        static_cast<std::uint64_t>(st.st_ctim.tv_sec),
        static_cast<std::uint64_t>(st.st_ctim.tv_nsec),
    };
    std::uint64_t v = 14695981039346656037ull;
    for (std::uint64_t f : fields)
        for (int i = 0; i < 8; ++i) {
            v ^= (f >> (8 * i)) & 0xFF;
            v *= 1099511628211ull;
        }
    return v == 0 ? 1 : v;
}

} // namespace dos
