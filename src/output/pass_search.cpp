#include "output/pass_search.h"

#include <algorithm>
#include <cmath>

#include "orbit/frames.h"

namespace kalviro::output {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerSecond = 1.0 / 60.0;
constexpr double kEarthRotationDeg_s = orbit::kEarthRotationRadPerS * kRadToDeg;
// The margin's rate comes from the mean elements; drag and the short-periodic
// terms move the true orbit a few per cent away from them at most.
constexpr double kRateSafety = 1.3;
// How many evaluations pass between two questions to the caller's stop test.
constexpr long kStopQuestionEvery = 64;

// Fastest the sub-satellite point can move over the turning earth, plus the
// fastest the horizon angle can change, degrees per second, for an orbit of
// mean motion n (rev/day) and eccentricity e.
double MarginRateBound(double meanMotion_rev_day, double eccentricity) {
  const double e = std::clamp(eccentricity, 0.0, 0.99);
  const double n_rad_s = std::max(meanMotion_rev_day, 0.0) * 2.0 * kPi / kSecondsPerDay;
  // Kepler: the radius vector turns fastest at perigee.
  const double perigeeRate_rad_s = n_rad_s * std::sqrt(1.0 + e) / std::pow(1.0 - e, 1.5);
  // Horizon angle acos(R / r): its rate is R r' / (r sqrt(r^2 - R^2)); r' is at
  // most a n e / sqrt(1 - e^2), and the factor largest at perigee.
  constexpr double kKeKm3_s2 = 398600.8;  // WGS-72
  const double a_km = n_rad_s > 0.0 ? std::cbrt(kKeKm3_s2 / (n_rad_s * n_rad_s)) : orbit::kEarthRadiusKm;
  const double rp_km = std::max(a_km * (1.0 - e), orbit::kEarthRadiusKm * 1.001);
  const double radialRate_km_s = a_km * n_rad_s * e / std::sqrt(1.0 - e * e);
  const double horizonRate_rad_s =
      orbit::kEarthRadiusKm * radialRate_km_s / (rp_km * std::sqrt(rp_km * rp_km - orbit::kEarthRadiusKm * orbit::kEarthRadiusKm));
  return kRateSafety * ((perigeeRate_rad_s + horizonRate_rad_s) * kRadToDeg + kEarthRotationDeg_s);
}

}  // namespace

PassFinder::PassFinder(const elements::ElementSet& set, orbit::PropagatorState& propagator,
                       const orbit::ObserverGeometry& observer)
    : set_(set), propagator_(propagator), observer_(observer) {
  const double latitude_rad = orbit::GeocentricLatitude(observer.latitudeDeg) * kDegToRad;
  sinLat_ = std::sin(latitude_rad);
  cosLat_ = std::cos(latitude_rad);
  longitude_rad_ = observer.longitudeDeg * kDegToRad;
  marginRate_deg_s_ = MarginRateBound(set.meanMotion, set.eccentricity);
}

bool PassFinder::ViewCheck(double t_s, bool& inView, double& margin_deg) {
  ++evaluations_;
  orbit::Vector3 r, v;
  const orbit::PropagateResult result = orbit::PropagateInertial(set_, propagator_, t_s * kMinutesPerSecond, r, v);
  if (result != orbit::PropagateResult::ok) {
    failure_ = result;
    return false;
  }
  const double radius_km = orbit::Length(r);
  // The observer's and the sub-satellite point's directions from the earth's
  // centre: their dot product is the cosine of the great-circle angle between
  // the two points (the sub-satellite latitude is the declination and its
  // longitude the right ascension less the sidereal time).
  const double julianDate = t_s / kSecondsPerDay + set_.epochJulianDate;
  const double gmst = orbit::GreenwichSiderealTime(julianDate, orbit::UtHoursOf(julianDate));
  const double l = gmst + longitude_rad_;
  const double cosAngle =
      (cosLat_ * (std::cos(l) * r.x + std::sin(l) * r.y) + sinLat_ * r.z) / radius_km;
  const double cosHorizon = orbit::kEarthRadiusKm / radius_km;
  inView = cosAngle > cosHorizon;
  const double horizon_deg = cosHorizon < 1.0 ? std::acos(cosHorizon) * kRadToDeg : 0.0;
  margin_deg = horizon_deg - std::acos(std::clamp(cosAngle, -1.0, 1.0)) * kRadToDeg;
  // An orbit faster than its mean elements say (a decaying one, far from its
  // epoch) raises the bound at once.
  const double turning_deg_s = orbit::Length(orbit::Cross(r, v)) / (radius_km * radius_km) * kRadToDeg;
  marginRate_deg_s_ = std::max(marginRate_deg_s_, kRateSafety * (turning_deg_s + kEarthRotationDeg_s));
  return true;
}

