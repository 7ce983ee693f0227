// The file manager: three file list windows side by side, the drives, the
// directory tree of the chosen drive and the files of the chosen directory,
// above the command buttons. Tab or a press moves the keys from one list to
// another; each is walked as every file list is. In the file list
// Shift-Enter or Shift-click tags files, Space or a click on the title tags
// or untags them all. The commands act on the tagged files, or on the
// current one when none is tagged; after each the lists come back as they
// were.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/result.h"
#include "common/session.h"
#include "features/files/file_ops.h"
#include "features/files/text_screens.h"
#include "filelist/file_finder.h"
#include "filelist/file_list.h"
#include "platform/display/display.h"
#include "platform/dos/dos.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "startup/globals.h"
#include "startup/launch.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/progress.h"

namespace features {

namespace {

enum Command : std::uint8_t {
    CmdNone = 0,
    CmdView,
    CmdEdit,
    CmdCopy,
    CmdMove,
    CmdRename,
    CmdDelete,
    CmdMakeDir,
    CmdRemoveDir,
    CmdFind,
    CmdLaunch,
    CmdPrint,
    CmdDone,
    CmdEnterError, // a drive or directory chosen in a list could not be entered
};

struct Button {
    Command Id;
    std::string_view Label;
    std::uint8_t Key;
    char Hot;
};

constexpr std::array<Button, 12> Buttons = {{
    {CmdView, "View", ui::AltKey('V'), 'V'},
    {CmdEdit, "Edit", ui::AltKey('E'), 'E'},
    {CmdCopy, "Copy", ui::AltKey('C'), 'C'},
    {CmdMove, "Move", ui::AltKey('M'), 'M'},
    {CmdRename, "Rename", ui::AltKey('R'), 'R'},
    {CmdDelete, "Delete", ui::AltKey('D'), 'D'},
    {CmdMakeDir, "Make Dir", ui::AltKey('K'), 'k'},
    {CmdRemoveDir, "Remove Dir", ui::AltKey('O'), 'o'},
    {CmdFind, "Find", ui::AltKey('F'), 'F'},
    {CmdLaunch, "Launch", ui::AltKey('L'), 'L'},
    {CmdPrint, "Print", ui::AltKey('P'), 'P'},
    {CmdDone, "ESC=Done", ui::KeyEsc, '\0'},
}};

constexpr std::string_view Help =
    "TAB: next list; ENTER: choose; Shift+ENTER: tag a file; Alt+letter: a command";

// The three lists, then the buttons.
constexpr std::uint8_t DriveControl = 1;
constexpr std::uint8_t TreeControl = 2;
constexpr std::uint8_t FilesControl = 3;
constexpr std::int16_t DialogWidth = 76;

// What the lists showed when a command was chosen.
struct Choice {
    PathText Directory;               // the directory of the file list
    std::vector<PathText> Names;      // tagged files, or the current file
    PathText Current;                 // the file list's current entry
    PathText TreeCurrent;             // the directory current in the tree
    std::int32_t Index = 0;           // the file list's current row
    std::uint8_t Focus = TreeControl; // the list that took the keys
    PathText Locate;                  // a file to make current when the lists come back
    int EnterError = 0;               // the DOS error of CmdEnterError
};

std::int16_t DialogHeight() {
    const auto& l = screen::ScreenLayout;
    return static_cast<std::int16_t>(std::max(l.PageHeight / l.CellHeight - 4, 21));
}

bool IsFileEntry(const filelist::FileListEntry& e) {
    return (e.Type & (filelist::TypeDirectory | filelist::TypeDrive)) == 0;
}

void AddLists(std::int16_t h) {
    const auto listH = static_cast<std::int16_t>(h - 10);
    const PathText filesText = screen::JoinPath(Files.Directory, Files.Mask);
    ui::AddControl({.Kind = ui::CtlFileList,
                    .Style = 5,
                    .X = 2,
                    .Y = 2,
                    .W = 10,
                    .H = listH,
                    .Text = Files.Directory.view(),
                    .State = true});
    ui::AddControl({.Kind = ui::CtlFileList,
                    .Style = 6,
                    .X = 13,
                    .Y = 2,
                    .W = 28,
                    .H = listH,
                    .Text = Files.Directory.view(),
                    .State = true});
    ui::AddControl({.Kind = ui::CtlFileListMulti,
                    .Style = 7,
                    .X = 42,
                    .Y = 2,
                    .W = 32,
                    .H = listH,
                    .Text = filesText.view(),
                    .State = true});
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const Button& b = Buttons[i];
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .Value = 1,
                        .Aux = 15,
                        .X = static_cast<std::int16_t>(2 + 12 * static_cast<int>(i % 6)),
                        .Y = static_cast<std::int16_t>(h - 7 + 3 * static_cast<int>(i / 6)),
                        .W = 11,
                        .H = 2,
                        .Text = b.Label,
                        .ActivateKey = b.Key,
                        .HotKey = b.Hot});
    }
}

