#include "orbit/visibility_events.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/sun.h"

namespace kalviro::orbit {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnknownOrbitRadius_km = 7500.0;  // before the first propagation
constexpr int kFirstEvaluatedMinute = 89;         // evaluations from minute 89 (the display time) on

// The scan's view of one target at one instant.
struct TargetView {
  bool active = false;
  int state = 0;  // +1 in view / sunlit, -1 not
  RefineTarget target;
};

double JulianDateAt(const elements::ElementSet& set, double t) { return set.epochJulianDate + t / kSecondsPerDay; }

int InView(double radius_deg, double separation_deg) { return radius_deg >= separation_deg ? 1 : -1; }

TargetView SiteView(const EventScanSetup& setup, const EventSite& site, const OrbitState& o, double h) {
  TargetView v;
  if (!site.present) return v;
  v.active = true;
  // The globe places the site at its geocentric latitude and tests its own
  // radius; the rectangular maps use the entered latitude and the sea-level horizon.
  const double latitude = setup.globe ? site.geocentricLatitude_deg : site.latitude_deg;
  const double radius = setup.globe ? LocationRadius(o.radiusKm, site.distance_km) : h;
  v.state = InView(radius, GreatCircleAngle(o.latitude, o.longitude, latitude, site.longitude_deg));
  v.target = {false, site.latitude_deg, site.longitude_deg, setup.homeHorizon_km, 0.0};
  return v;
}

TargetView RelayView(const EventRelay& relay, const OrbitState& o, double h) {
  TargetView v;
  if (!relay.present) return v;
  v.active = true;
  // The two satellites see each other while their horizon angles together
  // reach across their separation.
  v.state = InView(relay.radius_deg + h, GreatCircleAngle(o.latitude, o.longitude, relay.latitude_deg, relay.longitude_deg));
  v.target = {false, relay.latitude_deg, relay.longitude_deg, kEarthRadius_km, relay.radius_deg};
  return v;
}

TargetView SunView(const elements::ElementSet& set, const EventScanSetup& setup, const OrbitState& o, double t,
                   double h) {
  TargetView v;
  if (!setup.sun) return v;
  v.active = true;
  SunState sun;
  ComputeSun(JulianDateAt(set, t), sun);
  const double d = GreatCircleAngle(o.latitude, o.longitude, sun.subSolarLatitude, sun.subSolarLongitude);
  v.state = SunEventState(d, h);
  // The sunlit term is taken at each trial time of the refinement: the
  // crossing lies beyond 90 degrees, where an evaluation minutes later may
  // no longer be.
  v.target = {true, 0.0, 0.0, setup.homeHorizon_km, 0.0};
  return v;
}

std::array<TargetView, kEventTargets> ViewTargets(const elements::ElementSet& set, const EventScanSetup& setup,
                                                  const OrbitState& o, double t) {
  const double h = HorizonAngle(o.radiusKm, kEarthRadius_km);
  std::array<TargetView, kEventTargets> views{};
  views[kHomeEvents] = SiteView(setup, setup.home, o, h);
  views[kSecondEvents] = SiteView(setup, setup.second, o, h);
  views[kRelay1Events] = RelayView(setup.relays[0], o, h);
  views[kRelay2Events] = RelayView(setup.relays[1], o, h);
  views[kSunEvents] = SunView(set, setup, o, t, h);
  return views;
}

void StoreEvent(EventTable& table, double time, int kind) {
  // Beyond the table's end the event is counted and dropped.
  if (table.nextIndex >= 1 && table.nextIndex <= kEventEntries) {
    table.entries[static_cast<std::size_t>(table.nextIndex - 1)] = {time, static_cast<std::int16_t>(kind)};
  }
  ++table.nextIndex;
}

// The trial state of the refinement at time t, or 0 when the model cannot
// propagate there.
int TrialState(const elements::ElementSet& set, PropagatorState& propagator, double t, const RefineTarget& target) {
  OrbitState o;
  if (Propagate(set, propagator, t, o) != PropagateResult::ok) return 0;
  // An eccentric orbit's circles grow and shrink through a pass: the radius
  // of the evaluation time would put the crossing minutes off.
  const double radius_deg = HorizonAngle(o.radiusKm, target.horizon_km) + target.addedRadius_deg;
  if (target.sun) {
    SunState sun;
    ComputeSun(o.julianDate, sun);
    const double d = GreatCircleAngle(o.latitude, o.longitude, sun.subSolarLatitude, sun.subSolarLongitude);
    return InView(radius_deg + SunEventTerm(d), d);
  }
  return InView(radius_deg, GreatCircleAngle(o.latitude, o.longitude, target.latitude_deg, target.longitude_deg));
}

}  // namespace

double HorizonAngle(double r_km, double rho_km) {
  if (!(r_km > rho_km) || !(rho_km >= 0.0) || !std::isfinite(r_km)) return 0.0;
  return ArcCos(rho_km / r_km) * kRadToDeg;
}

double HomeCircleRadius(double orbitRadius_km, double observerGeocentricLatitude_deg, double homeElevation_m) {
  const double r = orbitRadius_km == 0.0 ? kUnknownOrbitRadius_km : orbitRadius_km;
  return HorizonAngle(r, HomeHorizonDistance_km(observerGeocentricLatitude_deg, homeElevation_m));
}

