#include "maps/visibility_circles.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/globe_screen.h"
#include "maps/globe_test_support.h"
#include "maps/map_test_support.h"
#include "maps/map_window.h"
#include "maps/satellite_icon.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;

constexpr int kWhite = 15;
constexpr int kGrey = 7;
constexpr int kVgaBottom_px = 399;  // last row of the VGA map area (H + 1)

// Every pixel of the map area gets a colour of its own pattern, so a pixel
// written back wrongly cannot go unnoticed.
void PaintPattern(MapProgram& t) {
  for (int y = 0; y <= kVgaBottom_px; ++y)
    for (int x = 0; x < 640; ++x) t.screen().SetPixel(x, y, (x * 7 + y * 3) % 15);
}

std::vector<std::uint8_t> PageCopy(MapProgram& t) { return t.screen().Pixels(0); }

// Columns of the map area that hold a pixel of the colour in the rows given.
std::vector<bool> ColumnsWith(MapProgram& t, int colour, int y1 = 1, int y2 = 398) {
  std::vector<bool> columns(640, false);
  for (int x = 0; x < 640; ++x)
    for (int y = y1; y <= y2 && !columns[static_cast<std::size_t>(x)]; ++y)
      columns[static_cast<std::size_t>(x)] = t.Pixel(x, y) == colour;
  return columns;
}

TEST(DrawCircleRectangular, ACircleAcrossTheDateLineIsCutAtBothEdges) {
  MapProgram t;
  SelectMapWindow(t.program);
  DrawCircleRectangular(t.program, 0.0, 178.0, 10.0, common::ColourRole::kLightGrey);
  const std::vector<bool> columns = ColumnsWith(t, kGrey);
  // A piece from 168 E (column 618) towards the right edge and one from the
  // left edge to 172 W (column 15); the segment that would jump the seam is
  // left out, so each piece may stop a step short of its edge.
  for (int x = 620; x <= 630; ++x) EXPECT_TRUE(columns[static_cast<std::size_t>(x)]) << x;
  for (int x = 8; x <= 14; ++x) EXPECT_TRUE(columns[static_cast<std::size_t>(x)]) << x;
  // Nothing joins them across the map.
  for (int x = 40; x < 590; ++x) EXPECT_FALSE(columns[static_cast<std::size_t>(x)]) << x;
}

TEST(DrawCircleRectangular, ACircleRoundThePoleClosesAcrossTheMapWithoutALineDown) {
  for (bool pacific : {false, true}) {
    MapProgram t;
    t.program.display.pacificCentred = pacific;
    SelectMapWindow(t.program);
    // Round the north pole: 60 N and 40 degrees reach 20 N below the centre
    // and 80 N on the far side of the pole.
    DrawCircleRectangular(t.program, 60.0, 0.0, 40.0, common::ColourRole::kLightGrey);
    const std::vector<bool> columns = ColumnsWith(t, kGrey);
    // Whole but for the step that would jump the seam, beside an edge.
    for (int x = 20; x <= 620; ++x) EXPECT_TRUE(columns[static_cast<std::size_t>(x)]) << "column " << x << " " << pacific;
    // No line from the top of the map down past the circle's southern edge.
    const int southEdge_px = MapToPixel(t.program, 19.0, 0.0).y_px;
    EXPECT_EQ(t.CountColour(kGrey, 0, southEdge_px, 639, 398), 0) << pacific;
  }
}

TEST(DrawCircleRectangular, CircleOnAPacificMapIsWholeWhereTheAtlanticMapCutsIt) {
  MapProgram t;
  t.program.display.pacificCentred = true;
  SelectMapWindow(t.program);
  DrawCircleRectangular(t.program, 0.0, 178.0, 10.0, common::ColourRole::kLightGrey);
  const std::vector<bool> columns = ColumnsWith(t, kGrey);
  const int west = MapToPixel(t.program, 0.0, 168.5).x_px;
  const int east = MapToPixel(t.program, 0.0, -172.5).x_px;
  for (int x = west; x <= east; ++x) EXPECT_TRUE(columns[static_cast<std::size_t>(x)]) << x;
  EXPECT_FALSE(columns[5]);
  EXPECT_FALSE(columns[635]);
}

