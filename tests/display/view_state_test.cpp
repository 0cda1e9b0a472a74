// The view's state as key scripts see it: what the record takes from the
// program, its JSON text, and the headless "state" command that writes it.

#include "display/view_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/display_state.h"
#include "display/tracking_run.h"
#include "platform/errors.h"
#include "platform/frontends/headless/headless_frontend.h"
#include "core/program.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

TEST(ViewState, TakesTheViewFromTheProgram) {
  testing::TestProgram t;
  core::Program& p = t.program;
  p.settings.mapMode = common::MapMode::kGlobeOnStation;
  p.settings.autoMaps = common::Switch::kOn;
  p.settings.unitsNm = common::Switch::kOff;
  p.settings.features.coordinateMode = 3;
  p.settings.features.spacecraftCircle = common::Switch::kOff;
  p.clock.paused = true;
  p.satellite.elementSet.satelliteName = "STS 99         ";
  const ViewState v = CaptureViewState(p);
  EXPECT_EQ(v.mapKind, "globe");
  EXPECT_EQ(v.centredOn, "station");
  EXPECT_TRUE(v.autoMaps);
  EXPECT_EQ(v.units, "km");
  EXPECT_EQ(v.coordinateMode, "TGT");
  EXPECT_FALSE(v.spacecraftCircle);
  EXPECT_TRUE(v.paused);
  EXPECT_EQ(v.satelliteName, "STS 99");
}

// A dump names a place only with its own coordinates: at the main menu,
// before any tracking, the observer is the home with the home's coordinates,
// and nothing of the satellite is computed yet.
TEST(ViewState, BeforeTrackingTheObserverIsTheHomeAndNoPositionIsComputed) {
  testing::TestProgram t;
  core::Program& p = t.program;
  p.settings.homeLocation = common::DefaultHomeLocation();
  const ViewState v = CaptureViewState(p);
  EXPECT_EQ(v.observerName, "Corvin Ridge, CA");
  EXPECT_DOUBLE_EQ(v.observerLatitude_deg, 40.25);
  EXPECT_DOUBLE_EQ(v.observerLongitude_deg, -105.5);
  EXPECT_DOUBLE_EQ(v.observerElevation_m, 1650.0);
  EXPECT_FALSE(v.position.computed);
  const std::string json = ViewStateJson(v);
  EXPECT_NE(json.find(R"("position": {"computed": false, "julianDate": null, "latitude": null)"), std::string::npos)
      << json;
}

