// The dual-page motion map: its start and end on every kind of map, its keys,
// whole runs in which every presented screen is watched (frames are drawn on
// the hidden page and the page in view never changes under the viewer), and
// the demonstration mode that enters it by itself and ends the program.

#include "display/motion_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_state.h"
#include "display/key_commands.h"
#include "display/tracking_run.h"
#include "display/zoom_steps.h"
#include "platform/keys.h"
#include "core/program.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

namespace keys = platform::keys;

std::string CellText(const core::Program& program, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(program.platform.screen.Cell(row, c).character);
  return text;
}

// A VGA program on a map, the satellite over the eastern Pacific.
struct MotionMapTest : ::testing::Test {
  void SetUp() override { UseAdapter(false); }
  void UseAdapter(bool clk) {
    core::Program& p = t.program;
    ASSERT_TRUE(p.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480));
    p.geometry = {};
    p.geometry.moreRows = clk;
    p.geometry.textRows = clk ? 60 : 30;
    p.geometry.firstPanelRow = clk ? 52 : 26;
    if (clk) {
      ASSERT_TRUE(p.screen().SetTextRows(60));
    }
    p.machine.adapter = common::Adapter::kVga;
    p.settings.globeRadius = 150;
    p.satellite.orbitState.latitude = 10.25;
    p.satellite.orbitState.longitude = -125.8;
  }
  testing::TestProgram t;
};

struct StartCase {
  int mapMode;
  int motionMapMode;
};
// Rectangular views become the zoom map (centred ones) or the world map;
// orthographic views the globe on the satellite.
const StartCase kStartCases[] = {{0, 0}, {5, 0}, {12, 0}, {100, 100}, {200, 100}, {300, 100},
                                 {500, 500}, {600, 500}, {700, 500}};

TEST_F(MotionMapTest, StartsOnTheEgaPagesForEveryMapAndEndsWhereItWas) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.mapMode);
    UseAdapter(false);
    core::Program& p = t.program;
    p.settings.mapMode = common::MapModeFromCode(c.mapMode);
    p.display.tenSecondTick = false;
    p.display.helpShown = common::Switch::kOn;
    StartMotionMap(p);
    EXPECT_TRUE(p.display.motionMap);
    EXPECT_EQ(common::MapModeCode(p.settings.mapMode), c.motionMapMode);
    EXPECT_EQ(p.display.helpShown, common::Switch::kOff);
    EXPECT_EQ(p.screen().Mode().mode, static_cast<int>(platform::GraphicsMode::Ega640x350));
    EXPECT_EQ(p.screen().Mode().rows, 25);
    EXPECT_EQ(p.geometry.textRows, 25);
    EXPECT_EQ(p.geometry.firstPanelRow, 21);
    if (!common::IsGlobe(common::MapModeFromCode(c.motionMapMode))) {
      EXPECT_EQ(p.geometry.mapHalfHeight, 140);
    }
    EXPECT_EQ(p.display.savedTextRows, 30);
    EXPECT_EQ(p.display.savedPanelRow, 26);
    EXPECT_EQ(CellText(p, 10, 13, 35), "Switching to EGA Dual-Page Mode ...");
    EXPECT_EQ(p.screen().Cell(10, 13).foreground, 7);
    EXPECT_EQ(p.screen().ActivePage(), 0);
    EXPECT_EQ(p.screen().VisualPage(), 0);
    EXPECT_TRUE(p.display.tenSecondTick);
    EXPECT_TRUE(p.display.minuteTick);
    // 125.8 W is more than 90 degrees from Greenwich: Pacific-centred, the
    // longitude counted on from 180 E.
    EXPECT_TRUE(p.display.pacificCentred);
    EXPECT_EQ(p.display.centreX, 21600 - 7548);
    EXPECT_EQ(p.display.centreY, 615);

    EndMotionMap(p);
    EXPECT_FALSE(p.display.motionMap);
    EXPECT_EQ(p.screen().Mode().mode, static_cast<int>(platform::GraphicsMode::Vga640x480));
    EXPECT_EQ(p.screen().Mode().rows, 30);
    EXPECT_EQ(p.geometry.textRows, 30);
    EXPECT_EQ(p.geometry.firstPanelRow, 26);
    if (!common::IsGlobe(common::MapModeFromCode(c.motionMapMode))) {
      EXPECT_EQ(p.geometry.mapHalfHeight, 200);
    }
  }
}

