// Copying between open files; setting a file's date and time and its
// read-only attribute.
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include <cerrno>
#include <ctime>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

// Copies up to count bytes between open handles, sets a file's access and modification times from
// a DOS packed stamp, and maps the read-only attribute onto host write bits. CopyData asks the
// kernel to copy first; where the kernel refuses (across file systems, unsupported, or a handle it
// cannot use), it does one read and write of at most 64 KiB through a single static buffer. done
// may then be less than count, and 0 at end of input.
int CopyData(Handle in, Handle out, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (in < 0 || out < 0) return InvalidHandle;
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, count, 0);
    if (n >= 0) {
        done = static_cast<std::uint32_t>(n);
        return result::Ok;
    }
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
        errno != EBADF)
        return detail::ErrorFromErrno(errno, result::ReadFault);
    // Where the kernel cannot, through a buffer.
    static std::array<char, 1 << 16> buffer;
    const std::uint32_t want =
        count < buffer.size() ? count : static_cast<std::uint32_t>(buffer.size());
    std::uint32_t got = 0;
    int rc = Read(in, buffer.data(), want, got);
    if (rc != result::Ok || got == 0) return rc;
    if ((rc = Write(out, buffer.data(), got)) != result::Ok) return rc;
    done = got;
    return result::Ok;
}

int SetFileTime(Handle h, std::uint32_t packed) {
    if (h < 0) return InvalidHandle;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    UnpackDateTime(packed, year, month, day, hour, minute, second);
    // The stamp is local time, with DST left to mktime; mktime also normalises out-of-range
    // fields, so a day of 0 becomes the last day of the month before.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return result::AccessDenied;
    struct timespec times[2];
    times[0].tv_sec = t;
    times[0].tv_nsec = 0;
    // Access and modification times both take the stamp.
    times[1] = times[0];
    if (::futimens(h, times) != 0) return detail::ErrorFromErrno(errno, result::AccessDenied);
    return result::Ok;
}

int SetAttr(std::string_view path, std::uint8_t attr) {
    std::string host;
    int rc = HostPath(path, host);
    if (rc != result::Ok) return rc;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return detail::ErrorFromErrno(errno, result::FileNotFound);
    // Only the write bits change: read-only turns 0664 into 0444, and clearing it gives back the
    // owner's write bit alone, so 0444 becomes 0644.
    mode_t mode = st.st_mode & 07777;
    if ((attr & AttrReadOnly) != 0)
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    if (::chmod(host.c_str(), mode) != 0)
        return detail::ErrorFromErrno(errno, result::AccessDenied);
    return result::Ok;
}

} // namespace dos
