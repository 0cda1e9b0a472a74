#include "orbit/sun.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/visibility_events.h"

namespace kalviro::orbit {

namespace {

constexpr double kJulianDate1900 = 2415020.0;  // 1900 January 0.5, the series' epoch
constexpr double kDaysPerCentury = 36525.0;
constexpr double kEarthRadiiPerAu = 23454.79095;
constexpr double kSunRadiusEarthRadii = 109.123;
constexpr double kTwiceRadToDeg = 114.59155902616476;  // 2 x 180 / pi, for the half-angle form
constexpr double kKeplerTolerance = 1e-10;
// The fixed-point iteration gains about two digits a pass at the sun's
// eccentricity; the bound only keeps a damaged input from looping.
constexpr int kKeplerPassLimit = 100;

// Full eclipse test: the grazing-point thresholds (radians) and the shadow
// margin of the "just below" state (degrees).
constexpr double kSurelyLit_rad = -0.008726646259971639;   // -0.5 degrees
constexpr double kSurelyDark_rad = 0.10471975511965967;    // 6 degrees
constexpr double kGrazingAgreement_deg = 0.2;
constexpr double kJustBelowMargin_deg = 0.3;
// Successive grazing latitudes agree within a few passes; the bound only
// guards against an oscillation that never settles.
constexpr int kGrazingPassLimit = 50;

// The display's darkness and sunlit margins (degrees beyond 90 of separation).
constexpr double kTwilightAngle_deg = 91.7;
constexpr double kSunEventFar_deg = 90.45;
constexpr double kSunEventNear_deg = 89.55;
// The separation of two points exactly 91.7 degrees apart comes out a few
// 1e-11 degrees short (the program's pi is short); the twilight limit belongs
// to the dark side.
constexpr double kSeparationRounding_deg = 1e-9;

int Sign(double x) { return (x > 0.0) - (x < 0.0); }

Vector3 Scaled(const Vector3& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
Vector3 Sum(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The earth's radius at a latitude, in earth radii (the same series as EarthRadiusAt).
double EarthRadiusRatio(double latitude_deg) { return EarthRadiusAt(latitude_deg) / kEarthRadius_km; }

}  // namespace

SolarElements SolarElementsAt(double julianDate) {
  const double d = julianDate - kJulianDate1900;
  const double t = d / kDaysPerCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  SolarElements s;
  s.meanLongitude_deg = Norm360(Norm360(0.9856473354 * d) + 279.696678 + 0.000303 * t2);
  s.meanAnomaly_deg = Norm360(Norm360(0.985600267 * d) - 0.00015 * t2 - 3e-06 * t3 + 358.475833);
  s.eccentricity = 0.01675104 - 4.18e-05 * t - 1.26e-07 * t2;
  s.obliquity_deg = 23.452294 - 0.0130125 * t - 1.64e-06 * t2 + 5.03e-07 * t3;
  return s;
}

void ComputeSun(double julianDate, SunState& sun) {
  const SolarElements el = SolarElementsAt(julianDate);
  const double e = el.eccentricity;
  const double mr = el.meanAnomaly_deg * kDegToRad;
  double ecc = mr;
  for (int pass = 0; pass < kKeplerPassLimit; ++pass) {
    const double next = e * std::sin(ecc) + mr;
    const bool settled = next == 0.0 || std::fabs((next - ecc) / next) <= kKeplerTolerance;
    ecc = next;
    if (settled) break;
  }

  double v = kTwiceRadToDeg * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(ecc / 2.0));
  if (Sign(std::sin(ecc)) != Sign(v)) v += 180.0;
  if (v < 0.0) v += 360.0;
  const double r_au = 1.0000002 - e * std::cos(ecc);
  const double aberration_deg = -0.0056861 / r_au;
  const double lambda = (v - el.meanAnomaly_deg + el.meanLongitude_deg + aberration_deg) * kDegToRad;
  const double epsilon = el.obliquity_deg * kDegToRad;

  sun.sunDistance = r_au * kEarthRadiiPerAu;
  sun.sunVector = Scaled({std::cos(lambda), std::cos(epsilon) * std::sin(lambda), std::sin(epsilon) * std::sin(lambda)},
                         sun.sunDistance);
  sun.subSolarLatitude = ArcSin(sun.sunVector.z / sun.sunDistance) * kRadToDeg;

  // The sun's meridian under the same sidereal time as the satellite's, so
  // both longitudes share one frame.
  const double alpha_deg = Atan2Positive(sun.sunVector.y, sun.sunVector.x) * kRadToDeg;
  const double gmst_deg = GreenwichSiderealTime(julianDate, UtHoursOf(julianDate)) * kRadToDeg;
  double lon = Norm360(alpha_deg - gmst_deg);
  if (lon > 180.0) lon -= 360.0;
  sun.subSolarLongitude = lon;
}

int EclipseState(const OrbitState& orbit, const SunState& sun) {
  const Vector3 s = Scaled(orbit.eciPosition, 1.0 / kEarthRadius_km);
  const Vector3& p = sun.sunVector;
  const Vector3 toSun = p - s;
  const double toSunLength = Length(toSun);
  if (toSunLength < Length(p)) return kSunlit;  // on the sun's side of the earth's centre

  // F: the point of the satellite-sun line nearest the earth's centre.
  const double along = toSunLength > 0.0 ? -Dot(s, toSun) / (toSunLength * toSunLength) : 0.0;
  const Vector3 f = Sum(s, Scaled(toSun, along));
  const double fLength = Length(f);
  const double sf = Length(s - f);
  const double gamma = fLength > 0.0 ? std::atan(sf / fLength) : kHalfPi;
  const double sLength = Length(s);

  double rho = 1.0;
  double previous_deg = 100.0;
  double delta = 0.0;
  for (int pass = 0; pass < kGrazingPassLimit; ++pass) {
    const double ratio = rho / sLength;
    // A satellite inside the sphere has no horizon: h = 0.
    const double h = ArcSin(std::sqrt(std::fmax(0.0, 1.0 - ratio * ratio)));
    delta = gamma - h;
    if (delta < kSurelyLit_rad) return kSunlit;
    if (delta > kSurelyDark_rad) return kInShadow;
    const double k = fLength / std::cos(delta);
    if (k <= 0.0) break;  // the line passes through the centre: no grazing latitude to refine
    const double reach = sf > 0.0 ? (k * std::sin(delta)) / sf : 0.0;
    const double grazing_deg = ArcSin((f.z + (s.z - f.z) * reach) / k) * kRadToDeg;
    if (std::fabs(grazing_deg - previous_deg) <= kGrazingAgreement_deg) break;
    previous_deg = grazing_deg;
    rho = EarthRadiusRatio(grazing_deg);
  }

  const double sigma_deg = Atan2Positive(kSunRadiusEarthRadii, toSunLength) * kRadToDeg;
  const double delta_deg = delta * kRadToDeg;
  if (delta_deg + sigma_deg < 0.0) return kSunlit;
  if (delta_deg - sigma_deg < 0.0) return kPartlyLit;
  if (delta_deg - kJustBelowMargin_deg - sigma_deg < 0.0) return kJustShadowed;
  return kInShadow;
}

int SimpleLit(const SunState& sun, double subSatLatitude_deg, double subSatLongitude_deg, double radiusKm) {
  const double c = GreatCircleAngle(sun.subSolarLatitude, sun.subSolarLongitude, subSatLatitude_deg, subSatLongitude_deg);
  const double h = HorizonAngle(radiusKm, kEarthRadius_km);
  return h + kTwilightAngle_deg > c ? kSunlit : kInShadow;
}

double SunEventTerm(double separation_deg) { return separation_deg > 90.0 ? kSunEventFar_deg : kSunEventNear_deg; }

int SunEventState(double separation_deg, double horizon_deg) {
  return horizon_deg + SunEventTerm(separation_deg) >= separation_deg ? 1 : -1;
}

bool ObserverDark(const SunState& sun, double observerGeocentricLatitude_deg, double observerLongitude_deg) {
  return GreatCircleAngle(observerGeocentricLatitude_deg, observerLongitude_deg, sun.subSolarLatitude,
                          sun.subSolarLongitude) >= kTwilightAngle_deg - kSeparationRounding_deg;
}

GroundPoint TerminatorPoint(const SunState& sun, int i) {
  // The step is kept in single precision, as the points were always placed.
  constexpr float kStep_rad = 0.008726646f;
  const double x = static_cast<double>(static_cast<float>(i) * kStep_rad);
  const double px = -std::sin(x);
  const double py = std::cos(x);
  // About the X axis by 90 degrees minus the sun's latitude (Z starts at 0) ...
  const double c = (90.0 - sun.subSolarLatitude) * kDegToRad;
  const double py1 = py * std::cos(c);
  const double pz1 = -py * std::sin(c);
  // ... then about the Z axis by minus its longitude.
  const double b = -sun.subSolarLongitude * kDegToRad;
  const double px2 = px * std::cos(b) + py1 * std::sin(b);
  const double py2 = -px * std::sin(b) + py1 * std::cos(b);
  const double length = std::sqrt(px2 * px2 + py2 * py2 + pz1 * pz1);
  GroundPoint g;
  g.latitude_deg = ArcSin(pz1 / length) * kRadToDeg;
  double lon = Atan2Positive(-px2, py2) * kRadToDeg;
  if (lon > 180.0) lon -= 360.0;
  g.longitude_deg = lon;
  return g;
}

}  // namespace kalviro::orbit
