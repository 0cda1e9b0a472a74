#pragma once
// Synthetic map sets with their globe files, and a program set up for
// drawing globes.

#include <cstdint>
#include <string>
#include <vector>

#include "display/globe_screen.h"
#include "maps/globe_map.h"
#include "maps/globe_projection.h"
#include "maps/map_database_files.h"
#include "maps/map_test_support.h"

namespace kalviro::maps::testing {

inline constexpr int kBlue = 1;
inline constexpr int kCyan = 3;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightBlue = 9;

// The globe file of a synthetic set: each point's record as the bundled sets
// compute it. Points whose index is in `broken` get a value out of range.
inline std::string GlobeBytes(const SyntheticMapSet& set, const std::vector<std::size_t>& broken = {}) {
  const PointFile points = DecodePointFile(set.PointBytes());
  std::string out;
  for (std::size_t i = 0; i < points.points.size(); ++i) {
    GlobePointRecord r = GlobePointOf(points.points[i]);
    for (std::size_t b : broken)
      if (b == i) r.x = 32000;
    for (std::int16_t v : {r.x, r.y, r.z}) {
      const auto u = static_cast<std::uint16_t>(v);
      out.push_back(static_cast<char>(u & 0xFF));
      out.push_back(static_cast<char>(u >> 8));
    }
  }
  return out;
}

struct GlobeProgram : testing::MapProgram {
  explicit GlobeProgram(common::Adapter adapterClass = common::Adapter::kVga, int radius = 100, double lat = 0.0, double lon = 0.0)
      : MapProgram(adapterClass) {
    program.settings.mapMode = common::MapModeFromCode(600);
    program.settings.globeRadius = radius;
    program.settings.features.lakesAndRivers = common::Switch::kOn;
    program.display.globeCentreLatitude = lat;
    program.display.globeCentreLongitude = lon;
  }
  void WriteSet(const SyntheticMapSet& set, const std::string& name = "EARTH4",
                const std::vector<std::size_t>& broken = {}) {
    set.WriteTo(directory.path().string(), name);
    SyntheticMapSet::WriteBytes(directory.File(name + ".XYZ"), GlobeBytes(set, broken));
  }
  void Draw() {
    ASSERT_TRUE(display::SetUpGlobeScreen(program));
    DrawGlobe(program);
  }
  // The colour at a point of the globe, through the globe window the drawing
  // leaves selected.
  int At(double lat, double lon) {
    const GlobeXY p = GlobePoint(program, lat, lon);
    return program.screen().Point(p.gx, p.gy);
  }
  int Role(int role) const { return program.colours.role[static_cast<std::size_t>(role)]; }
  int Bottom() { return GlobeConstantsFor(program).bottomRow_px; }
};

}  // namespace kalviro::maps::testing
