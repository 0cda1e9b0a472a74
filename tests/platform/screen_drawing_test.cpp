// Graphics primitives of the in-memory screen: exact pixels for small shapes,
// clipping, viewport and window mapping, flood fill and pixel blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace kalviro::platform {
namespace {

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

// Every pixel of the active page that is not colour 0 (within the first
// `rows` rows when given).
Pixels Lit(const Screen& screen, int rows = 1 << 30) {
  Pixels lit;
  const auto& pixels = screen.Pixels(screen.ActivePage());
  const int w = screen.Mode().widthPx;
  const std::size_t end = std::min(pixels.size(), static_cast<std::size_t>(w) * static_cast<std::size_t>(std::min(rows, screen.Mode().heightPx)));
  for (std::size_t i = 0; i < end; ++i) {
    if (pixels[i]) lit.insert({static_cast<int>(i) % w, static_cast<int>(i) / w});
  }
  return lit;
}

Screen Vga() {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  return screen;
}

// The pixels of a line by its definition: along the major axis every pixel,
// the minor coordinate rounded (halves away from the start).
Pixels ReferenceLine(int x1, int y1, int x2, int y2, std::uint16_t style = 0xFFFF) {
  Pixels out;
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int n = std::max(dx, dy);
  for (int i = 0; i <= n; ++i) {
    if (!(style & (0x8000u >> (i & 15)))) continue;
    const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
    auto along = [&](int a, int b, int d) {
      const int steps = static_cast<int>(std::floor(t * d + 0.5 + 1e-9));
      return a + (b >= a ? steps : -steps);
    };
    out.insert({along(x1, x2, dx), along(y1, y2, dy)});
  }
  return out;
}

TEST(ScreenLine, SmallLinesHitExactPixels) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;
  };
  const Case cases[] = {
      {2, 3, 2, 3, {{2, 3}}},
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {4, 1, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {5, 2, 5, 5, {{5, 2}, {5, 3}, {5, 4}, {5, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 6, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
      {1, 0, 0, 5, {{1, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}, {0, 5}}},
  };
  for (const auto& c : cases) {
    Screen screen = Vga();
    screen.Line(c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(Lit(screen), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(ScreenLine, WorldCoordinatesRoundToTheNearestPixel) {
  Screen screen = Vga();
  screen.Line(0.4, 0.6, 2.6, 0.6, 15);
  EXPECT_EQ(Lit(screen), (Pixels{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST(ScreenLine, StylePatternStartsWithBit15) {
  struct Case {
    std::uint16_t style;
    std::vector<int> xs;  // lit x of a line from 0 to 19 on row 0
  };
  const Case cases[] = {
      {0xFFFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {0xAAAA, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
      {0x5555, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
      {0x8000, {0, 16}},
      {0x0003, {14, 15}},
      {0xF0F0, {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19}},
      {0x0000, {}},
  };
  for (const auto& c : cases) {
    Screen screen = Vga();
    screen.Line(0, 0, 19, 0, 15, c.style);
    Pixels expected;
    for (const int x : c.xs) expected.insert({x, 0});
    EXPECT_EQ(Lit(screen), expected) << std::hex << c.style;
  }
}

// Clipping must give exactly the pixels of the whole line that fall inside the
// viewport, in the same pattern phase, for lines that cross it in any way.
TEST(ScreenLine, ClippingKeepsThePixelsOfTheWholeLine) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-60, 120);
  const std::uint16_t styles[] = {0xFFFF, 0xCCCC, 0x8421};
  Screen screen = Vga();
  for (int trial = 0; trial < 3000; ++trial) {
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    const std::uint16_t style = styles[trial % 3];
    screen.ClearScreen();
    screen.SetViewport(10, 20, 70, 50, true);
    screen.Line(x1, y1, x2, y2, 15, style);
    Pixels expected;
    for (const auto& [x, y] : ReferenceLine(x1, y1, x2, y2, style)) {
      if (x >= 10 && x <= 70 && y >= 20 && y <= 50) expected.insert({x, y});
    }
    ASSERT_EQ(Lit(screen, 128), expected) << x1 << "," << y1 << " - " << x2 << "," << y2 << " style " << style;
  }
}

TEST(ScreenLine, HugeAndInvalidCoordinatesAreSafe) {
  Screen screen = Vga();
  screen.Line(-1e300, 240, 1e300, 240, 15);  // a horizontal line through the screen
  EXPECT_EQ(Lit(screen).size(), 640u);
  screen.ClearScreen();
  screen.Line(std::nan(""), 0, 10, 10, 15);
  screen.Line(0, 0, INFINITY, 10, 15);
  screen.Line(1e9, 1e9, 2e9, 2e9, 15);
  screen.PSet(-1e20, 5, 15);
  screen.Circle(std::nan(""), 5, 3, 15);
  screen.FilledBox(0, 0, std::nan(""), 4, 15);
  EXPECT_TRUE(Lit(screen).empty());
  EXPECT_EQ(screen.Point(1e30, 0), -1);
}

TEST(ScreenBox, OutlineAndFilled) {
  Screen screen = Vga();
  screen.Box(3, 2, 1, 4, 15);  // corners in any order
  EXPECT_EQ(Lit(screen), (Pixels{{1, 2}, {2, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}));
  screen.ClearScreen();
  screen.FilledBox(1, 2, 3, 3, 15);
  EXPECT_EQ(Lit(screen), (Pixels{{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
  screen.ClearScreen();
  screen.SetViewport(2, 2, 5, 5, true);
  screen.FilledBox(0, 0, 100, 3, 9);
  EXPECT_EQ(Lit(screen), (Pixels{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
  EXPECT_EQ(screen.GetPixel(3, 3), 9);
}

TEST(ScreenViewport, RelativeOrScreenCoordinatesFillAndFrame) {
  Screen screen = Vga();
  screen.SetViewport(100, 50, 199, 149);
  screen.PSet(0, 0, 14);
  EXPECT_EQ(screen.GetPixel(100, 50), 14) << "relative to the viewport's corner";
  EXPECT_EQ(screen.Point(0, 0), 14);
  EXPECT_EQ(screen.Point(100, 0), -1) << "outside the viewport";
  screen.PSet(100, 0, 14);
  EXPECT_EQ(screen.GetPixel(200, 50), 0) << "clipped";

  screen.SetViewport(100, 50, 199, 149, true);
  screen.PSet(100, 50, 13);
  EXPECT_EQ(screen.GetPixel(100, 50), 13) << "screen coordinates stay absolute";
  screen.PSet(5, 5, 13);
  EXPECT_EQ(screen.GetPixel(5, 5), 0);

  screen.SetViewport(10, 10, 12, 11, true, 2, 9);
  for (int y = 9; y <= 12; ++y) {
    for (int x = 9; x <= 13; ++x) {
      const bool inside = x >= 10 && x <= 12 && y >= 10 && y <= 11;
      EXPECT_EQ(screen.GetPixel(x, y), inside ? 2 : 9) << x << "," << y;
    }
  }
  screen.ResetViewport();
  screen.PSet(639, 479, 1);
  EXPECT_EQ(screen.GetPixel(639, 479), 1);
}

TEST(ScreenViewport, FrameAtThePageEdgeIsClipped) {
  Screen screen = Vga();
  screen.SetViewport(0, 0, 639, 479, true, std::nullopt, 9);
  EXPECT_TRUE(Lit(screen).empty());
  screen.SetViewport(1, 1, 638, 398, true, std::nullopt, 9);
  EXPECT_EQ(screen.GetPixel(0, 0), 9);
  EXPECT_EQ(screen.GetPixel(639, 399), 9);
  EXPECT_EQ(screen.GetPixel(320, 200), 0);
}

TEST(ScreenWindow, MapsCornersOntoTheViewportBothWays) {
  struct Case {
    bool yDown;
    double x, y;
    PixelPoint expected;
  };
  const Case cases[] = {
      {false, -10800, 5400, {1, 1}},    {false, 10800, -5400, {638, 398}}, {false, 0, 0, {320, 200}},
      {false, -10800, -5400, {1, 398}}, {true, -10800, -5400, {1, 1}},     {true, 10800, 5400, {638, 398}},
      {true, -10800, 5400, {1, 398}},
  };
  for (const auto& c : cases) {
    Screen screen = Vga();
    screen.SetViewport(1, 1, 638, 398);
    screen.SetWindow(-10800, -5400, 10800, 5400, c.yDown);
    EXPECT_EQ(screen.WorldToPixel(c.x, c.y), c.expected) << c.yDown << " " << c.x << "," << c.y;
    // The corners may be given in either order.
    screen.SetWindow(10800, 5400, -10800, -5400, c.yDown);
    EXPECT_EQ(screen.WorldToPixel(c.x, c.y), c.expected);
  }
}

TEST(ScreenWindow, GlobeWindowDrawsInTheViewport) {
  Screen screen = Vga();
  screen.SetViewport(1, 1, 478, 478);
  screen.SetWindow(-110, 110, 110, -110);
  screen.PSet(0, 110, 12);  // top centre
  EXPECT_EQ(screen.GetPixel(240, 1), 12);
  screen.Line(-110, -110, 110, -110, 3);
  EXPECT_EQ(screen.GetPixel(1, 478), 3);
  EXPECT_EQ(screen.GetPixel(478, 478), 3);
  EXPECT_EQ(screen.GetPixel(479, 478), 0);
  // Window radius in x units becomes pixels.
  screen.ClearScreen();
  screen.Circle(0, 0, 55, 15);
  EXPECT_EQ(screen.GetPixel(240 + 119, 240), 15);
  EXPECT_EQ(screen.GetPixel(240, 240 - 119), 15);
  // An empty window is refused and the old mapping stays.
  screen.SetWindow(5, 5, 5, 9);
  EXPECT_EQ(screen.WorldToPixel(-110, 110), (PixelPoint{1, 1}));
  screen.ResetWindow();
  EXPECT_EQ(screen.WorldToPixel(0, 0), (PixelPoint{1, 1}));
}

TEST(ScreenCircle, SmallCirclesHitExactPixels) {
  struct Case {
    double radius, aspect;
    Pixels expected;  // offsets from the centre
  };
  const Case cases[] = {
      {0, 1, {{0, 0}}},
      {1, 1, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
      {2, 1, {{2, 0},  {-2, 0}, {0, 2},  {0, -2},  {1, 2},  {-1, 2},  {1, -2},  {-1, -2},
              {2, 1},  {-2, 1}, {2, -1}, {-2, -1}}},
      {3, 0, {{-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
  };
  for (const auto& c : cases) {
    Screen screen = Vga();
    screen.Circle(50, 40, c.radius, 15, 0, 0, c.aspect);
    Pixels expected;
    for (const auto& [dx, dy] : c.expected) expected.insert({50 + dx, 40 + dy});
    EXPECT_EQ(Lit(screen), expected) << "radius " << c.radius << " aspect " << c.aspect;
  }
}

// Every pixel lies on the ideal ellipse (to within the rounding of a raster)
// and the ideal ellipse is never far from a pixel.
TEST(ScreenCircle, EllipsesFollowTheirEquation) {
  struct Case {
    double radius, aspect;
  };
  const Case cases[] = {{10, 1}, {40, 1}, {40, 0.5}, {20, 2.4}, {100, 0.4375}, {7, 1.3714286}};
  for (const auto& c : cases) {
    Screen screen = Vga();
    screen.Circle(320, 240, c.radius, 15, 0, 0, c.aspect);
    const double rx = std::round(c.radius), ry = std::round(c.radius * c.aspect);
    const Pixels lit = Lit(screen);
    for (const auto& [x, y] : lit) {
      const double dx = x - 320.0, dy = y - 240.0;
      // Distance to the ellipse along the gradient, in pixels.
      const double f = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1.0;
      const double g = 2.0 * std::hypot(dx / (rx * rx), dy / (ry * ry));
      EXPECT_LE(std::fabs(f / g), 0.75) << c.radius << "/" << c.aspect << " at " << dx << "," << dy;
    }
    for (int k = 0; k < 720; ++k) {
      const double t = k * std::numbers::pi / 360.0;
      const int ix = static_cast<int>(std::lround(320 + rx * std::cos(t)));
      const int iy = static_cast<int>(std::lround(240 - ry * std::sin(t)));
      bool near = false;
      for (int ox = -1; ox <= 1 && !near; ++ox) {
        for (int oy = -1; oy <= 1 && !near; ++oy) near = lit.count({ix + ox, iy + oy}) > 0;
      }
      EXPECT_TRUE(near) << c.radius << "/" << c.aspect << " angle " << t;
    }
    // Top and bottom, left and right extremes are exactly the radii.
    EXPECT_TRUE(lit.count({320, 240 - static_cast<int>(ry)}));
    EXPECT_TRUE(lit.count({320 + static_cast<int>(rx), 240}));
  }
}

TEST(ScreenCircle, ArcsRunCounterClockwiseFromStartToEnd) {
  struct Case {
    double start, end;
    bool upperRight, upperLeft, lowerLeft, lowerRight;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {0.1, pi / 2 - 0.1, true, false, false, false},
      {pi / 2 + 0.1, pi - 0.1, false, true, false, false},
      {pi + 0.1, 3 * pi / 2 - 0.1, false, false, true, false},
      {3 * pi / 2 + 0.1, 2 * pi - 0.1, false, false, false, true},
      {3 * pi / 2 + 0.1, pi / 2 - 0.1, true, false, false, true},  // through 0
      {0, 2 * pi, true, true, true, true},
  };
  for (const auto& c : cases) {
    Screen screen = Vga();
    screen.Circle(100, 100, 30, 15, c.start, c.end);
    bool ur = false, ul = false, ll = false, lr = false;
    for (const auto& [x, y] : Lit(screen)) {
      const int dx = x - 100, dy = 100 - y;
      if (dx > 2 && dy > 2) ur = true;
      if (dx < -2 && dy > 2) ul = true;
      if (dx < -2 && dy < -2) ll = true;
      if (dx > 2 && dy < -2) lr = true;
    }
    EXPECT_EQ(ur, c.upperRight) << c.start << " " << c.end;
    EXPECT_EQ(ul, c.upperLeft) << c.start << " " << c.end;
    EXPECT_EQ(ll, c.lowerLeft) << c.start << " " << c.end;
    EXPECT_EQ(lr, c.lowerRight) << c.start << " " << c.end;
  }
}

TEST(ScreenCircle, NegativeAnglesDrawTheRadius) {
  Screen screen = Vga();
  screen.Circle(100, 100, 30, 15, -0.0001, -std::numbers::pi / 2);
  for (int x = 100; x <= 130; ++x) EXPECT_EQ(screen.GetPixel(x, 100), 15) << x;
  for (int y = 70; y <= 100; ++y) EXPECT_EQ(screen.GetPixel(100, y), 15) << y;
  EXPECT_EQ(screen.GetPixel(79, 79), 0) << "the arc is only the first quadrant";
}

TEST(ScreenCircle, HugeCirclesAreClippedWithoutWalkingTheirLength) {
  Screen screen = Vga();
  // A circle through the middle of the screen whose centre is far below it.
  screen.Circle(320, 240 + 5e7, 5e7, 15);
  const Pixels lit = Lit(screen);
  ASSERT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) EXPECT_NEAR(y, 240, 2);
  EXPECT_GE(lit.size(), 600u);
  // Wholly outside: nothing.
  screen.ClearScreen();
  screen.Circle(5000, 5000, 100, 15);
  EXPECT_TRUE(Lit(screen).empty());
}

TEST(ScreenPaint, FillsUpToTheBorderAndNoFurther) {
  Screen screen = Vga();
  screen.Box(10, 10, 30, 20, 14);
  screen.PSet(20, 15, 4);  // a speck of the fill colour inside does not stop the fill
  screen.PSet(15, 12, 2);  // nor does another colour
  screen.Paint(12, 12, 4, 14);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      const bool border = (x == 10 || x == 30) ? (y >= 10 && y <= 20) : ((y == 10 || y == 20) && x >= 10 && x <= 30);
      const bool inside = x > 10 && x < 30 && y > 10 && y < 20;
      EXPECT_EQ(screen.GetPixel(x, y), border ? 14 : inside ? 4 : 0) << x << "," << y;
    }
  }
}

TEST(ScreenPaint, RasterCircleHoldsTheFill) {
  // The diagonal steps of a circle outline leave no four-connected gap.
  Screen screen = Vga();
  screen.Circle(200, 200, 37, 12, 0, 0, 0.6);
  screen.Paint(200, 200, 5, 12);
  EXPECT_EQ(screen.GetPixel(200, 200), 5);
  EXPECT_EQ(screen.GetPixel(0, 0), 0);
  EXPECT_EQ(screen.GetPixel(200, 150), 0);
  EXPECT_EQ(screen.GetPixel(250, 200), 0);
}

// A fill leaves nothing behind that could stop the next one: the same area
// filled again, in the same viewport, takes the new colour.
TEST(ScreenPaint, EveryFillStartsAfresh) {
  Screen screen = Vga();
  screen.Box(10, 10, 30, 20, 14);
  screen.Paint(12, 12, 4, 14);
  screen.Paint(20, 15, 5, 14);
  EXPECT_EQ(screen.GetPixel(12, 12), 5);
  EXPECT_EQ(screen.GetPixel(29, 19), 5);
  // And after a change of viewport.
  screen.SetViewport(0, 0, 99, 99, true);
  screen.Paint(20, 15, 6, 14);
  EXPECT_EQ(screen.GetPixel(11, 11), 6);
}

TEST(ScreenPaint, GapsLeakAndTheViewportBounds) {
  Screen screen = Vga();
  screen.SetViewport(0, 0, 99, 99, true);
  screen.Box(10, 10, 30, 20, 14);
  screen.PSet(30, 15, 0);  // a gap in the right side
  screen.Paint(12, 12, 4, 14);
  EXPECT_EQ(screen.GetPixel(60, 60), 4);
  EXPECT_EQ(screen.GetPixel(99, 99), 4);
  EXPECT_EQ(screen.GetPixel(100, 100), 0) << "stops at the viewport";
  // Starting on the border colour or outside the viewport paints nothing.
  screen.ClearScreen();
  screen.Box(10, 10, 30, 20, 14);
  const auto before = screen.Pixels(0);
  screen.Paint(10, 10, 4, 14);
  screen.Paint(200, 200, 4, 14);
  EXPECT_EQ(screen.Pixels(0), before);
}

TEST(ScreenTwoColour, EveryNonZeroColourIsStoredAsOne) {
  for (const auto mode : {GraphicsMode::Cga640x200, GraphicsMode::Hercules720x348}) {
    Screen screen;
    screen.SetGraphicsMode(mode);
    screen.PSet(1, 1, 9);
    screen.Line(0, 5, 10, 5, 4);
    screen.SetPixel(2, 2, 31);
    screen.Circle(50, 50, 5, 2);
    screen.Paint(50, 50, 6, 3);  // border 3 is 1: the circle holds the fill
    EXPECT_EQ(screen.GetPixel(1, 1), 1);
    EXPECT_EQ(screen.GetPixel(10, 5), 1);
    EXPECT_EQ(screen.GetPixel(2, 2), 1);
    EXPECT_EQ(screen.GetPixel(50, 50), 1);
    EXPECT_EQ(screen.GetPixel(70, 70), 0);
    for (const auto p : screen.Pixels(0)) ASSERT_LE(p, 1);
  }
}

TEST(ScreenBlocks, SaveAndRestoreWhatAMarkCovers) {
  Screen screen = Vga();
  screen.Line(0, 0, 479, 479, 3);
  const auto before = screen.Pixels(0);
  const PixelBlock saved = screen.GetBlock(98, 98, 102, 102);
  EXPECT_EQ(saved.width_px, 5);
  EXPECT_EQ(saved.height_px, 5);
  EXPECT_EQ(saved.pixels[2 * 5 + 2], 3);
  screen.FilledBox(98, 98, 102, 102, 15);
  screen.PutBlock(saved);
  EXPECT_EQ(screen.Pixels(0), before);
  // Blocks at the page edge are cut to the page.
  const PixelBlock corner = screen.GetBlock(637, 477, 645, 490);
  EXPECT_EQ(corner.x_px, 637);
  EXPECT_EQ(corner.width_px, 3);
  EXPECT_EQ(corner.height_px, 3);
  const PixelBlock outside = screen.GetBlock(700, 10, 710, 20);
  EXPECT_EQ(outside.width_px, 0);
  screen.PutBlock(outside);
  // A block whose pixels do not match its size is refused.
  PixelBlock bad = saved;
  bad.pixels.resize(3);
  screen.PutBlock(bad);
  EXPECT_EQ(screen.Pixels(0), before);
  // Physical access is not clipped by the viewport, only by the page.
  screen.SetViewport(10, 10, 20, 20);
  screen.SetPixel(300, 300, 7);
  EXPECT_EQ(screen.GetPixel(300, 300), 7);
  EXPECT_EQ(screen.GetPixel(640, 0), -1);
  screen.SetPixel(-1, 0, 7);
}

TEST(ScreenTextMode, GraphicsCallsAreIgnored) {
  Screen screen;
  screen.Line(0, 0, 10, 10, 15);
  screen.Paint(1, 1, 3, 4);
  screen.SetViewport(0, 0, 10, 10, false, 3, 4);
  EXPECT_EQ(screen.Point(0, 0), -1);
  EXPECT_EQ(screen.GetPixel(0, 0), -1);
  EXPECT_EQ(screen.GetBlock(0, 0, 3, 3).width_px, 0);
}

}  // namespace
}  // namespace kalviro::platform
