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

// A program started in a child process, its standard output going to a file.
struct StartedProgram {
    pid_t pid = -1;
    std::filesystem::path outFile;
    std::filesystem::path inFile;
};
using Running = StartedProgram;

// Starts program with args in directory cwd, the given environment variables
// added to (or replacing those of) a clean headless environment, and input as
// its standard input. Its standard output goes to cwd/.stdout (cwd/.stdout-NAME
// for a name, so that programs running at once in one directory keep theirs
// apart). With ownGroup the child leads a process group of its own, which a
// signal sent to -pid reaches whole, as a terminal's signals reach its
// foreground.
inline StartedProgram StartProgram(const std::string& program, const std::filesystem::path& cwd,
                                   const std::vector<std::string>& args,
                                   const std::map<std::string, std::string>& env,
                                   const std::string& input = "", const std::string& name = "",
                                   bool ownGroup = false) {
    StartedProgram started;
    started.outFile = cwd / (name.empty() ? ".stdout" : ".stdout-" + name);
    started.inFile = cwd / (name.empty() ? ".stdin" : ".stdin-" + name);
    {
        std::ofstream in(started.inFile, std::ios::binary);
        in << input;
    }
    pid_t pid = fork();
    if (pid == 0) {
        if (ownGroup && setpgid(0, 0) != 0) _exit(127);
        if (chdir(cwd.c_str()) != 0) _exit(127);
        FILE* f = std::freopen(started.outFile.c_str(), "w", stdout);
        if (!f) _exit(127);
        if (!std::freopen(started.inFile.c_str(), "r", stdin)) _exit(127);
        // The clean environment's defaults give way to the test's own values.
        std::map<std::string, std::string> all = {{"TS_DISPLAY", "headless"},
                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                  {"PATH", "/usr/bin:/bin"},
                                                  {"SHELL", "/bin/sh"}};
        for (const auto& [k, v] : env)
            all[k] = v;
        std::vector<std::string> envStrings;
        for (const auto& [k, v] : all)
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
    started.pid = pid;
    return started;
}

// Waits for a started program to end; its exit status and standard output.
inline RunResult FinishProgram(const StartedProgram& started) {
    RunResult r;
    int status = 0;
    if (started.pid > 0 && waitpid(started.pid, &status, 0) == started.pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    std::ifstream in(started.outFile, std::ios::binary);
    r.out.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(started.outFile);
    std::filesystem::remove(started.inFile);
    return r;
}

// FinishProgram, and the program counts as waited for.
inline RunResult Finish(Running& run) {
    RunResult r = FinishProgram(run);
    run.pid = -1;
    return r;
}

// Runs program with args in directory cwd, the given environment variables
// added to a clean headless environment, and input as its standard input.
inline RunResult RunProgram(const std::string& program, const std::filesystem::path& cwd,
                            const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env,
                            const std::string& input = "") {
    return FinishProgram(StartProgram(program, cwd, args, env, input));
}

// Runs the program itself, TS_BINARY_DIR/tessaron.
inline RunResult RunTessaron(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env) {
    return RunProgram(std::string(TS_BINARY_DIR) + "/tessaron", cwd, args, env);
}
