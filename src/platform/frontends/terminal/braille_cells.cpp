/*
 * Draws a picture as braille characters and redoes only the cells that a change touches. The first
 * Update finds the changed pixel runs by comparing with kept_ and passes them to the second, which
 * callers may also use directly. That one rebuilds everything if the layout, the size or the
 * presence of kinds changed; otherwise it copies the runs into kept_ and reworks the cells under
 * them. Cells are worked out from kept_ alone, so the copying has to come first.
 */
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

constexpr std::uint8_t kKindShift = 4;

// Packs colour and kind into one byte, so a single comparison notices a change in either. Colour
// 12 with kind 3 gives 0x3C; a kind above 15 is held at 15 to fit the upper four bits.
std::uint8_t Combined(std::uint8_t colour, std::uint8_t kind) {
  return static_cast<std::uint8_t>((colour & 0x0F) | (std::min<std::uint8_t>(kind, 15) << kKindShift));
}

// How much a kind of pixel matters as dots: 0 never shown.
int DotRank(std::uint8_t kind, bool fineGrid) {
  // By default the rank is the PixelKind value itself, so the order of that enum decides which
  // drawing wins a cell; renumbering it changes the picture.
  switch (static_cast<PixelKind>(kind)) {
    case PixelKind::kGround:
    case PixelKind::kText:
    case PixelKind::kLabel: return 0;
    case PixelKind::kFineGrid: return fineGrid ? 1 : 0;
    default: return kind;
  }
}

}  // namespace

std::optional<PixelRun> ChangedRun(const std::uint8_t* kept, const std::uint8_t* now, int width, int y) {
  const auto bytes = static_cast<std::size_t>(width);
  // Past this line at least one pixel differs, and that pixel is what ends the single-step loops
  // below.
  if (width <= 0 || std::memcmp(kept, now, bytes) == 0) return std::nullopt;
  // Eight pixels at a time from either end, then the pixel.
  int first = 0;
  // With width 20 and a change at pixel 10 only, the first block is equal, so first jumps to 8 and
  // then steps to 10.
  for (std::uint64_t a = 0, b = 0; first + 8 <= width; first += 8) {
    std::memcpy(&a, kept + first, 8);
    std::memcpy(&b, now + first, 8);
    if (a != b) break;
  }
  while (kept[first] == now[first]) ++first;
  int last = width - 1;
  // The bound keeps each block of eight wholly to the right of first, so last can't pass it.
  for (std::uint64_t a = 0, b = 0; last - 8 >= first; last -= 8) {
    std::memcpy(&a, kept + last - 7, 8);
    std::memcpy(&b, now + last - 7, 8);
    if (a != b) break;
  }
  while (kept[last] == now[last]) --last;
  return PixelRun{y, first, last};
}

bool FineGridShows(const BrailleLayout& layout) {
  // A dot no wider than 2.2 pixels: on the world map from about 145 columns.
  return layout.columns > 0 && layout.regionWidth_px * 10 <= layout.columns * 2 * 22;
}

// Expects columns and rows of 0 or more, which Update sees to before calling.
void BrailleCells::StartAfresh(const BraillePicture& picture, const BrailleLayout& layout) {
  const auto size = static_cast<std::size_t>(std::max(picture.width_px, 0)) * static_cast<std::size_t>(std::max(picture.height_px, 0));
  width_px_ = picture.width_px;
  height_px_ = picture.height_px;
  withKinds_ = !picture.kinds.empty();
  layout_ = layout;
  fineGrid_ = FineGridShows(layout);
  // Pixels that the picture's span is too short to supply keep this value, ground of colour 0.
  kept_.assign(size, Combined(0, static_cast<std::uint8_t>(PixelKind::kGround)));
  const std::size_t available = std::min(size, picture.pixels.size());
  const bool kinds = picture.kinds.size() >= available;
  for (std::size_t i = 0; i < available; ++i) {
    kept_[i] = Combined(picture.pixels[i], kinds && withKinds_ ? picture.kinds[i] : static_cast<std::uint8_t>(PixelKind::kOther));
  }
  const int columns = layout.columns, rows = layout.rows;
  xEdges_.resize(static_cast<std::size_t>(columns) + 1);
  yEdges_.resize(static_cast<std::size_t>(rows) + 1);
  for (int c = 0; c <= columns; ++c) {
    // Neighbouring cells share an edge, so no pixel is missed or counted twice: 10 pixels over 4
    // columns give 0, 2, 5, 7, 10. With more columns than pixels some cells are empty. The product
    // is taken in long long so it can't overflow int.
    xEdges_[static_cast<std::size_t>(c)] = columns == 0 ? 0 : static_cast<int>(static_cast<long long>(c) * layout.regionWidth_px / columns);
  }
  for (int r = 0; r <= rows; ++r) {
    yEdges_[static_cast<std::size_t>(r)] = rows == 0 ? 0 : static_cast<int>(static_cast<long long>(r) * layout.regionHeight_px / rows);
  }
  // Pixel rows below the region stay at -1, and changes there touch no cell.
  rowOfY_.assign(static_cast<std::size_t>(std::max(height_px_, 0)), -1);
  for (int r = 0; r < rows; ++r) {
    for (int y = yEdges_[static_cast<std::size_t>(r)]; y < std::min(yEdges_[static_cast<std::size_t>(r) + 1], height_px_); ++y) {
      rowOfY_[static_cast<std::size_t>(y)] = r;
    }
  }
  cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), {});
  cellKinds_.assign(cells_.size(), static_cast<std::uint8_t>(PixelKind::kGround));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) WorkOut(r, c);
  }
}

