// Modes, pages and text output of the in-memory screen, in text and graphics modes.

#include <gtest/gtest.h>

#include <string>

#include "platform/fonts.h"
#include "platform/screen.h"

namespace kalviro::platform {
namespace {

// One Screen goes through all four cases, so each switch has to replace the whole geometry of the
// mode before it. The 80 columns come from width over cell width: 640 / 8 and 720 / 9. Rows are
// height over cell height, except for Hercules, where 25 rows of 14 need 350 pixel rows and only
// 348 exist, so the bottom text row is cut off by two.
TEST(ScreenModes, GraphicsModesHaveTheirGeometry) {
  struct Case {
    GraphicsMode mode;
    int width, height, cellWidth, cellHeight, rows, pages;
    bool twoColour;
  };
  const Case cases[] = {
      {GraphicsMode::Cga640x200, 640, 200, 8, 8, 25, 1, true},
      {GraphicsMode::Hercules720x348, 720, 348, 9, 14, 25, 1, true},
      {GraphicsMode::Ega640x350, 640, 350, 8, 14, 25, 2, false},
      {GraphicsMode::Vga640x480, 640, 480, 8, 16, 30, 1, false},
  };
  Screen screen;
  for (const auto& c : cases) {
    ASSERT_TRUE(screen.SetGraphicsMode(c.mode));
    const ModeInfo& m = screen.Mode();
    EXPECT_TRUE(m.graphics);
    EXPECT_EQ(m.mode, static_cast<int>(c.mode));
    EXPECT_EQ(m.widthPx, c.width);
    EXPECT_EQ(m.heightPx, c.height);
    EXPECT_EQ(m.cellWidthPx, c.cellWidth);
    EXPECT_EQ(m.cellHeightPx, c.cellHeight);
    EXPECT_EQ(m.columns, 80);
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.pages, c.pages);
    EXPECT_EQ(m.twoColour, c.twoColour);
    // A page is a flat array with one element per pixel, so Ega640x350 has 640 * 350 = 224000
    // elements on page 0 and as many on page 1.
    for (int p = 0; p < c.pages; ++p) EXPECT_EQ(screen.Pixels(p).size(), static_cast<std::size_t>(c.width * c.height));
  }
  EXPECT_FALSE(screen.SetGraphicsMode(static_cast<GraphicsMode>(7)));
  // The last case left the screen in Vga640x480, whose number is 12, and the refused switch must
  // leave it there.
  EXPECT_EQ(screen.Mode().mode, 12) << "an unknown mode changes nothing";
}

TEST(ScreenModes, TextRowsOfferedPerMode) {
  struct Case {
    GraphicsMode mode;
    int rows;
    bool offered;
    int cellHeight;
  };
  // The cell height is the one expected after the call. An accepted row count picks a new one,
  // such as 43 rows of 8 (344 of 350 pixel rows used) or 60 rows of 8 in 480. A refused count
  // keeps the mode's own height.
  const Case cases[] = {
      {GraphicsMode::Ega640x350, 43, true, 8},   {GraphicsMode::Ega640x350, 25, true, 14},
      {GraphicsMode::Ega640x350, 60, false, 14}, {GraphicsMode::Vga640x480, 60, true, 8},
      {GraphicsMode::Vga640x480, 30, true, 16},  {GraphicsMode::Vga640x480, 43, false, 16},
      {GraphicsMode::Cga640x200, 43, false, 8},  {GraphicsMode::Hercules720x348, 43, false, 14},
  };
  for (const auto& c : cases) {
    // A new Screen for each case makes rowsBefore the mode's default row count, not what an
    // earlier case selected.
    Screen screen;
    screen.SetGraphicsMode(c.mode);
    const int rowsBefore = screen.Mode().rows;
    EXPECT_EQ(screen.SetTextRows(c.rows), c.offered) << static_cast<int>(c.mode) << " " << c.rows;
    EXPECT_EQ(screen.Mode().rows, c.offered ? c.rows : rowsBefore);
    EXPECT_EQ(screen.Mode().cellHeightPx, c.cellHeight);
  }
  Screen text;
  EXPECT_FALSE(text.SetTextRows(43)) << "text modes choose their rows with SetTextMode";
}

TEST(ScreenModes, TextModesAndTheirCellHeights) {
  struct Case {
    int asked, rows, cellHeight;
  };
  // Heights go with the row count: 16 for 25 and 30 rows, 8 from 43 rows up. Counts that are not
  // offered, here 24 and 0, fall back to 25 rows instead of being refused.
  const Case cases[] = {{25, 25, 16}, {30, 30, 16}, {43, 43, 8}, {50, 50, 8}, {60, 60, 8}, {24, 25, 16}, {0, 25, 16}};
  Screen screen;
  for (const auto& c : cases) {
    screen.SetTextMode(c.asked);
    EXPECT_FALSE(screen.Mode().graphics);
    EXPECT_EQ(screen.Mode().rows, c.rows) << c.asked;
    EXPECT_EQ(screen.Mode().cellHeightPx, c.cellHeight) << c.asked;
    // Text modes keep no pixels, so code that indexes Pixels must check Mode().graphics first.
    EXPECT_TRUE(screen.Pixels(0).empty());
    EXPECT_EQ(screen.TextLines().size(), static_cast<std::size_t>(c.rows));
  }
}

TEST(ScreenText, PrintWrapsAndTextLinesDropTrailingBlanks) {
  Screen screen;
  screen.SetTextColour(14);
  screen.SetTextBackground(1);
  // Three characters fit in columns 78 to 80 and the other two wrap to columns 1 and 2 of row 4,
  // which leaves the cursor in column 3.
  screen.Locate(3, 78);
  screen.Print("abcde");
  EXPECT_EQ(screen.Cell(3, 78), (TextCell{'a', 14, 1}));
  EXPECT_EQ(screen.Cell(3, 80).character, 'c');
  EXPECT_EQ(screen.Cell(4, 1).character, 'd');
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 3);
  // Rows count from 1 but the lines from 0, so lines[2] is row 3. Leading blanks are kept, here 77
  // of them, and only trailing ones are dropped.
  const auto lines = screen.TextLines();
  EXPECT_EQ(lines[2], std::string(77, ' ') + "abc");
  EXPECT_EQ(lines[3], "de");
  EXPECT_EQ(lines[0], "");
}