bool PassFinder::LookAngles(double t_s, double& elevation_deg, double& azimuth_deg) {
  ++evaluations_;
  const orbit::PropagateResult result = orbit::Propagate(set_, propagator_, t_s, orbit_);
  if (result != orbit::PropagateResult::ok) {
    failure_ = result;
    return false;
  }
  orbit::DeriveObserverView(observer_, orbit_);
  elevation_deg = orbit_.elevation;
  azimuth_deg = orbit_.azimuth;
  return true;
}

PassFinder::Walk PassFinder::WalkToChange(double& t, bool inView, int dir, double limit_s,
                                          const std::function<bool()>& stop) {
  bool view = inView;
  double margin = 0.0;
  if (!ViewCheck(t, view, margin)) return Walk::failed;
  for (long n = 1;; ++n) {
    if (stop && n % kStopQuestionEvery == 1 && stop()) return Walk::stopped;
    // No change of view can happen sooner than the margin allows.
    double step = std::max(1.0, std::floor(std::fabs(margin) / marginRate_deg_s_));
    const double room = std::floor((limit_s - t) * dir);
    if (room < 1.0) return Walk::beyondReach;
    step = std::min(step, room);
    t += dir * step;
    if (!ViewCheck(t, view, margin)) return Walk::failed;
    if (view != inView) return Walk::reached;
  }
}

bool PassFinder::FindMaximum(Pass& pass) {
  // The elevation rises to one maximum and falls again: a ternary search on
  // the grid, then the last few seconds one by one.
  auto elevationAt = [&](double t, double& el, double& az) { return LookAngles(pass.aos_s + t, el, az); };
  double lo = 0.0;
  double hi = pass.Duration_s();
  double az1 = 0.0, az2 = 0.0;
  while (hi - lo > 3.0) {
    const double third = std::floor((hi - lo) / 3.0);
    double e1 = 0.0, e2 = 0.0;
    if (!elevationAt(lo + third, e1, az1) || !elevationAt(hi - third, e2, az2)) return false;
    if (e1 < e2) {
      lo = lo + third + 1.0;
    } else {
      hi = hi - third;
    }
  }
  pass.maxElevation_deg = -91.0;
  for (double t = lo; t <= hi; t += 1.0) {
    double el = 0.0, az = 0.0;
    if (!elevationAt(t, el, az)) return false;
    if (el > pass.maxElevation_deg) {
      pass.maxElevation_deg = el;
      pass.maxAzimuth_deg = az;
      pass.max_s = pass.aos_s + t;
    }
  }
  return true;
}

PassSearchOutcome PassFinder::Next(double from_s, double windowEnd_s, Pass& pass, const std::function<bool()>& stop) {
  const auto ending = [&](Walk walk, PassSearchOutcome beyond) {
    return walk == Walk::failed ? PassSearchOutcome::modelFailed
           : walk == Walk::stopped ? PassSearchOutcome::stopped
                                   : beyond;
  };
  bool inView = false;
  double margin = 0.0;
  if (!ViewCheck(from_s, inView, margin)) return PassSearchOutcome::modelFailed;
  double t = from_s;
  if (inView) {
    const Walk back = WalkToChange(t, true, -1, from_s - kPassSearchReach_s, stop);
    if (back != Walk::reached) return ending(back, PassSearchOutcome::alwaysInView);
    pass.aos_s = t + 1.0;
  } else {
    if (from_s > windowEnd_s) return PassSearchOutcome::windowEnded;
    const Walk ahead = WalkToChange(t, false, 1, windowEnd_s, stop);
    if (ahead != Walk::reached) return ending(ahead, PassSearchOutcome::windowEnded);
    pass.aos_s = t;
  }
  t = pass.aos_s;
  const Walk through = WalkToChange(t, true, 1, pass.aos_s + kPassSearchReach_s, stop);
  if (through != Walk::reached) return ending(through, PassSearchOutcome::alwaysInView);
  pass.los_s = t - 1.0;

  double elevation = 0.0;
  if (!LookAngles(pass.aos_s, elevation, pass.aosAzimuth_deg) || !LookAngles(pass.los_s, elevation, pass.losAzimuth_deg) ||
      !FindMaximum(pass))
    return PassSearchOutcome::modelFailed;
  return PassSearchOutcome::found;
}

}  // namespace kalviro::output
