/*
 * Turns the event tables of the satellite into countdowns and sounds a tune when one crosses its
 * lead time. Each check compares the new countdowns with those of the check before, kept in
 * program.alarmMemory, and then stores the new ones. CheckEventAlarms returns the values with
 * their colours, and PutCountdowns copies them into the panel's inputs.
 */
#include "display/event_alarms.h"

#include <string>

#include "display/panel_layout.h"
#include "orbit/visibility_events.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

// Near an acquisition at the observer's own sites there is time to get to the
// antenna; every other event is only announced.
constexpr double kSiteAcquisitionLead_s = 120.0;
constexpr double kOtherLead_s = 30.0;

struct AlarmItem {
  int target = orbit::kHomeEvents;
  const char* acquisitionTune = "";
  const char* lossTune = "";
  // Only the acquisition lead differs between targets; every loss is tested against kOtherLead_s.
  double acquisitionLead_s = kOtherLead_s;
};

// In the order the tables are checked.
constexpr AlarmItem kAlarmItems[] = {
    {orbit::kSunEvents, "L4 DN0D", "L4 DN0D", kOtherLead_s},
    {orbit::kRelay1Events, "L16 DN0DN0D", "L16 DN0DN0D", kOtherLead_s},
    {orbit::kRelay2Events, "L16 DN0DN0D", "L16 DN0DN0D", kOtherLead_s},
    {orbit::kHomeEvents, "L6 GCGCGCGC", "L8 GN0GN0GN0GN0G", kSiteAcquisitionLead_s},
    {orbit::kSecondEvents, "L6 GCGCGC", "L8 GN0GN0GN0G", kSiteAcquisitionLead_s},
};

// Home events fall to the default case and so are shown whatever the settings.
bool TargetShown(const common::Settings& settings, int target) {
  const common::DisplayFeatures& f = settings.features;
  switch (target) {
    case orbit::kSunEvents: return IsOn(f.terminator);
    case orbit::kRelay1Events:
    case orbit::kRelay2Events: return f.rosterSatellites == 2 || f.rosterSatellites == 3;
    case orbit::kSecondEvents: return !settings.secondLocation.name.empty();
    default: return true;
  }
}

// Down to the lead time since the last check (and not there before).
bool Reached(double previous_s, double now_s, double lead_s) { return previous_s > lead_s && now_s <= lead_s; }

}  // namespace

common::ColourRole CountdownColourRole(const core::EventCountdowns& countdowns) {
  // The nearer event tells the state: with acquisition in 5400 s and loss in 300 s the loss comes
  // first, so the satellite is in view and the role is green. Equal values give green too.
  return countdowns.acquisition_s >= countdowns.loss_s ? common::ColourRole::kLightGreen : common::ColourRole::kLightRed;
}

TargetCountdowns CheckEventAlarms(core::Program& program, double displayTime) {
  // The alarms switch is not tested here but in PlayAlarmTune, so a crossing can be found and
  // still stay silent.
  const bool sound = common::IsOn(program.settings.features.eventTimers) && program.settings.frequencyMode == 0;
  TargetCountdowns result;
  for (const AlarmItem& item : kAlarmItems) {
    const auto index = static_cast<std::size_t>(item.target);
    core::EventCountdowns now;
    if (TargetShown(program.settings, item.target)) {
      const orbit::EventCountdowns c = orbit::CountdownsAt(program.satellite.events[item.target], displayTime);
      now = {c.acquisition_s, c.loss_s};
    }
    core::EventCountdowns& previous = program.alarmMemory.previous[index];
    // Needs the old value above the lead and the new one at or below it. With a lead of 120, going
    // from 121 to 119 sounds once and 119 to 118 does not; a fast clock going from 180 to 60 still
    // sounds.
    if (sound && Reached(previous.acquisition_s, now.acquisition_s, item.acquisitionLead_s))
      PlayAlarmTune(program.platform, program.settings, item.acquisitionTune);
    if (sound && Reached(previous.loss_s, now.loss_s, kOtherLead_s))
      PlayAlarmTune(program.platform, program.settings, item.lossTune);
    // Must follow both tests, which need the old values, and runs even when sound is off or the
    // target is hidden.
    previous = now;
    result.target[index] = now;
    result.colourRole[index] = display::CountdownColourRole(now);
  }
  return result;
}

void PutCountdowns(const TargetCountdowns& countdowns, core::PanelInputs& inputs) {
  inputs.home = countdowns.target[orbit::kHomeEvents];
  inputs.second = countdowns.target[orbit::kSecondEvents];
  inputs.relay1 = countdowns.target[orbit::kRelay1Events];
  inputs.relay2 = countdowns.target[orbit::kRelay2Events];
  inputs.sun = countdowns.target[orbit::kSunEvents];
}

bool PlayAlarmTune(platform::Platform& platform, const common::Settings& settings, std::string_view tune) {
  if (!common::IsOn(settings.features.alarms)) return false;
  // MB is the music-macro prefix for background play, put before the tune so the table entries
  // need not carry it.
  platform.speaker.Play("MB" + std::string(tune), platform.clock().Now().seconds, true);
  return true;
}

}  // namespace kalviro::display
