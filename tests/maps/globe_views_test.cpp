// Every globe view drawn from the bundled map sets, on VGA and EGA, at the
// radii the keys step through. With KALVIRO_GLOBE_SHOTS=DIR the screens are
// also written there as PNG files (docs/maps/globe-*.png were made so).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "display/globe_screen.h"
#include "maps/globe_file_set.h"
#include "maps/globe_map.h"
#include "maps/globe_projection.h"
#include "maps/map_test_support.h"
#include "maps/satellite_icon.h"
#include "platform/render.h"

namespace kalviro::maps {
namespace {

struct View {
  const char* name;
  int mapMode;
  double latitude_deg;
  double longitude_deg;
};

// The satellite over the south Pacific (the date line's jog in view), the
// default home location, and the Maui station.
constexpr View kViews[] = {
    {"500-south-pacific", 500, -20.0, -175.0},
    {"600-corvin-ridge", 600, 40.25, -105.5},
    {"700-maui", 700, 20.9, -156.7},
};
constexpr int kRadii[] = {100, 150, 500, 4000};

struct AdapterCase {
  const char* name;
  common::Adapter adapterClass;
};
constexpr AdapterCase kAdapters[] = {{"vga", common::Adapter::kVga}, {"ega", common::Adapter::kEga}};

void DrawView(core::Program& program, const View& view, int radius) {
  program.settings.mapMode = common::MapModeFromCode(view.mapMode);
  program.settings.globeRadius = radius;
  program.display.globeCentreLatitude = view.latitude_deg;
  program.display.globeCentreLongitude = view.longitude_deg;
  ASSERT_TRUE(display::SetUpGlobeScreen(program));
  display::ClearGlobeArea(program);
  DrawGlobe(program);
  SatelliteIcon(program, kIconForget, {"ISS (ZARYA)"});
  SatelliteIcon(program, kIconDraw, {"ISS (ZARYA)", view.latitude_deg, view.longitude_deg, common::ColourRole::kWhite});
}

TEST(GlobeViews, EveryViewDrawsCoastlinesInsideTheGlobeAreaOnly) {
  const char* shots = std::getenv("KALVIRO_GLOBE_SHOTS");
  for (const AdapterCase& adapter : kAdapters)
    for (const View& view : kViews)
      for (int radius : kRadii) {
        SCOPED_TRACE(std::string(adapter.name) + " " + view.name + " R " + std::to_string(radius));
        testing::MapProgram t(adapter.adapterClass);
        core::Program& program = t.program;
        program.settings.features.gridLines = 1;
        program.settings.mapDatabaseDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";
        DrawView(program, view, radius);
        EXPECT_FALSE(program.display.abortRequest);
        EXPECT_EQ(program.display.mapFileSet, "EARTH" + std::to_string(GlobeFileSetForRadius(radius)));
        const int bottom = GlobeConstantsFor(program).bottomRow_px;
        const int height = program.screen().Mode().heightPx;
        const int cyan = program.colours.role[3];
        // Land is in view from every one of these centres, except in the
        // 3-degree views over open water.
        if (radius <= 500 || view.mapMode == 700) {
          EXPECT_GT(t.CountColour(cyan, 1, 1, 478, bottom), 100);
        }
        EXPECT_GT(t.CountColour(program.colours.role[1], 1, 1, 478, bottom), 500);
        // Nothing of the globe spills into the panel or below the globe area.
        EXPECT_EQ(t.CountColour(0, 480, 0, 639, height - 1), 160 * height);
        if (bottom + 2 < height) {
          EXPECT_EQ(t.CountColour(0, 0, bottom + 2, 479, height - 1), 480 * (height - bottom - 2));
        }
        // The outline of the area frames every globe larger than the area.
        if (radius > 100) {
          EXPECT_EQ(t.Pixel(0, bottom + 1), program.colours.role[1]);
        }
        // The satellite icon's black centre pixel marks the centre of the view.
        const platform::PixelPoint centre = GlobeToNearestPixel(GlobeConstantsFor(program), 0.0, 0.0);
        EXPECT_EQ(t.Pixel(centre.x_px, centre.y_px), 0);
        EXPECT_EQ(t.Pixel(centre.x_px - 5, centre.y_px), 15);
        if (shots != nullptr) {
          const std::string file = std::string(shots) + "/globe-" + view.name + "-r" + std::to_string(radius) + "-" +
                                   adapter.name + ".png";
          std::ofstream(file, std::ios::binary) << platform::EncodePng(platform::RenderScreen(program.screen()));
        }
      }
}

}  // namespace
}  // namespace kalviro::maps
