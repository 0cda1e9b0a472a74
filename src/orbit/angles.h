#pragma once
// The angle functions and constants the whole orbit model shares. Values are
// the program's own (a slightly short pi among them), so results match it.

#include <cmath>

namespace kalviro::orbit {

inline constexpr double kDegToRad = 0.017453292519943278;
inline constexpr double kRadToDeg = 57.29577951308238;
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717959;
inline constexpr double kHalfPi = 1.5707963267944;
inline constexpr double kThreeHalfPi = 4.712388980384685;
inline constexpr double kRadToHours = 3.819718634205492;
inline constexpr double kHoursToRad = 0.2617993877991492;

// Quadrant arctangent in [0, 2 pi), defined for x = 0.
double Atan2Positive(double y, double x);
// Arcsine guarded at +-1 (no division by zero); ArcCos = pi/2 - ArcSin.
double ArcSin(double s);
double ArcCos(double c);
// x - 2 pi floor(x / 2 pi). Inline: the propagator and the frames call it on
// every step.
inline double Mod2Pi(double x) {
  const double q = x / kTwoPi;
  // Whole part by the add-and-subtract rounding (1.5 * 2^52), corrected to the
  // floor; the library's floor is a call on the baseline instruction set.
  constexpr double kRounder = 6755399441055744.0;
  if (!(std::fabs(q) < 1e15)) return x - kTwoPi * std::floor(q);
  double whole = (q + kRounder) - kRounder;
  if (whole > q) whole -= 1.0;
  return x - kTwoPi * whole;
}
// Into [0, 360) and [0, 86400).
double Norm360(double x);
double Norm86400(double x);
// Degrees of arc between two points given in degrees.
double GreatCircleAngle(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

}  // namespace kalviro::orbit
