#pragma once
// Acquisition and loss of the satellite for five targets (the home and second
// locations, two relay satellites, the sun), found by a scan of about 330
// minutes from the display time and refined to a couple of seconds. The live
// display counts down to them; the tables live from one full redraw to the next.
//
// The scan runs in two ways: inside the ground-track pass, which propagates
// every minute anyway (BeginEventScan, then EvaluateEventMinute for the minutes
// IsEventMinute names), or on its own (ScanEvents).

#include <array>
#include <cstdint>

#include "common/settings.h"
#include "elements/element_set.h"
#include "orbit/earth_shape.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4.h"

namespace kalviro::orbit {

// Earth-central angle (degrees) from the point under a satellite at distance
// r to the edge of the region whose points at distance rho from the centre see
// it above the horizon: arccos(rho / r); 0 when r does not exceed rho.
double HorizonAngle(double r_km, double rho_km);

// The home circle radius: shown on the maps and tested by the refinement. An
// orbit radius still 0 counts as 7500 km.
double HomeCircleRadius(double orbitRadius_km, double observerGeocentricLatitude_deg, double homeElevation_m);
// The distance from the earth's centre whose horizon bounds the home circle.
double HomeHorizonDistance_km(double observerGeocentricLatitude_deg, double homeElevation_m);
// A location's own radius, from its distance from the earth's centre.
double LocationRadius(double orbitRadius_km, double locationDistance_km);
// A relay satellite's radius, from its distance and sub-point latitude.
double RelayRadius(double relayDistance_km, double relaySubLatitude_deg);

inline constexpr int kEventEntries = 20;
inline constexpr double kEmptyEventTime = 60000.0;
inline constexpr std::int16_t kAcquisition = 1;  // comes into view, or into sunlight
inline constexpr std::int16_t kLoss = -1;

struct EventEntry {
  double time = kEmptyEventTime;  // seconds since the element epoch
  std::int16_t kind = 0;          // kAcquisition, kLoss, 0 empty
};

struct EventTable {
  std::array<EventEntry, kEventEntries> entries{};
  int nextIndex = 1;  // of the next free entry, from 1; beyond 20 nothing more is stored
  int state = -1;     // +1 or -1 at the last evaluation
};

enum EventTargetIndex : int { kHomeEvents = 0, kSecondEvents, kRelay1Events, kRelay2Events, kSunEvents };
inline constexpr int kEventTargets = 5;

struct EventTables {
  std::array<EventTable, kEventTargets> tables{};
  EventTable& operator[](int target) { return tables[static_cast<std::size_t>(target)]; }
  const EventTable& operator[](int target) const { return tables[static_cast<std::size_t>(target)]; }
};

// The scan's pace: minutes between evaluations, the refinement's first step
// and its resolution. Without a maths coprocessor the scan is coarser.
struct EventSteps {
  int stepMinutes = 2;
  double firstStep_s = 128.0;
  double resolution_s = 2.0;
};
EventSteps EventStepsFor(const common::MachineInfo& machine);

struct EventSite {
  bool present = false;
  double latitude_deg = 0.0;  // geodetic, as entered
  double longitude_deg = 0.0;
  double geocentricLatitude_deg = 0.0;
  double distance_km = kEarthRadius_km;  // from the earth's centre
};

struct EventRelay {
  bool present = false;
  double latitude_deg = 0.0;  // its sub-satellite point
  double longitude_deg = 0.0;
  double radius_deg = 0.0;    // RelayRadius
};

struct EventScanSetup {
  double displayTime = 0.0;  // seconds since the element epoch
  // HomeHorizonDistance_km: the refinement draws the home circle for the
  // satellite's distance at each time it tries.
  double homeHorizon_km = kEarthRadius_km;
  bool globe = false;           // the orthographic views test the locations' own radii
  EventSite home;
  EventSite second;
  std::array<EventRelay, 2> relays{};
  bool sun = false;  // only while the terminator is shown
  EventSteps steps;
};

// One scan in progress.
struct EventScan {
  EventScanSetup setup;
  double firstMinuteTime = 0.0;  // t_0 of the minute loop
};

inline constexpr int kScan_min = 420;

// The minute loop's times: t_k = firstMinuteTime + 60 k.
double ScanMinuteTime(const EventScan& scan, int minute);
// Whether minute k of the loop is evaluated (k > 88 and a multiple of the step).
bool IsEventMinute(const EventScan& scan, int minute);

// Empties the tables and takes every target's state one minute before the loop.
void BeginEventScan(const elements::ElementSet& set, PropagatorState& propagator, const EventScanSetup& setup,
                    EventScan& scan, EventTables& tables);
// Evaluates the targets at minute k from the sub-satellite point the caller
// propagated to ScanMinuteTime(k); events found are refined (with their own
// propagations, leaving the caller's orbit state alone) and stored.
void EvaluateEventMinute(const elements::ElementSet& set, PropagatorState& propagator, const EventScan& scan,
                         EventTables& tables, int minute, const OrbitState& atMinute);
// The whole scan on its own.
void ScanEvents(const elements::ElementSet& set, PropagatorState& propagator, const EventScanSetup& setup,
                EventTables& tables);

// What an event is refined against: a fixed point on the ground, or the sun,
// and the radius around the sub-satellite point that reaches it: the horizon
// angle of the satellite's distance at the trial time over horizon_km, plus
// addedRadius_deg (a relay satellite's own radius).
struct RefineTarget {
  bool sun = false;
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
  double horizon_km = kEarthRadius_km;
  double addedRadius_deg = 0.0;
};
// The time of the change to newState first seen at evaluationTime: a halving
// search backwards to the steps' resolution, giving the middle of the last
// bracket. The state at a trial time is +1 when the target's radius at that
// time is not less than the separation of the sub-satellite point and the
// target; for the sun, the sub-solar point at that time and the radius plus the
// sunlit term of that separation (SunEventTerm).
double RefineEvent(const elements::ElementSet& set, PropagatorState& propagator, double evaluationTime,
                   const RefineTarget& target, int newState, const EventSteps& steps);

// Seconds from t to a target's next acquisition and next loss in its table,
// kEmptyEventTime when the table holds none.
struct EventCountdowns {
  double acquisition_s = kEmptyEventTime;
  double loss_s = kEmptyEventTime;
};
EventCountdowns CountdownsAt(const EventTable& table, double t);

}  // namespace kalviro::orbit
