/*
 * Shows the home's sky as a polar plot in place of the map, using program.sky as the state shared
 * by entry, frames and ticks. Entering saves the map settings it overrides and leaving puts them
 * back. In between, a full frame settles which pass to show, draws it as background and scans the
 * events, while a tick replaces the moving marks and looks for a new pass when the old one has run
 * out. Pass times and display time are both seconds since the epoch of an element set, so the two
 * compare directly for the current satellite.
 */
#include "display/sky_view.h"

#include <algorithm>
#include <string>

#include "common/display_state.h"
#include "display/panel.h"
#include "display/radio_tick.h"
#include "display/roster_marks.h"
#include "core/sky_state.h"
#include "maps/satellite_icon.h"
#include "maps/track_events.h"
#include "orbit/script_arguments.h"
#include "orbit/sky_angles.h"
#include "orbit/sun.h"
#include "orbit/visibility_events.h"
#include "output/pass_search.h"
#include "roster/roster_slot.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

using core::Program;

constexpr double kPlanningWindow_s = 86400.0;  // the next pass is looked for a day ahead
// With no pass to wait for, the search is repeated after an hour instead of on every tick.
constexpr double kRetryWithoutPass_s = 3600.0;
constexpr double kPathStep_s = 10.0;

// Takes the home location from the settings, whichever site the display has selected.
orbit::ObserverGeometry HomeObserver(const common::Settings& settings) {
  const common::ObserverLocation& home = settings.homeLocation;
  return orbit::ObserverGeometryFor(home.latitude, home.longitude, home.elevation);
}

// The time is cut out by position: the first eleven characters are dropped, so this depends on the
// layout of UtcText.
std::string TimeOfDay(const elements::ElementSet& set, double t_s) {
  return orbit::UtcText(orbit::InstantAfter(orbit::EpochInstant(set), t_s), 0).substr(11);
}

// The path of a pass as seen from the home, its AOS and LOS on the horizon at
// the azimuths the pass search found and its highest point.
maps::SkyTrack TrackOf(const elements::ElementSet& set, const orbit::ObserverGeometry& home, const core::Pass& pass,
                       const std::string& note) {
  maps::SkyTrack track;
  track.satelliteName = set.satelliteName;
  track.note = note;
  orbit::PropagatorState propagator;  // the display's own stays as it is
  output::PassFinder finder(set, propagator, home);
  // The step is clamped to LOS, so the last point falls exactly on it: a pass from 100 to 125 s is
  // sampled at 100, 110, 120 and 125.
  for (double t = pass.aos_s;; t = std::min(t + kPathStep_s, pass.los_s)) {
    orbit::SkyAngles a;
    // A failed propagation gives back the points so far, without the present flag, the AOS,
    // maximum and LOS marks or their times.
    if (!finder.LookAngles(t, a.elevation_deg, a.azimuth_deg)) return track;
    track.path.push_back(a);
    if (t >= pass.los_s) break;
  }
  track.present = true;
  // Angles are given as elevation, then azimuth.
  track.aos = {0.0, pass.aosAzimuth_deg};
  track.max = {pass.maxElevation_deg, pass.maxAzimuth_deg};
  track.los = {0.0, pass.losAzimuth_deg};
  track.aosTime = TimeOfDay(set, pass.aos_s);
  track.maxTime = TimeOfDay(set, pass.max_s);
  track.losTime = TimeOfDay(set, pass.los_s);
  return track;
}

// The current satellite's pass in view at the display time, else its next.
void FindCurrentTrack(Program& program) {
  core::SkyState& sky = program.sky;
  const elements::ElementSet& set = program.satellite.elementSet;
  const double now = program.display.displayTime;
  orbit::PropagatorState propagator;
  output::PassFinder finder(set, propagator, HomeObserver(program.settings));
  core::Pass pass;
  const output::PassSearchOutcome outcome = finder.Next(now, now + kPlanningWindow_s, pass);
  // Kept for both outcomes: DrawSkyTick searches again when the clock is set back before this
  // instant.
  sky.trackFrom_s = now;
  if (outcome == output::PassSearchOutcome::found) {
    // An AOS at or before now means the satellite has already risen.
    sky.track = TrackOf(set, HomeObserver(program.settings), pass, pass.aos_s <= now ? "IN VIEW (UTC)" : "NEXT PASS (UTC)");
    sky.trackValidUntil_s = pass.los_s;
    sky.trackAos_s = pass.aos_s;
    return;
  }
  sky.track = maps::SkyTrack{};
  sky.track.satelliteName = set.satelliteName;
  sky.track.note = outcome == output::PassSearchOutcome::alwaysInView ? "ALWAYS IN VIEW" : "NO PASS IN 24 H";
  // Found at 1000 s, "no pass" stands until 4600 s.
  sky.trackValidUntil_s = now + kRetryWithoutPass_s;
  sky.trackAos_s = sky.trackValidUntil_s;
}

// The new background wipes the old marks, so their records are forgotten too; otherwise the next
// tick would erase marks that are no longer on the screen.
void DrawBackground(Program& program) {
  maps::DrawSkyBackground(program, program.sky.track);
  maps::ForgetSkyMarks(program.sky.marks);
  // The notes at the top of the area were cleared with it.
  if (program.clock.timeStep != 1) DrawTimeStepNote(PenOf(program), program.clock);
  DrawRadioStatus(PenOf(program), program.radio, program.display);
}

}  // namespace

