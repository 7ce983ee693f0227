/*
 * Writes the batch file through which the program hands over control when it ends. WriteLaunchFile
 * enters the start directory, creates the file and collects the lines in a LaunchText: the item's
 * drive and directory, its commands, and, where a way back is wanted, a return and restart line.
 * The lines are written in one go. EnterDirectory and CheckDiskette leave any failure in
 * State.LaunchResult, and each later step tests it, so the first failure stops the rest.
 */
#include "startup/launch.h"
#include "common/session.h"
#include "common/table.h"

#include <string>

#include "menu/menu_file.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace startup {

void (*LaunchWriterHook)(LaunchMode, std::string_view, std::string_view, std::string_view,
                         bool) = nullptr;

namespace {

constexpr int ResultNothingToRun = 254;
constexpr int ResultDeclined = 255;

// The lines of the launch file, written in one go at the end.
struct LaunchText {
    std::string text;
    LaunchMode mode = LaunchNormal;
    PathText shell;

    // Adds one line. A value from outside (a user name, a macro, a typed
    // parameter) can never start a line of its own: line ends in it are blanks.
    void Line(std::string_view line) {
        // Ctrl-Z (0x1A) is the DOS end-of-file mark, so it is blanked too.
        for (char c : line)
            text += (c == '\r' || c == '\n' || c == '\x1A') ? ' ' : c;
        text += "\r\n";
    }
};

void BusyPointer(bool busy) {
    if (menu::BusyPointerHook) menu::BusyPointerHook(busy);
}

// Commands are split at each "~". With shell C:\COMMAND, "DIR~VER" gives "C:\COMMAND /C DIR" and
// "C:\COMMAND /C VER". NoReturn and NoShell lines, and a command equal to the shell's name, are
// written bare. A trailing "~" adds no line, but "A~~B" writes an empty command between the two.
void WriteCommandLines(LaunchText& out, std::string_view commands) {
    std::string_view rest = commands;
    while (!rest.empty()) {
        std::size_t tilde = rest.find('~');
        std::string_view c = rest.substr(0, tilde);
        rest = tilde == std::string_view::npos ? std::string_view() : rest.substr(tilde + 1);
        if (out.mode == LaunchNoReturn || out.mode == LaunchNoShell || c == out.shell.view())
            out.Line(c);
        else
            out.Line(std::string(out.shell.view()) + " /C " + std::string(c));
    }
}

bool HasDrivePrefix(std::string_view p) {
    // The first colon must be the second character: "C:\X" and "C:" pass, "\X:Y" does not.
    return p.size() >= 2 && p.find(':') == 1;
}

} // namespace

bool CheckDiskette(char letter) {
    // Asks only for A: or B:, only when that is not the start drive, and only while no earlier
    // step has failed.
    if ((letter == 'A' || letter == 'B') && letter != session::State.StartDirectory[0] &&
        State.LaunchResult == 0) {
        std::string question = "Is there a diskette in drive ";
        question += letter;
        question += '?';
        if (!ui::AskYesNo(question)) {
            State.LaunchResult = ResultDeclined;
            if (ui::Dialog.DialogOpen) ui::CloseDialog();
        }
    }
    return State.LaunchResult == 0;
}

void EnterDirectory(std::string_view path) {
    PathText p = screen::TrimmedBlanks(path);
    PathText saved;
    dos::GetCurrentDir(0, saved);
    char letter = p.empty() ? '\0' : screen::UpperCase(p.view().substr(0, 1))[0];
    if (HasDrivePrefix(p) && CheckDiskette(letter))
        State.LaunchResult = dos::SetCurrentDrive(letter);
    if (State.LaunchResult == 0) {
        // A trailing "\" goes, except in a root such as "C:\" or "\".
        if (p.size() > 1 && p.back() == '\\' && p[p.size() - 2] != ':') p.erase(p.size() - 1, 1);
        if (!p.empty()) State.LaunchResult = dos::ChangeDir(p);
    }
    // On failure, the directory read at entry is made current again.
    if (State.LaunchResult != 0) dos::ChangeDir(saved);
}

