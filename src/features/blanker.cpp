// The screen blanker (F5, @BLANK, and the idle timer after INTERVAL
// minutes). SCREENBLANKTYPE= chooses what it shows:
//   0  a black screen;
//   1  the program's name and the time, moved to another place every few
//      seconds;
//   2  a line bouncing off the screen's edges with a fading trail.
// Any other value is taken as 0. With SCREENSHUFFLE=Yes the blanker moves
// on to the next kind (0, 1, 2, 0 ...) every minute. Kinds 1 and 2 never
// leave a pixel lit for long, so nothing burns in. A key, a movement or a
// press of the mouse ends it; the keys typed meanwhile are discarded, so that
// the key that ends it does nothing else. The caller repaints the screen.
#include <algorithm>
#include <array>
#include <string>

#include "platform/bios/bios.h"
#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "startup/services.h"
#include "ui/events.h"

namespace features {

namespace {

enum BlankKind : std::uint8_t { BlankBlack = 0, BlankBanner = 1, BlankLines = 2, BlankKinds = 3 };

constexpr std::uint64_t ShuffleMs = 60'000;
constexpr std::uint64_t BannerStepMs = 4'000;
constexpr std::uint64_t LineStepMs = 40;
constexpr int Trail = 24;             // lines on the screen at once
constexpr int ColourSteps = 48;       // line steps in one colour
constexpr int BannerSize = 4;         // the built-in font four times as large
constexpr std::uint32_t SliceMs = 20; // the longest wait between two looks at the input

struct Point {
    int x = 0, y = 0;
};

struct Run {
    int maxX = 0, maxY = 0;
    int background = 0;           // the darkest colour shown
    std::array<int, 16> bright{}; // the other colours, brightest first
    int brightCount = 0;
    std::uint32_t seed = 1;
    BlankKind kind = BlankBlack;
    std::uint64_t nextStep = 0;
    int colourIndex = 0;
    int steps = 0;
    // The banner's place now.
    int bannerX = -1, bannerY = -1, bannerW = 0, bannerH = 0;
    // The bouncing line: its ends, their speeds, and the trail of lines.
    Point a, b, da, db;
    std::array<std::array<Point, 2>, Trail> trail{};
    int trailCount = 0, trailHead = 0;
};

int Brightness(int colour) {
    std::uint8_t rgb[3] = {};
    graph::GetShownColor(graph::DrawnColor(colour), rgb);
    return 30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2];
}

std::uint32_t Next(Run& r) {
    r.seed = r.seed * 1103515245u + 12345u;
    return r.seed >> 8;
}

int Between(Run& r, int low, int high) {
    return high <= low
               ? low
               : low + static_cast<int>(Next(r) % static_cast<std::uint32_t>(high - low + 1));
}

int PatternColour(const Run& r) {
    return r.brightCount == 0 ? 15
                              : r.bright[static_cast<std::size_t>(r.colourIndex % r.brightCount)];
}

void Clear(const Run& r) {
    graph::SetFillStyle(graph::SolidFill, r.background);
    graph::Bar(0, 0, r.maxX, r.maxY);
}

// The colours of the screen as shown: the darkest for the background, the
// others (brighter than it) for the pattern.
void ChooseColours(Run& r) {
    std::array<int, 16> order{};
    for (int i = 0; i < 16; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [](int x, int y) { return Brightness(x) > Brightness(y); });
    r.background = order[15];
    for (int c : order)
        if (Brightness(c) > Brightness(r.background) + 1500)
            r.bright[static_cast<std::size_t>(r.brightCount++)] = c;
}

void StepBanner(Run& r, std::uint64_t now) {
    graph::SetFillStyle(graph::SolidFill, r.background);
    if (r.bannerX >= 0)
        graph::Bar(r.bannerX, r.bannerY, r.bannerX + r.bannerW, r.bannerY + r.bannerH);
    const sysclock::DateTime t = sysclock::Now();
    const std::string name = "Tessaron";
    const std::string time = screen::FormatTime(static_cast<std::uint16_t>(t.hour),
                                                static_cast<std::uint16_t>(t.minute), true)
                                 .str();
    graph::SetTextJustify(graph::LeftText, graph::TopText);
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, BannerSize);
    const int nameW = graph::TextWidth(name), nameH = graph::TextHeight(name);
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, BannerSize / 2);
    const int timeW = graph::TextWidth(time), timeH = graph::TextHeight(time);
    r.bannerW = std::max(nameW, timeW);
    r.bannerH = nameH + timeH + nameH / 2;
    r.bannerX = Between(r, 0, r.maxX - r.bannerW);
    r.bannerY = Between(r, 0, r.maxY - r.bannerH);
    ++r.colourIndex;
    graph::SetColor(PatternColour(r));
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, BannerSize);
    graph::OutTextXY(r.bannerX + (r.bannerW - nameW) / 2, r.bannerY, name);
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, BannerSize / 2);
    graph::OutTextXY(r.bannerX + (r.bannerW - timeW) / 2, r.bannerY + nameH + nameH / 2, time);
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    r.nextStep = now + BannerStepMs;
}

