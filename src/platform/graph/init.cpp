// Starting and ending graphics: drivers and modes, InitGraph, CloseGraph,
// GraphResult, InstallUserDriver, the screen's dimensions, GraphDefaults.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/display/display.h"
#include "platform/dos/dos.h"
#include "platform/graph/state.h"

namespace graph {

// The one state shared by every graph file. InitGraph fills it; CloseGraph only clears active, so
// the frame, mode and palette stay readable after closing.
State state;

namespace {

// Modes past modeCount are left zeroed. A mode whose name is null does not exist, and SelectMode
// and GetModeName refuse it.
struct DriverInfo {
    const char* file; // the driver file's base name, as GetDriverName answers
    int modeCount;
    ModeInfo modes[6];
};

// BGI's drivers 1..10 with their modes, in BGI's numbering. EGAMono has only
// mode 3; its modes 0..2 do not exist. The IBM 8514 (256 colours) is never
// present here.
constexpr DriverInfo Drivers[] = {
    {"CGA",
     5,
     {{320, 200, 4, "320 x 200 CGA C0"},
      {320, 200, 4, "320 x 200 CGA C1"},
      {320, 200, 4, "320 x 200 CGA C2"},
      {320, 200, 4, "320 x 200 CGA C3"},
      {640, 200, 2, "640 x 200 CGA"}}},
    {"CGA",
     6,
     {{320, 200, 4, "320 x 200 MCGA C0"},
      {320, 200, 4, "320 x 200 MCGA C1"},
      {320, 200, 4, "320 x 200 MCGA C2"},
      {320, 200, 4, "320 x 200 MCGA C3"},
      {640, 200, 2, "640 x 200 MCGA"},
      {640, 480, 2, "640 x 480 MCGA"}}},
    {"EGAVGA", 2, {{640, 200, 16, "640 x 200 EGA"}, {640, 350, 16, "640 x 350 EGA"}}},
    {"EGAVGA", 2, {{640, 200, 16, "640 x 200 EGA64"}, {640, 350, 4, "640 x 350 EGA64"}}},
    {"EGAVGA",
     4,
     {{0, 0, 0, nullptr},
      {0, 0, 0, nullptr},
      {0, 0, 0, nullptr},
      {640, 350, 2, "640 x 350 EGA Mono"}}},
    {"IBM8514", 0, {}},
    {"HERC", 1, {{720, 348, 2, "720 x 348 HERC"}}},
    {"ATT",
     6,
     {{320, 200, 4, "320 x 200 ATT C0"},
      {320, 200, 4, "320 x 200 ATT C1"},
      {320, 200, 4, "320 x 200 ATT C2"},
      {320, 200, 4, "320 x 200 ATT C3"},
      {640, 200, 2, "640 x 200 ATT"},
      {640, 400, 2, "640 x 400 ATT"}}},
    {"EGAVGA",
     3,
     {{640, 200, 16, "640 x 200 VGA"},
      {640, 350, 16, "640 x 350 VGA"},
      {640, 480, 16, "640 x 480 VGA"}}},
    {"PC3270", 1, {{720, 350, 2, "720 x 350 PC3270"}}},
};

// The larger 16-colour modes that InstallUserDriver may register.
struct UserDriverInfo {
    const char* name;
    ModeInfo mode;
};
// InstallUserDriver accepts only these names, so every name stored in state.userDrivers has an
// entry here.
constexpr UserDriverInfo KnownUserDrivers[] = {
    {"SVGA800", {800, 600, 16, "800 x 600 SVGA"}},
    {"SVGA1024", {1024, 768, 16, "1024 x 768 SVGA"}},
};
// A name that is already registered is answered before this limit is checked, so a repeat install
// never fails for lack of room.
constexpr int MaxUserDrivers = 10; // BGI's table holds ten more drivers

const ModeInfo* FindUserMode(const std::string& name) {
    for (const auto& d : KnownUserDrivers)
        if (name == d.name) return &d.mode;
    return nullptr;
}

// The host directory named by InitGraph's path: a DOS path through the drive
// mapping, a host path as it is. An empty path is the current directory.
// The result is absolute: the program moves the host's working directory as
// it changes DOS directories, and fonts are loaded when first used.
std::string FontDirectory(std::string_view path) {
    std::string host(path.empty() ? std::string_view(".") : path);
    // A path counts as DOS when it has a backslash or a drive letter such as "C:". A plain
    // relative name such as "fonts" is taken as a host path.
    bool dosPath =
        path.find('\\') != std::string_view::npos || (path.size() >= 2 && path[1] == ':');
    // When the DOS path cannot be mapped, the empty answer leaves the font directory unset.
    if (dosPath && dos::HostPath(path, host) != 0) return std::string();
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(host, ec);
    // If the path cannot be made absolute, the relative host path is kept.
    return ec ? host : absolute.string();
}

// Looks the mode up; answers an error code or grOk.
int SelectMode(int driver, int mode, ModeInfo& info) {
    // User drivers are numbered from FirstUserDriver in install order, and each has only mode 0.
    if (driver >= FirstUserDriver) {
        std::size_t slot = static_cast<std::size_t>(driver - FirstUserDriver);
        if (slot >= state.userDrivers.size()) return grInvalidDriver;
        if (mode != 0) return grInvalidMode;
        // The dereference relies on InstallUserDriver storing only names that FindUserMode knows.
        info = *FindUserMode(state.userDrivers[slot]);
        return grOk;
    }
    if (driver < CGA || driver > PC3270) return grInvalidDriver;
    // The table starts at CGA, so it is indexed by driver - 1.
    const DriverInfo& d = Drivers[driver - 1];
    // IBM8514 has no modes, so it reports not detected rather than an invalid mode.
    if (d.modeCount == 0) return grNotDetected;
    // This also refuses EGAMono's modes 0..2, whose names are null.
    if (mode < 0 || mode >= d.modeCount || d.modes[mode].name == nullptr) return grInvalidMode;
    info = d.modes[mode];
    return grOk;
}

} // namespace

// A failed check leaves grNoInitGraph behind for GraphResult.
bool Ready() {
    if (state.active) return true;
    state.result = grNoInitGraph;
    return false;
}

void Changed() {
    display::Invalidate();
}

// No probing is done: the answer is always VGA in VGAHi.
void DetectGraph(std::int16_t& driver, std::int16_t& mode) {
    driver = VGA;
    mode = VGAHi;
}

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path) {
    auto& g = state;
    // A second InitGraph closes the open display before anything else.
    if (g.active) CloseGraph();
    int d = driver;
    int m = mode;
    if (d == Detect) {
        d = VGA;
        m = VGAHi;
    }
    ModeInfo info{};
    int err = SelectMode(d, m, info);
    if (err != grOk) {
        g.result = err;
        // On failure the error code replaces driver and mode is left unchanged.
        driver = static_cast<std::int16_t>(err);
        return;
    }
    g.driver = d;
    g.mode = m;
    g.info = info;
    // For example, 16 colours give 15 and 2 colours give 1. Drawn sends colours through
    // twoColorMap only when maxColor is 1.
    g.maxColor = info.colors - 1;
    // By default odd colour numbers draw as 1 and even ones as 0, so 15 draws as 1 and 14 as 0.
    for (int c = 0; c < 16; ++c)
        g.twoColorMap[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c & 1);
    // One zeroed byte per pixel: 640 x 480 takes 307200 bytes.
    g.frame.assign(static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height), 0);
    g.fontDir = FontDirectory(path);
    // Fonts loaded from an earlier directory are dropped, so the new path takes effect.
    ForgetLoadedFonts();
    // active must be set first, because GraphDefaults returns at once through Ready while it is
    // false.
    g.active = true;
    GraphDefaults();
    display::Surface surface;
    surface.pixels = g.frame.data();
    surface.width = info.width;
    surface.height = info.height;
    // g.shown was already filled by ResetPalette inside GraphDefaults.
    surface.palette = g.shown;
    if (!display::Open(surface)) {
        // When the display cannot open, graphics stay inactive and driver reports grNotDetected.
        g.active = false;
        g.result = grNotDetected;
        driver = static_cast<std::int16_t>(grNotDetected);
        return;
    }
    g.result = grOk;
    driver = static_cast<std::int16_t>(d);
    mode = static_cast<std::int16_t>(m);
}

