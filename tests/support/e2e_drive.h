// A temporary drive C: for end-to-end runs of the real program: files in it,
// an input script, the run, and what the run left behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/input_script.h"
#include "support/png_read.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

struct E2EDrive : TempDir {
    E2EDrive() : TempDir("tessaron-e2e") {}

    // Copies the demo installation into the drive.
    void CopyDemo() const {
        std::filesystem::copy(std::filesystem::path(TS_SOURCE_DIR) / "demo", root,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    Picture Shot(const std::string& name) const {
        Picture p;
        p.Load(root / name);
        return p;
    }

    // Runs tessaron with the script; snapshots named in it land in the drive.
    RunResult RunScript(const std::vector<std::string>& args, const std::string& script,
                        std::map<std::string, std::string> env = {}) const {
        testsupport::WriteScriptFile(Host("input.txt"), script);
        env.emplace("TS_DRIVES", "C=" + root.string());
        env.emplace("TS_INPUT", (root / "input.txt").string());
        env.emplace("TS_SNAPSHOT", (root / "screen.png").string());
        env.emplace("TS_CLOCK", "2026-03-02 09:15:00");
        return RunTessaron(root, args, env);
    }

    // Runs the start script tools/ts, so that launches really happen and the
    // program comes back through the restart line; input feeds the commands,
    // env adds to the environment.
    RunResult RunThroughTs(const std::vector<std::string>& args, const std::string& script,
                           const std::string& input = "",
                           std::map<std::string, std::string> env = {}) const {
        testsupport::WriteScriptFile(Host("input.txt"), script);
        env.emplace("TS_DRIVES", "C=" + root.string());
        env.emplace("TS_INPUT", (root / "input.txt").string());
        env.emplace("TS_CLOCK", "2026-03-02 09:15:00");
        env.emplace("TS_BUILD", TS_BINARY_DIR);
        return RunProgram(std::string(TS_SOURCE_DIR) + "/tools/ts", root, args, env, input);
    }

    // The PAGE= the run saved.
    int SavedPage() const {
        std::string s = Read("TS.INF");
        std::size_t at = s.find("\nPAGE=");
        return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + 6);
    }
};
