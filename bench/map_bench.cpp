// Speed of a full rectangular map redraw from the bundled map database sets:
// reading both files, grid, labels, coastlines and lakes, as the live display
// does it on every change of map, zoom or centre.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "maps/rectangular_map.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "core/program.h"

namespace kalviro::maps {
namespace {

const std::string kDataDirectory = std::string(KALVIRO_SOURCE_DIR) + "/data/";

struct View {
  int mode;
  bool pacific;
  int halfHeight;
  int centreX, centreY;
};

void DrawView(benchmark::State& state, const View& view, const std::string& mapDirectory) {
  platform::Platform platform(std::make_unique<platform::VirtualClock>(platform::LocalInstant{}),
                              std::filesystem::temp_directory_path().string());
  core::Program program(platform);
  program.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480);
  program.settings.mapDatabaseDirectory = mapDirectory;
  program.settings.features.gridLines = 1;
  program.settings.mapMode = common::MapModeFromCode(view.mode);
  program.settings.zoomHalfHeight = view.halfHeight;
  program.display.pacificCentred = view.pacific;
  program.display.centreX = view.centreX;
  program.display.centreY = view.centreY;
  for (auto _ : state) {
    DrawRectangularMap(program);
    benchmark::DoNotOptimize(program.screen().Pixels(0).data());
  }
  state.SetLabel(program.display.mapFileSet);
}

// Each view with the set it reads.
void BM_WorldAtlantic(benchmark::State& state) { DrawView(state, {0, false, 1125, 0, 0}, kDataDirectory); }
void BM_WorldPacific(benchmark::State& state) { DrawView(state, {0, true, 1125, 0, 0}, kDataDirectory); }
void BM_Quadrant5(benchmark::State& state) { DrawView(state, {5, false, 1125, 0, 0}, kDataDirectory); }
void BM_Zoom(benchmark::State& state) {
  // Centred on Europe (10E 50N), where the sets are dense.
  DrawView(state, {100, false, static_cast<int>(state.range(0)), 600, 3000}, kDataDirectory);
}

// The world map from each set (a directory where the set is named EARTH4), to
// show what the finer sets would cost on the widest view.
void BM_WorldFromSet(benchmark::State& state) {
  const std::string set = "EARTH" + std::to_string(state.range(0));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kalviro-map-bench-" + set);
  std::filesystem::create_directories(dir);
  for (const char* ext : {".MCX", ".MCP"}) {
    std::filesystem::remove(dir / (std::string("EARTH4") + ext));
    std::filesystem::create_symlink(kDataDirectory + set + ext, dir / (std::string("EARTH4") + ext));
  }
  DrawView(state, {0, false, 1125, 0, 0}, dir.string() + "/");
  state.SetLabel(set + " as the world map");
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_WorldAtlantic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldPacific)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quadrant5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom)->Arg(450)->Arg(675)->Arg(900)->Arg(1125)->Arg(1350)->Arg(1800)->Arg(2700)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldFromSet)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalviro::maps

BENCHMARK_MAIN();