// A drive or directory chosen in a list that could not be entered ends the
// run, so that its error can be shown outside the dialog.
void WatchEnterError(ui::DialogRun& run) {
    if (filelist::Lists.EnterError != 0) {
        run.Done = true;
        run.Chosen = 0;
    }
}

Command RunManagerDialog(Choice& c) {
    const std::int16_t h = DialogHeight();
    ui::BeginDialog(0, DialogWidth, h);
    AddLists(h);
    ui::DrawDialog(Help, true);
    std::array<std::uint8_t, 4> win{};
    for (std::uint8_t i = DriveControl; i <= FilesControl; ++i)
        win[i] = static_cast<std::uint8_t>(ui::Dialog.Controls[i].Value);
    if (win[DriveControl] == 0 || win[TreeControl] == 0 || win[FilesControl] == 0) {
        // not enough file list windows free
        screen::Beep();
        for (std::uint8_t i = DriveControl; i <= FilesControl; ++i)
            if (win[i] != 0) filelist::CloseFileList(win[i]);
        ui::CloseDialog();
        return CmdDone;
    }
    auto& lists = filelist::Lists;
    const PathText here = lists.Windows[win[FilesControl]].Directory;
    filelist::ShowDirectory(win[DriveControl], here.view());
    filelist::ShowDirectory(win[TreeControl], here.view());
    lists.Windows[win[DriveControl]].Follower = win[TreeControl];
    lists.Windows[win[TreeControl]].Follower = win[FilesControl];
    if (!c.Locate.empty()) {
        std::int32_t n = 0;
        for (const filelist::FileListEntry* e = lists.Windows[win[FilesControl]].Head; e != nullptr;
             e = e->Next, ++n)
            if (e->Name == c.Locate) c.Index = n;
        c.Locate.clear();
    }
    if (c.Index > 0) filelist::MoveToEntry(win[FilesControl], c.Index);
    filelist::ActivateFileList(win[c.Focus], false, true);

    lists.EnterError = 0;
    ui::Dialog.StepWatch = WatchEnterError;
    const std::uint8_t r = ui::RunDialog("", false);
    c.EnterError = lists.EnterError;

    const filelist::FileListWindow& files = lists.Windows[win[FilesControl]];
    c.Directory = files.Directory;
    c.Index = files.Current;
    c.Names.clear();
    const filelist::FileListEntry* current = filelist::EntryAt(win[FilesControl], files.Current);
    c.Current = current != nullptr ? PathText(current->Name.view()) : PathText();
    for (const filelist::FileListEntry* e = files.Head; e != nullptr; e = e->Next)
        if (e->Tag && IsFileEntry(*e)) c.Names.push_back(e->Name.view());
    if (c.Names.empty() && current != nullptr && IsFileEntry(*current))
        c.Names.push_back(c.Current);
    const filelist::FileListWindow& tree = lists.Windows[win[TreeControl]];
    const filelist::FileListEntry* dir = filelist::EntryAt(win[TreeControl], tree.Current);
    c.TreeCurrent = dir != nullptr ? filelist::TreePath(win[TreeControl], *dir) : PathText();
    for (std::uint8_t i = DriveControl; i <= FilesControl; ++i)
        if (win[i] == lists.ActiveFileList) c.Focus = i;
    for (std::uint8_t i = DriveControl; i <= FilesControl; ++i)
        filelist::CloseFileList(win[i]);
    Files.Directory = c.Directory;
    ui::CloseDialog();
    if (c.EnterError != 0) return CmdEnterError;
    if (r == FilesControl) return CmdLaunch; // a program file chosen in the list
    if (r <= FilesControl || r > FilesControl + Buttons.size()) return CmdNone;
    return Buttons[static_cast<std::size_t>(r - FilesControl - 1)].Id;
}