void Bounce(int& v, int& d, int max) {
    v += d;
    if (v < 0 || v > max) {
        d = -d;
        v = std::clamp(v, 0, max);
    }
}

void StartLines(Run& r) {
    r.a = {Between(r, 0, r.maxX), Between(r, 0, r.maxY)};
    r.b = {Between(r, 0, r.maxX), Between(r, 0, r.maxY)};
    auto speed = [&r] { return (Between(r, 0, 1) == 0 ? -1 : 1) * Between(r, 3, 9); };
    r.da = {speed(), speed()};
    r.db = {speed(), speed()};
    r.trailCount = r.trailHead = 0;
}

void StepLines(Run& r) {
    // The oldest line goes when the trail is full.
    if (r.trailCount == Trail) {
        const auto& old = r.trail[static_cast<std::size_t>(r.trailHead)];
        graph::SetColor(r.background);
        graph::Line(old[0].x, old[0].y, old[1].x, old[1].y);
        --r.trailCount;
        r.trailHead = (r.trailHead + 1) % Trail;
    }
    Bounce(r.a.x, r.da.x, r.maxX);
    Bounce(r.a.y, r.da.y, r.maxY);
    Bounce(r.b.x, r.db.x, r.maxX);
    Bounce(r.b.y, r.db.y, r.maxY);
    if (++r.steps % ColourSteps == 0) ++r.colourIndex;
    graph::SetColor(PatternColour(r));
    graph::Line(r.a.x, r.a.y, r.b.x, r.b.y);
    r.trail[static_cast<std::size_t>((r.trailHead + r.trailCount) % Trail)] = {r.a, r.b};
    ++r.trailCount;
    r.nextStep += LineStepMs;
}

void BeginKind(Run& r, BlankKind kind, std::uint64_t now) {
    r.kind = kind;
    r.bannerX = -1;
    r.nextStep = now;
    Clear(r);
    if (kind == BlankLines) StartLines(r);
}

// One look at the time: the steps that are due, at most a second's worth
// (a clock that jumped ahead is not caught up line by line).
void Animate(Run& r, std::uint64_t now) {
    if (r.kind == BlankBanner && now >= r.nextStep) StepBanner(r, now);
    if (r.kind != BlankLines) return;
    if (now > r.nextStep + 1000) r.nextStep = now - 1000;
    while (now >= r.nextStep)
        StepLines(r);
}

// A key, or anything the mouse did, ends the blanker. The keys are taken
// from the keyboard, so that they do nothing else.
bool UserIsBack() {
    bool back = ui::Event.MouseEventMask != 0 || display::QuitRequested();
    while (bios::KeyAvailable()) {
        bios::TakeKey();
        back = true;
    }
    return back;
}

} // namespace

void ScreenBlanker() {
    Run r;
    r.maxX = graph::GetMaxX();
    r.maxY = graph::GetMaxY();
    ChooseColours(r);
    const std::uint64_t start = sysclock::NowMs();
    r.seed = static_cast<std::uint32_t>(start) | 1u;
    const int chosen = screen::Settings.ScreenBlankType;
    const auto first = static_cast<BlankKind>(chosen < BlankKinds ? chosen : BlankBlack);

    screen::MouseHide();
    graph::ViewPortType view{};
    graph::GetViewSettings(view);
    graph::SetViewPort(0, 0, r.maxX, r.maxY, graph::ClipOn);
    ui::Event.MouseEventMask = 0;
    BeginKind(r, first, start);
    while (!UserIsBack()) {
        const std::uint64_t now = sysclock::NowMs();
        if (screen::Settings.ScreenShuffle) {
            const auto kind =
                static_cast<BlankKind>((first + (now - start) / ShuffleMs) % BlankKinds);
            if (kind != r.kind) BeginKind(r, kind, now);
        }
        Animate(r, now);
        display::Wait(SliceMs);
    }
    ui::Event.MouseEventMask = 0;
    graph::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
    screen::MouseShow();
}

} // namespace features
