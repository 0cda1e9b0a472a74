#pragma once
// Braille cells over a picture of colour numbers, scaled onto any grid of
// cells, kept from one frame to the next: only the cells whose pixels changed
// are worked out again. Each cell shows its rarest colour (rarest over the
// whole picture, so a coastline wins over the grid) as 2 x 4 dots over its
// most common colour; pixels past the picture's edge count as colour 0.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/frontends/terminal/terminal_frame.h"

namespace kalviro::platform {

// One pixel row's change between two pictures: its first and last changed pixel.
struct PixelRun {
  int y = 0;
  int first = 0;
  int last = 0;
  bool operator==(const PixelRun&) const = default;
};

// Where a row of width pixels changed from kept to now, if it did.
std::optional<PixelRun> ChangedRun(const std::uint8_t* kept, const std::uint8_t* now, int width, int y);

class BrailleCells {
 public:
  // The cells for the top-left regionWidth_px x regionHeight_px of the
  // picture (width_px wide, height_px high) spread over columns x rows cells.
  const std::vector<TerminalCell>& Update(std::span<const std::uint8_t> pixels, int width_px, int height_px,
                                          int regionWidth_px, int regionHeight_px, int columns, int rows);
  // The same where the caller already knows which pixel rows changed since
  // the last update (every change is in the runs): nothing else is compared.
  const std::vector<TerminalCell>& Update(std::span<const std::uint8_t> pixels, int width_px, int height_px,
                                          int regionWidth_px, int regionHeight_px, int columns, int rows,
                                          std::span<const PixelRun> changes);
  // How many cells the last update worked out (all of them after a change of
  // size or of picture).
  std::size_t CellsWorkedOut() const { return workedOut_; }

 private:
  bool SameGeometry(int width_px, int height_px, int regionWidth_px, int regionHeight_px, int columns, int rows,
                    std::size_t available) const;
  void StartAfresh(std::span<const std::uint8_t> pixels, int width_px, int height_px, int regionWidth_px,
                   int regionHeight_px, int columns, int rows);
  // Takes one changed run into the kept picture and its colour counts.
  void TakeRun(std::span<const std::uint8_t> pixels, const PixelRun& run);
  // Works out the cells over the runs, or every cell where the colours' order changed.
  void WorkOutChanged(std::span<const PixelRun> runs);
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
  std::vector<int> rowOfY_;  // the cell row each pixel row of the region is in
  std::vector<TerminalCell> cells_;
  std::array<std::size_t, 16> frequency_{};  // pixels of each colour in the picture
  std::array<int, 16> rarity_{};             // lower: rarer
  std::size_t workedOut_ = 0;
};

}  // namespace kalviro::platform
