// The live display on the globe views: the globe screen, the drawing, the
// stored drawing time, and ENTER during the drawing leaving the display.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/display_setup.h"
#include "display/tracking_loop.h"
#include "elements/two_line_parser.h"
#include "maps/globe_projection.h"
#include "platform/keys.h"
#include "support/test_program.h"

namespace kalviro::maps {
namespace {

// A day after the element epoch of this ISS set (2018-01-20 21:33 UTC).
struct GlobeTracking : kalviro::testing::TestProgram {
  explicit GlobeTracking(int mapMode) : TestProgram({{2018, 1, 21}, 12 * 3600.0}) {
    elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", program.satellite.elementSet);
    elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", program.satellite.elementSet);
    program.mission.missionName = "ISS (ZARYA)";
    program.settings.mapMode = common::MapModeFromCode(mapMode);
    program.settings.globeRadius = 100;
    program.settings.mapDatabaseDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";
    program.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480);
  }
  int Count(int colour) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 480; ++x) n += program.screen().GetPixel(x, y) == colour;
    return n;
  }
};

TEST(GlobeTracking, DrawsTheGlobeAndKeepsItsDrawingTime) {
  for (int mode : {500, 600}) {
    SCOPED_TRACE(mode);
    GlobeTracking t(mode);
    // The drawing's four polls find nothing; the loop then gets ENTER.
    for (int i = 0; i < 4; ++i) t.platform.PushKey("");
    t.platform.PushKey(platform::keys::kEnter);
    display::ResumeTracking(t.program);
    EXPECT_EQ(t.program.screen().Mode().mode, 12);
    EXPECT_EQ(t.program.display.mapFileSet, "EARTH4");
    EXPECT_EQ(t.program.display.modeAtKeyEntry, common::MapModeFromCode(mode));
    EXPECT_GT(t.program.display.drawingSeconds, 0.0);
    EXPECT_LT(t.program.display.drawingSeconds, 1.0);
    EXPECT_GT(t.Count(t.program.colours.role[3]), 1000);  // coastlines
    if (mode == 600) {
      const auto& home = t.program.settings.homeLocation;
      EXPECT_DOUBLE_EQ(t.program.display.globeCentreLatitude, home.latitude);
      EXPECT_DOUBLE_EQ(t.program.display.globeCentreLongitude, home.longitude);
    } else {
      // Centred on the sub-satellite point ahead by the look-ahead.
      EXPECT_GT(t.program.display.lookAhead, 0.0);
      EXPECT_LE(std::abs(t.program.display.globeCentreLatitude), 52.0);
    }
  }
}

TEST(GlobeTracking, EnterDuringTheDrawingLeavesTheDisplay) {
  GlobeTracking t(600);
  t.platform.PushKey(platform::keys::kEnter);
  display::ResumeTracking(t.program);
  // Back for the main menu: the abort is handled and forgotten.
  EXPECT_FALSE(t.program.display.abortRequest);
  EXPECT_EQ(t.Count(t.program.colours.role[3]), 0);  // stopped before the coastlines
  EXPECT_GT(t.Count(t.program.colours.role[1]), 100);  // the grid was drawn
  // The frame was not finished, so no drawing time was kept.
  EXPECT_DOUBLE_EQ(t.program.display.drawingSeconds, 0.0);
}

TEST(GlobeTracking, LookAheadOfTheViewOnTheSatellite) {
  GlobeTracking t(500);
  // (1 - e / 3) x 75000 / R, shortened by cos(51.6424 - 30) for the inclination.
  const double e = t.program.satellite.elementSet.eccentricity;
  const double tilt = std::cos((51.6424 - 30.0) * 3.14159265358979323846 / 180.0);
  const int radii[][2] = {{100, 100}, {500, 500}, {4000, 4000}, {0, 100}, {-50, 100}};
  for (const auto& r : radii) {
    t.program.settings.globeRadius = r[0];
    EXPECT_NEAR(display::LookAhead(t.program), (1.0 - e / 3.0) * 75000.0 / r[1] * tilt, 1e-6) << r[0];
  }
  t.program.settings.mapMode = common::MapModeFromCode(600);
  EXPECT_EQ(display::LookAhead(t.program), 0.0);
}

}  // namespace
}  // namespace kalviro::maps
