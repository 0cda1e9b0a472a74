#pragma once
// The points of a small circle on the sphere: every circle drawn on a map (the
// spacecraft's circle of visibility, location, station and roster circles)
// comes from here.

#include <array>
#include <optional>

namespace kalviro::maps {

inline constexpr int kMaxCirclePoints = 360;

enum class CircleUnit { kDegrees, kRadians };

// Single precision, as the circle buffers always were: 2.9 kB a circle.
struct CirclePointBuffer {
  int count = 0;
  std::array<float, kMaxCirclePoints> longitude{};
  std::array<float, kMaxCirclePoints> latitude{};
};

// n points (at most 360; none for n <= 0) of the circle of angular radius
// radius_deg around the centre, starting due north of it and running east.
// Degrees: longitudes in (-180, 180]; radians: in (-pi, pi]. An argument of an
// arcsine or arccosine outside -1..1 leaves that quantity at its value for the
// previous point and is counted in errorCount (the circle-geometry count that
// Shift+F10 shows).
CirclePointBuffer CirclePoints(double centreLatitude_deg, double centreLongitude_deg, double radius_deg, int n,
                               CircleUnit unit, int& errorCount);

// Where every point CirclePoints gives for a circle lies, for drawings that
// leave out circles far from the view: within south..north in latitude and
// within halfWidth of the centre's longitude (all in degrees, with a margin
// for the points' single precision). Only for circles that keep a degree away
// from both poles, whose points are never counted as failed; nothing for
// others (and for a negative or non-finite radius).
struct CircleBounds {
  double south_deg = 0.0;
  double north_deg = 0.0;
  double halfWidth_deg = 0.0;
};
std::optional<CircleBounds> CircleBoundsOf(double centreLatitude_deg, double radius_deg);

}  // namespace kalviro::maps
