#include "platform/frontends/terminal/terminal_fit.h"

#include <algorithm>
#include <cstring>

#include "platform/frontends/terminal/map_labels.h"

namespace kalviro::platform {

namespace {

// The first cell's background sets the colour the whole row must share, so a row of spaces in two
// colours is not blank. Foregrounds are ignored, since a space shows none.
bool BlankRow(const TerminalFrame& frame, int row) {
  const std::uint8_t ground = frame.At(row, 1).background;
  for (int column = 1; column <= frame.columns; ++column) {
    const TerminalCell& cell = frame.At(row, column);
    if (cell.glyph != U' ' || cell.background != ground) return false;
  }
  return true;
}

// Whether a cell shows pixels other than its text's background: graphics.
bool PaintedCell(std::span<const std::uint8_t> pixels, const ModeInfo& mode, int row, int column,
                 std::uint8_t background) {
  const int x0 = (column - 1) * mode.cellWidthPx;
  // The last cell may reach past the screen's edge, so its box is cut to the mode's size.
  const int x1 = std::min(x0 + mode.cellWidthPx, mode.widthPx);
  const int y0 = (row - 1) * mode.cellHeightPx;
  const int y1 = std::min(y0 + mode.cellHeightPx, mode.heightPx);
  for (int y = y0; y < y1; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(mode.widthPx);
    // A pixel buffer that ends inside the cell counts as no graphics instead of being read past
    // its end.
    if (at + static_cast<std::size_t>(x1) > pixels.size()) return false;
    for (int x = x0; x < x1; ++x) {
      if (pixels[at + static_cast<std::size_t>(x)] != background) return true;
    }
  }
  return false;
}

// A cell's row of pixels is as it was (cells are 8 or 9 pixels wide: no call).
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, int count) {
  // Eight pixels fit one 64-bit integer and take a single comparison; memcpy is used because a
  // cell's pixels need not be aligned for such an integer.
  if (count == 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return x == y;
  }
  for (int i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// A screen cell's text as a terminal cell; false for a blank that shows nothing.
bool TextOf(const TextCell& text, bool twoColour, TerminalCell& cell) {
  // A blank on colour 0 returns false and leaves the cell as it was. A blank on colour 1 becomes a
  // space with both colours 1, so a foreground nobody sees cannot make two such blanks differ.
  const std::uint8_t background = ShownColour(text.background, twoColour);
  if (BlankCharacter(text.character)) {
    if (background == 0) return false;
    cell = {U' ', background, background};
    return true;
  }
  cell = {Cp437ToUnicode(text.character), ShownColour(text.foreground, twoColour), background};
  return true;
}

// The row's count settles rows without text at once; the columns are searched only when there is
// some.
bool HasText(const FitMemory& memory, int row, int firstColumn, int lastColumn) {
  if (memory.TextCells(row) == 0) return false;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    if (memory.Shown(row, column)) return true;
  }
  return false;
}

// Copies the text of a screen row's columns to a frame row, starting at a column.
void PutText(const FitMemory& memory, int row, int firstColumn, int lastColumn, TerminalFrame& frame, int toRow,
             int toColumn) {
  if (toRow < 1 || toRow > frame.rows || memory.TextCells(row) == 0) return;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    // With firstColumn 61 and toColumn 41, column 65 lands in 45. Columns that fall outside the
    // frame are skipped one by one.
    const int to = toColumn + column - firstColumn;
    if (to < 1 || to > frame.columns) continue;
    // Cells without text leave the frame alone, which lets braille already there show through
    // between the words.
    if (const TerminalCell* cell = memory.Shown(row, column)) frame.At(toRow, to) = *cell;
  }
}

bool TextBeside(const FitMemory& memory, GraphicsArea area) {
  for (int row = 1; row <= area.rows && area.columns < memory.Mode().columns; ++row) {
    if (HasText(memory, row, area.columns + 1, memory.Mode().columns)) return true;
  }
  return false;
}

// The blanks between two lines beside the area that share a row.
constexpr int kJoinGap = 2;

// Where a screen row's text beside the area goes: the terminal row (0:
// nowhere) and the columns, from the first one copied.
struct BesidePlace {
  int toRow = 0;
  int fromColumn = 0;
  int toColumn = 0;
};

// The first and last columns of a row's text from a column on (0, 0: none).
std::pair<int, int> TextExtent(const FitMemory& memory, int row, int firstColumn) {
  int first = 0, last = 0;
  for (int column = firstColumn; column <= memory.Mode().columns; ++column) {
    if (!memory.Shown(row, column)) continue;
    if (first == 0) first = column;
    last = column;
  }
  return {first, last};
}

// Where the text beside the area goes: each screen row on its own terminal
// row, as on the screen while the rows suffice; else the blank rows go first,
// from the bottom up, so that every line stays whole and in its order; and
// where even that is too many, two short lines share a row, two blanks
// between them, where the columns beside the area hold both.
std::vector<BesidePlace> BesideRows(const FitMemory& memory, GraphicsArea area, int rowsAvailable, int toColumn,
                                    int width) {
  const int firstColumn = area.columns + 1, lastColumn = memory.Mode().columns;
  std::vector<BesidePlace> to(static_cast<std::size_t>(area.rows) + 1);
  std::vector<int> lines;  // the screen rows kept, in order
  for (int row = 1; row <= area.rows; ++row) lines.push_back(row);
  int count = area.rows;
  for (int row = area.rows; row >= 1 && count > rowsAvailable; --row) {
    if (firstColumn <= lastColumn && HasText(memory, row, firstColumn, lastColumn)) continue;
    lines.erase(std::find(lines.begin(), lines.end(), row));
    --count;
  }
  std::vector<bool> joined(lines.size(), false);  // shares the row of the line before it
  for (std::size_t i = lines.size(); i-- > 1 && count > rowsAvailable;) {
    if (joined[i] || (i + 1 < lines.size() && joined[i + 1])) continue;
    const auto [firstA, lastA] = TextExtent(memory, lines[i - 1], firstColumn);
    const auto [firstB, lastB] = TextExtent(memory, lines[i], firstColumn);
    if (firstA == 0 || firstB == 0 || (lastA - firstColumn + 1) + kJoinGap + (lastB - firstB + 1) > width) continue;
    joined[i] = true;
    --count;
  }
  int next = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    BesidePlace& place = to[static_cast<std::size_t>(lines[i])];
    if (joined[i]) {
      const int firstB = TextExtent(memory, lines[i], firstColumn).first;
      const int lastA = TextExtent(memory, lines[i - 1], firstColumn).second;
      place = {next <= rowsAvailable ? next : 0, firstB, toColumn + (lastA - firstColumn + 1) + kJoinGap};
      continue;
    }
    ++next;
    place = {next <= rowsAvailable ? next : 0, firstColumn, toColumn};
  }
  return to;
}

