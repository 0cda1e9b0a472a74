// Modes, pages and text output of the in-memory adapter. Graphics primitives
// live in screen_drawing.cpp.

#include <algorithm>

#include "platform/fonts.h"
#include "platform/screen.h"

namespace kalviro::platform {
namespace {

// Keeps a text grid and, in graphics modes, one set of pixels, pixel kinds, row stamps and map
// glyphs per page. Setting a mode rebuilds all of it through ApplyMode. Characters go from Print
// through PutCharacter into the active page's cells, and in graphics modes also into its pixels,
// while Cell and TextLines read the visual page. There the pixels have the last word: a stored
// character counts only while its exact pixels are still on the page. MarkRows stamps changed
// pixel rows with a rising revision, which RowRevisions exposes.
constexpr int kColumns = 80;
constexpr std::uint8_t kBlank = ' ';

// Cell height of an 80-column text screen as the VGA BIOS sets it: the 8x16
// font up to 30 rows, the 8x8 font for the taller screens.
int TextModeCellHeight(int rows) { return rows <= 30 ? 16 : 8; }

ModeInfo TextModeInfo(int rows) {
  ModeInfo m;
  m.rows = rows;
  m.cellHeightPx = TextModeCellHeight(rows);
  return m;
}

// The graphics modes with their default text rows.
std::optional<ModeInfo> GraphicsModeInfo(GraphicsMode mode) {
  ModeInfo m;
  m.graphics = true;
  m.mode = static_cast<int>(mode);
  switch (mode) {
    case GraphicsMode::Cga640x200:
      m.widthPx = 640, m.heightPx = 200, m.cellHeightPx = 8, m.twoColour = true;
      return m;
    case GraphicsMode::Hercules720x348:
      // 80 columns of 9-pixel cells; the 25th row loses its last two pixel rows.
      m.widthPx = 720, m.heightPx = 348, m.cellWidthPx = 9, m.cellHeightPx = 14, m.twoColour = true;
      return m;
    case GraphicsMode::Ega640x350:
      m.widthPx = 640, m.heightPx = 350, m.cellHeightPx = 14, m.pages = 2;
      return m;
    case GraphicsMode::Vga640x480:
      m.widthPx = 640, m.heightPx = 480, m.rows = 30, m.cellHeightPx = 16;
      return m;
  }
  // Reached only when the enum holds a value outside its named modes, as a cast from an integer
  // can give; SetGraphicsMode then returns false.
  return std::nullopt;
}

// Text rows a graphics mode offers besides its default, with their cell height.
std::optional<int> CellHeightForRows(int mode, int rows) {
  switch (static_cast<GraphicsMode>(mode)) {
    case GraphicsMode::Ega640x350:
      if (rows == 25) return 14;
      if (rows == 43) return 8;
      return std::nullopt;
    case GraphicsMode::Vga640x480:
      if (rows == 30) return 16;
      if (rows == 60) return 8;
      return std::nullopt;
    case GraphicsMode::Cga640x200:
    case GraphicsMode::Hercules720x348:
      if (rows == 25) return mode == static_cast<int>(GraphicsMode::Cga640x200) ? 8 : 14;
      return std::nullopt;
  }
  return std::nullopt;
}

TextCell BlankCell(int foreground, int background) {
  return TextCell{kBlank, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

}  // namespace

// Starting in a text mode gives the grid its cells and the row count a usable value, which the
// clamps to 1..rows in the other methods rely on.
Screen::Screen() { SetTextMode(25); }

// ----- modes ---------------------------------------------------------------

void Screen::ApplyMode(const ModeInfo& mode) {
  mode_ = mode;
  const auto cells = static_cast<std::size_t>(mode.columns * mode.rows);
  pages_.clear();
  textScreen_.clear();
  if (mode.graphics) {
    pages_.resize(static_cast<std::size_t>(mode.pages));
    for (auto& page : pages_) {
      page.pixels.assign(static_cast<std::size_t>(mode.widthPx) * static_cast<std::size_t>(mode.heightPx), 0);
      // The background is 0 and not background_, because the pixels were just filled with 0 and
      // the cells must agree with them.
      page.text.assign(cells, BlankCell(foreground_, 0));
      page.rowRevisions.assign(static_cast<std::size_t>(mode.heightPx), revision_ + 1);
      page.kinds.assign(page.pixels.size(), static_cast<std::uint8_t>(PixelKind::kGround));
    }
  } else {
    textScreen_.assign(cells, BlankCell(foreground_, background_));
  }
  activePage_ = 0;
  visualPage_ = 0;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  wrapPending_ = false;
  ResetViewport();
  ResetWindow();
  touch();
}

void Screen::SetTextMode(int rows) {
  constexpr int kOffered[] = {25, 30, 43, 50, 60};
  // A row count that is not offered falls back to 25, so this call cannot fail.
  if (std::find(std::begin(kOffered), std::end(kOffered), rows) == std::end(kOffered)) rows = 25;
  ApplyMode(TextModeInfo(rows));
}

bool Screen::SetGraphicsMode(GraphicsMode mode) {
  const auto info = GraphicsModeInfo(mode);
  if (!info) return false;
  ApplyMode(*info);
  return true;
}

// Works only in a graphics mode and only for the counts CellHeightForRows knows; otherwise it
// returns false and changes nothing. On success the whole mode is applied again, so pixels and
// text on every page are cleared.
bool Screen::SetTextRows(int rows) {
  if (!mode_.graphics) return false;
  const auto cellHeight = CellHeightForRows(mode_.mode, rows);
  if (!cellHeight) return false;
  ModeInfo m = mode_;
  m.rows = rows;
  m.cellHeightPx = *cellHeight;
  ApplyMode(m);
  return true;
}

// An invalid page is ignored. There is no touch() here because only the target of later drawing
// changes, not the page on show.
void Screen::SetActivePage(int page) {
  if (page < 0 || page >= mode_.pages) return;
  activePage_ = page;
}

void Screen::SetVisualPage(int page) {
  if (page < 0 || page >= mode_.pages || page == visualPage_) return;
  visualPage_ = page;
  touch();
}

// ----- text output ---------------------------------------------------------

std::vector<TextCell>& Screen::ActiveText() { return mode_.graphics ? active().text : textScreen_; }

const std::vector<TextCell>& Screen::VisualText() const { return mode_.graphics ? visual().text : textScreen_; }

// Rows and columns count from 1. Out-of-range positions are clamped to the nearest cell, so the
// index stays inside the grid: with 80 columns, row 2, column 1 gives 80.
std::size_t Screen::CellIndex(int row, int column) const {
  row = std::clamp(row, 1, mode_.rows);
  column = std::clamp(column, 1, mode_.columns);
  return static_cast<std::size_t>((row - 1) * mode_.columns + (column - 1));
}

// Only the low four bits count. In a two-colour mode any nonzero result becomes 1, so 7 is stored
// as 1, while 16 masks to 0 and stays 0.
std::uint8_t Screen::StoredColour(int colour) const {
  const auto c = static_cast<std::uint8_t>(colour & 15);
  if (mode_.twoColour) return c != 0 ? 1 : 0;
  return c;
}

void Screen::Locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, mode_.rows);
  cursorColumn_ = std::clamp(column, 1, mode_.columns);
  // A wrap left over from a full row must not survive the move, or the next character would land
  // at the start of the following row instead of here.
  wrapPending_ = false;
  touch();
}

void Screen::SetCursorVisible(bool visible) {
  if (visible == cursorVisible_) return;
  cursorVisible_ = visible;
  touch();
}

void Screen::SetTextColour(int foreground) { foreground_ = foreground & 15; }

void Screen::SetTextBackground(int background) { background_ = background & 15; }

// Works out the pixels a cell should have; DrawCellPixels writes them and CellPixelsShow compares
// against them, so the two cannot disagree. Row and column must already be within the mode, as
// they are not clamped here.
Screen::CellRaster Screen::RasterOf(int row, int column, const TextCell& cell) const {
  CellRaster k;
  k.width = mode_.cellWidthPx;
  const int y0 = (row - 1) * mode_.cellHeightPx;
  k.firstPixel = static_cast<std::size_t>(y0) * static_cast<std::size_t>(mode_.widthPx) +
                 static_cast<std::size_t>((column - 1) * k.width);
  k.rows = std::min(mode_.cellHeightPx, mode_.heightPx - y0);
  k.foreground = StoredColour(cell.foreground);
  k.background = StoredColour(cell.background);
  k.glyph = Glyph(mode_.cellHeightPx, cell.character);
  // Line-drawing characters continue into the ninth column of a 9-pixel cell.
  k.extend = k.width == 9 && cell.character >= 0xC0 && cell.character <= 0xDF;
  return k;
}

std::uint8_t Screen::CellRaster::Pixel(int r, int c) const {
  const std::uint8_t bits = glyph[static_cast<std::size_t>(r)];
  // Bit 7 is the leftmost pixel. The ninth column (c = 8) has no bit of its own: it repeats bit 0
  // for line-drawing characters, so that horizontal lines join, and is background for the rest.
  const bool on = c < 8 ? (bits & (0x80 >> c)) != 0 : extend && (bits & 1) != 0;
  return on ? foreground : background;
}

void Screen::DrawCellPixels(Page& page, int row, int column, const TextCell& cell) {
  const CellRaster k = RasterOf(row, column, cell);
  const auto top = static_cast<long long>(k.firstPixel / static_cast<std::size_t>(mode_.widthPx));
  MarkRows(page, top, top + k.rows - 1);
  for (int r = 0; r < k.rows; ++r) {
    const std::size_t at = k.firstPixel + static_cast<std::size_t>(r) * static_cast<std::size_t>(mode_.widthPx);
    std::uint8_t* out = &page.pixels[at];
    for (int c = 0; c < k.width; ++c) out[c] = k.Pixel(r, c);
    // Marking the whole cell as text, background included, also covers any map label beneath it,
    // which is how MapGlyphShows learns that the label is gone.
    std::fill_n(page.kinds.begin() + static_cast<std::ptrdiff_t>(at), k.width, static_cast<std::uint8_t>(PixelKind::kText));
  }
}

// One differing pixel is enough to fail, so a line drawn across a character makes Cell stop
// reporting it.
bool Screen::CellPixelsShow(const Page& page, int row, int column, const TextCell& cell) const {
  const CellRaster k = RasterOf(row, column, cell);
  for (int r = 0; r < k.rows; ++r) {
    const std::uint8_t* in =
        &page.pixels[k.firstPixel + static_cast<std::size_t>(r) * static_cast<std::size_t>(mode_.widthPx)];
    for (int c = 0; c < k.width; ++c)
      if (in[c] != k.Pixel(r, c)) return false;
  }
  return true;
}

void Screen::ScrollUp() {
  auto& text = ActiveText();
  const auto columns = static_cast<std::size_t>(mode_.columns);
  // Moving forwards is right for this overlap, since the destination lies before the source.
  std::move(text.begin() + static_cast<std::ptrdiff_t>(columns), text.end(), text.begin());
  const TextCell blank = BlankCell(foreground_, mode_.graphics ? 0 : background_);
  std::fill(text.end() - static_cast<std::ptrdiff_t>(columns), text.end(), blank);
  if (mode_.graphics) {
    // The pixels move with their text, a whole cell row at a time; the rows under
    // the last text row (if any) are not part of the text area.
    const auto width = static_cast<std::size_t>(mode_.widthPx);
    const auto textHeight = static_cast<std::size_t>(std::min(mode_.rows * mode_.cellHeightPx, mode_.heightPx));
    const auto shift = static_cast<std::size_t>(mode_.cellHeightPx);
    for (auto* plane : {&active().pixels, &active().kinds}) {
      std::move(plane->begin() + static_cast<std::ptrdiff_t>(shift * width),
                plane->begin() + static_cast<std::ptrdiff_t>(textHeight * width), plane->begin());
      std::fill(plane->begin() + static_cast<std::ptrdiff_t>((textHeight - shift) * width),
                plane->begin() + static_cast<std::ptrdiff_t>(textHeight * width), std::uint8_t{0});
    }
    MarkRows(active(), 0, static_cast<long long>(textHeight) - 1);
  }
}

// The wrap is put off until another character arrives, so filling the last column of the last row
// does not scroll by itself. Control codes are not interpreted; each byte takes a cell.
void Screen::PutCharacter(std::uint8_t character) {
  if (wrapPending_) {
    wrapPending_ = false;
    cursorColumn_ = 1;
    if (cursorRow_ < mode_.rows) {
      ++cursorRow_;
    } else {
      ScrollUp();
    }
  }
  const TextCell cell{character, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  ActiveText()[CellIndex(cursorRow_, cursorColumn_)] = cell;
  if (mode_.graphics) DrawCellPixels(active(), cursorRow_, cursorColumn_, cell);
  if (cursorColumn_ < mode_.columns) {
    ++cursorColumn_;
  } else {
    wrapPending_ = true;
  }
}

void Screen::Print(std::string_view text) {
  for (const char ch : text) PutCharacter(static_cast<std::uint8_t>(ch));
  touch();
}

void Screen::NewLine() {
  cursorColumn_ = 1;
  // Dropping the pending wrap makes a full row followed by NewLine advance one row, not two.
  wrapPending_ = false;
  if (cursorRow_ < mode_.rows) {
    ++cursorRow_;
  } else {
    ScrollUp();
  }
  touch();
}

// In a graphics mode only the active page is cleared, and to colour 0 whatever the text background
// is; a text screen takes the current background.
void Screen::ClearScreen() {
  if (mode_.graphics) {
    auto& page = active();
    std::fill(page.pixels.begin(), page.pixels.end(), std::uint8_t{0});
    std::fill(page.kinds.begin(), page.kinds.end(), static_cast<std::uint8_t>(PixelKind::kGround));
    page.glyphs.clear();
    MarkRows(page, 0, mode_.heightPx - 1);
    std::fill(page.text.begin(), page.text.end(), BlankCell(foreground_, 0));
  } else {
    std::fill(textScreen_.begin(), textScreen_.end(), BlankCell(foreground_, background_));
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  wrapPending_ = false;
  touch();
}

// In a two-colour mode 7 on 15 counts as invisible, because both are stored as 1.
TextCell Screen::Cell(int row, int column) const {
  row = std::clamp(row, 1, mode_.rows);
  column = std::clamp(column, 1, mode_.columns);
  const TextCell cell = VisualText()[CellIndex(row, column)];
  if (!mode_.graphics) return cell;
  // Text drawn in its own background colour cannot be seen, so it is not there.
  if (StoredColour(cell.foreground) == StoredColour(cell.background)) return TextCell{};
  if (!CellPixelsShow(visual(), row, column, cell)) return TextCell{};
  return cell;
}

// Gives one UTF-8 string per text row, with trailing blanks cut; a blank row stays as an empty
// string so that indexes still match rows.
std::vector<std::string> Screen::TextLines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(mode_.rows));
  std::string row;
  for (int r = 1; r <= mode_.rows; ++r) {
    row.clear();
    for (int c = 1; c <= mode_.columns; ++c) row.push_back(static_cast<char>(Cell(r, c).character));
    std::string line = Cp437ToUtf8(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// Clamps the range to the page, so callers may pass rows beyond the edges: -5 to 3 stamps 0 to 3.
// A range wholly outside uses up no revision. All rows of one call share the same stamp.
void Screen::MarkRows(Page& page, long long y0_px, long long y1_px) {
  const long long last = static_cast<long long>(page.rowRevisions.size()) - 1;
  y0_px = std::max(y0_px, 0LL);
  y1_px = std::min(y1_px, last);
  if (y0_px > y1_px) return;
  ++revision_;
  std::fill(page.rowRevisions.begin() + y0_px, page.rowRevisions.begin() + y1_px + 1, revision_);
}

std::span<const std::uint64_t> Screen::RowRevisions(int page) const {
  if (!mode_.graphics || page < 0 || page >= mode_.pages) return {};
  return pages_[static_cast<std::size_t>(page)].rowRevisions;
}

// Falls back to an empty member in text modes or for an invalid page, so the returned reference
// does not refer to a temporary.
const std::vector<std::uint8_t>& Screen::Kinds(int page) const {
  if (!mode_.graphics || page < 0 || page >= mode_.pages) return noPixels_;
  return pages_[static_cast<std::size_t>(page)].kinds;
}

const std::vector<MapGlyph>& Screen::MapGlyphs(int page) const {
  if (!mode_.graphics || page < 0 || page >= mode_.pages) return noGlyphs_;
  return pages_[static_cast<std::size_t>(page)].glyphs;
}

void Screen::NoteMapGlyph(const MapGlyph& glyph) {
  if (!mode_.graphics) return;
  std::vector<MapGlyph>& glyphs = active().glyphs;
  // A glyph drawn where another was replaces it; those whose pixels are all
  // covered go when the list has grown, so moving labels do not pile up.
  std::erase_if(glyphs, [&](const MapGlyph& g) { return g.x_px == glyph.x_px && g.y_px == glyph.y_px; });
  // The new glyph is added after the pruning, so it is not tested itself. The limit becomes twice
  // the survivors, at least 256: 300 left gives 600, which keeps the pixel checks rare. The one
  // limit serves the lists of all pages.
  if (glyphs.size() >= glyphLimit_) {
    const std::vector<std::uint8_t>& kinds = active().kinds;
    std::erase_if(glyphs, [&](const MapGlyph& g) { return !MapGlyphShows(kinds, mode_.widthPx, mode_.heightPx, g); });
    glyphLimit_ = std::max<std::size_t>(256, 2 * glyphs.size());
  }
  glyphs.push_back(glyph);
}

// A single label pixel inside the glyph's box is enough, whichever label drew it. The box is
// clipped to the screen, so a glyph wholly outside gives false, and a kinds plane too small for
// the given size is refused before it is indexed.
bool MapGlyphShows(std::span<const std::uint8_t> kinds, int width_px, int height_px, const MapGlyph& glyph) {
  if (kinds.size() < static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px)) return false;
  for (int y = std::max(glyph.y_px, 0); y < std::min(glyph.y_px + kMapGlyphHeight_px, height_px); ++y) {
    for (int x = std::max(glyph.x_px, 0); x < std::min(glyph.x_px + kMapGlyphWidth_px, width_px); ++x) {
      if (kinds[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px) + static_cast<std::size_t>(x)] ==
          static_cast<std::uint8_t>(PixelKind::kLabel))
        return true;
    }
  }
  return false;
}

const std::vector<std::uint8_t>& Screen::Pixels(int page) const {
  if (!mode_.graphics || page < 0 || page >= mode_.pages) return noPixels_;
  return pages_[static_cast<std::size_t>(page)].pixels;
}

}  // namespace kalviro::platform
