// The frequency block in both panel layouts, its colours, and the display keys
// that tune it; the list of presets offered when tracking starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/key_commands.h"
#include "display/panel.h"
#include "display/panel_fixture.h"
#include "display/panel_frequencies.h"
#include "platform/keys.h"
#include "roster/frequency_presets.h"
#include "display/frequency_selection.h"

namespace kalviro::display {
namespace {

namespace keys = platform::keys;
using testing::kEga;
using testing::kVga;
using testing::ColourAt;
using testing::RowText;

// Each test starts beside the globe on the VGA screen, with the mode on and one preset in use. The
// range rate and the elevation set here decide the corrected values and their colour.
struct FrequencyBlockTest : ::testing::Test {
  void SetUp() override {
    testing::SetUpPanelProgram(program(), kVga, 500);
    core::Program& p = program();
    p.settings.frequencyMode = 1;
    // The last field, -1, is what makes the uplink move against the downlink in the tuning tests
    // below.
    p.frequencies.list = roster::ReadFrequencyPresets("24278,145.95,435.85,-1\n", 24278, true);
    roster::UseFrequencyPreset(p.frequencies, 1);
    p.satellite.orbitState.rangeRate_km_s = -5.0;  // approaching
    p.satellite.orbitState.elevation = 12.3;
  }
  core::Program& program() { return t.program; }
  std::vector<std::string> Block(int row) {
    std::vector<std::string> lines;
    for (int r = row; r < row + 4; ++r) lines.push_back(RowText(program(), r, 62, 19));
    return lines;
  }
  testing::TestProgram t;
};

TEST_F(FrequencyBlockTest, BesideTheGlobeFromRowTwenty) {
  DrawPanelStatic(program());
  // 435.85 (1 + 5/c) = 435.857269..., 145.95 / (1 + 5/c) = 145.947566...
  const std::vector<std::string> expected = {"UpLink:    145.9500", "  XMIT:    145.9476", "DnLink:    435.8500",
                                             "  RECV:    435.8573"};
  EXPECT_EQ(Block(20), expected);
  // The labels and the preset values share role 5; the corrected values take their role from the
  // elevation, here 10 for 12.3.
  EXPECT_EQ(ColourAt(program(), 20, 62), 5);
  EXPECT_EQ(ColourAt(program(), 22, 75), 5);
  EXPECT_EQ(ColourAt(program(), 21, 75), 10);
  EXPECT_EQ(RowText(program(), 19, 62, 19), std::string(19, ' '));  // no countdown lines
}

TEST_F(FrequencyBlockTest, UnderARectangularMapOverTheFourRowsAboveThePanel) {
  for (const auto& screen : {kVga, kEga}) {
    // The mode and the range rate are set again after each new set-up. The preset from SetUp is
    // still in use, as the block shows 145.9500.
    testing::SetUpPanelProgram(program(), screen, 0);
    program().settings.frequencyMode = 1;
    program().satellite.orbitState.rangeRate_km_s = -5.0;
    DrawPanelStatic(program());
    core::PanelInputs inputs = testing::SampleInputs();
    // Refreshing after the static drawing shows whether the timer lines stay out of the block's
    // rows, p - 4 to p - 1.
    RefreshPanel(program(), inputs);
    const int p = screen.firstPanelRow;
    EXPECT_EQ(Block(p - 4)[0], "UpLink:    145.9500") << p;
    EXPECT_EQ(Block(p - 4)[3], "  RECV:    435.8573") << p;
    // The sun's timer line would sit on row p - 1; the block has it.
    EXPECT_EQ(RowText(program(), p - 1, 53, 9), std::string(9, ' ')) << p;
    EXPECT_EQ(RowText(program(), p, 1, 7), " NORAD ") << p;  // the panel itself is untouched
  }
}

TEST_F(FrequencyBlockTest, CorrectedValuesColouredByElevation) {
  struct Case {
    double elevation;
    int role;
  };
  // Each limit belongs to the band below it: above 5 gives 10, above 0 up to and including 5 gives
  // 14, and 0 or less gives 12.
  for (const Case& c : {Case{5.1, 10}, Case{5.0, 14}, Case{0.1, 14}, Case{0.0, 12}, Case{-20.0, 12}}) {
    program().satellite.orbitState.elevation = c.elevation;
    ShowFrequencies(program(), FrequencyBlockPart::Values);
    EXPECT_EQ(ColourAt(program(), 21, 75), c.role) << c.elevation;
    EXPECT_EQ(ColourAt(program(), 23, 75), c.role) << c.elevation;
  }
}

TEST_F(FrequencyBlockTest, PartsDrawLabelsOrValues) {
  ShowFrequencies(program(), FrequencyBlockPart::Labels);
  EXPECT_EQ(Block(20)[1], "  XMIT:            ");
  // Without clearing, labels left by the first call would hide whether Values draws them too.
  program().screen().ClearScreen();
  ShowFrequencies(program(), FrequencyBlockPart::Values);
  EXPECT_EQ(Block(20)[1], "           145.9476");
}

TEST_F(FrequencyBlockTest, HiddenUnderTheHelpAndWithTheModeOff) {
  program().display.helpShown = common::Switch::kOn;
  EXPECT_FALSE(FrequencyBlockShown(program().settings, program().display));
  program().display.helpShown = common::Switch::kOff;
  program().settings.frequencyMode = 0;
  EXPECT_FALSE(FrequencyBlockShown(program().settings, program().display));
}

struct TuningCase {
  const char* name;
  int mapMode;
  std::vector<std::string> keys;  // the first is handled, the rest arrive within 0.5 s
  double downlink;
  double uplink;
};

// An arrow key moves the downlink by 0.0001 and a page key by 0.001, the uplink as far the other
// way. A repeated key adds its step: three PgDn give 435.85 - 0.003 = 435.847 and 145.95 + 0.003 =
// 145.953. A different key ends the run unused, so PgUp followed by Down is one coarse step.
const TuningCase kTuningCases[] = {
    {"UpFine", 500, {keys::kUp}, 435.8501, 145.9499},
    {"DownFine", 500, {keys::kDown}, 435.8499, 145.9501},
    {"PgUpCoarse", 500, {keys::kPgUp}, 435.851, 145.949},
    {"PgDnCoarseAndNoZoom", 500, {keys::kPgDn}, 435.849, 145.951},
    {"PgDnRepeatsWhileHeld", 500, {keys::kPgDn, keys::kPgDn, keys::kPgDn}, 435.847, 145.953},
    {"UpRepeatsWhileHeld", 500, {keys::kUp, keys::kUp}, 435.8502, 145.9498},
    {"AnotherKeyEndsTheRunAndIsDropped", 500, {keys::kPgUp, keys::kDown}, 435.851, 145.949},
    {"OnAQuadrantMapToo", 3, {keys::kPgUp}, 435.851, 145.949},
    {"OnTheWorldMap", 0, {keys::kPgDn}, 435.849, 145.951},
};

class FrequencyTuningKey : public FrequencyBlockTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(FrequencyTuningKey, TunesInsteadOfZooming) {
  const TuningCase& c = GetParam();
  core::Program& p = program();
  p.settings.mapMode = common::MapModeFromCode(c.mapMode);
  // These sizes are given known values to compare afterwards, because the same keys zoom when the
  // mode is off.
  p.settings.globeRadius = 150;
  p.settings.zoomHalfHeight = 1125;
  // The later keys must be waiting before the first is handled, since HandleKey itself takes them
  // from the queue. It leaves the queue empty even when the last key was dropped.
  for (std::size_t i = 1; i < c.keys.size(); ++i) t.platform.PushKey(c.keys[i]);
  EXPECT_EQ(HandleKey(p, c.keys.front()), KeyOutcome::Continue);
  EXPECT_NEAR(p.frequencies.activeDownlink, c.downlink, 1e-9);
  EXPECT_NEAR(p.frequencies.activeUplink, c.uplink, 1e-9);
  EXPECT_EQ(common::MapModeCode(p.settings.mapMode), c.mapMode);
  EXPECT_EQ(p.settings.globeRadius, 150);
  EXPECT_EQ(p.settings.zoomHalfHeight, 1125);
  EXPECT_FALSE(t.platform.KeyWaiting());
}

// GoogleTest builds the test names from these, so each case needs a unique name of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Keys, FrequencyTuningKey, ::testing::ValuesIn(kTuningCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FrequencyBlockTest, HomeRestoresThePresetAndEndDoesNothing) {
  core::Program& p = program();
  p.settings.globeRadius = 1000;
  DrawPanelStatic(p);
  // One coarse and one fine step: 435.85 + 0.001 + 0.0001 = 435.8511, drawn by HandleKey without a
  // further call.
  HandleKey(p, keys::kPgUp);
  HandleKey(p, keys::kUp);
  EXPECT_EQ(RowText(p, 22, 62, 19), "DnLink:    435.8511");  // the tuned pair shows at once
  EXPECT_EQ(HandleKey(p, keys::kEnd), KeyOutcome::Continue);
  EXPECT_NEAR(p.frequencies.activeDownlink, 435.8511, 1e-9);
  EXPECT_EQ(HandleKey(p, keys::kHome), KeyOutcome::Continue);
  // Home puts back the preset's own numbers instead of stepping back, so the comparison can be
  // tighter than for tuned values.
  EXPECT_DOUBLE_EQ(p.frequencies.activeDownlink, 435.85);
  EXPECT_DOUBLE_EQ(p.frequencies.activeUplink, 145.95);
  EXPECT_EQ(RowText(p, 22, 62, 19), "DnLink:    435.8500");
  EXPECT_EQ(p.settings.globeRadius, 1000);  // no zoom on the way

