// A temporary host directory, removed with everything in it at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

struct TempDir {
    std::filesystem::path root; // empty when the directory could not be made

    // Makes /tmp/PREFIX-XXXXXX.
    explicit TempDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data())) root = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Host path of a file below the root ("MENU/TS.INF").
    std::filesystem::path Host(const std::string& relative) const { return root / relative; }

    // Writes a file, making the directories above it.
    void Write(const std::string& relative, const std::string& contents) const {
        auto p = Host(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(Host(relative));
    }
};
