// The visible screen as RGB pixels, as the adapter shows it.

#include "platform/render.h"

#include <array>

#include "platform/fonts.h"

namespace kalviro::platform {
namespace {

// Counted in pixel rows from the bottom of the cell, so the cursor covers rows 14 and 15 of a
// 16-row cell and rows 6 and 7 of an 8-row one.
constexpr int kCursorRows_px = 2;  // the underline cursor of the adapters' text modes
constexpr std::uint32_t kTwoColourOn = 0xFFFFFF;

// The colours the 16 colour numbers stand for in the screen's mode: a
// two-colour graphics mode shows 0 black and every other number white.
std::array<std::uint32_t, 16> PaletteOf(const ModeInfo& mode) {
  std::array<std::uint32_t, 16> palette{};
  for (int c = 0; c < 16; ++c) {
    palette[static_cast<std::size_t>(c)] =
        mode.graphics && mode.twoColour ? (c ? kTwoColourOn : 0) : PaletteRgb(c);
  }
  return palette;
}

std::vector<std::uint32_t>& PixelsOf(RenderedImage& image) { return image.rgb; }
std::vector<std::uint8_t>& PixelsOf(IndexedImage& image) { return image.index; }

// Both kinds of picture come from the same loops: colours[c] is what a pixel
// of colour number c holds (its RGB, or the number itself).
template <typename Image, typename Pixel>
void RenderText(const Screen& screen, bool showCursor, const std::array<Pixel, 16>& colours, Image& image) {
  const ModeInfo& mode = screen.Mode();
  const int cellWidth = 8;
  const int cellHeight = mode.cellHeightPx;
  image.width_px = mode.columns * cellWidth;
  image.height_px = mode.rows * cellHeight;
  std::vector<Pixel>& pixels = PixelsOf(image);
  pixels.resize(static_cast<std::size_t>(image.width_px) * static_cast<std::size_t>(image.height_px));
  for (int row = 1; row <= mode.rows; ++row) {
    for (int column = 1; column <= mode.columns; ++column) {
      const TextCell cell = screen.Cell(row, column);
      const Pixel fg = colours[static_cast<std::size_t>(cell.foreground & 15)];
      const Pixel bg = colours[static_cast<std::size_t>(cell.background & 15)];
      const auto glyph = Glyph(cellHeight, cell.character);
      const bool cursorHere =
          showCursor && screen.CursorVisible() && row == screen.CursorRow() && column == screen.CursorColumn();
      for (int r = 0; r < cellHeight; ++r) {
        const std::uint8_t bits =
            (cursorHere && r >= cellHeight - kCursorRows_px) ? std::uint8_t{0xFF} : glyph[static_cast<std::size_t>(r)];
        Pixel* out = &pixels[static_cast<std::size_t>((row - 1) * cellHeight + r) * static_cast<std::size_t>(image.width_px) +
                             static_cast<std::size_t>((column - 1) * cellWidth)];
        for (int c = 0; c < cellWidth; ++c) out[c] = (bits & (0x80 >> c)) ? fg : bg;
      }
    }
  }
}

template <typename Image, typename Pixel>
void RenderGraphics(const Screen& screen, const std::array<Pixel, 16>& colours, Image& image) {
  const ModeInfo& mode = screen.Mode();
  image.width_px = mode.widthPx;
  image.height_px = mode.heightPx;
  const auto& screenPixels = screen.Pixels(screen.VisualPage());
  std::vector<Pixel>& pixels = PixelsOf(image);
  pixels.resize(screenPixels.size());
  for (std::size_t i = 0; i < screenPixels.size(); ++i) pixels[i] = colours[screenPixels[i] & 15];
}

// Graphics modes show no cursor: the adapters drew none there.
template <typename Image, typename Pixel>
void Render(const Screen& screen, bool showCursor, const std::array<Pixel, 16>& colours, Image& image) {
  if (screen.Mode().graphics) {
    RenderGraphics(screen, colours, image);
  } else {
    RenderText(screen, showCursor, colours, image);
  }
}

}  // namespace

IndexedImage RenderScreenIndexed(const Screen& screen, bool showCursor) {
  IndexedImage image;
  image.palette = PaletteOf(screen.Mode());
  std::array<std::uint8_t, 16> numbers{};
  for (std::size_t c = 0; c < numbers.size(); ++c) numbers[c] = static_cast<std::uint8_t>(c);
  Render(screen, showCursor, numbers, image);
  return image;
}

RenderedImage RenderScreen(const Screen& screen, bool showCursor) {
  RenderedImage image;
  Render(screen, showCursor, PaletteOf(screen.Mode()), image);
  return image;
}

}  // namespace kalviro::platform
