// The event scan against a brute-force search with the same propagator and the
// refinement's geometry at one-second steps: every stored acquisition and loss
// must lie within half the refinement's resolution of a crossing found there.
#include "orbit/visibility_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "elements/two_line_parser.h"
#include "maps/track_events.h"
#include "orbit/angles.h"
#include "orbit/earth_shape.h"
#include "orbit/sun.h"
#include "roster/roster_slot.h"
#include "support/test_program.h"

namespace kalviro::orbit {
namespace {

constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

// Corvin Ridge, the default home location.
constexpr double kHomeLatitude = 40.25;
constexpr double kHomeLongitude = -105.5;
constexpr double kHomeElevation_m = 1650.0;

elements::ElementSet Iss() {
  elements::ElementSet set;
  EXPECT_FALSE(elements::ParseLine1(kIss1, set));
  EXPECT_FALSE(elements::ParseLine2(kIss2, set));
  return set;
}

EventSite SiteAt(double latitude, double longitude, double elevation_m) {
  const ObserverGeometry g = ObserverGeometryFor(latitude, longitude, elevation_m);
  EventSite s;
  s.present = true;
  s.latitude_deg = latitude;
  s.longitude_deg = longitude;
  s.geocentricLatitude_deg = g.geocentricLatitude_deg;
  s.distance_km = g.radiusKm;
  return s;
}

struct Crossing {
  double time = 0.0;
  int kind = 0;
};

// Every change of a state function between two times, at one-second steps,
// placed half a second after the last second of the old state.
std::vector<Crossing> BruteForce(const elements::ElementSet& set, PropagatorState& p, double from, double to,
                                 const std::function<int(const OrbitState&)>& state) {
  std::vector<Crossing> out;
  OrbitState o;
  int previous = 0;
  for (double t = from; t <= to; t += 1.0) {
    EXPECT_EQ(Propagate(set, p, t, o), PropagateResult::ok);
    const int s = state(o);
    if (previous != 0 && s != previous) out.push_back({t - 0.5, s});
    previous = s;
  }
  return out;
}

struct Fixture {
  elements::ElementSet set = Iss();
  PropagatorState propagator;
  EventScanSetup setup;

  explicit Fixture(double displayTime, const EventSteps& steps = {}) {
    setup.displayTime = displayTime;
    setup.steps = steps;
    setup.home = SiteAt(kHomeLatitude, kHomeLongitude, kHomeElevation_m);
    setup.homeHorizon_km = HomeHorizonDistance_km(setup.home.geocentricLatitude_deg, kHomeElevation_m);
  }

  // The refinement's test for the home location: the home circle radius at
  // that time, around the entered latitude.
  static double HomeRadius(const OrbitState& o) {
    return HomeCircleRadius(o.radiusKm, GeocentricLatitude(kHomeLatitude), kHomeElevation_m);
  }
  int HomeState(const OrbitState& o) const {
    return HomeRadius(o) >= GreatCircleAngle(o.latitude, o.longitude, kHomeLatitude, kHomeLongitude) ? 1 : -1;
  }
  int SunState(const OrbitState& o) const {
    orbit::SunState sun;
    ComputeSun(o.julianDate, sun);
    const double d = GreatCircleAngle(o.latitude, o.longitude, sun.subSolarLatitude, sun.subSolarLongitude);
    return HomeRadius(o) + SunEventTerm(d) >= d ? 1 : -1;
  }
  // The window between the first and the last evaluation. (A change seen at
  // the first evaluation is measured against the state 91 minutes before,
  // beyond the refinement's reach; its time is in the past and never counted
  // down, so it is left out of the comparison.)
  std::pair<double, double> Window() const {
    EventScan scan;
    scan.setup = setup;
    scan.firstMinuteTime = std::trunc(setup.displayTime / 60.0 - 90.0) * 60.0;
    int first = -1, last = -1;
    for (int k = 0; k < kScan_min; ++k) {
      if (!IsEventMinute(scan, k)) continue;
      if (first < 0) first = k;
      last = k;
    }
    return {ScanMinuteTime(scan, first), ScanMinuteTime(scan, last)};
  }
};

// The stored events, from a time on.
std::vector<Crossing> Stored(const EventTable& table, double from = -1e300) {
  std::vector<Crossing> out;
  for (int i = 0; i < table.nextIndex - 1 && i < kEventEntries; ++i) {
    const EventEntry& e = table.entries[static_cast<std::size_t>(i)];
    if (e.time > from) out.push_back({e.time, e.kind});
  }
  return out;
}

// Every stored event matches a brute-force crossing of its kind within the
// tolerance, and every crossing between the first and last evaluation is stored.
void ExpectSameEvents(const std::vector<Crossing>& stored, const std::vector<Crossing>& reference,
                      double tolerance_s) {
  ASSERT_EQ(stored.size(), reference.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i].kind, reference[i].kind) << i;
    EXPECT_NEAR(stored[i].time, reference[i].time, tolerance_s) << i;
  }
}

