// The tracking display with a rig and a rotator on the real daemons: after a
// run through part of a pass the rig holds the panel's corrected downlink and
// the rotator the panel's direction; the rig daemon killed and started again
// mid-pass, the display keeps its pace and control comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "display/tracking_run.h"
#include "platform/screen.h"
#include "roster/frequency_presets.h"
#include "core/program.h"
#include "support/control_daemons.h"

namespace kalviro::display {
namespace {

// 21 January 2018, 19:45 MST: the ISS rising over the home location.
constexpr platform::LocalInstant kInPass{{2018, 1, 21}, 19 * 3600 + 45 * 60.0};
constexpr double kDisplayUp_s = 8.0;  // the title screen waits 5 s with "/R"

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The number after a label on the screen ("Azm:" -> 181.11), NaN when absent.
double NumberAfter(const platform::Screen& screen, const std::string& label) {
  for (const std::string& line : screen.TextLines()) {
    const std::size_t at = line.find(label);
    if (at != std::string::npos) return std::strtod(line.c_str() + at + label.size(), nullptr);
  }
  return std::nan("");
}

struct Watch {
  int ticks = 0;
  double lastPush = -1.0;
  double longestTick_s = 0.0;  // real time between presentations of two display seconds
  double lastTickSteady = 0.0;
  long long recvHz = 0;
  double panelRecv = 0.0, panelAzimuth = 0.0, panelElevation = 0.0;
  double azimuth = 0.0, elevation = 0.0;

