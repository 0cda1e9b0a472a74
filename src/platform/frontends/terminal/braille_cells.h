#pragma once
// Braille cells over a picture of colour numbers and what drew each pixel,
// spread onto any grid of cells, kept from one frame to the next: only the
// cells whose pixels changed are worked out again. Each cell shows, as 2 x 4
// dots over its ground colour, the pixels of what matters most in it (the
// satellite and its circle, then tracks and coastlines, the grid last); text
// and map labels are never dots, and the fine grid only where the dots can
// carry it. A picture without kinds counts every pixel as a drawing. Pixels
// past the picture's edge count as colour 0.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/frontends/terminal/terminal_frame.h"
#include "platform/pixel_kind.h"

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

// The picture: colours and (empty, or one a pixel) PixelKind values.
struct BraillePicture {
  std::span<const std::uint8_t> pixels;
  std::span<const std::uint8_t> kinds;
  int width_px = 0;
  int height_px = 0;
};

// Where the top-left regionWidth_px x regionHeight_px of the picture goes:
// columns x rows cells.
struct BrailleLayout {
  int regionWidth_px = 0;
  int regionHeight_px = 0;
  int columns = 0;
  int rows = 0;
  bool operator==(const BrailleLayout&) const = default;
};

// Whether the grid lines a coarse grid leaves out can be told apart at a
// layout: their dots would lie close enough together to fill the map.
bool FineGridShows(const BrailleLayout& layout);

class BrailleCells {
 public:
  const std::vector<TerminalCell>& Update(const BraillePicture& picture, const BrailleLayout& layout);
  // The same where the caller already knows which pixel rows changed since
  // the last update (every change, of colour or of kind, is in the runs):
  // nothing else is compared.
  const std::vector<TerminalCell>& Update(const BraillePicture& picture, const BrailleLayout& layout,
                                          std::span<const PixelRun> changes);
  // How many cells the last update worked out (all of them after a change of
  // size or of picture).
  std::size_t CellsWorkedOut() const { return workedOut_; }
  // What each cell's dots show (PixelKind values; kGround for none), row-major.
  std::span<const std::uint8_t> CellKinds() const { return cellKinds_; }

 private:
  void StartAfresh(const BraillePicture& picture, const BrailleLayout& layout);
  // Takes one changed run into the kept picture.
  void TakeRun(const BraillePicture& picture, const PixelRun& run);
  void WorkOutChanged(std::span<const PixelRun> runs);
  void WorkOut(int row, int column);

  // The picture as last seen, a pixel a byte: its colour in the low four
  // bits, its kind above.
  std::vector<std::uint8_t> kept_;
  std::vector<std::uint8_t> scratch_;  // a row of the picture in that form
  int width_px_ = 0;
  int height_px_ = 0;
  bool withKinds_ = false;
  BrailleLayout layout_;
  bool fineGrid_ = false;
  std::vector<int> xEdges_;  // columns + 1 pixel columns where cells begin
  std::vector<int> yEdges_;  // rows + 1
  std::vector<int> rowOfY_;  // the cell row each pixel row of the region is in
  std::vector<TerminalCell> cells_;
  std::vector<std::uint8_t> cellKinds_;
  std::size_t workedOut_ = 0;
};

}  // namespace kalviro::platform
