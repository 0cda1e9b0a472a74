#pragma once
// One labelled point of the features label file, as the rectangular maps and
// the globe draw it.

#include <string>
#include <vector>

namespace kalviro::maps {

struct MapFeature {
  std::string name;
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
  int importance = 0;  // shown where the view's threshold reaches it
  int code = 0;        // |code| is the name's colour; a positive code adds a mark
};

using MapFeatureList = std::vector<MapFeature>;

}  // namespace kalviro::maps
