// The view's state as key scripts see it: what the record takes from the
// program, its JSON text, and the headless "state" command that writes it.

#include "display/view_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/display_state.h"
#include "platform/errors.h"
#include "platform/frontends/headless/headless_frontend.h"
#include "shell/program.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

TEST(ViewState, TakesTheViewFromTheProgram) {
  testing::TestProgram t;
  shell::Program& p = t.program;
  p.settings.mapMode = maps::MapMode::kGlobeOnStation;
  p.settings.autoMaps = Switch::kOn;
  p.settings.unitsNm = Switch::kOff;
  p.settings.features.coordinateMode = 3;
  p.settings.features.spacecraftCircle = Switch::kOff;
  p.clock.paused = true;
  p.elementSet.satelliteName = "STS 99         ";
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