// The frame with the text under and beside the area placed for the area
// shown over the given cells, which are left blank.
TerminalFrame FrameAroundArea(const FitMemory& memory, TerminalSize size, GraphicsArea area, ShownArea shown) {
  const ModeInfo& mode = memory.Mode();
  const int besideColumns = mode.columns - area.columns;
  const int belowRows = mode.rows - area.rows;
  const int columns = std::max(shown.columns + besideColumns, mode.columns);
  const std::vector<BesidePlace> beside =
      BesideRows(memory, area, std::max(1, size.rows - belowRows), shown.columns + 1, columns - shown.columns);
  int besideRows = 0;  // down to the last row of text beside the area
  for (int row = 1; row <= area.rows && besideColumns > 0; ++row) {
    if (HasText(memory, row, area.columns + 1, mode.columns)) besideRows = std::max(besideRows, beside[static_cast<std::size_t>(row)].toRow);
  }
  const int top = std::max(shown.rows, besideRows);

  TerminalFrame frame;
  frame.columns = columns;
  frame.rows = top + belowRows;
  frame.cells.assign(static_cast<std::size_t>(frame.columns) * static_cast<std::size_t>(frame.rows),
                     TerminalCell{U' ', 0, 0});
  frame.cursorVisible = false;  // the adapters show no cursor in graphics modes
  frame.cursorRow = 1;
  frame.cursorColumn = 1;
  if (besideColumns > 0) {
    for (int row = 1; row <= area.rows; ++row) {
      const BesidePlace& place = beside[static_cast<std::size_t>(row)];
      PutText(memory, row, place.fromColumn, mode.columns, frame, place.toRow, place.toColumn);
    }
  }
  for (int row = area.rows + 1; row <= mode.rows; ++row) PutText(memory, row, 1, mode.columns, frame, top + row - area.rows, 1);
  return frame;
}

