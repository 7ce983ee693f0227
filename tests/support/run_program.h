// Runs the real program headless in a child process, for end-to-end tests.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

struct RunResult {
    int status = -1; // the exit status, or -1 when the process did not exit normally
    std::string out; // standard output
};

// Runs TS_BINARY_DIR/tessaron with args in directory cwd and the given
// environment variables added to a clean headless environment.
inline RunResult RunTessaron(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env) {
    std::filesystem::path outFile = cwd / ".stdout";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(127);
        FILE* f = std::freopen(outFile.c_str(), "w", stdout);
        if (!f) _exit(127);
        std::vector<std::string> envStrings = {"TS_DISPLAY=headless", "SDL_AUDIODRIVER=dummy",
                                               "PATH=/usr/bin:/bin"};
        for (const auto& [k, v] : env)
            envStrings.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& s : envStrings)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string program = std::string(TS_BINARY_DIR) + "/tessaron";
        std::vector<std::string> argStrings = {program};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : argStrings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    RunResult r;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    std::ifstream in(outFile, std::ios::binary);
    r.out.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(outFile);
    return r;
}
