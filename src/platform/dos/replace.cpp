// Flushing a file to the disk and replacing one file by another in one step.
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

} // namespace dos