  p.settings.frequencyMode = 0;  // off: the keys zoom again
  EXPECT_EQ(HandleKey(p, keys::kHome), KeyOutcome::Restart);
  EXPECT_EQ(p.settings.globeRadius, 100);
}

TEST_F(FrequencyBlockTest, F8TogglesTheBlockOnlyBesideTheGlobe) {
  core::Program& p = program();
  p.settings.frequencyMode = 0;
  DrawPanelStatic(p);
  // The block is already drawn or wiped when HandleKey returns, as the row is read with no drawing
  // in between.
  EXPECT_EQ(HandleKey(p, keys::kF8), KeyOutcome::RefreshPanel);
  EXPECT_EQ(p.settings.frequencyMode, 1);
  EXPECT_EQ(RowText(p, 20, 62, 9), "UpLink:  ");
  EXPECT_EQ(HandleKey(p, keys::kF8), KeyOutcome::RefreshPanel);
  EXPECT_EQ(p.settings.frequencyMode, 0);
  EXPECT_EQ(RowText(p, 20, 62, 9), std::string(9, ' '));
  p.settings.mapMode = common::MapModeFromCode(0);
  EXPECT_EQ(HandleKey(p, keys::kF8), KeyOutcome::Continue);
  EXPECT_EQ(p.settings.frequencyMode, 0);
}

// ----- the presets offered when tracking starts --------------------------------

struct PresetOfferTest : ::testing::Test {
  // A failed ASSERT leaves only this helper; the calling test would carry on without the file.
  void WriteFile(const std::string& text) {
    ASSERT_TRUE(t.program.platform.files.WriteFileAtomic(roster::kFrequencyPresetFile, text).written);
  }
  testing::TestProgram t;
};

TEST_F(PresetOfferTest, SeveralPresetsWithTheModeOnShowTheList) {
  WriteFile("25544,144.49,145.8,0\r\n25544,145.2,145.8,0\r\n25544,145.825,145.825,1\r\n");
  core::Program& p = t.program;
  p.settings.frequencyMode = 1;
  // The answer is queued first because LoadFrequencyPresets reads it before returning. 2 picks the
  // uplink 145.2, where the offered default 1 would give 144.49.
  t.platform.PushKey("2");
  t.platform.PushKey("\r");
  display::LoadFrequencyPresets(p, 25544);
  const std::vector<std::string> lines = p.screen().TextLines();
  EXPECT_EQ(lines.at(0), "Preset Frequency Selections for 25544");
  EXPECT_EQ(lines.at(2), " #      UpLink       DnLink  Mode");
  EXPECT_EQ(lines.at(3), "---------------------------------");
  EXPECT_EQ(lines.at(4), " 1    144.4900     145.8000     0");
  EXPECT_EQ(lines.at(6), " 3    145.8250     145.8250     1");
  EXPECT_EQ(lines.at(8).rfind("Enter Desired Preset Frequency Selection Number [1]: 2", 0), 0u);
  // ColourAt counts rows from 1 but TextLines from 0, so row 9 is the prompt in lines.at(8).
  EXPECT_EQ(ColourAt(p, 1, 1), 14);
  EXPECT_EQ(ColourAt(p, 9, 1), 10);
  EXPECT_DOUBLE_EQ(p.frequencies.activeUplink, 145.2);
  EXPECT_TRUE(p.frequencies.presetsLoaded);
}

TEST_F(PresetOfferTest, OnePresetOrNoFileNeedsNoList) {
  core::Program& p = t.program;
  p.settings.frequencyMode = 0;
  WriteFile("25544,144.49,145.8,0\r\n25544,145.2,145.8,0\r\n");
  p.screen().ClearScreen();
  display::LoadFrequencyPresets(p, 25544);  // the mode off: the first, no list
  EXPECT_DOUBLE_EQ(p.frequencies.activeUplink, 144.49);
  for (const std::string& line : p.screen().TextLines()) EXPECT_EQ(line, "");

  // The call above left 144.49 active, so the 100.0 below shows that a missing file replaces the
  // old pair instead of keeping it.
  p.platform.files.Remove(roster::kFrequencyPresetFile);
  p.settings.frequencyMode = 1;
  display::LoadFrequencyPresets(p, 25544);  // no file: the default, without a message
  EXPECT_DOUBLE_EQ(p.frequencies.activeUplink, 100.0);
  EXPECT_DOUBLE_EQ(p.frequencies.activeDownlink, 100.0);
  EXPECT_EQ(p.frequencies.tuningFactor, 1);
  for (const std::string& line : p.screen().TextLines()) EXPECT_EQ(line, "");
  EXPECT_FALSE(t.platform.KeyWaiting());
}

}  // namespace
}  // namespace kalviro::display