PathText Full(const Choice& c, std::string_view name) {
    return screen::JoinPath(c.Directory, name);
}

void ShowError(int code) {
    if (code != result::Ok && code != result::Cancelled)
        ui::ShowIOError(static_cast<std::int16_t>(code), true);
}

bool NeedFile(const Choice& c) {
    if (!c.Names.empty()) return true;
    ui::ShowMessage("Choose a file first.");
    ui::CloseDialog();
    return false;
}

// --- Copy and move ---------------------------------------------------------------------

// A copy this large, or of this many files, shows the progress box.
constexpr std::uint64_t BoxBytes = 1u << 20;
constexpr std::size_t BoxFiles = 2;
constexpr std::int16_t BarSteps = 100;

std::int16_t Percent(std::uint64_t done) {
    if (Files.CopyTotal == 0) return 0;
    return static_cast<std::int16_t>(std::min<std::uint64_t>(done, Files.CopyTotal) * BarSteps /
                                     Files.CopyTotal);
}

// Between the blocks of a copy: moves the bar and takes Esc or a click on
// ESC=Cancel.
bool PollCopy(std::uint64_t done, std::uint64_t) {
    if (Files.CopyBox) {
        const std::int16_t p = Percent(Files.CopyBefore + done);
        if (p != ui::Progress.ProgressDone) ui::ShowProgress("", "", p);
    }
    // Lets the display hand over what the user did meanwhile, without waiting.
    display::Wait(0);
    return ui::PollInterrupt(false);
}

std::uint64_t SizeOf(std::string_view path) {
    dos::Handle h = -1;
    std::uint32_t size = 0;
    if (dos::Open(path, dos::OpenRead, h) != result::Ok) return 0;
    dos::FileSize(h, size);
    dos::Close(h);
    return size;
}

// Where the files go: an existing directory, or (one file) a new name in an
// existing directory. False when the target is refused (already reported).
bool ResolveTarget(const Choice& c, std::string_view answer, PathText& dir, PathText& newName) {
    PathText full;
    newName.clear();
    if (answer.empty() || dos::FullPath(answer, full) != result::Ok) {
        ShowError(result::PathNotFound);
        return false;
    }
    if (IsDirectory(full.view()) || full.size() <= 3) {
        dir = full;
        return true;
    }
    PathText parent, name;
    screen::SplitDirectory(full.view(), parent, name);
    if (c.Names.size() != 1 || !IsDirectory(parent.view())) {
        ShowError(result::PathNotFound);
        return false;
    }
    if (!ValidDosName(name.view())) {
        ui::ShowMessage("That is not a valid DOS file name.");
        ui::CloseDialog();
        return false;
    }
    dir = parent;
    newName = name;
    return true;
}

