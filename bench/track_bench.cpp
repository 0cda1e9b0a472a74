// Speed of the satellite's marks: the ground-track pass of a full redraw
// (420 propagations with the event scan riding on it), and the per-second
// work of the live display (the spacecraft circle moved on a ten-second tick,
// the passed track dots recoloured).

#include <benchmark/benchmark.h>

#include <memory>

#include "display/adapter.h"
#include "display/globe_screen.h"
#include "elements/two_line_parser.h"
#include "maps/ground_track.h"
#include "maps/map_window.h"
#include "maps/track_events.h"
#include "maps/visibility_circles.h"
#include "orbit/sgp4.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "core/program.h"

namespace kalviro::maps {
namespace {

// Two hours after the ISS set's epoch.
constexpr double kDisplayTime_s = 7225.0;

// The platform is declared before the program, and so built first, because the program's
// constructor takes it. The orbit state is propagated before the map is chosen, since the globe is
// centred on the sub-satellite point it yields.
struct BenchProgram {
  explicit BenchProgram(int mapMode)
      : platform(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2018, 1, 21}, 43200.0}), "/tmp"),
        program(platform) {
    display::ApplyMapGeometry(program.geometry, common::Adapter::kVga);
    program.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480);
    elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", program.satellite.elementSet);
    elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", program.satellite.elementSet);
    program.settings.mapMode = common::MapModeFromCode(mapMode);
    program.settings.globeRadius = 150;
    program.settings.features.groundTrack = 3;
    program.settings.features.spacecraftCircle = common::Switch::kOn;
    program.settings.features.terminator = common::Switch::kOn;
    program.settings.homeLocation.latitude = 30.0;
    program.settings.homeLocation.longitude = -90.0;
    benchmark::DoNotOptimize(orbit::Propagate(program.satellite.elementSet, program.satellite.propagator, kDisplayTime_s, program.satellite.orbitState));
    // Map modes from 500 on are the globe and need the centre set before the globe screen is set
    // up; lower modes are rectangular and go through the map window.
    if (mapMode >= 500) {
      program.display.globeCentreLatitude = program.satellite.orbitState.latitude;
      program.display.globeCentreLongitude = program.satellite.orbitState.longitude;
      display::SetUpGlobeScreen(program);
    } else {
      SelectMapWindow(program);
      LeaveMapWindow(program);
    }
  }
  platform::Platform platform;
  core::Program program;
};

// Each pass propagates back to the same display time, so all passes start from the same instant.
// The scan has to start before the track is drawn, because the drawing call takes the minute it
// returns.
void BM_TrackPassWithEvents(benchmark::State& state) {
  BenchProgram b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(orbit::Propagate(b.program.satellite.elementSet, b.program.satellite.propagator, kDisplayTime_s, b.program.satellite.orbitState));
    const TrackEventMinute events = StartTrackEventScan(b.program, kDisplayTime_s);
    if (state.range(0) >= 500)
      DrawTrackGlobe(b.program, kDisplayTime_s, events);
    else
      DrawTrackRectangular(b.program, kDisplayTime_s, events);
    benchmark::DoNotOptimize(b.program.satellite.events);
  }
}
BENCHMARK(BM_TrackPassWithEvents)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

// A ten-second tick: the circle erased and drawn at the new point, and the
// passed dots recoloured.
void BM_TenSecondTick(benchmark::State& state) {
  // The track is drawn once, outside the timed loop, so that the ticks have dots to recolour. No
  // event minute is passed, unlike in the pass above.
  BenchProgram b(static_cast<int>(state.range(0)));
  if (state.range(0) >= 500)
    DrawTrackGlobe(b.program, kDisplayTime_s);
  else
    DrawTrackRectangular(b.program, kDisplayTime_s);
  double t = kDisplayTime_s;
  for (auto _ : state) {
    t += 10.0;
    // Keeps the time within three hours of the drawn track: after 1080 ticks t is 18025, and the
    // next tick, 18035, goes back to 7225.
    if (t > kDisplayTime_s + 3 * 3600.0) t = kDisplayTime_s;
    benchmark::DoNotOptimize(orbit::Propagate(b.program.satellite.elementSet, b.program.satellite.propagator, t, b.program.satellite.orbitState));
    // The orbit state already holds the new point here and the radius passed is 0, so neither
    // describes the circle being erased. The erase must come before the draw, which takes its
    // radius from the program after the propagation.
    SpacecraftCircle(b.program, kCircleErase, 0.0);
    RecolourPassedTrack(b.program, t);
    SpacecraftCircle(b.program, kCircleDraw, SpacecraftCircleRadius(b.program));
  }
}
BENCHMARK(BM_TenSecondTick)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// An ordinary second: only the recolouring.
void BM_RecolourPassedTrack(benchmark::State& state) {
  BenchProgram b(0);
  DrawTrackRectangular(b.program, kDisplayTime_s);
  for (auto _ : state) {
    // The time stays 60 seconds past the drawn one, so each iteration after the first asks for the
    // same instant again.
    RecolourPassedTrack(b.program, kDisplayTime_s + 60.0);
    benchmark::DoNotOptimize(b.program.tracks.track);
  }
}
BENCHMARK(BM_RecolourPassedTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalviro::maps

BENCHMARK_MAIN();
