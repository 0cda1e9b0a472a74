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
#include "shell/program.h"
#include "shell/program_clock.h"

namespace kalviro::display {
namespace {

struct LiveProgram {
  explicit LiveProgram(int mapMode)
      : platform(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2018, 1, 21}, 43200.0}),
                 std::filesystem::temp_directory_path().string()),
        program(platform) {
    program.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480);
    program.settings.mapDatabaseDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";
    program.settings.mapMode = maps::MapModeFromCode(mapMode);
    program.settings.utcOffsetHours = -7;
    shell::ApplyTimeZone(program.clock, program.settings);
    elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", program.satellite.elementSet);
    elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", program.satellite.elementSet);
    program.mission.missionName = "ISS (ZARYA)";
    shell::ReadClock(program.clock, program.platform.clock());
    const auto& home = program.settings.homeLocation;
    program.satellite.observer = orbit::ObserverGeometryFor(home.latitude, home.longitude, home.elevation);
    program.display.displayTime = (program.clock.utcJulianDate - program.satellite.elementSet.epochJulianDate) * 86400.0;
    benchmark::DoNotOptimize(PropagateForDisplay(program, program.display.displayTime));
    program.display.centreX = static_cast<int>(program.satellite.orbitState.longitude * 60);
    program.display.centreY = static_cast<int>(program.satellite.orbitState.latitude * 60);
  }
  platform::Platform platform;
  shell::Program program;
};

void FullRedraw(benchmark::State& state) {
  LiveProgram live(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    maps::DrawRectangularMap(live.program);
    DrawPanelStatic(live.program);
    RefreshPanel(live.program, PanelInputs{});
  }
  state.SetLabel(live.program.display.mapFileSet);
}

void Tick(benchmark::State& state) {
  LiveProgram live(static_cast<int>(state.range(0)));
  shell::Program& p = live.program;
  maps::DrawRectangularMap(p);
  DrawPanelStatic(p);
  maps::SatelliteIcon(p, maps::kIconForget, {p.satellite.elementSet.satelliteName});
  for (auto _ : state) {
    p.display.displayTime += 1.0;
    benchmark::DoNotOptimize(PropagateForDisplay(p, p.display.displayTime));
    maps::SatelliteIcon(p, maps::kIconErase);
    maps::SatelliteIcon(p, maps::kIconDraw, {p.satellite.elementSet.satelliteName, p.satellite.orbitState.latitude, p.satellite.orbitState.longitude, ColourRole::kWhite});
    PanelInputs inputs;
    inputs.orbitNumber = orbit::OrbitNumber(p.satellite.orbitCount, p.satellite.elementSet.revAtEpoch, p.display.displayTime);
    RefreshPanel(p, inputs);
  }
}

BENCHMARK(FullRedraw)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Tick)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalviro::display

BENCHMARK_MAIN();
