#include "startup/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/banner.h"
#include "common/session.h"
#include "common/table.h"
#include "filelist/file_list.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "network/network.h"
#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/net/net.h"
#include "platform/signals/signals.h"
#include "platform/speaker/speaker.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/launch.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/change_check.h"
#include "ui/clock_tick.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace startup {

namespace {

struct Arguments {
    int count = 0;
    const char* const* values = nullptr;
};
Arguments arguments;

bool driverInstalled = false;

// Standard output is the text screen the program leaves behind.
void WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A decimal number, or 0 when the text is not one.
int NumberOrZero(std::string_view s) {
    if (s.empty()) return 0;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
        if (v > 32767) return 0;
    }
    return v;
}

// A per-user file in the program directory.
PathText UserFile(std::string_view extension) {
    PathText name = State.UserName;
    name += extension;
    return screen::JoinPath(screen::ProgramDirectory(), name);
}

// The user-name argument as it was given, before the switch list cut it.
std::string_view UserNameArgument() {
    std::string_view found;
    for (int i = 1; i < arguments.count && i <= MaxSwitches; ++i) {
        std::string_view a = arguments.values[i];
        if (a.find('/') == std::string_view::npos || a.substr(0, 2) == "/?") found = a;
    }
    return found;
}

// The network's end, on every way out: the user's message setting as it was
// found, the connection and the lock files given up.
void NetworkCleanUp() {
    network::NetworkStop();
    net::Shutdown();
}

// The end of every run that started graphics: the menu freed, the backdrop
// released, the mouse driver reset, graphics closed, the speaker left to the
// process's end (nothing waits for the audio output to close).
void ShutDown() {
    menu::ClearMenu();
    if (screen::Settings.Backdrop) features::ReleaseBackdrop();
    ui::MouseShutDown();
    graph::CloseGraph();
    NetworkCleanUp();
    speaker::Abandon();
}

// The host asked the program to end (SIGINT, SIGTERM, SIGHUP) while it
// waited for input, wherever that was: it ends as Quit ends, without asking:
// the launch file for Quit (so the start script's loop ends), the settings,
// the shutdown, exit code 0. Where a step reports a failure and waits, a
// second request goes on with the next step.
[[noreturn]] void EndAtHostRequest() {
    static int started = 0; // the steps begun
    if (started < 1) {
        started = 1;
        Quit();
    }
    if (started < 2) {
        started = 2;
        features::WriteSettings();
    }
    ShutDown();
    std::exit(0);
}

} // namespace

void SetArguments(int argc, const char* const* argv) {
    arguments = Arguments{argc, argv};
}

void InstallGraphicsDriver(std::string_view fileName) {
    driverInstalled = true;
    State.GraphMode = 0;
    int driver = graph::InstallUserDriver(fileName, nullptr);
    if (driver == graph::grError) {
        WriteLine("Error installing " + std::string(fileName) + " graphics driver!");
        State.AbortStart = true;
        return;
    }
    State.GraphDriver = static_cast<std::int16_t>(driver);
}

bool StartUp() {
    PromptText s;

    // 1. The start drive and directory.
    dos::GetCurrentDir(0, session::State.StartDirectory);

    // 2. Ctrl-Break never ends the program: in the window the host's interrupt
    // key reaches the program as a key. (SIGINT from a terminal ends it as
    // Quit does, see RunProgram.)
    screen::Clock.BlankInhibit = false;

    // 3. The switches.
    ReadSwitches(arguments.count, arguments.values);

    // 4. A driver of the user's own.
    driverInstalled = false;
    State.GraphDriver = 0;
    State.GraphMode = 0;
    if (FindSwitch('U', s)) {
        InstallGraphicsDriver(s.view().substr(2));
        if (State.AbortStart) return false;
    }

    // 5. Driver and mode: /Gd.m
    if (FindSwitch('G', s)) {
        // Without a "." both texts are empty: driver 0 and mode 0, detection.
        std::string_view v = s.view().substr(2);
        std::size_t dot = v.find('.');
        std::string_view driverText = dot == std::string_view::npos ? "" : v.substr(0, dot);
        std::string_view modeText = dot == std::string_view::npos ? "" : v.substr(dot + 1, 2);
        if (!driverInstalled)
            State.GraphDriver = static_cast<std::int16_t>(NumberOrZero(driverText));
        State.GraphMode = static_cast<std::int16_t>(NumberOrZero(modeText));
    } else if (!driverInstalled) {
        State.GraphDriver = 0;
    }

    // 6. The start mode and the user.
    State.FreshStart = !FindSwitch('X', s);
    State.VSwitchAbsent = !FindSwitch('V', s);
    State.OSwitchGiven = FindSwitch('O', s);
    FindSwitch('?', s);
    State.UserName = s.view();

    // 7. The per-run files; in network mode the network and the user.
    if (FindSwitch('N', s)) {
        session::State.NetworkMode = true;
        if (!network::NetworkStart(State.UserName.view())) features::AskUserName();
    } else {
        session::State.NetworkMode = false;
    }
    // A user name names files in network mode and is written into the launch
    // file: one that could change which file is opened is refused.
    if ((session::State.NetworkMode || !State.UserName.empty()) &&
        !ValidUserName(State.UserName.view())) {
        if (State.UserName.empty())
            WriteLine("A user name is needed in network mode!");
        else
            WriteLine("Invalid user name: " + std::string(UserNameArgument().empty()
                                                              ? State.UserName.view()
                                                              : UserNameArgument()));
        State.AbortStart = true;
        return false;
    }
    if (session::State.NetworkMode) {
        network::State.UserName = State.UserName;
        State.LaunchBatchPath = UserFile(".BAT");
        State.SettingsPath = UserFile(".INF");
    } else {
        State.LaunchBatchPath = screen::JoinPath(screen::ProgramDirectory(), "TS_APP.BAT");
        State.SettingsPath = screen::JoinPath(screen::ProgramDirectory(), "TS.INF");
    }

    // 8. Graphics; 9. the settings, which also set the screen layout.
    graph::InitGraph(State.GraphDriver, State.GraphMode, session::State.StartDirectory.view());
    int graphResult = graph::GraphResult();
    features::ReadSettings();

    // 10. /P: page 1. 11. /Mname: the menu file in the start directory.
    if (FindSwitch('P', s)) session::State.CurrentPage = 1;
    if (FindSwitch('M', s))
        State.MenuFileName = screen::JoinPath(session::State.StartDirectory, s.view().substr(2));

    // 12. /T: no timer.
    session::State.TimerEnabled = !FindSwitch('T', s);

    // 13. Graphics must have started.
    if (graphResult != graph::grOk) return false;

    // 14. The Hercules driver expects the BIOS to report mode 6.
    if (State.GraphDriver == graph::HercMono) bios::SetVideoMode(6);

    // 15. A fresh start, or a page that does not exist, shows page 1.
    if (session::State.CurrentPage < 1 || session::State.CurrentPage > 40 || State.FreshStart)
        session::State.CurrentPage = 1;

    // 16. The drives that exist. 17. The pointer shapes are built in.
    session::State.AvailableDrives = screen::AvailableDrives();
    // 18. The file list windows, now that the character cell is known.
    filelist::InitFileLists();

    // 19. The mail waiting (0 outside network mode).
    network::ReadMailCount();

    return true;
}

