#pragma once
// A screen fitted to the terminal it is shown in, of any size from 80 x 24:
// graphics take the rows the text panel under them leaves, scaled to them
// across the whole width, with their text lines kept; text screens longer
// than the terminal lose blank rows first, so that nothing of what they say
// is lost.

#include <span>
#include <vector>

#include "platform/frontends/terminal/braille_cells.h"
#include "platform/frontends/terminal/terminal_frame.h"
#include "platform/frontends/terminal/terminal_painter.h"

namespace kalviro::platform {

// What the last frames showed, so that the next one works out only the cells
// whose pixels changed: the braille, and in graphics modes the text each
// cell still shows and whether graphics show in it outside text.
class FitMemory {
 public:
  BrailleCells braille;
  // Brings the text and graphics flags of every cell up to date.
  void Update(const Screen& screen, std::span<const std::uint8_t> pixels);
  const TextCell& Text(int row, int column) const { return text_[Index(row, column)]; }
  bool Drawn(int row, int column) const { return drawn_[Index(row, column)] != 0; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * mode_.columns + (column - 1));
  }
  void WorkOut(const Screen& screen, std::span<const std::uint8_t> pixels, int row, int column);

  ModeInfo mode_;
  std::vector<std::uint8_t> pixels_;
  std::vector<TextCell> text_;
  std::vector<std::uint8_t> drawn_;
};

// The screen as a terminal of the given size shows it.
TerminalFrame FitFrameOfScreen(const Screen& screen, TerminalSize size, FitMemory& memory);

// Takes blank rows out, from the bottom up, until the frame has no more than
// the given rows or no blank row is left (the cursor's row stays).
void DropBlankRows(TerminalFrame& frame, int rows);

}  // namespace kalviro::platform
