// A temporary drive C: for end-to-end runs of the real program: files in it,
// an input script, the run, and what the run left behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/png_read.h"
#include "support/run_program.h"

struct E2EDrive {
    std::filesystem::path root;

    E2EDrive() {
        char pattern[] = "/tmp/tessaron-e2e-XXXXXX";
        root = mkdtemp(pattern);
    }
    ~E2EDrive() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Copies the demo installation into the drive.
    void CopyDemo() const {
        std::filesystem::copy(std::filesystem::path(TS_SOURCE_DIR) / "demo", root,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& text) const {
        auto p = root / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root / name); }
    Picture Shot(const std::string& name) const {
        Picture p;
        p.Load(root / name);
        return p;
    }

    // Runs tessaron with the script; snapshots named in it land in the drive.
    RunResult RunScript(const std::vector<std::string>& args, const std::string& script,
                        std::map<std::string, std::string> env = {}) const {
        Write("input.txt", script);
        std::filesystem::remove(root / "input.txt.pos");
        env.emplace("TS_DRIVES", "C=" + root.string());
        env.emplace("TS_INPUT", (root / "input.txt").string());
        env.emplace("TS_SNAPSHOT", (root / "screen.png").string());
        env.emplace("TS_CLOCK", "2026-03-02 09:15:00");
        return RunTessaron(root, args, env);
    }

    // Runs the start script tools/ts, so that launches really happen and the
    // program comes back through the restart line; input feeds the commands.
    RunResult RunThroughTs(const std::vector<std::string>& args, const std::string& script,
                           const std::string& input = "") const {
        Write("input.txt", script);
        std::filesystem::remove(root / "input.txt.pos");
        std::map<std::string, std::string> env = {
            {"TS_DRIVES", "C=" + root.string()},
            {"TS_INPUT", (root / "input.txt").string()},
            {"TS_CLOCK", "2026-03-02 09:15:00"},
            {"TS_BUILD", TS_BINARY_DIR},
        };
        return RunProgram(std::string(TS_SOURCE_DIR) + "/tools/ts", root, args, env, input);
    }

    // The PAGE= the run saved.
    int SavedPage() const {
        std::string s = Read("TS.INF");
        std::size_t at = s.find("\nPAGE=");
        return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + 6);
    }
};
