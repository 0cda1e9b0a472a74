/*
 * Checks the painter by its effect: the bytes it returns are fed to an emulated terminal, whose
 * cells and cursor are then compared with the frame. Update returns only what differs from its
 * previous call, so an emulator stays in step only if it gets each output in order, or a full
 * repaint. Where the amount sent matters, the tests look at the bytes themselves, with the
 * clear-screen sequence "\x1b[2J" as the sign of a full repaint.
 */
#include "platform/frontends/terminal/terminal_painter.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/frontends/terminal/terminal_frame.h"
#include "platform/frontends/terminal_emulator.h"

namespace kalviro::platform {
namespace {

TerminalFrame BlankFrame(int columns, int rows) {
  TerminalFrame frame;
  frame.columns = columns;
  frame.rows = rows;
  frame.cells.assign(static_cast<std::size_t>(columns * rows), TerminalCell{});
  return frame;
}

// The emulated terminal shows the frame, cell for cell, in the frame's colours.
void ExpectShows(testing::EmulatedTerminal& terminal, const TerminalFrame& frame, const std::string& context) {
  // The message is evaluated only when the check fails, so front() is not reached while the
  // container is empty.
  EXPECT_TRUE(terminal.unknown.empty()) << context << ": " << terminal.unknown.front();
  // Rows and columns count from 1. The smaller of the two sizes bounds the loops, so neither side
  // is read outside its cells.
  for (int row = 1; row <= std::min(frame.rows, terminal.rows); ++row) {
    for (int column = 1; column <= std::min(frame.columns, terminal.columns); ++column) {
      const TerminalCell& want = frame.At(row, column);
      const TerminalCell& got = terminal.At(row, column);
      // Stops at the first wrong cell, but returns from this helper only; the calling test goes on
      // unless it asks for HasFatalFailure.
      ASSERT_EQ(got, want) << context << " at row " << row << " column " << column;
    }
  }
  EXPECT_EQ(terminal.cursorVisible, frame.cursorVisible) << context;
  if (frame.cursorVisible) {
    EXPECT_EQ(terminal.row, frame.cursorRow) << context;
    EXPECT_EQ(terminal.column, frame.cursorColumn) << context;
  }
}

// Adapter colours hold blue in bit 0 and red in bit 2, ANSI the other way round, and colours from
// 8 up use the bright codes. So 12 = 8 + 4 (red) becomes 90 + 1 = 91, and its background is 10
// higher, 101.
TEST(TerminalPainter, AdapterColoursMapToTheirAnsiCodes) {
  struct Case {
    int colour, foreground, background;
  };
  const Case cases[] = {{0, 30, 40},  {1, 34, 44},  {2, 32, 42},  {3, 36, 46},  {4, 31, 41},  {5, 35, 45},
                        {6, 33, 43},  {7, 37, 47},  {8, 90, 100}, {9, 94, 104}, {12, 91, 101}, {14, 93, 103},
                        {15, 97, 107}};
  for (const Case& c : cases) {
    EXPECT_EQ(ForegroundSgr(c.colour), c.foreground) << c.colour;
    EXPECT_EQ(BackgroundSgr(c.colour), c.background) << c.colour;
  }
}

TEST(TerminalPainter, UnchangedFrameSendsNothingAndAChangeSendsOnlyIt) {
  TerminalPainter painter;
  TerminalFrame frame = BlankFrame(80, 25);
  frame.At(3, 5) = {U'\u2554', 14, 1};
  testing::EmulatedTerminal terminal(80, 25);
  const std::string first = painter.Update(frame, {80, 25});
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  terminal.Feed(first);
  ExpectShows(terminal, frame, "first");

  EXPECT_EQ(painter.Update(frame, {80, 25}), "");

  frame.At(25, 80) = {U'X', 15, 4};
  const std::string change = painter.Update(frame, {80, 25});
  EXPECT_EQ(change.find("\x1b[2J"), std::string::npos);
  // Room for a cursor move, the colours and one glyph, but far too little for the 2000 cells of
  // the screen.
  EXPECT_LT(change.size(), 40u) << change;
  terminal.Feed(change);
  ExpectShows(terminal, frame, "one cell");
}

TEST(TerminalPainter, CursorIsPlacedLastAndShownOnlyWhenVisible) {
  TerminalPainter painter;
  TerminalFrame frame = BlankFrame(80, 25);
  frame.cursorVisible = true;
  frame.cursorRow = 7;
  frame.cursorColumn = 20;
  testing::EmulatedTerminal terminal(80, 25);
  terminal.Feed(painter.Update(frame, {80, 25}));
  ExpectShows(terminal, frame, "visible");

  frame.cursorColumn = 21;  // only the cursor moves
  const std::string moved = painter.Update(frame, {80, 25});
  // No cell has changed, so a painter that compared cells alone would return nothing here and
  // leave the cursor at column 20.
  EXPECT_FALSE(moved.empty());
  terminal.Feed(moved);
  ExpectShows(terminal, frame, "moved");

  frame.cursorVisible = false;
  terminal.Feed(painter.Update(frame, {80, 25}));
  ExpectShows(terminal, frame, "hidden");
}

TEST(TerminalPainter, SmallTerminalGetsNoWritesPastItsEdges) {
  TerminalPainter painter;
  TerminalFrame frame = BlankFrame(80, 25);
  for (int column = 1; column <= 80; ++column) frame.At(25, column) = {U'#', 7, 0};
  frame.cursorVisible = true;
  frame.cursorRow = 25;
  frame.cursorColumn = 80;
  // Row 9 is the last one that still shows the frame, as the note takes row 10.
  frame.At(9, 1) = {U'R', 7, 0};
  testing::EmulatedTerminal terminal(40, 10);
  terminal.Feed(painter.Update(frame, {40, 10}));
  EXPECT_TRUE(terminal.unknown.empty()) << terminal.unknown.front();
  EXPECT_FALSE(terminal.cursorVisible);  // its cell is off the terminal
  // The last row tells the user why the rest is missing.
  std::string note;
  for (int column = 1; column <= 40; ++column) note += static_cast<char>(terminal.At(10, column).glyph);
  // The note starts with a blank and is cut at the 40th column, in the middle of a word.
  EXPECT_EQ(note, " Terminal 40x10 is too small for this sc");
  EXPECT_EQ(terminal.At(9, 1).glyph, U'R');
  // Changes below the visible part send nothing and leave the note alone.
  frame.At(10, 1) = {U'Q', 7, 0};
  // Cell (10, 1) lies within the terminal but under the note, whose first column is blank, so a Q
  // leaking through would show there.
  frame.At(25, 1) = {U'Q', 7, 0};
  terminal.Feed(painter.Update(frame, {40, 10}));
  EXPECT_EQ(terminal.At(10, 1).glyph, U' ');
  EXPECT_EQ(terminal.At(10, 2).glyph, U'T');
  // A terminal of the screen's size shows everything and no note.
  testing::EmulatedTerminal large(80, 25);
  // This emulator has seen none of the earlier output; it matches only because the new size makes
  // the same painter send everything.
  large.Feed(painter.Update(frame, {80, 25}));
  ExpectShows(large, frame, "large enough");
}

TEST(TerminalPainter, ResizeOrInvalidateRepaintsEverything) {
  TerminalPainter painter;
  TerminalFrame frame = BlankFrame(80, 25);
  frame.At(1, 1) = {U'A', 7, 0};
  // The output is dropped on purpose: the call only gives the painter a previous frame and size to
  // compare with.
  painter.Update(frame, {80, 25});
  EXPECT_NE(painter.Update(frame, {100, 40}).find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(painter.Update(frame, {100, 40}), "");
  painter.Invalidate();
  testing::EmulatedTerminal terminal(100, 40);
  // The emulator starts empty, so the A at (1, 1) reaches it only if Invalidate made the painter
  // forget what it had sent.
  terminal.Feed(painter.Update(frame, {100, 40}));
  ExpectShows(terminal, frame, "after invalidate");
}

TEST(TerminalPainter, RandomChangesKeepTheTerminalInStep) {
  // A fixed seed, so that a failing step number comes back when the same build runs again.
  std::mt19937 random(20261223);
  TerminalPainter painter;
  TerminalFrame frame = BlankFrame(80, 30);
  testing::EmulatedTerminal terminal(80, 30);
  const char32_t glyphs[] = {U'a', U' ', U'\u2588', U'\u2800', U'\u28ff', U'\u00e9', U'\u2502'};
  for (int step = 0; step < 200; ++step) {
    // From 0 to 49 changes; with 0, at most the cursor differs from the step before.
    const int changes = static_cast<int>(random() % 50);
    for (int k = 0; k < changes; ++k) {
      TerminalCell& cell = frame.At(static_cast<int>(random() % 30) + 1, static_cast<int>(random() % 80) + 1);
      cell = {glyphs[random() % 7], static_cast<std::uint8_t>(random() % 16), static_cast<std::uint8_t>(random() % 16)};
    }
    frame.cursorVisible = random() % 2 == 0;
    // The position changes while the cursor is hidden too, so showing it again must also place it.
    frame.cursorRow = static_cast<int>(random() % 30) + 1;
    frame.cursorColumn = static_cast<int>(random() % 80) + 1;
    terminal.Feed(painter.Update(frame, {80, 30}));
    ExpectShows(terminal, frame, "step " + std::to_string(step));
    // Without this, one wrong cell could be reported again at each later step.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace kalviro::platform
