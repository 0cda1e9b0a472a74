#include "display/site_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/display_state.h"
#include "display/globe_screen.h"
#include "maps/elevation_rings.h"
#include "maps/globe_test_support.h"
#include "maps/map_window.h"
#include "orbit/earth_shape.h"

namespace kalviro::display {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kIssRadiusKm = 6378.135 + 400.0;

// An independent equirectangular projection of a map window onto the VGA map
// area: 638 columns from 1, 398 rows from 1, north up.
platform::PixelPoint WindowPixel(const maps::MapWindow& w, double lat, double lon) {
  const double x = 1.0 + 638.0 * (60.0 * lon - w.xmin) / (w.xmax - w.xmin);
  const double y = 399.0 - 398.0 * (60.0 * lat - w.ymin) / (w.ymax - w.ymin);
  return {static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5))};
}

struct Marks : maps::testing::MapProgram {
  Marks() {
    common::StationTable& t = program.stations;
    t.count = 2;
    t.stations[0] = {"Alpha Station", -80.0f, 28.0f, 0, "ALF"};
    t.stations[1] = {"Bravo Station", 10.0f, -20.0f, 0, "BRV"};
    program.satellite.orbitState.radiusKm = kIssRadiusKm;
    program.settings.homeLocation = common::DefaultHomeLocation();
    program.satellite.observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  }
  // A colour within a pixel of a point (lines and the projection may round a pixel apart).
  bool Near(int colour, platform::PixelPoint p, int reach = 1) {
    return CountColour(colour, p.x_px - reach, p.y_px - reach, p.x_px + reach, p.y_px + reach) > 0;
  }
  void DrawRectangular() {
    maps::SelectMapWindow(program);
    DrawStations(program, program.stations);
    DrawLocations(program);
    maps::LeaveMapWindow(program);
  }
};

TEST(DrawStations, DotsWithCodesOffTheWorldMapAndCirclesOnlyForLowOrbits) {
  for (int mode : {0, 6}) {
    SCOPED_TRACE(mode);
    Marks t;
    t.program.settings.features.trackingStations = common::Switch::kOn;
    t.program.settings.features.localCircles = common::Switch::kOff;
    t.program.settings.mapMode = common::MapModeFromCode(mode);
    t.DrawRectangular();
    const maps::MapWindow w = t.program.maps.window;
    for (const auto& st : {t.program.stations.stations[0], t.program.stations.stations[1]}) {
      const platform::PixelPoint p = WindowPixel(w, st.latitude, st.longitude);
      if (p.x_px < 1 || p.x_px > 638 || p.y_px < 1 || p.y_px > 398) continue;
      // The filled dot in role 12 at the station.
      EXPECT_EQ(t.Pixel(p.x_px, p.y_px), 12) << st.code;
      // Its code 6 rows below in the tracking-station colour, not on the world map.
      const int codePixels = t.CountColour(12, p.x_px - 16, p.y_px + 6, p.x_px + 16, p.y_px + 10);
      if (mode == 0) {
        EXPECT_LT(codePixels, 6);
      } else {
        EXPECT_GT(codePixels, 20);
      }
    }
  }
  // A circle radius above 45 degrees: the dots, no circles.
  Marks high;
  high.program.settings.features.trackingStations = common::Switch::kOn;
  high.program.settings.features.localCircles = common::Switch::kOff;
  high.program.satellite.orbitState.radiusKm = 42164.0;
  high.DrawRectangular();
  EXPECT_LT(high.CountColour(12), 60);
  Marks off;
  off.program.settings.features.localCircles = common::Switch::kOff;
  off.DrawRectangular();
  EXPECT_EQ(off.CountColour(12), 0);
}

TEST(DrawLocations, RingsOfEqualElevationAroundTheSiteOfALocationMap) {
  Marks t;
  t.program.settings.mapMode = common::MapMode::kLocation;
  t.program.settings.zoomHalfHeight = 900;
  common::DisplayState& d = t.program.display;
  d.centreSiteName = "Corvin Ridge, CA";
  d.centreSiteLatitude = 40.25;
  d.centreSiteLongitude = -105.5;
  d.centreX = static_cast<int>(-105.5 * 60);
  d.centreY = static_cast<int>(40.25 * 60);
  t.DrawRectangular();
  const maps::MapWindow w = t.program.maps.window;
  const double a = 400.0 / 6378.135;
  const double phi = orbit::GeocentricLatitude(40.25);
  for (int e : {70, 40, 10}) {
    SCOPED_TRACE(e);
    // The ring's southernmost point, from the triangle of the equator test
    // corrected for the site's latitude by RingRadius itself being checked there.
    const double radius = maps::RingRadius(a, phi, e);
    const platform::PixelPoint south = WindowPixel(w, 40.25 - radius, -105.5);
    EXPECT_TRUE(t.Near(14, south)) << south.x_px << "," << south.y_px;
    // Its label: the tens digit 6 left and 6 above, in white.
    EXPECT_GT(t.CountColour(15, south.x_px - 6, south.y_px - 6, south.x_px - 1, south.y_px - 2), 3);
  }
}

