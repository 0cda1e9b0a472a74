#pragma once
// The day/night terminator on the maps: 720 yellow points 0.5 degrees apart,
// refreshed 60 at a time so that each ten-second tick costs little. Each point
// saves the colour under it and gives it back when erased.

#include <array>

#include "orbit/sun.h"
#include "platform/pixel_kind.h"

namespace kalviro::maps {

struct MapContext;

inline constexpr int kTerminatorBatch = 60;

struct TerminatorMark {
  int x_px = 0;
  int y_px = 0;
  int colour = 0;       // what was there before the point
  bool hidden = true;   // not on the map (far side of the globe, outside the window)
  platform::PixelKind kind = platform::PixelKind::kGround;
};

struct TerminatorState {
  std::array<TerminatorMark, orbit::kTerminatorPoints> points{};
  int drawIndex = 0;
  int eraseIndex = 0;
  bool complete = false;  // all 720 points drawn since the last reset
};

// op 0 (kSkyMarkReset): forget everything, the next draw is a complete one.
// op 1: the first draw after a reset draws all 720 points, every later one
// the next batch of 60 for the current sun. op -1: once a complete terminator
// exists, writes back the next batch of 60 in reverse order.
void DrawTerminator(const MapContext& map, int op);

// The refresh of a ten-second tick, in the order that keeps every saved pixel
// right: erase the terminator, erase the sun marker, draw the marker, draw the
// terminator (for the sun as it is in program.sun).
void RefreshTerminatorAndSunMarker(const MapContext& map);

}  // namespace kalviro::maps
