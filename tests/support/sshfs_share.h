// One directory seen as two hosts see a file server: an SSH server on the
// loopback address only, started here with throwaway keys and a
// configuration of its own in a temporary directory, and the shared folder
// mounted twice with sshfs. Everything is taken down at the end.
//
// Needs FUSE (/dev/fuse), sshfs and the OpenSSH server; Open says why it
// cannot when one is missing.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/temp_dir.h"

struct SshfsShare {
    TempDir dir{"tessaron-sshfs"};
    std::filesystem::path share = dir.root / "share";
    std::filesystem::path mounts[2] = {dir.root / "host1", dir.root / "host2"};
    bool mounted[2] = {false, false};
    bool madePrivilegeDir = false;
    std::string fusermount;

    // Runs a shell command line in the temporary directory; the exit status,
    // with what it wrote (both streams) in output.
    int Shell(const std::string& line, std::string* output = nullptr) const {
        RunResult r = RunProgram("/bin/sh", dir.root, {"-c", line + " 2>&1"}, {});
        if (output) *output = r.out;
        return r.status;
    }

    static bool Executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

    static std::string Which(const std::string& name) {
        for (const char* d : {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"})
            if (Executable(d + name)) return d + name;
        return "";
    }

    // A port of the loopback address that is free just now.
    static int FreePort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }

    static bool Listening(int port) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return ok;
    }

    // Starts the server and mounts the share twice. False, with the reason
    // in why, when this machine cannot.
    bool Open(std::string& why) {
        int fuse = ::open("/dev/fuse", O_RDWR);
        if (fuse < 0) {
            why = "FUSE is not available here (/dev/fuse cannot be opened)";
            return false;
        }
        ::close(fuse);
        fusermount = Which("fusermount3");
        if (fusermount.empty()) fusermount = Which("fusermount");
        if (Which("sshfs").empty() || fusermount.empty() || !Executable("/usr/sbin/sshd") ||
            Which("ssh-keygen").empty()) {
            why = "sshfs and the OpenSSH server are not installed (tools/install-deps)";
            return false;
        }
        std::filesystem::create_directories(share);
        for (const auto& m : mounts)
            std::filesystem::create_directories(m);
        std::string out;
        if (Shell("ssh-keygen -q -t ed25519 -N '' -f hostkey && ssh-keygen -q -t ed25519 -N '' -f "
                  "userkey && cp userkey.pub authorized_keys && chmod 600 authorized_keys",
                  &out) != 0) {
            why = "keys could not be made: " + out;
            return false;
        }
        // The server as the superuser wants its privilege separation folder.
        if (::geteuid() == 0 && !std::filesystem::exists("/run/sshd")) {
            std::filesystem::create_directories("/run/sshd");
            madePrivilegeDir = true;
        }
        const char* user = std::getenv("USER");
        std::string me = user && *user ? user : (::geteuid() == 0 ? "root" : "");
        int port = 0;
        for (int attempt = 0; attempt < 3 && port == 0; ++attempt) {
            int p = FreePort();
            std::ofstream(dir.Host("sshd_config"))
                << "ListenAddress 127.0.0.1\nPort " << p << "\nHostKey "
                << dir.Host("hostkey").string() << "\nAuthorizedKeysFile "
                << dir.Host("authorized_keys").string() << "\nPidFile "
                << dir.Host("sshd.pid").string()
                << "\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                   "PubkeyAuthentication yes\nStrictModes no\nUsePAM no\n"
                   "Subsystem sftp internal-sftp\nForceCommand internal-sftp\n";
            if (Shell("/usr/sbin/sshd -f sshd_config -E sshd.log", &out) != 0) continue;
            for (int i = 0; i < 100 && !Listening(p); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (Listening(p)) port = p;
        }
        if (port == 0) {
            why = "the SSH server did not start on the loopback address: " + out;
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            // Names and attributes cached for a second at most, as a network
            // file system shared by several users is mounted.
            std::string line =
                "timeout 30 sshfs -p " + std::to_string(port) +
                " -o IdentityFile=" + dir.Host("userkey").string() +
                ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,"
                "ConnectTimeout=10,dcache_timeout=1,attr_timeout=1,entry_timeout=1 " +
                (me.empty() ? "" : me + "@") + "127.0.0.1:" + share.string() + " " +
                mounts[i].string();
            if (Shell(line, &out) != 0) {
                why = "sshfs could not mount the share: " + out;
                return false;
            }
            mounted[i] = true;
        }
        return true;
    }

    // True while path is a mount point: on a device of its own.
    bool MountedAt(const std::filesystem::path& path) const {
        struct stat here {
        }, above{};
        return ::stat(path.c_str(), &here) == 0 && ::stat(dir.root.c_str(), &above) == 0 &&
               here.st_dev != above.st_dev;
    }

    ~SshfsShare() {
        std::string out;
        for (int i = 0; i < 2; ++i) {
            if (!mounted[i]) continue;
            if (Shell(fusermount + " -u " + mounts[i].string(), &out) != 0)
                Shell(fusermount + " -u -z " + mounts[i].string(), &out);
            // Nothing is removed through a mount that is still there.
            for (int wait = 0; wait < 100 && MountedAt(mounts[i]); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream pidFile(dir.Host("sshd.pid"));
        long pid = 0;
        if (pidFile >> pid && pid > 1) ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (madePrivilegeDir) {
            std::error_code ec;
            std::filesystem::remove("/run/sshd", ec);
        }
    }
};
