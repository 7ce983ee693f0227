// The input script of a headless run (TS_INPUT): what the user types and
// clicks, one command a line.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/frame.h"

namespace testsupport {

// The script line of a click at (x, y).
inline std::string ClickLine(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The script line of a click at the middle of command button n of the bar
// set last (screen::SetMenuBar).
inline std::string ClickCommandButton(int n) {
    const auto& b = screen::Frame.CommandButtons[static_cast<std::size_t>(n)];
    return ClickLine(b.X + b.W / 2, b.Y + b.H / 2);
}

// Writes a script. The headless display keeps the lines it has used in
// FILE.pos beside the script (for restarts), so that is removed: a new script
// starts at its first line.
inline void WriteScriptFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    std::filesystem::remove(file.string() + ".pos");
}

// Writes the lines as the script at file and names it in TS_INPUT for the
// display opened next; no snapshot is written when the script runs out.
inline void UseInputScript(const std::filesystem::path& file,
                           const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    WriteScriptFile(file, text);
    setenv("TS_INPUT", file.c_str(), 1);
    unsetenv("TS_SNAPSHOT");
}

// Uses the lines as the script of the running test, in a fresh directory of
// its own below the test temporary directory (PREFIX_SUITE_NAME), and answers
// that directory.
// The running test's own directory: PREFIX_SUITE_NAME in the temporary
// directory. Pictures of the test go there too.
inline std::filesystem::path TestDirectory(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) /
           (prefix + "_" + info->test_suite_name() + "_" + info->name());
}

inline std::filesystem::path UseTestScript(const std::string& prefix,
                                           const std::vector<std::string>& lines) {
    std::filesystem::path dir = TestDirectory(prefix);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    UseInputScript(dir / "input.txt", lines);
    return dir;
}

} // namespace testsupport
