// The bundled map sets drawn as the program shows them, compared pixel for
// pixel with the pictures under docs/maps/. A missing picture is written as a
// candidate (and the test fails); a different one is written beside it as
// -ACTUAL.png with the first differing pixel in the message.

#include <gtest/gtest.h>

#include <string>

#include "maps/map_test_support.h"
#include "maps/rectangular_map.h"
#include "support/golden.h"
#include "maps/satellite_icon.h"
#include "platform/render.h"

namespace kalviro::maps {
namespace {

struct Shot {
  const char* name;
  common::Adapter adapter;
  int mode;
  bool pacific;
  int halfHeight;
  int centreX, centreY;  // zoom maps
};

const Shot kShots[] = {
    {"rect-world-atlantic-vga", common::Adapter::kVga, 0, false, 1125, 0, 0},
    {"rect-world-pacific-vga", common::Adapter::kVga, 0, true, 1125, 0, 0},
    {"rect-quadrant4-vga", common::Adapter::kVga, 4, false, 1125, 0, 0},
    {"rect-zoom450-vga", common::Adapter::kVga, 100, false, 450, 300, 3060},     // the Channel (5E 51N), EARTH1
    {"rect-zoom1125-vga", common::Adapter::kVga, 100, true, 1125, 15240, 2460},  // North America (106W 41N), EARTH2
    {"rect-zoom2700-vga", common::Adapter::kVga, 100, true, 2700, 8400, -1800},  // Australia (140E 30S), EARTH4
    {"rect-world-atlantic-ega", common::Adapter::kEga, 0, false, 1125, 0, 0},
    {"rect-zoom450-ega", common::Adapter::kEga, 100, false, 450, 1500, 2280},    // the Aegean (25E 38N), EARTH1
    {"rect-zoom1125-ega", common::Adapter::kEga, 100, false, 1125, 1800, 3300},  // the Baltic (30E 55N), EARTH2
    {"rect-zoom2700-ega", common::Adapter::kEga, 100, false, 2700, -3600, -1200},  // South America (60W 20S), EARTH4
};

TEST(RectangularMapGolden, BundledMapsLookAsRecorded) {
  for (const Shot& s : kShots) {
    SCOPED_TRACE(s.name);
    testing::MapProgram t(s.adapter);
    core::Program& p = t.program;
    p.settings.mapDatabaseDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";
    p.settings.features.gridLines = 1;
    p.settings.autoMaps = common::Switch::kOn;
    p.settings.mapMode = common::MapModeFromCode(s.mode);
    p.settings.zoomHalfHeight = s.halfHeight;
    p.display.pacificCentred = s.pacific;
    p.display.centreX = s.centreX;
    p.display.centreY = s.centreY;
    DrawRectangularMap(p);
    // The icon (a satellite on VGA, a shuttle on EGA), so its look is recorded too.
    const bool zoom = s.mode == 100;
    const double iconLon = zoom ? (s.centreX > 10800 ? s.centreX - 21600 : s.centreX) / 60.0 : s.pacific ? -160.0 : 10.0;
    const double iconLat = zoom ? s.centreY / 60.0 : 20.0;
    SatelliteIcon(p, kIconForget, {.satelliteName = s.adapter == common::Adapter::kEga ? "STS-1" : "HST"});
    SatelliteIcon(p, kIconDraw, {.latitude_deg = iconLat, .longitude_deg = iconLon, .colourRole = common::ColourRole::kWhite});
    const platform::RenderedImage image = platform::RenderScreen(t.screen(), false);
    kalviro::testing::ExpectGoldenImage(std::string(KALVIRO_SOURCE_DIR) + "/docs/maps/" + s.name + ".png", image);
  }
}

}  // namespace
}  // namespace kalviro::maps
