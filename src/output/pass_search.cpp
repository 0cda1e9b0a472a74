#include "output/pass_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "orbit/fast_sincos.h"
#include "orbit/frames.h"
#include "orbit/sgp4_constants.h"

namespace kalviro::output {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerSecond = 1.0 / 60.0;
constexpr double kEarthRotation_rad_s = orbit::kEarthRotation_rad_s;
// The bounds come from the mean elements; drag and the periodic terms move the
// true orbit a little away from them, far less than these margins.
constexpr double kTurnSafety = 1.05;
constexpr double kCurvatureSafety = 1.15;
// How many evaluations pass between two questions to the caller's stop test.
constexpr long kStopQuestionEvery = 64;
constexpr double kLibrarySineBelow = 1e-6;
constexpr double kSiderealRunOn_s = 86400.0;
constexpr double kInverseGolden = 0.6180339887498949;
// Passes up to this long (every pass of a low orbit) rise to one maximum.
constexpr double kSinglePeakPass_s = 1800.0;
constexpr double kLongPassSamples = 64.0;
// Golden-section steps that narrow two seconds to some 10 ms.
constexpr int kCulminationSteps = 11;

// Bound on |f''| for f = o.s - R/r (o the observer's direction, turning with
// the earth; s the satellite's direction, r its distance), for an orbit whose
// direction turns at most at turnRate (rad/s), with perigee distance rp (km),
// radial speed at most radialRate (km/s) and eccentricity e:
// |o''| + 2|o'||s'| + |s''| + |(R/r)''|, with |s''| <= W^2 + 2 W r'/r and
// |r''| <= GM e / rp^2.
double CurvatureBound(double turnRate, double rp_km, double radialRate_km_s, double e, double horizon_km) {
  const double w = turnRate;
  const double we = kEarthRotation_rad_s;
  const double directions = we * we + 2.0 * we * w + w * w + 2.0 * w * radialRate_km_s / rp_km;
  const double horizon = horizon_km * (2.0 * radialRate_km_s * radialRate_km_s / (rp_km * rp_km * rp_km) +
                                                  orbit::kEarthGm_km3_s2 * e / (rp_km * rp_km * rp_km * rp_km));
  return kCurvatureSafety * (directions + horizon);
}

struct OrbitShape {
  double turnRate = 0.0;  // rad/s, at perigee
  double rp_km = orbit::kEarthRadius_km;
  double radialRate_km_s = 0.0;
  double e = 0.0;
};

OrbitShape ShapeOf(double meanMotion_rev_day, double eccentricity) {
  OrbitShape shape;
  shape.e = std::clamp(eccentricity, 0.0, 0.99);
  const MeanOrbitSize size = MeanOrbitSizeOf(meanMotion_rev_day);
  const double n = size.rate_rad_s;
  const double a = size.semiMajorAxis_km;
  shape.turnRate = kTurnSafety * n * std::sqrt(1.0 + shape.e) / std::pow(1.0 - shape.e, 1.5);
  // Below the earth's surface the model stops anyway; keep the bound finite.
  shape.rp_km = std::max(a * (1.0 - shape.e), orbit::kEarthRadius_km * 0.5);
  shape.radialRate_km_s = kTurnSafety * a * n * shape.e / std::sqrt(1.0 - shape.e * shape.e);
  return shape;
}

}  // namespace

PassFinder::PassFinder(const elements::ElementSet& set, orbit::PropagatorState& propagator,
                       const orbit::ObserverGeometry& observer, ViewRequest* request)
    : set_(set), propagator_(propagator), observer_(observer), decay_(set, propagator.precise), request_(request) {
  // The precise mode's horizon is the plane through the observer on the
  // ellipsoid, square to its normal: in view means up . (r - o) > 0, the same
  // form with the normal for the direction and up . o for the radius.
  const double latitude_rad =
      propagator.precise ? observer.latitude_deg * kDegToRad : orbit::GeocentricLatitude(observer.latitude_deg) * kDegToRad;
  if (propagator.precise) horizon_km_ = orbit::Dot(observer.up, observer.wgs84Position);
  lookLatitude_ = orbit::LookLatitudeOf(observer);
  sinLat_ = std::sin(latitude_rad);
  cosLat_ = std::cos(latitude_rad);
  longitude_rad_ = observer.longitude_deg * kDegToRad;
  const OrbitShape shape = ShapeOf(set.meanMotion, set.eccentricity);
  turnRate_ = shape.turnRate;
  curvature_ = CurvatureBound(shape.turnRate, shape.rp_km, shape.radialRate_km_s, shape.e, horizon_km_);
  rp_km_ = shape.rp_km;
  radialRate_km_s_ = shape.radialRate_km_s;
  e_ = shape.e;
  outOfView_ = OutOfViewBound(set.meanMotion, set.eccentricity, set.inclination, horizon_km_,
                              kEarthRotation_rad_s * cosLat_);
}

