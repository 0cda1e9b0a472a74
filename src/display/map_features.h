#pragma once
// The features label file: named points drawn over the rectangular maps and
// the globe, each with its colour and the importance from which a view shows
// it. The file is read again for every full redraw; a missing or unreadable
// file simply shows no features.

#include "common/map_mode.h"
#include <string_view>

#include "maps/map_feature.h"

namespace kalviro::maps {
struct MapContext;
}

namespace kalviro::display {

// Records of five fields: name, longitude (east), latitude, colour code,
// importance. Reading stops quietly at the first record that breaks off.
// With the monochrome option a code becomes +-7 (1..7) or +-15 (8 and above).
maps::MapFeatureList ParseMapFeatures(std::string_view text, bool monochrome);

// Reads settings.featuresLabelFileName into maps.features (empty when
// mapFeatures is off or the file cannot be read).
void LoadMapFeatures(const maps::MapContext& map);

// The view's importance threshold: 50 on the world map, 100 on the quadrant
// maps, nearest(270000 / zoomHalfHeight) on the others.
int FeatureThreshold(common::MapMode mapMode, int zoomHalfHeight);

// Rectangular maps with mapFeatures on: every loaded feature the threshold
// reaches whose pixel lies inside the map; a positive code draws a circle of
// radius 2 in role 12 and lifts the name above it.
void DrawMapFeatures(const maps::MapContext& map);

}  // namespace kalviro::display
