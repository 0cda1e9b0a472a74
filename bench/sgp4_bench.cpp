// SGP4 speed: initialisation, one propagation and a 420-step track pass, in
// nanoseconds, and in the same run the same work done by satellite.js (node,
// bench/js; install it once with `npm --prefix bench/js install`).
//
//   build/bench_sgp4_bench [--benchmark_repetitions=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "elements/two_line_parser.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4_batch.h"

namespace {

using namespace kalviro;

// 1440 minutes a day over 225 gives 6.4 revolutions a day; a larger mean motion is a shorter
// period.
constexpr double kNearEarthMinRevPerDay = 1440.0 / 225.0;  // periods below 225 minutes
constexpr int kTrackSteps = 420;
constexpr double kTrackStepS = 60.0;
const std::string kFixture = std::string(KALVIRO_SOURCE_DIR) + "/tests/orbit/fixtures/sgp4_catalogue.txt";

// One satellite's raw lines, for timing the parser, next to its parsed set and initialised state,
// for timing the later stages alone; minutes is its first propagation time, counted from epoch.
struct BenchSet {
  std::string line1, line2;
  elements::ElementSet set;
  orbit::PropagatorState state;
  double minutes = 0.0;
};

// The catalogue fixture's sets of one kind (near-earth, or deep-space in the
// precise mode), initialised, with the same spread of times as the
// satellite.js side.
std::vector<BenchSet> ReadSets(bool deepSpace) {
  std::vector<BenchSet> result;
  std::ifstream in(kFixture);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("SET ", 0) != 0) continue;
    BenchSet b;
    std::getline(in, b.line1);
    std::getline(in, b.line2);
    elements::ParseLine1(b.line1, b.set);
    elements::ParseLine2(b.line2, b.set);
    if ((b.set.meanMotion <= kNearEarthMinRevPerDay) != deepSpace) continue;
    b.state.precise = deepSpace;
    orbit::InitialisePropagator(b.set, b.state);
    b.minutes = static_cast<double>((static_cast<long>(result.size()) * 977) % 5760 - 1440);
    result.push_back(b);
  }
  return result;
}

std::vector<BenchSet>& Sets() {
  static std::vector<BenchSet> sets = ReadSets(false);
  return sets;
}

std::vector<BenchSet>& DeepSpaceSets() {
  static std::vector<BenchSet> sets = ReadSets(true);
  return sets;
}

void BM_ParseAndInitialise(benchmark::State& state) {
  auto& sets = Sets();
  std::size_t i = 0;
  for (auto _ : state) {
    const BenchSet& b = sets[i];
    elements::ElementSet set;
    elements::ParseLine1(b.line1, set);
    elements::ParseLine2(b.line2, set);
    orbit::PropagatorState s;
    orbit::InitialisePropagator(set, s);
    benchmark::DoNotOptimize(s.c4);
    if (++i == sets.size()) i = 0;
  }
}
BENCHMARK(BM_ParseAndInitialise)->Unit(benchmark::kNanosecond);

void BM_InitialiseOnly(benchmark::State& state) {
  auto& sets = Sets();
  std::size_t i = 0;
  for (auto _ : state) {
    orbit::PropagatorState s;
    orbit::InitialisePropagator(sets[i].set, s);
    benchmark::DoNotOptimize(s.c4);
    if (++i == sets.size()) i = 0;
  }
}
BENCHMARK(BM_InitialiseOnly)->Unit(benchmark::kNanosecond);

// As the scans use it: one set at successive times (64 a set, then the next
// set), so the epoch constants are at hand as they are in the program.
constexpr int kCallsPerSet = 64;

void PropagateInTurn(benchmark::State& state, std::vector<BenchSet>& sets) {
  std::size_t i = 0;
  int k = 0;
  orbit::Vector3 r, v;
  for (auto _ : state) {
    BenchSet& b = sets[i];
    benchmark::DoNotOptimize(orbit::PropagateInertial(b.set, b.state, b.minutes + k, r, v));
    benchmark::DoNotOptimize(r);
    if (++k == kCallsPerSet) {
      k = 0;
      if (++i == sets.size()) i = 0;
    }
  }
}

void BM_Propagate(benchmark::State& state) { PropagateInTurn(state, Sets()); }
BENCHMARK(BM_Propagate)->Unit(benchmark::kNanosecond);