// Text over the graphics moves with them, each line kept on a row of its own
// and in order even where the rows shrink.
void PutTextOverArea(const FitMemory& memory, GraphicsArea area, ShownArea shown, TerminalFrame& frame) {
  std::vector<int> lines;
  for (int row = 1; row <= area.rows; ++row) {
    if (HasText(memory, row, 1, area.columns)) lines.push_back(row);
  }
  std::vector<int> to(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int wanted = (lines[i] - 1) * shown.rows / area.rows + 1;
    to[i] = i == 0 ? wanted : std::max(wanted, to[i - 1] + 1);
  }
  for (std::size_t i = lines.size(); i-- > 0;) {
    const int last = i + 1 < lines.size() ? to[i + 1] - 1 : shown.rows;
    to[i] = std::max(1, std::min(to[i], last));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line is text from its first character to its last: the map shows
    // around it, never between its words. It starts where its first
    // character's place on the map is shown, and stays inside the map.
    int first = 0, last = 0;
    for (int column = 1; column <= area.columns; ++column) {
      if (!memory.Shown(lines[i], column)) continue;
      if (first == 0) first = column;
      last = column;
    }
    if (first == 0) continue;
    const int length = last - first + 1;
    const int scaled = (first - 1) * shown.columns / area.columns + 1;
    const int start = std::max(1, std::min(scaled, shown.columns - length + 1));
    std::uint8_t ground = 0;
    for (int column = first; column <= last && start + column - first <= shown.columns; ++column) {
      TerminalCell& cell = frame.At(to[i], start + column - first);
      if (const TerminalCell* text = memory.Shown(lines[i], column)) {
        cell = *text;
        ground = text->background;
      } else {
        cell = {U' ', ground, ground};
      }
    }
  }
}

}  // namespace

void FitMemory::Update(const Screen& screen) {
  const ModeInfo& mode = screen.Mode();
  const int page = screen.VisualPage();
  const std::vector<std::uint8_t>& raw = screen.Pixels(page);
  const std::vector<std::uint8_t>& rawKinds = screen.Kinds(page);
  changes_.clear();
  const auto cells = static_cast<std::size_t>(mode.columns) * static_cast<std::size_t>(mode.rows);
  if (!(mode == mode_) || pixels_.size() != raw.size() || kinds_.size() != rawKinds.size() || text_.size() != cells) {
    StartAfresh(screen);
    return;
  }
  glyphs_ = screen.MapGlyphs(page);
  // Only the rows the screen changed since the last look, on the page seen then.
  const std::span<const std::uint64_t> revisions = screen.RowRevisions(page);
  const bool tracked = page == seenPage_ && revisions.size() == static_cast<std::size_t>(mode.heightPx);
  // Text output in graphics modes draws pixels too: a cell whose pixels are
  // as they were shows what it showed.
  const auto stride = static_cast<std::size_t>(mode.widthPx);
  const int cellWidth = mode.cellWidthPx;
  shownScratch_.resize(stride);
  for (int y = 0; y < mode.heightPx; ++y) {
    if (tracked && revisions[static_cast<std::size_t>(y)] <= seenRevision_) continue;
    std::uint8_t* kept = pixels_.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* now = raw.data() + static_cast<std::size_t>(y) * stride;
    if (mode.twoColour) {
      std::transform(now, now + stride, shownScratch_.begin(), [](std::uint8_t p) { return ShownColour(p, true); });
      now = shownScratch_.data();
    }
    std::uint8_t* keptKinds = kinds_.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* nowKinds = rawKinds.data() + static_cast<std::size_t>(y) * stride;
    auto run = ChangedRun(kept, now, mode.widthPx, y);
    // What drew a pixel may change where its colour stays (a mark put back).
    if (const auto kindRun = ChangedRun(keptKinds, nowKinds, mode.widthPx, y)) {
      if (run) {
        run->first = std::min(run->first, kindRun->first);
        run->last = std::max(run->last, kindRun->last);
      } else {
        run = kindRun;
      }
      std::memcpy(keptKinds + kindRun->first, nowKinds + kindRun->first,
                  static_cast<std::size_t>(kindRun->last - kindRun->first + 1));
    }
    if (!run) continue;
    const int x = run->first, z = run->last;
    changes_.push_back(*run);
    const int row = y / mode.cellHeightPx + 1;
    if (row <= mode.rows) {
      for (int column = x / cellWidth + 1; column <= std::min(mode.columns, z / cellWidth + 1); ++column) {
        const int from = (column - 1) * cellWidth;
        const int width = std::min(cellWidth, mode.widthPx - from);
        const std::size_t at = Index(row, column);
        if (pending_[at] || SameBytes(kept + from, now + from, width)) continue;
        pending_[at] = 1;
        pendingList_.push_back(at);
      }
    }
    std::memcpy(kept + x, now + x, static_cast<std::size_t>(z - x + 1));
  }
  seenPage_ = page;
  seenRevision_ = screen.Revision();
  for (const std::size_t at : pendingList_) {
    pending_[at] = 0;
    WorkOut(screen, static_cast<int>(at) / mode.columns + 1, static_cast<int>(at) % mode.columns + 1);
  }
  pendingList_.clear();
}

