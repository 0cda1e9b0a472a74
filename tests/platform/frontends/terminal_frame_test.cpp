#include "platform/frontends/terminal/terminal_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalviro::platform {
namespace {

constexpr char32_t kBraille = 0x2800;

struct Canvas {
  int width_px;
  int height_px;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(width_px * height_px), 0);
  void Set(int x, int y, std::uint8_t colour) { pixels[static_cast<std::size_t>(y * width_px + x)] = colour; }
};

TEST(ApproximateGraphics, DotsFollowThePixelsInTheCellsColours) {
  // Three 8 x 16 cells: a yellow line down the left edge on black; blue ground
  // with one red pixel at the bottom right; nothing at all.
  Canvas canvas{24, 16};
  for (int y = 0; y < 16; ++y) canvas.Set(0, y, 14);
  for (int y = 0; y < 16; ++y) {
    for (int x = 8; x < 16; ++x) canvas.Set(x, y, 1);
  }
  canvas.Set(15, 15, 4);
  const TerminalFrame frame = ApproximateGraphics({canvas.pixels, {}, 24, 16, 8, 16}, 3, 1);
  ASSERT_EQ(frame.cells.size(), 3u);
  EXPECT_EQ(frame.At(1, 1), (TerminalCell{kBraille + 0x47, 14, 0}));  // dots 1, 2, 3, 7
  EXPECT_EQ(frame.At(1, 2), (TerminalCell{kBraille + 0x80, 4, 1}));   // dot 8
  EXPECT_EQ(frame.At(1, 3).glyph, U' ');
  EXPECT_EQ(frame.At(1, 3).background, 0);
  EXPECT_FALSE(frame.cursorVisible);
}

TEST(ApproximateGraphics, EachDotCoversItsShareOfTheCell) {
  // One pixel at a time in an 8 x 14 cell (the EGA's): every pixel lights
  // exactly the dot whose block holds it.
  const std::uint8_t dotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      Canvas canvas{8, 14};
      canvas.Set(x, y, 10);
      const TerminalFrame frame = ApproximateGraphics({canvas.pixels, {}, 8, 14, 8, 14}, 1, 1);
      const int dotRow = y < 3 ? 0 : y < 7 ? 1 : y < 10 ? 2 : 3;  // rows 0-2, 3-6, 7-9, 10-13
      EXPECT_EQ(frame.At(1, 1).glyph, kBraille + dotBit[x / 4][dotRow]) << x << "," << y;
    }
  }
}

TEST(ApproximateGraphics, PixelsPastTheFramebufferCountAsBlack) {
  // The Hercules screen is 348 pixels high: its 25th row of 14-pixel cells
  // hangs two pixels over the edge.
  Canvas canvas{720, 348};
  for (int x = 0; x < 720; ++x) canvas.Set(x, 347, 1);
  const TerminalFrame frame = ApproximateGraphics({canvas.pixels, {}, 720, 348, 9, 14}, 80, 25);
  ASSERT_EQ(frame.cells.size(), 80u * 25u);
  // Pixel row 347 is row 11 of the last cell: the bottom dots (rows 10..13).
  EXPECT_EQ(frame.At(25, 1).glyph, kBraille + 0x40 + 0x80);
  EXPECT_EQ(frame.At(25, 80).glyph, kBraille + 0x40 + 0x80);
  EXPECT_EQ(frame.At(24, 1).glyph, U' ');
}

TEST(ApproximateGraphics, ShortPixelBufferIsNotReadPastItsEnd) {
  std::vector<std::uint8_t> tooFew(10, 3);
  const TerminalFrame frame = ApproximateGraphics({tooFew, {}, 640, 480, 8, 16}, 80, 30);
  EXPECT_EQ(frame.cells.size(), 80u * 30u);
  EXPECT_EQ(frame.At(1, 1).foreground, 3);
  EXPECT_EQ(frame.At(2, 2).glyph, U' ');
}

}  // namespace
}  // namespace kalviro::platform
