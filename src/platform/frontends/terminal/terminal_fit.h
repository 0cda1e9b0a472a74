#pragma once
// A screen fitted to the terminal it is shown in, of any size from 80 x 24.
// A graphics screen is its graphics area (the map or the globe: the cells
// where graphics show outside text) with the text panel under it and beside
// it; the area takes the cells the panel leaves, while every panel line stays
// text at full size, each on a row of its own. Text screens longer than the
// terminal lose blank rows first, so that nothing of what they say is lost.

#include <span>
#include <vector>

#include "platform/frontends/terminal/braille_cells.h"
#include "platform/frontends/terminal/terminal_frame.h"
#include "platform/frontends/terminal/terminal_painter.h"

namespace kalviro::platform {

// The graphics area of a graphics screen: the rectangle from the top-left cell
// to the last row and the last column where graphics show outside text.
struct GraphicsArea {
  int rows = 0;
  int columns = 0;
  bool Empty() const { return rows == 0 || columns == 0; }
  bool operator==(const GraphicsArea&) const = default;
};

// The graphics area as the terminal shows it, in terminal cells from the
// top-left one.
struct ShownArea {
  int rows = 0;
  int columns = 0;
  bool operator==(const ShownArea&) const = default;
};

// What the last frames showed, so that the next one works out only the cells
// whose pixels changed: the pixels as the terminal shows them, the text each
// cell still shows, whether graphics show in it outside text, and the braille.
class FitMemory {
 public:
  BrailleCells braille;
  // Brings everything up to date with the screen's visual page (graphics modes).
  void Update(const Screen& screen);
  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  // What drew each of them (PixelKind values).
  std::span<const std::uint8_t> Kinds() const { return kinds_; }
  // The map font characters the visual page shows.
  const std::vector<MapGlyph>& Glyphs() const { return glyphs_; }
  // The pixel rows that changed in the last update (all of them after a
  // change of mode).
  std::span<const PixelRun> Changes() const { return changes_; }
  const TextCell& Text(int row, int column) const { return text_[Index(row, column)]; }
  // The cell's text as the terminal shows it, when it shows any (a
  // character, or a blank on a colour).
  const TerminalCell* Shown(int row, int column) const {
    const std::size_t at = Index(row, column);
    return showsText_[at] ? &shown_[at] : nullptr;
  }
  bool Drawn(int row, int column) const { return drawn_[Index(row, column)] != 0; }
  // How many cells of a row show text (a character, or a blank on a colour).
  int TextCells(int row) const { return textInRow_[static_cast<std::size_t>(row - 1)]; }
  GraphicsArea Area() const;
  const ModeInfo& Mode() const { return mode_; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * mode_.columns + (column - 1));
  }
  void StartAfresh(const Screen& screen);
  void WorkOut(const Screen& screen, int row, int column);

  ModeInfo mode_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> kinds_;
  std::vector<MapGlyph> glyphs_;
  std::vector<PixelRun> changes_;
  std::vector<TextCell> text_;
  std::vector<TerminalCell> shown_;
  std::vector<std::uint8_t> showsText_;
  std::vector<std::uint8_t> drawn_;
  std::vector<int> drawnInRow_;     // drawn cells of each row
  std::vector<int> drawnInColumn_;  // and of each column
  std::vector<int> textInRow_;
  std::vector<std::uint8_t> pending_;  // cells marked for working out
  std::vector<std::size_t> pendingList_;
  std::vector<std::uint8_t> shownScratch_;  // a row of two-colour pixels as shown
  int seenPage_ = -1;                       // the page and revision of the last look
  std::uint64_t seenRevision_ = 0;
};

// The screen as a terminal of the given size shows it, graphics as braille.
TerminalFrame FitFrameOfScreen(const Screen& screen, TerminalSize size, FitMemory& memory);

// The text of a graphics screen (brought up to date in memory) around its
// graphics area shown as a picture over the given cells: those cells hold
// kPictureCell, every other cell the text it shows.
TerminalFrame FitTextAroundPicture(const FitMemory& memory, TerminalSize size, ShownArea picture);

// The cells a graphics area may take on a terminal of the given size: those
// the text under it and beside it leaves.
ShownArea RoomForArea(const FitMemory& memory, TerminalSize size);

// Takes blank rows out, from the bottom up, until the frame has no more than
// the given rows or no blank row is left (the cursor's row stays).
void DropBlankRows(TerminalFrame& frame, int rows);

}  // namespace kalviro::platform