// One run of the target dialog, its list at start: answers the button chosen
// and the directory the list showed; 0 when a directory could not be
// entered (its DOS error in error) or no list could be opened.
std::uint8_t RunTargetDialog(std::string_view title, const PathText& start, PathText& shown,
                             int& error) {
    const std::int16_t h = DialogHeight();
    ui::BeginDialog(0, 48, h);
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .Value = 1,
                    .Aux = 15,
                    .X = 32,
                    .Y = 3,
                    .W = 13,
                    .H = 2,
                    .Text = "Here",
                    .ActivateKey = ui::AltKey('H'),
                    .HotKey = 'H'});
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .Value = 1,
                    .Aux = 15,
                    .X = 32,
                    .Y = 7,
                    .W = 13,
                    .H = 2,
                    .Text = "Type a path",
                    .ActivateKey = ui::AltKey('T'),
                    .HotKey = 'T'});
    ui::AddCancelButton(32, 11, 13);
    const std::uint8_t list = ui::AddControl({.Kind = ui::CtlFileList,
                                              .Style = 3,
                                              .X = 2,
                                              .Y = 2,
                                              .W = 27,
                                              .H = static_cast<std::int16_t>(h - 4),
                                              .Text = start.view(),
                                              .State = true});
    char prompt[120];
    std::snprintf(prompt, sizeof prompt,
                  "%.*s walk to the directory and choose Here, or Type a path",
                  static_cast<int>(title.size()), title.data());
    ui::DrawDialog(prompt, true);
    const auto w = static_cast<std::uint8_t>(ui::Dialog.Controls[list].Value);
    if (w == 0) {
        screen::Beep();
        ui::CloseDialog();
        return 0;
    }
    std::uint8_t r = 0;
    filelist::Lists.EnterError = 0;
    ui::Dialog.StepWatch = WatchEnterError;
    do {
        r = ui::RunDialog("", false);
        // a file chosen in the list is not a target
    } while ((r == list || r == 0) && filelist::Lists.EnterError == 0);
    error = filelist::Lists.EnterError;
    shown = filelist::Lists.Windows[w].Directory;
    filelist::CloseFileList(w);
    ui::CloseDialog();
    return error == 0 ? r : 0;
}

// The target directory chosen in a list of drives and directories: Enter or
// a second click enters one, "Here" takes the one shown. "Type" asks for a
// path instead. False when cancelled; typed tells which answer came. A
// directory that cannot be entered shows its error, and the list comes back.
bool ChooseTarget(std::string_view title, const Choice& c, PathText& answer, bool& typed) {
    PathText start = Files.Target.empty() ? c.Directory : Files.Target;
    for (;;) {
        int error = 0;
        const std::uint8_t r = RunTargetDialog(title, start, answer, error);
        if (error == 0) {
            typed = r == 2;
            return r == 1 || r == 2;
        }
        ShowError(error);
        start = answer;
    }
}

void CopyOrMove(const Choice& c, bool move) {
    if (!NeedFile(c)) return;
    char prompt[96];
    std::snprintf(prompt, sizeof prompt, "%s %zu file%s to:", move ? "Move" : "Copy",
                  c.Names.size(), c.Names.size() == 1 ? "" : "s");
    PathText answer;
    bool typed = false;
    if (!ChooseTarget(prompt, c, answer, typed)) return;
    if (typed) {
        answer = Files.Target;
        const bool ok = ui::InputBox(prompt, answer);
        ui::CloseDialog();
        if (!ok) return;
    }
    PathText dir, newName;
    if (!ResolveTarget(c, answer.view(), dir, newName)) return;
    Files.Target = dir;

    // The questions come first, then the files go without a stop between.
    struct Job {
        PathText From, To, Name;
    };
    std::vector<Job> jobs;
    int rc = result::Ok;
    Files.CopyTotal = 0;
    Files.CopyBefore = 0;
    for (const PathText& name : c.Names) {
        const PathText from = Full(c, name.view());
        const PathText to =
            screen::JoinPath(dir.view(), newName.empty() ? name.view() : newName.view());
        PathText a, b;
        dos::FullPath(from.view(), a);
        dos::FullPath(to.view(), b);
        // A file onto itself, or onto a read-only file: refused before any goes.
        if (a == b || IsReadOnlyFile(to.view())) {
            rc = result::AccessDenied;
            break;
        }
        if (IsFile(to.view())) {
            char q[120];
            std::snprintf(q, sizeof q, "%s already exists. Overwrite it?", b.c_str());
            const bool yes = ui::AskYesNo(q);
            ui::CloseDialog();
            if (!yes) continue;
        }
        jobs.push_back({from, to, name});
        Files.CopyTotal += SizeOf(from.view());
    }
    if (rc != result::Ok) {
        ShowError(rc);
        return;
    }
    Files.CopyBox = jobs.size() >= BoxFiles || Files.CopyTotal >= BoxBytes;
    Files.CopyPoll = PollCopy;
    ui::StartProgress(BarSteps);
    for (std::size_t i = 0; i < jobs.size() && rc == result::Ok; ++i) {
        const Job& j = jobs[i];
        if (Files.CopyBox) {
            char line[80];
            std::snprintf(line, sizeof line, "%s %s (%zu of %zu)", move ? "Moving" : "Copying",
                          j.Name.c_str(), i + 1, jobs.size());
            // An empty label keeps this line.
            ui::Progress.ProgressText = line;
            ui::ShowProgress("", "", Percent(Files.CopyBefore));
        }
        if (PollCopy(0, 0)) {
            rc = result::Cancelled;
            break;
        }
        const std::uint64_t size = SizeOf(j.From.view());
        rc = move ? MoveFile(j.From.view(), j.To.view()) : CopyFile(j.From.view(), j.To.view());
        Files.CopyBefore += size;
    }
    Files.CopyPoll = nullptr;
    ui::EndProgress();
    if (Files.CopyBox || ui::Dialog.DialogOpen) ui::CloseDialog();
    ShowError(rc);
}

