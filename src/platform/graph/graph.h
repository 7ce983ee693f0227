// The graphics library: Borland's Graphics Interface (BGI) in software, over
// an 8-bit indexed framebuffer that the display shows.
//
// Calls, constants and error codes follow BGI: drivers and modes keep their
// numbers and real sizes, coordinates are relative to the current viewport,
// errors are kept until GraphResult reads them. Font 0 is an 8x8 bit-mapped
// font with the PC character set; fonts 1 to 9 (TRIP, LITT, SANS, GOTH, SCRI,
// SIMP, TSCR, LCOM, EURO) are stroked, drawn from Hershey font data found in
// the directory given to InitGraph or in the program's own data.
//
// Index:
//   drivers, modes, error codes, constants
//   start and end: InitGraph, CloseGraph, GraphResult, InstallUserDriver ...
//   palette
//   viewport and state
//   lines and shapes
//   fills
//   text
//   images
//   framebuffer access (display and tests)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace graph {

// --- Drivers and modes ----------------------------------------------------------

constexpr int CurrentDriver = -128;
constexpr int Detect = 0;
constexpr int CGA = 1;
constexpr int MCGA = 2;
constexpr int EGA = 3;
constexpr int EGA64 = 4;
constexpr int EGAMono = 5;
constexpr int IBM8514 = 6;
constexpr int HercMono = 7;
constexpr int ATT400 = 8;
constexpr int VGA = 9;
constexpr int PC3270 = 10;
// Drivers registered by InstallUserDriver are numbered from here on.
constexpr int FirstUserDriver = 11;

// Modes of each driver: sizes and colours as the hardware has them.
constexpr int CGAC0 = 0, CGAC1 = 1, CGAC2 = 2, CGAC3 = 3; // 320x200, 4 colours
constexpr int CGAHi = 4;                                  // 640x200, 2 colours
constexpr int MCGAC0 = 0, MCGAC1 = 1, MCGAC2 = 2, MCGAC3 = 3;
constexpr int MCGAMed = 4;    // 640x200, 2 colours
constexpr int MCGAHi = 5;     // 640x480, 2 colours
constexpr int EGALo = 0;      // 640x200, 16 colours
constexpr int EGAHi = 1;      // 640x350, 16 colours
constexpr int EGA64Lo = 0;    // 640x200, 16 colours
constexpr int EGA64Hi = 1;    // 640x350, 4 colours
constexpr int EGAMonoHi = 3;  // 640x350, 2 colours
constexpr int HercMonoHi = 0; // 720x348, 2 colours
constexpr int ATT400C0 = 0, ATT400C1 = 1, ATT400C2 = 2, ATT400C3 = 3;
constexpr int ATT400Med = 4;                // 640x200, 2 colours
constexpr int ATT400Hi = 5;                 // 640x400, 2 colours
constexpr int VGALo = 0;                    // 640x200, 16 colours
constexpr int VGAMed = 1;                   // 640x350, 16 colours
constexpr int VGAHi = 2;                    // 640x480, 16 colours
constexpr int PC3270Hi = 0;                 // 720x350, 2 colours
constexpr int IBM8514Lo = 0, IBM8514Hi = 1; // 256 colours: not present here

// --- Error codes (GraphResult) ---------------------------------------------------

constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;
constexpr int grInvalidDriver = -4;
constexpr int grNoLoadMem = -5;
constexpr int grNoScanMem = -6;
constexpr int grNoFloodMem = -7;
constexpr int grFontNotFound = -8;
constexpr int grNoFontMem = -9;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grIOerror = -12;
constexpr int grInvalidFont = -13;
constexpr int grInvalidFontNum = -14;
constexpr int grInvalidVersion = -18;

// --- Colours, lines, fills, write modes, text ------------------------------------

constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
              LightGray = 7, DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
              LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;

constexpr int SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
constexpr int NormWidth = 1, ThickWidth = 3;

constexpr int EmptyFill = 0, SolidFill = 1, LineFill = 2, LtSlashFill = 3, SlashFill = 4,
              BkSlashFill = 5, LtBkSlashFill = 6, HatchFill = 7, XHatchFill = 8, InterleaveFill = 9,
              WideDotFill = 10, CloseDotFill = 11, UserFill = 12;

// SetWriteMode takes CopyPut and XorPut; PutImage takes all five.
constexpr int CopyPut = 0, XorPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;

