// A temporary directory tree mapped as drive C: for the DOS personality
// tests, with host paths as strings and file dates set by hand.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <utime.h>

#include "platform/dos/dos.h"
#include "support/temp_drive.h"

class DosTree : public ::testing::Test {
  protected:
    TempDrive drive;

    void SetUp() override {
        ASSERT_FALSE(drive.root.empty());
        ASSERT_EQ(drive.mapResult, 0);
    }

    std::string Host(const std::string& rel) const { return drive.Host(rel).string(); }

    void File(const std::string& rel, const std::string& content = "x") const {
        drive.Write(rel, content);
    }

    void Dir(const std::string& rel) const { std::filesystem::create_directories(Host(rel)); }

    // Sets a host entry's modification time to a local date and time.
    void Touch(const std::string& rel, int y, int mo, int d, int h, int mi, int s) const {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        tm.tm_isdst = -1;
        utimbuf times{std::mktime(&tm), std::mktime(&tm)};
        ASSERT_EQ(::utime(Host(rel).c_str(), &times), 0);
    }

    static std::string HostCwd() {
        char buf[4096];
        return ::getcwd(buf, sizeof buf) ? buf : "";
    }

    static std::string Full(std::string_view path) {
        PathText out;
        int rc = dos::FullPath(path, out);
        return rc ? "error " + std::to_string(rc) : out.str();
    }
};
