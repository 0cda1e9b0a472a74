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

// The list as parsed from a features file's text, so that a full redraw that
// reads the same text again need not parse it again.
struct ParsedFeatureFile {
  bool valid = false;
  std::string text;
  bool monochrome = false;  // the option it was parsed with
  MapFeatureList features;
};

}  // namespace kalviro::maps