double HomeHorizonDistance_km(double observerGeocentricLatitude_deg, double homeElevation_m) {
  return EarthRadiusAt(observerGeocentricLatitude_deg) + homeElevation_m / 1000.0;
}

double LocationRadius(double orbitRadius_km, double locationDistance_km) {
  return HorizonAngle(orbitRadius_km, locationDistance_km);
}

double RelayRadius(double relayDistance_km, double relaySubLatitude_deg) {
  return HorizonAngle(relayDistance_km, EarthRadiusAt(GeocentricLatitude(relaySubLatitude_deg)));
}

EventSteps EventStepsFor(const common::MachineInfo& machine) {
  if (machine.noCoprocessor != 0) return {8, 512.0, 4.0};
  return {2, 128.0, 2.0};
}

double ScanMinuteTime(const EventScan& scan, int minute) { return scan.firstMinuteTime + 60.0 * minute; }

bool IsEventMinute(const EventScan& scan, int minute) {
  const int step = scan.setup.steps.stepMinutes > 0 ? scan.setup.steps.stepMinutes : 1;
  return minute >= kFirstEvaluatedMinute && minute < kScan_min && minute % step == 0;
}

void BeginEventScan(const elements::ElementSet& set, PropagatorState& propagator, const EventScanSetup& setup,
                    EventScan& scan, EventTables& tables) {
  tables = EventTables{};
  scan = EventScan{};
  scan.setup = setup;
  const double t = setup.displayTime;
  scan.firstMinuteTime = std::trunc(t / 60.0 - 90.0) * 60.0;
  const double start = std::trunc(t / 60.0 - 91.0) * 60.0;
  OrbitState o;
  if (Propagate(set, propagator, start, o) != PropagateResult::ok) {
    // No state to compare with: the first evaluation sets it without an event.
    for (EventTable& table : tables.tables) table.state = 0;
    return;
  }
  const auto views = ViewTargets(set, setup, o, start);
  for (int i = 0; i < kEventTargets; ++i)
    if (views[static_cast<std::size_t>(i)].active) tables[i].state = views[static_cast<std::size_t>(i)].state;
}

void EvaluateEventMinute(const elements::ElementSet& set, PropagatorState& propagator, const EventScan& scan,
                         EventTables& tables, int minute, const OrbitState& atMinute) {
  if (!IsEventMinute(scan, minute)) return;
  const double t = ScanMinuteTime(scan, minute);
  const auto views = ViewTargets(set, scan.setup, atMinute, t);
  for (int i = 0; i < kEventTargets; ++i) {
    const TargetView& v = views[static_cast<std::size_t>(i)];
    EventTable& table = tables[i];
    if (!v.active || v.state == table.state) continue;
    if (table.state != 0) {
      const double time = RefineEvent(set, propagator, t, v.target, v.state, scan.setup.steps);
      StoreEvent(table, time, v.state);
    }
    table.state = v.state;
  }
}

void ScanEvents(const elements::ElementSet& set, PropagatorState& propagator, const EventScanSetup& setup,
                EventTables& tables) {
  EventScan scan;
  BeginEventScan(set, propagator, setup, scan, tables);
  // Only the evaluated minutes need a propagation when no track is drawn.
  for (int minute = 0; minute < kScan_min; ++minute) {
    if (!IsEventMinute(scan, minute)) continue;
    OrbitState o;
    if (Propagate(set, propagator, ScanMinuteTime(scan, minute), o) != PropagateResult::ok) continue;
    EvaluateEventMinute(set, propagator, scan, tables, minute, o);
  }
}

double RefineEvent(const elements::ElementSet& set, PropagatorState& propagator, double evaluationTime,
                   const RefineTarget& target, int newState, const EventSteps& steps) {
  // Bisection: 'after' is a time known to show the new state, 'before' one
  // known to show the old; the search steps back until it finds one and then
  // halves the bracket down to the resolution.
  const double q = steps.resolution_s > 0.0 ? steps.resolution_s : 1.0;
  double after = evaluationTime;
  double before = 0.0;
  bool bracketed = false;
  double sigma = steps.firstStep_s;
  double back = 0.0;
  while (std::fabs(sigma) >= 1.0) {
    const double t = evaluationTime - back - sigma;
    const int state = TrialState(set, propagator, t, target);
    if (state == 0) break;
    back = std::round(back + sigma);
    if (state == newState) {
      after = t;
    } else {
      before = t;
      bracketed = true;
    }
    if (bracketed && after - before <= q) break;
    const double next = std::trunc((std::fabs(sigma) + 0.1) / 2.0);
    sigma = state == newState ? next : -next;
  }
  return bracketed ? (before + after) / 2.0 : after - q / 2.0;
}

EventCountdowns CountdownsAt(const EventTable& table, double t) {
  EventCountdowns c;
  bool acquisitionFound = false;
  bool lossFound = false;
  for (const EventEntry& e : table.entries) {
    if (e.time <= t) continue;
    if (e.kind == kAcquisition && !acquisitionFound) {
      c.acquisition_s = e.time - t;
      acquisitionFound = true;
    } else if (e.kind == kLoss && !lossFound) {
      c.loss_s = e.time - t;
      lossFound = true;
    }
  }
  return c;
}

}  // namespace kalviro::orbit
