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

}  // namespace
}  // namespace kalviro::display
