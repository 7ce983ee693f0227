// A temporary host directory mapped as drive C: for tests that touch files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

struct TempDrive {
    std::filesystem::path root;
    std::filesystem::path oldCwd;

    TempDrive() {
        char pattern[] = "/tmp/tessaron-test-XXXXXX";
        root = mkdtemp(pattern);
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(root);
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        dos::Init();
    }
    ~TempDrive() {
        std::error_code ec;
        std::filesystem::current_path(oldCwd, ec);
        std::filesystem::remove_all(root, ec);
        unsetenv("TS_DRIVES");
    }

    // Host path of a file below the root ("MENU/TS.INF").
    std::filesystem::path Host(const std::string& relative) const { return root / relative; }

    void Write(const std::string& relative, const std::string& contents) const {
        auto p = Host(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Makes a directory below the root current, on the host and for DOS.
    void Enter(const std::string& relative) const {
        std::filesystem::create_directories(Host(relative));
        std::filesystem::current_path(Host(relative));
        dos::Init();
    }
};
