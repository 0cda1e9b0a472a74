#pragma once
// The one copy of the program's state, passed by reference to every operation
// that needs it. Nothing else is mutable and shared.

#include <array>
#include <string>

#include "common/colour_roles.h"
#include "common/display_state.h"
#include "common/screen_geometry.h"
#include "common/settings.h"
#include "core/alarm_memory.h"
#include "core/panel_memory.h"
#include "core/sky_state.h"
#include "maps/map_context.h"
#include "maps/map_state.h"
#include "maps/sun_marker.h"
#include "maps/terminator.h"
#include "maps/track_state.h"
#include "orbit/tracked_satellite.h"
#include "core/data_output_state.h"
#include "platform/platform.h"
#include "roster/frequency_presets.h"
#include "roster/radio_control.h"
#include "roster/roster_slot.h"
#include "roster/roster_tracking.h"

namespace kalviro::core {

struct Program {
  explicit Program(platform::Platform& platformIn) : platform(platformIn) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Platform& platform;

  common::Settings settings;
  common::MissionRecord mission;
  common::ProgramClock clock;
  common::StationTable stations;
  common::MachineInfo machine;
  common::ColourRoles colours;
  common::ScreenGeometry geometry;
  common::DisplayState display;
  core::PanelMemory panel;
  core::AlarmMemory alarmMemory;  // countdowns of the last alarm check
  maps::MapState maps;
  core::SkyState sky;  // the sky view (key S) while it is shown
  maps::TrackState tracks;  // ground track and spacecraft circle
  std::array<common::ElementSetText, common::kElementSlots> elementTexts{};
  roster::Roster roster{};
  // The roster satellites' own orbits, as the live display propagates them.
  roster::RosterTracking rosterTracking;
  roster::FrequencyState frequencies;  // presets and Doppler of the current satellite
  roster::RadioControl radio;          // rig and rotator daemons, when given
  // The current satellite with its propagator, orbit state, observer and the
  // sun and events derived from them.
  orbit::TrackedSatellite satellite;
  // The sky marks' saved pixels.
  maps::TerminatorState terminator;
  maps::SunMarkerState sunMarker;
  // The data output's channel, interval boundary and window.
  core::DataOutputState dataOutput;

  std::string commandLine;      // upper-cased, as given
  std::string keptCommandLine;  // the copy the resume logic may clear
  bool missionFilePresent = false;
  std::string startupDrive;
  std::string startupDirectory;
  // Seconds field noted at the last clock-line redraw (a change means a new second).
  int clockLinesSecond = -1;
  // The menu clock lines are on the screen (ShowHeader drew them and no clear
  // since), so the line editor and the key waits may keep them running.
  bool menuClockShown = false;
  bool demonstrationRequested = false;  // "/SS"

  platform::Screen& screen() { return platform.screen; }
  // The parts the maps draw from: a maps operation is handed these, never the
  // whole state, and a caller holding the state passes it as it stands.
  operator maps::MapContext() {
    return {platform, settings, machine, colours, geometry, display, maps, tracks,
            satellite.elementSet, satellite.propagator, satellite.orbitState,
            satellite.observer, satellite.sun, satellite.events, terminator, sunMarker,
            roster, rosterTracking, menuClockShown};
  }
  bool CommandLineHas(const std::string& option) const {
    return commandLine.find(option) != std::string::npos;
  }
};

}  // namespace kalviro::core
