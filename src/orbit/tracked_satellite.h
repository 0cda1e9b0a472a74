#pragma once
// The satellite the display follows: its element set, the propagator built
// from it, the one orbit state every propagation overwrites, the observer the
// view is computed for, and what is derived from them each step.

#include "elements/element_set.h"
#include "orbit/earth_shape.h"
#include "orbit/orbit_count.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4.h"
#include "orbit/sun.h"
#include "orbit/visibility_events.h"

namespace kalviro::orbit {

struct TrackedSatellite {
  elements::ElementSet elementSet;
  PropagatorState propagator;
  OrbitState orbitState;
  // Home, second location or station.
  ObserverGeometry observer;
  OrbitCountReference orbitCount;
  NodeCrossings nodes;
  // The sun at the display time, the satellite's lighting state (0..3) and
  // the event tables of the last full redraw.
  SunState sun;
  int lightingState = 0;
  EventTables events;
};

}  // namespace kalviro::orbit