struct CircleProgram : MapProgram {
  CircleProgram() {
    SelectMapWindow(program);
    LeaveMapWindow(program);
    PaintPattern(*this);
    program.settings.features.spacecraftCircle = common::Switch::kOn;
  }
  void At(double lat, double lon) {
    program.satellite.orbitState.latitude = lat;
    program.satellite.orbitState.longitude = lon;
  }
};

TEST(SpacecraftCircle, EraseLeavesTheMapExactlyAsBefore) {
  struct Case {
    double lat, lon, radius;
  };
  // Ordinary; near the pole, where many points share a pixel; across the
  // date line; and partly below the map, where the panel must stay untouched.
  const Case cases[] = {{30.0, -40.0, 20.0}, {84.0, 10.0, 3.0}, {5.0, 179.5, 15.0}, {-70.0, 60.0, 25.0}};
  for (const Case& c : cases) {
    CircleProgram t;
    const std::vector<std::uint8_t> before = PageCopy(t);
    t.At(c.lat, c.lon);
    SpacecraftCircle(t.program, kCircleDraw, c.radius);
    EXPECT_GT(t.CountColour(kWhite), 20) << c.lat;
    EXPECT_NE(PageCopy(t), before);
    SpacecraftCircle(t.program, kCircleErase, c.radius);
    EXPECT_EQ(PageCopy(t), before) << c.lat << " " << c.lon;
    // A second erase has nothing left to write back.
    SpacecraftCircle(t.program, kCircleErase, c.radius);
    EXPECT_EQ(PageCopy(t), before);
  }
}

TEST(SpacecraftCircle, DrawingAgainMovesTheCircleAndNestsWithTheIcon) {
  CircleProgram t;
  const std::vector<std::uint8_t> before = PageCopy(t);
  t.At(10.0, 10.0);
  SpacecraftCircle(t.program, kCircleDraw, 20.0);
  t.At(12.0, 14.0);
  SpacecraftCircle(t.program, kCircleDraw, 20.0);  // erases the first one itself
  SatelliteIcon(t.program, kIconForget, {"ISS"});
  SatelliteIcon(t.program, kIconDraw, {"ISS", 12.0, 14.0, common::ColourRole::kWhite});
  SatelliteIcon(t.program, kIconErase);
  SpacecraftCircle(t.program, kCircleErase, 20.0);
  EXPECT_EQ(PageCopy(t), before);
}

TEST(SpacecraftCircle, NothingIsDrawnWhileOffAndNothingWrittenBackAfterForget) {
  CircleProgram t;
  const std::vector<std::uint8_t> before = PageCopy(t);
  t.program.settings.features.spacecraftCircle = common::Switch::kOff;
  t.At(0.0, 0.0);
  SpacecraftCircle(t.program, kCircleDraw, 20.0);
  EXPECT_EQ(PageCopy(t), before);

  t.program.settings.features.spacecraftCircle = common::Switch::kOn;
  SpacecraftCircle(t.program, kCircleDraw, 20.0);
  const std::vector<std::uint8_t> withCircle = PageCopy(t);
  // A full redraw: the map under the circle is new, nothing may be restored.
  SpacecraftCircle(t.program, kCircleForget, 20.0);
  SpacecraftCircle(t.program, kCircleErase, 20.0);
  EXPECT_EQ(PageCopy(t), withCircle);
}

TEST(SpacecraftCircle, DotsSitAtTheProjectedCirclePoints) {
  CircleProgram t;
  t.At(-20.0, 100.0);
  SpacecraftCircle(t.program, kCircleDraw, 15.0);
  // Due north and due south of the centre.
  EXPECT_EQ(t.Pixel(MapToPixel(t.program, -5.0, 100.0).x_px, MapToPixel(t.program, -5.0, 100.0).y_px), kWhite);
  EXPECT_EQ(t.Pixel(MapToPixel(t.program, -35.0, 100.0).x_px, MapToPixel(t.program, -35.0, 100.0).y_px), kWhite);
  EXPECT_EQ(t.program.display.circleGeometryErrors, 0);
}

