#pragma once
// The in-memory display adapter every frontend presents. It holds the text
// screen or the graphics framebuffers; the program draws into it through the
// operations below and a frontend reads it back through the accessors at the end.
//
// Coordinates: text rows and columns count from 1. Physical pixels count from
// (0, 0) at the top left. Graphics calls take world coordinates (doubles), which
// go through the world window (when one is set) and are relative to the
// viewport's top-left corner; drawing is clipped to the viewport. With no window
// and no viewport a world coordinate is a physical pixel.
//
// Colours are the 16 standard adapter colours 0..15. In the two-colour modes
// (CGA 640x200, Hercules 720x348) any non-zero colour is stored as 1.
// Out-of-range colours are masked to 0..15; out-of-range rows/columns are clamped.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pixel_kind.h"

namespace kalviro::platform {

// Adapter mode numbers as the program names them.
enum class GraphicsMode : int {
  Cga640x200 = 2,       // two colours, 8x8 cells, 25 rows
  Hercules720x348 = 3,  // two colours, 9x14 cells, 25 rows
  Ega640x350 = 9,       // 16 colours, two pages, 8x14 cells (25 rows) or 8x8 (43 rows)
  Vga640x480 = 12,      // 16 colours, 8x16 cells (30 rows) or 8x8 (60 rows)
};

struct ModeInfo {
  bool graphics = false;
  int mode = 0;  // 0 for text, else the GraphicsMode number
  int columns = 80;
  int rows = 25;
  int widthPx = 0;   // graphics only
  int heightPx = 0;  // graphics only
  int cellWidthPx = 8;
  int cellHeightPx = 16;
  int pages = 1;
  bool twoColour = false;
  bool operator==(const ModeInfo&) const = default;
};

// One text cell: a code page 437 character and its colours.
struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const TextCell&) const = default;
};

// A saved rectangle of physical pixels (what a moving mark covers).
struct PixelBlock {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> pixels;  // row-major colour numbers
};

// A character of the maps' small font where it was drawn, so that a terminal
// without pixels can show the label as text.
struct MapGlyph {
  int x_px = 0;  // top-left corner of its 8 x 5 pixels
  int y_px = 0;
  char character = ' ';
  std::uint8_t colour = 0;
  bool operator==(const MapGlyph&) const = default;
};
inline constexpr int kMapGlyphWidth_px = 8;
inline constexpr int kMapGlyphHeight_px = 5;

struct PixelPoint {
  int x_px = 0;
  int y_px = 0;
  bool operator==(const PixelPoint&) const = default;
};

class Screen {
 public:
  Screen();

  // ----- modes -----------------------------------------------------------
  // 80-column text screen; rows 25, 30, 43, 50 or 60 (others give 25). Clears it.
  void SetTextMode(int rows);
  // Switches to a graphics mode and clears every page; resets viewport, window,
  // pages and text rows to the mode's default. Returns false for an unknown mode.
  bool SetGraphicsMode(GraphicsMode mode);
  // Text rows in the current graphics mode: VGA 30 or 60, EGA 25 or 43, others 25
  // (the cell height follows). Returns false, changing nothing, when not offered.
  // Clears the screen as a mode change does.
  bool SetTextRows(int rows);
  const ModeInfo& Mode() const { return mode_; }

  // Pages exist only where the mode has two (EGA); other values are ignored.
  void SetActivePage(int page);
  void SetVisualPage(int page);
  int ActivePage() const { return activePage_; }
  int VisualPage() const { return visualPage_; }

