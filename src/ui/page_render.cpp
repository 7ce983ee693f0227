#include "ui/page_render.h"
#include "common/session.h"
#include "common/table.h"

#include <string_view>

#include "menu/item_store.h"
#include "menu/menu_file.h"
#include "platform/graph/graph.h"
#include "screen/clock_state.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "screen/text_measure.h"
#include "screen/zoom.h"
#include "ui/clock_tick.h"
#include "ui/events.h"

namespace ui {

bool (*BackdropHook)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                     std::int16_t) = nullptr;
void (*DialogDroppedHook)() = nullptr;
void (*DialogRestoreRegionHook)(std::int16_t, std::int16_t, std::int16_t, std::int16_t) = nullptr;
void (*FileListRedrawHook)() = nullptr;
void (*ScreenBlankerHook)() = nullptr;
void (*PageOverlayHook)(std::int16_t, std::int16_t) = nullptr;
void (*FeatureScreenHook)(const void*) = nullptr;
const void* FeatureScreenState = nullptr;

namespace {

using graph::Black;
using graph::White;

constexpr char LineSeparator = '~';
// The distance of the grid's dots, and of the region's left edges.
constexpr int GridStep = 8;
// One dot in every 8 pixels of a line.
constexpr std::uint16_t GridPattern = 0x0101;
// Items are looked at with a margin of 3 pixels to the right and below.
constexpr int ItemOverhang = 3;
// The size grip's arms.
constexpr int GripSize = 8;

std::int16_t S16(int v) {
    return static_cast<std::int16_t>(v);
}

bool DialogShown() {
    return DialogOpenHook != nullptr && DialogOpenHook();
}

// The idle timer of the clock tick starts the blanker through its hook.
void BlankAndRedraw() {
    BlankScreen(true);
}

// The label in colour with the item's box at (x, y): its lines stacked on
// the box's vertical centre, each in the item's font, size and alignment.
void DrawItemLabel(const menu::MenuItem& item, int x, int y, int colour) {
    graph::SetColor(colour);
    std::int16_t unused = 0;
    std::int16_t lineHeight = 0;
    std::int16_t labelHeight = 0;
    screen::MeasureText(item.FontName.view(), item.FontSize, "Xy", unused, lineHeight);
    screen::MeasureText(item.FontName.view(), item.FontSize, item.Label.view(), unused,
                        labelHeight);
    const int top = y + item.Height / 2 - labelHeight / 2;
    const PromptText drawn = menu::DrawnLabel(item);
    std::string_view rest = drawn.view();
    for (int i = 0;; ++i) {
        const std::size_t tilde = rest.find(LineSeparator);
        screen::DrawItemText(S16(x), S16(top + i * lineHeight), item.Width, lineHeight,
                             item.FontName.view(), item.FontSize, item.Align,
                             rest.substr(0, tilde));
        if (tilde == std::string_view::npos) break;
        rest.remove_prefix(tilde + 1);
    }
}

// The text colour of an item's label on its fill: on a two-colour screen a
// text that would come out in the fill's own colour takes the other one.
int LabelColour(const menu::MenuItem& item) {
    if (screen::ColourDisplay) return item.TextColour;
    const int fill = graph::DrawnColor(item.FillColour);
    if (graph::DrawnColor(item.TextColour) != fill) return item.TextColour;
    return graph::DrawnColor(Black) == fill ? White : Black;
}

void Fill(int colour, int x1, int y1, int x2, int y2) {
    screen::SelectFill(static_cast<std::uint8_t>(colour));
    screen::FillBar(S16(x1), S16(y1), S16(x2), S16(y2));
}

void Outline(int colour, int x1, int y1, int x2, int y2) {
    graph::SetColor(colour);
    graph::Rectangle(x1, y1, x2, y2);
}

// Filled rectangle with a one-pixel outline.
void DrawPlain(const menu::MenuItem& item, int x, int y, bool pressed) {
    const int w = item.Width, h = item.Height;
    Fill(pressed ? Black : item.FillColour, x + 1, y + 1, x + w - 1, y + h - 1);
    Outline(item.LineColour, x, y, x + w, y + h);
    DrawItemLabel(item, x, y, pressed ? White : LabelColour(item));
}

void DrawRounded(const menu::MenuItem& item, int x, int y, bool pressed) {
    screen::SelectFill(pressed ? Black : item.FillColour);
    graph::SetColor(item.LineColour);
    screen::DrawRoundedBox(S16(x), S16(y), item.Width, item.Height);
    DrawItemLabel(item, x, y, pressed ? White : LabelColour(item));
}

// An outline without its corner pixels around a second outline.
void DrawDouble(const menu::MenuItem& item, int x, int y, bool pressed) {
    const int w = item.Width, h = item.Height;
    screen::SelectFill(pressed ? Black : item.FillColour);
    graph::SetColor(item.LineColour);
    screen::DrawCutCornerBox(S16(x), S16(y), item.Width, item.Height);
    graph::Rectangle(x + 1, y + 1, x + w - 1, y + h - 1);
    screen::FillBar(S16(x + 2), S16(y + 2), S16(x + w - 2), S16(y + h - 2));
    DrawItemLabel(item, x, y, pressed ? White : LabelColour(item));
}

// A box two pixels smaller than the item, with its two-pixel shadow to the
// right and below; pressed, the box moves down and right into the shadow and
// the background shows where it was.
void DrawShadow(const menu::MenuItem& item, int x, int y, bool pressed) {
    const int w = item.Width, h = item.Height;
    if (!pressed) {
        Fill(item.FillColour, x + 1, y + 1, x + w - 3, y + h - 3);
        Outline(item.LineColour, x, y, x + w - 2, y + h - 2);
        graph::Line(x + 1, y + h - 1, x + w, y + h - 1);
        graph::Line(x + 2, y + h, x + w - 1, y + h);
        graph::Line(x + w - 1, y + 1, x + w - 1, y + h - 1);
        graph::Line(x + w, y + 2, x + w, y + h);
        DrawItemLabel(item, x - 1, y - 1, LabelColour(item));
        return;
    }
    const int background = screen::Colour(screen::RoleMenuBackground);
    Fill(background, x, y, x + w - 1, y + 1);
    Fill(background, x, y, x + 1, y + h - 1);
    Fill(item.FillColour, x + 3, y + 3, x + w - 1, y + h - 1);
    Outline(item.LineColour, x + 2, y + 2, x + w, y + h);
    DrawItemLabel(item, x + 1, y + 1, LabelColour(item));
}

// The three-dimensional button: light edges on top and left, dark ones at
// the bottom and right (swapped when pressed), a label in relief.
void DrawRaised(const menu::MenuItem& item, int x, int y, bool pressed) {
    const int w = item.Width, h = item.Height;
    graph::SetColor(item.LineColour);
    screen::DrawCutCornerBox(S16(x), S16(y), item.Width, item.Height);
    graph::SetColor(pressed ? item.LineColour : White);
    graph::Line(x + 1, y + 1, x + w - 1, y + 1);
    graph::Line(x + 1, y + 1, x + 1, y + h - 1);
    graph::SetColor(pressed ? White : item.LineColour);
    graph::Line(x + 2, y + h - 1, x + w - 1, y + h - 1);
    graph::Line(x + w - 1, y + 2, x + w - 1, y + h - 1);
    Fill(item.FillColour, x + 2, y + 2, x + w - 2, y + h - 2);
    DrawItemLabel(item, x + 1, y + 1, pressed ? White : Black);
    DrawItemLabel(item, x, y, pressed ? Black : White);
}

// The region's background: the backdrop picture under it, or the Menu
// Background colour, then the grid of the modify mode. The viewport is the
// region (x, y, w, h).
void DrawBackground(int x, int y, int w, int h) {
    const auto& l = screen::ScreenLayout;
    bool shown = false;
    if (screen::Settings.Backdrop && BackdropHook != nullptr)
        shown = BackdropHook(S16(x - l.PageX), S16(y - l.PageY), S16(x), S16(y), S16(x + w),
                             S16(y + h));
    if (!shown) graph::Bar(0, 0, w, h);
    if (screen::Frame.BarMode != screen::BarModify || !screen::Settings.Grid) return;
    // Whole lines of the page, so that the dots keep their places whatever
    // part of the page is redrawn.
    graph::SetWriteMode(graph::XorPut);
    graph::SetColor(White);
    graph::SetLineStyle(graph::UserBitLn, GridPattern, graph::NormWidth);
    const int left = l.PageX - x;
    const int right = l.PageX + l.PageWidth - x;
    for (int i = 1; i <= l.PageHeight / GridStep; ++i) {
        const int row = l.PageY + i * GridStep - y;
        graph::Line(left, row, right, row);
    }
    graph::SetWriteMode(graph::CopyPut);
    graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
}

// Run and modify mode: the page's part of the region.
void DrawPageRegion(int x, int y, int w, int h, bool background) {
    const auto& l = screen::ScreenLayout;
    graph::SetViewPort(x, y, x + w, y + h, graph::ClipOn);
    if (background) DrawBackground(x, y, w, h);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    const unsigned page = session::State.CurrentPage;
    if (page >= 1 && page <= menu::PageCount) {
        for (const menu::MenuItem* item = menu::Model.PageItems[page]; item != nullptr;
             item = item->Next) {
            const auto ix = S16(item->X + l.PageX - x);
            const auto iy = S16(item->Y + l.PageY - y);
            if (!item->Shown) continue;
            if (!screen::RectsOverlap(0, 0, S16(w), S16(h), ix, iy, S16(item->Width + ItemOverhang),
                                      S16(item->Height + ItemOverhang)))
                continue;
            DrawItem(*item, ix, iy, false);
        }
    }
    if (screen::Frame.BarMode == screen::BarModify && PageOverlayHook != nullptr)
        PageOverlayHook(S16(x), S16(y));
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    screen::ResetTextStyle();
    screen::SetPageViewport(false);
}

} // namespace