TEST_F(MotionMapTest, TallScreensUseFortyThreeRowsWithThePanelAtRow36) {
  UseAdapter(true);
  core::Program& p = t.program;
  p.settings.mapMode = common::MapModeFromCode(100);
  StartMotionMap(p);
  EXPECT_EQ(p.screen().Mode().rows, 43);
  EXPECT_EQ(p.geometry.firstPanelRow, 36);
  EXPECT_EQ(p.geometry.mapHalfHeight, 140);
  EndMotionMap(p);
  EXPECT_EQ(p.screen().Mode().rows, 60);
  EXPECT_EQ(p.geometry.textRows, 60);
  EXPECT_EQ(p.geometry.firstPanelRow, 52);
  EXPECT_EQ(p.geometry.mapHalfHeight, 200);
}

TEST_F(MotionMapTest, EndingWhenNotRunningChangesNothing) {
  core::Program& p = t.program;
  p.screen().Locate(5, 5);
  p.screen().Print("kept");
  EndMotionMap(p);
  EXPECT_EQ(CellText(p, 5, 5, 4), "kept");
  EXPECT_EQ(p.geometry.textRows, 30);
}

TEST_F(MotionMapTest, FramesAreDrawnOnTheHiddenPage) {
  core::Program& p = t.program;
  p.settings.mapMode = common::MapModeFromCode(500);
  StartMotionMap(p);
  for (int frame = 1; frame <= 4; ++frame) {
    BeginMotionFrame(p.screen(), p.geometry);
    EXPECT_NE(p.screen().ActivePage(), p.screen().VisualPage()) << frame;
    ShowMotionFrame(p.screen(), p.geometry);
    EXPECT_EQ(p.screen().VisualPage(), frame % 2) << frame;
    EXPECT_EQ(p.geometry.visualPage, frame % 2);
    EXPECT_EQ(p.geometry.activePage, frame % 2);
  }
}

// ----- keys ---------------------------------------------------------------

struct KeyCase {
  const char* name;
  int mapMode;
  int globeRadius;
  int zoomHalfHeight;
  std::vector<std::string> keys;  // the first is handled, the rest arrive within 0.5 s
  KeyOutcome outcome;
  bool motionMapAfter;
  int globeRadiusAfter;
  int zoomHalfHeightAfter;
};

const KeyCase kKeyCases[] = {
    {"PgDnZoomsTheGlobeIn", 500, 150, 1125, {keys::kPgDn}, KeyOutcome::Restart, true, 200, 1125},
    {"RepeatedPgDnIsOneRedraw", 500, 150, 1125, {keys::kPgDn, keys::kPgDn, keys::kPgDn}, KeyOutcome::Restart, true,
     1000, 1125},
    {"PgUpStopsAtTheWholeGlobe", 500, 100, 1125, {keys::kPgUp}, KeyOutcome::Restart, true, 100, 1125},
    {"PgUpWidensTheZoomMap", 100, 150, 900, {keys::kPgUp}, KeyOutcome::Restart, true, 150, 1125},
    {"HomeShowsTheWholeGlobe", 500, 1000, 1125, {keys::kHome}, KeyOutcome::Restart, true, 100, 1125},
    // No check of the map kind: Home works on the world map too.
    {"HomeOnTheWorldMap", 0, 150, 450, {keys::kHome}, KeyOutcome::Restart, true, 150, 1125},
    {"EndBeforeHome", 500, 1000, 1125, {keys::kEnd}, KeyOutcome::Restart, true, 150, 1125},
    {"MEndsIt", 500, 150, 1125, {"m"}, KeyOutcome::Restart, false, 150, 1125},
    {"EnterLeavesAndLeavingEndsIt", 500, 150, 1125, {keys::kEnter}, KeyOutcome::Leave, true, 150, 1125},
    {"PauseIsIgnored", 500, 150, 1125, {keys::kF6}, KeyOutcome::Restart, true, 150, 1125},
    {"MapKeysAreIgnored", 500, 150, 1125, {"W"}, KeyOutcome::Restart, true, 150, 1125},
};

