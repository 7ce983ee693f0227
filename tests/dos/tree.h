// A temporary directory tree mapped as drive C: for the DOS personality tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <utime.h>

#include "platform/dos/dos.h"

// Each test gets a fresh mkdtemp directory mapped as drive C through TS_DRIVES and made the
// working directory before dos::Init runs.
class DosTree : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
        char tmpl[] = "/tmp/ts-dos-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        ::setenv("TS_DRIVES", ("C=" + root).c_str(), 1);
        ASSERT_EQ(::chdir(root.c_str()), 0);
        ASSERT_EQ(dos::Init(), 0);
    }

    void TearDown() override {
        // Leaves the tree first so the process is not inside the directory removed next.
        if (::chdir("/") != 0) ADD_FAILURE() << "chdir /";
        std::filesystem::remove_all(root);
        ::unsetenv("TS_DRIVES");
    }

    std::string Host(const std::string& rel) const { return root + "/" + rel; }

    void File(const std::string& rel, const std::string& content = "x") const {
        // The default content "x" makes a non-empty file.
        std::ofstream(Host(rel), std::ios::binary) << content;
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
        // -1 lets mktime decide whether daylight saving applies; both access and modification
        // times get the result.
        tm.tm_isdst = -1;
        utimbuf times{std::mktime(&tm), std::mktime(&tm)};
        ASSERT_EQ(::utime(Host(rel).c_str(), &times), 0);
    }

    static std::string HostCwd() {
        char buf[4096];
        // An empty string means getcwd failed, for example on a path longer than the buffer.
        return ::getcwd(buf, sizeof buf) ? buf : "";
    }

    static std::string Full(std::string_view path) {
        PathText out;
        int rc = dos::FullPath(path, out);
        // A non-zero code becomes "error N", so tests compare one string for both outcomes.
        return rc ? "error " + std::to_string(rc) : out.str();
    }
};
