#include "startup/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/banner.h"
#include "features/services.h"
#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "network/mail_count.h"
#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/signals/signals.h"
#include "platform/speaker/speaker.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/launch.h"
#include "startup/main_loop.h"
#include "ui/clock_tick.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"
#include "ui/pointer.h"

namespace startup {

bool AbortStart = false;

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
    PathText name = UserName;
    name += extension;
    return screen::JoinPath(screen::ProgramDirectory(), name);
}

// The end of every run that started graphics: the menu freed, the backdrop
// released, the mouse driver reset, graphics closed, the speaker left to the
// process's end (nothing waits for the audio output to close).
void ShutDown() {
    menu::ClearMenu();
    if (screen::Backdrop) features::ReleaseBackdrop();
    ui::MouseShutDown();
    graph::CloseGraph();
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
    GraphMode = 0;
    int driver = graph::InstallUserDriver(fileName, nullptr);
    if (driver == graph::grError) {
        WriteLine("Error installing " + std::string(fileName) + " graphics driver!");
        AbortStart = true;
        return;
    }
    GraphDriver = static_cast<std::int16_t>(driver);
}

bool StartUp() {
    PromptText s;

    // 1. The start drive and directory.
    dos::GetCurrentDir(0, StartDirectory);

    // 2. Ctrl-Break never ends the program: in the window the host's interrupt
    // key reaches the program as a key. (SIGINT from a terminal ends it as
    // Quit does, see RunProgram.)
    ui::BlankInhibit = false;

    // 3. The switches.
    ReadSwitches(arguments.count, arguments.values);

    // 4. A driver of the user's own.
    driverInstalled = false;
    GraphDriver = 0;
    GraphMode = 0;
    if (FindSwitch('U', s)) {
        InstallGraphicsDriver(s.view().substr(2));
        if (AbortStart) return false;
    }

    // 5. Driver and mode: /Gd.m
    if (FindSwitch('G', s)) {
        // Without a "." both texts are empty: driver 0 and mode 0, detection.
        std::string_view v = s.view().substr(2);
        std::size_t dot = v.find('.');
        std::string_view driverText = dot == std::string_view::npos ? "" : v.substr(0, dot);
        std::string_view modeText = dot == std::string_view::npos ? "" : v.substr(dot + 1, 2);
        if (!driverInstalled) GraphDriver = static_cast<std::int16_t>(NumberOrZero(driverText));
        GraphMode = static_cast<std::int16_t>(NumberOrZero(modeText));
    } else if (!driverInstalled) {
        GraphDriver = 0;
    }

    // 6. The start mode and the user.
    FreshStart = !FindSwitch('X', s);
    VSwitchAbsent = !FindSwitch('V', s);
    OSwitchGiven = FindSwitch('O', s);
    FindSwitch('?', s);
    UserName = s.view();

    // 7. The per-run files.
    if (FindSwitch('N', s)) {
        NetworkMode = true;
        if (UserName.empty()) features::AskUserName();
    } else {
        NetworkMode = false;
    }
    // A user name names files in network mode and is written into the launch
    // file: one that could change which file is opened is refused.
    if ((NetworkMode || !UserName.empty()) && !ValidUserName(UserName.view())) {
        if (UserName.empty())
            WriteLine("A user name is needed in network mode!");
        else
            WriteLine("Invalid user name: " + UserName.str());
        AbortStart = true;
        return false;
    }
    if (NetworkMode) {
        LaunchBatchPath = UserFile(".BAT");
        SettingsPath = UserFile(".INF");
    } else {
        LaunchBatchPath = screen::JoinPath(screen::ProgramDirectory(), "TS_APP.BAT");
        SettingsPath = screen::JoinPath(screen::ProgramDirectory(), "TS.INF");
    }

    // 8. Graphics; 9. the settings, which also set the screen layout.
    graph::InitGraph(GraphDriver, GraphMode, StartDirectory.view());
    int graphResult = graph::GraphResult();
    features::ReadSettings();

    // 10. /P: page 1. 11. /Mname: the menu file in the start directory.
    if (FindSwitch('P', s)) CurrentPage = 1;
    if (FindSwitch('M', s)) MenuFileName = screen::JoinPath(StartDirectory, s.view().substr(2));

    // 12. /T: no timer.
    TimerEnabled = !FindSwitch('T', s);

    // 13. Graphics must have started.
    if (graphResult != graph::grOk) return false;

    // 14. The Hercules driver expects the BIOS to report mode 6.
    if (GraphDriver == graph::HercMono) bios::SetVideoMode(6);

    // 15. A fresh start, or a page that does not exist, shows page 1.
    if (CurrentPage < 1 || CurrentPage > 40 || FreshStart) CurrentPage = 1;

    // 16. The drives that exist.
    AvailableDriveLetters = screen::AvailableDrives();

    return true;
}

int RunProgram(int argc, const char* const* argv) {
    // The platform starts: the clock, DOS, the BIOS, the speaker.
    SetArguments(argc, argv);
    AbortStart = false;
    ExitRequested = false;
    // SIGINT, SIGTERM and SIGHUP are noted from the start and acted on once
    // the program waits for input.
    signals::Install();
    sysclock::Init();
    bios::Reset();
    dos::Init();
    speaker::Init();

    // The features reload menus and start programs through these.
    MenuLoaderHook = menu::LoadMenu;
    LaunchWriterHook = WriteLaunchFile;
    ui::InstallDialogHooks();
    ui::InstallMessageHooks();
    ui::InstallPageHooks();

    if (!StartUp()) {
        if (!AbortStart) WriteLine("Graphics driver not found!");
        if (graph::GraphActive()) graph::CloseGraph();
        speaker::Abandon();
        return 0;
    }

    ui::EndRequestHook = EndAtHostRequest;
    ui::MouseStartUp();
    if (screen::Backdrop) features::LoadBackdrop(screen::BackdropFile);

    // The frame with the banner while the menu loads.
    const auto& l = screen::ScreenLayout;
    screen::SetMenuBar(screen::BarRun, Banner);
    screen::DrawFrame();
    ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    ui::MouseShow();

    if (!menu::LoadMenu(MenuFileName)) LoadMenuDialog(false);

    if (!ExitRequested) {
        screen::TitleText.clear();
        ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
        if (menu::ItemCount == 0) features::EmptyMenuService(MenuFileName);
        if (!FreshStart && screen::KeepLog) features::WriteTimeLog(2, "");
        screen::FlushKeyboard();
        if (FreshStart) {
            PromptText s;
            if (FindSwitch('H', s)) features::StartServiceH();
            if (NetworkMode && network::MailCount > 0) features::MailNotice();
            if (screen::UtilityStartFlag) features::UtilityStartService();
        }
        screen::DrawTitleBar();

        MainLoop();

        features::WriteSettings();
    }
    ShutDown();
    return 0;
}

} // namespace startup
