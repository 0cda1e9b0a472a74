// The keys of the live display, one at a time: what each does to the view's
// state, and the outcome it hands back to the loop.

#include "display/key_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "common/display_state.h"
#include "display/sky_view.h"
#include "display/tracking_run.h"
#include "display/view_state.h"
#include "maps/satellite_icon.h"
#include "platform/keys.h"
#include "core/program.h"
#include "shell/settings_file.h"
#include "support/test_program.h"

namespace kalviro::display {

// Failures show the whole view.
void PrintTo(const ViewState& v, std::ostream* os) { *os << ViewStateJson(v); }

namespace {

namespace keys = platform::keys;

// Reads cells back from the emulated screen, left to right from column. Each character is narrowed
// to char, so this suits plain ASCII such as the error line, not box drawing glyphs.
std::string RowText(const core::Program& program, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += static_cast<char>(program.platform.screen.Cell(row, c).character);
  return text;
}

// A program as a new run finds it: the settings file of an earlier run, with
// the zoom map at half-height 900 and nothing else touched since.
struct RestartedProgram : ::testing::Test {
  // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests below can
  // rely on these two values without checking them again.
  void SetUp() override {
    ASSERT_TRUE(shell::ReadSettingsText(t.program, testing::IssSettings(100, 100)));
    // The zoom steps are measured from this value: one step in from 900 is 675 and one step out is
    // 1125.
    ASSERT_EQ(t.program.settings.zoomHalfHeight, 900);
    ASSERT_EQ(t.program.settings.mapMode, common::MapMode::kZoom);
  }
  testing::TestProgram t;
};

// The test sets no step index itself, so the step has to come from the saved half-height. Two
// presses of PgDn must go 900, 675, 450; a start from some other step would show in the first
// result already.
TEST_F(RestartedProgram, ZoomStepsStartFromTheSavedHalfHeight) {
  core::Program& p = t.program;
  EXPECT_EQ(HandleKey(p, keys::kPgDn), KeyOutcome::Restart);
  EXPECT_EQ(p.settings.zoomHalfHeight, 675);
  EXPECT_EQ(HandleKey(p, keys::kPgDn), KeyOutcome::Restart);
  EXPECT_EQ(p.settings.zoomHalfHeight, 450);

  // PgUp needs a second program because the first now stands at 450, from where a step out would
  // not show the step above the saved 900.
  testing::TestProgram other;
  ASSERT_TRUE(shell::ReadSettingsText(other.program, testing::IssSettings(100, 100)));
  EXPECT_EQ(HandleKey(other.program, keys::kPgUp), KeyOutcome::Restart);
  EXPECT_EQ(other.program.settings.zoomHalfHeight, 1125);
}

// Shift+F10: the fifth count is the icons that could not be placed (a
// position that is not a number), each skipped without drawing.
TEST_F(RestartedProgram, ShiftF10CountsSatelliteIconErrors) {
  core::Program& p = t.program;
  // The icon is drawn on the screen and the error line is read back from it, so the graphics mode
  // has to be set before either.
  ASSERT_TRUE(p.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480));
  p.settings.mapMode = common::MapMode::kWorld;
  maps::SatelliteIcon(p, maps::kIconForget, {"ISS (ZARYA)"});
  // One coordinate is a NaN here and the other an infinity on the next line. Each call must be
  // counted and must leave the icon marked as not drawn.
  maps::SatelliteIcon(p, maps::kIconDraw, {"", std::nan(""), 10.0, common::ColourRole::kWhite});
  maps::SatelliteIcon(p, maps::kIconDraw, {"", 10.0, INFINITY, common::ColourRole::kWhite});
  EXPECT_FALSE(p.maps.icon.drawn);
  // A finite position draws normally and adds nothing, which is why the count below is 2 after
  // three draw calls.
  maps::SatelliteIcon(p, maps::kIconDraw, {"", 10.0, 10.0, common::ColourRole::kWhite});
  EXPECT_TRUE(p.maps.icon.drawn);
  EXPECT_EQ(HandleKey(p, keys::kShiftF10), KeyOutcome::Continue);
  // The label takes 7 columns, then come six counts of 5 columns each and a closing blank: 7 + 30
  // + 1 = 38 cells, from column 2 to column 39. The 2 is in the fifth count.
  EXPECT_EQ(RowText(p, 2, 2, 38), "Errors:    0    0    0    0    2    0 ");
}

// ----- every key of the display: the view before, the key, the view after ----

// The view without the clock texts, which the half-second wait of the zoom
// keys moves on.
ViewState ViewOf(const core::Program& program) {
  // Used for the view both before and after a key, so the blanked texts compare equal. The other
  // fields stay in the comparison, and a key that disturbs one its case does not mention fails the
  // test.
  ViewState v = CaptureViewState(program);
  v.clockKind = v.localDate = v.localTime = v.utcDate = v.utcTime = "";
  return v;
}

// One row of the table. before prepares the program, while change edits a captured copy of the
// view and never touches the program. Both are plain function pointers, so a lambda given here
// cannot capture anything.
struct KeyCase {
  const char* what;
  std::string key;
  void (*before)(core::Program&);
  void (*change)(ViewState&);  // what the key changes in the view
  KeyOutcome outcome;
};

// For keys that must leave the view alone. That does not imply KeyOutcome::Continue: PgUp on the
// whole globe changes nothing and still answers Restart.
void Same(ViewState&) {}
void OnWorld(core::Program& p) { p.settings.mapMode = common::MapMode::kWorld; }
// With automatic maps on, W on the world map must do nothing, whereas without them it flips the
// centring.
void OnWorldAuto(core::Program& p) {
  p.settings.mapMode = common::MapMode::kWorld;
  p.settings.autoMaps = common::Switch::kOn;
}
void OnZoom(core::Program& p) { p.settings.mapMode = common::MapMode::kZoom; }
// 2700 is the widest zoom step. PgUp from here goes to the world map and keeps the 2700; PgDn on
// the world map comes back in at the same value.
void OnZoom2700(core::Program& p) {
  p.settings.mapMode = common::MapMode::kZoom;
  p.settings.zoomHalfHeight = 2700;
}
// Automatic maps are on so that the rows can tell the keys apart: 5 turns them off although the
// quadrant stays the same, while 0, Q and PgUp leave them on.
void OnQuadrant5Auto(core::Program& p) {
  p.settings.mapMode = common::MapModeFromCode(5);
  p.settings.autoMaps = common::Switch::kOn;
}
void OnLocation(core::Program& p) { p.settings.mapMode = common::MapMode::kLocation; }
// Gives L a second location to switch to. With OnLocation alone the same key does nothing and
// answers Continue.
void OnLocationWithSecond(core::Program& p) {
  p.settings.mapMode = common::MapMode::kLocation;
  p.settings.secondLocation.name = "Boulder, CO";
  p.settings.secondLocation.latitude = 40.015;
  p.settings.secondLocation.longitude = -105.27;
  p.settings.secondLocation.elevation = 1655.0;
}
void OnTracking(core::Program& p) { p.settings.mapMode = common::MapMode::kTracking; }
// The radius stays at the 100 of SetUpDisplay, the whole globe: PgUp has no further step out, and
// PgDn goes to 150.
void OnGlobe(core::Program& p) { p.settings.mapMode = common::MapMode::kGlobeOnSatellite; }
// 4000 is the nearest step: PgDn stays there, PgUp goes back to 2000, and Home drops straight to
// 100.
void OnGlobe4000(core::Program& p) {
  p.settings.mapMode = common::MapMode::kGlobeOnSatellite;
  p.settings.globeRadius = 4000;
}
// A remembered radius of 5000 lies beyond the nearest step of 4000, so End must not use it and
// falls back to 150.
void OnGlobeRemembering5000(core::Program& p) {
  p.settings.mapMode = common::MapMode::kGlobeOnSatellite;
  p.display.rememberedGlobeRadius = 5000;
}
// 2000 is within the range of the steps, so End takes it over unchanged.
void OnGlobeRemembering2000(core::Program& p) {
  p.settings.mapMode = common::MapMode::kGlobeOnSatellite;
  p.display.rememberedGlobeRadius = 2000;
}
// Overrides the adapter chosen by SetUpDisplay and nothing else; the screen itself stays in its
// VGA mode.
void OnCga(core::Program& p) { p.machine.adapter = common::Adapter::kCga; }
// F10 steps on from coordinate mode 2, which is XYZ. With a target catalogue number set the next
// mode is TGT; AtXyz leaves the number alone, and there F10 goes to R/D instead.
void WithTarget(core::Program& p) {
  p.settings.features.coordinateMode = 2;
  p.settings.targetCatalogueNumber = 19883;
}
void AtXyz(core::Program& p) { p.settings.features.coordinateMode = 2; }
// The last of the time steps that F4 goes through, so the next press wraps to 1. From 1 the F key
// goes to 10.
void AtStep60(core::Program& p) { p.clock.timeStep = 60; }
// 3 is the last clock, so F2 wraps to 0; from the starting 0 it goes to 1.
void AtLargeClock3(core::Program& p) { p.settings.clockSelect = 3; }
// The sky view entered from the zoom map.
void InSkyFromZoom(core::Program& p) {
  // The zoom map must be set before the sky view is entered, because S and Z are expected to
  // return to it.
  OnZoom(p);
  EnterSkyView(p);
}
// Mode 600 is also the globe centred on the location, which L reaches from the globe. Only mapKind
// tells the two apart in the view, so it has to be set here as well.
void ToSky(ViewState& v) {
  v.mapMode = 600;
  v.mapKind = "sky";
  v.centredOn = "location";
}
// Sets back the same three fields as ToSky. The half-height is not among them, so the zoom map
// must return with the 900 it had before.
void BackToZoom(ViewState& v) {
  v.mapMode = 100;
  v.mapKind = "zoom";
  v.centredOn = "satellite";
}

// The rows do not depend on each other or on their order, since each runs in a new program. A
// change names just the fields that move; the test holds the key to leaving the others alone. To
// add a row, choose a start in which the key's effect differs from the starting value, or the row
// proves nothing.
const KeyCase kKeyCases[] = {
    {"ENTER leaves", keys::kEnter, &OnWorld, &Same, KeyOutcome::Leave},
    {"TAB on the world map", keys::kTab, &OnWorld, [](ViewState& v) { v.autoMaps = true; }, KeyOutcome::Restart},
    {"TAB on the zoom map", keys::kTab, &OnZoom, [](ViewState& v) { v.autoMaps = true; }, KeyOutcome::Restart},
    {"TAB on the location map", keys::kTab, &OnLocation, &Same, KeyOutcome::Continue},
    {"TAB on the tracking map", keys::kTab, &OnTracking, &Same, KeyOutcome::Continue},
    {"TAB on the globe", keys::kTab, &OnGlobe, &Same, KeyOutcome::Continue},
    {"W on the zoom map", "W", &OnZoom, [](ViewState& v) { v.mapMode = 0; v.mapKind = "world"; v.centredOn = ""; },
     KeyOutcome::Restart},
    {"w in lower case", "w", &OnZoom, [](ViewState& v) { v.mapMode = 0; v.mapKind = "world"; v.centredOn = ""; },
     KeyOutcome::Restart},
    {"0 on a quadrant", "0", &OnQuadrant5Auto, [](ViewState& v) { v.mapMode = 0; v.mapKind = "world"; },
     KeyOutcome::Restart},
    {"W on the world map flips the centring", "W", &OnWorld, [](ViewState& v) { v.pacificCentred = true; },
     KeyOutcome::Restart},
    {"W on the world map with automatic maps", "W", &OnWorldAuto, &Same, KeyOutcome::Continue},
    {"5 with automatic maps", "5", &OnWorldAuto,
     [](ViewState& v) { v.mapMode = 5; v.mapKind = "quadrant"; v.autoMaps = false; }, KeyOutcome::Restart},
    {"5 on quadrant 5", "5", &OnQuadrant5Auto, [](ViewState& v) { v.autoMaps = false; }, KeyOutcome::Continue},
    {"!", "!", &OnWorld, [](ViewState& v) { v.mapMode = 10; v.mapKind = "quadrant"; }, KeyOutcome::Restart},
    {"@", "@", &OnWorld, [](ViewState& v) { v.mapMode = 11; v.mapKind = "quadrant"; }, KeyOutcome::Restart},
    {"#", "#", &OnWorld, [](ViewState& v) { v.mapMode = 12; v.mapKind = "quadrant"; }, KeyOutcome::Restart},
    {"B", "B", &OnWorld, [](ViewState& v) { v.iconBlink = true; }, KeyOutcome::Continue},
    {"F from x1", "F", &OnWorld, [](ViewState& v) { v.timeStep = 10; }, KeyOutcome::Continue},
    {"F4 from x60", keys::kF4, &AtStep60, [](ViewState& v) { v.timeStep = 1; }, KeyOutcome::Continue},
    {"O", "O", &OnWorld, [](ViewState& v) { v.mapMode = 500; v.mapKind = "globe"; v.centredOn = "satellite"; },
     KeyOutcome::Restart},
    // The satellite is at 10.25 N, 125.8 W: the middle row of the western column.
    {"Q on the world map", "Q", &OnWorld, [](ViewState& v) { v.mapMode = 2; v.mapKind = "quadrant"; },
     KeyOutcome::Restart},
    {"Q on a quadrant", "Q", &OnQuadrant5Auto, &Same, KeyOutcome::Continue},
    {"L on the zoom map", "L", &OnZoom, [](ViewState& v) { v.mapMode = 200; v.mapKind = "location"; v.centredOn = "location"; },
     KeyOutcome::Restart},
    {"L on the location map, no second location", "L", &OnLocation, &Same, KeyOutcome::Continue},
    {"L on the location map with a second location", "L", &OnLocationWithSecond,
     [](ViewState& v) {
       // The map stays in location mode; what changes is whose location it shows. The observer
       // fields must take over all four values that OnLocationWithSecond stored.
       v.secondLocationSelected = true;
       v.observerName = "Boulder, CO";
       v.observerLatitude_deg = 40.015;
       v.observerLongitude_deg = -105.27;
       v.observerElevation_m = 1655.0;
     },
     KeyOutcome::Restart},
    {"L on the globe", "L", &OnGlobe, [](ViewState& v) { v.mapMode = 600; v.centredOn = "location"; },
     KeyOutcome::Restart},
    {"M on VGA", "M", &OnWorld, &Same, KeyOutcome::MotionMap},
    {"M on CGA", "M", &OnCga, &Same, KeyOutcome::Continue},
    {"T on the world map", "T", &OnWorld, [](ViewState& v) { v.mapMode = 300; v.mapKind = "tracking"; v.centredOn = "station"; },
     KeyOutcome::Restart},
    {"T on the globe", "T", &OnGlobe, [](ViewState& v) { v.mapMode = 700; v.centredOn = "station"; },
     KeyOutcome::Restart},
    {"T on the tracking map", "T", &OnTracking, &Same, KeyOutcome::Continue},
    {"Z on the world map", "Z", &OnWorld, [](ViewState& v) { v.mapMode = 100; v.mapKind = "zoom"; v.centredOn = "satellite"; },
     KeyOutcome::Restart},
    {"Z on the zoom map", "Z", &OnZoom, &Same, KeyOutcome::Continue},
    {"Home on the zoom map", keys::kHome, &OnZoom, [](ViewState& v) { v.zoomHalfHeight = 1125; }, KeyOutcome::Restart},
    {"Home on the world map", keys::kHome, &OnWorld, &Same, KeyOutcome::Continue},
    {"Home on the globe", keys::kHome, &OnGlobe4000, [](ViewState& v) { v.globeRadius = 100; }, KeyOutcome::Restart},
    {"End before any Home", keys::kEnd, &OnZoom, [](ViewState& v) { v.zoomHalfHeight = 1125; }, KeyOutcome::Restart},
    {"End on the globe", keys::kEnd, &OnGlobeRemembering2000, [](ViewState& v) { v.globeRadius = 2000; },
     KeyOutcome::Restart},
    {"End on the globe, remembered radius too large", keys::kEnd, &OnGlobeRemembering5000,
     [](ViewState& v) { v.globeRadius = 150; }, KeyOutcome::Restart},
    {"PgUp on the zoom map", keys::kPgUp, &OnZoom, [](ViewState& v) { v.zoomHalfHeight = 1125; }, KeyOutcome::Restart},
    {"PgDn on the zoom map", keys::kPgDn, &OnZoom, [](ViewState& v) { v.zoomHalfHeight = 675; }, KeyOutcome::Restart},
    {"PgUp at the widest zoom", keys::kPgUp, &OnZoom2700, [](ViewState& v) { v.mapMode = 0; v.mapKind = "world"; v.centredOn = ""; },
     KeyOutcome::Restart},
    {"PgDn on the world map", keys::kPgDn, &OnWorld,
     [](ViewState& v) { v.mapMode = 100; v.mapKind = "zoom"; v.centredOn = "satellite"; v.zoomHalfHeight = 2700; },
     KeyOutcome::Restart},
    {"PgUp on a quadrant", keys::kPgUp, &OnQuadrant5Auto, &Same, KeyOutcome::Continue},
    {"PgUp on the whole globe", keys::kPgUp, &OnGlobe, &Same, KeyOutcome::Restart},
    {"PgDn on the globe", keys::kPgDn, &OnGlobe, [](ViewState& v) { v.globeRadius = 150; }, KeyOutcome::Restart},
    {"PgDn on the nearest globe", keys::kPgDn, &OnGlobe4000, &Same, KeyOutcome::Restart},
    {"PgUp on the nearest globe", keys::kPgUp, &OnGlobe4000, [](ViewState& v) { v.globeRadius = 2000; },
     KeyOutcome::Restart},
    {"P", "P", &OnWorld, &Same, KeyOutcome::Pause},
    {"F6", keys::kF6, &OnWorld, &Same, KeyOutcome::Pause},
    {"F1", keys::kF1, &OnWorld, [](ViewState& v) { v.helpShown = true; }, KeyOutcome::RefreshPanel},
    {"F2", keys::kF2, &OnWorld, [](ViewState& v) { v.clockSelect = 1; }, KeyOutcome::RefreshPanel},
    {"F2 after the last clock", keys::kF2, &AtLargeClock3, [](ViewState& v) { v.clockSelect = 0; },
     KeyOutcome::RefreshPanel},
    {"F3", keys::kF3, &OnWorld, [](ViewState& v) { v.printerLogging = true; }, KeyOutcome::Continue},
    {"F5 without a launch date", keys::kF5, &OnWorld, &Same, KeyOutcome::Continue},
    {"F7", keys::kF7, &OnWorld, [](ViewState& v) { v.spacecraftCircle = false; }, KeyOutcome::RefreshPanel},
    {"F8 on a rectangular map", keys::kF8, &OnWorld, &Same, KeyOutcome::Continue},
    {"F9", keys::kF9, &OnWorld, [](ViewState& v) { v.units = "km"; }, KeyOutcome::RefreshPanel},
    {"F10", keys::kF10, &OnWorld, [](ViewState& v) { v.coordinateMode = "XYZ"; }, KeyOutcome::RefreshPanel},
    {"F10 without a target", keys::kF10, &AtXyz, [](ViewState& v) { v.coordinateMode = "R/D"; },
     KeyOutcome::RefreshPanel},
    {"F10 with a target", keys::kF10, &WithTarget, [](ViewState& v) { v.coordinateMode = "TGT"; },
     KeyOutcome::RefreshPanel},
    {"Shift+F10", keys::kShiftF10, &OnWorld, &Same, KeyOutcome::Continue},
    {"a key with no meaning", "X", &OnWorld, &Same, KeyOutcome::Continue},
    {"Up without the frequency block", keys::kUp, &OnWorld, &Same, KeyOutcome::Continue},
    // The sky view stands in for a globe on the home; S or a map key leaves it.
    {"S on the zoom map", "S", &OnZoom, &ToSky, KeyOutcome::Restart},
    {"s in lower case", "s", &OnWorld, [](ViewState& v) { ToSky(v); }, KeyOutcome::Restart},
    {"S in the sky view", "S", &InSkyFromZoom, &BackToZoom, KeyOutcome::Restart},
    {"Z in the sky view, from the zoom map", "Z", &InSkyFromZoom, &BackToZoom, KeyOutcome::Restart},
    {"O in the sky view", "O", &InSkyFromZoom,
     [](ViewState& v) { v.mapMode = 500; v.mapKind = "globe"; v.centredOn = "satellite"; }, KeyOutcome::Restart},
    {"PgUp in the sky view", keys::kPgUp, &InSkyFromZoom, &Same, KeyOutcome::Continue},
    {"Home in the sky view", keys::kHome, &InSkyFromZoom, &Same, KeyOutcome::Continue},
    {"TAB in the sky view", keys::kTab, &InSkyFromZoom, &Same, KeyOutcome::Continue},
    {"F7 in the sky view", keys::kF7, &InSkyFromZoom, &Same, KeyOutcome::Continue},
    {"M in the sky view", "M", &InSkyFromZoom, &Same, KeyOutcome::Continue},
    {"F9 in the sky view", keys::kF9, &InSkyFromZoom, [](ViewState& v) { v.units = "km"; }, KeyOutcome::RefreshPanel},
};

// A VGA display on the world map, the satellite over the eastern Pacific.
void SetUpDisplay(core::Program& p) {
  ASSERT_TRUE(p.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480));
  // Clears the geometry first; done after the next two lines it would wipe the row counts. 480
  // pixels over 30 rows give text rows of 16 pixels, with the panel from row 26 down.
  p.geometry = {};
  p.geometry.textRows = 30;
  p.geometry.firstPanelRow = 26;
  p.machine.adapter = common::Adapter::kVga;
  // The expected values in the table are counted from these: radius 100, half-height 900 and
  // coordinate mode 1. Changing one here means working out the rows for its keys again.
  p.settings.globeRadius = 100;
  p.settings.zoomHalfHeight = 900;
  p.settings.features.coordinateMode = 1;
  // Off here and the circle on in the next line, so that B and F7 each have something to switch.
  p.settings.features.iconBlink = common::Switch::kOff;
  p.settings.features.spacecraftCircle = common::Switch::kOn;
  p.satellite.orbitState.latitude = 10.25;
  // East is positive, so 125.8 W is negative. Q picks quadrant 2 from this position.
  p.satellite.orbitState.longitude = -125.8;
}

