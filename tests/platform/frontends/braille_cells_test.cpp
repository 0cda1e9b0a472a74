// Braille kept from frame to frame: after any change the cells equal those
// worked out afresh, and only the cells over the change are worked out; what
// a cell shows is what matters most in it, whatever is more common.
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

std::uint8_t KindNumber(PixelKind kind) { return static_cast<std::uint8_t>(kind); }

TEST(BrailleCells, ChangesGiveWhatAFreshStartGives) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> pixels(kWidth * kHeight, 0), kinds(kWidth * kHeight, 0);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (random() % 50 != 0) continue;
    pixels[i] = static_cast<std::uint8_t>(random() % 16);
    kinds[i] = static_cast<std::uint8_t>(random() % kPixelKinds);
  }
  BrailleCells kept;
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{80, 19}, std::pair{132, 45}, std::pair{160, 45}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    const BrailleLayout layout{kWidth, 400, columns, rows};
    kept.Update({pixels, kinds, kWidth, kHeight}, layout);
    EXPECT_EQ(kept.CellsWorkedOut(), static_cast<std::size_t>(columns * rows));
    for (int round = 0; round < 20; ++round) {
      // A small thing moves: a few pixels in one place; or a mark is put
      // back, the colours as they were and only what drew them changed.
      const int x = static_cast<int>(random() % (kWidth - 4)), y = static_cast<int>(random() % 396);
      for (int d = 0; d < 4; ++d) {
        const auto at = static_cast<std::size_t>((y + d) * kWidth + x + d);
        if (round % 2 == 0) pixels[at] = static_cast<std::uint8_t>(random() % 16);
        kinds[at] = static_cast<std::uint8_t>(random() % kPixelKinds);
      }
      const std::vector<TerminalCell> cells = kept.Update({pixels, kinds, kWidth, kHeight}, layout);
      EXPECT_LE(kept.CellsWorkedOut(), 8u);
      BrailleCells fresh;
      ASSERT_EQ(cells, fresh.Update({pixels, kinds, kWidth, kHeight}, layout)) << "round " << round;
    }
    // Unchanged: nothing to work out.
    kept.Update({pixels, kinds, kWidth, kHeight}, layout);
    EXPECT_EQ(kept.CellsWorkedOut(), 0u);
  }
}

// Cells of 8 x 16 pixels, each with what a map puts there; the colour of a
// kind is the same in every case, so only the kinds decide.
struct KindCase {
  const char* what;
  std::vector<std::pair<PixelKind, int>> lines;  // kind and the pixel column of a line down the cell
  int columns;                                   // of the terminal the picture (640 wide) is shown on
  int foreground;                                // 0: no dots
  std::uint8_t bits;
};

