// Speed of the live display's work: a full rectangular redraw (map and static
// panel) and the per-second tick (propagation, observer view, icon erase and
// draw, panel refresh), on the bundled ISS set over the world map and a zoom.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "display/panel.h"
#include "display/display_setup.h"
#include "elements/two_line_parser.h"
#include "maps/rectangular_map.h"
#include "maps/satellite_icon.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "live_program.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {
namespace {

// The satellite in the middle of a zoom map.
struct LiveProgram : bench::LiveProgram {
  explicit LiveProgram(int mapMode) : bench::LiveProgram(mapMode, std::filesystem::temp_directory_path().string()) {
    program.display.centreX = static_cast<int>(program.satellite.orbitState.longitude * 60);
    program.display.centreY = static_cast<int>(program.satellite.orbitState.latitude * 60);
  }
};

void FullRedraw(benchmark::State& state) {
  LiveProgram live(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    maps::DrawRectangularMap(live.program);
    DrawPanelStatic(live.program);
    RefreshPanel(live.program, core::PanelInputs{});
  }
  state.SetLabel(live.program.display.mapFileSet);
}

void Tick(benchmark::State& state) {
  LiveProgram live(static_cast<int>(state.range(0)));
  core::Program& p = live.program;
  maps::DrawRectangularMap(p);
  DrawPanelStatic(p);
  maps::SatelliteIcon(p, maps::kIconForget, {p.satellite.elementSet.satelliteName});
  for (auto _ : state) {
    p.display.displayTime += 1.0;
    benchmark::DoNotOptimize(PropagateForDisplay(p.satellite, p.settings, p.display.displayTime));
    maps::SatelliteIcon(p, maps::kIconErase);
    maps::SatelliteIcon(p, maps::kIconDraw, {p.satellite.elementSet.satelliteName, p.satellite.orbitState.latitude, p.satellite.orbitState.longitude, common::ColourRole::kWhite});
    core::PanelInputs inputs;
    inputs.orbitNumber = orbit::OrbitNumber(p.satellite.orbitCount, p.satellite.elementSet.revAtEpoch, p.display.displayTime);
    RefreshPanel(p, inputs);
  }
}

BENCHMARK(FullRedraw)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Tick)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalviro::display

BENCHMARK_MAIN();