void CloseGraph() {
    auto& g = state;
    if (!g.active) {
        g.result = grNoInitGraph;
        return;
    }
    // The frame is kept, so FrameBuffer still answers after closing.
    display::Close();
    g.active = false;
}

int GraphResult() {
    // Reading the result clears it, so a second call answers grOk.
    int r = state.result;
    state.result = grOk;
    return r;
}

int InstallUserDriver(std::string_view name, void* /*detect*/) {
    auto& g = state;
    std::string upper;
    for (char c : name)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The check size > 4 keeps a bare ".BGI" from being emptied. For example, "svga800.bgi"
    // becomes "SVGA800".
    if (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".BGI") == 0)
        upper.resize(upper.size() - 4);
    for (std::size_t i = 0; i < g.userDrivers.size(); ++i)
        if (g.userDrivers[i] == upper) return FirstUserDriver + static_cast<int>(i);
    if (FindUserMode(upper) == nullptr || g.userDrivers.size() >= MaxUserDrivers) {
        g.result = grError;
        return grError;
    }
    g.userDrivers.push_back(upper);
    // This is the number of the slot just added.
    return FirstUserDriver + static_cast<int>(g.userDrivers.size()) - 1;
}

bool GraphActive() {
    return state.active;
}
int GetGraphMode() {
    return state.mode;
}