TEST(ScreenText, FullWidthLineThenNewLineAdvancesOnce) {
  Screen screen;
  screen.Locate(5, 1);
  screen.Print(std::string(80, '-'));
  // After the 80th character the cursor waits in column 80, and the wrap happens only when another
  // character arrives. Wrapping at once would make the following NewLine skip a row, and "next"
  // would land in row 7 instead of row 6.
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.NewLine();
  screen.Print("next");
  EXPECT_EQ(screen.TextLines()[5], "next");
  screen.Locate(7, 1);
  // The 81st character triggers the waiting wrap: it goes to row 8, column 1, and the cursor
  // stands after it in column 2.
  screen.Print(std::string(81, '='));
  EXPECT_EQ(screen.TextLines()[7], "=");
  EXPECT_EQ(screen.CursorRow(), 8);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ScreenText, TextLinesAreUtf8OfCodePage437) {
  Screen screen;
  screen.Locate(1, 1);
  // Each byte fills one cell, nine in all, while the UTF-8 line takes 18 bytes. The length of a
  // line from TextLines is therefore not its number of columns.
  screen.Print("\xDA\xC4\xBF 45\xF8 \x01");
  EXPECT_EQ(screen.TextLines()[0], "┌─┐ 45° ☺");
}

TEST(ScreenText, OutOfRangePositionsAreClamped) {
  Screen screen;
  // Row and column are clamped independently, each to its nearest edge: (0, 99) becomes (1, 80)
  // and (99, -3) becomes (25, 1).
  screen.Locate(0, 99);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.Locate(99, -3);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Cell(-5, 200), screen.Cell(1, 80));
}

