#pragma once
// The sun's mark on the maps: a ring of 24 pixels around the sub-solar point.
// Like every moving mark it saves the pixels it covers and writes them back
// when erased, so the map is never redrawn for it.

#include <array>
#include <optional>

#include "maps/map_state.h"
#include "platform/screen.h"

namespace kalviro::maps {

struct MapContext;

// Operations of the sun marker and the terminator.
inline constexpr int kSkyMarkReset = 0;
inline constexpr int kSkyMarkDraw = 1;
inline constexpr int kSkyMarkErase = -1;

// Both are drawn in yellow.

inline constexpr int kSunMarkerPixels = 24;

struct SunMarkerState {
  bool drawn = false;
  int savedCount = 0;
  std::array<IconPixel, kSunMarkerPixels> saved{};
};

// The whole-screen pixel of a ground point for the sky marks, or nothing when
// it is not shown: outside the viewport of the rectangular map or the globe,
// or on the globe's far side.
std::optional<platform::PixelPoint> SkyMarkPosition(const MapContext& map, double latitude_deg,
                                                    double longitude_deg);

// op 0 forgets a saved picture (a fresh map lies under it), 1 draws the ring
// at the current sub-solar point (never on CGA), -1 writes back what the last
// drawing covered.
void DrawSunMarker(const MapContext& map, int op);

}  // namespace kalviro::maps
