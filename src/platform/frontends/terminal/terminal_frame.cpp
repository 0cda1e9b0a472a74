#include "platform/frontends/terminal/terminal_frame.h"

#include <array>

namespace kalviro::platform {

namespace {

constexpr char32_t kBrailleBlank = 0x2800;
// Braille dot bits by (column, row) of the 2 x 4 dot grid (Unicode's order:
// dots 1-3 down the left, 4-6 down the right, then 7 and 8 at the bottom).
constexpr std::array<std::array<std::uint8_t, 4>, 2> kDotBit = {{{0x01, 0x02, 0x04, 0x40},
                                                                 {0x08, 0x10, 0x20, 0x80}}};

bool Blank(std::uint8_t character) { return character == ' ' || character == 0 || character == 255; }

// In the two-colour modes a set pixel is shown white, as on those adapters.
std::uint8_t ShownColour(std::uint8_t colour, bool twoColour) {
  if (twoColour) return colour != 0 ? 15 : 0;
  return colour & 0x0F;
}

}  // namespace

TerminalFrame ApproximateGraphics(const PixelGrid& grid, int columns, int rows) {
  TerminalFrame frame;
  frame.columns = columns;
  frame.rows = rows;
  frame.cells.resize(static_cast<std::size_t>(columns * rows));
  auto pixelAt = [&grid](int x, int y) -> std::uint8_t {
    if (x < 0 || y < 0 || x >= grid.width_px || y >= grid.height_px) return 0;
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width_px) +
                       static_cast<std::size_t>(x);
    return index < grid.pixels.size() ? static_cast<std::uint8_t>(grid.pixels[index] & 0x0F) : 0;
  };
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const int x0 = (column - 1) * grid.cellWidth_px;
      const int y0 = (row - 1) * grid.cellHeight_px;
      std::array<int, 16> count{};
      for (int y = 0; y < grid.cellHeight_px; ++y) {
        for (int x = 0; x < grid.cellWidth_px; ++x) ++count[pixelAt(x0 + x, y0 + y)];
      }
      // The most common colour is the ground; ties go to the lower colour, so a
      // thin line on black stays a line on black.
      int background = 0;
      for (int c = 1; c < 16; ++c) {
        if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(background)]) background = c;
      }
      int foreground = -1;
      for (int c = 0; c < 16; ++c) {
        if (c == background || count[static_cast<std::size_t>(c)] == 0) continue;
        if (foreground < 0 || count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(foreground)]) {
          foreground = c;
        }
      }
      TerminalCell& cell = frame.At(row, column);
      cell.background = static_cast<std::uint8_t>(background);
      if (foreground < 0) {
        cell.glyph = U' ';
        cell.foreground = static_cast<std::uint8_t>(background);
        continue;
      }
      cell.foreground = static_cast<std::uint8_t>(foreground);
      // A dot is set when any pixel under it differs from the ground.
      std::uint8_t bits = 0;
      for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 4; ++dy) {
          const int xa = dx * grid.cellWidth_px / 2, xb = (dx + 1) * grid.cellWidth_px / 2;
          const int ya = dy * grid.cellHeight_px / 4, yb = (dy + 1) * grid.cellHeight_px / 4;
          bool set = false;
          for (int y = ya; y < yb && !set; ++y) {
            for (int x = xa; x < xb && !set; ++x) set = pixelAt(x0 + x, y0 + y) != background;
          }
          if (set) bits |= kDotBit[static_cast<std::size_t>(dx)][static_cast<std::size_t>(dy)];
        }
      }
      cell.glyph = kBrailleBlank + bits;
    }
  }
  return frame;
}

TerminalFrame FrameOfScreen(const Screen& screen) {
  const ModeInfo& mode = screen.Mode();
  TerminalFrame frame;
  if (mode.graphics) {
    const std::vector<std::uint8_t>& pixels = screen.Pixels(screen.VisualPage());
    std::vector<std::uint8_t> shown;
    std::span<const std::uint8_t> view(pixels);
    if (mode.twoColour) {
      shown.reserve(pixels.size());
      for (std::uint8_t p : pixels) shown.push_back(ShownColour(p, true));
      view = shown;
    }
    frame = ApproximateGraphics({view, mode.widthPx, mode.heightPx, mode.cellWidthPx, mode.cellHeightPx},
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
      if (mode.graphics && Blank(text.character)) continue;
      TerminalCell& cell = frame.At(row, column);
      cell.glyph = Blank(text.character) ? U' ' : Cp437ToUnicode(text.character);
      cell.foreground = ShownColour(text.foreground, mode.twoColour);
      cell.background = ShownColour(text.background, mode.twoColour);
    }
  }
  frame.cursorRow = screen.CursorRow();
  frame.cursorColumn = screen.CursorColumn();
  return frame;
}

}  // namespace kalviro::platform
