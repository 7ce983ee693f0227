// tsrun: runs the launch batch file that Tessaron leaves behind, the way the
// DOS command interpreter would, with the host shell doing the work.
//
//   tsrun [the arguments Tessaron was started with]
//
// The launch file is found as Tessaron names it: TS_APP.BAT in the program
// directory (TESSARON, or the current directory), or the user name + ".BAT"
// with /N. Lines it understands:
//   X:                 select drive X (TS_DRIVES maps drives to host folders)
//   CD path            change the drive's directory
//   SHELL /C command   run command with /bin/sh -c in the current directory;
//                      SHELL /C PAUSE waits for a key
//   SHELL              an interactive host shell ($SHELL), its prompt from PROMPT
//   PROMPT text        the prompt of that shell
//   TS args / TNET args   start Tessaron again through tools/ts or tools/tnet
//   TSDOS / TSEXIT     run TSDOS.BAT / TSEXIT.BAT in the start directory instead
// SHELL is COMSPEC without its extension (C:\COMMAND by default). Like a batch
// file calling another, TS, TNET, TSDOS and TSEXIT never return.
//
// For the start script: TS_RUN=check only answers whether the launch file
// runs something (exit status 0) or not (1); TS_HANDBACK=FILE runs it but
// hands the restart line back in FILE (see HandBack).
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/session.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "startup/globals.h"
#include "startup/launch.h"
#include "startup/startup.h"

namespace {

std::string toolDirectory; // where ts, tnet and tsrun live
std::string prompt;        // the PROMPT of the interactive shell

std::string Upper(std::string_view s) {
    return std::string(screen::UpperCase(s).view());
}

// Reads a DOS text file into lines (CR LF or LF, up to Ctrl-Z).
bool ReadLines(std::string_view dosName, std::vector<std::string>& lines) {
    dos::Handle h;
    if (dos::Open(dosName, dos::OpenRead, h) != 0) return false;
    std::string text;
    char buf[4096];
    std::uint32_t done = 0;
    while (dos::Read(h, buf, sizeof buf, done) == 0 && done > 0)
        text.append(buf, done);
    dos::Close(h);
    text = text.substr(0, text.find('\x1A'));
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        std::string line = text.substr(pos, eol == std::string::npos ? eol : eol - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (eol == std::string::npos) break;
        pos = eol + 1;
    }
    return true;
}

int Run(const std::vector<std::string>& argv) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::perror(args[0]);
        _exit(127);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return status;
}

// DOS prompt codes for the host shell: $P path, $G >, $L <, $N drive, $_ new
// line, $$ dollar. The path shown is the host's.
std::string HostPrompt(std::string_view dosPrompt) {
    std::string out;
    for (std::size_t i = 0; i < dosPrompt.size(); ++i) {
        char c = dosPrompt[i];
        if (c != '$' || i + 1 == dosPrompt.size()) {
            out += c;
            continue;
        }
        switch (std::toupper(static_cast<unsigned char>(dosPrompt[++i]))) {
        case 'P':
            out += "$PWD";
            break;
        case 'G':
            out += '>';
            break;
        case 'L':
            out += '<';
            break;
        case 'N':
            out += dos::CurrentDrive();
            break;
        case '_':
            out += '\n';
            break;
        case '$':
            out += "\\$";
            break;
        default:
            break;
        }
    }
    return out;
}

void Pause() {
    std::printf("Press any key to continue . . .");
    std::fflush(stdout);
    termios saved{};
    bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char c;
    if (read(STDIN_FILENO, &c, 1) < 0) c = 0;
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::printf("\n");
}

void Exec(const std::vector<std::string>& argv) {
    std::fflush(stdout);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::perror(args[0]);
    std::exit(1);
}