TEST(DrawLocations, SecondLocationInMagentaWithAGreyName) {
  Marks t;
  t.program.settings.mapMode = common::MapMode::kWorld;
  t.program.settings.features.localCircles = common::Switch::kOn;
  t.program.settings.secondLocation = {"Lima", -77.0, -12.0, 0.0, -12.0, 6378.0};
  t.DrawRectangular();
  const maps::MapWindow w = t.program.maps.window;
  const platform::PixelPoint lima = WindowPixel(w, -12.0, -77.0);
  EXPECT_GT(t.CountColour(7, lima.x_px - 25, lima.y_px + 6, lima.x_px + 25, lima.y_px + 10), 15);
  EXPECT_GT(t.CountColour(5), 100);
  // The home location's marker and name (white, 6 rows below).
  const platform::PixelPoint home = WindowPixel(w, 40.25, -105.5);
  EXPECT_TRUE(t.Near(13, home, 3));
  EXPECT_GT(t.CountColour(15, home.x_px - 80, home.y_px + 6, home.x_px + 80, home.y_px + 10), 30);
}

TEST(DrawLocations, GlobeMarkerWhereTheOrthographicProjectionPutsIt) {
  maps::testing::GlobeProgram t(common::Adapter::kVga, 500, 40.25, -105.5);
  t.program.stations.count = 0;
  t.program.satellite.orbitState.radiusKm = kIssRadiusKm;
  t.program.settings.homeLocation = common::DefaultHomeLocation();
  t.program.satellite.observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  t.program.display.centreSiteName = "Corvin Ridge, CA";
  t.program.display.centreSiteLatitude = 40.25;
  t.program.display.centreSiteLongitude = -105.5;
  t.program.settings.secondLocation = {"Lima", -77.0, -12.0, 0.0, -12.0, 6378.0};
  t.program.settings.secondLocation.name = "Dallas";
  t.program.settings.secondLocation.latitude = 32.8;
  t.program.settings.secondLocation.longitude = -96.8;
  ASSERT_TRUE(SetUpGlobeScreen(t.program));
  DrawLocations(t.program);
  // The orthographic projection by hand: R 500, VGA (kx = ky = 2.1628959, row origin 111).
  auto pixel = [](double lat, double lon) {
    const double dl = (lon + 105.5) * kRad;
    const double c = 40.25 * kRad;
    const double gx = 500.0 * std::cos(lat * kRad) * std::sin(dl);
    const double gy = 500.0 * (std::cos(c) * std::sin(lat * kRad) - std::sin(c) * std::cos(lat * kRad) * std::cos(dl));
    return platform::PixelPoint{static_cast<int>((gx + 111.0) * 2.1628959 + 0.5),
                                static_cast<int>((111.0 - gy) * 2.1628959 + 0.5)};
  };
  // The second location: the filled marker, role 12 inside a role-13 ring.
  const platform::PixelPoint dallas = pixel(32.8, -96.8);
  EXPECT_EQ(t.Pixel(dallas.x_px, dallas.y_px), 12);
  EXPECT_TRUE(t.CountColour(13, dallas.x_px - 3, dallas.y_px - 3, dallas.x_px + 3, dallas.y_px + 3) > 4);
  // The centre site's rings: the 40-degree ring's label "40" beside its southernmost point.
  const platform::PixelPoint centre = pixel(40.25, -105.5);
  EXPECT_EQ(t.Pixel(centre.x_px, centre.y_px), 12);
  const double r40 = maps::RingRadius(400.0 / 6378.135, orbit::GeocentricLatitude(40.25), 40);
  const platform::PixelPoint south = pixel(40.25 - r40, -105.5);
  EXPECT_GT(t.CountColour(15, south.x_px - 6, south.y_px - 6, south.x_px + 8, south.y_px - 2), 6);
  EXPECT_GT(t.CountColour(14), 300);
}

// How far a globe label sits from its mark: 9 on VGA outside the motion map
// (whose pages are EGA's), 6 on CGA's low rows, else 10.
TEST(GlobeLabelOffset, ByAdapterAndMotionMap) {
  struct Case {
    common::Adapter adapter;
    bool motionMap;
    int offset_px;
  };
  const Case cases[] = {{common::Adapter::kVga, false, 9}, {common::Adapter::kVga, true, 10},
                        {common::Adapter::kEga, false, 10}, {common::Adapter::kCga, false, 6},
                        {common::Adapter::kHercules, false, 10}};
  for (const Case& c : cases) {
    common::ScreenGeometry geometry;
    geometry.adapterClass = c.adapter;
    common::DisplayState display;
    display.motionMap = c.motionMap;
    EXPECT_EQ(GlobeLabelOffset(geometry, display), c.offset_px) << static_cast<int>(c.adapter) << " " << c.motionMap;
  }
}

}  // namespace
}  // namespace kalviro::display
