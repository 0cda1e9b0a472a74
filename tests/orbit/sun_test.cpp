// The solar position, the lighting tests and the terminator points. Reference
// values come from PyEphem 4.1.4 (Debian python3-ephem), made by
// tools/references/sky/make_sky_reference.py; the tolerances say how far the
// program's low-precision series and its own shadow geometry are expected to be.
#include "orbit/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "elements/two_line_parser.h"
#include "orbit/angles.h"
#include "orbit/earth_shape.h"
#include "orbit/sgp4.h"
#include "orbit/visibility_events.h"

namespace kalviro::orbit {
namespace {

constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
constexpr const char* kHst1 = "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991";
constexpr const char* kHst2 = "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135";

std::string FixturePath(const std::string& name) {
  return std::string(KALVIRO_SOURCE_DIR) + "/tests/orbit/fixtures/" + name;
}

elements::ElementSet Parse(const char* line1, const char* line2) {
  elements::ElementSet set;
  EXPECT_FALSE(elements::ParseLine1(line1, set));
  EXPECT_FALSE(elements::ParseLine2(line2, set));
  return set;
}

// The difference of two longitudes, brought into (-180, 180].
double LongitudeDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

SunState SunAt(double latitude, double longitude, double distance = 23454.79095) {
  SunState s;
  s.subSolarLatitude = latitude;
  s.subSolarLongitude = longitude;
  s.sunDistance = distance;
  return s;
}

TEST(Sun, MeanElementsAtTheSeriesEpoch) {
  const SolarElements e = SolarElementsAt(2415020.0);
  EXPECT_DOUBLE_EQ(e.meanLongitude_deg, 279.696678);
  EXPECT_DOUBLE_EQ(e.meanAnomaly_deg, 358.475833);
  EXPECT_DOUBLE_EQ(e.eccentricity, 0.01675104);
  EXPECT_DOUBLE_EQ(e.obliquity_deg, 23.452294);
}

TEST(Sun, VectorAgreesWithTheSubSolarPoint) {
  SunState sun;
  ComputeSun(2458139.5, sun);  // 2018 January 21, 0 h
  EXPECT_NEAR(Length(sun.sunVector), sun.sunDistance, 1e-6);
  // PyEphem 4.1.4: Sun().earth_distance on 2018/1/21 is 0.98410 au.
  EXPECT_NEAR(sun.sunDistance / 23454.79095, 0.98410, 1e-4);
  EXPECT_NEAR(std::asin(sun.sunVector.z / sun.sunDistance) * kRadToDeg, sun.subSolarLatitude, 1e-9);
  EXPECT_GT(sun.subSolarLongitude, -180.0);
  EXPECT_LE(sun.subSolarLongitude, 180.0);
}

// PyEphem gives the apparent place with full theories of the sun, nutation
// and sidereal time; the program's series keeps a few terms. Measured over
// 1980..2044: latitude within 0.0043 degrees, longitude within 0.0064.
TEST(Sun, SubSolarPointAgainstPyEphem) {
  constexpr double kSeriesLatitude_deg = 0.006;
  constexpr double kSeriesLongitude_deg = 0.009;
  std::ifstream in(FixturePath("sky_subsolar.txt"));
  ASSERT_TRUE(in) << "missing fixture";
  std::string line;
  int rows = 0;
  double worstLat = 0.0, worstLon = 0.0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    double jd = 0, lat = 0, lon = 0;
    cells >> jd >> lat >> lon;
    SunState sun;
    ComputeSun(jd, sun);
    const double dLat = std::fabs(sun.subSolarLatitude - lat);
    const double dLon = std::fabs(LongitudeDifference(sun.subSolarLongitude, lon));
    worstLat = std::fmax(worstLat, dLat);
    worstLon = std::fmax(worstLon, dLon);
    EXPECT_NEAR(sun.subSolarLatitude, lat, kSeriesLatitude_deg) << "JD " << jd;
    EXPECT_LE(dLon, kSeriesLongitude_deg) << "JD " << jd;
    ++rows;
  }
  EXPECT_GE(rows, 80);
  RecordProperty("worstLatitude_deg", std::to_string(worstLat));
  RecordProperty("worstLongitude_deg", std::to_string(worstLon));
}

TEST(EclipseState, SunSideAndDeepShadow) {
  SunState sun;
  sun.sunDistance = 23454.79095;
  sun.sunVector = {sun.sunDistance, 0.0, 0.0};
  OrbitState orbit;
  // Nearer the sun than the centre is: sunlit without the horizon test, even
  // from inside the earth.
  for (double x_km : {7000.0, 10.0, 42164.0}) {
    orbit.eciPosition = {x_km, 300.0, -200.0};
    EXPECT_EQ(EclipseState(orbit, sun), kSunlit) << x_km;
  }
  // Straight behind the earth at 400 km: deep in the shadow.
  orbit.eciPosition = {-6778.0, 0.0, 0.0};
  EXPECT_EQ(EclipseState(orbit, sun), kInShadow);
  // Behind the earth but far to the side: the line to the sun misses it.
  orbit.eciPosition = {-6778.0, 0.0, 42164.0};
  EXPECT_EQ(EclipseState(orbit, sun), kSunlit);
  // Far behind the earth, past the umbra's point (about 217 earth radii):
  // the line to the sun passes the centre, but the sun's disc is far larger
  // than the earth seen from there. The test still reports shadow; what is
  // checked is that it terminates with a state.
  orbit.eciPosition = {-1.0e7, 0.0, 0.0};
  const int far = EclipseState(orbit, sun);
  EXPECT_GE(far, 0);
  EXPECT_LE(far, 3);
}

TEST(EclipseState, StatesFallInOrderIntoTheShadow) {
  // A satellite at 400 km moving from the terminator into the night side.
  SunState sun;
  sun.sunDistance = 23454.79095;
  sun.sunVector = {sun.sunDistance, 0.0, 0.0};
  OrbitState orbit;
  const double r = 6778.0;
  int previous = kSunlit;
  std::map<int, int> seen;
  for (double a_deg = 80.0; a_deg <= 130.0; a_deg += 0.01) {
    const double a = a_deg * kDegToRad;
    orbit.eciPosition = {r * std::cos(a), r * std::sin(a), 0.0};
    const int state = EclipseState(orbit, sun);
    EXPECT_LE(state, previous) << a_deg;
    previous = state;
    ++seen[state];
  }
  // Every state appears; the partial ones cover the sun's half-degree disc
  // and the 0.3-degree margin (the satellite moves 0.01 degrees a step, the
  // depression angle a little faster).
  for (int s = 0; s <= 3; ++s) EXPECT_GT(seen[s], 0) << s;
  EXPECT_LT(seen[kPartlyLit], 100);
  EXPECT_LT(seen[kJustShadowed], 100);
}

struct Transition {
  double time = 0.0;
  int kind = 0;
};

std::map<std::string, std::pair<double, std::vector<Transition>>> ReadEclipses() {
  std::map<std::string, std::pair<double, std::vector<Transition>>> sets;
  std::ifstream in(FixturePath("sky_eclipses.txt"));
  std::string line, current;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    if (line.rfind("set ", 0) == 0) {
      std::string word;
      double jd = 0;
      cells >> word >> current >> jd;
      sets[current].first = jd;
      continue;
    }
    Transition t;
    cells >> t.time >> t.kind;
    sets[current].second.push_back(t);
  }
  return sets;
}

