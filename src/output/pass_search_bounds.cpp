#include "output/pass_search_bounds.h"

#include <algorithm>
#include <cmath>

#include "orbit/earth_shape.h"

namespace kalviro::output {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJ2 = 0.001082616;
// Drag, a negative drag term and the periodic terms move the radius by a few
// kilometres over hours; the margins are far wider.
constexpr double kApogeeFactor = 1.02;
constexpr double kApogeeMargin_km = 50.0;
constexpr double kPlaneTurnSafety = 2.0;
constexpr double kPlaneTurnFloor_rad_s = 1e-7;
constexpr double kTurnSafety = 1.1;
// The satellite's own angular rate h / r^2 changes with h, which drag and
// the flattening move by far less than this.
constexpr double kSlowestTurnFactor = 0.9;
constexpr double kLongestSkip_s = 2.0 * 3600.0;
// Over a skip the observer keeps this far from the plane's pole (|o . n|
// grows no faster than the band's rate), so its projection's direction
// turns at a bounded rate.
constexpr double kHighestPlaneCosine = 0.95;

}  // namespace

MeanOrbitSize MeanOrbitSizeOf(double meanMotion_rev_day) {
  const double n = std::max(meanMotion_rev_day, 1e-3) * 2.0 * kPi / kSecondsPerDay;
  return {n, std::cbrt(orbit::kEarthGm_km3_s2 / (n * n))};
}

OutOfViewBound::OutOfViewBound(double meanMotion_rev_day, double eccentricity, double inclination_deg,
                               double horizon_km, double observerTurn_rad_s)
    : observerTurn_(observerTurn_rad_s) {
  const double e = std::clamp(eccentricity, 0.0, 0.99);
  const MeanOrbitSize size = MeanOrbitSizeOf(meanMotion_rev_day);
  const double n = size.rate_rad_s;
  const double a = size.semiMajorAxis_km;
  // The semi-latus rectum in earth radii, kept finite below the surface.
  const double p = std::max(a * (1.0 - e * e) / orbit::kEarthRadius_km, 0.5);
  const double flattening = kJ2 / (p * p);
  const double turn = n * std::sqrt(1.0 + e) / std::pow(1.0 - e, 1.5);
  // The node regresses at 1.5 n J2 / p^2 |cos i|; the short-periodic terms
  // swing node and inclination by 0.75 J2 / p^2 at twice the argument of
  // latitude's rate, for each at most 1.5 J2 / p^2 times the turn rate.
  const double regression = 1.5 * n * flattening * std::fabs(std::cos(inclination_deg * kPi / 180.0));
  const double swing = 2.0 * 1.5 * flattening * turn;
  planeTurn_ = kPlaneTurnSafety * (regression + swing) + kPlaneTurnFloor_rad_s;
  highest_km_ = kApogeeFactor * a * (1.0 + e) + kApogeeMargin_km;
  const double cosReach = std::min(horizon_km / highest_km_, 1.0);
  reach_ = std::acos(cosReach);
  cosReach_ = cosReach;
  sinReach_ = std::sqrt(1.0 - cosReach * cosReach);
}

double OutOfViewBound::Seconds(const orbit::Vector3& o, const orbit::Vector3& r, const orbit::Vector3& v,
                               double radius_km, double satelliteTurn_rad_s) const {
  // An orbit raised above its mean elements (a negative drag term far from
  // the epoch) is left to the search's own steps.
  if (!(radius_km < highest_km_)) return 0.0;
  // Within reach of the observer both bounds are 0: the usual case near a pass.
  if (orbit::Dot(o, r) >= cosReach_ * radius_km) return 0.0;
  const orbit::Vector3 h = orbit::Cross(r, v);
  const double hLength = orbit::Length(h);
  if (!(hLength > 0.0)) return 0.0;
  const orbit::Vector3 normal{h.x / hLength, h.y / hLength, h.z / hLength};
  const double fromPlane = orbit::Dot(o, normal);
  const double bandRate = observerTurn_ + planeTurn_;
  const double byBand = (std::fabs(fromPlane) - sinReach_) / bandRate;
  if (byBand > 0.0) return std::min(byBand, kLongestSkip_s);

  // Within the band: the phase. The projection o - (o . n) n turns at most
  // at (|o'| + 2 |n'|) / |projection|, its length bounded below over the skip.
  const double farthest = std::min(std::fabs(fromPlane) + bandRate * kLongestSkip_s, kHighestPlaneCosine);
  const double projectionTurn = (observerTurn_ + 2.0 * planeTurn_) / std::sqrt(1.0 - farthest * farthest);
  const double slowest = kSlowestTurnFactor * hLength / (highest_km_ * highest_km_);
  if (!(slowest > projectionTurn)) return 0.0;
  // psi from the projection to s, counted the way the satellite moves.
  const orbit::Vector3 across = orbit::Cross(o, r);
  const double psi = std::atan2(orbit::Dot(across, normal), orbit::Dot(o, r));
  const double gap = psi > reach_ ? 2.0 * kPi - reach_ - psi : -reach_ - psi;
  if (!(gap > 0.0)) return 0.0;
  const double byPhase = gap / (kTurnSafety * satelliteTurn_rad_s + projectionTurn);
  return std::min(byPhase, kLongestSkip_s);
}

}  // namespace kalviro::output
