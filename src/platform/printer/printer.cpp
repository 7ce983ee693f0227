/*
 * Sends DOS printer-port text to a host target chosen through the environment. Resolve normalizes
 * the port name, accepts only LPT1-3 and COM1-4, and reads TS_<port>: a leading "|" makes the rest
 * a shell command, anything else a file to append to, and an unset LPT1 falls back to lp when PATH
 * has it. Print then hands the text to PrintToCommand, which spawns /bin/sh with the text on a
 * pipe to its standard input, or to PrintToFile, and turns failures into result codes.
 */
#include "platform/printer/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "common/result.h"

extern char** environ;

namespace printer {

namespace {

// Every ':' and blank is dropped and the rest upper-cased, so "lpt1:" and " com 2" become "LPT1"
// and "COM2".
std::string PortName(std::string_view port) {
    std::string name;
    for (char c : port)
        if (c != ':' && c != ' ')
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Only four-character names pass, so "LPT4", "COM0" or "PRN" leave Resolve's target as TargetNone.
bool ValidPort(const std::string& name) {
    if (name.size() != 4) return false;
    const std::string_view head = std::string_view(name).substr(0, 3);
    if (head == "LPT") return name[3] >= '1' && name[3] <= '3';
    if (head == "COM") return name[3] >= '1' && name[3] <= '4';
    return false;
}

bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest = path;
    while (true) {
        const auto colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        // An empty PATH entry, as in "a::b" or a trailing ':', stands for the current directory.
        if (dir.empty()) dir = ".";
        const std::string file = dir + "/" + std::string(program);
        if (::access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes also counts as failure, so the loop cannot spin without progress.
        if (n <= 0) return result::DiskFull;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return result::Ok;
}

// Runs the command with /bin/sh, the text on its standard input.
int PrintToCommand(const std::string& command, std::string_view text) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result::WriteFault;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    // The child keeps only descriptor 0; with both pipe ends closed there, closing the parent's
    // write end gives sh end of input.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    // The parent's read end is already closed, so a command that exits early makes writes fail
    // with EPIPE instead of blocking.
    if (spawned != 0) {
        ::close(pipeFds[1]);
        return result::WriteFault;
    }
    // A command that stops reading must not end the program.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    const int written = WriteAll(pipeFds[1], text);
    ::close(pipeFds[1]);
    ::sigaction(SIGPIPE, &old, nullptr);
    int status = 0;
    // The child is always reaped, even after a failed write, retrying when a signal interrupts the
    // wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (written != result::Ok) return result::WriteFault;
    // A command that exits non-zero or dies by a signal counts as a failed print.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return result::WriteFault;
    return result::Ok;
}

int PrintToFile(const std::string& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // A missing directory maps to PathNotFound; every other open failure maps to AccessDenied.
    if (fd < 0) return errno == ENOENT ? result::PathNotFound : result::AccessDenied;
    const int r = WriteAll(fd, text);
    // A failed close matters only when the writes succeeded; an earlier write error is returned
    // unchanged.
    if (::close(fd) != 0 && r == result::Ok) return result::WriteFault;
    return r;
}

} // namespace

Target Resolve(std::string_view port) {
    Target t;
    const std::string name = PortName(port);
    if (!ValidPort(name)) return t;
    const char* value = std::getenv(("TS_" + name).c_str());
    std::string_view v = value != nullptr ? value : "";
    if (v.empty()) {
        if (name == "LPT1" && OnPath("lp")) {
            t.Kind = TargetCommand;
            t.Where = "lp";
        }
        return t;
    }
    if (v.front() == '|') {
        v.remove_prefix(1);
        // A lone "|" leaves nothing to run, so the target stays TargetNone.
        if (v.empty()) return t;
        t.Kind = TargetCommand;
    } else {
        t.Kind = TargetFile;
    }
    t.Where = std::string(v);
    return t;
}

int Print(std::string_view port, std::string_view text) {
    const Target t = Resolve(port);
    switch (t.Kind) {
    case TargetCommand:
        return PrintToCommand(t.Where, text);
    case TargetFile:
        return PrintToFile(t.Where, text);
    default:
        return NotSetUp;
    }
}

} // namespace printer
