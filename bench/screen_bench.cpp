// Speed of the in-memory screen: the map drawing puts some 200 000 line
// segments on screen, and every frame is rendered and read back for text.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/render.h"
#include "platform/screen.h"

namespace kalviro::platform {
namespace {

struct Segment {
  double x1, y1, x2, y2;
};

// The fixed seed 42 makes a call with the same arguments return the same segments, so runs can be
// compared. Starts lie within the map window; the offsets, up to maxLength either way on each
// axis, can carry an end outside it, which leaves some lines to be clipped.
std::vector<Segment> RandomSegments(int count, double maxLength) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> x(-10800, 10800), y(-5400, 5400), d(-maxLength, maxLength);
  std::vector<Segment> segments;
  for (int i = 0; i < count; ++i) {
    const double sx = x(random), sy = y(random);
    // Braces evaluate left to right, so the x offset always takes the earlier random number; as
    // plain function arguments the two draws could swap.
    segments.push_back({sx, sy, sx + d(random), sy + d(random)});
  }
  return segments;
}

// The window of 21600 by 10800 units lies on 638 by 398 pixels, so a pixel spans about 34 units
// across and 27 down.
Screen MapScreen() {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  screen.SetViewport(1, 1, 638, 398, false, std::nullopt, 9);
  screen.SetWindow(-10800, -5400, 10800, 5400);
  return screen;
}

// 10 000 lines anywhere across the map, clipped to it.
void BM_RandomLines(benchmark::State& state) {
  Screen screen = MapScreen();
  const auto segments = RandomSegments(10000, 21600);
  for (auto _ : state) {
    for (const auto& s : segments) screen.Line(s.x1, s.y1, s.x2, s.y2, 3);
    benchmark::DoNotOptimize(screen.Pixels(0).data());
  }
  // Counting segments rather than iterations makes the reported rate lines per second.
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(segments.size()));
}
BENCHMARK(BM_RandomLines)->Unit(benchmark::kMillisecond);

// Coastline-like short segments: what the map database gives.
void BM_ShortCoastSegments(benchmark::State& state) {
  Screen screen = MapScreen();
  // Offsets of at most 30 units come to about one pixel on either axis, so the work per call
  // weighs more here than long runs of pixels.
  const auto segments = RandomSegments(200000, 30);
  for (auto _ : state) {
    for (const auto& s : segments) screen.Line(s.x1, s.y1, s.x2, s.y2, 3);
    benchmark::DoNotOptimize(screen.Pixels(0).data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(segments.size()));
}
BENCHMARK(BM_ShortCoastSegments)->Unit(benchmark::kMillisecond);

void BM_ClearScreen(benchmark::State& state) {
  Screen screen = MapScreen();
  for (auto _ : state) {
    screen.ClearScreen();
    benchmark::DoNotOptimize(screen.Pixels(0).data());
  }
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

void BM_RenderVga(benchmark::State& state) {
  Screen screen = MapScreen();
  for (const auto& s : RandomSegments(2000, 3000)) screen.Line(s.x1, s.y1, s.x2, s.y2, 3);
  for (auto _ : state) benchmark::DoNotOptimize(RenderScreen(screen).rgb.data());
}
BENCHMARK(BM_RenderVga)->Unit(benchmark::kMicrosecond);

void BM_RenderText80x25(benchmark::State& state) {
  Screen screen;
  for (int r = 1; r <= 25; ++r) {
    screen.Locate(r, 1);
    screen.Print(std::string(80, static_cast<char>('A' + r)));
  }
  for (auto _ : state) benchmark::DoNotOptimize(RenderScreen(screen).rgb.data());
}
BENCHMARK(BM_RenderText80x25)->Unit(benchmark::kMicrosecond);

// Cell() over a full graphics screen of text, half of it overdrawn (TextLines).
void BM_TextLinesOfGraphicsScreen(benchmark::State& state) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  screen.SetTextRows(60);
  for (int r = 1; r <= 60; ++r) {
    screen.Locate(r, 1);
    // The remainder keeps the letters within A to Z over 60 rows: row 25 gives Z, row 26 gives A
    // and row 60 gives I.
    screen.Print(std::string(80, static_cast<char>('A' + r % 26)));
  }
  // With 80 columns on 640 pixels a cell is 8 wide, so a line every 16 pixels crosses every second
  // cell.
  for (int x = 0; x < 640; x += 16) screen.Line(x, 0, x, 479, 5);
  for (auto _ : state) benchmark::DoNotOptimize(screen.TextLines().data());
}
BENCHMARK(BM_TextLinesOfGraphicsScreen)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
  Screen screen = MapScreen();
  for (const auto& s : RandomSegments(2000, 3000)) screen.Line(s.x1, s.y1, s.x2, s.y2, 3);
  // Rendered once ahead of the loop, so that only the encoding is timed.
  const RenderedImage image = RenderScreen(screen);
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(image).data());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalviro::platform

BENCHMARK_MAIN();