  void operator()(const core::Program& program, const platform::Screen& screen) {
    // Each display second pushes once.
    if (program.radio.lastPush == lastPush || program.radio.lastPush < 0.0) return;
    const double now = SteadySeconds();
    if (lastTickSteady > 0.0) longestTick_s = std::max(longestTick_s, now - lastTickSteady);
    lastTickSteady = now;
    lastPush = program.radio.lastPush;
    ++ticks;
    const roster::FrequencyState& f = program.frequencies;
    recvHz = std::llround(roster::DownlinkReceived(f.activeDownlink, program.satellite.orbitState.rangeRate_km_s) * 1e6);
    azimuth = program.satellite.orbitState.azimuth;
    elevation = program.satellite.orbitState.elevation;
    panelRecv = NumberAfter(screen, "RECV:");
    panelAzimuth = NumberAfter(screen, "Azm:");
    panelElevation = NumberAfter(screen, "Alt:");
  }
};

struct RadioTrackingTest : ::testing::Test {
  // The settings of the tracking run with the frequency mode on.
  static std::string Settings() { return testing::WithSettingsField(testing::IssSettings(0, 100), 10, 2, "1"); }
};

TEST_F(RadioTrackingTest, RigAndRotatorFollowThePanel) {
  testing::ControlDaemon rig("rigctld");
  testing::ControlDaemon rotator("rotctld");
  KALVIRO_START_DAEMON(rig);
  KALVIRO_START_DAEMON(rotator);
  testing::TrackingRun run(kInPass, Settings(), "/R");
  core::Program& p = run.t.program;
  ASSERT_TRUE(p.radio.rig.SetAddress(rig.Address()));
  ASSERT_TRUE(p.radio.rotator.SetAddress(rotator.Address()));
  Watch watch;
  run.keys.onPresent = [&](platform::Platform& platform) { watch(p, platform.screen); };
  run.keys.At(6.0, "2");  // the preset list after the title: the second of the three
  run.keys.At(6.0, "\r");
  run.keys.StopAt(kDisplayUp_s + 20.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);

  ASSERT_GT(watch.ticks, 10);
  EXPECT_DOUBLE_EQ(p.frequencies.activeDownlink, 145.8);
  EXPECT_DOUBLE_EQ(p.frequencies.activeUplink, 145.2);
  const auto f = rig.Ask("f", 1);
  ASSERT_TRUE(f.ok) << f.error;
  EXPECT_NEAR(std::stod(f.lines.at(0)), static_cast<double>(watch.recvHz), 1.0);
  EXPECT_NEAR(std::stod(f.lines.at(0)) / 1e6, watch.panelRecv, 0.00005);  // the panel's four decimals

  // The dummy rotator turns at a few degrees a second: wait until it is there.
  ASSERT_GE(watch.elevation, 0.0);
  double az = -1, el = -1;
  for (int i = 0; i < 120; ++i) {
    const auto position = rotator.Ask("p", 2);
    ASSERT_TRUE(position.ok) << position.error;
    az = std::stod(position.lines.at(0));
    el = std::stod(position.lines.at(1));
    if (std::fabs(az - watch.panelAzimuth) < 0.1 && std::fabs(el - watch.panelElevation) < 0.1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  EXPECT_NEAR(az, watch.panelAzimuth, 0.1);
  EXPECT_NEAR(el, watch.panelElevation, 0.1);
  EXPECT_NEAR(watch.azimuth, watch.panelAzimuth, 0.006);
}

// Neither daemon answers (nothing listens on their ports): the status row
// says so for both, whole.
TEST_F(RadioTrackingTest, BothDaemonsLostAreShownWhole) {
  testing::TrackingRun run(kInPass, testing::IssSettings(0, 100), "/R");
  core::Program& p = run.t.program;
  ASSERT_TRUE(p.radio.rig.SetAddress("127.0.0.1:1"));
  ASSERT_TRUE(p.radio.rotator.SetAddress("127.0.0.1:2"));
  run.keys.StopAt(kDisplayUp_s + 5.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  const std::string row = run.t.platform.screen.TextLines().at(1);
  EXPECT_EQ(row.substr(7), "RIG lost  ROT lost") << row;
}

TEST_F(RadioTrackingTest, TheDisplayKeepsItsPaceWhileTheRigDaemonIsAway) {
  testing::ControlDaemon rig("rigctld");
  KALVIRO_START_DAEMON(rig);
  testing::TrackingRun run(kInPass, testing::IssSettings(0, 100), "/R");
  core::Program& p = run.t.program;
  ASSERT_TRUE(p.radio.rig.SetAddress(rig.Address()));
  Watch watch;
  bool killed = false, restarted = false;
  int ticksWhileAway = 0;
  int awayFrom = 0;
  run.keys.onPresent = [&](platform::Platform& platform) {
    watch(p, platform.screen);
    const double t = run.keys.Elapsed();
    if (!killed && t > kDisplayUp_s + 5.0) {
      rig.Kill();
      killed = true;
      watch.lastTickSteady = 0.0;  // the test's own pause is not the display's
      awayFrom = watch.ticks;
    }
    if (killed && !restarted) ticksWhileAway = watch.ticks - awayFrom;
    if (!restarted && t > kDisplayUp_s + 15.0) {
      restarted = rig.Start();
      watch.lastTickSteady = 0.0;
    }
  };
  run.keys.StopAt(kDisplayUp_s + 40.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  ASSERT_TRUE(killed);
  ASSERT_TRUE(restarted);
  RecordProperty("longest_tick_ms", std::to_string(watch.longestTick_s * 1000.0));
  // A display second on the virtual clock costs this much real time at most,
  // the dead daemon included.
  EXPECT_LT(watch.longestTick_s, 0.3);
  EXPECT_GT(ticksWhileAway, 5);
  EXPECT_EQ(p.radio.rig.Health(), roster::LinkHealth::Ok);
  const auto f = rig.Ask("f", 1);
  ASSERT_TRUE(f.ok) << f.error;
  EXPECT_NEAR(std::stod(f.lines.at(0)), static_cast<double>(watch.recvHz), 1.0);
  const auto log = p.platform.files.ReadFile(roster::kRadioLogFile);
  ASSERT_TRUE(log.has_value());
  EXPECT_NE(log->find("retrying"), std::string::npos) << *log;
  EXPECT_NE(log->rfind("answering"), log->find("answering")) << *log;  // answering again
}

}  // namespace
}  // namespace kalviro::display