  // ----- text output (both kinds of mode) ---------------------------------
  void Locate(int row, int column);
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursorVisible_; }
  void SetTextColour(int foreground);
  void SetTextBackground(int background);
  int TextColour() const { return foreground_; }
  // Prints bytes (code page 437, every byte a glyph) at the cursor in the current
  // colours; the cursor advances and wraps to the next row after column 80. A
  // print that runs past the last row scrolls the text area up one row.
  void Print(std::string_view text);
  // Cursor to column 1 of the next row, scrolling at the bottom.
  void NewLine();
  // Clears the whole screen (text) or the active page and its text (graphics);
  // the cursor goes to row 1, column 1.
  void ClearScreen();
  // The cell at a text position on the visual page. In graphics modes this is what
  // text output left there, or a blank when graphics have since changed its pixels.
  TextCell Cell(int row, int column) const;

  // ----- graphics (ignored in text modes) ----------------------------------
  // Viewport in physical pixels, inclusive corners. With screenCoordinates the
  // world coordinates stay absolute (else relative to the viewport's corner).
  // A fill colour clears it first; a border colour draws a frame just outside.
  void SetViewport(int x1_px, int y1_px, int x2_px, int y2_px, bool screenCoordinates = false,
                   std::optional<int> fill = std::nullopt, std::optional<int> border = std::nullopt);
  void ResetViewport();
  // World window over the viewport. yDown false: y1 is the bottom (y grows upward).
  void SetWindow(double x1, double y1, double x2, double y2, bool yDown = false);
  void ResetWindow();
  PixelPoint WorldToPixel(double x, double y) const;
  // Whether any part of a world rectangle (corners in either order) may show
  // in the viewport; false only when it lies wholly outside.
  bool WorldBoxMeetsViewport(double x1, double y1, double x2, double y2) const;

  void PSet(double x, double y, int colour);
  // Colour of the pixel, or -1 outside the viewport.
  int Point(double x, double y) const;
  // Line with a 16-bit style pattern (bit 15 first, as the adapters' BIOS did).
  void Line(double x1, double y1, double x2, double y2, int colour, std::uint16_t style = 0xFFFF);
  void Box(double x1, double y1, double x2, double y2, int colour, std::uint16_t style = 0xFFFF);
  void FilledBox(double x1, double y1, double x2, double y2, int colour);
  // Circle or ellipse: radius in world x units; aspect = y radius / x radius in
  // pixels (the default gives round circles on square pixels). Arc angles in radians,
  // from start to end counter-clockwise; both 0 gives the whole circle.
  void Circle(double x, double y, double radius, int colour, double startRad = 0.0,
              double endRad = 0.0, double aspect = 1.0);
  // Flood fill from a point with the fill colour up to the border colour.
  void Paint(double x, double y, int fill, int border);

  // Physical-pixel access on the active page, unclipped except to the page.
  void SetPixel(int x_px, int y_px, int colour);
  int GetPixel(int x_px, int y_px) const;
  // The same with what drew the pixel, for marks that put back what they covered.
  void SetPixel(int x_px, int y_px, int colour, PixelKind kind);
  PixelKind GetPixelKind(int x_px, int y_px) const;

  // What the drawing from now on is part of (see pixel_kind.h); text output
  // is always text, clearing and viewport fills always ground.
  void SetDrawingKind(PixelKind kind) { drawingKind_ = kind; }
  PixelKind DrawingKind() const { return drawingKind_; }
  // A map font character drawn on the active page (its pixels are drawn
  // separately, as labels).
  void NoteMapGlyph(const MapGlyph& glyph);
  PixelBlock GetBlock(int x1_px, int y1_px, int x2_px, int y2_px) const;
  void PutBlock(const PixelBlock& block);

  // ----- for frontends and dumps -----------------------------------------
  // Colour numbers of a page, widthPx x heightPx, row-major (graphics modes).
  const std::vector<std::uint8_t>& Pixels(int page) const;
  // Grows by at least one on every change that can alter what is visible.
  std::uint64_t Revision() const { return revision_; }
  // The revision of each pixel row's last change on a page (graphics modes):
  // a frontend that keeps a copy of the page compares only the rows changed
  // since the revision it last saw.
  std::span<const std::uint64_t> RowRevisions(int page) const;
  // What drew each pixel of a page, as PixelKind values, like Pixels().
  const std::vector<std::uint8_t>& Kinds(int page) const;
  // The map font characters drawn on a page since it was last cleared; one
  // whose pixels have since been covered may still be listed (its pixels
  // tell: they are no longer labels).
  const std::vector<MapGlyph>& MapGlyphs(int page) const;
  // The visible screen as UTF-8 lines without trailing blanks (see Cell()).
  std::vector<std::string> TextLines() const;

 private:
  struct Page {
    std::vector<std::uint8_t> pixels;
    std::vector<TextCell> text;  // what text output put in each cell
    std::vector<std::uint64_t> rowRevisions;  // of each pixel row's last change
    std::vector<std::uint8_t> kinds;  // PixelKind of each pixel
    std::vector<MapGlyph> glyphs;
  };
  struct Transform {
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;  // viewport, physical, inclusive
    bool screenCoordinates = true;
    bool window = false;
    double wx1 = 0, wy1 = 0, wx2 = 1, wy2 = 1;  // wx1 < wx2, wy1 < wy2
    bool yDown = true;
  };
  struct PixelPosition {  // a world point on the physical grid, before rounding
    double x = 0, y = 0;
  };

  Page& active() { return pages_[static_cast<std::size_t>(activePage_)]; }
  const Page& visual() const { return pages_[static_cast<std::size_t>(visualPage_)]; }
  void touch() { ++revision_; }
  // A change to the pixel rows y0..y1 (clipped to the page) of a page.
  void MarkRows(Page& page, long long y0_px, long long y1_px);

  // screen.cpp
  void ApplyMode(const ModeInfo& mode);
  std::vector<TextCell>& ActiveText();
  const std::vector<TextCell>& VisualText() const;
  std::size_t CellIndex(int row, int column) const;
  void PutCharacter(std::uint8_t character);
  void ScrollUp();
  // Where a text cell's pixels lie and what each should show.
  struct CellRaster {
    std::size_t firstPixel = 0;  // index of the cell's top-left pixel in a page
    int width = 8;
    int rows = 0;
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    std::span<const std::uint8_t> glyph;
    bool extend = false;
    std::uint8_t Pixel(int r, int c) const;
  };
  CellRaster RasterOf(int row, int column, const TextCell& cell) const;
  void DrawCellPixels(Page& page, int row, int column, const TextCell& cell);
  bool CellPixelsShow(const Page& page, int row, int column, const TextCell& cell) const;
  std::uint8_t StoredColour(int colour) const;

  // Inline: every line, point and circle goes through it.
  PixelPosition ToPixel(double x, double y) const {
    const Transform& t = transform_;
    if (t.window) {
      const double spanX_px = t.vx2 - t.vx1;
      const double spanY_px = t.vy2 - t.vy1;
      const double fx = (x - t.wx1) / (t.wx2 - t.wx1);
      const double fy = t.yDown ? (y - t.wy1) / (t.wy2 - t.wy1) : (t.wy2 - y) / (t.wy2 - t.wy1);
      return {t.vx1 + fx * spanX_px, t.vy1 + fy * spanY_px};
    }
    if (t.screenCoordinates) return {x, y};
    return {t.vx1 + x, t.vy1 + y};
  }
  // Whether a segment lies wholly beyond one edge of the viewport, so that no
  // pixel of it, however rounded, can land inside.
  bool BeyondOneEdge(PixelPosition a, PixelPosition b) const {
    const Transform& t = transform_;
    return (a.x < t.vx1 - 0.5 && b.x < t.vx1 - 0.5) || (a.x > t.vx2 + 0.5 && b.x > t.vx2 + 0.5) ||
           (a.y < t.vy1 - 0.5 && b.y < t.vy1 - 0.5) || (a.y > t.vy2 + 0.5 && b.y > t.vy2 + 0.5);
  }

  // screen_drawing.cpp
  double PixelsPerWorldX() const;
  bool InViewport(long long x_px, long long y_px) const;
  void LinePx(PixelPosition from, PixelPosition to, std::uint8_t colour, std::uint16_t style);
  void EllipsePx(long long cx_px, long long cy_px, long long rx_px, long long ry_px, std::uint8_t colour,
                 bool whole, double startRad, double endRad);
  void FillRectPx(int x1_px, int y1_px, int x2_px, int y2_px, std::uint8_t colour, PixelKind kind);
  void Put(Page& page, std::size_t at, std::uint8_t colour) {
    page.pixels[at] = colour;
    page.kinds[at] = static_cast<std::uint8_t>(drawingKind_);
  }

  ModeInfo mode_;
  std::vector<Page> pages_;
  std::vector<TextCell> textScreen_;  // text modes
  std::vector<std::uint8_t> noPixels_;  // what Pixels() gives in text modes
  std::vector<MapGlyph> noGlyphs_;
  std::size_t glyphLimit_ = 256;  // the glyph list's size that sends the covered ones away
  Transform transform_;
  int activePage_ = 0;
  int visualPage_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  // A print that fills the last column leaves the cursor there; the wrap happens
  // when something more is printed, and a new line then advances only once. So a
  // full-width line neither leaves a blank row after it nor, on the last row,
  // scrolls the screen.
  bool wrapPending_ = false;
  bool cursorVisible_ = true;
  int foreground_ = 7;
  int background_ = 0;
  PixelKind drawingKind_ = PixelKind::kOther;
  std::uint64_t revision_ = 1;
  std::vector<std::uint32_t> paintStack_;    // scratch of Paint, kept to reuse its memory
  std::vector<std::uint8_t> paintVisited_;      // all clear between fills
  std::vector<std::pair<std::size_t, std::size_t>> paintRuns_;  // marked: start, length
};

