/*
 * Draws every screen element through the graph library, one small step at a time: SelectFill picks
 * the fill that FillBar then paints, and the boxes and panels fill first and draw their outlines
 * after. DrawCommandButton is built from DrawPanel and DrawButtonLabel. All text passes through
 * Cut. Colour, fill and justification are graph library state, so what a routine draws depends on
 * what its caller left current.
 */
#include "screen/drawing.h"

#include "platform/graph/graph.h"
#include "screen/layout.h"
#include "screen/settings.h"
#include "screen/text_measure.h"

namespace screen {

namespace {

// Also the size of the underline buffer in DrawButtonLabel; the label is cut to this length before
// the buffer is filled, so its indexes stay below it.
constexpr std::size_t MaxDrawnText = 80;
constexpr int CornerRadius = 4;
using graph::White;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
using graph::Black;

// Text shorter than this limit, empty text included, comes back whole; longer text keeps its first
// 80 characters.
std::string_view Cut(std::string_view text) {
    return text.substr(0, MaxDrawnText);
}

// The standing justification of the whole system.
void StandingJustify() {
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
}

} // namespace

void SetPageViewport(bool on) {
    const auto& l = ScreenLayout;
    if (on)
        graph::SetViewPort(l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + l.PageHeight,
                           graph::ClipOn);
    else
        graph::SetViewPort(0, 0, l.MaxX, l.MaxY, graph::ClipOn);
}

// On a two-colour display any colour other than light grey, dark grey included, still gets a solid
// fill of that colour index.
void SelectFill(std::uint8_t colour) {
    if (!ColourDisplay && colour == LightGrey)
        graph::SetFillPattern(GreyDither, Black);
    else
        graph::SetFillStyle(graph::SolidFill, colour);
}

// Only the top-left corner is clamped: x1 = -5, x2 = 10 paints columns 0 to 10, while x2 = -1
// paints nothing. The bottom-right corner is passed on unchanged.
void FillBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (x2 < 0 || y2 < 0) return;
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    graph::Bar(x1, y1, x2, y2);
}

void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint8_t fillColour, std::uint8_t lineColour) {
    // The fill is inset one pixel and the outline drawn last, so for corners (10,10)-(20,20) the
    // fill covers 11 to 19 and the rectangle the outer ring.
    graph::SetColor(lineColour);
    SelectFill(fillColour);
    FillBar(static_cast<std::int16_t>(x1 + 1), static_cast<std::int16_t>(y1 + 1),
            static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(y2 - 1));
    graph::Rectangle(x1, y1, x2, y2);
}

void UnionRect(std::int16_t& x, std::int16_t& y, std::int16_t& w, std::int16_t& h, std::int16_t x2,
               std::int16_t y2, std::int16_t w2, std::int16_t h2) {
    // The right and bottom edges are taken before x and y move, because the new extent is measured
    // from the new origin to the farther old edge. Example: (0,0,10,10) with (5,5,10,10) gives
    // right 10 and right2 15, so the result is (0,0,15,15).
    std::int16_t right = static_cast<std::int16_t>(x + w);
    std::int16_t bottom = static_cast<std::int16_t>(y + h);
    if (x > x2) x = x2;
    if (y > y2) y = y2;
    std::int16_t right2 = static_cast<std::int16_t>(x2 + w2);
    std::int16_t bottom2 = static_cast<std::int16_t>(y2 + h2);
    w = static_cast<std::int16_t>((right > right2 ? right : right2) - x);
    h = static_cast<std::int16_t>((bottom > bottom2 ? bottom : bottom2) - y);
}

bool RectsOverlap(std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1,
                  std::int16_t x2, std::int16_t y2, std::int16_t w2, std::int16_t h2) {
    // The comparisons are inclusive, so (0,0,10,10) and (10,0,5,5) overlap: 15 >= 0 and 10 >= 10
    // hold on x, and the y ranges share rows 0 to 5.
    return static_cast<std::int16_t>(x2 + w2) >= x1 && static_cast<std::int16_t>(x1 + w1) >= x2 &&
           static_cast<std::int16_t>(y2 + h2) >= y1 && static_cast<std::int16_t>(y1 + h1) >= y2;
}

