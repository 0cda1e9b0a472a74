// The visible screen as RGB pixels, as the adapter shows it.

#include "platform/render.h"

#include "platform/fonts.h"

namespace kalviro::platform {
namespace {

constexpr int kCursorRows_px = 2;  // the underline cursor of the adapters' text modes
constexpr std::uint32_t kTwoColourOn = 0xFFFFFF;

IndexedImage RenderText(const Screen& screen, bool showCursor) {
  const ModeInfo& mode = screen.Mode();
  const int cellWidth = 8;
  const int cellHeight = mode.cellHeightPx;
  IndexedImage image;
  image.width_px = mode.columns * cellWidth;
  image.height_px = mode.rows * cellHeight;
  for (int c = 0; c < 16; ++c) image.palette[static_cast<std::size_t>(c)] = PaletteRgb(c);
  image.index.resize(static_cast<std::size_t>(image.width_px) * static_cast<std::size_t>(image.height_px));
  for (int row = 1; row <= mode.rows; ++row) {
    for (int column = 1; column <= mode.columns; ++column) {
      const TextCell cell = screen.Cell(row, column);
      const auto fg = static_cast<std::uint8_t>(cell.foreground & 15);
      const auto bg = static_cast<std::uint8_t>(cell.background & 15);
      const auto glyph = Glyph(cellHeight, cell.character);
      const bool cursorHere =
          showCursor && screen.CursorVisible() && row == screen.CursorRow() && column == screen.CursorColumn();
      for (int r = 0; r < cellHeight; ++r) {
        const std::uint8_t bits =
            (cursorHere && r >= cellHeight - kCursorRows_px) ? std::uint8_t{0xFF} : glyph[static_cast<std::size_t>(r)];
        std::uint8_t* out = &image.index[static_cast<std::size_t>((row - 1) * cellHeight + r) *
                                             static_cast<std::size_t>(image.width_px) +
                                         static_cast<std::size_t>((column - 1) * cellWidth)];
        for (int c = 0; c < cellWidth; ++c) out[c] = (bits & (0x80 >> c)) ? fg : bg;
      }
    }
  }
  return image;
}

IndexedImage RenderGraphics(const Screen& screen) {
  const ModeInfo& mode = screen.Mode();
  IndexedImage image;
  image.width_px = mode.widthPx;
  image.height_px = mode.heightPx;
  const auto& pixels = screen.Pixels(screen.VisualPage());
  for (int c = 0; c < 16; ++c) {
    image.palette[static_cast<std::size_t>(c)] = mode.twoColour ? (c ? kTwoColourOn : 0) : PaletteRgb(c);
  }
  image.index.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) image.index[i] = static_cast<std::uint8_t>(pixels[i] & 15);
  return image;
}

}  // namespace

// Graphics modes show no cursor: the adapters drew none there.
IndexedImage RenderScreenIndexed(const Screen& screen, bool showCursor) {
  return screen.Mode().graphics ? RenderGraphics(screen) : RenderText(screen, showCursor);
}

RenderedImage RenderScreen(const Screen& screen, bool showCursor) {
  const IndexedImage indexed = RenderScreenIndexed(screen, showCursor);
  RenderedImage image;
  image.width_px = indexed.width_px;
  image.height_px = indexed.height_px;
  image.rgb.resize(indexed.index.size());
  for (std::size_t i = 0; i < indexed.index.size(); ++i) image.rgb[i] = indexed.palette[indexed.index[i]];
  return image;
}

}  // namespace kalviro::platform