void FitMemory::StartAfresh(const Screen& screen) {
  mode_ = screen.Mode();
  seenPage_ = screen.VisualPage();
  seenRevision_ = screen.Revision();
  const std::vector<std::uint8_t>& raw = screen.Pixels(seenPage_);
  const auto cells = static_cast<std::size_t>(mode_.columns) * static_cast<std::size_t>(mode_.rows);
  pixels_.resize(raw.size());
  std::transform(raw.begin(), raw.end(), pixels_.begin(), [this](std::uint8_t p) { return mode_.twoColour ? ShownColour(p, true) : p; });
  kinds_ = screen.Kinds(seenPage_);
  glyphs_ = screen.MapGlyphs(seenPage_);
  text_.assign(cells, {});
  shown_.assign(cells, {});
  showsText_.assign(cells, 0);
  drawn_.assign(cells, 0);
  drawnInRow_.assign(static_cast<std::size_t>(mode_.rows), 0);
  drawnInColumn_.assign(static_cast<std::size_t>(mode_.columns), 0);
  textInRow_.assign(static_cast<std::size_t>(mode_.rows), 0);
  pending_.assign(cells, 0);
  pendingList_.clear();
  for (int y = 0; y < mode_.heightPx; ++y) changes_.push_back({y, 0, mode_.widthPx - 1});
  for (int row = 1; row <= mode_.rows; ++row) {
    for (int column = 1; column <= mode_.columns; ++column) WorkOut(screen, row, column);
  }
}

void FitMemory::WorkOut(const Screen& screen, int row, int column) {
  const std::size_t at = Index(row, column);
  const int hadText = showsText_[at];
  text_[at] = screen.Cell(row, column);
  showsText_[at] = TextOf(text_[at], mode_.twoColour, shown_[at]);
  // Adds 1 when text appears, takes 1 away when it goes, and adds 0 otherwise.
  textInRow_[static_cast<std::size_t>(row - 1)] += showsText_[at] - hadText;
  // Only blank cells can count as drawn; the pixels of a character are its own shape, not
  // graphics.
  const bool drawn = BlankCharacter(text_[at].character) &&
                     PaintedCell(pixels_, mode_, row, column, ShownColour(text_[at].background, mode_.twoColour));
  // Without this return an unchanged cell would be counted again at each visit.
  if (drawn == (drawn_[at] != 0)) return;
  drawn_[at] = drawn;
  const int step = drawn ? 1 : -1;
  drawnInRow_[static_cast<std::size_t>(row - 1)] += step;
  drawnInColumn_[static_cast<std::size_t>(column - 1)] += step;
}

// Reads the counts from the far edges inwards, so no pixels are searched.
GraphicsArea FitMemory::Area() const {
  GraphicsArea area;
  for (int row = mode_.rows; row >= 1 && area.rows == 0; --row) {
    if (drawnInRow_[static_cast<std::size_t>(row - 1)] > 0) area.rows = row;
  }
  for (int column = mode_.columns; column >= 1 && area.columns == 0; --column) {
    if (drawnInColumn_[static_cast<std::size_t>(column - 1)] > 0) area.columns = column;
  }
  return area.Empty() ? GraphicsArea{} : area;
}