// Builds the expected view from the real one before the key, then applies the row's change. For
// PgDn on the zoom map the captured 900 becomes 675 in the copy, HandleKey must answer Restart,
// and the program's own view must then equal the copy.
TEST(KeyTable, EveryKeyChangesTheViewAsItShould) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    // A new program for each row keeps remembered radii, switches and the sky view of one key from
    // reaching the next.
    testing::TestProgram t;
    core::Program& p = t.program;
    SetUpDisplay(p);
    // Runs after SetUpDisplay so that a row can override its values, as OnCga does with the
    // adapter.
    c.before(p);
    // Must be captured before HandleKey; taken afterwards it would already hold the key's effect,
    // and unwanted changes would go unseen.
    ViewState expected = ViewOf(p);
    c.change(expected);
    EXPECT_EQ(HandleKey(p, c.key), c.outcome);
    EXPECT_EQ(ViewOf(p), expected);
  }
}

TEST(KeyTable, F5TogglesTheElapsedTimeOnlyWithALaunchDate) {
  testing::TestProgram t;
  core::Program& p = t.program;
  SetUpDisplay(p);
  // A launch time makes F5 act. The table's row without one expects Continue and an unchanged
  // view.
  p.mission.launchTime = 2458139.5;
  p.mission.metMode = 0;
  EXPECT_EQ(HandleKey(p, keys::kF5), KeyOutcome::RefreshPanel);
  // Checked in the mission data directly: the mode goes from 0 to 1.
  EXPECT_EQ(p.mission.metMode, 1);
}