// A propagation of the finder's set that, for a finder given a shared
// request, waits there to be computed with those of other finders.
struct PassFinder::StateAwaiter {
  PassFinder& finder;
  double t_s;
  double minutes;  // t_s in minutes, as the caller's propagation has them
  orbit::PropagateResult result = orbit::PropagateResult::ok;
  orbit::Vector3 r, v;

  bool await_ready() {
    if (finder.request_ != nullptr) return false;
    result = orbit::PropagateInertial(finder.set_, finder.propagator_, minutes, r, v);
    return true;
  }
  void await_suspend(std::coroutine_handle<> resume) {
    ViewRequest& request = *finder.request_;
    request.waiting = true;
    request.minutes = minutes;
    request.set = &finder.set_;
    request.state = &finder.propagator_;
    request.resume = resume;
  }
  void Receive() {
    if (finder.request_ == nullptr) return;
    const ViewRequest& request = *finder.request_;
    result = request.result;
    r = request.position;
    v = request.velocity;
  }
};

struct PassFinder::ViewAwaiter : StateAwaiter {
  Sample& sample;
  bool await_resume() {
    Receive();
    return finder.ViewFromState(t_s, result, r, v, sample);
  }
};

// The watch propagates in the search's own mode, so the search's
// propagations serve it.
struct PassFinder::DecayAwaiter : StateAwaiter {
  double asked_s;
  void await_resume() {
    Receive();
    finder.decay_.Look(asked_s, t_s, result, r, v);
  }
};

// The look angles as LookAngles gives them: the state at t / 60 minutes, as
// PropagateToInstant has it. The precise mode's view, a time out of the
// model's range and a second already looked at are answered at once.
struct PassFinder::LookAwaiter : StateAwaiter {
  Point& point;
  double t;
  bool remember;
  bool answered = false, ok = true;

  bool await_ready() {
    for (const Point& p : finder.seen_) {
      if (p.t == t) {
        point = p;
        answered = true;
        return true;
      }
    }
    point.t = t;
    if (finder.request_ == nullptr || finder.propagator_.precise ||
        !(std::fabs(finder.set_.epochJulianDate + t_s / kSecondsPerDay) < orbit::sgp4_constants::kMaxJulianDate)) {
      ok = finder.LookAngles(t_s, point.elevation, point.azimuth);
      answered = true;
      if (ok && remember) finder.seen_.push_back(point);
      return true;
    }
    return false;
  }
  bool await_resume() {
    if (answered) return ok;
    Receive();
    ok = finder.LookFromState(t_s, result, r, v, point);
    if (ok && remember) finder.seen_.push_back(point);
    return ok;
  }
};

struct PassFinder::RateAwaiter : StateAwaiter {
  double& rate;
  bool await_resume() {
    Receive();
    if (result != orbit::PropagateResult::ok) return false;
    rate = finder.RisingRate(t_s, r, v);
    return true;
  }
};

PassFinder::ViewAwaiter PassFinder::View(double t_s, Sample& sample) {
  return {{*this, t_s, t_s * kMinutesPerSecond, orbit::PropagateResult::ok, {}, {}}, sample};
}

PassFinder::DecayAwaiter PassFinder::DecayLook(double t_s, double at_s) {
  return {{*this, at_s, at_s * kMinutesPerSecond, orbit::PropagateResult::ok, {}, {}}, t_s};
}

PassFinder::LookAwaiter PassFinder::Look(double aos_s, double t, Point& point, bool remember) {
  const double t_s = aos_s + t;
  return {{*this, t_s, t_s / 60.0, orbit::PropagateResult::ok, {}, {}}, point, t, remember};
}

PassFinder::RateAwaiter PassFinder::Rate(double aos_s, double t, double& rate) {
  const double t_s = aos_s + t;
  return {{*this, t_s, t_s * kMinutesPerSecond, orbit::PropagateResult::ok, {}, {}}, rate};
}