// Draws as a kind of pixel while it lives, then as before.
class DrawingAs {
 public:
  DrawingAs(Screen& screen, PixelKind kind) : screen_(screen), before_(screen.DrawingKind()) {
    screen.SetDrawingKind(kind);
  }
  ~DrawingAs() { screen_.SetDrawingKind(before_); }
  DrawingAs(const DrawingAs&) = delete;
  DrawingAs& operator=(const DrawingAs&) = delete;

 private:
  Screen& screen_;
  PixelKind before_;
};

// Whether any pixel of a map glyph on a page (its kinds, width_px x
// height_px) still shows it.
bool MapGlyphShows(std::span<const std::uint8_t> kinds, int width_px, int height_px, const MapGlyph& glyph);

// Code page 437 <-> Unicode, for dumps and the terminal.
char32_t Cp437ToUnicode(std::uint8_t character);
std::string Cp437ToUtf8(std::string_view text);
// Characters outside code page 437 become '?'.
std::string Utf8ToCp437(std::string_view text);
// What the keyboard delivers for typed UTF-8 text, whichever frontend typed
// it: ASCII and control characters as they are, every other character of the
// code page as its byte (the pictures of 1..31 included); malformed bytes and
// characters the code page lacks are dropped, never typed as '?'.
std::string TypedTextToCp437(std::string_view utf8);

// The standard 16-colour adapter palette as 0xRRGGBB.
std::uint32_t PaletteRgb(int colour);

}  // namespace kalviro::platform