// Splits "TS /MMAIN.MNU /X" into its words after the first.
std::vector<std::string> Words(std::string_view rest) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && rest[pos] == ' ')
            ++pos;
        std::size_t end = rest.find(' ', pos);
        if (end == std::string_view::npos) end = rest.size();
        if (end > pos) words.emplace_back(rest.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

void RunBatch(std::string_view dosName);

// What a line of a launch file does.
enum class LineKind {
    Empty,
    Drive,    // X:
    Cd,       // CD path
    Prompt,   // PROMPT text
    Command,  // SHELL /C command (PAUSE among them)
    Shell,    // SHELL: an interactive shell
    Restart,  // TS args, TNET args
    HookFile, // TSDOS, TSEXIT
    Program,  // anything else: a program name
};

LineKind KindOf(const std::string& line, const std::string& shell) {
    std::string upper = Upper(line);
    std::string shellUpper = Upper(shell);
    if (line.empty()) return LineKind::Empty;
    if (upper.size() == 2 && upper[1] == ':') return LineKind::Drive;
    if (upper == "CD" || upper.rfind("CD ", 0) == 0 || upper.rfind("CD\\", 0) == 0)
        return LineKind::Cd;
    if (upper.rfind("PROMPT", 0) == 0 && (upper.size() == 6 || upper[6] == ' '))
        return LineKind::Prompt;
    if (upper.rfind(shellUpper + " /C ", 0) == 0) return LineKind::Command;
    if (upper == shellUpper) return LineKind::Shell;
    if (upper == "TS" || upper.rfind("TS ", 0) == 0 || upper == "TNET" ||
        upper.rfind("TNET ", 0) == 0)
        return LineKind::Restart;
    if (upper == "TSDOS" || upper == "TSEXIT") return LineKind::HookFile;
    return LineKind::Program;
}

// Whether a line runs something a user may need to see or answer.
bool RunsSomething(LineKind kind) {
    return kind == LineKind::Command || kind == LineKind::Shell || kind == LineKind::HookFile ||
           kind == LineKind::Program;
}

// --- Handing back to the start script ------------------------------------------------

// With TS_HANDBACK=FILE the runner works in a terminal window of its own
// (tools/ts, started from a desktop): it notes in FILE that it runs, and in
// the end, instead of starting the menu again, the restart line for the
// start script, or END when there is none.
std::string handBack;
bool handedBack = false;

void HandBack(const std::string& text) {
    if (handBack.empty()) return;
    int fd = open(handBack.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    std::string line = text + "\n";
    [[maybe_unused]] ssize_t n = write(fd, line.data(), line.size());
    close(fd);
}

void HandBackEnd() {
    if (!handedBack) HandBack("END");
}

// Runs one line of a batch file.
void RunLine(const std::string& line, const std::string& shell) {
    std::string upper = Upper(line);
    switch (KindOf(line, shell)) {
    case LineKind::Empty:
        return;
    case LineKind::Drive:
        dos::SetCurrentDrive(upper[0]);
        return;
    case LineKind::Cd: {
        std::string path = line.size() > 2 ? line.substr(line[2] == ' ' ? 3 : 2) : "";
        if (!path.empty() && dos::ChangeDir(path) != 0)
            std::fprintf(stderr, "Invalid directory: %s\n", path.c_str());
        return;
    }
    case LineKind::Prompt:
        prompt = line.size() > 7 ? line.substr(7) : "";
        return;
    case LineKind::Command: {
        std::string command = line.substr(shell.size() + 4);
        if (Upper(command) == "PAUSE")
            Pause();
        else
            Run({"/bin/sh", "-c", command});
        return;
    }
    case LineKind::Shell: {
        const char* sh = std::getenv("SHELL");
        std::string ps1 = HostPrompt(prompt);
        setenv("PS1", ps1.c_str(), 1);
        setenv("PROMPT", prompt.c_str(), 1);
        // bash reads PS1 only when it starts without a start-up file that sets it.
        std::string program = sh && *sh ? sh : "/bin/sh";
        if (program.find("bash") != std::string::npos)
            Run({program, "--norc", "-i"});
        else
            Run({program, "-i"});
        return;
    }
    case LineKind::Restart: {
        bool net = upper.rfind("TNET", 0) == 0;
        std::vector<std::string> words = Words(std::string_view(line).substr(net ? 4 : 2));
        if (!handBack.empty()) {
            std::string text = net ? "TNET" : "TS";
            for (const auto& w : words)
                text += " " + w;
            HandBack(text);
            handedBack = true;
            std::exit(0);
        }
        std::vector<std::string> argv = {toolDirectory + (net ? "/tnet" : "/ts")};
        argv.insert(argv.end(), words.begin(), words.end());
        Exec(argv);
        return;
    }
    case LineKind::HookFile:
        RunBatch(screen::JoinPath(session::State.StartDirectory, upper + ".BAT"));
        std::exit(0);
    case LineKind::Program:
        // A program name, as the interpreter would take it.
        Run({"/bin/sh", "-c", line});
        return;
    }
}

void RunBatch(std::string_view dosName) {
    std::vector<std::string> lines;
    if (!ReadLines(dosName, lines)) return;
    // A launch file runs once: should the next start fail before writing a
    // new one, the old one must not run again.
    if (screen::UpperCase(screen::FileNameOf(dosName)).view() != "TSDOS.BAT" &&
        screen::UpperCase(screen::FileNameOf(dosName)).view() != "TSEXIT.BAT")
        dos::Erase(dosName);
    std::string shell = startup::ShellName().str();
    for (const auto& line : lines)
        RunLine(line, shell);
}

// TS_RUN=check: 0 when the launch file runs something (a command, a shell, a
// program, TSDOS or TSEXIT), 1 when it only moves about and restarts or ends
// (or is missing). The file is left as it is.
int CheckLaunch(std::string_view dosName) {
    std::vector<std::string> lines;
    if (!ReadLines(dosName, lines)) return 1;
    std::string shell = startup::ShellName().str();
    for (const auto& line : lines)
        if (RunsSomething(KindOf(line, shell))) return 0;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    toolDirectory = std::filesystem::path(argv[0]).parent_path().string();
    if (const char* tools = std::getenv("TS_TOOLS")) toolDirectory = tools;
    dos::Init();
    dos::GetCurrentDir(0, session::State.StartDirectory);
    startup::ReadSwitches(argc, argv);
    PromptText s;
    PathText launchFile;
    if (startup::FindSwitch('N', s)) {
        startup::FindSwitch('?', s);
        if (!startup::ValidUserName(s.view())) return 0;
        launchFile = screen::JoinPath(screen::ProgramDirectory(), s.str() + ".BAT");
    } else {
        launchFile = screen::JoinPath(screen::ProgramDirectory(), "TS_APP.BAT");
    }
    const char* mode = std::getenv("TS_RUN");
    if (mode && std::string_view(mode) == "check") return CheckLaunch(launchFile);
    if (const char* file = std::getenv("TS_HANDBACK"); file && *file) {
        handBack = file;
        HandBack("RUNNING");
        std::atexit(HandBackEnd);
    }
    RunBatch(launchFile);
    return 0;
}
