// Fast time on the computer's real clock, as the terminal and the window run
// it: the virtual clock of the headless harness never sleeps in a poll, so
// only a real clock shows how long a tick of x10 or x60 really takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/tracking_run.h"
#include "platform/clock.h"

namespace kalviro::display {
namespace {

// Sleeps in every poll as long as it is allowed to (as a real frontend waits
// for input), types F once the display ticks, and notes when the display time
// moves on: first at x10, then, after F again, at x60.
class RealTimeWatch final : public platform::Frontend {
 public:
  static constexpr int kDoneStatus = 98;
  static constexpr int kTicksMeasured = 3;
  static constexpr double kDeadline_s = 60.0;

  struct Tick {
    double real_s;
    double display_s;
  };

  RealTimeWatch(platform::Clock& clock, const core::Program& program)
      : clock_(clock), program_(program), start_(clock.MonotonicSeconds()) {}

  void Pump(platform::Platform& platform, int waitMs) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 1000)));
    const double now = clock_.MonotonicSeconds();
    if (now - start_ > kDeadline_s) throw platform::ExitRequest{kDoneStatus};
    if (phase_ == 0) {
      if (!program_.display.tickDrawn) return;
      platform.PushKey("F");
      phase_ = 1;
      return;
    }
    const int wanted = phase_ == 1 ? 10 : 60;
    if (program_.clock.timeStep != wanted) return;
    std::vector<Tick>& ticks = ticks_[phase_ - 1];
    const double display = program_.display.displayTime;
    if (ticks.empty() || ticks.back().display_s != display) ticks.push_back({now, display});
    // The first change after F may still be a tick of the old step: the
    // measurement starts at the second one.
    if (ticks.size() < kTicksMeasured + 2) return;
    if (phase_ == 2) throw platform::ExitRequest{kDoneStatus};
    platform.PushKey("F");
    phase_ = 2;
  }

  // Display seconds per real second over the measured ticks of a step.
  double Rate(int step) const {
    const std::vector<Tick>& ticks = ticks_[step == 10 ? 0 : 1];
    if (ticks.size() < kTicksMeasured + 2) return 0.0;
    const Tick& first = ticks[1];
    const Tick& last = ticks.back();
    return (last.display_s - first.display_s) / (last.real_s - first.real_s);
  }

 private:
  platform::Clock& clock_;
  const core::Program& program_;
  double start_;
  int phase_ = 0;  // 0 display not up yet, 1 at x10, 2 at x60
  std::vector<Tick> ticks_[2];
};

TEST(FastTime, EachRealSecondMovesTheDisplayByTheTimeStep) {
  testing::TestProgram t(std::make_unique<platform::RealClock>());
  // The saved ISS mission, on the day of its elements.
  t.platform.clock().SetDate({2018, 1, 21});
  t.platform.clock().SetTimeOfDay(12 * 3600.0);
  testing::SetUpTrackingRun(t, testing::IssSettings(0, 100), "/R");
  RealTimeWatch watch(t.platform.clock(), t.program);
  t.platform.AttachFrontend(&watch);
  EXPECT_EQ(testing::RunToExit(t.program), RealTimeWatch::kDoneStatus);
  RecordProperty("rate_x10", std::to_string(watch.Rate(10)));
  RecordProperty("rate_x60", std::to_string(watch.Rate(60)));
  // Wide enough for a busy machine that presents a tick late, and far from
  // the half speed of a second slept through twice.
  EXPECT_NEAR(watch.Rate(10), 10.0, 2.5);
  EXPECT_NEAR(watch.Rate(60), 60.0, 15.0);
}

}  // namespace
}  // namespace kalviro::display
