// Speed of a whole globe redraw (clear, outline, grid, date line, labels,
// coastlines, lakes and rivers) at each radius the keys step through, with the
// set the radius calls for and with every set forced, on VGA, from the bundled
// map database.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "display/globe_screen.h"
#include "maps/globe_map.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "core/program.h"

namespace kalviro::maps {
namespace {

namespace fs = std::filesystem;

// A directory holding one bundled set under the name EARTH4, so that every
// radius falls back to it.
class OneSetDirectory {
 public:
  explicit OneSetDirectory(int set) {
    path_ = fs::temp_directory_path() / ("kalviro-globe-bench-" + std::to_string(set));
    fs::create_directories(path_);
    const fs::path data = fs::path(KALVIRO_SOURCE_DIR) / "data";
    for (const char* ext : {".MCX", ".MCP", ".XYZ"})
      fs::copy_file(data / ("EARTH" + std::to_string(set) + ext), path_ / (std::string("EARTH4") + ext),
                    fs::copy_options::overwrite_existing);
  }
  ~OneSetDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

// Centred on central Europe: land and water in every view.
void RunRedraw(benchmark::State& state, const std::string& mapDirectory, const std::string& label = {}) {
  platform::Platform platform(std::make_unique<platform::VirtualClock>(platform::LocalInstant{{2026, 12, 23}, 43200.0}),
                              fs::temp_directory_path().string());
  core::Program program(platform);
  program.settings.mapMode = common::MapModeFromCode(600);
  program.settings.globeRadius = static_cast<int>(state.range(0));
  program.settings.mapDatabaseDirectory = mapDirectory;
  program.display.globeCentreLatitude = 50.0;
  program.display.globeCentreLongitude = 10.0;
  if (!display::SetUpGlobeScreen(program)) state.SkipWithError("no VGA mode");
  for (auto _ : state) {
    display::ClearGlobeArea(program);
    DrawGlobe(program);
    benchmark::DoNotOptimize(program.screen().Pixels(0).data());
  }
  state.SetLabel(label.empty() ? program.display.mapFileSet : label);
}

// The set the radius calls for.
void BM_GlobeRedraw(benchmark::State& state) { RunRedraw(state, std::string(KALVIRO_SOURCE_DIR) + "/data/"); }
BENCHMARK(BM_GlobeRedraw)->Arg(100)->Arg(150)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

// Every radius with every set (range 1: the set drawn).
void BM_GlobeRedrawWithSet(benchmark::State& state) {
  const int set = static_cast<int>(state.range(1));
  const OneSetDirectory directory(set);
  RunRedraw(state, directory.Path(), "EARTH" + std::to_string(set) + " as the only set");
}
BENCHMARK(BM_GlobeRedrawWithSet)
    ->ArgsProduct({{100, 150, 500, 4000}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalviro::maps

BENCHMARK_MAIN();
