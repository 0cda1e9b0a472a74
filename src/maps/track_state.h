#pragma once
// What the ground track and the spacecraft circle keep between full redraws:
// the future track points waiting to change colour and the pixels under the
// circle.

#include <array>
#include <optional>

#include "common/colour_role.h"
#include "maps/circle_points.h"
#include "platform/pixel_kind.h"

namespace kalviro::maps {

// Track minutes run 0..419 from 90 minutes before the display time; minutes
// 90..359 are kept for recolouring as the satellite passes them.
inline constexpr int kTrackMinutes = 420;
inline constexpr int kFirstKeptMinute = 90;
inline constexpr int kKeptMinutesEnd = 360;

struct TrackPoint {
  // Whole-screen pixels on rectangular maps, globe window units on the globe.
  float x = 0.0f;
  float y = 0.0f;
  // Role the dot was drawn in; none when there is no dot waiting to be
  // recoloured.
  std::optional<common::ColourRole> dotRole;
  bool hidden = false;  // behind the globe
  double time = 0.0;  // display time of the minute, seconds since the epoch
  // The physical pixel of the dot and whether it fell inside the viewport, so
  // recolouring hits exactly that pixel whatever drawing state follows.
  int pixelX_px = 0;
  int pixelY_px = 0;
  bool onScreen = false;
};

struct TrackTable {
  std::array<TrackPoint, kKeptMinutesEnd> points{};  // indexed by minute; 0..89 unused
  bool onGlobe = false;  // how x, y are to be plotted
};

struct CirclePixel {
  int x_px = 0;
  int y_px = 0;
  int colour = 0;  // what was there; -1: not drawn (hidden or off the map)
  platform::PixelKind kind = platform::PixelKind::kGround;
};

struct SpacecraftCircleState {
  bool drawn = false;
  int count = 0;
  std::array<CirclePixel, kMaxCirclePoints> saved{};
};

struct TrackState {
  TrackTable track;
  SpacecraftCircleState spacecraftCircle;
};

}  // namespace kalviro::maps