constexpr int DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3, GothicFont = 4,
              ScriptFont = 5, SimplexFont = 6, TriplexScrFont = 7, ComplexFont = 8,
              EuropeanFont = 9;
constexpr int MaxFonts = 20; // font numbers 0..19, user fonts from 10 on
constexpr int HorizDir = 0, VertDir = 1;
constexpr int UserCharSize = 0;
constexpr int LeftText = 0, CenterText = 1, RightText = 2;
constexpr int BottomText = 0, TopText = 2;

constexpr bool ClipOn = true, ClipOff = false;

using FillPatternType = std::array<std::uint8_t, 8>;

struct ViewPortType {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clip = true;
};

struct ArcCoordsType {
    int x = 0, y = 0;           // centre
    int xStart = 0, yStart = 0; // where the last arc began
    int xEnd = 0, yEnd = 0;     // where it ended
};

struct LineSettingsType {
    int lineStyle = SolidLn;
    std::uint16_t pattern = 0xFFFF;
    int thickness = NormWidth;
};

struct FillSettingsType {
    int pattern = SolidFill;
    int color = 15;
};

struct TextSettingsType {
    int font = DefaultFont;
    int direction = HorizDir;
    int charSize = 1;
    int horiz = LeftText;
    int vert = TopText;
};

struct PointType {
    int x = 0, y = 0;
};

// --- Start and end ------------------------------------------------------------------

// Starts graphics. driver Detect (0) chooses VGA, mode VGAHi. path is the DOS
// directory of the driver and font files ("C:\MENU"); the font data is looked
// for there first. On failure GraphResult answers the error, driver is set to
// it, and no screen is opened. On success driver and mode hold what was chosen.
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path);
// Ends graphics and closes the display. Fonts registered by InstallUserFont stay.
void CloseGraph();
// The last error, cleared by reading it.
int GraphResult();
// What BGI's DetectGraph answers: VGA, VGAHi.
void DetectGraph(std::int16_t& driver, std::int16_t& mode);

// Registers a driver by name and answers its number (FirstUserDriver on); a
// name already registered answers its number again. The names known are this
// system's larger 16-colour modes: "SVGA800" (800x600) and "SVGA1024"
// (1024x768), each with one mode, 0; a ".BGI" ending is ignored. Any other
// name, or a full table, answers grError. detect is not called.
int InstallUserDriver(std::string_view name, void* detect);

bool GraphActive();
int GetGraphMode();
int GetMaxMode();
int GetMaxX();
int GetMaxY();
int GetMaxColor();
// The two-colour modes take colour numbers 0 to 15 as the 16-colour modes do
// and draw each in the colour (0 or 1) the map gives it; InitGraph sets the
// map to BGI's own rule, a number's lowest bit.
void SetTwoColorMap(const std::array<std::uint8_t, 16>& map);
// The palette index a colour number is drawn in on this screen.
int DrawnColor(int color);
// "EGAVGA", "CGA", "HERC", ... or the registered name of a user driver.
std::string_view GetDriverName();
std::string_view GetModeName(int mode);
// Aspect ratio as x and y factors: (xasp / yasp) is the pixel's width over height.
void GetAspectRatio(int& xasp, int& yasp);
// Restores every setting to its default (viewport, colours, palette, styles,
// text, position); the screen is left as it is.
void GraphDefaults();

// --- Palette --------------------------------------------------------------------
//
// As on the VGA, the palette has two levels: each of the palette entries
// (16 in the 16-colour modes) names one of 256 colour registers, and each
// register holds red, green and blue from 0 to 63. By default entry i names
// register i for 0..5 and 7, 20 for entry 6, and 56 + (i - 8) for 8..15, and
// the registers hold the EGA's 64 colours (register bits rgbRGB), so the
// standard 16 colours show. SetPalette changes which register an entry names;
// SetRGBPalette changes a register. To give entry i an RGB colour of its own:
// SetPalette(i, i) then SetRGBPalette(i, r, g, b).
// Two-colour modes show entry 0 black and entry 1 white by the same scheme.

constexpr int MaxPaletteSize = 16;

struct PaletteType {
    std::uint8_t size = 0;
    std::array<std::int8_t, MaxPaletteSize> colors{};
};

