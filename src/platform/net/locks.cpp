// Lock files: created exclusively beside what they guard, naming the user,
// the network machine, the host and the process that hold them:
//
//   JOHN        the user
//   WS1         the network machine name
//   buildhost   the host
//   4711        the process
//
// lines ending in CR LF. The holder renews the file's time while it runs
// (KeepLocks), so that a machine that cannot see the holder's processes
// tells a stale lock by its age. A stale lock is taken over under a second,
// hidden lock file beside it (".NAME.TKO"), so that of two users taking over
// the same lock one wins, and a lock taken afresh meanwhile is never removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/net/internal.h"
#include "platform/net/net.h"

namespace net {

namespace {

using detail::config;

// A take-over that stopped half-way is over after this long.
constexpr std::time_t TakeOverAge = 30;

struct Held {
    std::string host; // the lock file's host path
    std::string record;
};
std::vector<Held> held;

std::string OwnRecord(std::string_view user) {
    return std::string(user) + "\r\n" + config.machine + "\r\n" + config.host + "\r\n" +
           std::to_string(config.process) + "\r\n";
}

// The lines of a record, CR LF or LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(at, nl - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = nl + 1;
    }
    return lines;
}

// Reads a lock file. False when there is none.
bool ReadOwner(const std::string& host, LockOwner& owner, std::string& record) {
    owner = LockOwner{};
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return false;
    detail::ReadSmall(host, record, 512);
    std::vector<std::string> lines = Lines(record);
    lines.resize(4);
    owner.User = lines[0];
    owner.Machine = lines[1];
    std::time_t now = std::time(nullptr);
    owner.AgeSeconds = now > st.st_mtime ? static_cast<std::uint32_t>(now - st.st_mtime) : 0;
    auto process = static_cast<std::uint32_t>(std::strtoul(lines[3].c_str(), nullptr, 10));
    // On this host the holder's process tells; elsewhere only the renewals.
    bool here = !lines[2].empty() && lines[2] == config.host && process != 0;
    owner.Ended = (here && !detail::ProcessRunning(process)) ||
                  (!here && owner.AgeSeconds > StaleLockSeconds);
    return true;
}

std::string TakeOverName(const std::string& host) {
    std::size_t slash = host.rfind('/');
    std::string dir = slash == std::string::npos ? "." : host.substr(0, slash);
    std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    return detail::Join(dir, "." + name + ".TKO");
}

int Create(const std::string& host, std::string_view user, LockOwner& owner) {
    std::string record = OwnRecord(user);
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno != EEXIST) return result::AccessDenied;
        std::string seen;
        ReadOwner(host, owner, seen);
        return dos::FileExists;
    }
    bool ok = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size()) &&
              ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(host.c_str());
        return result::WriteFault;
    }
    held.push_back(Held{host, record});
    owner = LockOwner{};
    owner.User = user;
    owner.Machine = config.machine;
    return result::Ok;
}

bool SameHolder(const LockOwner& a, const LockOwner& b) {
    return a.User.view() == b.User.view() && a.Machine.view() == b.Machine.view();
}

} // namespace

int TakeLock(std::string_view path, std::string_view user, LockOwner& owner) {
    std::string host;
    int rc = dos::HostPath(path, host);
    if (rc != result::Ok) return rc;
    return Create(host, user, owner);
}

int TakeOverLock(std::string_view path, std::string_view user, const LockOwner& seen,
                 LockOwner& owner) {
    std::string host;
    int rc = dos::HostPath(path, host);
    if (rc != result::Ok) return rc;
    std::string guard = TakeOverName(host);
    int fd = ::open(guard.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        struct stat st;
        // One that stopped half-way is cleared for the next try.
        if (errno == EEXIST && ::stat(guard.c_str(), &st) == 0 &&
            std::time(nullptr) - st.st_mtime > TakeOverAge)
            ::unlink(guard.c_str());
        std::string record;
        ReadOwner(host, owner, record);
        return dos::FileExists;
    }
    ::close(fd);
    // Under the guard: only the stale lock that was seen is removed.
    std::string record;
    LockOwner now;
    if (ReadOwner(host, now, record) && (!now.Ended || !SameHolder(now, seen))) {
        owner = now;
        ::unlink(guard.c_str());
        return dos::FileExists;
    }
    ::unlink(host.c_str());
    rc = Create(host, user, owner);
    ::unlink(guard.c_str());
    return rc;
}

int ReleaseLock(std::string_view path) {
    std::string host;
    int rc = dos::HostPath(path, host);
    if (rc != result::Ok) return rc;
    auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.host == host; });
    if (it == held.end()) return result::AccessDenied;
    std::string record;
    detail::ReadSmall(host, record, 512);
    // Only a lock that is still this process's own is removed.
    if (record == it->record) ::unlink(host.c_str());
    held.erase(it);
    return result::Ok;
}

void KeepLocks() {
    for (auto it = held.begin(); it != held.end();) {
        std::string record;
        if (!detail::ReadSmall(it->host, record, 512) || record != it->record) {
            it = held.erase(it); // taken over: no longer ours to renew
            continue;
        }
        ::utimensat(AT_FDCWD, it->host.c_str(), nullptr, 0);
        ++it;
    }
}

namespace detail {

void ReleaseAllLocks() {
    // A forked child leaves its parent's locks alone.
    if (config.process != static_cast<std::uint32_t>(::getpid())) held.clear();
    for (const Held& h : held) {
        std::string record;
        if (ReadSmall(h.host, record, 512) && record == h.record) ::unlink(h.host.c_str());
    }
    held.clear();
}

} // namespace detail

} // namespace net