void EnterSkyView(Program& program) {
  core::SkyState& sky = program.sky;
  // A second entry must not save again, or the view's own globe mode would replace the map mode to
  // go back to.
  if (sky.shown) return;
  sky.shown = true;
  sky.modeBefore = program.settings.mapMode;
  sky.secondLocationBefore = program.display.secondLocationSelected;
  // A globe on the home: its screen, panel and observer are the sky view's.
  program.settings.mapMode = common::MapMode::kGlobeOnLocation;
  program.display.secondLocationSelected = false;
  // Earlier than any display time, so a track left from the last visit counts as expired.
  sky.trackValidUntil_s = -1.0e300;
}

void LeaveSkyView(Program& program) {
  core::SkyState& sky = program.sky;
  // Leaving the display calls this whether or not the view is up; without the test, stale saved
  // settings would overwrite the current ones.
  if (!sky.shown) return;
  sky.shown = false;
  // A later entry then starts with the current satellite's pass.
  sky.chosen.reset();
  program.settings.mapMode = sky.modeBefore;
  program.display.secondLocationSelected = sky.secondLocationBefore;
  maps::ForgetSkyMarks(sky.marks);
}

// Only records the choice, replacing an earlier one. The track appears with the next DrawSkyFrame,
// because DrawSkyTick leaves the track alone while a pass is chosen.
void ShowPassInSky(Program& program, const core::ChosenPass& chosen) {
  EnterSkyView(program);
  program.sky.chosen = chosen;
}

void DrawSkyFrame(Program& program) {
  core::SkyState& sky = program.sky;
  if (sky.chosen) {
    // The chosen pass brings its own element set, which its times are counted from; the current
    // satellite's is not used here.
    sky.track = TrackOf(sky.chosen->set, HomeObserver(program.settings), sky.chosen->pass, "CHOSEN PASS (UTC)");
  } else {
    FindCurrentTrack(program);
  }
  DrawBackground(program);
  // The map's roster icons went with the map: nothing of theirs to put back.
  for (maps::RosterIcon& icon : program.maps.rosterIcons) icon.drawn = false;
  const double now = program.display.displayTime;
  orbit::ScanEvents(program.satellite.elementSet, program.satellite.propagator, maps::EventScanSetupFor(program, now),
                    program.satellite.events);
  program.display.drawingSeconds = 0.0;
  // In minutes of arc: 30 times 60.
  program.display.gridSpacingMinutes = 1800.0;  // the rings, 30 degrees apart
  program.display.mapFileSet = "SKY   ";
}

void DrawSkyTick(Program& program) {
  core::SkyState& sky = program.sky;
  const double now = program.display.displayTime;
  if (!sky.chosen) {
    // The pass shown is over (or the clock was stepped back before it was
    // looked for): the next one; at its AOS the note says it is in view.
    if (now > sky.trackValidUntil_s || now < sky.trackFrom_s) {
      FindCurrentTrack(program);
      DrawBackground(program);
    } else if (sky.track.present && sky.track.note == "NEXT PASS (UTC)" && now >= sky.trackAos_s) {
      // The condition compares the note's text, so it must match what FindCurrentTrack writes.
      // Changing the note also keeps this redraw from repeating on later ticks.
      sky.track.note = "IN VIEW (UTC)";
      DrawBackground(program);
    }
  }
  orbit::TrackedSatellite& satellite = program.satellite;
  // Computed even with the terminator off, since the sun's own mark needs it.
  orbit::ComputeSun(satellite.orbitState.julianDate, satellite.sun);
  const bool terminator = common::IsOn(program.settings.features.terminator);
  // Must be set before SkyMarksNow, which colours the satellite's mark from it.
  satellite.lightingState = terminator ? orbit::EclipseState(satellite.orbitState, satellite.sun) : orbit::kInShadow;
  maps::EraseSkyMarks(program, sky.marks);
  maps::DrawSkyMarks(program, sky.marks, SkyMarksNow(program));
}

std::vector<maps::SkyMark> SkyMarksNow(const Program& program) {
  std::vector<maps::SkyMark> marks;
  const orbit::OrbitState& o = program.satellite.orbitState;
  const orbit::SkyAngles sun = orbit::SunSkyAngles(o, program.satellite.sun);
  if (sun.elevation_deg > 0.0) marks.push_back({maps::SkyMarkKind::sun, sun, common::ColourRole::kYellow, ""});
  // Slots count from 1 but the tracking array from 0, so slot 1 reads satellites[0].
  for (int slot = 1; slot <= roster::kRosterSlots; ++slot) {
    const roster::RosterSlot& r = roster::SlotAt(program.roster, slot);
    const roster::RosterSatellite& tracked = program.rosterTracking.satellites[static_cast<std::size_t>(slot - 1)];
    // A slot without a catalogue number or a propagated position has nothing to place.
    if (r.noradNumber == 0 || !tracked.propagated) continue;
    const roster::SlotAttributes a = roster::DecodeAttributes(r.attributes);
    if (a.mode != roster::RosterMode::kRealTime) continue;
    marks.push_back({maps::SkyMarkKind::roster, orbit::SkyAnglesOf(o, tracked.eciPosition), SlotColourRole(program.machine, a.colour),
                     r.abbreviation});
  }
  const roster::RotatorPosition& rotator = program.radio.rotatorReported;
  // Both are needed: a rotator in use that has not reported yet has no position to show.
  if (program.radio.rotator.Used() && rotator.known)
    marks.push_back({maps::SkyMarkKind::rotator, {rotator.elevation, rotator.azimuth}, common::ColourRole::kLightMagenta, ""});
  const bool terminator = common::IsOn(program.settings.features.terminator);
  marks.push_back({maps::SkyMarkKind::satellite, {o.elevation, o.azimuth},
                   maps::IconLightingRole(program.satellite.lightingState, terminator), ""});
  return marks;
}

}  // namespace kalviro::display
