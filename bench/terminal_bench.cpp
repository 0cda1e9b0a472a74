// Cost of a shown frame on the terminal with braille: the live display ticks
// once a second (propagation, icon, panel; not timed) and the terminal frame
// is brought up to date (timed): fitting the screen to the terminal, braille
// for the cells that changed, and the bytes for the changed cells (CPU time of
// the thread). "Full" works out every cell each frame, as the frontend once did.

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "display/display_setup.h"
#include "display/globe_screen.h"
#include "display/map_features.h"
#include "maps/globe_map.h"
#include "display/panel.h"
#include "elements/two_line_parser.h"
#include "maps/rectangular_map.h"
#include "maps/satellite_icon.h"
#include "platform/clock.h"
#include "platform/frontends/terminal/terminal_fit.h"
#include "platform/frontends/terminal/terminal_painter.h"
#include "platform/platform.h"
#include "live_program.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {
namespace {

// The map, the static panel and the icon drawn, as after a full redraw:
// the world map bare, or with its place names (the bundled features), or
// the globe with them.
enum class View { kWorld, kWorldNamed, kGlobeNamed };

struct LiveProgram : bench::LiveProgram {
  explicit LiveProgram(View view)
      : bench::LiveProgram(view == View::kGlobeNamed ? 600 : 0,
                           view == View::kWorld ? std::filesystem::temp_directory_path().string()
                                                : std::string(KALVIRO_SOURCE_DIR) + "/data") {
    core::Program& p = program;
    if (view != View::kWorld) {
      p.settings.features.mapFeatures = common::Switch::kOn;
      LoadMapFeatures(p);
    }
    if (view == View::kGlobeNamed) {
      p.display.globeCentreLatitude = p.satellite.orbitState.latitude;
      p.display.globeCentreLongitude = p.satellite.orbitState.longitude;
      SetUpGlobeScreen(p);
      ClearGlobeArea(p);
      maps::DrawGlobe(p);
    } else {
      maps::DrawRectangularMap(p);
      DrawMapFeatures(p);
    }
    DrawPanelStatic(p);
    maps::SatelliteIcon(p, maps::kIconForget, {p.satellite.elementSet.satelliteName});
  }
  void Tick() {
    core::Program& p = program;
    p.display.displayTime += 1.0;
    benchmark::DoNotOptimize(PropagateForDisplay(p.satellite, p.settings, p.display.displayTime));
    maps::SatelliteIcon(p, maps::kIconErase);
    maps::SatelliteIcon(p, maps::kIconDraw,
                        {p.satellite.elementSet.satelliteName, p.satellite.orbitState.latitude, p.satellite.orbitState.longitude, common::ColourRole::kWhite});
    core::PanelInputs inputs;
    inputs.orbitNumber = orbit::OrbitNumber(p.satellite.orbitCount, p.satellite.elementSet.revAtEpoch, p.display.displayTime);
    RefreshPanel(p, inputs);
  }
};

// The CPU time this thread has used: on a shared machine the wall clock
// would also count the time other programs held the core.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Arguments: terminal columns, rows, how: 0 as the frontend does it, 1
// working out every cell each frame, 2 the whole-screen braille of the
// frontend before (every cell each frame, at the screen's own size); and
// the view (View).
void ShownFrame(benchmark::State& state) {
  LiveProgram live(static_cast<View>(state.range(3)));
  const platform::TerminalSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const bool full = state.range(2) == 1;
  const bool before = state.range(2) == 2;
  platform::FitMemory memory;
  platform::TerminalPainter painter;
  std::size_t bytes = 0;
  for (auto _ : state) {
    live.Tick();
    const double start = ThreadSeconds();
    if (full) memory = {};
    const platform::TerminalFrame frame = before ? platform::FrameOfScreen(live.program.screen())
                                                 : platform::FitFrameOfScreen(live.program.screen(), size, memory);
    const std::string out = painter.Update(frame, size);
    benchmark::DoNotOptimize(out.data());
    bytes += out.size();
    state.SetIterationTime(ThreadSeconds() - start);
  }
  state.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["glyphs"] = static_cast<double>(live.program.screen().MapGlyphs(0).size());
}

BENCHMARK(ShownFrame)
    ->Args({80, 30, 0, 0})
    ->Args({80, 24, 0, 0})
    ->Args({132, 50, 0, 0})
    ->Args({80, 24, 0, 1})
    ->Args({132, 50, 0, 1})
    ->Args({80, 24, 0, 2})
    ->Args({132, 50, 0, 2})
    ->Args({80, 30, 1, 0})
    ->Args({80, 30, 2, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalviro::display

BENCHMARK_MAIN();
