// Cost of the tracking panel: the refresh runs once per display second and
// must stay far below a millisecond; the static part runs on every redraw.

#include <benchmark/benchmark.h>

#include <memory>

#include "common/calendar.h"
#include "display/big_clock.h"
#include "display/panel.h"
#include "platform/platform.h"
#include "roster/roster_slot.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {
namespace {

// Builds one tracking panel state by hand, with fixed clock, satellite and countdown values and no
// propagation, and times drawing from it. The constructor fills the program and draws the static
// part once, outside the timed loop. The refresh benchmarks then move the time on by one second
// and redraw the changing parts each iteration, while the static benchmark repeats the
// constructor's last step with the clock at rest.
struct PanelBench {
  explicit PanelBench(int mapMode)
      : platform(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}), "/tmp"),
        program(platform) {
    program.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480);
    program.settings.mapMode = common::MapModeFromCode(mapMode);
    program.settings.globeRadius = 150;
    program.settings.features.rosterSatellites = 2;
    program.settings.features.nodeData = 1;
    program.settings.clockSelect = 1;
    roster::SetDefaultRoster(program.roster);
    program.satellite.elementSet.noradText = "25544";
    program.satellite.elementSet.inclination = 51.6416;
    // 18:00 UTC on 22 December, so the elements are 18 hours old at the noon start. Must be set
    // before the mission texts below, which are made from it.
    program.satellite.elementSet.epochJulianDate = common::JulianDateOfDay(22, 12, 2026) + 0.75;
    program.mission.missionName = "ISS (ZARYA)";
    core::RefreshMissionTexts(program.mission, program.settings.utcLabel, program.satellite.elementSet.epochJulianDate);
    program.satellite.orbitState.latitude = -33.87;
    program.satellite.orbitState.longitude = -105.5;
    program.satellite.orbitState.altitudeNm = 225.3;
    program.satellite.orbitState.rangeKm = 1234.5;
    program.satellite.orbitState.elevation = 12.3;
    inputs.home = {125.4, 59.6};
    inputs.relay1 = {300.0, 900.0};
    inputs.relay2 = {2000.0, 700.0};
    inputs.sun = {1500.0, 4000.0};
    inputs.orbitNumber = 12345.678;
    inputs.lightingState = 3;
    inputs.observerDark = true;
    nodes.ascending = {true, 64800.4, 0.0, -112.25, 12345.0};
    // Points into this same object: a copied PanelBench would still refer to the nodes of the one
    // it came from.
    inputs.nodes = &nodes;
    DrawPanelStatic(program);
  }
  // The program clock one second on, as the tracking loop's clock read leaves it.
  void NextSecond() {
    seconds += 1.0;
    common::ProgramClock& clock = program.clock;
    clock.utcJulianDate = common::JulianDateOfDay(23, 12, 2026) + seconds / 86400.0;
    clock.utcTimeText = common::TimeText(seconds);
    clock.localTimeText = common::TimeText(seconds - 7 * 3600.0);
    // Pointers, so the countdowns change in place. Nothing stops them at zero: home's 59.6 becomes
    // -0.4 after 60 ticks.
    for (core::EventCountdowns* c : {&inputs.home, &inputs.relay1, &inputs.relay2, &inputs.sun}) {
      c->acquisition_s -= 1.0;
      c->loss_s -= 1.0;
    }
  }
  // Declared before program because members are built in this order and program's constructor
  // takes the platform.
  platform::Platform platform;
  core::Program program;
  core::PanelInputs inputs;
  orbit::NodeCrossings nodes;
  double seconds = 43200.0;
};

void RefreshEverySecond(benchmark::State& state, int mapMode) {
  PanelBench bench(mapMode);
  for (auto _ : state) {
    // Inside the timed loop, so making the two time texts counts towards the result. The first
    // tick gives 43201 s, and 18001 s for the local text at UTC-7.
    bench.NextSecond();
    RefreshPanel(bench.program, bench.inputs);
    DrawBigClock(bench.program);
    benchmark::DoNotOptimize(bench.program.screen().Revision());
  }
}

void BM_RefreshUnderWorldMap(benchmark::State& state) { RefreshEverySecond(state, 0); }
void BM_RefreshBesideGlobe(benchmark::State& state) { RefreshEverySecond(state, 500); }

void BM_StaticPanelUnderWorldMap(benchmark::State& state) {
  PanelBench bench(0);
  for (auto _ : state) {
    DrawPanelStatic(bench.program);
    benchmark::DoNotOptimize(bench.program.screen().Revision());
  }
}

BENCHMARK(BM_RefreshUnderWorldMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshBesideGlobe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticPanelUnderWorldMap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalviro::display

BENCHMARK_MAIN();
