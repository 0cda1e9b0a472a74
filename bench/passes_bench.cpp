// Pass predictions: one 48-hour window for the ISS over the default home, and
// "kalviro passes --all --hours 24" over a catalogue of 10,000 real sets, on
// one core and on every core.
//
//   build/bench_passes_bench
//
// The catalogue is made from the bundled sets: each copy has its node and mean
// anomaly turned (so the copies pass at other times), a catalogue number of its
// own and both checksums made right again. It is left in
// $TMPDIR/kalviro_catalogue_10000.tle for timing the command itself:
//   time build/kalviro passes --tle /tmp/kalviro_catalogue_10000.tle --all
//        --observer 40.25,-105.5,1650 --start "2018-01-21 00:00:00" --hours 24 > /dev/null
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "elements/two_line_parser.h"
#include "output/pass_search.h"
#include "output/passes_command.h"

namespace {

using namespace kalviro;

constexpr int kCatalogueSize = 10000;
const std::string kBundled = std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT";

struct TextSet {
  std::string name, line1, line2;
};

std::vector<TextSet> BundledSets() {
  std::ifstream in(kBundled, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<TextSet> sets;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i + 1].rfind("1 ", 0) == 0 && lines[i + 2].rfind("2 ", 0) == 0) {
      sets.push_back({lines[i], lines[i + 1], lines[i + 2]});
      i += 2;
    }
  }
  return sets;
}

std::string WithChecksum(std::string line) {
  line[68] = static_cast<char>('0' + elements::LineChecksum(line));
  return line;
}

// An angle field of line 2 (columns from 1) turned by some degrees.
void Turn(std::string& line, int column, double degrees) {
  const double value = std::fmod(std::stod(line.substr(column - 1, 8)) + degrees + 720.0, 360.0);
  char field[16];
  std::snprintf(field, sizeof field, "%8.4f", value);
  line.replace(column - 1, 8, field);
}

std::string CatalogueFile() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kalviro_catalogue_10000.tle";
  const std::vector<TextSet> bundled = BundledSets();
  std::ofstream out(path, std::ios::binary);
  for (int k = 0; k < kCatalogueSize; ++k) {
    TextSet s = bundled[static_cast<std::size_t>(k) % bundled.size()];
    char number[8];
    std::snprintf(number, sizeof number, "%05d", 10000 + k);
    s.line1.replace(2, 5, number);
    s.line2.replace(2, 5, number);
    Turn(s.line2, 18, 137.50776 * k);  // node
    Turn(s.line2, 44, 222.49224 * k);  // mean anomaly
    out << s.name << " " << k << "\r\n" << WithChecksum(s.line1) << "\r\n" << WithChecksum(s.line2) << "\r\n";
  }
  return path.string();
}

void BM_IssWindow48h(benchmark::State& state) {
  elements::ElementSet set;
  elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", set);
  elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", set);
  const orbit::ObserverGeometry home = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  long passes = 0, evaluations = 0;
  for (auto _ : state) {
    orbit::PropagatorState propagator;
    output::PassFinder finder(set, propagator, home);
    const double start = 0.3 * 86400.0;
    double from = start;
    core::Pass pass;
    passes = 0;
    while (finder.Next(from, start + 172800.0, pass) == output::PassSearchOutcome::found) {
      from = pass.los_s + 1.0;
      ++passes;
    }
    evaluations = finder.Evaluations();
    benchmark::DoNotOptimize(pass.maxElevation_deg);
  }
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_IssWindow48h)->Unit(benchmark::kMillisecond);

void BM_CatalogueDay(benchmark::State& state) {
  static const std::string file = CatalogueFile();
  std::vector<std::string> args = {"--tle", file, "--all", "--observer", "40.25,-105.5,1650", "--start",
                                   "2018-01-21 00:00:00", "--hours", "24"};
  if (state.range(0) > 0) {
    args.push_back("--jobs");
    args.push_back(std::to_string(state.range(0)));
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (output::RunPassesCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    const std::string text = out.str();
    rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  state.counters["rows"] = static_cast<double>(rows);
}
// 1: one core; 0: every core.
BENCHMARK(BM_CatalogueDay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