const std::vector<TerminalCell>& BrailleCells::Update(const BraillePicture& picture, const BrailleLayout& layout) {
  // The rows of pixels that changed against the kept picture.
  std::vector<PixelRun> runs;
  // If the size or the presence of kinds changed, a comparison would mean nothing; the runs stay
  // empty and the other Update starts afresh.
  if (picture.width_px == width_px_ && picture.height_px == height_px_ && picture.width_px > 0 &&
      withKinds_ == !picture.kinds.empty()) {
    const auto stride = static_cast<std::size_t>(picture.width_px);
    for (int y = 0; y < picture.height_px; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * stride;
      // Ends at the first row the picture doesn't fully supply; the rows from there on keep their
      // old pixels.
      if (at + stride > std::min(kept_.size(), picture.pixels.size())) break;
      scratch_.resize(stride);
      for (std::size_t x = 0; x < stride; ++x) {
        scratch_[x] = Combined(picture.pixels[at + x], withKinds_ && at + x < picture.kinds.size()
                                                            ? picture.kinds[at + x]
                                                            : static_cast<std::uint8_t>(PixelKind::kOther));
      }
      if (const auto run = ChangedRun(kept_.data() + at, scratch_.data(), picture.width_px, y)) runs.push_back(*run);
    }
  }
  return Update(picture, layout, runs);
}

const std::vector<TerminalCell>& BrailleCells::Update(const BraillePicture& picture, const BrailleLayout& layout,
                                                      std::span<const PixelRun> changes) {
  BrailleLayout shape = layout;
  shape.columns = std::max(shape.columns, 0);
  shape.rows = std::max(shape.rows, 0);
  const auto size = static_cast<std::size_t>(std::max(picture.width_px, 0)) * static_cast<std::size_t>(std::max(picture.height_px, 0));
  workedOut_ = 0;
  // kept_, the edges and the cells all depend on these values, so a change in one of them makes
  // the whole set stale. The last test is true when kinds have appeared or gone since the last
  // update.
  if (!(shape == layout_) || picture.width_px != width_px_ || picture.height_px != height_px_ ||
      kept_.size() != size || withKinds_ == picture.kinds.empty()) {
    StartAfresh(picture, shape);
    return cells_;
  }
  // All runs are taken in before any cell is worked out, because one cell can cover several
  // changed rows.
  for (const PixelRun& run : changes) TakeRun(picture, run);
  WorkOutChanged(changes);
  return cells_;
}

void BrailleCells::TakeRun(const BraillePicture& picture, const PixelRun& run) {
  // A run that reaches outside the picture is dropped whole, not clipped.
  if (run.y < 0 || run.y >= height_px_ || run.first < 0 || run.last >= width_px_ || run.first > run.last) return;
  const std::size_t at = static_cast<std::size_t>(run.y) * static_cast<std::size_t>(width_px_);
  if (at + static_cast<std::size_t>(run.last) >= picture.pixels.size()) return;
  const bool kinds = withKinds_ && at + static_cast<std::size_t>(run.last) < picture.kinds.size();
  for (int x = run.first; x <= run.last; ++x) {
    const std::size_t i = at + static_cast<std::size_t>(x);
    kept_[i] = Combined(picture.pixels[i], kinds ? picture.kinds[i] : static_cast<std::uint8_t>(PixelKind::kOther));
  }
}

void BrailleCells::WorkOutChanged(std::span<const PixelRun> runs) {
  // The changed span of each cell row, then its cells once each.
  std::vector<std::pair<int, int>> span(static_cast<std::size_t>(layout_.rows), {width_px_, -1});
  for (const PixelRun& run : runs) {
    if (run.y < 0 || run.y >= height_px_) continue;
    const int r = rowOfY_[static_cast<std::size_t>(run.y)];
    if (r < 0) continue;
    auto& [first, last] = span[static_cast<std::size_t>(r)];
    first = std::min(first, run.first);
    last = std::max(last, run.last);
  }
  for (int r = 0; r < layout_.rows; ++r) {
    const auto [first, last] = span[static_cast<std::size_t>(r)];
    if (last < 0) continue;
    for (int c = 0; c < layout_.columns; ++c) {
      // A cell runs from its left edge up to, but not including, the next one: with edges 2 and 5
      // it is skipped for a change at 5..9.
      if (xEdges_[static_cast<std::size_t>(c) + 1] <= first || xEdges_[static_cast<std::size_t>(c)] > last) continue;
      WorkOut(r, c);
    }
  }
}

