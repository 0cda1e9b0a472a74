#pragma once
// What the rectangular maps and their moving marks keep between drawings: the
// window of the current map (every overlay projects through it) and the pixels
// the satellite icon covers.

#include <array>

#include "maps/globe_state.h"
#include "platform/pixel_kind.h"
#include "maps/map_feature.h"

namespace kalviro::maps {

// The current rectangular map in map units (arc-minutes; x is longitude,
// Pacific-adjusted on a Pacific-centred map, y latitude, north up).
struct MapWindow {
  int xmin = -10800;
  int xmax = 10800;
  int ymin = -5100;
  int ymax = 5100;
  bool operator==(const MapWindow&) const = default;
};

struct IconPixel {
  int x_px = 0;
  int y_px = 0;
  int colour = 0;  // what was there before the icon
  platform::PixelKind kind = platform::PixelKind::kGround;
};

// The largest icon (the satellite with its 15-row bar) covers 85 pixels.
inline constexpr int kMaxIconPixels = 96;

enum class IconKind { kSatellite, kShuttle };

struct SatelliteIconState {
  IconKind kind = IconKind::kSatellite;
  int verticalExtent_px = 7;  // rows -extent..+extent of the satellite's bar
  bool drawn = false;
  int centreX_px = 0;
  int centreY_px = 0;
  int savedCount = 0;
  std::array<IconPixel, kMaxIconPixels> saved{};
};

// A real-time roster satellite's icon: the centre pixel and the 20 pixels of
// its cornerless square, with what lay under them.
inline constexpr int kRosterIconPixels = 21;
struct RosterIcon {
  bool drawn = false;
  int x_px = 0;
  int y_px = 0;
  int savedCount = 0;
  std::array<IconPixel, kRosterIconPixels> saved{};
};
inline constexpr int kRosterIconSlots = 32;

struct MapState {
  MapWindow window;
  SatelliteIconState icon;
  GlobeState globe;
  // The roster's real-time icons, slots 1..32 at 0..31.
  std::array<RosterIcon, kRosterIconSlots> rosterIcons{};
  // The features label file as the last full redraw read it.
  MapFeatureList features;
  ParsedFeatureFile parsedFeatures;
  // The relative altitude of the last globe ring drawing (0 before the first).
  double ringRelativeAltitude = 0.0;
};

}  // namespace kalviro::maps
