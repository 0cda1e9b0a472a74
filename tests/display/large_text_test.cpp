#include "display/large_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_program.h"

namespace kalviro::display {
namespace {

constexpr int kRow = 5;
constexpr int kColumn = 10;

std::vector<std::string> Rows(core::Program& program, int first, int count) {
  const auto lines = program.screen().TextLines();
  return {lines.begin() + first - 1, lines.begin() + first - 1 + count};
}

// Fills the three rows with a mark no glyph uses, so every cell a later
// drawing leaves alone still shows it.
void Mark(core::Program& program) {
  for (int r = 0; r < 3; ++r) {
    program.screen().Locate(kRow + r, 1);
    program.screen().Print(std::string(70, '#'));
  }
}

// Characters of text (at their glyph positions) whose first cell was drawn again.
std::string Redrawn(core::Program& program, const std::string& text) {
  std::string redrawn;
  int column = kColumn;
  for (char c : text) {
    if (program.screen().Cell(kRow + 1, column).character != '#') redrawn += c;
    column += LargeCharWidth(c);
  }
  return redrawn;
}

TEST(LargeText, GlyphsOfEveryCharacter) {
  testing::TestProgram t;
  t.program.screen().SetTextMode(25);
  core::LargeTextWriter writer;
  DrawLargeText(t.program.screen(), writer, kRow, 1, "0123456789:/- ");
  const std::vector<std::string> expected{
      "┌─┐ ┐ ┌─┐┌─┐┌ ┌┌─┐┌  ┌─┐┌─┐┌─┐",
      "│ │ │ ┌─┘ ─┤└─┤└─┐├─┐  │├─┤└─┤°| ──",
      "└─┘ ┴ └─┘└─┘  ┴└─┘└─┘  ┘└─┘  ┘°",
  };
  EXPECT_EQ(Rows(t.program, kRow, 3), expected);
  EXPECT_EQ(DrawLargeChar(t.program.screen(), 1, 1, '7'), 4);
  EXPECT_EQ(DrawLargeChar(t.program.screen(), 1, 4, ':'), 5);
  EXPECT_EQ(DrawLargeChar(t.program.screen(), 1, 5, 'x'), 8);  // no glyph: a blank of three columns
}

TEST(LargeText, ClockTickRedrawsOnlyChangedCharacters) {
  testing::TestProgram t;
  t.program.screen().SetTextMode(25);
  core::LargeTextWriter writer;
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "12:59:59");
  Mark(t.program);
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "13:00:00");
  // The leading 1 and both colons stay; five characters are drawn.
  EXPECT_EQ(Redrawn(t.program, "13:00:00"), "30000");
}

TEST(LargeText, ResetRedrawsEverything) {
  testing::TestProgram t;
  t.program.screen().SetTextMode(25);
  core::LargeTextWriter writer;
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "13:00:00");
  Mark(t.program);
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "13:00:00");
  EXPECT_EQ(Redrawn(t.program, "13:00:00"), "");  // nothing changed, nothing drawn
  DrawLargeText(t.program.screen(), writer, -1, 0, "");
  EXPECT_TRUE(writer.shown.empty());
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "13:00:00");
  EXPECT_EQ(Redrawn(t.program, "13:00:00"), "13:00:00");
}

TEST(LargeText, WriterMemoriesAreIndependent) {
  testing::TestProgram t;
  t.program.screen().SetTextMode(25);
  core::LargeTextWriter first;
  core::LargeTextWriter second;
  DrawLargeText(t.program.screen(), first, kRow, kColumn, "12:00:00");
  DrawLargeText(t.program.screen(), second, 15, 1, "   0/00:00:01");
  EXPECT_EQ(first.shown, "12:00:00");
  EXPECT_EQ(second.shown, "   0/00:00:01");
}

TEST(LargeText, AGlyphOfAnotherWidthRedrawsTheRest) {
  testing::TestProgram t;
  t.program.screen().SetTextMode(25);
  core::LargeTextWriter writer;
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "1:000");
  DrawLargeText(t.program.screen(), writer, kRow, kColumn, "12000");
  const auto shifted = Rows(t.program, kRow, 3);
  testing::TestProgram fresh;
  fresh.program.screen().SetTextMode(25);
  core::LargeTextWriter clean;
  DrawLargeText(fresh.program.screen(), clean, kRow, kColumn, "12000");
  const auto expected = Rows(fresh.program, kRow, 3);
  for (int r = 0; r < 3; ++r) {
    // Compare the clock's own columns (the longer old text may leave a tail).
    EXPECT_EQ(shifted[static_cast<std::size_t>(r)].substr(0, 30), expected[static_cast<std::size_t>(r)].substr(0, 30));
  }
}

}  // namespace
}  // namespace kalviro::display
