#pragma once
// Braille cells over a picture of colour numbers, scaled onto any grid of
// cells, kept from one frame to the next: only the cells whose pixels changed
// are worked out again. Each cell shows its rarest colour (rarest over the
// whole picture, so a coastline wins over the grid) as 2 x 4 dots over its
// most common colour; pixels past the picture's edge count as colour 0.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/frontends/terminal/terminal_frame.h"

namespace kalviro::platform {

class BrailleCells {
 public:
  // The cells for the top-left regionWidth_px x regionHeight_px of the
  // picture (width_px wide, height_px high) spread over columns x rows cells.
  const std::vector<TerminalCell>& Update(std::span<const std::uint8_t> pixels, int width_px, int height_px,
                                          int regionWidth_px, int regionHeight_px, int columns, int rows);
  // How many cells the last update worked out (all of them after a change of
  // size or of picture).
  std::size_t CellsWorkedOut() const { return workedOut_; }

 private:
  void WorkOut(int row, int column);

  std::vector<std::uint8_t> pixels_;  // the picture as last seen
  int width_px_ = 0;
  int height_px_ = 0;
  int regionWidth_px_ = 0;
  int regionHeight_px_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<int> xEdges_;  // columns_ + 1 pixel columns where cells begin
  std::vector<int> yEdges_;  // rows_ + 1
  std::vector<TerminalCell> cells_;
  std::array<std::size_t, 16> frequency_{};  // pixels of each colour in the picture
  std::array<int, 16> rarity_{};             // lower: rarer
  std::size_t workedOut_ = 0;
};

}  // namespace kalviro::platform
