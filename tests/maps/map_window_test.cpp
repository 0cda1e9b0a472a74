#include "maps/map_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "maps/map_test_support.h"

namespace kalviro::maps {
namespace {

struct WindowCase {
  int mode;
  bool pacific;
  int centreX, centreY, halfHeight;
  MapWindow expected;
};

TEST(MapWindowFor, FixedAndCentredWindows) {
  const WindowCase cases[] = {
      {0, false, 0, 0, 0, {-10800, 10800, -5100, 5100}},
      {0, true, 0, 0, 0, {0, 21600, -5100, 5100}},
      {1, true, 0, 0, 0, {10800, 21600, -300, 5100}},
      {3, true, 0, 0, 0, {10800, 21600, -5100, 300}},
      {5, false, 0, 0, 0, {-5400, 5400, -2700, 2700}},
      {9, false, 0, 0, 0, {0, 10800, -5100, 300}},
      {10, true, 0, 0, 0, {5400, 16200, -300, 5100}},
      {12, true, 0, 0, 0, {5400, 16200, -5100, 300}},
      // Zoom, location and tracking maps: twice as wide as high around the centre.
      {100, false, 600, -1200, 1125, {-1650, 2850, -2325, -75}},
      {200, true, 15000, 2400, 450, {14100, 15900, 1950, 2850}},
      // Centred at 80N the window keeps its height and touches the pole.
      {100, false, 0, 4800, 1125, {-2250, 2250, 5400 - 2250, 5400}},
      {300, true, 12000, -5000, 675, {10650, 13350, -5400, 1350 - 5400}},
      // Exactly at the pole's edge nothing moves.
      {100, false, 0, 4275, 1125, {-2250, 2250, 3150, 5400}},
      // The x range is never wrapped, even past the seam.
      {100, true, 20000, 0, 2700, {14600, 25400, -2700, 2700}},
  };
  for (const WindowCase& c : cases) {
    EXPECT_EQ(MapWindowFor(common::MapModeFromCode(c.mode), c.pacific, c.centreX, c.centreY, c.halfHeight), c.expected)
        << "mode " << c.mode << " centre " << c.centreX << "," << c.centreY << " h " << c.halfHeight;
  }
}

TEST(SelectMapWindow, SetsWindowFrameAndNormalisesUnknownCodes) {
  testing::MapProgram t;
  core::Program& p = t.program;
  for (int unknown : {13, 50, 99, 150, 400, -3}) {
    p.settings.mapMode = common::MapModeFromCode(unknown);
    p.maps.window = {1, 2, 3, 4};
    SelectMapWindow(p);
    EXPECT_EQ(common::MapModeCode(p.settings.mapMode), 0) << unknown;
    EXPECT_EQ(p.maps.window, (MapWindow{-10800, 10800, -5100, 5100})) << unknown;
  }
  // The frame in light blue just outside the viewport (1, 1)-(638, 398).
  EXPECT_EQ(t.Pixel(0, 200), 9);
  EXPECT_EQ(t.Pixel(639, 200), 9);
  EXPECT_EQ(t.Pixel(320, 0), 9);
  EXPECT_EQ(t.Pixel(320, 399), 9);
  EXPECT_EQ(t.Pixel(320, 400), 0);
  // Map units go through the window: the centre of the world map.
  EXPECT_EQ(t.screen().WorldToPixel(0, 0), (platform::PixelPoint{320, 200}));

  // Orthographic modes leave everything alone.
  p.settings.mapMode = common::MapModeFromCode(500);
  p.maps.window = {1, 2, 3, 4};
  SelectMapWindow(p);
  EXPECT_EQ(common::MapModeCode(p.settings.mapMode), 500);
  EXPECT_EQ(p.maps.window, (MapWindow{1, 2, 3, 4}));
}

TEST(SelectMapWindow, DamagedZoomHalfHeightGivesTheWorldWindow) {
  testing::MapProgram t;
  t.program.settings.mapMode = common::MapModeFromCode(100);
  t.program.settings.zoomHalfHeight = 0;
  SelectMapWindow(t.program);
  EXPECT_EQ(t.program.maps.window, (MapWindow{-10800, 10800, -5100, 5100}));
}

TEST(LeaveMapWindow, BackToWholeScreenPixels) {
  testing::MapProgram t;
  SelectMapWindow(t.program);
  LeaveMapWindow(t.program);
  EXPECT_EQ(t.screen().WorldToPixel(100, 50), (platform::PixelPoint{100, 50}));
  t.screen().PSet(5, 399, 14);  // H + 1 is still inside
  t.screen().PSet(5, 400, 14);  // the panel area is not
  EXPECT_EQ(t.Pixel(5, 399), 14);
  EXPECT_EQ(t.Pixel(5, 400), 0);
}

TEST(Nearest, HalvesGoToTheEvenNeighbour) {
  const double in[] = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.4999, 2.5001, -2.5001, 7.0};
  const long long out[] = {0, 2, 2, 0, -2, -2, 2, 3, -3, 7};
  for (std::size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(Nearest(in[i]), out[i]) << in[i];
}

struct PixelCase {
  MapWindow window;
  bool pacific;
  int bottomRow;
  double lat, lon;
  int px, py;
};

TEST(MapToPixel, WindowsAdaptersAndThePacificAdjustment) {
  const MapWindow atlantic{-10800, 10800, -5100, 5100};
  const MapWindow pacific{0, 21600, -5100, 5100};
  const MapWindow quadrant1{10800, 21600, -300, 5100};
  const MapWindow zoomAtPole{-2250, 2250, 3150, 5400};
  const PixelCase cases[] = {
      // VGA (H 398): the centre, the corners and the edges.
      {atlantic, false, 398, 0, 0, 320, 200},
      {atlantic, false, 398, 85, -180, 1, 1},
      {atlantic, false, 398, -85, 180, 639, 399},
      // 1 + 638 x 5400 / 21600 = 160.5 and 479.5: halves to even.
      {pacific, true, 398, 0, 90, 160, 200},
      {pacific, true, 398, 0, -90, 480, 200},
      // Without the Pacific flag a western longitude falls off the left.
      {pacific, false, 398, 0, -90, -158, 200},
      {quadrant1, true, 398, -5, -180, 1, 399},
      {quadrant1, true, 398, 85, -90, 320, 1},
      // EGA and CGA heights.
      {atlantic, false, 278, 0, 0, 320, 140},
      {atlantic, false, 158, 42.5, 0, 320, 40},
      // The zoom window touching the pole: 90N is the top row.
      {zoomAtPole, false, 398, 90, 0, 320, 1},
      {zoomAtPole, false, 398, 52.5, 37.5, 639, 399},
  };
  for (const PixelCase& c : cases) {
    EXPECT_EQ(MapToPixel(c.window, c.pacific, c.bottomRow, c.lat, c.lon), (platform::PixelPoint{c.px, c.py}))
        << "lat " << c.lat << " lon " << c.lon << " H " << c.bottomRow;
  }
}

TEST(MapToPixel, BrokenNumbersLandFarOffTheScreen) {
  const MapWindow atlantic{-10800, 10800, -5100, 5100};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [lat, lon] : {std::pair{nan, 0.0}, std::pair{0.0, nan}, std::pair{inf, -inf}, std::pair{1e300, 1e300}}) {
    const platform::PixelPoint p = MapToPixel(atlantic, false, 398, lat, lon);
    EXPECT_TRUE(p.x_px < 0 || p.x_px > 639 || p.y_px < 0 || p.y_px > 479) << lat << " " << lon;
  }
}

TEST(MapToPixel, ProgramFormUsesTheSelectedWindowAndGeometry) {
  testing::MapProgram t(common::Adapter::kEga);
  t.program.settings.mapMode = common::MapModeFromCode(8);
  SelectMapWindow(t.program);
  // Quadrant 8: 0..180E, 45S..45N, on EGA (H 278).
  EXPECT_EQ(MapToPixel(t.program, 0, 90), (platform::PixelPoint{320, 140}));
  EXPECT_EQ(MapToPixel(t.program, 45, 0), (platform::PixelPoint{1, 1}));
}

}  // namespace
}  // namespace kalviro::maps