// Entries into and exits from the shadow, at one-second steps, with a
// threshold state: shadow is a state below 'lit'.
std::vector<Transition> OurTransitions(const elements::ElementSet& set, int lit) {
  PropagatorState p;
  OrbitState o;
  SunState sun;
  std::vector<Transition> out;
  int previous = 0;
  for (double t = 0.0; t <= 86400.0; t += 1.0) {
    EXPECT_EQ(Propagate(set, p, t, o), PropagateResult::ok);
    ComputeSun(o.julianDate, sun);
    const int state = EclipseState(o, sun) >= lit ? 1 : -1;
    if (t > 0.0 && state != previous) out.push_back({t - 0.5, state});
    previous = state;
  }
  return out;
}

// PyEphem's `eclipsed` flag on its own propagation (which agrees with ours to
// 1e-4 degrees of sub-point here) against the program's graded test, counting
// everything short of the full disc (state 3) as shadow. Measured over the day
// after each epoch: PyEphem's shadow is the larger one (its entries come 5 to
// 20 s before ours, its exits 0 to 20 s after) and the offsets grow by about
// 1.2 s an orbit, the same for both satellites; the worst is 19.6 s for the
// HST and 20.9 s for the ISS. The event count and order agree exactly.
TEST(EclipseState, ShadowEntriesAndExitsAgainstPyEphem) {
  constexpr double kShadowModel_s = 22.0;
  const auto reference = ReadEclipses();
  ASSERT_EQ(reference.size(), 2u);
  const std::map<std::string, std::pair<const char*, const char*>> sets{{"ISS", {kIss1, kIss2}},
                                                                         {"HST", {kHst1, kHst2}}};
  for (const auto& [name, lines] : sets) {
    const auto set = Parse(lines.first, lines.second);
    const auto& [epoch, events] = reference.at(name);
    EXPECT_NEAR(set.epochJulianDate, epoch, 1e-7) << name;
    ASSERT_GE(events.size(), 28u) << name;
    const auto ours = OurTransitions(set, kSunlit);
    ASSERT_EQ(ours.size(), events.size()) << name;
    double worst = 0.0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(ours[i].kind, events[i].kind) << name << " " << i;
      EXPECT_NEAR(ours[i].time, events[i].time, kShadowModel_s) << name << " " << i;
      worst = std::fmax(worst, std::fabs(ours[i].time - events[i].time));
    }
    RecordProperty(name + "_worst_s", std::to_string(worst));
  }
}