TEST(BrailleCells, WhatMattersMostInACellShowsInItsColour) {
  constexpr int kGridColour = 1, kCoastColour = 3, kTrackColour = 2, kMarkColour = 15, kLabelColour = 7;
  auto colourOf = [&](PixelKind kind) {
    switch (kind) {
      case PixelKind::kGrid:
      case PixelKind::kFineGrid: return kGridColour;
      case PixelKind::kCoast: return kCoastColour;
      case PixelKind::kTrack: return kTrackColour;
      case PixelKind::kMark: return kMarkColour;
      default: return kLabelColour;
    }
  };
  constexpr std::uint8_t kLeft = 0x47, kRight = 0xB8;  // the dots down the left, the right half
  const std::vector<KindCase> cases = {
      {"the coast over the grid, however much grid", {{PixelKind::kGrid, 0}, {PixelKind::kGrid, 1}, {PixelKind::kGrid, 2}, {PixelKind::kCoast, 6}}, 80, kCoastColour, kRight},
      {"the coast over the track", {{PixelKind::kTrack, 1}, {PixelKind::kCoast, 5}}, 80, kCoastColour, kRight},
      {"the track over the grid", {{PixelKind::kGrid, 1}, {PixelKind::kTrack, 5}}, 80, kTrackColour, kRight},
      {"the satellite over everything", {{PixelKind::kTrack, 1}, {PixelKind::kCircle, 2}, {PixelKind::kMark, 6}}, 80, kMarkColour, kRight},
      {"the grid alone", {{PixelKind::kGrid, 1}}, 80, kGridColour, kLeft},
      {"the fine grid is left out at 80 columns", {{PixelKind::kFineGrid, 1}}, 80, 0, 0},
      {"and shown at 160", {{PixelKind::kFineGrid, 1}}, 160, kGridColour, kLeft},
      {"labels and text are never dots", {{PixelKind::kLabel, 1}, {PixelKind::kText, 5}}, 80, 0, 0},
      {"nor the ground of a cell they fill: no solid blocks",
       {{PixelKind::kLabel, 0}, {PixelKind::kLabel, 1}, {PixelKind::kLabel, 2}, {PixelKind::kLabel, 3},
        {PixelKind::kLabel, 4}, {PixelKind::kLabel, 5}, {PixelKind::kLabel, 6}, {PixelKind::kLabel, 7}}, 80, 0, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The picture is 640 pixels wide, so that its cells are 8 pixels at 80
    // columns; the case's cell is the first, at 160 columns the first two.
    const int cellWidth = 640 / c.columns;
    std::vector<std::uint8_t> pixels(640 * 16, 0), kinds(640 * 16, 0);
    for (const auto& [kind, x] : c.lines) {
      for (int y = 0; y < 16; ++y) {
        const auto at = static_cast<std::size_t>(y * 640 + x * cellWidth / 8);
        pixels[at] = static_cast<std::uint8_t>(colourOf(kind));
        kinds[at] = KindNumber(kind);
      }
    }
    BrailleCells braille;
    const std::vector<TerminalCell> cells = braille.Update({pixels, kinds, 640, 16}, {640, 16, c.columns, 1});
    const TerminalCell& cell = cells[0];
    EXPECT_EQ(cell.background, 0);
    if (c.foreground == 0) {
      EXPECT_EQ(cell.glyph, U' ');
      continue;
    }
    EXPECT_EQ(cell.foreground, c.foreground);
    EXPECT_EQ(cell.glyph, char32_t{0x2800} + c.bits);
  }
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

// The texts over a map (the RIG/ROT status, the step indicator) are text
// from their first character to their last: no dots between their words,
// however much map lies under them; the map's glyph labels are text too.
TEST(FitFrameOfScreen, TextOverTheMapIsTextFromItsFirstCharacterToItsLast) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  screen.SetDrawingKind(PixelKind::kCoast);
  for (int y = 0; y < 400; y += 3) screen.Line(0, y, 639, y, 3);  // the map, rows 1-25
  screen.SetTextColour(15);
  screen.Locate(1, 1);
  screen.Print("RIG");
  screen.Locate(1, 6);
  screen.Print("ok");
  screen.Locate(1, 10);
  screen.Print("ROT");
  // Half-way across the map: where the map is wider, so is the way there.
  screen.Locate(25, 41);
  screen.Print("SUN  AOS");
  FitMemory memory;
  for (const auto& [size, sunColumn] : {std::pair{TerminalSize{80, 24}, 41}, std::pair{TerminalSize{160, 50}, 81}}) {
    const TerminalFrame frame = FitFrameOfScreen(screen, size, memory);
    auto text = [&](int row, int column, int length) {
      std::u32string out;
      for (int c = column; c < column + length; ++c) out += frame.At(row, c).glyph;
      return out;
    };
    EXPECT_EQ(text(1, 1, 12), U"RIG  ok  ROT") << size.columns;
    // Past where the text's cells lie on the map, the map goes on.
    EXPECT_GE(frame.At(1, 12 * size.columns / 80 + 1).glyph, char32_t{0x2800}) << size.columns;
    int sunRow = 0;
    for (int row = 1; row <= size.rows - 5; ++row) {
      if (frame.At(row, sunColumn).glyph == U'S') sunRow = row;
    }
    ASSERT_GE(sunRow, size.rows - 6) << size.columns;  // on the map's last rows
    EXPECT_EQ(text(sunRow, sunColumn, 8), U"SUN  AOS") << size.columns;
    EXPECT_GE(frame.At(sunRow, sunColumn - 1).glyph, char32_t{0x2800});
  }
}

// A globe with its panel beside it on a terminal with fewer rows than the
// panel has lines: the globe keeps its shape, the panel takes the columns
// that leaves, and two short lines share a row rather than one be lost.
TEST(FitFrameOfScreen, PanelBesideTheGlobeKeepsEveryLine) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  screen.Circle(240, 240, 235, 3);  // the globe, columns 1-60, rows 1-30
  screen.SetTextColour(15);
  for (int row = 1; row <= 25; ++row) {
    screen.Locate(row, 62);
    screen.Print("Line " + std::to_string(row));
  }
  FitMemory memory;
  const TerminalFrame frame = FitFrameOfScreen(screen, {80, 24}, memory);
  ASSERT_EQ(frame.rows, 24);
  std::string shown;  // the text right of the globe, row by row
  int panelColumn = 0;
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const char32_t c = frame.At(row, column).glyph;
      if (c == U'L' && panelColumn == 0) panelColumn = column;
      if (c < 0x2800) shown += static_cast<char>(c);
    }
    shown += '\n';
  }
  EXPECT_LT(panelColumn, 55) << "the globe keeps its shape: 24 rows are about 48 columns";
  std::size_t at = 0;
  for (int line = 1; line <= 25; ++line) {
    const std::string text = "Line " + std::to_string(line) + (line < 10 ? " " : "");
    const std::size_t found = shown.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << " missing or out of order in\n" << shown;
    at = found + text.size();
  }
  EXPECT_NE(shown.find("Line 24  Line 25"), std::string::npos) << shown;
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
