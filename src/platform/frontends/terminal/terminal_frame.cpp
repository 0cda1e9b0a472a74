/*
 * Turns a screen into a grid of terminal cells in two passes. The first lays the ground: braille
 * worked out from the visual page in graphics modes, default cells in text modes. The second
 * writes the screen's text over it, so text wins wherever both fall in one cell.
 */
#include "platform/frontends/terminal/terminal_frame.h"

#include "platform/frontends/terminal/braille_cells.h"

namespace kalviro::platform {

bool BlankCharacter(std::uint8_t character) { return character == ' ' || character == 0 || character == 255; }

std::uint8_t ShownColour(std::uint8_t colour, bool twoColour) {
  // Any nonzero colour counts as set: 3 gives 15 here, while the mask below would leave it 3.
  if (twoColour) return colour != 0 ? 15 : 0;
  return colour & 0x0F;
}

TerminalFrame ApproximateGraphics(const PixelGrid& grid, int columns, int rows) {
  TerminalFrame frame;
  frame.columns = columns;
  frame.rows = rows;
  BrailleCells braille;
  // The target size comes from the cells, not the framebuffer: 25 rows of 16 pixels ask for 400
  // pixel rows even if the grid holds fewer.
  frame.cells = braille.Update({grid.pixels, grid.kinds, grid.width_px, grid.height_px},
                               {columns * grid.cellWidth_px, rows * grid.cellHeight_px, columns, rows});
  return frame;
}

TerminalFrame FrameOfScreen(const Screen& screen) {
  const ModeInfo& mode = screen.Mode();
  TerminalFrame frame;
  if (mode.graphics) {
    const std::vector<std::uint8_t>& pixels = screen.Pixels(screen.VisualPage());
    // Declared outside the branch because view may point into it until the braille is done.
    std::vector<std::uint8_t> shown;
    std::span<const std::uint8_t> view(pixels);
    if (mode.twoColour) {
      shown.reserve(pixels.size());
      for (std::uint8_t p : pixels) shown.push_back(ShownColour(p, true));
      view = shown;
    }
    frame = ApproximateGraphics({view, screen.Kinds(screen.VisualPage()), mode.widthPx, mode.heightPx, mode.cellWidthPx,
                                 mode.cellHeightPx},
                                mode.columns, mode.rows);
    // The adapters show no cursor in graphics modes.
    frame.cursorVisible = false;
  } else {
    frame.columns = mode.columns;
    frame.rows = mode.rows;
    frame.cells.resize(static_cast<std::size_t>(mode.columns * mode.rows));
    frame.cursorVisible = screen.CursorVisible();
  }
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const TextCell text = screen.Cell(row, column);
      // In graphics modes a blank would wipe out the cell's braille; in text modes it is still
      // written, since its background shows.
      if (mode.graphics && BlankCharacter(text.character)) continue;
      TerminalCell& cell = frame.At(row, column);
      cell.glyph = BlankCharacter(text.character) ? U' ' : Cp437ToUnicode(text.character);
      cell.foreground = ShownColour(text.foreground, mode.twoColour);
      cell.background = ShownColour(text.background, mode.twoColour);
    }
  }
  frame.cursorRow = screen.CursorRow();
  frame.cursorColumn = screen.CursorColumn();
  return frame;
}

}  // namespace kalviro::platform