class MotionMapKey : public MotionMapTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MotionMapKey, DoesWhatTheMotionMapMeansByIt) {
  const KeyCase& c = GetParam();
  core::Program& p = t.program;
  p.settings.mapMode = common::MapModeFromCode(c.mapMode);
  p.settings.globeRadius = c.globeRadius;
  p.settings.zoomHalfHeight = c.zoomHalfHeight;
  p.display.zoomStepIndex = ZoomStepIndex(c.zoomHalfHeight);
  StartMotionMap(p);
  p.settings.mapMode = common::MapModeFromCode(c.mapMode);  // as the motion map left it
  for (std::size_t i = 1; i < c.keys.size(); ++i) t.platform.PushKey(c.keys[i]);
  EXPECT_EQ(HandleKey(p, c.keys.front()), c.outcome);
  EXPECT_EQ(p.display.motionMap, c.motionMapAfter);
  EXPECT_EQ(common::MapModeCode(p.settings.mapMode), c.mapMode);
  EXPECT_EQ(p.settings.globeRadius, c.globeRadiusAfter);
  EXPECT_EQ(p.settings.zoomHalfHeight, c.zoomHalfHeightAfter);
  EXPECT_FALSE(t.platform.KeyWaiting());
}

INSTANTIATE_TEST_SUITE_P(Keys, MotionMapKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MotionMapTest, EndRestoresTheRadiusHomeRemembered) {
  core::Program& p = t.program;
  p.settings.mapMode = common::MapModeFromCode(500);
  p.settings.globeRadius = 2000;
  StartMotionMap(p);
  HandleKey(p, keys::kHome);
  EXPECT_EQ(p.settings.globeRadius, 100);
  HandleKey(p, keys::kEnd);
  EXPECT_EQ(p.settings.globeRadius, 2000);
}

// ----- whole runs -----------------------------------------------------------

// 21 January 2018, 19:38 MST: the ISS over the eastern Pacific, before its
// pass over the home location.
constexpr platform::LocalInstant kBeforePass{{2018, 1, 21}, 19 * 3600 + 38 * 60.0};
constexpr int kStoredGlobe = 500;   // stored map value of the globe on the satellite
constexpr int kStoredWorld = 0;
// The title screen waits 5 s with "/R"; the display is up a moment later.
constexpr double kDisplayUp_s = 8.0;
// The busy mark is written on the page in view while the other is drawn.
constexpr int kBusyMarkRow = 25;
constexpr int kBusyMarkColumn = 72;