TEST(DrawMotionMapCircle, GreyLinesRoundTheSatelliteInWholeScreenPixelsAfterwards) {
  CircleProgram t;
  for (int y = 0; y <= kVgaBottom_px; ++y)
    for (int x = 0; x < 640; ++x) t.screen().SetPixel(x, y, 0);
  t.At(0.0, 0.0);
  DrawMotionMapCircle(t.program, 20.0);
  // Due east and west of the point, 20 degrees away.
  const platform::PixelPoint east = MapToPixel(t.program, 0.0, 20.0);
  const platform::PixelPoint west = MapToPixel(t.program, 0.0, -20.0);
  auto greyNear = [&](platform::PixelPoint p) {
    for (int dx = -1; dx <= 1; ++dx)
      if (t.Pixel(p.x_px + dx, p.y_px) == kGrey) return true;
    return false;
  };
  EXPECT_TRUE(greyNear(east));
  EXPECT_TRUE(greyNear(west));
  EXPECT_EQ(t.CountColour(kGrey, 0, 400, 639, 479), 0);
  // Left in whole-screen pixels, as the overlays after it expect.
  EXPECT_EQ(t.screen().WorldToPixel(100, 100), (platform::PixelPoint{100, 100}));
}

// Circles far from the view are left out before their points are worked
// out; a rim that reaches a fraction of a degree into the view is still
// drawn there, and one as far outside draws nothing.
TEST(DrawCircleRectangular, ARimJustInsideAZoomedMapIsDrawnAndJustOutsideIsNot) {
  struct Case {
    const char* what;
    double poke_deg;  // how far the rim reaches into the map
    bool east;        // beyond the east edge, else beyond the north edge
  };
  for (const Case& c : {Case{"east, inside", 0.3, true}, Case{"east, outside", -0.3, true},
                        Case{"north, inside", 0.3, false}, Case{"north, outside", -0.3, false}}) {
    SCOPED_TRACE(c.what);
    MapProgram t;
    t.program.settings.mapMode = common::MapModeFromCode(100);
    t.program.settings.zoomHalfHeight = 450;
    t.program.display.centreX = 0;
    t.program.display.centreY = 0;
    SelectMapWindow(t.program);
    const MapWindow w = t.program.maps.window;
    constexpr double kRadius_deg = 10.0;
    const double lat = c.east ? 0.0 : w.ymax / 60.0 + kRadius_deg - c.poke_deg;
    const double lon = c.east ? w.xmax / 60.0 + kRadius_deg - c.poke_deg : 0.0;
    DrawCircleRectangular(t.program, lat, lon, kRadius_deg, common::ColourRole::kLightGrey);
    const int drawn = t.CountColour(kGrey, 1, 1, 638, 398);
    if (c.poke_deg > 0.0) {
      EXPECT_GT(drawn, 3);
    } else {
      EXPECT_EQ(drawn, 0);
    }
  }
}

TEST(DrawCircleGlobe, ARimJustOverTheLimbOrJustInsideAZoomedGlobeIsDrawn) {
  struct Case {
    const char* what;
    int globeRadius;
    double centreLongitude_deg;  // of a 10-degree circle on the equator
    bool shows;
  };
  // The whole disc: the rim 0.5 degrees before the limb, and 0.5 beyond it.
  // At radius 4000 the view spans asin(110 / 4000) = 1.58 degrees either side:
  // the rim 0.3 degrees inside its east edge.
  for (const Case& c : {Case{"limb, near side", 100, 99.5, true}, Case{"limb, far side", 100, 100.5, false},
                        Case{"zoomed, inside", 4000, 11.28, true}}) {
    SCOPED_TRACE(c.what);
    testing::GlobeProgram t(common::Adapter::kVga, c.globeRadius, 0.0, 0.0);
    ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
    const int before = t.CountColour(kGrey, 1, 1, 478, t.Bottom());
    DrawCircleGlobe(t.program, 0.0, c.centreLongitude_deg, 10.0, common::ColourRole::kLightGrey);
    const int drawn = t.CountColour(kGrey, 1, 1, 478, t.Bottom()) - before;
    if (c.shows) {
      EXPECT_GT(drawn, 3);
    } else {
      EXPECT_EQ(drawn, 0);
    }
  }
}

}  // namespace
}  // namespace kalviro::maps