// In the motion map only ENTER, M, PgUp, PgDn, Home and End act; every key
// redraws, as each frame does anyway.
TEST(KeyTable, MotionMapKeys) {
  // The half-height is the one value of the view these cases let a key change.
  struct MotionCase {
    std::string key;
    KeyOutcome outcome;
    int zoomHalfHeight;
  };
  // W and TAB keep 900 and the rest of the view, although on the normal display they would go to
  // the world map or switch on automatic maps. Home goes from 900 to 1125, as it does there.
  const MotionCase cases[] = {
      {keys::kEnter, KeyOutcome::Leave, 900}, {keys::kPgDn, KeyOutcome::Restart, 675},
      {keys::kPgUp, KeyOutcome::Restart, 1125}, {keys::kHome, KeyOutcome::Restart, 1125},
      {"W", KeyOutcome::Restart, 900},          {keys::kTab, KeyOutcome::Restart, 900},
  };
  for (const MotionCase& c : cases) {
    testing::TestProgram t;
    core::Program& p = t.program;
    SetUpDisplay(p);
    p.settings.mapMode = common::MapMode::kZoom;
    // The flag is set directly, without starting the motion map, so the screen stays in VGA mode
    // and the keys take their other meaning from the flag alone.
    p.display.motionMap = true;
    const ViewState before = ViewOf(p);
    EXPECT_EQ(HandleKey(p, c.key), c.outcome);
    ViewState expected = before;
    // Starts from the view before the key, so a change to the map mode or to automatic maps fails
    // the case as well.
    expected.zoomHalfHeight = c.zoomHalfHeight;
    EXPECT_EQ(ViewOf(p), expected);
  }
}

}  // namespace
}  // namespace kalviro::display