void WriteLaunchFile(LaunchMode mode, std::string_view title, std::string_view directory,
                     std::string_view commands, bool pause) {
    // Cleared first, so that the diskette question can be asked and every failure seen is this
    // call's own.
    State.LaunchResult = 0;
    BusyPointer(true);
    EnterDirectory(session::State.StartDirectory);

    dos::Handle h = -1;
    State.LaunchResult = dos::Create(State.LaunchBatchPath, h);
    if (State.LaunchResult == 0) {
        LaunchText out;
        out.mode = mode;
        // The drive and CD lines are written from the directory as it is checked.
        PathText dir = screen::TrimmedBlanks(directory);
        LineText cmds = commands;
        if (!cmds.empty()) {
            if (dir.empty()) dir = screen::Settings.DefaultItemDirectory;
            // Entering the directory checks that it can be reached before any line names it; on
            // failure nothing is written.
            EnterDirectory(dir);
            if (State.LaunchResult == 0) {
                out.shell = ShellName();
                // DOS shell mode has two cases. If TSDOS.BAT is in the start directory, it
                // replaces the command and runs with no way back. Otherwise the command becomes
                // the shell's name, written bare, after a prompt line that tells how to return.
                // The "X" that DosShell passes only makes the command list non-empty.
                if (out.mode == LaunchDosShell) {
                    if (screen::FileExists(
                            screen::JoinPath(session::State.StartDirectory, "TSDOS.BAT"))) {
                        cmds = "TSDOS";
                        dir = session::State.StartDirectory;
                        out.mode = LaunchNoReturn;
                    } else {
                        cmds = out.shell;
                        out.Line("PROMPT Type EXIT to return to Tessaron...$_" +
                                 dos::GetEnv("PROMPT").str());
                    }
                }
                if (!dir.empty()) {
                    if (HasDrivePrefix(dir)) out.Line(std::string(1, dir[0]) + ":");
                    out.Line("CD " + dir.str());
                }
                WriteCommandLines(out, cmds);
                if (out.mode != LaunchNoReturn) {
                    if (out.mode == LaunchDosShell)
                        out.Line("PROMPT " + dos::GetEnv("PROMPT").str());
                    if (pause) out.Line(out.shell.str() + " /C PAUSE");
                    // The way back: the start drive and directory, then TS or TNET with the saved
                    // switches minus /X and /N, and /X added last. For example, "/V /X" gives "TS
                    // /V /X".
                    out.Line(std::string(1, session::State.StartDirectory[0]) + ":");
                    out.Line("CD " + session::State.StartDirectory.str());
                    std::string restart = session::State.NetworkMode ? "TNET " : "TS ";
                    for (int i = 1; i <= State.SwitchCount; ++i) {
                        std::string_view s = At(State.SwitchList, i).view();
                        if (s == "/X" || s == "/N") continue;
                        restart += s;
                        restart += ' ';
                    }
                    out.Line(restart + "/X");
                }
                State.LaunchResult =
                    dos::Write(h, out.text.data(), static_cast<std::uint32_t>(out.text.size()));
            }
        } else if (mode == LaunchQuit) {
            out.Line(
                screen::FileExists(screen::JoinPath(session::State.StartDirectory, "TSEXIT.BAT"))
                    ? "TSEXIT"
                    : "CD \\");
            State.LaunchResult =
                dos::Write(h, out.text.data(), static_cast<std::uint32_t>(out.text.size()));
        } else {
            State.LaunchResult = ResultNothingToRun;
        }
        int closed = dos::Close(h);
        if (State.LaunchResult == 0) State.LaunchResult = closed;
    }

    if (State.LaunchResult != 0 && State.LaunchResult != ResultDeclined) {
        ui::ShowIOError(static_cast<std::int16_t>(State.LaunchResult), true);
        State.ExitRequested = mode == LaunchQuit; // Quit ends even when the file cannot be written
    } else {
        // Only success ends the program, so a refused diskette question keeps it running without a
        // message.
        State.ExitRequested = State.LaunchResult == 0;
    }
    // LaunchResult is restored so that it reports the write, not the return to the start
    // directory.
    int result = State.LaunchResult;
    EnterDirectory(session::State.StartDirectory);
    State.LaunchResult = result;
    // When the program is ending, the busy pointer stays. With KeepLog set, a time-log entry is
    // also written for the title, except on Quit.
    if (!State.ExitRequested)
        BusyPointer(false);
    else if (screen::Settings.KeepLog && mode != LaunchQuit)
        features::WriteTimeLog(1, title);
}

void DosShell() {
    // The shell starts at the root of the start drive, such as "C:\".
    std::string dir(1, session::State.StartDirectory[0]);
    dir += ":\\";
    WriteLaunchFile(LaunchDosShell, "DOS Shell", dir, "X", false);
}

void Quit() {
    WriteLaunchFile(LaunchQuit, "", "", "", false);
}

} // namespace startup
