#pragma once
// What drew a pixel of a graphics page. The pixels alone are what the window
// shows; a terminal with nothing but braille cells has far fewer dots than
// the screen has pixels, and it needs to know what a pixel is part of to show
// what matters in each cell and to leave out what its dots cannot carry.

#include <cstdint>

namespace kalviro::platform {

// In order of what matters more to someone reading the map, least first. The
// first three are never dots: the ground is what lines are drawn on, text
// shows as text, and map labels are placed as text too.
enum class PixelKind : std::uint8_t {
  kGround,
  kText,
  kLabel,
  kFineGrid,  // the grid lines a coarse grid leaves out
  kGrid,
  kOther,
  kPlace,  // the marks of places on the map
  kTerminator,
  kTrack,
  kCoast,   // coastlines, lakes and rivers: where the map is, over where the satellite goes
  kCircle,  // visibility circles
  kMark,    // the satellite, the sun and the stations
};

inline constexpr int kPixelKinds = 12;

}  // namespace kalviro::platform
