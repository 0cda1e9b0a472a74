// Cost of reading the program clock: every menu poll and every display second
// reads it, so with the host's zone (its rules asked at each reading) it must
// stay in microseconds.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include "common/settings.h"
#include "platform/clock.h"
#include "core/program_clock.h"

namespace kalviro::shell {
namespace {

void ReadClockIn(benchmark::State& state, bool hostZone, bool computerReadsLocal) {
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  platform::VirtualClock computer({{2027, 3, 28}, 3600.0}, 0.001);
  computer.SetReadsLocalTime(computerReadsLocal);
  common::Settings settings;
  settings.utcOffsetHours = 1;
  settings.hostZone = hostZone;
  common::ProgramClock clock;
  core::ApplyTimeZone(clock, settings);
  for (auto _ : state) {
    core::ReadClock(clock, computer);
    benchmark::DoNotOptimize(clock.utcJulianDate);
  }
}

void BM_ReadClockFixedZone(benchmark::State& state) { ReadClockIn(state, false, true); }
void BM_ReadClockHostZoneUtcClock(benchmark::State& state) { ReadClockIn(state, true, false); }
void BM_ReadClockHostZoneLocalClock(benchmark::State& state) { ReadClockIn(state, true, true); }
BENCHMARK(BM_ReadClockFixedZone);
BENCHMARK(BM_ReadClockHostZoneUtcClock);
BENCHMARK(BM_ReadClockHostZoneLocalClock);

}  // namespace
}  // namespace kalviro::shell
BENCHMARK_MAIN();
