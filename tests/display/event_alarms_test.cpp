// The event countdowns and their alarms: which tune sounds for which event,
// how far ahead, only once per event, and only while alarms are on; and, in a
// whole run, the home location's tunes two minutes before the ISS rises and
// half a minute before it sets.

#include "display/event_alarms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "display/panel_layout.h"
#include "display/tracking_run.h"
#include "orbit/visibility_events.h"
#include "core/program.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

constexpr double kEventTime = 5000.0;  // display time of the event in the table

struct AlarmTest : ::testing::Test {
  void SetUp() override {
    common::Settings& s = program().settings;
    s.features.eventTimers = common::Switch::kOn;
    s.features.alarms = common::Switch::kOn;
    s.features.terminator = common::Switch::kOn;
    s.features.rosterSatellites = 2;
    s.secondLocation.name = "Second";
  }
  core::Program& program() { return t.program; }
  void Event(int target, double time, int kind) {
    orbit::EventTable& table = program().satellite.events[target];
    table.entries[static_cast<std::size_t>(table.nextIndex - 1)] = {time, static_cast<std::int16_t>(kind)};
    ++table.nextIndex;
  }
  // Checks once a second over [from, to] (display times).
  void CheckFromTo(double from, double to) {
    for (double time = from; time <= to; time += 1.0) CheckEventAlarms(program(), time);
  }
  std::vector<std::string> Tunes() {
    std::vector<std::string> tunes;
    for (const auto& played : t.platform.speaker.Played()) tunes.push_back(played.macro);
    return tunes;
  }
  testing::TestProgram t;
};

struct LeadCase {
  const char* name;
  int target;
  int kind;
  double lead_s;
  const char* tune;
};

// Two minutes to get to the antenna before a pass at the user's own sites;
// half a minute's notice of everything else.
const LeadCase kLeadCases[] = {
    {"HomeAcquisition", orbit::kHomeEvents, orbit::kAcquisition, 120.0, "MBL6 GCGCGCGC"},
    {"HomeLoss", orbit::kHomeEvents, orbit::kLoss, 30.0, "MBL8 GN0GN0GN0GN0G"},
    {"SecondAcquisition", orbit::kSecondEvents, orbit::kAcquisition, 120.0, "MBL6 GCGCGC"},
    {"SecondLoss", orbit::kSecondEvents, orbit::kLoss, 30.0, "MBL8 GN0GN0GN0G"},
    {"Relay1Acquisition", orbit::kRelay1Events, orbit::kAcquisition, 30.0, "MBL16 DN0DN0D"},
    {"Relay2Loss", orbit::kRelay2Events, orbit::kLoss, 30.0, "MBL16 DN0DN0D"},
    {"Sunrise", orbit::kSunEvents, orbit::kAcquisition, 30.0, "MBL4 DN0D"},
    {"Sunset", orbit::kSunEvents, orbit::kLoss, 30.0, "MBL4 DN0D"},
};