// The tracking map with a station file that holds no station: the view
// stands on the home location, by name and by the coordinates it computes
// from, and the dump's look angles are those of the panel.
TEST(ViewState, TrackingMapWithoutStationsComputesFromTheHome) {
  testing::TrackingRun run({{2018, 1, 21}, 12 * 3600.0}, testing::IssSettings(300, 100), "/R");
  const std::filesystem::path stations = run.t.directory.path() / "KALVIRO.TRK";
  std::filesystem::remove(stations);
  std::ofstream(stations, std::ios::binary) << "";
  run.keys.StopAt(10.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  const core::Program& p = run.t.program;
  ASSERT_EQ(p.settings.mapMode, common::MapMode::kTracking);
  EXPECT_EQ(p.stations.count, 0);
  EXPECT_DOUBLE_EQ(p.satellite.observer.latitude_deg, 40.25);
  EXPECT_DOUBLE_EQ(p.satellite.observer.longitude_deg, -105.5);
  const ViewState v = CaptureViewState(p);
  EXPECT_EQ(v.observerName, "Corvin Ridge, CA");
  EXPECT_DOUBLE_EQ(v.observerLatitude_deg, 40.25);
  EXPECT_DOUBLE_EQ(v.observerLongitude_deg, -105.5);
  ASSERT_TRUE(v.position.computed);
  const orbit::OrbitState& o = p.satellite.orbitState;
  EXPECT_DOUBLE_EQ(v.position.azimuth_deg, o.azimuth);
  EXPECT_DOUBLE_EQ(v.position.elevation_deg, o.elevation);
  EXPECT_DOUBLE_EQ(v.position.range_km, o.rangeKm);
  EXPECT_DOUBLE_EQ(v.position.latitude_deg, o.latitude);
  EXPECT_NEAR(v.position.altitude_km, o.altitudeNm * 1.852, 1e-9);
}

// What a script reads of the satellite: the position seen from the named
// observer (a home moved in the menus after tracking moves the look angles
// with it), the lighting and the sun's sub-point at the same instant.
TEST(ViewState, PositionIsSeenFromTheNamedObserver) {
  testing::TrackingRun run({{2018, 1, 21}, 12 * 3600.0}, testing::IssSettings(0, 100), "/R");
  run.keys.StopAt(10.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  core::Program& p = run.t.program;
  const ViewState tracked = CaptureViewState(p);
  ASSERT_TRUE(tracked.position.computed);
  EXPECT_DOUBLE_EQ(tracked.position.elevation_deg, p.satellite.orbitState.elevation);
  EXPECT_DOUBLE_EQ(tracked.position.julianDate, p.satellite.orbitState.julianDate);
  // At 19:00 UTC on 21 January the sun stands over the eastern Pacific, the
  // ISS over North Africa in the night.
  EXPECT_NEAR(tracked.position.sunLatitude_deg, -19.8, 0.1);
  EXPECT_NEAR(tracked.position.sunLongitude_deg, -102.0, 1.5);
  EXPECT_EQ(tracked.position.lighting, "in shadow");
  // The home moves to the sub-satellite point: the satellite is overhead.
  p.settings.homeLocation.name = "Under the ISS";
  p.settings.homeLocation.latitude = p.satellite.orbitState.latitude;
  p.settings.homeLocation.longitude = p.satellite.orbitState.longitude;
  const ViewState moved = CaptureViewState(p);
  EXPECT_EQ(moved.observerName, "Under the ISS");
  EXPECT_GT(moved.position.elevation_deg, 85.0);
  EXPECT_NEAR(moved.position.range_km, moved.position.altitude_km, 25.0);
  const std::string json = ViewStateJson(moved);
  for (const char* member : {"\"altitudeKm\": ", "\"azimuth\": ", "\"rangeRateKmS\": ", "\"lighting\": \"in shadow\"",
                             "\"sun\": {\"latitude\": -19.7"})
    EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
}

// Names come from outside files: quotes, backslashes and bytes outside plain
// ASCII must not break the JSON.
TEST(ViewState, JsonEscapesNames) {
  ViewState v;
  v.observerName = "Say \"hi\" \\ M\x81nchen\n";
  const std::string json = ViewStateJson(v);
  EXPECT_NE(json.find(R"("name": "Say \"hi\" \\ M\u0081nchen\u000a")"), std::string::npos) << json;
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ViewState, HeadlessStateCommandWritesWhatTheProgramDescribes) {
  std::vector<platform::ScriptCommand> commands;
  std::string error;
  EXPECT_FALSE(platform::ParseScript("state\n", commands, error));
  EXPECT_NE(error.find("state needs a file name"), std::string::npos) << error;
  ASSERT_TRUE(platform::ParseScript("state view.json\n", commands, error)) << error;

  testing::TestProgram t;
  platform::HeadlessFrontend frontend(commands, t.directory.path().string(), t.clock());
  t.platform.AttachFrontend(&frontend);
  t.platform.describeView = [] { return std::string("{\"mapMode\": 0}\n"); };
  try {
    while (true) t.platform.PollKey();
  } catch (const platform::ExitRequest& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(ReadAll(t.directory.File("view.json")), "{\"mapMode\": 0}\n");

  // Before the program describes its view, the command fails the script.
  testing::TestProgram early;
  platform::HeadlessFrontend earlyFrontend(commands, early.directory.path().string(), early.clock());
  early.platform.AttachFrontend(&earlyFrontend);
  int status = -1;
  try {
    while (true) early.platform.PollKey();
  } catch (const platform::ExitRequest& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace kalviro::display
