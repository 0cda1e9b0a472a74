// Both panel layouts read back as text from VGA and EGA graphics screens and
// compared with golden dumps (tests/display/golden/*.txt, checked by eye).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/big_clock.h"
#include "display/panel.h"
#include "display/panel_fixture.h"
#include "orbit/orbit_count.h"

namespace kalviro::display {
namespace {

using testing::kEga;
using testing::kEgaTall;
using testing::kVga;
using testing::kVgaTall;

// One screen to draw. The name is both the trace label and the golden file's name. setUp runs on
// top of the common sample state, so a case states only what differs from it.
struct LayoutCase {
  const char* name;
  testing::PanelScreen screen;
  int mapMode;
  std::function<void(core::Program&, core::PanelInputs&)> setUp;
};

// Only the ascending node is filled; the descending one keeps its defaults. Its time, 64800.4 s,
// is 18 hours after the epoch and so just past the sample clock.
orbit::NodeCrossings SampleNodes() {
  orbit::NodeCrossings nodes;
  nodes.ascending = {true, 64800.4, 0.0, -112.25, 12345.0};
  return nodes;
}

void SetSecondLocation(core::Program& program) {
  program.settings.secondLocation.name = "Wallops Island, VA";
  program.settings.secondLocation.latitude = 37.94;
  program.settings.secondLocation.longitude = -75.46;
}

// All three draw on the same screen, so where they share cells the later one shows. The order is
// therefore part of what the dumps record.
void DrawWholePanel(core::Program& program, const core::PanelInputs& inputs) {
  DrawPanelStatic(program);
  RefreshPanel(program, inputs);
  DrawBigClock(program);
}

TEST(PanelLayout, GoldenTextDumps) {
  // Declared outside the cases because the inputs keep a pointer to it, which must stay valid
  // until the panel is drawn.
  const orbit::NodeCrossings nodes = SampleNodes();
  const LayoutCase cases[] = {
      {"vga_world_panel", kVga, 0,
       [&](core::Program& p, core::PanelInputs& in) {
         p.settings.features.rosterSatellites = 2;
         p.settings.features.nodeData = 2;
         p.clock.timeStep = 10;
         in.relay1 = {300.0, 900.0};
         in.relay2 = {2000.0, 700.0};
         in.sun = {1500.0, 4000.0};
         in.nodes = &nodes;
       }},
      {"vga_world_utc_clock", kVga, 100,
       [](core::Program& p, core::PanelInputs&) {
         p.settings.clockSelect = 1;
         p.settings.features.coordinateMode = 0;
         p.settings.unitsNm = common::Switch::kOff;
       }},
      {"ega_world_met_clock_before_launch", kEga, 0,
       [](core::Program& p, core::PanelInputs& in) {
         p.settings.clockSelect = 3;
         p.settings.features.coordinateMode = 2;
         p.settings.printerLogging = common::Switch::kOn;
         p.machine.noCoprocessor = 1;
         p.mission.launchTime = testing::SampleUtc() + 0.25;  // six hours ahead
         p.mission.metMode = 1;
         // SetUpPanelProgram has already built the mission texts without this launch, so they are
         // built again after the change.
         core::RefreshMissionTexts(p.mission, p.settings.utcLabel, p.satellite.elementSet.epochJulianDate);
         // In the sample's in-view pair the second value is the smaller; here the first is, which
         // gives the panel the opposite order to show.
         in.home = {4000.0, 4600.0};
       }},
      {"vga_tall_met_clock", kVgaTall, 0,
       [](core::Program& p, core::PanelInputs& in) {
         p.settings.clockSelect = 3;
         p.settings.features.rosterSatellites = 3;
         // Two and a half days before the sample clock is 12/21/2026 00:00 UTC, so the mission
         // time is 2 days 12 hours.
         p.mission.launchTime = testing::SampleUtc() - 2.5;
         p.mission.metMode = 1;
         core::RefreshMissionTexts(p.mission, p.settings.utcLabel, p.satellite.elementSet.epochJulianDate);
         SetSecondLocation(p);
         in.second = {700.0, 1300.0};
         in.relay1 = {300.0, 900.0};
         in.relay2 = {2000.0, 700.0};
       }},
      {"ega_tall_local_clock", kEgaTall, 200,
       [](core::Program& p, core::PanelInputs&) {
         p.settings.clockSelect = 2;
         SetSecondLocation(p);
         p.display.secondLocationSelected = true;
       }},
      {"vga_globe_panel", kVga, 500,
       [](core::Program& p, core::PanelInputs& in) {
         p.settings.clockSelect = 2;
         p.settings.features.rosterSatellites = 2;
         in.relay1 = {300.0, 900.0};
         in.sun = {1500.0, 4000.0};
       }},
      {"vga_globe_small_met_clock", kVga, 500,
       [](core::Program& p, core::PanelInputs& in) {
         p.settings.clockSelect = 3;
         // Overrides the common radius of 150, so the same map code is also drawn with a smaller
         // globe.
         p.settings.globeRadius = 100;
         p.settings.features.coordinateMode = 0;
         in.lightingState = 2;
       }},
      {"ega_globe_target_paused", kEga, 600,
       [](core::Program& p, core::PanelInputs& in) {
         SetSecondLocation(p);
         p.settings.features.coordinateMode = 3;
         p.settings.targetCatalogueNumber = 20580;
         p.clock.paused = true;
         in.second = {700.0, 1300.0};
         // Differs from the sample eciPosition by 100 in the first coordinate alone, so the
         // distance between the two is exactly 100 and can be checked by hand.
         in.targetPosition_km = orbit::Vector3{4100.0, -3000.0, 4200.5};
       }},
      {"vga_world_help", kVga, 0, [](core::Program& p, core::PanelInputs&) { p.display.helpShown = common::Switch::kOn; }},
      {"vga_globe_help", kVga, 700,
       [](core::Program& p, core::PanelInputs&) {
         p.display.helpShown = common::Switch::kOn;
         p.settings.clockSelect = 1;
       }},
  };
  // Every case gets its own program, so settings such as helpShown or paused cannot leak into the
  // next one.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestProgram t;
    testing::SetUpPanelProgram(t.program, c.screen, c.mapMode);
    core::PanelInputs inputs = testing::SampleInputs();
    // Must come after the common set-up, which would overwrite the case's own settings, and before
    // drawing, which reads them.
    c.setUp(t.program, inputs);
    DrawWholePanel(t.program, inputs);
    // Compares the whole screen and not just the panel rows, so stray text elsewhere fails the
    // case too.
    testing::ExpectGoldenText(t.program.screen().TextLines(), c.name);
  }
}

}  // namespace
}  // namespace kalviro::display