class AlarmLead : public AlarmTest, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(AlarmLead, TuneSoundsOnceWhenTheCountdownReachesItsLead) {
  const LeadCase& c = GetParam();
  Event(c.target, kEventTime, c.kind);
  CheckFromTo(kEventTime - 300.0, kEventTime - c.lead_s - 1.0);
  EXPECT_TRUE(Tunes().empty());
  CheckEventAlarms(program(), kEventTime - c.lead_s);
  ASSERT_EQ(Tunes(), std::vector<std::string>{c.tune});
  EXPECT_TRUE(t.platform.speaker.Played().front().macro.starts_with("MB"));  // never holds the loop
  // Counting on down to the event and past it: nothing more.
  CheckFromTo(kEventTime - c.lead_s + 1.0, kEventTime + 100.0);
  EXPECT_EQ(Tunes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Items, AlarmLead, ::testing::ValuesIn(kLeadCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AlarmTest, AFastClockThatStepsOverTheLeadStillSounds) {
  Event(orbit::kHomeEvents, kEventTime, orbit::kAcquisition);
  CheckEventAlarms(program(), kEventTime - 150.0);
  CheckEventAlarms(program(), kEventTime - 90.0);  // one step of a sixty-fold clock
  EXPECT_EQ(Tunes(), std::vector<std::string>{"MBL6 GCGCGCGC"});
}

TEST_F(AlarmTest, AnEventAlreadyNearAtTheFirstCheckSounds) {
  // A redraw that finds a pass about to begin warns at once.
  Event(orbit::kHomeEvents, kEventTime, orbit::kAcquisition);
  CheckEventAlarms(program(), kEventTime - 60.0);
  EXPECT_EQ(Tunes(), std::vector<std::string>{"MBL6 GCGCGCGC"});
}

TEST_F(AlarmTest, NoTuneWhileAlarmsOrTimersAreOffOrTheFrequencyBlockIsShown) {
  struct Off {
    const char* what;
    std::function<void(core::Program&)> set;
  };
  const Off offs[] = {
      {"alarms off (as in pause)", [](core::Program& p) { p.settings.features.alarms = common::Switch::kOff; }},
      {"event timers off", [](core::Program& p) { p.settings.features.eventTimers = common::Switch::kOff; }},
      {"frequency block", [](core::Program& p) { p.settings.frequencyMode = 1; }},
  };
  for (const Off& off : offs) {
    testing::TestProgram fresh;
    fresh.program.settings.features.eventTimers = common::Switch::kOn;
    fresh.program.settings.features.alarms = common::Switch::kOn;
    off.set(fresh.program);
    orbit::EventTable& table = fresh.program.satellite.events[orbit::kHomeEvents];
    table.entries[0] = {kEventTime, orbit::kAcquisition};
    table.nextIndex = 2;
    for (double time = kEventTime - 200.0; time < kEventTime; time += 1.0) {
      const TargetCountdowns c = CheckEventAlarms(fresh.program, time);
      // The countdowns are there for the panel all the same.
      EXPECT_DOUBLE_EQ(c.target[orbit::kHomeEvents].acquisition_s, kEventTime - time) << off.what;
    }
    EXPECT_TRUE(fresh.platform.speaker.Played().empty()) << off.what;
  }
}

TEST_F(AlarmTest, SwitchingAlarmsBackOnDoesNotSoundAPastLead) {
  Event(orbit::kHomeEvents, kEventTime, orbit::kAcquisition);
  program().settings.features.alarms = common::Switch::kOff;
  CheckFromTo(kEventTime - 200.0, kEventTime - 100.0);
  program().settings.features.alarms = common::Switch::kOn;
  CheckFromTo(kEventTime - 99.0, kEventTime);
  EXPECT_TRUE(Tunes().empty());
}

TEST_F(AlarmTest, PlayAlarmTuneOnlyWhileAlarmsAreOn) {
  program().settings.features.alarms = common::Switch::kOff;
  EXPECT_FALSE(PlayAlarmTune(program().platform, program().settings, "L4 DN0D"));
  EXPECT_TRUE(Tunes().empty());
  program().settings.features.alarms = common::Switch::kOn;
  t.clock().Advance(12.5);
  const double now = t.platform.clock().Now().seconds;
  EXPECT_TRUE(PlayAlarmTune(program().platform, program().settings, "L4 DN0D"));
  ASSERT_EQ(Tunes(), std::vector<std::string>{"MBL4 DN0D"});
  EXPECT_NEAR(t.platform.speaker.Played().front().atLocalSeconds, now, 0.01);
}

TEST_F(AlarmTest, CountdownsPickTheNextEventOfEachKindAndHiddenTargetsHaveNone) {
  Event(orbit::kHomeEvents, 1000.0, orbit::kAcquisition);
  Event(orbit::kHomeEvents, 1600.0, orbit::kLoss);
  Event(orbit::kHomeEvents, 6000.0, orbit::kAcquisition);
  Event(orbit::kSunEvents, 1200.0, orbit::kLoss);
  Event(orbit::kRelay1Events, 1300.0, orbit::kAcquisition);
  Event(orbit::kSecondEvents, 1400.0, orbit::kAcquisition);

  TargetCountdowns c = CheckEventAlarms(program(), 1200.0);  // inside the home pass
  EXPECT_DOUBLE_EQ(c.target[orbit::kHomeEvents].acquisition_s, 4800.0);
  EXPECT_DOUBLE_EQ(c.target[orbit::kHomeEvents].loss_s, 400.0);
  EXPECT_EQ(c.colourRole[orbit::kHomeEvents], common::ColourRole::kLightGreen);
  EXPECT_DOUBLE_EQ(c.target[orbit::kSunEvents].loss_s, orbit::kEmptyEventTime);  // exactly now is not next
  EXPECT_DOUBLE_EQ(c.target[orbit::kRelay1Events].acquisition_s, 100.0);
  EXPECT_DOUBLE_EQ(c.target[orbit::kRelay1Events].loss_s, orbit::kEmptyEventTime);
  EXPECT_EQ(c.colourRole[orbit::kRelay1Events], common::ColourRole::kLightRed);

  // The sun without the terminator, the relays without their roster marks,
  // the second location without its name: no countdowns.
  program().settings.features.terminator = common::Switch::kOff;
  program().settings.features.rosterSatellites = 1;
  program().settings.secondLocation.name.clear();
  c = CheckEventAlarms(program(), 900.0);
  for (int target : {orbit::kSunEvents, orbit::kRelay1Events, orbit::kRelay2Events, orbit::kSecondEvents}) {
    EXPECT_DOUBLE_EQ(c.target[static_cast<std::size_t>(target)].acquisition_s, orbit::kEmptyEventTime) << target;
    EXPECT_DOUBLE_EQ(c.target[static_cast<std::size_t>(target)].loss_s, orbit::kEmptyEventTime) << target;
  }
  EXPECT_DOUBLE_EQ(c.target[orbit::kHomeEvents].acquisition_s, 100.0);

  core::PanelInputs inputs;
  PutCountdowns(c, inputs);
  EXPECT_DOUBLE_EQ(inputs.home.acquisition_s, 100.0);
  EXPECT_DOUBLE_EQ(inputs.home.loss_s, 700.0);
  EXPECT_DOUBLE_EQ(inputs.sun.loss_s, core::kNoEventSeconds);
}

// A whole run on the world map before the ISS pass over Corvin Ridge, CA of
// 22 January 2018 UTC. Reference (Skyfield 1.42 on Debian, find_events at
// altitude 0 for 40.25 N, 105.5 W, 1650 m, the stored two-line set):
//   rise 02:42:26 UTC, set 02:52:39 UTC (19:42:26 and 19:52:39 MST).
// The program's own events use the circle of visibility and are refined to
// two seconds, so they are held to a few seconds of the reference; the tunes
// to one second of the program's own refined times.
TEST(AlarmRun, HomeTunesSoundAheadOfTheIssPass) {
  constexpr double kReferenceRiseLocal_s = 19 * 3600 + 42 * 60 + 26;
  constexpr double kReferenceSetLocal_s = 19 * 3600 + 52 * 60 + 39;
  constexpr double kReferenceTolerance_s = 5.0;
  constexpr double kTuneTolerance_s = 1.0;
  constexpr double kZoneOffset_s = -7 * 3600.0;

  testing::TrackingRun run({{2018, 1, 21}, 19 * 3600 + 38 * 60.0}, testing::IssSettings(0, 100), "/R");
  run.keys.StopAt(16 * 60.0);  // past the loss at about 19:52:40
  ASSERT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);

  const core::Program& p = run.t.program;
  auto localSecondsOf = [&](double displayTime) {
    const double utcDays = p.satellite.elementSet.epochJulianDate + displayTime / 86400.0 + 0.5;
    const double local_s = (utcDays - std::floor(utcDays)) * 86400.0 + kZoneOffset_s;
    return local_s < 0.0 ? local_s + 86400.0 : local_s;
  };
  double rise = 0.0, set = 0.0;
  for (const auto& e : p.satellite.events[orbit::kHomeEvents].entries) {
    if (e.kind == orbit::kAcquisition && rise == 0.0) rise = localSecondsOf(e.time);
    if (e.kind == orbit::kLoss && set == 0.0) set = localSecondsOf(e.time);
  }
  EXPECT_NEAR(rise, kReferenceRiseLocal_s, kReferenceTolerance_s);
  EXPECT_NEAR(set, kReferenceSetLocal_s, kReferenceTolerance_s);

  // The satellite's sunrise or sunset may sound too; the home tunes are these.
  std::vector<platform::PlayedTune> played;
  for (const auto& tune : run.t.platform.speaker.Played())
    if (tune.macro.starts_with("MBL6 G") || tune.macro.starts_with("MBL8 G")) played.push_back(tune);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].macro, "MBL6 GCGCGCGC");
  EXPECT_NEAR(played[0].atLocalSeconds, rise - 120.0, kTuneTolerance_s);
  EXPECT_EQ(played[1].macro, "MBL8 GN0GN0GN0GN0G");
  EXPECT_NEAR(played[1].atLocalSeconds, set - 30.0, kTuneTolerance_s);
}

}  // namespace
}  // namespace kalviro::display