// --- The other commands --------------------------------------------------------------------

// The renamed file stays current.
void Rename(Choice& c) {
    if (!NeedFile(c)) return;
    PathText answer = c.Names.front();
    const bool ok = ui::InputBox("New name:", answer);
    ui::CloseDialog();
    if (!ok) return;
    const PathText name = screen::UpperCase(answer.view()).view();
    if (!ValidDosName(name.view())) {
        ui::ShowMessage("That is not a valid DOS file name.");
        ui::CloseDialog();
        return;
    }
    const int rc = dos::Rename(Full(c, c.Names.front().view()).view(), Full(c, name.view()).view());
    ShowError(rc);
    if (rc == result::Ok) c.Locate = name;
}

void Delete(const Choice& c) {
    if (!NeedFile(c)) return;
    char q[120];
    if (c.Names.size() == 1)
        std::snprintf(q, sizeof q, "Delete %s?", c.Names.front().c_str());
    else
        std::snprintf(q, sizeof q, "Delete %zu files?", c.Names.size());
    const bool yes = ui::AskYesNo(q);
    ui::CloseDialog();
    if (!yes) return;
    for (const PathText& n : c.Names) {
        const PathText path = Full(c, n.view());
        std::uint8_t attr = 0;
        int rc = dos::GetAttr(path.view(), attr);
        bool force = false;
        if (rc == result::Ok && (attr & dos::AttrReadOnly) != 0) {
            std::snprintf(q, sizeof q, "%s is read-only. Delete it anyway?", n.c_str());
            force = ui::AskYesNo(q);
            ui::CloseDialog();
            if (!force) continue;
        }
        if (rc == result::Ok) rc = DeleteFile(path.view(), force);
        if (rc != result::Ok) {
            ShowError(rc);
            return;
        }
    }
}

void MakeDirectory(const Choice& c) {
    PathText answer;
    const bool ok = ui::InputBox("Name of the new directory:", answer);
    ui::CloseDialog();
    if (!ok) return;
    const PathText name = screen::UpperCase(answer.view()).view();
    if (!ValidDosName(name.view())) {
        ui::ShowMessage("That is not a valid DOS directory name.");
        ui::CloseDialog();
        return;
    }
    ShowError(dos::MakeDir(Full(c, name.view()).view()));
}

