// The visible screen as RGB pixels, as the adapter shows it.

#include "platform/render.h"

#include "platform/fonts.h"

namespace kalviro::platform {
namespace {

// Counted in pixel rows from the bottom of the cell, so the cursor covers rows 14 and 15 of a
// 16-row cell and rows 6 and 7 of an 8-row one.
constexpr int kCursorRows_px = 2;  // the underline cursor of the adapters' text modes
constexpr std::uint32_t kTwoColourOn = 0xFFFFFF;

// Text modes keep no pixels and leave widthPx and heightPx at 0, so the size comes from the cell
// grid: 80x25 cells of 8x16 give 640x400.
RenderedImage RenderText(const Screen& screen, bool showCursor) {
  const ModeInfo& mode = screen.Mode();
  const int cellWidth = 8;
  const int cellHeight = mode.cellHeightPx;
  RenderedImage image;
  image.width_px = mode.columns * cellWidth;
  image.height_px = mode.rows * cellHeight;
  image.rgb.resize(static_cast<std::size_t>(image.width_px) * static_cast<std::size_t>(image.height_px));
  for (int row = 1; row <= mode.rows; ++row) {
    for (int column = 1; column <= mode.columns; ++column) {
      const TextCell cell = screen.Cell(row, column);
      const std::uint32_t fg = PaletteRgb(cell.foreground);
      const std::uint32_t bg = PaletteRgb(cell.background);
      const auto glyph = Glyph(cellHeight, cell.character);
      const bool cursorHere =
          showCursor && screen.CursorVisible() && row == screen.CursorRow() && column == screen.CursorColumn();
      for (int r = 0; r < cellHeight; ++r) {
        // On a cursor row all eight bits are set, so the underline takes the cell's own foreground
        // colour and hides the glyph there.
        const std::uint8_t bits =
            (cursorHere && r >= cellHeight - kCursorRows_px) ? std::uint8_t{0xFF} : glyph[static_cast<std::size_t>(r)];
        // Rows and columns count from 1, pixels from 0: row 2, column 3 of a 16-row font starts at
        // 16 * 640 + 16 = 10256.
        std::uint32_t* out = &image.rgb[static_cast<std::size_t>((row - 1) * cellHeight + r) *
                                            static_cast<std::size_t>(image.width_px) +
                                        static_cast<std::size_t>((column - 1) * cellWidth)];
        for (int c = 0; c < cellWidth; ++c) out[c] = (bits & (0x80 >> c)) ? fg : bg;
      }
    }
  }
  return image;
}

RenderedImage RenderGraphics(const Screen& screen) {
  const ModeInfo& mode = screen.Mode();
  RenderedImage image;
  image.width_px = mode.widthPx;
  image.height_px = mode.heightPx;
  // The visual page is read, not the active one, so drawing on a hidden page stays out of the
  // picture.
  const auto& pixels = screen.Pixels(screen.VisualPage());
  std::uint32_t colours[16];
  // Two-colour pages store only 0 or 1, and 1 must come out white here rather than as palette
  // colour 1.
  for (int c = 0; c < 16; ++c) colours[c] = mode.twoColour ? (c ? kTwoColourOn : 0) : PaletteRgb(c);
  image.rgb.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) image.rgb[i] = colours[pixels[i] & 15];
  return image;
}

}  // namespace

// Graphics modes show no cursor: the adapters drew none there.
RenderedImage RenderScreen(const Screen& screen, bool showCursor) {
  return screen.Mode().graphics ? RenderGraphics(screen) : RenderText(screen, showCursor);
}

}  // namespace kalviro::platform
