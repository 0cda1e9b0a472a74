// Braille kept from frame to frame: after any change the cells equal those
// worked out afresh, and only the cells over the change are worked out; what
// a cell shows is its rarest colour, and a cell full of it keeps its shape.
#include "platform/frontends/terminal/braille_cells.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/frontends/terminal/terminal_fit.h"
#include "platform/screen.h"

namespace kalviro::platform {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

TEST(BrailleCells, ChangesGiveWhatAFreshStartGives) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> pixels(kWidth * kHeight, 0);
  for (auto& p : pixels) p = random() % 50 == 0 ? static_cast<std::uint8_t>(random() % 16) : 0;
  BrailleCells kept;
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{80, 19}, std::pair{132, 45}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    kept.Update(pixels, kWidth, kHeight, kWidth, 400, columns, rows);
    EXPECT_EQ(kept.CellsWorkedOut(), static_cast<std::size_t>(columns * rows));
    for (int round = 0; round < 20; ++round) {
      // A small thing moves: a few pixels in one place.
      const int x = static_cast<int>(random() % (kWidth - 4)), y = static_cast<int>(random() % 396);
      for (int d = 0; d < 4; ++d) pixels[static_cast<std::size_t>((y + d) * kWidth + x + d)] = static_cast<std::uint8_t>(random() % 16);
      const std::vector<TerminalCell> cells = kept.Update(pixels, kWidth, kHeight, kWidth, 400, columns, rows);
      EXPECT_LE(kept.CellsWorkedOut(), 8u);
      BrailleCells fresh;
      ASSERT_EQ(cells, fresh.Update(pixels, kWidth, kHeight, kWidth, 400, columns, rows)) << "round " << round;
    }
    // Unchanged: nothing to work out.
    kept.Update(pixels, kWidth, kHeight, kWidth, 400, columns, rows);
    EXPECT_EQ(kept.CellsWorkedOut(), 0u);
  }
}

TEST(BrailleCells, TheRarestColourWinsAndFullCellsKeepTheirShape) {
  // Grid lines (colour 1) and one coastline pixel (colour 3) in the first
  // cell; in the second cell a band of colour 14 over every dot, thicker at
  // the top.
  std::vector<std::uint8_t> pixels(16 * 16, 0);
  auto set = [&](int x, int y, std::uint8_t c) { pixels[static_cast<std::size_t>(y * 16 + x)] = c; };
  for (int y = 0; y < 16; ++y) {
    set(0, y, 1);
    set(7, y, 1);
  }
  for (int x = 0; x < 8; ++x) set(x, 15, 1);
  set(5, 5, 3);
  for (int y = 0; y < 16; ++y) {
    for (int x = 9; x < 16; ++x) {
      if (y < 5 || x % 4 == 1) set(x, y, 14);
    }
  }
  BrailleCells braille;
  const std::vector<TerminalCell> cells = braille.Update(pixels, 16, 16, 16, 16, 2, 1);
  EXPECT_EQ(cells[0].foreground, 3);
  EXPECT_EQ(cells[0].glyph, char32_t{0x2800 + 0x10});  // only the coastline's dot
  EXPECT_EQ(cells[1].foreground, 14);
  // Every dot holds some of it; the top ones, where it is thick, show.
  EXPECT_EQ(cells[1].glyph, char32_t{0x2800 + 0x09});
}

TEST(FitFrameOfScreen, SmallTerminalKeepsEveryPanelRow) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  for (int x = 0; x < 640; x += 16) screen.Line(x, 0, x, 399, 3);  // the map, rows 1-25
  screen.Locate(25, 60);
  screen.SetTextColour(15);
  screen.Print("AOS/LOS");
  for (int row = 26; row <= 30; ++row) {
    screen.Locate(row, 2);
    screen.Print("Panel line " + std::to_string(row));
  }
  FitMemory memory;
  const TerminalFrame frame = FitFrameOfScreen(screen, {80, 24}, memory);
  ASSERT_EQ(frame.rows, 24);
  auto rowText = [&](int row) {
    std::u32string text;
    for (int column = 1; column <= frame.columns; ++column) text += frame.At(row, column).glyph;
    return text;
  };
  for (int row = 26; row <= 30; ++row) {
    const std::string line = "Panel line " + std::to_string(row);
    EXPECT_EQ(rowText(row - 6).substr(1, line.size()), std::u32string(line.begin(), line.end())) << row;
  }
  EXPECT_EQ(rowText(19).substr(59, 7), U"AOS/LOS");  // the map's last text line, on its last row
  EXPECT_GE(frame.At(1, 1).glyph, char32_t{0x2800});   // braille above
  // At the screen's own size nothing moves.
  const TerminalFrame same = FitFrameOfScreen(screen, {80, 30}, memory);
  EXPECT_EQ(same, FrameOfScreen(screen));
}

// What the kept memory makes of a screen after any drawing, text and page
// flips is what a fresh memory makes of it.
TEST(FitFrameOfScreen, KeptMemoryGivesWhatAFreshOneGives) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Ega640x350));
  std::mt19937 random(5);
  auto any = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  FitMemory kept;
  for (int step = 0; step < 300; ++step) {
    switch (any(0, 5)) {
      case 0: screen.Line(any(0, 639), any(0, 349), any(0, 639), any(0, 349), any(0, 15)); break;
      case 1: screen.FilledBox(any(0, 639), any(0, 349), any(0, 639), any(0, 349), any(0, 15)); break;
      case 2:
        screen.Locate(any(1, 25), any(1, 70));
        screen.SetTextColour(any(1, 15));
        screen.Print("Text " + std::to_string(step));
        break;
      case 3: screen.SetVisualPage(any(0, 1)); break;
      case 4: screen.SetActivePage(any(0, 1)); break;
      default: screen.SetPixel(any(0, 639), any(0, 349), any(0, 15)); break;
    }
    const TerminalSize size = step % 3 == 0 ? TerminalSize{80, 24} : TerminalSize{100, 40};
    FitMemory fresh;
    ASSERT_EQ(FitFrameOfScreen(screen, size, kept), FitFrameOfScreen(screen, size, fresh)) << "step " << step;
  }
}

TEST(FitFrameOfScreen, LongTextScreenLosesBlankRowsOnly) {
  Screen screen;
  screen.SetTextMode(50);
  for (int row : {1, 2, 10, 24, 25}) {
    screen.Locate(row, 1);
    screen.Print("Line " + std::to_string(row));
  }
  screen.Locate(25, 8);
  screen.SetCursorVisible(true);
  FitMemory memory;
  const TerminalFrame frame = FitFrameOfScreen(screen, {80, 24}, memory);
  ASSERT_LE(frame.rows, 24);
  std::vector<std::u32string> lines;
  for (int row = 1; row <= frame.rows; ++row) {
    if (frame.At(row, 1).glyph == U'L') lines.push_back(std::u32string{frame.At(row, 6).glyph, frame.At(row, 7).glyph});
  }
  EXPECT_EQ(lines, (std::vector<std::u32string>{U"1 ", U"2 ", U"10", U"24", U"25"}));
  EXPECT_EQ(frame.At(frame.cursorRow, 1).glyph, U'L');  // the cursor stays on its line
  EXPECT_EQ(frame.At(frame.cursorRow, 7).glyph, U'5');
}

}  // namespace
}  // namespace kalviro::platform