double PassFinder::SiderealTime(double t_s) const {
  const double julianDate = t_s / kSecondsPerDay + set_.epochJulianDate;
  return propagator_.precise ? orbit::PreciseSiderealTime(julianDate)
                             : orbit::GreenwichSiderealTime(julianDate, orbit::UtHoursOf(julianDate));
}

bool PassFinder::Counted(double t_s, orbit::PropagateResult result) {
  ++evaluations_;
  if (result == orbit::PropagateResult::ok) return true;
  failure_ = result;
  failedAt_s_ = t_s;
  return false;
}

bool PassFinder::ViewFromState(double t_s, orbit::PropagateResult result, const orbit::Vector3& r,
                               const orbit::Vector3& v, Sample& sample) {
  if (!Counted(t_s, result)) return false;
  const double radius = orbit::Length(r);
  const orbit::Vector3 s{r.x / radius, r.y / radius, r.z / radius};
  // The observer's direction from the earth's centre under the sidereal time:
  // its dot product with the satellite's is the cosine of the great-circle
  // angle from the observer to the sub-satellite point (whose latitude is the
  // declination and whose longitude the right ascension less the sidereal time).
  // Far from the horizon the sidereal time runs on from the last one
  // computed (within 1e-8 rad over a day) and the fast sine serves (within a
  // few units in the last place of the library's); near it, where the side
  // of it could differ, the sidereal time and the sines are the library's own.
  if (!(std::fabs(t_s - siderealAt_s_) <= kSiderealRunOn_s)) {
    siderealAt_s_ = t_s;
    siderealThere_ = SiderealTime(t_s);
  }
  const double runOn = propagator_.precise ? SiderealTime(t_s) : siderealThere_ + orbit::kGreenwichSiderealRate * (t_s - siderealAt_s_);
  const orbit::SinCos lSc = orbit::FastSinCos(runOn + longitude_rad_);
  orbit::Vector3 o{cosLat_ * lSc.cos, cosLat_ * lSc.sin, sinLat_};
  double f = orbit::Dot(o, s) - horizon_km_ / radius;
  if (std::fabs(f) < kLibrarySineBelow) {
    const double l = SiderealTime(t_s) + longitude_rad_;
    o = {cosLat_ * std::cos(l), cosLat_ * std::sin(l), sinLat_};
    f = orbit::Dot(o, s) - horizon_km_ / radius;
  }
  const orbit::Vector3 oRate{-kEarthRotation_rad_s * o.y, kEarthRotation_rad_s * o.x, 0.0};
  const double radialSpeed = orbit::Dot(v, s);
  const orbit::Vector3 sRate{(v.x - radialSpeed * s.x) / radius, (v.y - radialSpeed * s.y) / radius,
                             (v.z - radialSpeed * s.z) / radius};
  sample.t = t_s;
  sample.f = f;
  sample.rate = orbit::Dot(oRate, s) + orbit::Dot(o, sRate) + horizon_km_ * radialSpeed / (radius * radius);
  // An orbit turning faster than its mean elements say (a decaying one, far
  // from its epoch) raises the bound at once.
  const double turning = orbit::Length(sRate);
  if (turning > turnRate_) {
    turnRate_ = kTurnSafety * turning;
    radialRate_km_s_ = std::max(radialRate_km_s_, kTurnSafety * std::fabs(radialSpeed));
    rp_km_ = std::min(rp_km_, radius);
    curvature_ = CurvatureBound(turnRate_, rp_km_, radialRate_km_s_, e_, horizon_km_);
  }
  sample.outOfView_s = 0.0;
  if (!sample.InView()) sample.outOfView_s = outOfView_.Seconds(o, r, v, radius, turnRate_);
  return true;
}

bool PassFinder::LookAngles(double t_s, double& elevation_deg, double& azimuth_deg) {
  // Elevation and azimuth need neither the sub-satellite point nor the
  // earth-fixed state; the precise mode's view takes the whole state.
  const orbit::PropagateResult result = propagator_.precise ? orbit::Propagate(set_, propagator_, t_s, orbit_)
                                                            : orbit::PropagateToInstant(set_, propagator_, t_s, orbit_);
  if (!Counted(t_s, result)) return false;
  if (propagator_.precise) {
    orbit::DeriveObserverView(observer_, orbit_);
  } else {
    orbit::DeriveLookAngles(observer_, lookLatitude_, orbit_);
  }
  elevation_deg = orbit_.elevation;
  azimuth_deg = orbit_.azimuth;
  return true;
}

