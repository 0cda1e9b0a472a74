#include "maps/map_font.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "maps/map_test_support.h"
#include "maps/map_window.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;

// The glyph's pixels as rows of '#' and '.', read back from the screen.
std::vector<std::string> Picture(MapProgram& t, int x, int y, int rows = 5) {
  std::vector<std::string> out;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < 8; ++column) line += t.Pixel(x + column, y + row) == 15 ? '#' : '.';
    out.push_back(line);
  }
  return out;
}

TEST(DrawGlyph, BitmapsOfSomeGlyphs) {
  struct Case {
    int glyph;
    std::vector<std::string> rows;
  } cases[] = {
      {0, {".######.", "##....##", "##....##", "##....##", ".######."}},
      {7, {"########", "......##", ".....##.", "....##..", "...##..."}},
      {kGlyphPoint, {"........", "........", "........", "........", ".##....."}},
      {kGlyphMinus, {"........", "........", "..#####.", "........", "........"}},
      {GlyphOf('W'), {"##....##", "##.##.##", "##.##.##", "##.##.##", "########"}},
      {GlyphOf('Z'), {"########", ".....##.", "..###...", ".##.....", "########"}},
  };
  for (const Case& c : cases) {
    MapProgram t;
    DrawGlyph(t.program, c.glyph, 100, 50, 15);
    EXPECT_EQ(Picture(t, 100, 50), c.rows) << c.glyph;
  }
}

TEST(DrawGlyph, CommaSitsTwoRowsLowerAndUnknownGlyphsDrawNothing) {
  MapProgram t;
  DrawGlyph(t.program, kGlyphComma, 100, 50, 15);
  EXPECT_EQ(Picture(t, 100, 50, 7),
            (std::vector<std::string>{"........", "........", "........", "........", "...##...", "....#...",
                                      "...#...."}));
  for (int glyph : {-1, 39, 1000}) DrawGlyph(t.program, glyph, 200, 50, 15);
  EXPECT_EQ(t.CountColour(15), 4);
}

TEST(DrawGlyph, WholeScreenPixelsWhateverTheWindowAndOnlyInTheMapArea) {
  MapProgram t;
  SelectMapWindow(t.program);  // map units are in force
  DrawGlyph(t.program, 1, 10, 10, 15);
  EXPECT_EQ(t.Pixel(12, 10), 15);
  // Rows beyond H + 1 = 399 belong to the panel.
  DrawGlyph(t.program, kGlyphMinus, 300, 396, 15);
  DrawGlyph(t.program, 8, 636, 397, 15);
  EXPECT_EQ(t.CountColour(15, 0, 400, 639, 479), 0);
  // Rows 0..2 of the "8", left half: 3 + 2 + 3 pixels.
  EXPECT_EQ(t.CountColour(15, 636, 397, 639, 399), 8);
}

TEST(DrawMapText, CentredInTenPixelCells) {
  MapProgram t;
  DrawMapText(t.program, "a1 -", 320, 100, 15);
  // Starts at 320 - 5 x 4 + 1 = 301; the blank leaves its cell empty.
  MapProgram reference;
  DrawGlyph(reference.program, GlyphOf('A'), 301, 100, 15);
  DrawGlyph(reference.program, 1, 311, 100, 15);
  DrawGlyph(reference.program, kGlyphMinus, 331, 100, 15);
  EXPECT_EQ(t.screen().Pixels(0), reference.screen().Pixels(0));
  EXPECT_EQ(GlyphOf('a'), 13);
  EXPECT_EQ(GlyphOf('9'), 9);
  EXPECT_EQ(GlyphOf(' '), -1);
  EXPECT_EQ(GlyphOf('#'), -1);
}

TEST(DrawMapText, AHugeLabelDrawsItsVisibleCellsOnly) {
  // Two million characters centred on the screen: the pixels of the cells that
  // reach it (the first from x = -6, its right edge showing), drawn at the
  // same places, and no time for the rest.
  const std::string huge(2'000'000, 'W');
  MapProgram t;
  const auto started = std::chrono::steady_clock::now();
  DrawMapText(t.program, huge, 323, 100, 15);
  const double took_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  MapProgram reference;
  const int start_px = 323 - 5 * 2'000'000 + 1;
  for (int i = 0; i < 2'000'000; ++i) {
    const int x_px = start_px + 10 * i;
    if (x_px > -10 && x_px < 640) DrawGlyph(reference.program, GlyphOf('W'), x_px, 100, 15);
  }
  EXPECT_EQ(t.screen().Pixels(0), reference.screen().Pixels(0));
  EXPECT_GT(t.CountColour(15, 0, 100, 639, 104), 0);
  EXPECT_LT(took_s, 0.05);
}

}  // namespace
}  // namespace kalviro::maps
