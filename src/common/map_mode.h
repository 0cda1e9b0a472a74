#pragma once
// Which map the display shows. The numbers are the codes the settings file
// stores; inside the program only the questions below look at them.

namespace kalviro::common {

enum class MapMode : int {
  kWorld = 0,
  // 1..12: the quadrant maps, see QuadrantMap.
  kZoom = 100,
  kLocation = 200,
  kTracking = 300,
  kGlobeOnSatellite = 500,
  kGlobeOnLocation = 600,
  kGlobeOnStation = 700,
};

inline constexpr int kQuadrantCount = 12;

constexpr int MapModeCode(MapMode mode) { return static_cast<int>(mode); }

constexpr bool IsQuadrant(MapMode mode) {
  const int code = MapModeCode(mode);
  return code >= 1 && code <= kQuadrantCount;
}
// Quadrant 1..12 (clamped into that range).
constexpr MapMode QuadrantMap(int quadrant) {
  return static_cast<MapMode>(quadrant < 1 ? 1 : quadrant > kQuadrantCount ? kQuadrantCount : quadrant);
}
// 1..12 for a quadrant map, 0 otherwise.
constexpr int QuadrantNumber(MapMode mode) { return IsQuadrant(mode) ? MapModeCode(mode) : 0; }

constexpr bool IsGlobe(MapMode mode) {
  return mode == MapMode::kGlobeOnSatellite || mode == MapMode::kGlobeOnLocation || mode == MapMode::kGlobeOnStation;
}
constexpr bool IsRectangular(MapMode mode) { return !IsGlobe(mode); }
// The world map and the quadrant maps: fixed windows.
constexpr bool IsFixedMap(MapMode mode) { return mode == MapMode::kWorld || IsQuadrant(mode); }
// Rectangular maps whose window is placed around a centre.
constexpr bool IsCentredMap(MapMode mode) {
  return mode == MapMode::kZoom || mode == MapMode::kLocation || mode == MapMode::kTracking;
}
// Views centred on the satellite (zoom map, globe on the satellite).
constexpr bool CentresOnSatellite(MapMode mode) {
  return mode == MapMode::kZoom || mode == MapMode::kGlobeOnSatellite;
}
// Views centred on the home or the second location.
constexpr bool CentresOnLocation(MapMode mode) {
  return mode == MapMode::kLocation || mode == MapMode::kGlobeOnLocation;
}
// Views centred on the tracking station nearest to the satellite.
constexpr bool CentresOnStation(MapMode mode) {
  return mode == MapMode::kTracking || mode == MapMode::kGlobeOnStation;
}
// Automatic maps move the world, quadrant and zoom maps only.
constexpr bool FollowsAutomaticMaps(MapMode mode) { return IsFixedMap(mode) || mode == MapMode::kZoom; }

// A stored code: the listed codes as they are, anything else the world map.
constexpr MapMode MapModeFromCode(int code) {
  switch (code) {
    case 0: case 100: case 200: case 300: case 500: case 600: case 700: return static_cast<MapMode>(code);
    default: return code >= 1 && code <= kQuadrantCount ? static_cast<MapMode>(code) : MapMode::kWorld;
  }
}

}  // namespace kalviro::common