// Scans the home and the sun and checks both tables against the one-second
// search between the first and last evaluation; gives the number of home and
// sun crossings found there.
std::pair<std::size_t, std::size_t> ScanHomeAndSun(Fixture& f, EventTables& tables, double tolerance_s) {
  f.setup.sun = true;
  ScanEvents(f.set, f.propagator, f.setup, tables);
  const auto [from, to] = f.Window();
  const auto home = BruteForce(f.set, f.propagator, from, to, [&](const OrbitState& o) { return f.HomeState(o); });
  const auto sun = BruteForce(f.set, f.propagator, from, to, [&](const OrbitState& o) { return f.SunState(o); });
  ExpectSameEvents(Stored(tables[kHomeEvents], from), home, tolerance_s);
  ExpectSameEvents(Stored(tables[kSunEvents], from), sun, tolerance_s);
  return {home.size(), sun.size()};
}

TEST(HorizonAngle, RadiiOfTheCircles) {
  const double r20 = kEarthRadius_km / std::cos(20.0 * kDegToRad);
  struct Case {
    double r, rho, angle;
  };
  const Case cases[] = {
      {r20, kEarthRadius_km, 20.0}, {kEarthRadius_km * 2.0, kEarthRadius_km, 60.0},
      {kEarthRadius_km, kEarthRadius_km, 0.0},  // on the surface: no circle
      {6000.0, kEarthRadius_km, 0.0},          // below it
      {0.0, kEarthRadius_km, 0.0},   {NAN, kEarthRadius_km, 0.0}, {INFINITY, kEarthRadius_km, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(HorizonAngle(c.r, c.rho), c.angle, 1e-9) << c.r;
  // Before the first propagation the home circle assumes a 7500 km orbit.
  EXPECT_DOUBLE_EQ(HomeCircleRadius(0.0, 40.0, 1650.0), HorizonAngle(7500.0, EarthRadiusAt(40.0) + 1.65));
  EXPECT_GT(HomeCircleRadius(6778.0, 40.0, 1650.0), HorizonAngle(6778.0, kEarthRadius_km));
  EXPECT_DOUBLE_EQ(RelayRadius(42164.0, 0.0), HorizonAngle(42164.0, EarthRadiusAt(0.0)));
  EXPECT_NEAR(RelayRadius(42164.0, 0.0), 81.3, 0.05);
}

TEST(EventScan, StepsWithAndWithoutACoprocessor) {
  common::MachineInfo machine;
  EventSteps s = EventStepsFor(machine);
  EXPECT_EQ(s.stepMinutes, 2);
  EXPECT_EQ(s.firstStep_s, 128.0);
  EXPECT_EQ(s.resolution_s, 2.0);
  machine.noCoprocessor = 1;
  s = EventStepsFor(machine);
  EXPECT_EQ(s.stepMinutes, 8);
  EXPECT_EQ(s.firstStep_s, 512.0);
  EXPECT_EQ(s.resolution_s, 4.0);

  EventScan scan;
  const int withCoprocessor[][2] = {{88, 0}, {89, 0}, {90, 1}, {91, 0}, {358, 1}, {418, 1}, {419, 0}, {420, 0}};
  for (const auto& [k, on] : withCoprocessor) EXPECT_EQ(IsEventMinute(scan, k), on != 0) << k;
  scan.setup.steps = s;
  const int without[][2] = {{90, 0}, {96, 1}, {100, 0}, {104, 1}, {416, 1}, {418, 0}};
  for (const auto& [k, on] : without) EXPECT_EQ(IsEventMinute(scan, k), on != 0) << k;
  // The loop starts 90 whole minutes before the display time.
  Fixture f(18030.0);
  EventTables tables;
  BeginEventScan(f.set, f.propagator, f.setup, scan, tables);
  EXPECT_DOUBLE_EQ(scan.firstMinuteTime, 12600.0);
  EXPECT_DOUBLE_EQ(ScanMinuteTime(scan, 90), 18000.0);
}

struct Pace {
  const char* name;
  EventSteps steps;
  double tolerance_s;  // half the resolution: the refined time is the middle of its last bracket
};

void PrintTo(const Pace& pace, std::ostream* os) { *os << pace.name; }

class EventScanPaces : public ::testing::TestWithParam<Pace> {};

TEST_P(EventScanPaces, HomeAndSunEventsMatchTheOneSecondSearch) {
  for (double displayTime : {18000.0, 100000.0}) {
    Fixture f(displayTime, GetParam().steps);
    SCOPED_TRACE(displayTime);
    EventTables tables;
    const auto [home, sun] = ScanHomeAndSun(f, tables, GetParam().tolerance_s);
    EXPECT_GE(home, 2u) << "the window holds passes over the home location";
    EXPECT_GE(sun, 5u);
    // Targets left out keep empty tables.
    for (int target : {kSecondEvents, kRelay1Events, kRelay2Events}) {
      EXPECT_EQ(tables[target].nextIndex, 1) << target;
      EXPECT_EQ(tables[target].entries[0].kind, 0);
      EXPECT_EQ(tables[target].entries[0].time, kEmptyEventTime);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, EventScanPaces,
                         ::testing::Values(Pace{"coprocessor", {2, 128.0, 2.0}, 1.0},
                                           Pace{"none", {8, 512.0, 4.0}, 2.0}),
                         [](const auto& paceInfo) { return std::string(paceInfo.param.name); });

// An eccentric orbit's distance, and so its circles, change through a pass:
// the refinement must test the circle of each time it tries.
struct Eccentric {
  const char* name;
  double eccentricity, meanMotion, argPerigee;
};

void PrintTo(const Eccentric& e, std::ostream* os) { *os << e.name; }

class EccentricOrbits : public ::testing::TestWithParam<Eccentric> {};

TEST_P(EccentricOrbits, CountdownsFollowTheCircleOfEachTime) {
  const Eccentric& shape = GetParam();
  std::size_t homeEvents = 0;
  for (double displayTime = 0.0; displayTime < 3.0 * 86400.0; displayTime += 19000.0) {
    Fixture f(displayTime);
    f.set.eccentricity = shape.eccentricity;
    f.set.meanMotion = shape.meanMotion;
    f.set.argPerigee = shape.argPerigee;
    f.set.bstar = 0.0;
    ResetPropagator(f.propagator);
    SCOPED_TRACE(displayTime);
    EventTables tables;
    homeEvents += ScanHomeAndSun(f, tables, 5.0).first;
    const auto [from, to] = f.Window();
    // The panel's in-view mark agrees with the elevation seen from the home
    // (up to the last event in the table: beyond it both countdowns are blank).
    const ObserverGeometry observer = ObserverGeometryFor(kHomeLatitude, kHomeLongitude, kHomeElevation_m);
    double worstMissing = -90.0, worstExtra = 90.0;
    for (double t = from + 1.0; t < to; t += 7.0) {
      const EventCountdowns c = CountdownsAt(tables[kHomeEvents], t);
      if (std::min(c.acquisition_s, c.loss_s) == kEmptyEventTime) continue;
      OrbitState o;
      ASSERT_EQ(Propagate(f.set, f.propagator, t, o), PropagateResult::ok);
      DeriveObserverView(observer, o);
      const bool marked = c.acquisition_s > c.loss_s;
      if (!marked) worstMissing = std::max(worstMissing, o.elevation);
      if (marked) worstExtra = std::min(worstExtra, o.elevation);
    }
    EXPECT_LT(worstMissing, 0.5) << "in view without the mark";
    EXPECT_GT(worstExtra, -0.5) << "marked while below the horizon";
  }
  EXPECT_GE(homeEvents, 4u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EccentricOrbits,
                         ::testing::Values(Eccentric{"e02", 0.2, 10.0, 120.0}, Eccentric{"e07", 0.7, 2.2, 270.0}),
                         [](const auto& shapeInfo) { return std::string(shapeInfo.param.name); });

TEST(EventScan, AcquisitionThreeMinutesAfterTheRedraw) {
  // Find a real acquisition, then redraw three minutes before it.
  Fixture probe(18000.0);
  const auto crossings =
      BruteForce(probe.set, probe.propagator, 18000.0, 40000.0, [&](const OrbitState& o) { return probe.HomeState(o); });
  ASSERT_FALSE(crossings.empty());
  const Crossing aos = crossings.front().kind == kAcquisition ? crossings[0] : crossings[1];
  Fixture f(std::floor(aos.time) - 180.0);
  EventTables tables;
  ScanEvents(f.set, f.propagator, f.setup, tables);
  const EventCountdowns c = CountdownsAt(tables[kHomeEvents], f.setup.displayTime);
  // The crossing is 180.5 s after the display time; within a second, as the
  // table's 2-second resolution promises.
  EXPECT_NEAR(c.acquisition_s, 180.5, 1.0);
  EXPECT_GT(c.loss_s, c.acquisition_s);
  EXPECT_LT(c.loss_s, c.acquisition_s + 900.0);  // a pass lasts minutes
}

TEST(EventScan, TrackPassMinutesGiveTheSameTables) {
  // The ground-track pass propagates every minute and hands each to the scan.
  Fixture f(30000.0);
  f.setup.sun = true;
  f.setup.second = SiteAt(-33.87, 151.2, 50.0);
  f.setup.relays[0] = {true, 0.0, -41.08, RelayRadius(42164.0, 0.0)};
  f.setup.relays[1] = {true, 0.0, -174.14, RelayRadius(42164.0, 0.0)};
  EventTables standalone;
  ScanEvents(f.set, f.propagator, f.setup, standalone);
  EventTables byMinute;
  EventScan scan;
  BeginEventScan(f.set, f.propagator, f.setup, scan, byMinute);
  for (int k = 0; k < kScan_min; ++k) {
    OrbitState o;
    ASSERT_EQ(Propagate(f.set, f.propagator, ScanMinuteTime(scan, k), o), PropagateResult::ok);
    const OrbitState before = o;
    EvaluateEventMinute(f.set, f.propagator, scan, byMinute, k, o);
    EXPECT_EQ(o.latitude, before.latitude) << "the caller's orbit state is left alone";
  }
  for (int target = 0; target < kEventTargets; ++target) {
    EXPECT_EQ(byMinute[target].nextIndex, standalone[target].nextIndex) << target;
    EXPECT_EQ(byMinute[target].state, standalone[target].state) << target;
    for (int i = 0; i < kEventEntries; ++i) {
      EXPECT_EQ(byMinute[target].entries[i].time, standalone[target].entries[i].time) << target << " " << i;
      EXPECT_EQ(byMinute[target].entries[i].kind, standalone[target].entries[i].kind) << target << " " << i;
    }
  }
  // Relay satellites in geostationary orbit see the station most of the time:
  // there are events, and acquisitions and losses alternate.
  for (int target : {kSecondEvents, kRelay1Events, kRelay2Events, kSunEvents}) {
    const auto events = Stored(standalone[target]);
    ASSERT_FALSE(events.empty()) << target;
    for (std::size_t i = 1; i < events.size(); ++i) {
      EXPECT_EQ(events[i].kind, -events[i - 1].kind) << target;
      EXPECT_GT(events[i].time, events[i - 1].time) << target;
    }
  }
}

TEST(EventScan, ATargetThatNeverChangesLeavesItsTableEmpty) {
  Fixture f(18000.0);
  // The ISS never comes within its 20-degree horizon of the north pole.
  f.setup.home = SiteAt(89.9, 0.0, 0.0);
  EventTables tables;
  ScanEvents(f.set, f.propagator, f.setup, tables);
  EXPECT_EQ(tables[kHomeEvents].nextIndex, 1);
  EXPECT_EQ(tables[kHomeEvents].state, -1);
  const EventCountdowns c = CountdownsAt(tables[kHomeEvents], f.setup.displayTime);
  EXPECT_EQ(c.acquisition_s, kEmptyEventTime);
  EXPECT_EQ(c.loss_s, kEmptyEventTime);
}

TEST(EventScan, EventsBeyondTwentyAreDropped) {
  // A caller's minutes that alternate between over the home location and far
  // from it change the state at every evaluation.
  Fixture f(18000.0);
  EventTables tables;
  EventScan scan;
  BeginEventScan(f.set, f.propagator, f.setup, scan, tables);
  int evaluations = 0;
  for (int k = 0; k < kScan_min; ++k) {
    if (!IsEventMinute(scan, k)) continue;
    OrbitState o;
    o.radiusKm = 6778.0;
    o.latitude = evaluations % 2 == 0 ? kHomeLatitude : -kHomeLatitude;
    o.longitude = evaluations % 2 == 0 ? kHomeLongitude : kHomeLongitude + 180.0;
    EvaluateEventMinute(f.set, f.propagator, scan, tables, k, o);
    ++evaluations;
  }
  const EventTable& home = tables[kHomeEvents];
  EXPECT_EQ(evaluations, 165);
  EXPECT_GT(home.nextIndex, kEventEntries + 1);
  for (int i = 0; i < kEventEntries; ++i) {
    EXPECT_NE(home.entries[i].kind, 0) << i;
    if (i > 0) {
      EXPECT_EQ(home.entries[i].kind, -home.entries[i - 1].kind) << i;
    }
  }
  // The last state is kept even though its event was not stored.
  EXPECT_EQ(home.state, evaluations % 2 == 0 ? -1 : 1);
}

TEST(EventScan, SetupFollowsTheProgramsSettings) {
  testing::TestProgram t;
  core::Program& p = t.program;
  roster::SetDefaultRoster(p.roster);
  p.satellite.observer = ObserverGeometryFor(kHomeLatitude, kHomeLongitude, kHomeElevation_m);
  p.satellite.orbitState.radiusKm = 6778.0;
  p.settings.mapMode = common::MapModeFromCode(0);
  p.settings.features.rosterSatellites = 1;  // other satellites only
  p.settings.features.terminator = common::Switch::kOff;
  EventScanSetup s = maps::EventScanSetupFor(p, 1234.0);
  EXPECT_EQ(s.displayTime, 1234.0);
  EXPECT_TRUE(s.home.present);
  EXPECT_EQ(s.home.latitude_deg, kHomeLatitude);
  EXPECT_NEAR(s.home.geocentricLatitude_deg, GeocentricLatitude(kHomeLatitude), 1e-12);
  EXPECT_DOUBLE_EQ(s.homeHorizon_km, EarthRadiusAt(p.satellite.observer.geocentricLatitude_deg) + kHomeElevation_m / 1000.0);
  EXPECT_FALSE(s.second.present);  // no second location
  EXPECT_FALSE(s.relays[0].present);
  EXPECT_FALSE(s.sun);
  EXPECT_FALSE(s.globe);
  EXPECT_EQ(s.steps.stepMinutes, 2);

  p.settings.secondLocation = {"Harbour", 151.2, -33.87, 50.0};
  p.settings.features.rosterSatellites = 2;  // relay satellites shown
  p.settings.features.terminator = common::Switch::kOn;
  p.settings.mapMode = common::MapModeFromCode(600);
  p.machine.noCoprocessor = 1;
  s = maps::EventScanSetupFor(p, 1234.0);
  EXPECT_TRUE(s.second.present);
  EXPECT_EQ(s.second.longitude_deg, 151.2);
  ASSERT_TRUE(s.relays[0].present);
  ASSERT_TRUE(s.relays[1].present);
  EXPECT_EQ(s.relays[0].longitude_deg, -41.08);
  EXPECT_EQ(s.relays[1].longitude_deg, -174.14);
  EXPECT_NEAR(s.relays[0].radius_deg, 81.3, 0.05);
  EXPECT_TRUE(s.sun);
  EXPECT_TRUE(s.globe);
  EXPECT_EQ(s.steps.stepMinutes, 8);
}

TEST(EventCountdowns, FirstLaterEntryOfEachKind) {
  EventTable table;
  const EventEntry entries[] = {{100.0, kAcquisition}, {400.0, kLoss}, {1000.0, kAcquisition}, {1500.0, kLoss}};
  for (int i = 0; i < 4; ++i) table.entries[static_cast<std::size_t>(i)] = entries[i];
  table.nextIndex = 5;
  struct Case {
    double t, acquisition, loss;
  };
  const Case cases[] = {
      {0.0, 100.0, 400.0},
      {100.0, 900.0, 300.0},  // an event at the very time has passed
      {500.0, 500.0, 1000.0},
      {1200.0, kEmptyEventTime, 300.0},
      {2000.0, kEmptyEventTime, kEmptyEventTime},
  };
  for (const Case& c : cases) {
    const EventCountdowns got = CountdownsAt(table, c.t);
    EXPECT_DOUBLE_EQ(got.acquisition_s, c.acquisition) << c.t;
    EXPECT_DOUBLE_EQ(got.loss_s, c.loss) << c.t;
  }
}

}  // namespace
}  // namespace kalviro::orbit
