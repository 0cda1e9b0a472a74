#include "platform/frontends/terminal/braille_cells.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kalviro::platform {

namespace {

constexpr char32_t kBrailleBlank = 0x2800;
// Braille dot bits by (column, row) of the 2 x 4 dot grid (Unicode's order:
// dots 1-3 down the left, 4-6 down the right, then 7 and 8 at the bottom).
constexpr std::array<std::array<std::uint8_t, 4>, 2> kDotBit = {{{0x01, 0x02, 0x04, 0x40},
                                                                 {0x08, 0x10, 0x20, 0x80}}};

// How common each colour is, by the power of two of its pixel count: a
// colour of a lower class is rarer; within a class the lower colour number
// counts as rarer.
std::array<int, 16> RarityOf(const std::array<std::size_t, 16>& frequency) {
  std::array<int, 16> rarity{};
  for (std::size_t c = 0; c < 16; ++c) {
    int order = 0;
    for (std::size_t n = frequency[c]; n > 0; n >>= 1) ++order;
    rarity[c] = order * 16 + static_cast<int>(c);
  }
  return rarity;
}

}  // namespace

const std::vector<TerminalCell>& BrailleCells::Update(std::span<const std::uint8_t> pixels, int width_px,
                                                      int height_px, int regionWidth_px, int regionHeight_px,
                                                      int columns, int rows) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  const auto size = static_cast<std::size_t>(std::max(width_px, 0)) * static_cast<std::size_t>(std::max(height_px, 0));
  const bool same = width_px == width_px_ && height_px == height_px_ && regionWidth_px == regionWidth_px_ && regionHeight_px == regionHeight_px_ &&
                    columns == columns_ && rows == rows_ && pixels_.size() == size;
  workedOut_ = 0;
  if (!same) {
    width_px_ = width_px;
    height_px_ = height_px;
    regionWidth_px_ = regionWidth_px;
    regionHeight_px_ = regionHeight_px;
    columns_ = columns;
    rows_ = rows;
    pixels_.assign(size, 0);
    std::copy_n(pixels.begin(), std::min(size, pixels.size()), pixels_.begin());
    frequency_.fill(0);
    for (std::uint8_t p : pixels_) ++frequency_[p & 0x0F];
    rarity_ = RarityOf(frequency_);
    xEdges_.resize(static_cast<std::size_t>(columns) + 1);
    yEdges_.resize(static_cast<std::size_t>(rows) + 1);
    for (int c = 0; c <= columns; ++c) {
      xEdges_[static_cast<std::size_t>(c)] = columns == 0 ? 0 : static_cast<int>(static_cast<long long>(c) * regionWidth_px / columns);
    }
    for (int r = 0; r <= rows; ++r) {
      yEdges_[static_cast<std::size_t>(r)] = rows == 0 ? 0 : static_cast<int>(static_cast<long long>(r) * regionHeight_px / rows);
    }
    cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), {});
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) WorkOut(r, c);
    }
    return cells_;
  }
  // Row by row of pixels: where a row changed, the cells over its changed
  // columns are worked out again.
  const auto stride = static_cast<std::size_t>(width_px);
  const std::size_t available = std::min(size, pixels.size());
  struct Changed {
    int row, first, last;
  };
  std::vector<Changed> changed;
  for (int r = 0; r < rows; ++r) {
    int first = width_px, last = -1;
    const int y0 = yEdges_[static_cast<std::size_t>(r)];
    const int y1 = std::min(yEdges_[static_cast<std::size_t>(r) + 1], height_px);
    for (int y = y0; y < y1; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * stride;
      if (at + stride > available) break;
      std::uint8_t* kept = pixels_.data() + at;
      const std::uint8_t* now = pixels.data() + at;
      if (std::memcmp(kept, now, stride) == 0) continue;
      int x = 0;
      while (kept[x] == now[x]) ++x;
      int z = width_px - 1;
      while (kept[z] == now[z]) --z;
      first = std::min(first, x);
      last = std::max(last, z);
      for (int i = x; i <= z; ++i) {
        --frequency_[kept[i] & 0x0F];
        ++frequency_[now[i] & 0x0F];
      }
      std::memcpy(kept, now, stride);
    }
    if (last < 0) continue;
    changed.push_back({r, first, last});
  }
  // Which colour is rarer changes only when a colour's share of the picture
  // doubles or halves; then every cell is worked out again.
  const std::array<int, 16> rarity = RarityOf(frequency_);
  if (rarity != rarity_) {
    rarity_ = rarity;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) WorkOut(r, c);
    }
    return cells_;
  }
  for (const auto& [r, first, last] : changed) {
    for (int c = 0; c < columns; ++c) {
      if (xEdges_[static_cast<std::size_t>(c) + 1] <= first || xEdges_[static_cast<std::size_t>(c)] > last) continue;
      WorkOut(r, c);
    }
  }
  return cells_;
}