void InstallPageHooks() {
    BlankScreenHook = BlankAndRedraw;
    screen::PageTitleHook = [](int page) { return At(menu::Model.PageTitle, page).view(); };
}

// --- Items ---------------------------------------------------------------------------

void DrawItem(const menu::MenuItem& item, std::int16_t x, std::int16_t y, bool pressed) {
    screen::MouseHide();
    switch (item.Shape) {
    case menu::ShapePlain:
        DrawPlain(item, x, y, pressed);
        break;
    case menu::ShapeRounded:
        DrawRounded(item, x, y, pressed);
        break;
    case menu::ShapeDouble:
        DrawDouble(item, x, y, pressed);
        break;
    case menu::ShapeShadow:
        DrawShadow(item, x, y, pressed);
        break;
    case menu::ShapeRaised:
        DrawRaised(item, x, y, pressed);
        break;
    default:
        // A shape this version does not know is not drawn; the grip below
        // still shows where the item is in modify mode.
        break;
    }
    if (screen::Frame.BarMode == screen::BarModify && screen::Pointer.MousePresent) {
        const int right = x + item.Width, bottom = y + item.Height;
        graph::SetColor(Black);
        graph::Line(right - GripSize, bottom - GripSize, right, bottom - GripSize);
        graph::Line(right - GripSize, bottom - GripSize, right - GripSize, bottom);
    }
    screen::MouseShow();
}

