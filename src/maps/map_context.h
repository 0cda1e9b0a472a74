#pragma once
// The parts of the program state the maps draw from and keep their marks in.
// The callers above the maps (the live display, the menus, tests) build it from
// the whole program state; the maps never see that bundle.

#include <string_view>

#include "common/colour_role.h"
#include "common/colour_roles.h"
#include "common/display_state.h"
#include "common/screen_geometry.h"
#include "common/settings.h"
#include "elements/element_set.h"
#include "maps/map_state.h"
#include "maps/sun_marker.h"
#include "maps/terminator.h"
#include "maps/track_state.h"
#include "orbit/frames.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4.h"
#include "orbit/sun.h"
#include "orbit/visibility_events.h"
#include "platform/platform.h"
#include "roster/roster_slot.h"
#include "roster/roster_tracking.h"

namespace kalviro::maps {

struct MapContext {
  platform::Platform& platform;
  common::Settings& settings;
  const common::MachineInfo& machine;
  common::ColourRoles& colours;
  common::ScreenGeometry& geometry;
  common::DisplayState& display;
  MapState& maps;
  TrackState& tracks;  // ground track and spacecraft circle
  // The current satellite and its one orbit state, the observer, the sun and
  // the event tables of the last full redraw.
  const elements::ElementSet& elementSet;
  orbit::PropagatorState& propagator;
  orbit::OrbitState& orbitState;
  const orbit::ObserverGeometry& observer;
  orbit::SunState& sun;
  orbit::EventTables& events;
  TerminatorState& terminator;
  SunMarkerState& sunMarker;
  const roster::Roster& roster;
  const roster::RosterTracking& rosterTracking;
  // Cleared with the screen: the menu's clock lines are gone.
  bool& menuClockShown;

  platform::Screen& screen() const { return platform.screen; }
};

// The colour the user's map colours give a role.
int Colour(const MapContext& map, common::ColourRole role);
// The screen cleared (the menu's clock lines with it).
void ClearScreen(const MapContext& map);
// Text in the colour of a role at the cursor.
void PrintRole(const MapContext& map, common::ColourRole role, std::string_view text);

}  // namespace kalviro::maps
