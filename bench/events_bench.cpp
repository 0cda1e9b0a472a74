// The event scan runs on every full redraw of the live display: about 165
// evaluations of five targets, plus six to eight propagations for each event
// found. It should stay at a few milliseconds.

#include <benchmark/benchmark.h>

#include "elements/two_line_parser.h"
#include "orbit/earth_shape.h"
#include "orbit/sgp4.h"
#include "orbit/visibility_events.h"

namespace kalviro::orbit {
namespace {

constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

EventSite Site(double latitude, double longitude, double elevation_m) {
  const ObserverGeometry g = ObserverGeometryFor(latitude, longitude, elevation_m);
  return {true, latitude, longitude, g.geocentricLatitude_deg, g.radiusKm};
}

EventScanSetup AllTargets(const EventSteps& steps) {
  EventScanSetup setup;
  setup.displayTime = 18000.0;
  setup.homeHorizon_km = HomeHorizonDistance_km(GeocentricLatitude(40.25), 1650.0);
  setup.home = Site(40.25, -105.5, 1650.0);
  setup.second = Site(-33.87, 151.2, 50.0);
  setup.relays[0] = {true, 0.0, -41.08, RelayRadius(42164.17, 0.0)};
  setup.relays[1] = {true, 0.0, -174.14, RelayRadius(42164.17, 0.0)};
  setup.sun = true;
  setup.steps = steps;
  return setup;
}

void RunScan(benchmark::State& state, const EventSteps& steps) {
  elements::ElementSet set;
  elements::ParseLine1(kIss1, set);
  elements::ParseLine2(kIss2, set);
  PropagatorState propagator;
  const EventScanSetup setup = AllTargets(steps);
  EventTables tables;
  for (auto _ : state) {
    ScanEvents(set, propagator, setup, tables);
    benchmark::DoNotOptimize(tables);
  }
  int events = 0;
  for (const EventTable& t : tables.tables) events += t.nextIndex - 1;
  state.counters["events"] = events;
}

// The ISS with all five targets, two-minute evaluations.
void BM_ScanEventsIss(benchmark::State& state) { RunScan(state, {2, 128.0, 2.0}); }
BENCHMARK(BM_ScanEventsIss)->Unit(benchmark::kMillisecond);

// The same without a maths coprocessor: eight-minute evaluations.
void BM_ScanEventsIssSlowMachine(benchmark::State& state) { RunScan(state, {8, 512.0, 4.0}); }
BENCHMARK(BM_ScanEventsIssSlowMachine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalviro::orbit

BENCHMARK_MAIN();