// Goes over the cell's pixels first for the background, then for the kind and colour to show, and
// last for each dot. The order matters, as each step relies on the choice made before it.
void BrailleCells::WorkOut(int row, int column) {
  ++workedOut_;
  const int x0 = xEdges_[static_cast<std::size_t>(column)], x1 = xEdges_[static_cast<std::size_t>(column) + 1];
  const int y0 = yEdges_[static_cast<std::size_t>(row)], y1 = yEdges_[static_cast<std::size_t>(row) + 1];
  const std::uint8_t outside = Combined(0, static_cast<std::uint8_t>(PixelKind::kGround));
  auto pixelAt = [this, outside](int x, int y) -> std::uint8_t {
    // The region may reach past the picture, so every read goes through this check.
    if (x < 0 || y < 0 || x >= width_px_ || y >= height_px_) return outside;
    return kept_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px_) + static_cast<std::size_t>(x)];
  };
  // The ground is the most common colour of the ground's pixels: not of
  // labels or text, which show as text, nor of lines (in a picture without
  // kinds every pixel is a drawing). Ties go to the lower colour, so a thin
  // line on black stays a line on black.
  std::array<int, 16> ground{}, drawn{};
  bool anyGround = false, anyDrawn = false;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t p = pixelAt(x, y);
      const auto kind = static_cast<PixelKind>(p >> kKindShift);
      if (kind == PixelKind::kGround) {
        ++ground[p & 0x0F];
        anyGround = true;
      } else if (kind != PixelKind::kLabel && kind != PixelKind::kText) {
        ++drawn[p & 0x0F];
        anyDrawn = true;
      }
    }
  }
  // A cell wholly drawn over (a filled box) is that drawing's colour.
  if (!anyGround && !anyDrawn) ground[0] = 1;
  // A cell holding only labels or text, or no pixel at all, has neither count, and the entry just
  // set gives it background 0.
  const std::array<int, 16>& counts = anyGround ? ground : anyDrawn ? drawn : ground;
  const int background = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  // What the cell shows: the kind that matters most among the pixels that
  // stand out from the ground, in its most common colour there.
  int rank = 0;
  std::array<int, 16> colours{};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t p = pixelAt(x, y);
      // A pixel in the background's colour couldn't be seen as a dot, so it has no say in the kind
      // either.
      if ((p & 0x0F) == background) continue;
      const int r = DotRank(static_cast<std::uint8_t>(p >> kKindShift), fineGrid_);
      if (r == 0 || r < rank) continue;
      // A higher rank throws away the colours counted so far: three pixels of rank 3 followed by
      // one of rank 5 leave a single colour counted.
      if (r > rank) {
        rank = r;
        colours.fill(0);
      }
      ++colours[p & 0x0F];
    }
  }
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(layout_.columns) + static_cast<std::size_t>(column);
  TerminalCell& cell = cells_[at];
  // DotRank gives the fine grid rank 1 instead of its own value, so it is turned back here.
  cellKinds_[at] = static_cast<std::uint8_t>(rank == 1 ? static_cast<int>(PixelKind::kFineGrid) : rank);
  cell.background = static_cast<std::uint8_t>(background);
  if (rank == 0) {
    cell.glyph = U' ';
    cell.foreground = static_cast<std::uint8_t>(background);
    return;
  }
  const int foreground = static_cast<int>(std::max_element(colours.begin(), colours.end()) - colours.begin());
  cell.foreground = static_cast<std::uint8_t>(foreground);
  // A dot is lit where any pixel of that kind lies under it, so a line one
  // pixel wide stays a line of dots.
  const int width = x1 - x0, height = y1 - y0;
  std::uint8_t bits = 0;
  for (int dx = 0; dx < 2; ++dx) {
    for (int dy = 0; dy < 4; ++dy) {
      // Dots split the cell as cells split the region: a height of 6 gives the edges 0, 1, 3, 4,
      // 6. In a cell one pixel wide the left dots cover nothing and the right ones take the pixel.
      const int xa = x0 + dx * width / 2, xb = x0 + (dx + 1) * width / 2;
      const int ya = y0 + dy * height / 4, yb = y0 + (dy + 1) * height / 4;
      bool lit = false;
      for (int y = ya; y < yb && !lit; ++y) {
        for (int x = xa; x < xb && !lit; ++x) {
          const std::uint8_t p = pixelAt(x, y);
          // The same test as in the pass that chose the rank, so a cell with a rank above 0 lights
          // at least one dot.
          lit = (p & 0x0F) != background && DotRank(static_cast<std::uint8_t>(p >> kKindShift), fineGrid_) == rank;
        }
      }
      if (lit) bits |= kDotBit[static_cast<std::size_t>(dx)][static_cast<std::size_t>(dy)];
    }
  }
  // A line across the top of the cell lights 0x01 and 0x08, which gives 0x2809.
  cell.glyph = kBrailleBlank + bits;
}

}  // namespace kalviro::platform