bool ScreenShows(const platform::Screen& screen, std::string_view text) {
  for (const std::string& line : screen.TextLines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Watches every presentation while the motion map runs. The screen is
// presented only here, once a frame: each presentation must show the other
// page, complete, and the page that was in view must not have been drawn on
// while it stayed in view, that is while the next frame was drawn.
struct FrameWatch {
  int presentations = 0;
  int samePageAgain = 0;
  int changedWhileInView = 0;
  int incomplete = 0;
  int lastVisual = -1;
  std::size_t lastHash = 0;
  bool sawMenuAfterMotionMap = false;
  bool motionMapSeen = false;
  int mapHalfHeightSeen = 0;

  void operator()(platform::Platform& platform, const core::Program& program) {
    const platform::Screen& screen = platform.screen;
    if (motionMapSeen && !program.display.motionMap && ScreenShows(screen, "Select desired function"))
      sawMenuAfterMotionMap = true;
    if (!program.display.motionMap || screen.Mode().mode != static_cast<int>(platform::GraphicsMode::Ega640x350))
      return;
    if (!motionMapSeen) {
      motionMapSeen = true;
      return;  // the set-up's message screen
    }
    mapHalfHeightSeen = program.geometry.mapHalfHeight;
    ++presentations;
    const int visual = screen.VisualPage();
    if (lastVisual >= 0) {
      if (visual == lastVisual) ++samePageAgain;
      else if (PageHash(screen, lastVisual) != lastHash) ++changedWhileInView;
    }
    if (!ScreenShows(screen, " UTC")) ++incomplete;  // the panel's values come last
    lastVisual = visual;
    lastHash = PageHash(screen, visual);
  }

  static std::size_t PageHash(const platform::Screen& screen, int page) {
    std::vector<std::uint8_t> pixels = screen.Pixels(page);
    const int w = screen.Mode().widthPx;
    const int cw = screen.Mode().cellWidthPx;
    const int ch = screen.Mode().cellHeightPx;
    for (int y = (kBusyMarkRow - 1) * ch; y < kBusyMarkRow * ch; ++y)
      for (int x = (kBusyMarkColumn - 1) * cw; x < kBusyMarkColumn * cw; ++x)
        pixels[static_cast<std::size_t>(y * w + x)] = 0;
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
  }
};

struct WatchedRun {
  WatchedRun(int storedMap, int globeRadius, const std::string& commandLine)
      : run(kBeforePass, testing::IssSettings(storedMap, globeRadius), commandLine) {
    run.keys.onPresent = [this](platform::Platform& platform) { watch(platform, run.t.program); };
  }
  testing::TrackingRun run;
  FrameWatch watch;
};

void ExpectWholeFramesOnAlternatePages(const FrameWatch& w) {
  EXPECT_TRUE(w.motionMapSeen);
  EXPECT_GE(w.presentations, 6);
  EXPECT_EQ(w.samePageAgain, 0);
  EXPECT_EQ(w.changedWhileInView, 0);
  EXPECT_EQ(w.incomplete, 0);
}

TEST(MotionMapRun, GlobeFramesAlternatePagesAndTheViewIsAlwaysWhole) {
  // Radius 500: grid labels, and the busy mark on the page in view.
  WatchedRun w(kStoredGlobe, 500, "/R");
  w.run.keys.At(kDisplayUp_s, "M");
  w.run.keys.At(kDisplayUp_s + 1.5, "M");
  w.run.keys.At(kDisplayUp_s + 3.0, keys::kEnter);
  w.run.keys.At(kDisplayUp_s + 4.0, keys::kEscape);
  EXPECT_EQ(w.run.Run(), 0);
  ExpectWholeFramesOnAlternatePages(w.watch);
  // M ended the motion map: the VGA globe again, and ENTER the display.
  EXPECT_FALSE(w.run.t.program.display.motionMap);
  EXPECT_TRUE(w.watch.sawMenuAfterMotionMap);
  EXPECT_EQ(w.run.t.program.geometry.textRows, 30);
  EXPECT_EQ(common::MapModeCode(w.run.t.program.settings.mapMode), 500);
}

TEST(MotionMapRun, WorldMapFramesUseTheEgaGeometryAndEnterRestoresTheAdapters) {
  WatchedRun w(kStoredWorld, 100, "/R");
  w.run.keys.At(kDisplayUp_s, "M");
  w.run.keys.At(kDisplayUp_s + 1.5, keys::kEnter);
  w.run.keys.At(kDisplayUp_s + 2.5, keys::kEscape);
  EXPECT_EQ(w.run.Run(), 0);
  ExpectWholeFramesOnAlternatePages(w.watch);
  EXPECT_EQ(w.watch.mapHalfHeightSeen, 140);
  const core::Program& p = w.run.t.program;
  EXPECT_FALSE(p.display.motionMap);
  EXPECT_TRUE(w.watch.sawMenuAfterMotionMap);
  EXPECT_EQ(p.geometry.mapHalfHeight, 200);
  EXPECT_EQ(p.geometry.firstPanelRow, 26);
  EXPECT_EQ(p.geometry.textRows, 30);
}

// "/SS" with "/R": the saved mission resumes at once on the globe (whatever
// map was saved), the motion map starts by itself, and the first ENTER or ESC
// ends the program there and then.
class Demonstration : public ::testing::TestWithParam<std::string> {};

TEST_P(Demonstration, ResumesOnTheGlobeAndEndsOnTheFirstKey) {
  constexpr double kKeyAt_s = kDisplayUp_s + 2.0;
  WatchedRun w(kStoredWorld, 100, "/SS /R");
  int firstMapMode = -1;
  int firstScreenMode = -1;
  double endedAt = -1.0;
  w.run.keys.onPresent = [&](platform::Platform& platform) {
    const core::Program& p = w.run.t.program;
    if (firstMapMode < 0 && platform.screen.Mode().graphics && ScreenShows(platform.screen, " UTC")) {
      firstMapMode = common::MapModeCode(p.settings.mapMode);
      firstScreenMode = platform.screen.Mode().mode;
    }
    w.watch(platform, p);
    endedAt = w.run.keys.Elapsed();
  };
  w.run.keys.At(kKeyAt_s, GetParam());
  w.run.keys.At(kKeyAt_s + 0.5, keys::kEscape);  // would quit from the main menu
  EXPECT_EQ(w.run.Run(), 0);
  const core::Program& p = w.run.t.program;
  EXPECT_EQ(firstMapMode, 500);
  EXPECT_EQ(firstScreenMode, static_cast<int>(platform::GraphicsMode::Vga640x480));
  EXPECT_EQ(p.display.demonstrationMode, 2);
  EXPECT_TRUE(p.display.motionMap);  // ended in it, not after it
  EXPECT_FALSE(w.watch.sawMenuAfterMotionMap);
  EXPECT_LT(endedAt - kKeyAt_s, 0.2);
  ExpectWholeFramesOnAlternatePages(w.watch);
}

INSTANTIATE_TEST_SUITE_P(Keys, Demonstration, ::testing::Values(keys::kEnter, keys::kEscape),
                         [](const auto& testInfo) { return testInfo.param == keys::kEnter ? "Enter" : "Escape"; });

// Without two pages (CGA) the motion map cannot start; the demonstration
// still ends the program on the first ENTER, straight from the globe.
TEST(DemonstrationWithoutPages, EnterEndsTheProgramFromTheNormalDisplay) {
  constexpr double kKeyAt_s = kDisplayUp_s + 2.0;
  testing::TrackingRun run(kBeforePass, testing::IssSettings(kStoredWorld, 100), "/SS /R /CGA");
  bool menuAfterDisplay = false;
  bool displaySeen = false;
  run.keys.onPresent = [&](platform::Platform& platform) {
    if (platform.screen.Mode().graphics) displaySeen = true;
    if (displaySeen && ScreenShows(platform.screen, "Select desired function")) menuAfterDisplay = true;
  };
  run.keys.At(kKeyAt_s, keys::kEnter);
  run.keys.At(kKeyAt_s + 0.5, keys::kEscape);
  EXPECT_EQ(run.Run(), 0);
  const core::Program& p = run.t.program;
  EXPECT_TRUE(displaySeen);
  EXPECT_FALSE(menuAfterDisplay);
  EXPECT_FALSE(p.display.motionMap);
  EXPECT_EQ(p.display.demonstrationMode, 2);
  EXPECT_EQ(common::MapModeCode(p.settings.mapMode), 500);
  EXPECT_LT(run.keys.Elapsed() - kKeyAt_s, 0.2);
}

}  // namespace
}  // namespace kalviro::display
