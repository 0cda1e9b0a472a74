// The preset file's reading rules, the choice of a preset, the tuning steps and
// the Doppler correction, the latter against skyfield's range rates.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "roster/frequency_presets.h"

namespace kalviro::roster {
namespace {

// Takes preset texts through reading, choice, tuning and Doppler correction. A record is catalogue
// number, uplink, downlink and tuning factor, with catalogue number 0 marking a default.
// ReadFrequencyPresets puts matches in slots from 1 and the default in slot 0; UseFrequencyPreset
// then makes one slot active, so it has to run before tuning or restoring. ComputeDoppler needs
// only the active pair, which the last tests set by hand.
constexpr const char* kThreeForIss =
    "25544,144.49,145.8,0\r\n"
    "0,430.0,145.0,1\r\n"
    "25544,145.2,145.8,0\r\n"
    "7530,432.15,145.95,-1\r\n"
    "25544,145.825,145.825,1\r\n";

TEST(FrequencyPresetFile, RecordsAreTakenInFileOrder) {
  struct Case {
    const char* name;
    std::string text;
    long catalogue;
    bool modeOn;
    int count;
    double firstUplink;          // preset 1 (or the default when none)
    double defaultUplink;
  };
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "99," + std::to_string(100 + i) + ",200,1\n";
  // A default counts only until the first match, and the last one before it wins. In the shared
  // text 430.0 follows a 25544 record but precedes the 7530 one, so it is the default for 7530,
  // while 25544 keeps the built-in 100.0.
  const Case cases[] = {
      {"three with the mode on", kThreeForIss, 25544, true, 3, 144.49, 100.0},
      {"only the first with the mode off", kThreeForIss, 25544, false, 1, 144.49, 100.0},
      {"a default after the first match is ignored", kThreeForIss, 7530, true, 1, 432.15, 430.0},
      {"a default before any match", "0,1.5,2.5,0\n0,3.5,4.5,-1\n", 11, true, 0, 3.5, 3.5},
      {"at most ten", twelve, 99, true, 10, 101.0, 100.0},
      {"another satellite only", kThreeForIss, 12345, true, 0, 430.0, 430.0},
      {"blanks, LF endings, no last ending", " 25544 , 1.25 ,2.5, -1\n\n25544,3,4,1", 25544, true, 2, 1.25, 100.0},
      {"a record over two lines", "25544,1.25,\n2.5,-1\n", 25544, true, 1, 1.25, 100.0},
      {"empty file", "", 25544, true, 0, 100.0, 100.0},
  };
  for (const Case& c : cases) {
    const FrequencyPresetList list = ReadFrequencyPresets(c.text, c.catalogue, c.modeOn);
    EXPECT_EQ(list.count, c.count) << c.name;
    // With no match slot 1 holds no preset, so the default in slot 0 is compared instead.
    EXPECT_DOUBLE_EQ(list.presets[list.count > 0 ? 1 : 0].uplink, c.firstUplink) << c.name;
    EXPECT_DOUBLE_EQ(list.presets[0].uplink, c.defaultUplink) << c.name;
  }
  const FrequencyPresetList iss = ReadFrequencyPresets(kThreeForIss, 25544, true);
  // Preset 3 is the fifth record of the text: the default and the 7530 record between the matches
  // take no number.
  EXPECT_DOUBLE_EQ(iss.presets[3].downlink, 145.825);
  EXPECT_EQ(iss.presets[3].tuningFactor, 1);
}

// One bad record discards the whole result, not just itself. The first text has a good match ahead
// of the bad field and still ends with count 0 and 100/100, factor 1.
TEST(FrequencyPresetFile, UnreadableRecordGivesTheBuiltInDefault) {
  for (const char* text : {"25544,145.2,145.8,0\n0,1,2,1\n25544,abc,145.8,0\n",  // a field that is no number
                           "25544,145.2,145.8,0\n25544,145.2\n",                  // cut short at the end
                           "99999999999,1,2,0\n",                                  // beyond a 32-bit integer
                           "25544,1,2,70000\n",                                    // factor beyond 16 bits
                           "\"ISS\",1,2,0\n"}) {
    const FrequencyPresetList list = ReadFrequencyPresets(text, 25544, true);
    EXPECT_EQ(list.count, 0) << text;
    EXPECT_DOUBLE_EQ(list.presets[0].uplink, 100.0) << text;
    EXPECT_DOUBLE_EQ(list.presets[0].downlink, 100.0) << text;
    EXPECT_EQ(list.presets[0].tuningFactor, 1) << text;
  }
}

TEST(FrequencyPresetFile, BundledFileHasThreeForTheSpaceStation) {
  // Binary mode hands the reader the file's line endings unchanged. If the file cannot be opened
  // the text stays empty, and the counts below fail.
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/data/KALVIRO.FRQ", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(ReadFrequencyPresets(text.str(), 25544, true).count, 3);
  EXPECT_EQ(ReadFrequencyPresets(text.str(), 7530, true).count, 2);
  EXPECT_EQ(ReadFrequencyPresets(text.str(), 7530, false).count, 1);
}

TEST(FrequencyPresetChoice, OutsideTheListSelectsTheFirst) {
  FrequencyState state;
  state.list = ReadFrequencyPresets(kThreeForIss, 25544, true);
  // Three presets are loaded, so 0, 4 and -1 fall outside 1 to 3 and must act like 1.
  for (int answer : {0, 4, -1, 1}) {
    UseFrequencyPreset(state, answer);
    EXPECT_DOUBLE_EQ(state.activeUplink, 144.49) << answer;
  }
  UseFrequencyPreset(state, 3);
  EXPECT_DOUBLE_EQ(state.activeUplink, 145.825);
  EXPECT_DOUBLE_EQ(state.presetDownlink, 145.825);
  EXPECT_EQ(state.tuningFactor, 1);

  // With count 0 every answer is outside the list, and the default in slot 0 is used, tuning
  // factor included.
  state.list = ReadFrequencyPresets("0,10.5,20.5,-1\n", 25544, true);  // no match: the default
  UseFrequencyPreset(state, 2);
  EXPECT_DOUBLE_EQ(state.activeUplink, 10.5);
  EXPECT_DOUBLE_EQ(state.activeDownlink, 20.5);
  EXPECT_EQ(state.tuningFactor, -1);
}

TEST(FrequencyTuning, UplinkFollowsByTheFactorAndHomeRestores) {
  FrequencyState state;
  state.list = ReadFrequencyPresets("24278,145.95,435.85,-1\n", 24278, true);
  UseFrequencyPreset(state, 1);
  // The downlink moves by the step and the uplink by step times factor. With factor -1 a step of
  // 0.001 MHz takes 435.85 up to 435.851 and 145.95 down to 145.949.
  TuneFrequencies(state, kCoarseTuningStep);
  EXPECT_NEAR(state.activeDownlink, 435.851, 1e-9);
  EXPECT_NEAR(state.activeUplink, 145.949, 1e-9);
  TuneFrequencies(state, -kFineTuningStep);
  EXPECT_NEAR(state.activeDownlink, 435.8509, 1e-9);
  EXPECT_NEAR(state.activeUplink, 145.9491, 1e-9);
  // Restoring brings back the chosen preset's own values instead of undoing the steps, so no
  // rounding is left and the comparison can be exact.
  RestorePresetFrequencies(state);
  EXPECT_DOUBLE_EQ(state.activeDownlink, 435.85);
  EXPECT_DOUBLE_EQ(state.activeUplink, 145.95);

  state.tuningFactor = 0;  // an FM repeater: the uplink stays on its channel
  TuneFrequencies(state, kCoarseTuningStep);
  EXPECT_DOUBLE_EQ(state.activeUplink, 145.95);
}

TEST(FrequencyDoppler, RecedingSevenKilometresASecond) {
  FrequencyState state;
  state.activeUplink = 145.9;
  state.activeDownlink = 435.1;
  ComputeDoppler(state, 0, 7.0);  // mode off: nothing
  EXPECT_EQ(state.recvFrequency, 0.0);
  ComputeDoppler(state, 1, 7.0);
  // A positive range rate means receding. The factor is about 0.99997665, which lowers 435.1 MHz
  // by about 10.2 kHz on receive. Transmit divides by it, raising 145.9 MHz by about 3.4 kHz, so
  // that the shift on the way up brings it back to 145.9 at the satellite.
  const double factor = 1.0 - 7.0 / 299792.458;
  EXPECT_DOUBLE_EQ(state.recvFrequency, 435.1 * factor);
  EXPECT_LT(state.recvFrequency, 435.1);
  EXPECT_DOUBLE_EQ(state.xmitFrequency, 145.9 / factor);
  EXPECT_GT(state.xmitFrequency, 145.9);
}

// The program's range rate for skyfield's states (tools/references/
// make_frames_reference.py) turned into Doppler shifts: within 1 Hz of
// f (1 - rdot/c) with skyfield's own range rate, for three bundled presets.
TEST(FrequencyDoppler, WithinOneHertzOfAnIndependentRangeRate) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/orbit/fixtures/frames_skyfield.txt");
  ASSERT_TRUE(in);
  struct Pair {
    double uplinkMHz, downlinkMHz;
  };
  const Pair presets[] = {{145.2, 145.8}, {145.85, 436.795}, {145.9, 29.45}};
  std::string line;
  int instants = 0;
  double worstHz = 0.0;
  while (std::getline(in, line)) {
    if (line.rfind("VIEW ", 0) != 0) continue;
    std::istringstream cells(line.substr(5));
    double jd, x, y, z, vx, vy, vz, lat, lon, elev, gmst, subLat, subLon, az, el, range, rate;
    std::string bar;
    // The separator between the input state and the reference results is read into a string; as a
    // number it would fail the stream and every field after it.
    cells >> jd >> x >> y >> z >> vx >> vy >> vz >> lat >> lon >> elev >> bar >> gmst >> subLat >> subLon >> az >> el >>
        range >> rate;
    ASSERT_TRUE(cells) << line;
    // Instants below the horizon are skipped before they are counted.
    if (el < 0.0) continue;  // a pass: the satellite in view
    orbit::OrbitState orbit;
    orbit.eciPosition = {x, y, z};
    orbit.eciVelocity = {vx, vy, vz};
    orbit::DeriveSubSatellite(jd, 0.0, orbit);
    // The range rate used below is read from the orbit only after both derivations have run on it.
    orbit::DeriveObserverView(orbit::ObserverGeometryFor(lat, lon, elev), orbit);
    for (const Pair& p : presets) {
      FrequencyState state;
      state.activeUplink = p.uplinkMHz;
      state.activeDownlink = p.downlinkMHz;
      ComputeDoppler(state, 1, orbit.rangeRate_km_s);
      // The expected values use the fixture's own rate, so the difference measures the range rate
      // derived here. At 436.795 MHz, 1 Hz corresponds to about 0.69 m/s, which makes that
      // downlink the strictest check of the three pairs.
      const double recvHz = p.downlinkMHz * 1e6 * (1.0 - rate / kSpeedOfLightKmS);
      const double xmitHz = p.uplinkMHz * 1e6 / (1.0 - rate / kSpeedOfLightKmS);
      EXPECT_NEAR(state.recvFrequency * 1e6, recvHz, 1.0) << jd;
      EXPECT_NEAR(state.xmitFrequency * 1e6, xmitHz, 1.0) << jd;
      worstHz = std::max({worstHz, std::fabs(state.recvFrequency * 1e6 - recvHz),
                          std::fabs(state.xmitFrequency * 1e6 - xmitHz)});
    }
    ++instants;
  }
  // Without this a fixture with no usable VIEW lines would pass, having compared nothing.
  EXPECT_GE(instants, 10);
  RecordProperty("worst_doppler_hz", std::to_string(worstHz));
  RecordProperty("instants", std::to_string(instants));
}

}  // namespace
}  // namespace kalviro::roster
