// The display's set-up: how far ahead of the satellite a centred view looks.

#include "display/display_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/display_state.h"
#include "core/program.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

// The zoom map looks further ahead the wider it is; a satellite inclined more
// than 30 degrees crosses the map faster and gets cos(i' - 30) of it, i' the
// inclination folded back below 90 for retrograde orbits.
TEST(DisplaySetup, LookAheadOfTheZoomMapByHalfHeightAndInclination) {
  struct Case {
    int halfHeight;
    double seconds;
  };
  const Case cases[] = {{450, 90},   {675, 120},  {900, 180}, {1125, 240},
                        {1350, 300}, {1800, 420}, {2700, 600}, {1000, 600}};
  struct Tilt {
    double inclination;
    double factor;
  };
  const Tilt tilts[] = {{20.0, 1.0}, {30.0, 1.0}, {60.0, std::cos(30.0 * M_PI / 180.0)},
                        {120.0, std::cos(30.0 * M_PI / 180.0)}, {98.0, std::cos(52.0 * M_PI / 180.0)}};
  testing::TestProgram t;
  core::Program& p = t.program;
  p.settings.mapMode = common::MapMode::kZoom;
  for (const Tilt& tilt : tilts) {
    p.satellite.elementSet.inclination = tilt.inclination;
    for (const Case& c : cases) {
      p.settings.zoomHalfHeight = c.halfHeight;
      EXPECT_NEAR(LookAhead(p), c.seconds * tilt.factor, 1e-9) << c.halfHeight << " at " << tilt.inclination;
    }
  }
  // Not on other maps, nor in the motion map.
  p.display.motionMap = true;
  EXPECT_EQ(LookAhead(p), 0.0);
  p.display.motionMap = false;
  for (const int mode : {0, 5, 200, 300, 600, 700}) {
    p.settings.mapMode = common::MapModeFromCode(mode);
    EXPECT_EQ(LookAhead(p), 0.0) << mode;
  }
}

// The station nearest to the sub-satellite point by great-circle angle; of
// stations at the same angle the first in the table, none in an empty table.
TEST(DisplaySetup, NearestStationIsTheFirstOfTheClosest) {
  common::StationTable stations;
  const auto add = [&](const char* name, float latitude, float longitude) {
    common::TrackingStation& s = stations.stations[static_cast<std::size_t>(stations.count++)];
    s.name = name;
    s.latitude = latitude;
    s.longitude = longitude;
  };
  orbit::OrbitState below;
  below.latitude = 0.0;
  below.longitude = 0.0;
  EXPECT_EQ(NearestStation(stations, below), -1);
  add("FAR", 60.0f, 120.0f);
  add("EAST", 0.0f, 10.0f);
  add("WEST", 0.0f, -10.0f);  // as close as EAST
  add("NORTH", 11.0f, 0.0f);
  struct Case {
    double latitude, longitude;
    int nearest;
  };
  const Case cases[] = {{0.0, 0.0, 1}, {0.0, -2.0, 2}, {9.0, 0.0, 3}, {55.0, 150.0, 0}, {0.0, 179.0, 0}};
  for (const Case& c : cases) {
    below.latitude = c.latitude;
    below.longitude = c.longitude;
    EXPECT_EQ(NearestStation(stations, below), c.nearest) << c.latitude << " " << c.longitude;
  }
}

}  // namespace
}  // namespace kalviro::display
