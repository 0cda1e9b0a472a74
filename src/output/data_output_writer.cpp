#include "output/data_output_writer.h"

#include <cmath>

#include "common/calendar.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "output/data_records.h"
#include "core/program.h"

namespace kalviro::output {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// The node search steps back to where the latitude was still below 0, then
// forward to where it turns positive; a crossing lies within one interval
// (at most 900 s), so these bounds are never reached by a real crossing.
constexpr double kBackStep_s = 0.2;
constexpr double kForwardStep_s = 0.005;
constexpr int kMostBackSteps = 5000;
constexpr int kMostForwardSteps = 100;

// The program clock as seconds over days, so that boundaries do not restart
// at midnight.
double ProgramSeconds(const common::ProgramClock& clock) {
  return std::floor(clock.localDate) * kSecondsPerDay + clock.localSeconds;
}

int IntervalOf(const common::Settings& settings) {
  const int interval = settings.dataOutput.intervalSeconds;
  return interval < 1 ? 1 : interval;
}

RecordInputs InputsAt(const common::ProgramClock& clock, const common::Settings& settings, double utcSeconds) {
  const double day = std::floor(clock.utcJulianDate - 0.5) + 0.5;
  const common::CalendarDateResult date = common::CalendarDate(day);
  RecordInputs in;
  in.utcDateText = common::DateText(date.day, date.month, date.year);
  in.utcTimeText = common::TimeText(utcSeconds);
  in.utcSeconds = utcSeconds;
  in.year = date.year;
  in.dayOfYear = static_cast<int>(std::lround(day - common::JulianDateOfDay(1, 1, date.year))) + 1;
  in.utcLabel = settings.utcLabel;
  in.tensDigit = TensDigitOf(settings.dataOutput.dataCode);
  return in;
}

// The ascending node just passed: back in steps of 0.2 s while the latitude
// is not below 0, then forward in steps of 5 ms while it is not above 0. The
// orbit gets the node's state; its time as seconds from t0.
bool RefineNode(const elements::ElementSet& elementSet, orbit::PropagatorState& propagator, double t0,
                orbit::OrbitState& orbit, double& offset_s) {
  double t = t0;
  for (int i = 0;; ++i) {
    if (i == kMostBackSteps) return false;
    t -= kBackStep_s;
    if (orbit::Propagate(elementSet, propagator, t, orbit) != orbit::PropagateResult::ok) return false;
    if (orbit.latitude < 0.0) break;
  }
  for (int i = 0;; ++i) {
    if (i == kMostForwardSteps) return false;
    t += kForwardStep_s;
    if (orbit::Propagate(elementSet, propagator, t, orbit) != orbit::PropagateResult::ok) return false;
    if (orbit.latitude > 0.0) break;
  }
  offset_s = t - t0;
  return true;
}

void Stop(core::DataOutputState& out) {
  out.stoppedReason = out.channel ? out.channel->Failure() : "closed";
  out.channel.reset();
}

}  // namespace

void ResyncDataOutput(core::Program& program) {
  const double interval = IntervalOf(program.settings);
  program.dataOutput.lastSlot = std::floor(ProgramSeconds(program.clock) / interval) * interval;
}

void WriteDataOutput(core::Program& program) {
  core::DataOutputState& out = program.dataOutput;
  if (!out.channel) return;
  if (!out.channel->Pump()) return Stop(out);
  const double interval = IntervalOf(program.settings);
  const double now = ProgramSeconds(program.clock);
  if (now >= out.lastSlot && now - out.lastSlot < interval) return;
  out.lastSlot = std::floor(now / interval) * interval;

  const common::ProgramClock& clock = program.clock;
  // The record's instant: the whole UTC second of the clock reading.
  const double utcSeconds = std::floor(clock.utcSeconds + 1e-6);
  const double t = (clock.utcJulianDate - program.satellite.elementSet.epochJulianDate) * kSecondsPerDay -
                   (clock.utcSeconds - utcSeconds);
  orbit::OrbitState orbit;
  if (orbit::Propagate(program.satellite.elementSet, program.satellite.propagator, t, orbit) != orbit::PropagateResult::ok) return;
  orbit::DeriveObserverView(program.satellite.observer, orbit);

  const int dataSet = DataSetOf(program.settings.dataOutput.dataCode);
  if (dataSet == 4) {
    const bool crossed = orbit.latitude > 0.0 && !(out.previousLatitude > 0.0);
    out.previousLatitude = orbit.latitude;
    if (!crossed) return;
    orbit::OrbitState node;
    double offset = 0.0;
    const double t0 = std::round(t);
    if (!RefineNode(program.satellite.elementSet, program.satellite.propagator, t0, node, offset)) return;
    // The node's own UTC time of day: the search counts from t0, a whole
    // second after the epoch, which is not a whole second of the clock.
    const RecordInputs in = InputsAt(clock, program.settings, utcSeconds + (t0 + offset - t));
    if (!out.channel->Write(LabelledBlock(in, program.satellite.elementSet, node))) Stop(out);
    return;
  }
  if (dataSet < 1 || dataSet > 7) return;
  const double local = clock.localSeconds;
  if (out.window == core::OutputWindow::finished || (out.window == core::OutputWindow::armed && local < out.windowStart)) return;
  if (!out.channel->Write(IntervalRecord(dataSet, InputsAt(clock, program.settings, utcSeconds), program.satellite.elementSet, orbit)))
    return Stop(out);
  if (out.window == core::OutputWindow::armed && local >= out.windowStop) out.window = core::OutputWindow::finished;
}

}  // namespace kalviro::output
