// The motion map's natural speed: frames shown per second of real time when
// frames follow each other as fast as they can be drawn, for the world map,
// the zoom map and the whole globe, started from a VGA and from an EGA
// adapter. The whole program runs (the saved ISS mission resumed with "/R",
// the map database sets of data/), on the real clock set to 21 January 2018,
// 19:38 local. No frontend presents the pages: the plain cases are the
// drawing alone, the interactive ones add the frontends' wait for input.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "core/program.h"
#include "shell/startup.h"

namespace kalviro::display {
namespace {

namespace fs = std::filesystem;

constexpr double kMeasured_s = 3.0;  // of real time in the motion map
constexpr int kMeasuredEnd = 77;     // exit status of the measuring frontend

std::string Settings(int storedMapValue, int globeRadius) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/e2e/track_world/settings.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  // Record 11, field 3: the stored map value; record 13, field 0: the globe radius.
  auto replaceField = [&](int line, int field, const std::string& value) {
    std::size_t begin = 0;
    for (int l = 1; l < line; ++l) begin = s.find('\n', begin) + 1;
    std::size_t from = begin;
    for (int f = 0; f < field; ++f) from = s.find(',', from) + 1;
    s.replace(from, s.find(',', from) - from, value);
  };
  replaceField(11, 3, std::to_string(storedMapValue));
  replaceField(13, 0, std::to_string(globeRadius));
  return s;
}

// Skips the title, types M when the tracking display is up, counts the pages
// shown in the motion map and ends the run after the measured time.
class FrameCounter final : public platform::Frontend {
 public:
  FrameCounter(core::Program& program, bool waits) : program_(program), waits_(waits) {}
  void Pump(platform::Platform& platform, int waitMs) override {
    // An interactive frontend waits this long for input when none is there.
    if (waits_ && waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    const platform::Screen& screen = platform.screen;
    if (!titleSkipped_) {
      titleSkipped_ = true;
      platform.PushKey(" ");
    }
    const double now = platform.clock().MonotonicSeconds();
    if (!program_.display.motionMap) {
      // A map drawing takes any key it finds for itself: M again until it lands.
      if (screen.Mode().graphics && program_.display.displayTime != 0.0 && now >= nextM_) {
        nextM_ = now + 0.5;
        platform.PushKey("M");
      }
      return;
    }
    if (visual_ < 0) {
      visual_ = screen.VisualPage();
      start_ = now;
      return;
    }
    if (screen.VisualPage() != visual_) {
      visual_ = screen.VisualPage();
      ++frames_;
    }
    if (now - start_ >= kMeasured_s) {
      elapsed_ = now - start_;
      throw platform::ExitRequest{kMeasuredEnd};
    }
  }
  double FramesPerSecond() const { return elapsed_ > 0.0 ? frames_ / elapsed_ : 0.0; }

 private:
  core::Program& program_;
  bool waits_;
  bool titleSkipped_ = false;
  double nextM_ = 0.0;
  int visual_ = -1;
  double start_ = 0.0;
  double elapsed_ = 0.0;
  int frames_ = 0;
};

void MotionMap(benchmark::State& state, const std::string& adapterOption, int storedMapValue, int globeRadius,
               bool waits = false) {
  const fs::path dir = fs::temp_directory_path() / ("kalviro-motion-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(fs::path(KALVIRO_SOURCE_DIR) / "data"))
    if (e.is_regular_file() && e.path().extension() != ".md" && !fs::exists(dir / e.path().filename()))
      fs::create_symlink(e.path(), dir / e.path().filename());
  std::ofstream(dir / "KALVIRO.INI", std::ios::binary) << Settings(storedMapValue, globeRadius);

  double fps = 0.0;
  for (auto _ : state) {
    auto clock = std::make_unique<platform::RealClock>();
    clock->SetDate({2018, 1, 21});
    clock->SetTimeOfDay(19 * 3600 + 38 * 60.0);
    platform::Platform platform(std::move(clock), dir.string());
    core::Program program(platform);
    FrameCounter counter(program, waits);
    platform.AttachFrontend(&counter);
    program.commandLine = "/R " + adapterOption;
    try {
      shell::RunProgram(program);
    } catch (const platform::ExitRequest&) {
    }
    fps = counter.FramesPerSecond();
  }
  state.counters["frames_per_s"] = fps;
  fs::remove_all(dir);
}

constexpr int kWorld = 0;
constexpr int kZoom = 100;
constexpr int kGlobe = 500;

void BM_VgaWorld(benchmark::State& state) { MotionMap(state, "", kWorld, 100); }
void BM_VgaZoom(benchmark::State& state) { MotionMap(state, "", kZoom, 100); }
void BM_VgaGlobe(benchmark::State& state) { MotionMap(state, "", kGlobe, static_cast<int>(state.range(0))); }
void BM_EgaWorld(benchmark::State& state) { MotionMap(state, "/EGA", kWorld, 100); }
void BM_EgaZoom(benchmark::State& state) { MotionMap(state, "/EGA", kZoom, 100); }
void BM_EgaGlobe(benchmark::State& state) { MotionMap(state, "/EGA", kGlobe, static_cast<int>(state.range(0))); }

// As the window and terminal frontends run it: each key poll that finds
// nothing waits up to Platform::kPollWaitMs for input.
void BM_VgaWorldInteractive(benchmark::State& state) { MotionMap(state, "", kWorld, 100, true); }
void BM_VgaZoomInteractive(benchmark::State& state) { MotionMap(state, "", kZoom, 100, true); }
void BM_VgaGlobeInteractive(benchmark::State& state) { MotionMap(state, "", kGlobe, 100, true); }

BENCHMARK(BM_VgaWorld)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_VgaZoom)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_VgaGlobe)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EgaWorld)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EgaZoom)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EgaGlobe)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_VgaWorldInteractive)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_VgaZoomInteractive)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_VgaGlobeInteractive)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kalviro::display

BENCHMARK_MAIN();
