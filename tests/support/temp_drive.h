// A temporary host directory mapped as drive C: and made current, for tests
// that touch files through the DOS personality.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "support/temp_dir.h"

struct TempDrive : TempDir {
    std::filesystem::path oldCwd;
    int mapResult = -1; // what dos::Init answered for the mapping

    TempDrive() : TempDir("tessaron-test") {
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(root);
        setenv("TS_DRIVES", ("C=" + root.string()).c_str(), 1);
        mapResult = dos::Init();
    }
    ~TempDrive() {
        std::error_code ec;
        std::filesystem::current_path(oldCwd, ec);
        unsetenv("TS_DRIVES");
    }

    // Makes a directory below the root current, on the host and for DOS.
    void Enter(const std::string& relative) const {
        std::filesystem::create_directories(Host(relative));
        std::filesystem::current_path(Host(relative));
        dos::Init();
    }
};
