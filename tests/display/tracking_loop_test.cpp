// The live display as a user drives it: whole program runs on the virtual
// clock with the saved ISS mission, keys typed at moments of virtual time and
// the screen and state watched as they are presented.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/calendar.h"
#include "common/display_state.h"
#include "display/tracking_run.h"
#include "platform/keys.h"
#include "platform/scoped_env.h"
#include "core/program.h"

namespace kalviro::display {
namespace {

namespace keys = platform::keys;

constexpr platform::LocalInstant kNoon{{2018, 1, 21}, 12 * 3600.0};
constexpr double kDisplayUp_s = 8.0;
constexpr int kStoredWorld = 0;
constexpr int kStoredZoom = 100;
constexpr int kAutoMaps = 1000;  // added to the stored map when automatic maps are on

bool ScreenShows(const platform::Screen& screen, std::string_view text) {
  for (const std::string& line : screen.TextLines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Two simulated hours at x60 with node data on (F3): the ISS crosses the
// equator northward and southward in that time, whether or not the zoom map
// follows it by itself.
TEST(TrackingLoopRun, NodeCrossingsAreSeenOnTheZoomMapWithAndWithoutAutomaticMaps) {
  for (const int stored : {kStoredZoom, kStoredZoom + kAutoMaps, kStoredWorld + kAutoMaps}) {
    SCOPED_TRACE(stored);
    testing::TrackingRun run(kNoon, testing::IssSettings(stored, 100), "/R");
    run.keys.At(kDisplayUp_s, keys::kF3);
    run.keys.At(kDisplayUp_s + 0.5, "F");
    run.keys.At(kDisplayUp_s + 1.0, "F");
    run.keys.StopAt(kDisplayUp_s + 1.0 + 125.0);
    EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
    const core::Program& p = run.t.program;
    EXPECT_EQ(p.clock.timeStep, 60);
    // Fast time kept going: about two hours went by on the program clock.
    EXPECT_GT(p.clock.simulatedOffsetDays * 86400.0, 100.0 * 59.0);
    EXPECT_TRUE(p.satellite.nodes.ascending.found);
    EXPECT_TRUE(p.satellite.nodes.descending.found);
    EXPECT_TRUE(ScreenShows(run.t.platform.screen, "Dsc Node:"));
  }
}

// A pause, F1 for the key help and F1 again for the data with the pause note.
TEST(TrackingLoopRun, F1DuringPauseShowsTheHelpAndThenTheDataWithThePauseNote) {
  testing::TrackingRun run(kNoon, testing::IssSettings(kStoredWorld, 100), "/R");
  run.keys.At(kDisplayUp_s, "P");
  run.keys.At(kDisplayUp_s + 1.0, keys::kF1);
  run.keys.At(kDisplayUp_s + 3.0, keys::kF1);
  run.keys.StopAt(kDisplayUp_s + 5.0);
  bool helpWhilePaused = false;
  bool pauseNoteAfterHelp = false;
  run.keys.onPresent = [&](platform::Platform& platform) {
    const double t = run.keys.Elapsed();
    if (!run.t.program.clock.paused) return;
    if (t > kDisplayUp_s + 1.5 && t < kDisplayUp_s + 2.5 && ScreenShows(platform.screen, "F1=Resume Data") &&
        !ScreenShows(platform.screen, ">> PAUSE"))
      helpWhilePaused = true;
    if (t > kDisplayUp_s + 3.5 && ScreenShows(platform.screen, ">> PAUSE: Press any key") &&
        ScreenShows(platform.screen, "Latitude:"))
      pauseNoteAfterHelp = true;
  };
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  EXPECT_TRUE(helpWhilePaused);
  EXPECT_TRUE(pauseNoteAfterHelp);
  EXPECT_EQ(run.t.program.display.helpShown, common::Switch::kOff);
}

// In the host's zone, a pause stepped over the start of summer time goes on
// from the stepped instant: UTC is the start + the time that passed + the
// step, not an hour beside it. Berlin, 2018-03-25: 01:59:50 CET is 00:59:50
// UTC, and at 01:00 UTC the clocks go to 03:00 CEST (Python zoneinfo).
TEST(TrackingLoopRun, APauseSteppedIntoSummerTimeGoesOnFromTheSteppedInstant) {
  kalviro::testing::ScopedEnv tz("TZ", "Europe/Berlin");
  const platform::LocalInstant start{{2018, 3, 25}, 1 * 3600 + 59 * 60 + 50.0};
  testing::TrackingRun run(start, testing::IssSettings(kStoredWorld, 100) + "\"HOST TIME ZONE\",1\r\n", "/R");
  run.keys.At(kDisplayUp_s, "P");
  run.keys.At(kDisplayUp_s + 0.5, "F");  // a step of 10 s
  run.keys.At(kDisplayUp_s + 1.0, "+");
  run.keys.At(kDisplayUp_s + 1.5, keys::kEnter);
  constexpr double kStop_s = kDisplayUp_s + 3.0;
  run.keys.StopAt(kStop_s);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  const common::ProgramClock& c = run.t.program.clock;
  EXPECT_EQ(c.zoneLabel, " CEST");
  const double startUtc = common::JulianDateOfDay(25, 3, 2018) + (59 * 60 + 50.0) / 86400.0;
  EXPECT_NEAR((c.utcJulianDate - startUtc) * 86400.0, kStop_s + 10.0, 2.0);
}

// Beside the globe there is no room for both: F1 waits until the pause ends.
TEST(TrackingLoopRun, F1DuringPauseOnTheGlobeChangesNothing) {
  testing::TrackingRun run(kNoon, testing::IssSettings(500, 100), "/R");
  run.keys.At(kDisplayUp_s, "P");
  run.keys.At(kDisplayUp_s + 1.0, keys::kF1);
  run.keys.StopAt(kDisplayUp_s + 2.0);
  bool noteAfterF1 = false;
  run.keys.onPresent = [&](platform::Platform& platform) {
    if (run.keys.Elapsed() > kDisplayUp_s + 1.5 && run.t.program.clock.paused &&
        ScreenShows(platform.screen, "PAUSE...Press ENTER"))
      noteAfterF1 = true;
  };
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  EXPECT_TRUE(noteAfterF1);
  EXPECT_EQ(run.t.program.display.helpShown, common::Switch::kOff);
}

// F7 takes the circle of visibility off the map at once and puts it back at
// once, not at the next ten-second step; the icon stays on top of it.
TEST(TrackingLoopRun, F7DrawsAndErasesTheCircleOfVisibilityAtOnce) {
  testing::TrackingRun run(kNoon, testing::IssSettings(kStoredWorld, 100), "/R");
  run.keys.At(kDisplayUp_s, keys::kF7);
  run.keys.At(kDisplayUp_s + 2.0, keys::kF7);
  run.keys.StopAt(kDisplayUp_s + 3.0);
  bool drawnBefore = false;
  bool goneAtOnce = false;
  bool backAtOnce = false;
  bool iconShownAfter = true;
  run.keys.onPresent = [&](platform::Platform&) {
    const core::Program& p = run.t.program;
    const double t = run.keys.Elapsed();
    const bool drawn = p.tracks.spacecraftCircle.drawn;
    if (t > kDisplayUp_s - 0.5 && t < kDisplayUp_s) drawnBefore = drawn;
    const bool circleOn = IsOn(p.settings.features.spacecraftCircle);
    if (t > kDisplayUp_s + 0.05 && t < kDisplayUp_s + 0.15) goneAtOnce = !drawn && !circleOn;
    if (t > kDisplayUp_s + 2.05 && t < kDisplayUp_s + 2.15) {
      backAtOnce = drawn && circleOn;
      iconShownAfter = p.maps.icon.drawn;
    }
  };
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  EXPECT_TRUE(drawnBefore);
  EXPECT_TRUE(goneAtOnce);
  EXPECT_TRUE(backAtOnce);
  EXPECT_TRUE(iconShownAfter);
}

}  // namespace
}  // namespace kalviro::display