TEST(ScreenText, ScrollsOnlyWhenPrintingRunsPastTheLastRow) {
  // Both kinds of mode must scroll alike, although their last rows differ: 30 in Vga640x480 and 25
  // in the default text mode.
  for (const bool graphics : {false, true}) {
    SCOPED_TRACE(graphics ? "graphics" : "text");
    Screen screen;
    if (graphics) screen.SetGraphicsMode(GraphicsMode::Vga640x480);
    const int rows = screen.Mode().rows;
    screen.Locate(1, 1);
    screen.Print("top");
    screen.Locate(rows, 1);
    screen.Print(std::string(80, 'x'));  // fills the last row exactly
    EXPECT_EQ(screen.TextLines()[0], "top") << "a full last row does not scroll by itself";
    EXPECT_EQ(screen.CursorRow(), rows);
    // The wrap left waiting by the full row is carried out now. There is no row below, so
    // everything moves up one: "top" is lost, the x row becomes index rows - 2, and "y" starts the
    // emptied last row.
    screen.Print("y");
    EXPECT_EQ(screen.TextLines()[0], "");
    EXPECT_EQ(screen.TextLines()[static_cast<std::size_t>(rows - 2)], std::string(80, 'x'));
    EXPECT_EQ(screen.TextLines()[static_cast<std::size_t>(rows - 1)], "y");
    // Unlike a full row, NewLine on the last row scrolls at once, without waiting for another
    // character.
    screen.NewLine();
    EXPECT_EQ(screen.TextLines()[static_cast<std::size_t>(rows - 2)], "y");
    EXPECT_EQ(screen.TextLines()[static_cast<std::size_t>(rows - 1)], "");
    EXPECT_EQ(screen.CursorRow(), rows);
    EXPECT_EQ(screen.CursorColumn(), 1);
  }
}

TEST(ScreenText, ClearScreenBlanksAndHomesTheCursor) {
  Screen screen;
  screen.SetTextBackground(4);
  screen.Locate(10, 10);
  screen.Print("hello");
  screen.ClearScreen();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Cell(10, 10).character, ' ');
  EXPECT_EQ(screen.Cell(10, 10).background, 4) << "text-mode clear fills with the background colour";
}

// The pixels a cell should show for a character, compared with the screen.
void ExpectGlyphAt(const Screen& screen, int row, int column, std::uint8_t character, int fg, int bg) {
  const ModeInfo& m = screen.Mode();
  // The cell height chooses the font, and each glyph row is one byte whose highest bit is the
  // leftmost pixel.
  const auto glyph = Glyph(m.cellHeightPx, character);
  const auto& pixels = screen.Pixels(screen.VisualPage());
  for (int r = 0; r < m.cellHeightPx; ++r) {
    const int y = (row - 1) * m.cellHeightPx + r;
    // In Hercules row 25 starts at pixel row 336, so glyph rows 12 and 13 would fall on 348 and
    // 349, below the screen. Without this stop the index would run past the page.
    if (y >= m.heightPx) break;
    // Only the eight columns the glyph describes are compared. The ninth column of a Hercules cell
    // follows a rule of its own, tested separately.
    for (int c = 0; c < 8; ++c) {
      const int x = (column - 1) * m.cellWidthPx + c;
      const int expected = (glyph[static_cast<std::size_t>(r)] & (0x80 >> c)) ? fg : bg;
      // The fatal check leaves the helper at the first wrong pixel, so a misplaced glyph gives one
      // message and not up to 128.
      ASSERT_EQ(pixels[static_cast<std::size_t>(y * m.widthPx + x)], expected) << "pixel " << x << "," << y;
    }
  }
}

TEST(ScreenGraphicsText, PrintDrawsTheGlyphOfTheCellHeight) {
  struct Case {
    GraphicsMode mode;
    int rows, fg, bg, storedFg, storedBg;
  };
  // Colours are stored as given in the colour modes, but a two-colour mode stores a non-zero
  // colour as 1, so 5 and 9 both come back as 1.
  const Case cases[] = {
      {GraphicsMode::Vga640x480, 30, 14, 1, 14, 1},  {GraphicsMode::Vga640x480, 60, 10, 0, 10, 0},
      {GraphicsMode::Ega640x350, 25, 13, 0, 13, 0},  {GraphicsMode::Ega640x350, 43, 12, 2, 12, 2},
      {GraphicsMode::Cga640x200, 25, 5, 0, 1, 0},    {GraphicsMode::Hercules720x348, 25, 9, 0, 1, 0},
  };
  for (const auto& c : cases) {
    // The trace packs mode and rows into one number: 1260 is mode 12 with 60 rows.
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.rows);
    Screen screen;
    screen.SetGraphicsMode(c.mode);
    screen.SetTextRows(c.rows);
    screen.SetTextColour(c.fg);
    screen.SetTextBackground(c.bg);
    // The two characters end in the bottom right corner. Filling that cell must not scroll, or
    // both glyphs would be found one row higher.
    screen.Locate(c.rows, 79);
    screen.Print("Ag");
    ExpectGlyphAt(screen, c.rows, 79, 'A', c.storedFg, c.storedBg);
    ExpectGlyphAt(screen, c.rows, 80, 'g', c.storedFg, c.storedBg);
    EXPECT_EQ(screen.Cell(c.rows, 79).character, 'A');
    EXPECT_EQ(screen.TextLines().back(), std::string(78, ' ') + "Ag");
  }
}

