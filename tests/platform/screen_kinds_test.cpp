// What drew each pixel: every drawing marks its pixels with the drawing
// kind, text as text, clearing as ground; a mark puts back what it covered;
// the map font's glyphs are noted where they were drawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/screen.h"

namespace kalviro::platform {
namespace {

// Checks that a pixel stores a kind beside its colour, and which kind wins for each way of writing
// it. Drawing calls stamp the screen's current drawing kind, which DrawingAs swaps for one scope,
// while printing, clearing and a SetPixel with its own kind bypass it. The last test follows the
// list of map glyphs, whose entries count as showing only while the kinds beneath them still say
// so.
struct DrawCase {
  const char* what;
  std::function<void(Screen&)> draw;
  int x_px, y_px;  // a pixel it draws
};

TEST(ScreenKinds, EveryDrawingMarksItsPixelsWithTheDrawingKind) {
  // Each probe must be a pixel the call really sets. Style 0x8000 lights only the first of every
  // sixteen pixels, so the styled line from x 10 sets 10 and 26 but not 50.
  const std::vector<DrawCase> cases = {
      {"line", [](Screen& s) { s.Line(10, 10, 100, 10, 3); }, 50, 10},
      {"styled line", [](Screen& s) { s.Line(10, 20, 100, 20, 3, 0x8000); }, 10, 20},
      {"point", [](Screen& s) { s.PSet(7, 8, 5); }, 7, 8},
      {"pixel", [](Screen& s) { s.SetPixel(9, 9, 5); }, 9, 9},
      {"circle", [](Screen& s) { s.Circle(200, 200, 20, 2); }, 220, 200},
      {"box", [](Screen& s) { s.FilledBox(300, 300, 310, 310, 4); }, 305, 305},
      {"fill", [](Screen& s) { s.Circle(400, 100, 10, 2); s.Paint(400, 100, 6, 2); }, 400, 100},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
    EXPECT_EQ(screen.GetPixelKind(c.x_px, c.y_px), PixelKind::kGround);
    {
      const DrawingAs coast(screen, PixelKind::kCoast);
      c.draw(screen);
    }
    EXPECT_EQ(screen.GetPixelKind(c.x_px, c.y_px), PixelKind::kCoast);
    EXPECT_EQ(screen.DrawingKind(), PixelKind::kOther) << "the kind before comes back";
    // The same shape in the same colour again, now outside the scope: the kind must change even
    // where the colour does not.
    c.draw(screen);
    EXPECT_EQ(screen.GetPixelKind(c.x_px, c.y_px), PixelKind::kOther);
  }
}

TEST(ScreenKinds, TextIsTextAndClearingIsGround) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  screen.SetDrawingKind(PixelKind::kTrack);
  screen.Line(0, 5, 639, 5, 2);
  screen.Locate(1, 1);
  screen.Print("A");
  // The drawing kind is still kTrack while "A" is printed, yet its cell becomes text. The next
  // cell starts at x 8 and keeps the line's kind.
  EXPECT_EQ(screen.GetPixelKind(0, 5), PixelKind::kText);
  EXPECT_EQ(screen.GetPixelKind(8, 5), PixelKind::kTrack);
  screen.SetViewport(0, 0, 100, 100, true, 0);
  EXPECT_EQ(screen.GetPixelKind(50, 5), PixelKind::kGround);
  EXPECT_EQ(screen.GetPixelKind(200, 5), PixelKind::kTrack);
  // The viewport still ends at x 100, but the clear reaches x 200 as well.
  screen.ClearScreen();
  EXPECT_EQ(screen.GetPixelKind(200, 5), PixelKind::kGround);
  const std::vector<std::uint8_t>& kinds = screen.Kinds(0);
  EXPECT_TRUE(std::all_of(kinds.begin(), kinds.end(), [](std::uint8_t k) { return k == 0; }));
}

TEST(ScreenKinds, AMarkPutsBackWhatItCovered) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  screen.SetDrawingKind(PixelKind::kCoast);
  screen.SetPixel(10, 10, 3);
  const int colour = screen.GetPixel(10, 10);
  const PixelKind kind = screen.GetPixelKind(10, 10);
  // A kind passed explicitly overrides the drawing kind for this one pixel, so the restore below
  // must hand back both saved values.
  screen.SetPixel(10, 10, 15, PixelKind::kMark);
  EXPECT_EQ(screen.GetPixelKind(10, 10), PixelKind::kMark);
  screen.SetPixel(10, 10, colour, kind);
  EXPECT_EQ(screen.GetPixel(10, 10), 3);
  EXPECT_EQ(screen.GetPixelKind(10, 10), PixelKind::kCoast);
}

TEST(ScreenKinds, MapGlyphsAreNotedWhereTheyWereDrawn) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  // Noting a glyph only records it; the kLabel pixel is what makes it count as showing.
  auto drawGlyph = [&](int x, int y, char c) {
    screen.NoteMapGlyph({x, y, c, 14});
    screen.SetPixel(x + 1, y + 1, 14, PixelKind::kLabel);
  };
  drawGlyph(10, 10, 'A');
  drawGlyph(10, 10, 'B');  // in the same place: replaces it
  drawGlyph(20, 10, 'C');
  EXPECT_EQ(screen.MapGlyphs(0), (std::vector<MapGlyph>{{10, 10, 'B', 14}, {20, 10, 'C', 14}}));
  // A label moving every second: the glyphs it leaves covered go, the list stays small.
  for (int i = 0; i < 2000; ++i) {
    // All 2000 positions differ (i 399 gives 499,100 and i 400 gives 100,110), so replacement in
    // place cannot keep the list short. Only dropping covered glyphs can.
    const int x = 100 + i % 400, y = 100 + i / 400 * 10;
    drawGlyph(x, y, 'M');
    screen.SetPixel(x + 1, y + 1, 0, PixelKind::kGround);
  }
  EXPECT_LT(screen.MapGlyphs(0).size(), 300u);
  EXPECT_TRUE(MapGlyphShows(screen.Kinds(0), 640, 480, {20, 10, 'C', 14}));
  EXPECT_FALSE(MapGlyphShows(screen.Kinds(0), 640, 480, {100, 100, 'M', 14}));
  screen.ClearScreen();
  EXPECT_TRUE(screen.MapGlyphs(0).empty());
}

}  // namespace
}  // namespace kalviro::platform
