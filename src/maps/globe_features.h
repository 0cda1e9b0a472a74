#pragma once
// Map features on the globe: a named place of the features label file, its
// mark and its name, shown when it is on the visible side, inside the globe
// area and important enough for the radius.

#include <optional>
#include <string>

#include "maps/globe_projection.h"

namespace kalviro::shell {
struct Program;
}

namespace kalviro::maps {

// One record of the features label file as the globe uses it.
struct GlobeFeature {
  std::string name;
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
  int importance = 0;  // shown from this globeRadius on
  int code = 0;        // |code| is the name's colour role; a positive code adds a mark
};

// The whole-screen pixel of a feature when it is shown: visible (depth above
// 0), globeRadius at least its importance, and strictly inside 0..479 by 0..B.
std::optional<platform::PixelPoint> GlobeFeaturePixel(const GlobeConstants& constants, const GlobeView& view,
                                                      int globeRadius, const GlobeFeature& feature);

// Draws one feature: for a positive code a circle of radius 1 (window units)
// in role 12, with the name raised by the label offset; the name centred on the
// pixel in role |code|. Needs the globe window selected.
void DrawGlobeFeature(shell::Program& program, const GlobeConstants& constants, const GlobeView& view,
                      const GlobeFeature& feature);

// Called by every globe drawing with mapFeatures on, after the map files are
// closed. The features label file's reader joins here; until it does there is
// nothing to draw.
void DrawGlobeFeatures(shell::Program& program, const GlobeConstants& constants, const GlobeView& view);

}  // namespace kalviro::maps
