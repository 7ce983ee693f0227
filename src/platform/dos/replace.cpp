// Writing a whole file to the disk and replacing one file by another in one
// step: the pieces that atomic saving needs.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

int Commit(Handle h) {
    if (::fsync(h) != 0) return detail::ErrorFromErrno(errno, result::WriteFault);
    return result::Ok;
}

int Replace(std::string_view from, std::string_view to) {
    std::string src, dst;
    int rc = HostPath(from, src);
    if (rc != result::Ok) return rc;
    rc = HostPath(to, dst);
    if (rc != result::Ok) return rc;
    if (std::rename(src.c_str(), dst.c_str()) != 0)
        return detail::ErrorFromErrno(errno, result::AccessDenied);
    return result::Ok;
}

int WriteWholeFile(std::string_view path, std::string_view data) {
    Handle h = -1;
    int rc = Create(path, h);
    if (rc != result::Ok) return rc;
    rc = Write(h, data.data(), static_cast<std::uint32_t>(data.size()));
    if (rc == result::Ok) rc = Commit(h);
    int closed = Close(h);
    if (rc == result::Ok) rc = closed;
    return rc;
}

} // namespace dos
