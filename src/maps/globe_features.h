#pragma once
// Map features on the globe: a named place of the features label file, its
// mark and its name, shown when it is on the visible side, inside the globe
// area and important enough for the radius.

#include <optional>
#include <string>

#include "maps/globe_projection.h"
#include "maps/map_feature.h"

namespace kalviro::maps {

struct MapContext;

// A record of the features label file; on the globe its importance is the
// globeRadius from which it is shown.
using GlobeFeature = MapFeature;

// The whole-screen pixel of a feature when it is shown: visible (depth above
// 0), globeRadius at least its importance, and strictly inside 0..479 by 0..B.
std::optional<platform::PixelPoint> GlobeFeaturePixel(const GlobeConstants& constants, const GlobeView& view,
                                                      int globeRadius, const GlobeFeature& feature);

// Draws one feature: for a positive code a circle of radius 1 (window units)
// in role 12, with the name raised by the label offset; the name centred on the
// pixel in colour |code| (a colour, not a role). Needs the globe window selected.
void DrawGlobeFeature(const MapContext& map, const GlobeConstants& constants, const GlobeView& view,
                      const GlobeFeature& feature);

// Called by every globe drawing with mapFeatures on, after the map files are
// closed: every feature of the list the full redraw read (MapState::features).
void DrawGlobeFeatures(const MapContext& map, const GlobeConstants& constants, const GlobeView& view);

}  // namespace kalviro::maps