// Eight sets side by side, each at its own time, one batch after another as
// `passes --all` walks them: the time per satellite-instant (items).
void BM_PropagateBatch(benchmark::State& state) {
  auto& sets = Sets();
  std::vector<orbit::PropagatorBatch> batches;
  for (std::size_t i = 0; i + orbit::kBatchLanes <= sets.size(); i += orbit::kBatchLanes) {
    orbit::PropagatorBatch batch;
    for (std::size_t k = 0; k < orbit::kBatchLanes; ++k) orbit::AddToBatch(batch, sets[i + k].set, sets[i + k].state);
    batches.push_back(batch);
  }
  std::size_t i = 0;
  int k = 0;
  orbit::BatchPositions out;
  std::array<orbit::PropagateResult, orbit::kBatchLanes> results{};
  for (auto _ : state) {
    orbit::BatchLanes minutes;
    for (std::size_t lane = 0; lane < orbit::kBatchLanes; ++lane) {
      minutes[lane] = sets[i * orbit::kBatchLanes + lane].minutes + k;
    }
    benchmark::DoNotOptimize(orbit::PropagateBatch(batches[i], minutes, out, results));
    benchmark::DoNotOptimize(out);
    if (++k == kCallsPerSet) {
      k = 0;
      if (++i == batches.size()) i = 0;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * orbit::kBatchLanes));
}
BENCHMARK(BM_PropagateBatch)->Unit(benchmark::kNanosecond);

// Precise mode, deep-space sets, called as BM_Propagate calls the near-earth ones.
void BM_PropagateDeepSpace(benchmark::State& state) { PropagateInTurn(state, DeepSpaceSets()); }
BENCHMARK(BM_PropagateDeepSpace)->Unit(benchmark::kNanosecond);

void BM_PropagateWithSubSatellitePoint(benchmark::State& state) {
  auto& sets = Sets();
  std::size_t i = 0;
  int k = 0;
  orbit::OrbitState orbit;
  for (auto _ : state) {
    BenchSet& b = sets[i];
    // This call takes seconds where PropagateInertial takes minutes, hence the factor 60.
    benchmark::DoNotOptimize(orbit::Propagate(b.set, b.state, (b.minutes + k) * 60.0, orbit));
    benchmark::DoNotOptimize(orbit.longitude);
    if (++k == kCallsPerSet) {
      k = 0;
      if (++i == sets.size()) i = 0;
    }
  }
}
BENCHMARK(BM_PropagateWithSubSatellitePoint)->Unit(benchmark::kNanosecond);

// A ground track as the display draws it: 420 steps with the sub-satellite point.
void BM_TrackPass420(benchmark::State& state) {
  auto& sets = Sets();
  std::size_t i = 0;
  orbit::OrbitState orbit;
  for (auto _ : state) {
    BenchSet& b = sets[i % 100];
    // Every step's result is used, so none can be left out.
    double sink = 0.0;
    for (int k = 0; k < kTrackSteps; ++k) {
      if (orbit::Propagate(b.set, b.state, k * kTrackStepS, orbit) == orbit::PropagateResult::ok) {
        sink += orbit.longitude;
      }
    }
    benchmark::DoNotOptimize(sink);
    ++i;
  }
}
BENCHMARK(BM_TrackPass420)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's time per iteration for the comparison table: the
// median of the repetitions (reported, or computed from the runs), whether or
// not the runs themselves are reported (--benchmark_report_aggregates_only).
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration) repetitions[name].push_back(run.GetAdjustedRealTime());
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Nanoseconds(const std::string& name) {
    if (const auto m = medians.find(name); m != medians.end()) return m->second;
    std::vector<double>& times = repetitions[name];
    if (times.empty()) return 0.0;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
  }

 private:
  std::map<std::string, std::vector<double>> repetitions;
  std::map<std::string, double> medians;
};

// Skips the key, its two quotes and the colon, hence size + 3, and lets stod pass over blanks:
// "init_ns": 812.5 gives 812.5. A missing key gives 0; a value that does not start with a number
// makes stod throw.
double JsonNumber(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\":");
  return at == std::string::npos ? 0.0 : std::stod(json.substr(at + key.size() + 3));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const std::string command = "cd '" + std::string(KALVIRO_SOURCE_DIR) + "/bench/js' && node sgp4_bench.mjs '" +
                              kFixture + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string json;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) json += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  if (status != 0 || json.find("propagate_ns") == std::string::npos) {
    std::printf("\nsatellite.js not run (%s); install it with: npm --prefix bench/js install\n", json.c_str());
    return 0;
  }
  std::printf("\n%zu near-earth sets, ns per item (satellite.js %s)\n", Sets().size(), "7.2.0, node");
  std::printf("%-34s %12s %14s %8s\n", "", "kalviro", "satellite.js", "ratio");
  const struct {
    const char* label;
    const char* ours;
    const char* theirs;
  } rows[] = {
      {"parse + initialise one set", "BM_ParseAndInitialise", "init_ns"},
      {"one propagation (position, velocity)", "BM_Propagate", "propagate_ns"},
      {"420-step track pass", "BM_TrackPass420", "track_pass_ns"},
  };
  for (const auto& row : rows) {
    const double ours = reporter.Nanoseconds(row.ours);
    const double theirs = JsonNumber(json, row.theirs);
    std::printf("%-34s %12.1f %14.1f %7.1fx\n", row.label, ours, theirs, ours > 0 ? theirs / ours : 0.0);
  }
  return 0;
}