bool PassFinder::LookFromState(double t_s, orbit::PropagateResult result, const orbit::Vector3& r,
                               const orbit::Vector3& v, Point& point) {
  if (!Counted(t_s, result)) return false;
  // What PropagateToInstant makes of the state.
  orbit_.eciPosition = r;
  orbit_.eciVelocity = v;
  orbit_.precise = false;
  orbit::DeriveInstant(set_.epochJulianDate, t_s, orbit_);
  orbit::DeriveLookAngles(observer_, lookLatitude_, orbit_);
  point.elevation = orbit_.elevation;
  point.azimuth = orbit_.azimuth;
  return true;
}

SearchTask<PassFinder::Walk> PassFinder::WalkToChange(Sample& at, int dir, double limit_s, bool& decayLimited,
                                                      const std::function<bool()>& stop) {
  // The decay is asked about only as far as the walk goes; once it lies
  // ahead, it is the limit.
  const double nominal_s = limit_s;
  decayLimited = false;
  const bool inView = at.InView();
  for (long n = 1;; ++n) {
    if (stop && n % kStopQuestionEvery == 1 && stop()) co_return Walk::stopped;
    // g = |f| > 0 falls no faster than its rate g' and the curvature bound A
    // allow: g(tau) >= g + g' tau - A tau^2 / 2, which stays above 0 up to
    // the positive root tau = (g' + sqrt(g'^2 + 2 A g)) / A.
    const double sign = inView ? 1.0 : -1.0;
    const double g = sign * at.f;
    const double gRate = sign * dir * at.rate;
    const double safe = (gRate + std::sqrt(gRate * gRate + 2.0 * curvature_ * std::max(g, 0.0))) / curvature_;
    double step = std::max(1.0, std::floor(inView ? safe : std::max(safe, at.outOfView_s)));
    double room = std::floor((limit_s - at.t) * dir);
    if (room < 1.0) {
      if (!decayLimited) decayLimited = decay_.DecayedAt(nominal_s);
      co_return Walk::beyondReach;
    }
    step = std::min(step, room);
    if (!decayLimited && !decay_.SurelyGoodAt(at.t + dir * step)) {
      const double next_s = at.t + dir * step;
      for (double look_s = 0.0; decay_.NextLook(next_s, look_s);) co_await DecayLook(next_s, look_s);
      if (decay_.DecayedAt(next_s)) {
        decayLimited = true;
        limit_s = decay_.DecayTime();
        room = std::floor((limit_s - at.t) * dir);
        if (room < 1.0) co_return Walk::beyondReach;
        step = std::min(step, room);
      }
    }
    if (!co_await View(at.t + dir * step, at)) co_return Walk::failed;
    if (at.InView() != inView) co_return Walk::reached;
  }
}

SearchTask<bool> PassFinder::Golden(double aos_s, double lo, double hi, Point& best) {
  // A golden-section search, then the last seconds one by one.
  while (hi - lo > 4.0) {
    // The two inner points must differ, or the step would lose a second.
    const double inner = std::max(std::floor((hi - lo) * kInverseGolden), std::floor((hi - lo) / 2.0) + 1.0);
    Point left, right;
    // One wait a statement: GCC mixes up the answers of two in one condition.
    if (!co_await Look(aos_s, hi - inner, left)) co_return false;
    if (!co_await Look(aos_s, lo + inner, right)) co_return false;
    if (left.elevation < right.elevation) {
      lo = left.t + 1.0;
    } else {
      hi = right.t - 1.0;
    }
  }
  for (double t = lo; t <= hi; t += 1.0) {
    Point p;
    if (!co_await Look(aos_s, t, p)) co_return false;
    if (p.elevation > best.elevation) best = p;
  }
  co_return true;
}

