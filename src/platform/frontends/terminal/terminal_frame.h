#pragma once
// What the terminal should show: a grid of character cells in the 16 adapter
// colours and the cursor. Text screens map cell for cell. Graphics screens are
// approximated with braille characters, one terminal cell per text cell of the
// mode (so text and pixels line up as on the adapter): each cell's pixels become
// 2 x 4 dots in the cell's dominant colour over its most common colour, while
// cells that hold text stay text.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.h"

namespace kalviro::platform {

// A cell a picture covers: the text painter leaves it alone.
inline constexpr char32_t kPictureCell = 0x110000;

struct TerminalCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const TerminalCell&) const = default;
};

struct TerminalFrame {
  int columns = 0;
  int rows = 0;
  std::vector<TerminalCell> cells;  // row-major
  bool cursorVisible = false;
  int cursorRow = 1;  // from 1, as on the screen
  int cursorColumn = 1;
  bool operator==(const TerminalFrame&) const = default;

  TerminalCell& At(int row, int column) {
    return cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
  }
  const TerminalCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
  }
};

struct PixelGrid {
  std::span<const std::uint8_t> pixels;  // colour numbers, row-major
  std::span<const std::uint8_t> kinds;   // what drew them, or empty
  int width_px = 0;
  int height_px = 0;
  int cellWidth_px = 8;
  int cellHeight_px = 16;
};

// Braille approximation of a framebuffer over columns x rows cells; pixels past
// the framebuffer's edge count as colour 0.
TerminalFrame ApproximateGraphics(const PixelGrid& grid, int columns, int rows);

// A text cell that shows nothing (blank, NUL or the blank 255).
bool BlankCharacter(std::uint8_t character);

// An adapter colour as the terminal shows it: in the two-colour modes a set
// pixel is white, as on those adapters.
std::uint8_t ShownColour(std::uint8_t colour, bool twoColour);

// The visible screen as the terminal should show it.
TerminalFrame FrameOfScreen(const Screen& screen);

}  // namespace kalviro::platform