void DropBlankRows(TerminalFrame& frame, int rows) {
  for (int row = frame.rows; row >= 1 && frame.rows > rows; --row) {
    // Only a visible cursor protects its row.
    if (frame.cursorVisible && row == frame.cursorRow) continue;
    if (!BlankRow(frame, row)) continue;
    // Cells are stored row by row, so one row is one unbroken stretch. Going upwards keeps the
    // numbers of the rows still to be looked at valid.
    frame.cells.erase(frame.cells.begin() + static_cast<std::ptrdiff_t>((row - 1) * frame.columns),
                      frame.cells.begin() + static_cast<std::ptrdiff_t>(row * frame.columns));
    --frame.rows;
    if (frame.cursorRow > row) --frame.cursorRow;
  }
}

// At least one cell each way, however small the terminal. A 30 x 80 mode with an area of 22 x 60
// gets 16 rows and 60 columns on a 24 x 80 terminal.
ShownArea RoomForArea(const FitMemory& memory, TerminalSize size) {
  const GraphicsArea area = memory.Area();
  if (area.Empty()) return {};
  const ModeInfo& mode = memory.Mode();
  return {std::max(1, size.rows - (mode.rows - area.rows)), std::max(1, size.columns - (mode.columns - area.columns))};
}

TerminalFrame FitFrameOfScreen(const Screen& screen, TerminalSize size, FitMemory& memory) {
  const ModeInfo& mode = screen.Mode();
  if (!mode.graphics) {
    TerminalFrame frame = FrameOfScreen(screen);
    if (frame.rows > size.rows) DropBlankRows(frame, size.rows);
    return frame;
  }
  memory.Update(screen);
  const GraphicsArea area = memory.Area();
  // The braille takes every cell the text leaves; an area with text beside
  // it (the globe) keeps its shape, and the text beside gets the columns
  // that leaves.
  ShownArea shown = RoomForArea(memory, size);
  if (!area.Empty() && TextBeside(memory, area))
    shown.columns = std::max(1, std::min(shown.columns, (shown.rows * area.columns + area.rows / 2) / area.rows));
  TerminalFrame frame = FrameAroundArea(memory, size, area, shown);
  if (!area.Empty()) {
    const std::vector<TerminalCell>& cells =
        memory.braille.Update({memory.Pixels(), memory.Kinds(), mode.widthPx, mode.heightPx},
                              {area.columns * mode.cellWidthPx, area.rows * mode.cellHeightPx, shown.columns, shown.rows},
                              memory.Changes());
    for (int row = 0; row < shown.rows; ++row) {
      std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(row * shown.columns), shown.columns,
                  frame.cells.begin() + static_cast<std::ptrdiff_t>(row * frame.columns));
    }
    // The screen's texts first: the labels keep clear of them.
    PutTextOverArea(memory, area, shown, frame);
    PutMapLabels(MapLabelsOf(memory.Glyphs(), memory.Kinds(), mode.widthPx, mode.heightPx),
                 {area.columns * mode.cellWidthPx, area.rows * mode.cellHeightPx, shown.columns, shown.rows},
                 memory.braille.CellKinds(), cells, frame);
  }
  frame.cursorRow = screen.CursorRow();
  frame.cursorColumn = screen.CursorColumn();
  if (frame.rows > size.rows) DropBlankRows(frame, size.rows);
  return frame;
}

// Reads the memory as it stands, without a screen to update it from.
TerminalFrame FitTextAroundPicture(const FitMemory& memory, TerminalSize size, ShownArea picture) {
  const GraphicsArea area = memory.Area();
  TerminalFrame frame = FrameAroundArea(memory, size, area, picture);
  for (int row = 1; row <= std::min(picture.rows, frame.rows); ++row) {
    for (int column = 1; column <= std::min(picture.columns, frame.columns); ++column) {
      // The mark is no space, so DropBlankRows cannot take a row the picture covers.
      frame.At(row, column).glyph = kPictureCell;
    }
  }
  if (frame.rows > size.rows) DropBlankRows(frame, size.rows);
  return frame;
}

}  // namespace kalviro::platform