SearchTask<bool> PassFinder::FindMaximum(core::Pass& pass) {
  Point best{0.0, -91.0, 0.0};
  const double duration = pass.Duration_s();
  if (duration <= kSinglePeakPass_s) {
    // The sign of the elevation's rate brings the search next to the peak
    // with far fewer evaluations. The rate is that of the model's velocity,
    // not quite the rate of its positions, so the last seconds are climbed on
    // the elevations themselves, up from there second by second to the
    // highest (the first of equals), as the golden-section search ends. (The
    // flat tops of long passes are left to the search: there the model's
    // rounding can make a second beside the highest a little higher than its
    // other neighbour.)
    double nearLo = 0.0, nearHi = duration;
    bool near = duration > 4.0 && !propagator_.precise;
    if (near) near = co_await NarrowToPeak(pass.aos_s, nearLo, nearHi);
    if (near) {
      Point p, next;
      if (!co_await Look(pass.aos_s, nearLo, p)) co_return false;
      bool moved = false;
      while (p.t + 1.0 <= duration) {
        if (!co_await Look(pass.aos_s, p.t + 1.0, next)) co_return false;
        if (!(next.elevation > p.elevation)) break;
        p = next;
        moved = true;
      }
      while (!moved && p.t - 1.0 >= 0.0) {
        if (!co_await Look(pass.aos_s, p.t - 1.0, next)) co_return false;
        if (!(next.elevation >= p.elevation)) break;
        p = next;
      }
      if (p.elevation > best.elevation) best = p;
    } else if (!co_await Golden(pass.aos_s, 0.0, duration, best)) {
      co_return false;
    }
  } else {
    // A long pass of a high orbit may rise and fall more than once: samples
    // across it, and around every sample that is a peak among its neighbours
    // the single-peak search.
    const double spacing = std::ceil(duration / kLongPassSamples);
    std::vector<Point> samples;
    for (double t = 0.0;; t = std::min(t + spacing, duration)) {
      Point p;
      if (!co_await Look(pass.aos_s, t, p)) co_return false;
      samples.push_back(p);
      if (t >= duration) break;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const bool aboveLeft = i == 0 || samples[i].elevation >= samples[i - 1].elevation;
      const bool aboveRight = i + 1 == samples.size() || samples[i].elevation >= samples[i + 1].elevation;
      if (!aboveLeft || !aboveRight) continue;
      const double lo = i == 0 ? 0.0 : samples[i - 1].t;
      const double hi = i + 1 == samples.size() ? duration : samples[i + 1].t;
      if (!co_await Golden(pass.aos_s, lo, hi, best)) co_return false;
    }
  }
  pass.maxElevation_deg = best.elevation;
  pass.maxAzimuth_deg = best.azimuth;
  pass.max_s = pass.aos_s + best.t;
  // The precise mode gives the elevation of the culmination itself, between
  // the seconds either side of the highest: on a pass near the zenith the
  // whole seconds can miss it by a tenth of a degree.
  if (propagator_.precise) {
    double lo = pass.max_s - 1.0, hi = pass.max_s + 1.0;
    for (int step = 0; step < kCulminationSteps; ++step) {
      const double a = hi - (hi - lo) * kInverseGolden, b = lo + (hi - lo) * kInverseGolden;
      double elevationA = 0.0, elevationB = 0.0, azimuth = 0.0;
      if (!LookAngles(a, elevationA, azimuth) || !LookAngles(b, elevationB, azimuth)) co_return false;
      (elevationA < elevationB ? lo : hi) = elevationA < elevationB ? a : b;
    }
    double elevation = 0.0, azimuth = 0.0;
    if (!LookAngles((lo + hi) / 2.0, elevation, azimuth)) co_return false;
    if (elevation > pass.maxElevation_deg) {
      pass.maxElevation_deg = elevation;
      pass.maxAzimuth_deg = azimuth;
    }
  }
  co_return true;
}

double PassFinder::RisingRate(double t_s, const orbit::Vector3& r, const orbit::Vector3& v) const {
  // The sine of the elevation is up . d / |d| (d from the observer to the
  // satellite, up the observer's direction turning with the earth): it
  // rises while (up' . d + up . d') |d|^2 > (up . d)(d . d'); the
  // difference, over |d|^3, is the sine's rate.
  const double radius = observer_.radiusKm;
  const double julianDate = t_s / kSecondsPerDay + set_.epochJulianDate;
  const double l = orbit::GreenwichSiderealTime(julianDate, orbit::UtHoursOf(julianDate)) + longitude_rad_;
  // Only the sign counts: the fast sine is exact enough.
  const orbit::SinCos lSc = orbit::FastSinCos(l);
  const orbit::Vector3 up{cosLat_ * lSc.cos, cosLat_ * lSc.sin, sinLat_};
  const orbit::Vector3 upRate{-kEarthRotation_rad_s * up.y, kEarthRotation_rad_s * up.x, 0.0};
  const orbit::Vector3 d{r.x - radius * up.x, r.y - radius * up.y, r.z - radius * up.z};
  const orbit::Vector3 dRate{v.x - radius * upRate.x, v.y - radius * upRate.y, v.z};
  const double dd = orbit::Dot(d, d);
  const double distance = std::sqrt(dd);
  return ((orbit::Dot(upRate, d) + orbit::Dot(up, dRate)) * dd - orbit::Dot(up, d) * orbit::Dot(d, dRate)) /
         (dd * distance);
}

