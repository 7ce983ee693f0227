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

// A program started and not yet waited for.
struct Running {
    pid_t pid = -1;
    std::filesystem::path outFile; // receives its standard output
    std::filesystem::path inFile;
};

// Starts program with args in directory cwd, the given environment variables
// added to a clean headless environment, and input as its standard input.
// Its standard output goes to cwd/.stdout (cwd/.stdout-NAME for a name, so
// that programs running at once in one directory keep theirs apart).
inline Running StartProgram(const std::string& program, const std::filesystem::path& cwd,
                            const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env,
                            const std::string& input = "", const std::string& name = "") {
    Running run;
    run.outFile = cwd / (name.empty() ? ".stdout" : ".stdout-" + name);
    run.inFile = cwd / (name.empty() ? ".stdin" : ".stdin-" + name);
    {
        std::ofstream in(run.inFile, std::ios::binary);
        in << input;
    }
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(127);
        FILE* f = std::freopen(run.outFile.c_str(), "w", stdout);
        if (!f) _exit(127);
        if (!std::freopen(run.inFile.c_str(), "r", stdin)) _exit(127);
        std::vector<std::string> envStrings = {"TS_DISPLAY=headless", "SDL_AUDIODRIVER=dummy",
                                               "PATH=/usr/bin:/bin", "SHELL=/bin/sh"};
        for (const auto& [k, v] : env)
            envStrings.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& s : envStrings)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<std::string> argStrings = {program};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : argStrings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    run.pid = pid;
    return run;
}

// Waits for a started program to end.
inline RunResult Finish(Running& run) {
    RunResult r;
    int status = 0;
    if (run.pid > 0 && waitpid(run.pid, &status, 0) == run.pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    run.pid = -1;
    std::ifstream in(run.outFile, std::ios::binary);
    r.out.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(run.outFile);
    std::filesystem::remove(run.inFile);
    return r;
}

// Runs program with args in directory cwd, the given environment variables
// added to a clean headless environment, and input as its standard input.
inline RunResult RunProgram(const std::string& program, const std::filesystem::path& cwd,
                            const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env,
                            const std::string& input = "") {
    Running run = StartProgram(program, cwd, args, env, input);
    return Finish(run);
}

// Runs the program itself, TS_BINARY_DIR/tessaron.
inline RunResult RunTessaron(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env) {
    return RunProgram(std::string(TS_BINARY_DIR) + "/tessaron", cwd, args, env);
}
