#pragma once
// The constants of the model's pass for one time, shared by the propagator of
// one set and that of several side by side (which must agree bit for bit).

namespace kalviro::orbit::sgp4_constants {

// WGS-72 constants of the model, in earth radii and minutes.
inline constexpr double kKe = 0.0743669161;  // sqrt(GM), earth radii^1.5 per minute
inline constexpr double kK2 = 0.000541308;   // J2 / 2
inline constexpr double kVelocityScale = 106.30225;  // earth radii per minute to km/s
inline constexpr double kKeplerTolerance = 1e-10;    // rad (the published model stops at 1e-6)
inline constexpr int kKeplerPasses = 10;
// Far more than the rounding of one Newton step of angles below 2 pi can add.
inline constexpr double kKeplerRoundingAllowance = 1e-13;
// Beyond these the elements were garbage (a mean motion of 1e68 rev/day reads
// as a number): no orbit of the earth reaches them, and the displays' squares
// of such values would overflow.
inline constexpr double kMinRadiusEarthRadii = 1e-6;  // 6 m from the centre
inline constexpr double kMaxRadiusEarthRadii = 1e5;   // far beyond the Moon
inline constexpr double kMaxSpeed_km_s = 299792.458;    // the speed of light
inline constexpr double kA3OverK2 = 0.004690139440023056;  // -J3 / k2, J3 = -2.53881e-06
// At an inclination of exactly 180 degrees 1 + cos i is 0; the published
// model's floor keeps the (vanishing) term finite.
inline constexpr double kOnePlusThetaFloor = 1.5e-12;
// Julian dates within some 270,000 years of the calendar's start: beyond, the
// sidereal-time series' squared term overflows.
inline constexpr double kMaxJulianDate = 1e8;

}  // namespace kalviro::orbit::sgp4_constants