int GetMaxMode() {
    // User drivers have mode 0 only. With no driver chosen yet, the answer is also 0.
    if (state.driver >= FirstUserDriver) return 0;
    if (state.driver < CGA || state.driver > PC3270) return 0;
    return Drivers[state.driver - 1].modeCount - 1;
}

int GetMaxX() {
    return state.info.width - 1;
}
int GetMaxY() {
    return state.info.height - 1;
}
int GetMaxColor() {
    return state.maxColor;
}

void SetTwoColorMap(const std::array<std::uint8_t, 16>& map) {
    for (std::size_t c = 0; c < map.size(); ++c)
        state.twoColorMap[c] = static_cast<std::uint8_t>(map[c] & 1);
}

int DrawnColor(int color) {
    return Drawn(color);
}

std::string_view GetDriverName() {
    const auto& g = state;
    if (g.driver >= FirstUserDriver) {
        std::size_t slot = static_cast<std::size_t>(g.driver - FirstUserDriver);
        if (slot < g.userDrivers.size()) return g.userDrivers[slot];
        return {};
    }
    if (g.driver < CGA || g.driver > PC3270) return {};
    return Drivers[g.driver - 1].file;
}

std::string_view GetModeName(int mode) {
    const auto& g = state;
    // A user driver's one mode takes its name from the info that SelectMode copied.
    if (g.driver >= FirstUserDriver) return mode == 0 ? g.info.name : std::string_view();
    if (g.driver < CGA || g.driver > PC3270) return {};
    const DriverInfo& d = Drivers[g.driver - 1];
    if (mode < 0 || mode >= d.modeCount || d.modes[mode].name == nullptr) return {};
    return d.modes[mode].name;
}

// BGI answers yasp 10000 and xasp scaled so that a circle looks round on a
// 4:3 screen of this mode's size.
void GetAspectRatio(int& xasp, int& yasp) {
    yasp = 10000;
    // For example, 640 x 480 gives 10000 and 640 x 350 gives 7292 (7291.67 rounded).
    xasp =
        static_cast<int>(std::lround(10000.0 * 4.0 * state.info.height / (3.0 * state.info.width)));
}

void GraphDefaults() {
    auto& g = state;
    if (!Ready()) return;
    // The viewport is reset to the whole screen with clipping on.
    g.view = ViewPortType{0, 0, g.info.width - 1, g.info.height - 1, true};
    g.cpX = g.cpY = 0;
    // Drawing and fill colours start at the highest colour.
    g.color = g.maxColor;
    g.writeMode = CopyPut;
    g.line = LineSettingsType{};
    g.fill = FillSettingsType{SolidFill, g.maxColor};
    g.userPattern = FillPatternType{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    g.arc = ArcCoordsType{};
    ResetPalette();
    ResetText();
    Changed();
}

const std::uint8_t* FrameBuffer() {
    // The answer is null, and both sizes 0, only before the first InitGraph has made a frame.
    return state.frame.empty() ? nullptr : state.frame.data();
}
int FrameWidth() {
    return state.frame.empty() ? 0 : state.info.width;
}
int FrameHeight() {
    return state.frame.empty() ? 0 : state.info.height;
}

} // namespace graph