// Removes the directory current in the tree.
void RemoveDirectory(Choice& c) {
    if (c.TreeCurrent.size() <= 3) {
        ui::ShowMessage("Choose a directory in the tree first.");
        ui::CloseDialog();
        return;
    }
    const PathText path = c.TreeCurrent;
    if (!DirectoryEmpty(path.view())) {
        ui::ShowMessage("The directory is not empty.");
        ui::CloseDialog();
        return;
    }
    char q[120];
    std::snprintf(q, sizeof q, "Remove the directory %s?", path.c_str());
    const bool yes = ui::AskYesNo(q);
    ui::CloseDialog();
    if (!yes) return;
    // The program's own directory may be the one to go.
    dos::ChangeDir(session::State.StartDirectory.view());
    const int rc = dos::RemoveDir(path.view());
    ShowError(rc);
    if (rc == result::Ok && Files.Directory == path) {
        PathText parent, name;
        screen::SplitDirectory(path.view(), parent, name);
        Files.Directory = parent.size() > 3 && parent.back() == '\\'
                              ? PathText(parent.view().substr(0, parent.size() - 1))
                              : parent;
        c.Index = 0;
    }
}

void Find(Choice& c) {
    PathText mask = Files.Mask, dir = c.Directory, name;
    const bool chosen = filelist::ChooseFileDialog("Find a file", mask, dir, name, false, false);
    ui::CloseDialog();
    if (!chosen || name.empty()) return;
    Files.Directory = dir;
    c.Directory = dir;
    c.Index = 0;
    c.Locate = name;
    c.Focus = FilesControl;
}

void Launch(const Choice& c) {
    if (!NeedFile(c)) return;
    const PathText& name = c.Names.front();
    const std::string_view n = name.view();
    const auto dot = n.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? "" : n.substr(dot + 1);
    if (ext != "EXE" && ext != "COM" && ext != "BAT") {
        ui::ShowMessage("Only .EXE, .COM and .BAT files can be launched.");
        ui::CloseDialog();
        return;
    }
    // The name becomes the command line: only letters, digits, "_" and "-",
    // so that no character of a DOS name ($, &, ( and others) reaches the
    // host's shell as anything but a name.
    const std::string_view base = n.substr(0, dot);
    for (char ch : base)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-')) {
            ui::ShowMessage("This program name cannot be launched from here.");
            ui::CloseDialog();
            return;
        }
    const auto& access = screen::Settings.CommandAccessTable[screen::AccessLaunch];
    if (!CheckPassword("Launch is Protected", 1, access.password, 0, 1)) return;
    if (startup::LaunchWriterHook == nullptr) return;
    startup::LaunchWriterHook(startup::LaunchNormal, n, c.Directory.view(), n, false);
}

void Print(const Choice& c) {
    if (!NeedFile(c)) return;
    for (const PathText& n : c.Names)
        if (!PrintFile(Full(c, n.view()).view())) return;
}

} // namespace

void FileManager() {
    if (Files.Directory.empty()) {
        PathText cwd;
        dos::GetCurrentDir(0, cwd);
        Files.Directory = cwd.empty() ? session::State.StartDirectory : cwd;
    }
    if (Files.Mask.empty()) Files.Mask = "*.*";
    Choice c;
    for (;;) {
        const Command cmd = RunManagerDialog(c);
        const PathText first = c.Names.empty() ? PathText() : Full(c, c.Names.front().view());
        switch (cmd) {
        case CmdView:
            if (NeedFile(c)) ViewTextFile(first.view());
            break;
        case CmdEdit:
            if (NeedFile(c)) EditTextFile(first.view());
            break;
        case CmdCopy:
            CopyOrMove(c, false);
            break;
        case CmdMove:
            CopyOrMove(c, true);
            break;
        case CmdRename:
            Rename(c);
            break;
        case CmdDelete:
            Delete(c);
            break;
        case CmdMakeDir:
            MakeDirectory(c);
            break;
        case CmdRemoveDir:
            RemoveDirectory(c);
            break;
        case CmdFind:
            Find(c);
            break;
        case CmdLaunch:
            Launch(c);
            break;
        case CmdPrint:
            Print(c);
            break;
        case CmdDone:
            return;
        case CmdEnterError:
            ShowError(c.EnterError);
            break;
        default:
            break;
        }
        if (startup::State.ExitRequested) return;
        // The drive and directory of the list are the program's own again.
        dos::ChangeDir(session::State.StartDirectory.view());
    }
}

} // namespace features
