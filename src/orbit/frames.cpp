#include "orbit/frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orbit/angles.h"

namespace kalviro::orbit {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJulianDate1900 = 2415020.0;  // the series' epoch, 1899 Dec 31 12 h
constexpr double kDaysPerCentury = 36525.0;
constexpr double kSiderealHoursToRad = 0.2617993878;  // as the series was published
}  // namespace

double UtHoursOf(double julianDate) {
  double hours = (julianDate - std::trunc(julianDate)) * 24.0 + 12.0;
  if (hours >= 24.0) hours -= 24.0;
  return hours;
}

double GreenwichSiderealTime(double julianDate, double utHours) {
  // T at the instant itself: the 628.33 term then carries the sidereal excess
  // over the day, so no separate 1.0027379 factor is applied.
  const double t = (julianDate - kJulianDate1900) / kDaysPerCentury;
  return Mod2Pi(utHours * kSiderealHoursToRad + 1.739935894 + 628.3319511 * t + 6.7559e-06 * t * t);
}

double PreciseSiderealTime(double julianDate) {
  constexpr double kJulianDate2000 = 2451545.0;
  constexpr double kSecondsToRad = std::numbers::pi / 43200.0;
  const double t = (julianDate - kJulianDate2000) / kDaysPerCentury;
  const double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t + (876600.0 * 3600.0 + 8640184.812866) * t + 67310.54841;
  const double angle = std::fmod(seconds * kSecondsToRad, 2.0 * std::numbers::pi);
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

double LongitudeOf(double rightAscension_rad, double gmst_rad) {
  double lambda = Mod2Pi(rightAscension_rad - gmst_rad);
  if (lambda > kPi) lambda -= kTwoPi;
  const double degrees = lambda * kRadToDeg;
  // The program's 2 pi is a little more than twice its pi, so a point just
  // east of the date line could come out a hair below -180; callers index maps
  // by this value, so the stated range (-180, 180] is kept.
  return degrees <= -180.0 ? degrees + 360.0 : degrees;
}

void DeriveInstant(double epochJulianDate, double secondsSinceEpoch, OrbitState& orbit) {
  orbit.julianDate = secondsSinceEpoch / kSecondsPerDay + epochJulianDate;
  orbit.utHours = UtHoursOf(orbit.julianDate);
  orbit.gmst = orbit.precise ? PreciseSiderealTime(orbit.julianDate) : GreenwichSiderealTime(orbit.julianDate, orbit.utHours);
}

void DeriveSubSatellite(double epochJulianDate, double secondsSinceEpoch, OrbitState& orbit) {
  DeriveInstant(epochJulianDate, secondsSinceEpoch, orbit);

  const Vector3& r = orbit.eciPosition;
  const Vector3& v = orbit.eciVelocity;
  orbit.radiusKm = Length(r);
  const double alpha = Atan2Positive(r.y, r.x);
  orbit.rightAscension = alpha * kRadToHours;
  if (orbit.rightAscension < 0.0) orbit.rightAscension += 24.0;
  orbit.longitude = LongitudeOf(alpha, orbit.gmst);
  orbit.declination = ArcSin(r.z / orbit.radiusKm) * kRadToDeg;
  orbit.latitude = orbit.declination;  // geocentric, as maps and distances use it

  orbit.speedKmS = Length(v);
  orbit.radialVelocity = Dot(r, v) / orbit.radiusKm;
  // A propagated satellite always moves; the guard only keeps garbage finite.
  orbit.flightPathAngle = orbit.speedKmS > 0.0 ? ArcSin(orbit.radialVelocity / orbit.speedKmS) * kRadToDeg : 0.0;
  const Vector3 h = Cross(r, v);
  // East component over north component of the direction of motion.
  orbit.headingAngle = Atan2Positive(orbit.radiusKm * h.z, r.y * h.x - r.x * h.y) * kRadToDeg;
}

void DeriveAltitude(OrbitState& orbit) {
  if (orbit.precise) {
    const Vector3& r = orbit.eciPosition;
    orbit.altitudeNm = GeodeticHeight_km(std::hypot(r.x, r.y), r.z) * kKmToNauticalMiles;
    return;
  }
  orbit.altitudeNm = (orbit.radiusKm - EarthRadiusAt(orbit.latitude)) * kKmToNauticalMiles;
}

namespace {

// Earth-fixed state, for the look angles, the range rate and Doppler shift.
void DeriveEarthFixed(OrbitState& orbit) {
  const double c = std::cos(orbit.gmst);
  const double s = std::sin(orbit.gmst);
  const Vector3& r = orbit.eciPosition;
  const Vector3& v = orbit.eciVelocity;
  const Vector3 re{r.x * c + r.y * s, -r.x * s + r.y * c, r.z};
  orbit.ecefPosition = re;
  orbit.ecefVelocity = {v.x * c + v.y * s + re.y * kEarthRotation_rad_s, -v.x * s + v.y * c - re.x * kEarthRotation_rad_s,
                        v.z};
}

// The precise mode's look angles: the observer on the WGS-84 ellipsoid,
// elevation from its normal, everything in the earth-fixed frame.
void DerivePreciseView(const ObserverGeometry& observer, OrbitState& orbit) {
  const double c = std::cos(orbit.gmst);
  const double s = std::sin(orbit.gmst);
  const Vector3& o = observer.wgs84Position;
  orbit.observerEci = {o.x * c - o.y * s, o.x * s + o.y * c, o.z};
  const Vector3 d = orbit.eciPosition - orbit.observerEci;
  orbit.rangeKm = Length(d);
  orbit.topoRightAscension = Atan2Positive(d.y, d.x) * kRadToHours;
  orbit.topoDeclination = orbit.rangeKm > 0.0 ? ArcSin(d.z / orbit.rangeKm) * kRadToDeg : 90.0;
  const Vector3 line = orbit.ecefPosition - o;
  const double range = Length(line);
  orbit.elevation = range > 0.0 ? std::asin(std::clamp(Dot(line, observer.up) / range, -1.0, 1.0)) * 180.0 / std::numbers::pi
                                : 90.0;
  double azimuth = std::atan2(Dot(line, observer.east), Dot(line, observer.north)) * 180.0 / std::numbers::pi;
  if (azimuth < 0.0) azimuth += 360.0;
  orbit.azimuth = azimuth >= 360.0 ? 0.0 : azimuth;
  orbit.ecefRange_km = range;
  orbit.rangeRate_km_s = range > 0.0 ? Dot(line, orbit.ecefVelocity) / range : 0.0;
}

}  // namespace

LookLatitude LookLatitudeOf(const ObserverGeometry& observer) {
  // The observer sits on a sphere through its own position, at its geocentric latitude.
  const double phi = observer.geocentricLatitude_deg * kDegToRad;
  return {std::sin(phi), std::cos(phi)};
}

void DeriveLookAngles(const ObserverGeometry& observer, OrbitState& orbit) {
  // The precise mode needs no latitude of the sphere.
  DeriveLookAngles(observer, orbit.precise ? LookLatitude{} : LookLatitudeOf(observer), orbit);
}

void DeriveLookAngles(const ObserverGeometry& observer, const LookLatitude& latitude, OrbitState& orbit) {
  const double theta = orbit.gmst;
  double lst = theta * kRadToHours + observer.longitude_deg / 15.0;
  if (lst >= 24.0) {
    lst -= 24.0;
  } else if (lst < 0.0) {
    lst += 24.0;
  }
  orbit.localSiderealTime = lst;
  if (orbit.precise) {
    DeriveEarthFixed(orbit);
    DerivePreciseView(observer, orbit);
    return;
  }

  const double sinPhi = latitude.sin;
  const double cosPhi = latitude.cos;
  const double l = lst * kHoursToRad;
  orbit.observerEci = {observer.radiusKm * cosPhi * std::cos(l), observer.radiusKm * cosPhi * std::sin(l),
                       observer.radiusKm * sinPhi};

  const Vector3 d = orbit.eciPosition - orbit.observerEci;
  orbit.rangeKm = Length(d);
  orbit.topoRightAscension = Atan2Positive(d.y, d.x) * kRadToHours;
  orbit.topoDeclination = orbit.rangeKm > 0.0 ? ArcSin(d.z / orbit.rangeKm) * kRadToDeg : 90.0;

  const double hourAngle = theta - orbit.topoRightAscension * kHoursToRad + observer.longitude_deg * kDegToRad;
  const double delta = orbit.topoDeclination * kDegToRad;
  const double sinDelta = std::sin(delta);
  const double cosDelta = std::cos(delta);
  const double cosH = std::cos(hourAngle);
  orbit.elevation = ArcSin(sinPhi * sinDelta + cosPhi * cosDelta * cosH) * kRadToDeg;
  double azimuth =
      (Atan2Positive(std::sin(hourAngle) * cosDelta, cosDelta * sinPhi * cosH - cosPhi * sinDelta) - kPi) * kRadToDeg;
  if (azimuth < 0.0) azimuth += 360.0;
  orbit.azimuth = azimuth;
}

void DeriveObserverView(const ObserverGeometry& observer, OrbitState& orbit) {
  DeriveAltitude(orbit);
  DeriveLookAngles(observer, orbit);
  if (orbit.precise) return;
  DeriveEarthFixed(orbit);
  const Vector3 line = orbit.ecefPosition - observer.ecefPosition;
  orbit.ecefRange_km = Length(line);
  orbit.rangeRate_km_s = orbit.ecefRange_km > 0.0 ? Dot(line, orbit.ecefVelocity) / orbit.ecefRange_km : 0.0;
}

}  // namespace kalviro::orbit