TEST(ScreenGraphicsText, HerculesLineCharactersFillTheNinthColumn) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Hercules720x348);
  screen.Locate(2, 1);
  screen.Print("\xC4-");  // box-drawing horizontal, then a hyphen
  const int lineRow = 14 + 7;  // the stroke of the 8x14 horizontal line character
  // This makes sure that glyph row 7 really is a full stroke; otherwise the pixel checks below
  // would look at the wrong line.
  ASSERT_EQ(Glyph(14, 0xC4)[7], 0xFF);
  // Cells are nine pixels wide, so the first covers x 0 to 8 and the second 9 to 17. Their ninth
  // columns are therefore 8 and 17.
  EXPECT_EQ(screen.GetPixel(8, lineRow), 1) << "ninth column continues the line";
  EXPECT_EQ(screen.GetPixel(17, 14 + 7), 0) << "an ordinary character leaves it blank";
  EXPECT_EQ(screen.Cell(2, 1).character, 0xC4);
}

TEST(ScreenGraphicsText, CellIsBlankOnceGraphicsChangeItsPixels) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  screen.SetTextColour(15);
  screen.Locate(5, 10);
  screen.Print("ABC");
  ASSERT_EQ(screen.Cell(5, 11).character, 'B');
  // One pixel inside the cell of B (columns 80..87, rows 64..79).
  screen.SetPixel(83, 70, 4);
  // The whole cell returns to its default, colours included, while the neighbours on both sides
  // keep their characters.
  EXPECT_EQ(screen.Cell(5, 11), TextCell{});
  EXPECT_EQ(screen.Cell(5, 10).character, 'A');
  EXPECT_EQ(screen.Cell(5, 12).character, 'C');
  EXPECT_EQ(screen.TextLines()[4], std::string(9, ' ') + "A C");
  // Printing again restores it.
  screen.Locate(5, 11);
  screen.Print("B");
  EXPECT_EQ(screen.Cell(5, 11).character, 'B');
  // Writing the colour a pixel already has changes nothing visible.
  screen.SetPixel(80, 64, screen.GetPixel(80, 64));
  // Pixel (80, 64) is the top left corner of the cell. What makes a cell forget its character is a
  // changed pixel value, not the write itself.
  EXPECT_EQ(screen.Cell(5, 11).character, 'B');
}

TEST(ScreenGraphicsText, TextInItsBackgroundColourIsNotThere) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Ega640x350);
  screen.SetTextColour(0);
  screen.Locate(1, 1);
  screen.Print("hidden");
  EXPECT_EQ(screen.TextLines()[0], "");
  // In two-colour modes every non-zero colour is the same.
  screen.SetGraphicsMode(GraphicsMode::Cga640x200);
  // Colours 3 and 9 are both stored as 1, so the text has no pixel that differs from its
  // background and reads as blank.
  screen.SetTextColour(3);
  screen.SetTextBackground(9);
  screen.Print("hidden");
  EXPECT_EQ(screen.TextLines()[0], "");
}

TEST(ScreenGraphicsText, ScrollMovesPixelsWithTheirText) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Ega640x350);
  screen.Locate(2, 1);
  screen.Print("K");
  // The scroll moves everything up by one cell, 14 pixel rows. The line from 30 to 40 ends up at
  // 16 to 26, so row 40 then shows what was at 54, which is blank.
  screen.Line(300, 30, 300, 40, 12);  // graphics in row 3 (pixel rows 28..41)
  screen.Locate(25, 1);
  screen.NewLine();
  EXPECT_EQ(screen.Cell(1, 1).character, 'K');
  ExpectGlyphAt(screen, 1, 1, 'K', 7, 0);
  EXPECT_EQ(screen.GetPixel(300, 30 - 14), 12);
  EXPECT_EQ(screen.GetPixel(300, 40), 0);
  EXPECT_EQ(screen.Cell(2, 1).character, ' ');
}

