#include "shell/mission_setup.h"

#include "common/text.h"
#include "display/tracking_loop.h"
#include "elements/two_line_parser.h"
#include "orbit/orbit_count.h"
#include "core/console.h"
#include "shell/element_file_selection.h"
#include "core/program_clock.h"

namespace kalviro::shell {

namespace {

// After a failed selection or rebuild nothing is resumed, now or at the next start.
void ForgetMission(core::Program& program) {
  common::MissionRecord& m = program.mission;
  program.keptCommandLine.clear();
  m.missionName.clear();
  m.lastMissionName.clear();
  m.missionLoaded = false;
}

}  // namespace

void SetUpMission(core::Program& program, const std::string& satelliteName) {
  common::MissionRecord& m = program.mission;
  const elements::ElementSet& set = program.satellite.elementSet;
  m.missionName = satelliteName;
  m.resumeState = common::ResumeState::Active;
  m.missionLoaded = true;
  m.lastSelectionFailed = false;
  m.catalogueText = set.noradText;
  core::EpochToLocal(m, program.clock, program.settings.utcLabel, set.epochJulianDate);
  ClearScreen(program);
  PrintRole(program, common::ColourRole::kWhite, " Calculating Orbital Data ...");
  program.platform.Present();
  core::ReadClock(program.clock, program.platform.clock());
  orbit::SetUpOrbitCount(set, program.satellite.propagator, program.satellite.orbitState, program.clock.utcJulianDate,
                         program.satellite.orbitCount);
}

void ReadElements(core::Program& program) {
  switch (shell::SelectElementSet(program)) {
    case shell::kSatelliteSelected:
      SetUpMission(program, program.satellite.elementSet.matchName);
      StartTracking(program);
      break;
    case shell::kUpdatesDone:
      // The current set may be a newer one now: the mission the menu resumes
      // is set up again from it, so its epoch and orbit count are the new set's.
      if (!program.mission.missionName.empty()) SetUpMission(program, program.satellite.elementSet.matchName);
      break;
    default:
      program.mission.lastSelectionFailed = true;
      ForgetMission(program);
      break;
  }
}

void RebuildFromStoredSet(core::Program& program) {
  const common::ElementSetText& stored = program.elementTexts[0];
  elements::ElementSet& set = program.satellite.elementSet;
  const bool failed = elements::ParseLine1(stored.line1, set) || elements::ParseLine2(stored.line2, set);
  orbit::ResetPropagator(program.satellite.propagator);
  if (failed) {
    ForgetMission(program);
    // Read-only mode would try again at every pass of the menu.
    if (program.settings.readOnlyMode) program.mission.rebuildRefused = true;
    return;
  }
  set.line1Text = stored.line1;
  set.line2Text = stored.line2;
  set.satelliteName = stored.name;
  set.matchName = common::TrimRight(stored.name);
  // The launch time came back with the settings.
  SetUpMission(program, set.matchName);
  StartTracking(program);
}

void StartTracking(core::Program& program) { display::ResumeTracking(program); }

}  // namespace kalviro::shell