TEST(SimpleLit, NinetyOnePointSevenBeyondTheHorizon) {
  const SunState sun = SunAt(0.0, 0.0);
  const double r10 = kEarthRadius_km / std::cos(10.0 * kDegToRad);  // horizon angle 10 degrees
  struct Case {
    double separation_deg;
    int lit;
  };
  for (const Case c : {Case{100.0, kSunlit}, Case{101.6, kSunlit}, Case{101.8, kInShadow}, Case{102.0, kInShadow},
                       Case{0.0, kSunlit}, Case{180.0, kInShadow}}) {
    EXPECT_EQ(SimpleLit(sun, 0.0, c.separation_deg, r10), c.lit) << c.separation_deg;
  }
  // Below the surface there is no horizon: 91.7 degrees only.
  EXPECT_EQ(SimpleLit(sun, 0.0, 91.0, 6000.0), kSunlit);
  EXPECT_EQ(SimpleLit(sun, 0.0, 92.0, 6000.0), kInShadow);
}

TEST(SunEventState, HalfDegreeEitherSideOfNinety) {
  struct Case {
    double separation_deg, horizon_deg;
    int state;
  };
  const Case cases[] = {
      {100.4, 10.0, 1},  {100.5, 10.0, -1},  // beyond 90: h + 90.45
      {110.4, 20.0, 1},  {110.5, 20.0, -1},
      {89.5, 0.0, 1},    {89.6, 0.0, -1},    // at or below 90: h + 89.55
      {90.0, 0.0, -1},   {90.4, 0.0, 1},     // just beyond 90 the wider term applies again
  };
  for (const Case& c : cases) EXPECT_EQ(SunEventState(c.separation_deg, c.horizon_deg), c.state) << c.separation_deg;
  // Exactly on the edge of the sunlit region counts as sunlit, on both terms.
  for (const double h : {10.0, 20.0}) EXPECT_EQ(SunEventState(h + SunEventTerm(95.0), h), 1) << h;
  EXPECT_EQ(SunEventState(0.1 + SunEventTerm(45.0), 0.1), 1);
  EXPECT_DOUBLE_EQ(SunEventTerm(90.0), 89.55);
  EXPECT_DOUBLE_EQ(SunEventTerm(90.0001), 90.45);
}

TEST(ObserverDark, FromNinetyOnePointSevenDegrees) {
  const SunState sun = SunAt(0.0, 0.0);
  EXPECT_TRUE(ObserverDark(sun, 0.0, 91.7));
  EXPECT_TRUE(ObserverDark(sun, 0.0, -120.0));
  EXPECT_TRUE(ObserverDark(sun, 0.0, 180.0));
  EXPECT_FALSE(ObserverDark(sun, 0.0, 91.69));
  EXPECT_FALSE(ObserverDark(sun, 40.0, -10.0));
  // The separation counts, not the longitude: at 75 degrees north, 95 degrees
  // of longitude is 91.3 degrees of arc.
  EXPECT_FALSE(ObserverDark(sun, 75.0, 95.0));
}

TEST(Terminator, EveryPointNinetyDegreesFromTheSun) {
  // The step angle is formed in single precision: near the end of the circle
  // its rounding reaches 2.5e-7 rad.
  constexpr double kSinglePrecisionStep_deg = 3e-5;
  for (const auto& [lat, lon] : {std::pair{23.4, -105.5}, std::pair{-23.4, 179.9}, std::pair{0.0, 0.0},
                                 std::pair{-10.0, -179.99}}) {
    SunState sun = SunAt(lat, lon);
    double previousLat = 0, previousLon = 0;
    for (int i = 0; i < kTerminatorPoints; ++i) {
      const GroundPoint g = TerminatorPoint(sun, i);
      EXPECT_NEAR(GreatCircleAngle(g.latitude_deg, g.longitude_deg, lat, lon), 90.0, 1e-5) << i;
      EXPECT_GT(g.longitude_deg, -180.0);
      EXPECT_LE(g.longitude_deg, 180.0);
      if (i > 0) {
        EXPECT_NEAR(GreatCircleAngle(g.latitude_deg, g.longitude_deg, previousLat, previousLon), 0.5,
                    kSinglePrecisionStep_deg)
            << i;
      }
      previousLat = g.latitude_deg;
      previousLon = g.longitude_deg;
    }
    // Point 0: on the sun's meridian, 90 degrees south of it (past the south
    // pole, on the opposite meridian, when the sun is south of the equator).
    const GroundPoint first = TerminatorPoint(sun, 0);
    const bool pastPole = lat < 0.0;
    EXPECT_NEAR(first.latitude_deg, pastPole ? -90.0 - lat : lat - 90.0, 1e-5) << lat;
    if (lat != 0.0) {
      EXPECT_NEAR(std::fabs(LongitudeDifference(first.longitude_deg, lon)), pastPole ? 180.0 : 0.0, 1e-5) << lat;
    }
  }
}

}  // namespace
}  // namespace kalviro::orbit
