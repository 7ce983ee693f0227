// The drawing vocabulary every screen is built from: the clip region, fills
// that degrade on a two-colour display, clipped bars, outlined boxes, the
// bevelled panel, command buttons with an underlined hot key, the sunken edit
// box, item outlines, centred text, item text in the stroked fonts and the
// rectangle operations of the redraw regions.
//
// Coordinates are screen pixels (16-bit signed) unless the page viewport is
// on. Rectangles are corner pairs (X1, Y1, X2, Y2, inclusive) or origin and
// extent (X, Y, W, H: right edge X + W, bottom edge Y + H, so W + 1 by H + 1
// pixels); each routine says which.
//
// The standing text justification is (left, vertical centre): a routine that
// changes it sets it back, except DrawItemText (the page drawing restores it
// once after all items). None of these routines hides the mouse pointer; the
// callers do that around whole drawing sequences.
//
// Selecting a font and measuring item text live in screen/text_measure.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace screen {

// The grey of a two-colour display: alternate pixels in a checkerboard.
constexpr std::array<std::uint8_t, 8> GreyDither = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// On: clip to the page area, coordinates relative to it. Off: the whole screen.
void SetPageViewport(bool on);

// Chooses the fill of the next bars: the grey dither in black for light grey
// (7) on a two-colour display, a solid fill of the colour otherwise.
void SelectFill(std::uint8_t colour);

// A bar in the current fill (corners). A negative X1 or Y1 is raised to 0;
// nothing is drawn when X2 or Y2 is negative.
void FillBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// A box (corners) filled with fillColour inside an outline in lineColour.
void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint8_t fillColour, std::uint8_t lineColour);

// Replaces the first rectangle (origin and extent) by the smallest one that
// holds both.
void UnionRect(std::int16_t& x, std::int16_t& y, std::int16_t& w, std::int16_t& h, std::int16_t x2,
               std::int16_t y2, std::int16_t w2, std::int16_t h2);

// Whether two rectangles (origin and extent) share a pixel; rectangles that
// only touch along an edge overlap.
bool RectsOverlap(std::int16_t x1, std::int16_t y1, std::int16_t w1, std::int16_t h1,
                  std::int16_t x2, std::int16_t y2, std::int16_t w2, std::int16_t h2);

// Text (up to 80 characters) in the current colour and font, centred at
// (X + W div 2, Y + H div 2 + 1).
void CentreText(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                std::string_view text);

// One line of item text (up to 80 characters) in the box (origin and extent):
// the named stroked font at the item text size, aligned 0 left (one cell in),
// 1 centre or 2 right (one cell in), on the box's vertical centre raised by
// Size div 3 for "SCRI" and Size div 6 for the other fonts, in the current
// colour. Leaves the built-in font current and the justification (Align,
// centre).
void DrawItemText(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                  std::string_view fontName, std::uint8_t size, std::uint8_t align,
                  std::string_view text);

// An outline with corners of radius 4 in the current colour around an
// interior in the current fill (origin and extent).
void DrawRoundedBox(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h);

// The four edges (origin and extent) in the current colour without their
// corner pixels; no fill.
void DrawCutCornerBox(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h);

// The framed and filled panel (origin and extent). Outlined adds a black
// rectangle one pixel outside. Bevelled draws light top and left edges and
// shadowed bottom and right ones (swapped when Sunken) and fills with the low
// byte of Fill; flat draws a black frame and fills with the low byte of Fill
// when Sunken, with the Command Buttons colour otherwise. A negative Fill
// draws the frame only.
void DrawPanel(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::int16_t fill,
               bool bevelled, bool sunken, bool outlined);

// Texts with a drop shadow (button labels, the symbols of message boxes) are
// drawn with the 3D setting on a colour screen only: on a two-colour screen a
// shadow cannot be told from its text, and they are drawn as without 3D.
bool TextShadows();

// Label (up to 80 characters) centred in the box (origin and extent) with
// the first occurrence of hotKey underlined ('\0': none). Black, or white
// when pressed; with TextShadows white on a black shadow, or black on a
// white one when pressed. Leaves colour 0 current.
void DrawButtonLabel(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                     std::string_view label, char hotKey, bool pressed);

// A command button whose label box is (X, Y, W, H); the button itself is
// 2 pixels larger on every side, its outline 3. A pressed button is black
// where its label has no shadow.
void DrawCommandButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                       std::string_view label, char hotKey, bool pressed);

// A sunken edit box around (X, Y, W, H) with its text (up to 80 characters).
void DrawEditBox(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                 std::string_view text);

} // namespace screen