void InstallHooks() {
    // The features reload menus and start programs through these.
    MenuLoaderHook = menu::LoadMenu;
    LaunchWriterHook = WriteLaunchFile;
    menu::BusyPointerHook = screen::ShowBusyPointer;
    ui::ScreenBlankerHook = features::ScreenBlanker;
    ui::PageOverlayHook = features::DrawEditorMarks;
    ui::BackdropHook = features::ShowBackdrop;
    ui::InstallDialogHooks();
    ui::InstallMessageHooks();
    ui::InstallPageHooks();
    filelist::InstallFileListHooks();
    // The clock tick's network check, and the menu it watches.
    ui::NetworkPollHook = network::NetworkCheck;
    ui::MenuFileNameHook = [] { return State.MenuFileName.view(); };
    ui::MenuReloadHook = [](std::string_view name) { return MenuLoaderHook(name); };
}

int RunProgram(int argc, const char* const* argv) {
    // The platform starts: the clock, DOS, the BIOS, the speaker.
    SetArguments(argc, argv);
    State.AbortStart = false;
    State.ExitRequested = false;
    // SIGINT, SIGTERM and SIGHUP are noted from the start and acted on once
    // the program waits for input.
    signals::Install();
    sysclock::Init();
    bios::Reset();
    dos::Init();
    speaker::Init();
    net::Init();
    network::ResetState();
    network::ProgramStart();

    InstallHooks();

    if (!StartUp()) {
        if (!State.AbortStart) WriteLine("Graphics driver not found!");
        if (graph::GraphActive()) graph::CloseGraph();
        NetworkCleanUp();
        speaker::Abandon();
        return 0;
    }

    // Temporary files that saves interrupted in earlier runs left behind.
    dos::RemoveStaleSaves(State.SettingsPath);
    dos::RemoveStaleSaves(State.MenuFileName);

    ui::EndRequestHook = EndAtHostRequest;
    ui::MouseStartUp();
    if (screen::Settings.Backdrop) features::LoadBackdrop(screen::Settings.BackdropFile);

    // The frame with the banner while the menu loads.
    const auto& l = screen::ScreenLayout;
    screen::SetMenuBar(screen::BarRun, Banner);
    screen::DrawFrame();
    ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    screen::MouseShow();

    if (!menu::LoadMenu(State.MenuFileName)) LoadMenuDialog(false);

    if (!State.ExitRequested) {
        screen::Frame.TitleText.clear();
        ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
        if (menu::Model.ItemCount == 0) features::EmptyMenuService(State.MenuFileName);
        if (!State.FreshStart && screen::Settings.KeepLog) features::WriteTimeLog(2, "");
        screen::FlushKeyboard();
        if (State.FreshStart) {
            PromptText s;
            if (FindSwitch('H', s)) features::StartServiceH();
            if (session::State.NetworkMode && session::State.MailCount > 0) features::MailNotice();
            if (screen::Settings.UtilityStartFlag) features::UtilityStartService();
        }
        screen::DrawTitleBar();

        MainLoop();

        features::WriteSettings();
    }

    ShutDown();
    return 0;
}

} // namespace startup
