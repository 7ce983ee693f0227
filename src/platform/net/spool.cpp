// The spool directory's files: safe names, small files replaced whole, and
// the inboxes, into which a message is renamed once written and out of which
// a reader renames it before reading, so that a message is never read
// half-written and never taken by two readers.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/net/internal.h"

namespace net::detail {

namespace {

constexpr std::string_view MessageExtension = ".MSG";
// Files of a writer or reader that stopped half-way (names starting with
// ".") are removed once they are this old; no delivery takes that long.
constexpr std::time_t LeftoverAge = 60 * 60;

bool IsNameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Writes all of data to fd; false on failure.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates path exclusively and writes data into it, flushed to the disk.
bool WriteNew(const std::string& path, std::string_view data) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// Removes what writers and readers that stopped half-way left in an inbox.
void RemoveLeftovers(const std::string& dir, const std::vector<std::string>& hidden) {
    std::time_t now = std::time(nullptr);
    for (const auto& name : hidden) {
        std::string path = Join(dir, name);
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > LeftoverAge)
            ::unlink(path.c_str());
    }
}

} // namespace

std::string SafeName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsNameByte(c)) {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        }
    }
    return out;
}

std::string Join(const std::string& dir, std::string_view name) {
    std::string p = dir;
    if (!p.empty() && p.back() != '/') p += '/';
    p += name;
    return p;
}

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::size_t slash = dir.find_last_of('/', dir.size() - 2);
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
    // Every user of the network delivers into every inbox: the folders are
    // as open as the shared directory's umask lets them be.
    if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST)
        return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return false;
}

std::string UniqueName() {
    static std::uint32_t count = 0;
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long ns = static_cast<unsigned long long>(now.tv_sec) * 1'000'000'000ull +
                            static_cast<unsigned long long>(now.tv_nsec);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%016llX-", ns);
    std::string name = buf;
    name += SafeName(config.host.empty() ? "HOST" : config.host);
    std::snprintf(buf, sizeof buf, "-%u-%u", config.process, ++count);
    return name + buf;
}

bool WriteWhole(const std::string& path, std::string_view data) {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temp = Join(dir, "." + UniqueName() + ".TMP");
    if (!WriteNew(temp, data)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ReadSmall(const std::string& path, std::string& data, std::size_t most) {
    data.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buf[512];
    while (ok && data.size() < most) {
        std::size_t want = std::min(sizeof buf, most - data.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool Deliver(const std::string& inbox, std::string_view message) {
    if (!MakeDirs(inbox)) return false;
    std::string name = UniqueName();
    std::string temp = Join(inbox, "." + name + ".TMP");
    if (!WriteNew(temp, message)) return false;
    // The rename makes it a message, whole, in one step.
    if (::rename(temp.c_str(), Join(inbox, name + std::string(MessageExtension)).c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool TakeNext(const std::string& inbox, std::string& message, std::size_t most) {
    message.clear();
    DIR* d = ::opendir(inbox.c_str());
    if (!d) return false;
    std::vector<std::string> waiting, hidden;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        if (n.front() == '.')
            hidden.emplace_back(n);
        else if (n.size() > MessageExtension.size() &&
                 n.substr(n.size() - MessageExtension.size()) == MessageExtension)
            waiting.emplace_back(n);
    }
    ::closedir(d);
    if (!hidden.empty()) RemoveLeftovers(inbox, hidden);
    std::sort(waiting.begin(), waiting.end());
    for (const auto& name : waiting) {
        // Whoever renames it first has it; the others find it gone.
        std::string taken = Join(inbox, "." + UniqueName() + ".TAKEN");
        if (::rename(Join(inbox, name).c_str(), taken.c_str()) != 0) {
            if (errno == ENOENT) continue;
            return false;
        }
        bool read = ReadSmall(taken, message, most);
        ::unlink(taken.c_str());
        if (read) return true;
    }
    return false;
}

bool ProcessRunning(std::uint32_t pid) {
    if (pid == 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace net::detail