void CentreText(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                std::string_view text) {
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    graph::OutTextXY(x + w / 2, y + h / 2 + 1, Cut(text));
    StandingJustify();
}

void DrawItemText(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                  std::string_view fontName, std::uint8_t size, std::uint8_t align,
                  std::string_view text) {
    SelectFont(fontName, size);
    graph::SetTextJustify(align, graph::CenterText);
    // Left and right alignment keep one cell of margin from the box edge; an align value other
    // than the three named leaves the anchor at x.
    const int cell = ScreenLayout.CellWidth;
    int anchor = x;
    switch (align) {
    case graph::LeftText:
        anchor = x + cell;
        break;
    case graph::CenterText:
        anchor = x + w / 2;
        break;
    case graph::RightText:
        anchor = x + w - cell;
        break;
    default:
        break;
    }
    // The script face sits low in its cell, so it is raised twice as far.
    int drop = fontName == "SCRI" ? size / 3 : size / 6;
    // Example: size 12 drops 4 pixels for SCRI and 2 for the other fonts; sizes below 3 or 6 drop
    // nothing.
    graph::OutTextXY(anchor, y + h / 2 - drop, Cut(text));
    ResetTextStyle();
}

// Sets neither colour nor fill: the interior takes the caller's fill and the outline the caller's
// colour. The interior is filled first, then the four quarter arcs are drawn, then the straight
// edges between their endpoints.
void DrawRoundedBox(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
    const int r = CornerRadius;
    FillBar(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1),
            static_cast<std::int16_t>(x + w - 1), static_cast<std::int16_t>(y + h - 1));
    graph::ArcCoordsType topLeft, bottomLeft, bottomRight, topRight;
    graph::Ellipse(x + r, y + r, 90, 180, r, r);
    // GetArcCoords reports only the last arc drawn, so each arc's endpoints are read straight
    // after its Ellipse call.
    graph::GetArcCoords(topLeft);
    graph::Ellipse(x + r, y + h - r, 180, 270, r, r);
    graph::GetArcCoords(bottomLeft);
    graph::Ellipse(x + w - r, y + h - r, 270, 360, r, r);
    graph::GetArcCoords(bottomRight);
    graph::Ellipse(x + w - r, y + r, 0, 90, r, r);
    graph::GetArcCoords(topRight);
    // Each edge joins the end of one arc to the start of the next.
    graph::Line(topLeft.xEnd, topLeft.yEnd, bottomLeft.xStart, bottomLeft.yStart);
    graph::Line(bottomLeft.xEnd, bottomLeft.yEnd, bottomRight.xStart, bottomRight.yStart);
    graph::Line(bottomRight.xEnd, bottomRight.yEnd, topRight.xStart, topRight.yStart);
    graph::Line(topRight.xEnd, topRight.yEnd, topLeft.xStart, topLeft.yStart);
}

// Each edge stops one pixel short of both corners: with x = 0 and w = 10 the top edge runs from 1
// to 9.
void DrawCutCornerBox(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
    graph::Line(x + 1, y, x + w - 1, y);
    graph::Line(x, y + 1, x, y + h - 1);
    graph::Line(x + 1, y + h, x + w - 1, y + h);
    graph::Line(x + w, y + 1, x + w, y + h - 1);
}