void BrailleCells::WorkOut(int row, int column) {
  ++workedOut_;
  const int x0 = xEdges_[static_cast<std::size_t>(column)], x1 = xEdges_[static_cast<std::size_t>(column) + 1];
  const int y0 = yEdges_[static_cast<std::size_t>(row)], y1 = yEdges_[static_cast<std::size_t>(row) + 1];
  auto pixelAt = [this](int x, int y) -> std::uint8_t {
    if (x < 0 || y < 0 || x >= width_px_ || y >= height_px_) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px_) + static_cast<std::size_t>(x)] & 0x0F;
  };
  std::array<int, 16> count{};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) ++count[pixelAt(x, y)];
  }
  // The most common colour is the ground; ties go to the lower colour, so a
  // thin line on black stays a line on black.
  int background = 0;
  for (int c = 1; c < 16; ++c) {
    if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(background)]) background = c;
  }
  // What the cell shows is its rarest colour over the whole picture: a
  // coastline, a track or a label rather than the grid that runs everywhere.
  int foreground = -1;
  for (int c = 0; c < 16; ++c) {
    if (c == background || count[static_cast<std::size_t>(c)] == 0) continue;
    if (foreground < 0 || rarity_[static_cast<std::size_t>(c)] < rarity_[static_cast<std::size_t>(foreground)]) {
      foreground = c;
    }
  }
  TerminalCell& cell = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  cell.background = static_cast<std::uint8_t>(background);
  if (foreground < 0) {
    cell.glyph = U' ';
    cell.foreground = static_cast<std::uint8_t>(background);
    return;
  }
  cell.foreground = static_cast<std::uint8_t>(foreground);
  // Each dot counts the pixels of that colour under it.
  std::array<int, 8> dots{};
  const int width = x1 - x0, height = y1 - y0;
  for (int dx = 0; dx < 2; ++dx) {
    for (int dy = 0; dy < 4; ++dy) {
      const int xa = x0 + dx * width / 2, xb = x0 + (dx + 1) * width / 2;
      const int ya = y0 + dy * height / 4, yb = y0 + (dy + 1) * height / 4;
      int lit = 0;
      for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) lit += pixelAt(x, y) == foreground;
      }
      dots[static_cast<std::size_t>(dx * 4 + dy)] = lit;
    }
  }
  // A cell with every dot lit reads as a solid block: where some dots hold
  // more of the colour than others, only those show, so the shape stays.
  const int fewest = *std::min_element(dots.begin(), dots.end());
  const int most = *std::max_element(dots.begin(), dots.end());
  const int threshold = fewest > 0 && most > fewest ? (fewest + most + 1) / 2 : 1;
  std::uint8_t bits = 0;
  for (int dx = 0; dx < 2; ++dx) {
    for (int dy = 0; dy < 4; ++dy) {
      if (dots[static_cast<std::size_t>(dx * 4 + dy)] >= threshold) {
        bits |= kDotBit[static_cast<std::size_t>(dx)][static_cast<std::size_t>(dy)];
      }
    }
  }
  cell.glyph = kBrailleBlank + bits;
}

}  // namespace kalviro::platform
