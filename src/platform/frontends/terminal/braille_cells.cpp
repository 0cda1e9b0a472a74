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

std::optional<PixelRun> ChangedRun(const std::uint8_t* kept, const std::uint8_t* now, int width, int y) {
  const auto bytes = static_cast<std::size_t>(width);
  if (width <= 0 || std::memcmp(kept, now, bytes) == 0) return std::nullopt;
  // Eight pixels at a time from either end, then the pixel.
  int first = 0;
  for (std::uint64_t a = 0, b = 0; first + 8 <= width; first += 8) {
    std::memcpy(&a, kept + first, 8);
    std::memcpy(&b, now + first, 8);
    if (a != b) break;
  }
  while (kept[first] == now[first]) ++first;
  int last = width - 1;
  for (std::uint64_t a = 0, b = 0; last - 8 >= first; last -= 8) {
    std::memcpy(&a, kept + last - 7, 8);
    std::memcpy(&b, now + last - 7, 8);
    if (a != b) break;
  }
  while (kept[last] == now[last]) --last;
  return PixelRun{y, first, last};
}

bool BrailleCells::SameGeometry(int width_px, int height_px, int regionWidth_px, int regionHeight_px, int columns,
                                int rows, std::size_t size) const {
  return width_px == width_px_ && height_px == height_px_ && regionWidth_px == regionWidth_px_ &&
         regionHeight_px == regionHeight_px_ && columns == columns_ && rows == rows_ && pixels_.size() == size;
}

void BrailleCells::StartAfresh(std::span<const std::uint8_t> pixels, int width_px, int height_px, int regionWidth_px,
                               int regionHeight_px, int columns, int rows) {
  const auto size = static_cast<std::size_t>(std::max(width_px, 0)) * static_cast<std::size_t>(std::max(height_px, 0));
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
  rowOfY_.assign(static_cast<std::size_t>(std::max(height_px, 0)), -1);
  for (int r = 0; r < rows; ++r) {
    for (int y = yEdges_[static_cast<std::size_t>(r)]; y < std::min(yEdges_[static_cast<std::size_t>(r) + 1], height_px); ++y) {
      rowOfY_[static_cast<std::size_t>(y)] = r;
    }
  }
  cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), {});
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) WorkOut(r, c);
  }
}

const std::vector<TerminalCell>& BrailleCells::Update(std::span<const std::uint8_t> pixels, int width_px,
                                                      int height_px, int regionWidth_px, int regionHeight_px,
                                                      int columns, int rows) {
  // The rows of pixels that changed against the kept picture.
  std::vector<PixelRun> runs;
  if (width_px == width_px_ && height_px == height_px_ && width_px > 0) {
    const auto stride = static_cast<std::size_t>(width_px);
    const std::size_t available = std::min(pixels_.size(), pixels.size());
    for (int y = 0; y < height_px; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * stride;
      if (at + stride > available) break;
      if (const auto run = ChangedRun(pixels_.data() + at, pixels.data() + at, width_px, y)) runs.push_back(*run);
    }
  }
  return Update(pixels, width_px, height_px, regionWidth_px, regionHeight_px, columns, rows, runs);
}

const std::vector<TerminalCell>& BrailleCells::Update(std::span<const std::uint8_t> pixels, int width_px,
                                                      int height_px, int regionWidth_px, int regionHeight_px,
                                                      int columns, int rows, std::span<const PixelRun> changes) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  const auto size = static_cast<std::size_t>(std::max(width_px, 0)) * static_cast<std::size_t>(std::max(height_px, 0));
  workedOut_ = 0;
  if (!SameGeometry(width_px, height_px, regionWidth_px, regionHeight_px, columns, rows, size)) {
    StartAfresh(pixels, width_px, height_px, regionWidth_px, regionHeight_px, columns, rows);
    return cells_;
  }
  for (const PixelRun& run : changes) TakeRun(pixels, run);
  WorkOutChanged(changes);
  return cells_;
}

void BrailleCells::TakeRun(std::span<const std::uint8_t> pixels, const PixelRun& run) {
  if (run.y < 0 || run.y >= height_px_ || run.first < 0 || run.last >= width_px_ || run.first > run.last) return;
  const std::size_t at = static_cast<std::size_t>(run.y) * static_cast<std::size_t>(width_px_);
  if (at + static_cast<std::size_t>(run.last) >= pixels.size()) return;
  std::uint8_t* kept = pixels_.data() + at;
  const std::uint8_t* now = pixels.data() + at;
  // Eight pixels at a time: most of a run is as it was.
  int i = run.first;
  for (; i <= run.last; ++i) {
    if (i % 8 == 0 && i + 8 <= run.last + 1) {
      std::uint64_t a, b;
      std::memcpy(&a, kept + i, 8);
      std::memcpy(&b, now + i, 8);
      if (a == b) {
        i += 7;
        continue;
      }
    }
    --frequency_[kept[i] & 0x0F];
    ++frequency_[now[i] & 0x0F];
  }
  std::memcpy(kept + run.first, now + run.first, static_cast<std::size_t>(run.last - run.first + 1));
}

void BrailleCells::WorkOutChanged(std::span<const PixelRun> runs) {
  // Which colour is rarer changes only when a colour's share of the picture
  // doubles or halves; then every cell is worked out again.
  const std::array<int, 16> rarity = RarityOf(frequency_);
  if (rarity != rarity_) {
    rarity_ = rarity;
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) WorkOut(r, c);
    }
    return;
  }
  // The changed span of each cell row, then its cells once each.
  std::vector<std::pair<int, int>> span(static_cast<std::size_t>(rows_), {width_px_, -1});
  for (const PixelRun& run : runs) {
    if (run.y < 0 || run.y >= height_px_) continue;
    const int r = rowOfY_[static_cast<std::size_t>(run.y)];
    if (r < 0) continue;
    auto& [first, last] = span[static_cast<std::size_t>(r)];
    first = std::min(first, run.first);
    last = std::max(last, run.last);
  }
  for (int r = 0; r < rows_; ++r) {
    const auto [first, last] = span[static_cast<std::size_t>(r)];
    if (last < 0) continue;
    for (int c = 0; c < columns_; ++c) {
      if (xEdges_[static_cast<std::size_t>(c) + 1] <= first || xEdges_[static_cast<std::size_t>(c)] > last) continue;
      WorkOut(r, c);
    }
  }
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