void DrawPanel(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::int16_t fill,
               bool bevelled, bool sunken, bool outlined) {
    // A negative fill still selects a fill from its low byte below; only the FillBar at the end is
    // skipped.
    const auto fillColour = static_cast<std::uint8_t>(fill & 0xFF);
    int shadow = Black;
    if (outlined) {
        graph::SetColor(Black);
        graph::Rectangle(x - 1, y - 1, x + w + 1, y + h + 1);
        shadow = ColourDisplay ? DarkGrey : Black;
    }
    if (bevelled) {
        graph::SetColor(sunken ? shadow : White);
        graph::Line(x, y, x + w, y);
        graph::Line(x, y, x, y + h);
        graph::SetColor(sunken ? White : shadow);
        graph::Line(x + 1, y + h, x + w, y + h);
        graph::Line(x + w, y + 1, x + w, y + h);
        // The two corners where light meets shadow.
        graph::PutPixel(x + w, y, LightGrey);
        graph::PutPixel(x, y + h, LightGrey);
        SelectFill(fillColour);
    } else {
        graph::SetColor(Black);
        graph::Rectangle(x, y, x + w, y + h);
        // A flat raised panel is a button: it always takes the button colour.
        SelectFill(sunken ? fillColour : Colour(RoleCommandButtons));
    }
    if (fill >= 0)
        FillBar(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1),
                static_cast<std::int16_t>(x + w - 1), static_cast<std::int16_t>(y + h - 1));
}

bool TextShadows() {
    return Settings.Use3D && ColourDisplay;
}

void DrawButtonLabel(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                     std::string_view label, char hotKey, bool pressed) {
    label = Cut(label);
    graph::SetColor(pressed ? White : Black);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    // The underline is a line of blanks as long as the label with "_" under
    // the hot key, drawn with the same centring so that it falls under it.
    char underline[MaxDrawnText];
    std::string_view under;
    if (hotKey != '\0') {
        for (std::size_t i = 0; i < label.size(); ++i)
            underline[i] = ' ';
        // The search is exact and case-sensitive and takes the first match: 'x' underlines the x
        // of Exit. A hot key absent from the label leaves the underline all blanks.
        std::size_t at = label.find(hotKey);
        if (at != std::string_view::npos) underline[at] = '_';
        under = std::string_view(underline, label.size());
    }
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    // The shadow is the text drawn one pixel right and down in the first colour; the colour is
    // then swapped and the text is drawn on top. The underline's shadow is offset by the same (1,
    // 1).
    if (TextShadows()) {
        graph::OutTextXY(cx + 1, cy + 1, label);
        if (hotKey != '\0') graph::OutTextXY(cx, cy + 2, under);
        graph::SetColor(pressed ? Black : White);
    }
    graph::OutTextXY(cx, cy, label);
    if (hotKey != '\0') graph::OutTextXY(cx - 1, cy + 1, under);
    StandingJustify();
    graph::SetColor(Black);
}

void DrawCommandButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                       std::string_view label, char hotKey, bool pressed) {
    // The panel spans x - 2 to x + w + 1 and y - 2 to y + h + 1, and the outline reaches one pixel
    // further. CommandButtonAt tests the same panel area.
    const auto px = static_cast<std::int16_t>(x - 2);
    const auto py = static_cast<std::int16_t>(y - 2);
    const auto pw = static_cast<std::int16_t>(w + 3);
    const auto ph = static_cast<std::int16_t>(h + 3);
    if (Settings.Use3D)
        // Pressed, a label without shadow is white: the button turns black.
        DrawPanel(px, py, pw, ph,
                  static_cast<std::int16_t>(pressed && !TextShadows() ? Black
                                                                      : Colour(RoleCommandButtons)),
                  true, pressed, true);
    else
        // Flat: the button colour when up, black when pressed.
        DrawPanel(px, py, pw, ph, Black, false, pressed, true);
    DrawButtonLabel(static_cast<std::int16_t>(x - 1), y, w, h, label, hotKey, pressed);
}

void DrawEditBox(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                 std::string_view text) {
    // The panel lies 3 pixels outside the text box on every side. It is bevelled only with 3D on a
    // colour display, and because it is sunken it fills with the edit box colour in both styles.
    DrawPanel(static_cast<std::int16_t>(x - 3), static_cast<std::int16_t>(y - 3),
              static_cast<std::int16_t>(w + 5), static_cast<std::int16_t>(h + 5),
              Colour(RoleDialogEditBox), Settings.Use3D && ColourDisplay, true, false);
    graph::SetColor(Colour(RoleDialogEditText));
    graph::OutTextXY(x + ScreenLayout.CellWidth - 2, y + h / 2, Cut(text));
}

} // namespace screen