// --- Regions, pages and the screen ---------------------------------------------------

void RedrawRegion(std::int16_t x0, std::int16_t y0, std::int16_t w0, std::int16_t h0,
                  bool background) {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    // Widened so that the region starts on a multiple of 8 (remainders of
    // signed division, as the grid and the backdrop's planes were laid out).
    int x = x0, y = y0;
    int w = S16(w0 + w0 % GridStep + x % GridStep);
    int h = h0;
    x = S16(x - x % GridStep);
    // Clipped to the page area.
    const int pageRight = l.PageX + l.PageWidth;
    const int pageBottom = l.PageY + l.PageHeight;
    if (x < l.PageX) x = l.PageX;
    if (y < l.PageY) y = l.PageY;
    if (x + w > pageRight) w = pageRight - x;
    if (y + h > pageBottom) h = pageBottom - y;
    screen::SelectFill(screen::Colour(screen::RoleMenuBackground));
    switch (screen::Frame.BarMode) {
    case screen::BarCalendar:
        if (DialogShown()) {
            screen::DrawPanel(l.PageX, l.PageY, l.PageWidth, l.PageHeight,
                              screen::Colour(screen::RoleDialogInterior), screen::Settings.Use3D,
                              false, false);
            if (DialogRestoreRegionHook != nullptr)
                DialogRestoreRegionHook(l.PageX, l.PageY, l.PageWidth, l.PageHeight);
        }
        break;
    case screen::BarEditPrint:
    case screen::BarSearchPrint:
    case screen::BarSavePrint:
    case screen::BarMailSend:
    case screen::BarMailRead:
    case screen::BarPrintOnly:
        if (FileListRedrawHook != nullptr) FileListRedrawHook();
        break;
    case screen::BarRun:
    case screen::BarModify:
        // A region wholly outside the page area leaves nothing to draw (and
        // no viewport could be made of it).
        if (w >= 0 && h >= 0) DrawPageRegion(x, y, w, h, background);
        break;
    default:
        break;
    }
    screen::MouseShow();
}

void SwitchPage(int page, bool effect) {
    if (page < 1 || page > menu::PageCount) return;
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    if (effect) {
        screen::PageTone();
        screen::ZoomOpen(l.PageX, l.PageY, l.PageWidth, l.PageHeight, false);
    }
    session::State.PreviousPage = session::State.CurrentPage;
    session::State.CurrentPage = static_cast<std::uint8_t>(page);
    screen::DrawTitleBar();
    RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    if (DialogDroppedHook != nullptr) DialogDroppedHook();
    screen::MouseShow();
}

void RedrawScreen() {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::FlushKeyboard();
    screen::DisarmTimers();
    screen::DrawFrame();
    RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    const std::uint8_t mode = screen::Frame.BarMode;
    if (FeatureScreenHook != nullptr && mode != screen::BarRun && mode != screen::BarModify)
        FeatureScreenHook(FeatureScreenState);
    screen::MouseShow();
}

void BlankScreen(bool redraw) {
    if (ScreenBlankerHook) ScreenBlankerHook();
    if (redraw) RedrawScreen();
}

} // namespace ui