SearchTask<bool> PassFinder::NarrowToPeak(double aos_s, double& lo, double& hi) {
  // The rate falls through 0 once, near the peak: the false position method
  // (each end's weight halved when the other end moves twice running, and a
  // halving when it still moves the same end) on whole seconds.
  double rateLo = 0.0, rateHi = 0.0;
  if (!co_await Rate(aos_s, lo, rateLo)) co_return false;
  if (!co_await Rate(aos_s, hi, rateHi)) co_return false;
  int lastSide = 0, sameSide = 0;
  while (hi - lo > 1.0) {
    double t = std::floor((lo + hi) / 2.0);
    if (rateLo > 0.0 && rateHi < 0.0 && sameSide < 3) t = std::round(lo + (hi - lo) * rateLo / (rateLo - rateHi));
    t = std::clamp(t, lo + 1.0, hi - 1.0);
    double rate = 0.0;
    if (!co_await Rate(aos_s, t, rate)) co_return false;
    const int side = rate > 0.0 ? -1 : 1;  // which end moves
    sameSide = side == lastSide ? sameSide + 1 : 1;
    if (side < 0) {
      lo = t;
      rateLo = rate;
      if (lastSide < 0) rateHi *= 0.5;
    } else {
      hi = t;
      rateHi = rate;
      if (lastSide > 0) rateLo *= 0.5;
    }
    lastSide = side;
  }
  co_return true;
}

SearchTask<PassSearchOutcome> PassFinder::Search(double from_s, double windowEnd_s, core::Pass& pass,
                                                 const std::function<bool()>& stop) {
  bool decayLimited = false;
  const auto ending = [&](Walk walk, PassSearchOutcome beyond) {
    return walk == Walk::failed    ? (decay_.DecayedAt(failedAt_s_) ? PassSearchOutcome::decayed : PassSearchOutcome::modelFailed)
           : walk == Walk::stopped ? PassSearchOutcome::stopped
           : decayLimited          ? PassSearchOutcome::decayed
                                   : beyond;
  };
  for (double look_s = 0.0; decay_.NextLook(from_s, look_s);) co_await DecayLook(from_s, look_s);
  if (decay_.DecayedAt(from_s)) co_return PassSearchOutcome::decayed;
  Sample sample;
  if (!co_await View(from_s, sample)) co_return ending(Walk::failed, PassSearchOutcome::modelFailed);
  if (sample.InView()) {
    const Walk back = co_await WalkToChange(sample, -1, from_s - kPassSearchReach_s, decayLimited, stop);
    if (back != Walk::reached) co_return ending(back, PassSearchOutcome::alwaysInView);
    pass.aos_s = sample.t + 1.0;
    if (!co_await View(pass.aos_s, sample)) co_return ending(Walk::failed, PassSearchOutcome::modelFailed);
  } else {
    if (from_s > windowEnd_s) co_return PassSearchOutcome::windowEnded;
    const Walk ahead = co_await WalkToChange(sample, 1, windowEnd_s, decayLimited, stop);
    if (ahead != Walk::reached) co_return ending(ahead, PassSearchOutcome::windowEnded);
    pass.aos_s = sample.t;
  }
  // A pass the decay cuts short has no LOS.
  const Walk through = co_await WalkToChange(sample, 1, pass.aos_s + kPassSearchReach_s, decayLimited, stop);
  if (through != Walk::reached) co_return ending(through, PassSearchOutcome::alwaysInView);
  pass.los_s = sample.t - 1.0;

  seen_.clear();
  Point aos, los;
  bool found = co_await Look(pass.aos_s, 0.0, aos, false);
  if (found) found = co_await Look(pass.los_s, 0.0, los, false);
  if (found) found = co_await FindMaximum(pass);
  if (!found) co_return ending(Walk::failed, PassSearchOutcome::modelFailed);
  pass.aosAzimuth_deg = aos.azimuth;
  pass.losAzimuth_deg = los.azimuth;
  co_return PassSearchOutcome::found;
}

PassSearchOutcome PassFinder::Next(double from_s, double windowEnd_s, core::Pass& pass, const std::function<bool()>& stop) {
  // Without a shared request no view check waits: the search ends here.
  SearchTask<PassSearchOutcome> search = Search(from_s, windowEnd_s, pass, stop);
  search.Start();
  return search.Result();
}

}  // namespace kalviro::output
