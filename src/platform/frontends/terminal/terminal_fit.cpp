#include "platform/frontends/terminal/terminal_fit.h"

#include <algorithm>
#include <cstring>

namespace kalviro::platform {

namespace {

bool BlankRow(const TerminalFrame& frame, int row) {
  const std::uint8_t ground = frame.At(row, 1).background;
  for (int column = 1; column <= frame.columns; ++column) {
    const TerminalCell& cell = frame.At(row, column);
    if (cell.glyph != U' ' || cell.background != ground) return false;
  }
  return true;
}

// Whether a cell holds any lit pixel.
bool LitCell(std::span<const std::uint8_t> pixels, const ModeInfo& mode, int row, int column) {
  const int x0 = (column - 1) * mode.cellWidthPx;
  const int x1 = std::min(x0 + mode.cellWidthPx, mode.widthPx);
  const int y0 = (row - 1) * mode.cellHeightPx;
  const int y1 = std::min(y0 + mode.cellHeightPx, mode.heightPx);
  for (int y = y0; y < y1; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(mode.widthPx);
    if (at + static_cast<std::size_t>(x1) > pixels.size()) return false;
    for (int x = x0; x < x1; ++x) {
      if (pixels[at + static_cast<std::size_t>(x)] != 0) return true;
    }
  }
  return false;
}

// The rows down to the last one where graphics show outside text: the rows
// under it hold only text (the data panel).
int GraphicsRows(const FitMemory& memory, const ModeInfo& mode) {
  for (int row = mode.rows; row >= 1; --row) {
    for (int column = 1; column <= mode.columns; ++column) {
      if (memory.Drawn(row, column)) return row;
    }
  }
  return 0;
}

bool HasText(const FitMemory& memory, int row, int columns) {
  for (int column = 1; column <= columns; ++column) {
    if (!BlankCharacter(memory.Text(row, column).character)) return true;
  }
  return false;
}

void PutText(const FitMemory& memory, const ModeInfo& mode, int row, TerminalFrame& frame, int toRow) {
  const int columns = std::min(mode.columns, frame.columns);
  const bool twoColour = mode.twoColour;
  for (int column = 1; column <= columns; ++column) {
    const TextCell& text = memory.Text(row, column);
    if (BlankCharacter(text.character)) continue;
    TerminalCell& cell = frame.At(toRow, column);
    cell.glyph = Cp437ToUnicode(text.character);
    cell.foreground = ShownColour(text.foreground, twoColour);
    cell.background = ShownColour(text.background, twoColour);
  }
}

}  // namespace

void FitMemory::Update(const Screen& screen, std::span<const std::uint8_t> pixels) {
  const ModeInfo& mode = screen.Mode();
  const auto cells = static_cast<std::size_t>(mode.columns) * static_cast<std::size_t>(mode.rows);
  if (!(mode == mode_) || pixels_.size() != pixels.size() || text_.size() != cells) {
    mode_ = mode;
    pixels_.assign(pixels.begin(), pixels.end());
    text_.assign(cells, {});
    drawn_.assign(cells, 0);
    for (int row = 1; row <= mode.rows; ++row) {
      for (int column = 1; column <= mode.columns; ++column) WorkOut(screen, pixels, row, column);
    }
    return;
  }
  // Text output in graphics modes draws pixels too: a cell whose pixels are
  // as they were shows what it showed.
  const auto stride = static_cast<std::size_t>(mode.widthPx);
  for (int y = 0; y < mode.heightPx; ++y) {
    std::uint8_t* kept = pixels_.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* now = pixels.data() + static_cast<std::size_t>(y) * stride;
    if (std::memcmp(kept, now, stride) == 0) continue;
    int x = 0;
    while (kept[x] == now[x]) ++x;
    int z = mode.widthPx - 1;
    while (kept[z] == now[z]) --z;
    std::memcpy(kept, now, stride);
    const int row = y / mode.cellHeightPx + 1;
    if (row > mode.rows) continue;
    for (int column = x / mode.cellWidthPx + 1; column <= std::min(mode.columns, z / mode.cellWidthPx + 1); ++column) {
      WorkOut(screen, pixels, row, column);
    }
  }
}

void FitMemory::WorkOut(const Screen& screen, std::span<const std::uint8_t> pixels, int row, int column) {
  const std::size_t at = Index(row, column);
  text_[at] = screen.Cell(row, column);
  drawn_[at] = BlankCharacter(text_[at].character) && LitCell(pixels, mode_, row, column);
}

void DropBlankRows(TerminalFrame& frame, int rows) {
  for (int row = frame.rows; row >= 1 && frame.rows > rows; --row) {
    if (frame.cursorVisible && row == frame.cursorRow) continue;
    if (!BlankRow(frame, row)) continue;
    frame.cells.erase(frame.cells.begin() + static_cast<std::ptrdiff_t>((row - 1) * frame.columns),
                      frame.cells.begin() + static_cast<std::ptrdiff_t>(row * frame.columns));
    --frame.rows;
    if (frame.cursorRow > row) --frame.cursorRow;
  }
}

TerminalFrame FitFrameOfScreen(const Screen& screen, TerminalSize size, FitMemory& memory) {
  const ModeInfo& mode = screen.Mode();
  if (!mode.graphics) {
    TerminalFrame frame = FrameOfScreen(screen);
    if (frame.rows > size.rows) DropBlankRows(frame, size.rows);
    return frame;
  }
  const std::vector<std::uint8_t>& raw = screen.Pixels(screen.VisualPage());
  std::vector<std::uint8_t> shown;
  std::span<const std::uint8_t> pixels(raw);
  if (mode.twoColour) {
    shown.reserve(raw.size());
    for (std::uint8_t p : raw) shown.push_back(ShownColour(p, true));
    pixels = shown;
  }
  memory.Update(screen, pixels);
  const int graphicsRows = GraphicsRows(memory, mode);
  const int panelRows = mode.rows - graphicsRows;
  // The graphics take the rows the panel leaves, across the whole width.
  const int mapRows = graphicsRows == 0 ? 0 : std::max(1, size.rows - panelRows);
  const int mapColumns = std::max(size.columns, 1);

  TerminalFrame frame;
  frame.columns = std::max(mapColumns, mode.columns);
  frame.rows = mapRows + panelRows;
  frame.cells.assign(static_cast<std::size_t>(frame.columns) * static_cast<std::size_t>(frame.rows),
                     TerminalCell{U' ', 0, 0});
  frame.cursorVisible = false;  // the adapters show no cursor in graphics modes
  frame.cursorRow = screen.CursorRow();
  frame.cursorColumn = screen.CursorColumn();
  if (mapRows > 0) {
    const std::vector<TerminalCell>& cells =
        memory.braille.Update(pixels, mode.widthPx, mode.heightPx, mode.columns * mode.cellWidthPx,
                       graphicsRows * mode.cellHeightPx, mapColumns, mapRows);
    for (int row = 0; row < mapRows; ++row) {
      std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(row * mapColumns), mapColumns,
                  frame.cells.begin() + static_cast<std::ptrdiff_t>(row * frame.columns));
    }
    // Text over the graphics moves with them, each line kept on a row of its
    // own and in order even where the rows shrink.
    std::vector<int> lines;
    for (int row = 1; row <= graphicsRows; ++row) {
      if (HasText(memory, row, mode.columns)) lines.push_back(row);
    }
    std::vector<int> to(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int wanted = (lines[i] - 1) * mapRows / graphicsRows + 1;
      to[i] = i == 0 ? wanted : std::max(wanted, to[i - 1] + 1);
    }
    for (std::size_t i = lines.size(); i-- > 0;) {
      const int last = i + 1 < lines.size() ? to[i + 1] - 1 : mapRows;
      to[i] = std::max(1, std::min(to[i], last));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) PutText(memory, mode, lines[i], frame, to[i]);
  }
  for (int row = graphicsRows + 1; row <= mode.rows; ++row) {
    PutText(memory, mode, row, frame, mapRows + row - graphicsRows);
  }
  if (frame.rows > size.rows) DropBlankRows(frame, size.rows);
  return frame;
}

}  // namespace kalviro::platform
