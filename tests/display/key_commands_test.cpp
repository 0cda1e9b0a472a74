// The keys of the live display, one at a time: what each does to the view's
// state, and the outcome it hands back to the loop.

#include "display/key_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/display_state.h"
#include "display/tracking_run.h"
#include "maps/satellite_icon.h"
#include "platform/keys.h"
#include "shell/program.h"
#include "shell/settings_file.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

namespace keys = platform::keys;

std::string RowText(const shell::Program& program, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += static_cast<char>(program.platform.screen.Cell(row, c).character);
  return text;
}

// A program as a new run finds it: the settings file of an earlier run, with
// the zoom map at half-height 900 and nothing else touched since.
struct RestartedProgram : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(shell::ReadSettingsText(t.program, testing::IssSettings(100, 100)));
    ASSERT_EQ(t.program.settings.zoomHalfHeight, 900);
    ASSERT_EQ(t.program.settings.mapMode, maps::MapMode::kZoom);
  }
  testing::TestProgram t;
};

TEST_F(RestartedProgram, ZoomStepsStartFromTheSavedHalfHeight) {
  shell::Program& p = t.program;
  EXPECT_EQ(HandleKey(p, keys::kPgDn), KeyOutcome::Restart);
  EXPECT_EQ(p.settings.zoomHalfHeight, 675);
  EXPECT_EQ(HandleKey(p, keys::kPgDn), KeyOutcome::Restart);
  EXPECT_EQ(p.settings.zoomHalfHeight, 450);

  testing::TestProgram other;
  ASSERT_TRUE(shell::ReadSettingsText(other.program, testing::IssSettings(100, 100)));
  EXPECT_EQ(HandleKey(other.program, keys::kPgUp), KeyOutcome::Restart);
  EXPECT_EQ(other.program.settings.zoomHalfHeight, 1125);
}

// Shift+F10: the fifth count is the icons that could not be placed (a
// position that is not a number), each skipped without drawing.
TEST_F(RestartedProgram, ShiftF10CountsSatelliteIconErrors) {
  shell::Program& p = t.program;
  ASSERT_TRUE(p.screen().SetGraphicsMode(platform::GraphicsMode::Vga640x480));
  p.settings.mapMode = maps::MapMode::kWorld;
  maps::SatelliteIcon(p, maps::kIconForget, {"ISS (ZARYA)"});
  maps::SatelliteIcon(p, maps::kIconDraw, {"", std::nan(""), 10.0, ColourRole::kWhite});
  maps::SatelliteIcon(p, maps::kIconDraw, {"", 10.0, INFINITY, ColourRole::kWhite});
  EXPECT_FALSE(p.maps.icon.drawn);
  maps::SatelliteIcon(p, maps::kIconDraw, {"", 10.0, 10.0, ColourRole::kWhite});
  EXPECT_TRUE(p.maps.icon.drawn);
  EXPECT_EQ(HandleKey(p, keys::kShiftF10), KeyOutcome::Continue);
  EXPECT_EQ(RowText(p, 2, 2, 38), "Errors:    0    0    0    0    2    0 ");
}

}  // namespace
}  // namespace kalviro::display