TEST(ScreenPages, DrawingGoesToTheActivePageAndCellReadsTheVisualOne) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Ega640x350);
  screen.SetActivePage(1);
  EXPECT_EQ(screen.ActivePage(), 1);
  EXPECT_EQ(screen.VisualPage(), 0);
  screen.Locate(1, 1);
  screen.Print("P1");
  screen.PSet(10, 100, 9);
  // A pixel's index is y * width + x, here row 100 of a page 640 wide.
  EXPECT_EQ(screen.Pixels(1)[100 * 640 + 10], 9);
  EXPECT_EQ(screen.Pixels(0)[100 * 640 + 10], 0);
  EXPECT_EQ(screen.TextLines()[0], "") << "page 1 is not shown yet";
  const auto before = screen.Revision();
  screen.SetVisualPage(1);
  // Showing another page changes the visible picture without drawing anything, so it must raise
  // the revision too.
  EXPECT_GT(screen.Revision(), before);
  EXPECT_EQ(screen.TextLines()[0], "P1");
  // Clearing clears only the active page.
  screen.SetActivePage(0);
  screen.ClearScreen();
  EXPECT_EQ(screen.Pixels(1)[100 * 640 + 10], 9);
  // Pages that do not exist are ignored.
  screen.SetActivePage(2);
  screen.SetVisualPage(-1);
  EXPECT_EQ(screen.ActivePage(), 0);
  EXPECT_EQ(screen.VisualPage(), 1);
  // This mode has a single page, so the visual page falls back from 1 to 0, and asking for page 1
  // afterwards is ignored.
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  EXPECT_EQ(screen.VisualPage(), 0);
  screen.SetActivePage(1);
  EXPECT_EQ(screen.ActivePage(), 0);
}

TEST(ScreenRevision, GrowsOnEveryVisibleChange) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  // The operations share one screen and run in this order, so each starts from what the previous
  // ones left. PSet, for example, follows ClearScreen and so really changes its pixel. Setting the
  // mode already in force still counts as a change.
  const std::pair<const char*, void (*)(Screen&)> operations[] = {
      {"Print", [](Screen& s) { s.Print("x"); }},
      {"NewLine", [](Screen& s) { s.NewLine(); }},
      {"Locate", [](Screen& s) { s.Locate(3, 3); }},
      {"Cursor", [](Screen& s) { s.SetCursorVisible(!s.CursorVisible()); }},
      {"ClearScreen", [](Screen& s) { s.ClearScreen(); }},
      {"PSet", [](Screen& s) { s.PSet(5, 5, 3); }},
      {"SetPixel", [](Screen& s) { s.SetPixel(6, 5, 3); }},
      {"Line", [](Screen& s) { s.Line(0, 0, 50, 50, 2); }},
      {"Box", [](Screen& s) { s.Box(0, 0, 50, 50, 2); }},
      {"FilledBox", [](Screen& s) { s.FilledBox(0, 0, 50, 50, 2); }},
      {"Circle", [](Screen& s) { s.Circle(100, 100, 20, 2); }},
      {"Paint", [](Screen& s) { s.Paint(300, 300, 5, 15); }},
      {"Viewport fill", [](Screen& s) { s.SetViewport(10, 10, 20, 20, false, 4); }},
      {"PutBlock", [](Screen& s) { s.PutBlock(s.GetBlock(0, 0, 3, 3)); }},
      {"Mode", [](Screen& s) { s.SetGraphicsMode(GraphicsMode::Vga640x480); }},
      {"Rows", [](Screen& s) { s.SetTextRows(60); }},
  };
  for (const auto& [name, operation] : operations) {
    const auto before = screen.Revision();
    operation(screen);
    EXPECT_GT(screen.Revision(), before) << name;
  }
}

}  // namespace
}  // namespace kalviro::platform