void SetPalette(int entry, int color);
// Entries with a colour of -1 are left unchanged, as BGI does.
void SetAllPalette(const PaletteType& palette);
void GetPalette(PaletteType& palette);
void GetDefaultPalette(PaletteType& palette);
int GetPaletteSize();
void SetRGBPalette(int colorNum, int red, int green, int blue);
// The colour a palette entry shows now (red, green, blue, 0..63 each).
void GetShownColor(int entry, std::uint8_t rgb[3]);
// Entry 0: in BGI the background colour is what palette entry 0 shows.
void SetBkColor(int color);
int GetBkColor();

// --- Viewport and drawing state --------------------------------------------------

// Coordinates are screen pixels, inclusive. Later drawing is relative to
// (x1, y1) and, with clip on, clipped to the viewport. Moves the current
// position to (0, 0). A viewport outside the screen sets grError.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& viewport);
// Fills the viewport with colour 0 and moves to (0, 0).
void ClearViewPort();
// Fills the screen with colour 0 and moves to (0, 0); the viewport stays.
void ClearDevice();

void SetColor(int color);
int GetColor();
void SetWriteMode(int mode);
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();

// --- Lines and shapes ---------------------------------------------------------------

// pattern is used with UserBitLn (bit 15 is the first pixel); thickness 1 or 3.
void SetLineStyle(int lineStyle, std::uint16_t pattern, int thickness);
void GetLineSettings(LineSettingsType& settings);

void PutPixel(int x, int y, int color);
// The pixel's palette index; 0 outside the screen.
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void DrawPoly(int numPoints, const PointType* points);
void Circle(int x, int y, int radius);
// Angles in degrees, counter-clockwise from three o'clock; 0..360 is whole.
void Arc(int x, int y, int startAngle, int endAngle, int radius);
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
// Centre, start and end point of the last Arc, Circle, Ellipse or PieSlice.
void GetArcCoords(ArcCoordsType& coords);

// --- Fills ---------------------------------------------------------------------------

// Pattern 1-bits take the fill colour, 0-bits colour 0 (on a two-colour
// screen the other colour, so that a pattern in colour 0 still shows).
void SetFillStyle(int pattern, int color);
void SetFillPattern(const FillPatternType& pattern, int color);
void GetFillSettings(FillSettingsType& settings);
void GetFillPattern(FillPatternType& pattern);

// Fills the rectangle (corners in any order, inclusive) without an outline.
void Bar(int x1, int y1, int x2, int y2);
// Bar with an outline and, for depth > 0, a side and (topFlag) a top.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool topFlag);
void FillPoly(int numPoints, const PointType* points);
void FillEllipse(int x, int y, int xRadius, int yRadius);
void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
void Sector(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);

// --- Text ------------------------------------------------------------------------------

// Registers a stroked font by the base name of its file ("GOTH"; upper-cased,
// an extension ignored) and answers its number: the nine known names answer
// 1..9, a new name the next free number from 10. A full table (20 fonts)
// answers grError and GraphResult says so; success sets grOk.
int InstallUserFont(std::string_view name);
// font 0 is the 8x8 font, charSize n draws it n times as large. A stroked
// font is loaded when first used; when it cannot be, GraphResult answers
// grFontNotFound and the 8x8 font is used instead.
void SetTextStyle(int font, int direction, int charSize);
// Scales stroked text by multX/divX across and multY/divY down.
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& settings);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
// Draws text at (x, y) as justified, in the current colour, clipped to the
// viewport. Characters are bytes of the PC character set.
void OutTextXY(int x, int y, std::string_view text);
// Draws at the current position; with left justification it moves on.
void OutText(std::string_view text);

// --- Images ----------------------------------------------------------------------------

// An image holds width - 1 and height - 1 as 16-bit words, then one byte per
// pixel, row by row.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
// mode: CopyPut, XorPut, OrPut, AndPut or NotPut.
void PutImage(int x, int y, const void* bitmap, int mode);

// --- Framebuffer access --------------------------------------------------------------

// The screen as palette indices, FrameWidth() * FrameHeight() bytes, row by row;
// null before InitGraph.
const std::uint8_t* FrameBuffer();
int FrameWidth();
int FrameHeight();
// The 16 colours the display shows for indices 0..15 (6-bit components).
const std::uint8_t (*ShownPalette())[3];

} // namespace graph
