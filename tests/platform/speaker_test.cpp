#include "platform/speaker.h"

#include <gtest/gtest.h>

#include "platform/frontend.h"

namespace kalviro::platform {
namespace {

// Equal-temperament frequencies (A4 = 440 Hz), from the standard table of
// note frequencies, to 4 decimals.
constexpr double kC0 = 16.3516, kB3 = 246.9417, kC4 = 261.6256, kD4 = 293.6648, kG4 = 391.9954,
                 kA4 = 440.0, kASharp4 = 466.1638, kC5 = 523.2511, kA5 = 880.0, kB6 = 1975.5332,
                 kA3 = 220.0, kCSharp4 = 277.1826;
// The table frequencies are rounded to four decimals, so an exact comparison would fail. A
// hundredth of a hertz is still far less than the distance between neighbouring notes.
constexpr double kHundredthHz = 0.01;
constexpr double kOneMicrosecond = 1e-6;
constexpr double kNormal = 7.0 / 8.0;

struct Expected {
  double hz;  // 0: a rest
  double seconds;
  double sounding;
};

void ExpectNotes(const std::string& macro, const std::vector<Expected>& expected) {
  const Tune tune = ParseMusic(macro);
  // The fatal check ends the helper when the counts differ, so the loop never indexes past the
  // parsed notes.
  ASSERT_EQ(tune.notes.size(), expected.size()) << macro;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(tune.notes[i].frequencyHz, expected[i].hz, kHundredthHz) << macro << " note " << i;
    EXPECT_NEAR(tune.notes[i].durationSeconds, expected[i].seconds, kOneMicrosecond) << macro << " note " << i;
    EXPECT_NEAR(tune.notes[i].soundingSeconds, expected[i].sounding, kOneMicrosecond) << macro << " note " << i;
  }
}

TEST(MusicMacro, TheAlarmTunes) {
  // Tempo 120: a quarter note is half a second.
  const double q = 0.5, q6 = 1.0 / 3.0, q8 = 0.25, q16 = 0.125;
  ExpectNotes("L4 DN0D", {{kD4, q, q * kNormal}, {0, q, 0}, {kD4, q, q * kNormal}});
  ExpectNotes("L16 DN0DN0D", {{kD4, q16, q16 * kNormal}, {0, q16, 0}, {kD4, q16, q16 * kNormal},
                               {0, q16, 0}, {kD4, q16, q16 * kNormal}});
  std::vector<Expected> gc;
  // A whole note lasts 2 seconds at this tempo, so a sixth note lasts 2 / 6 = 1/3 of a second.
  for (int i = 0; i < 3; ++i) {
    gc.push_back({kG4, q6, q6 * kNormal});
    gc.push_back({kC4, q6, q6 * kNormal});
  }
  ExpectNotes("L6 GCGCGC", gc);
  ExpectNotes("MBL8 GN0GN0G", {{kG4, q8, q8 * kNormal}, {0, q8, 0}, {kG4, q8, q8 * kNormal},
                                {0, q8, 0}, {kG4, q8, q8 * kNormal}});
  EXPECT_NEAR(ParseMusic("L6 GCGCGCGC").TotalSeconds(), 8.0 / 3.0, kOneMicrosecond);
  // Five notes and four N0 rests take a quarter of a second each, 2.25 in all; a rest counts
  // towards the total although it makes no sound.
  EXPECT_NEAR(ParseMusic("L8 GN0GN0GN0GN0G").TotalSeconds(), 9 * 0.25, kOneMicrosecond);
  EXPECT_TRUE(ParseMusic("MB L4 D").background);
  EXPECT_FALSE(ParseMusic("L4 D").background);
  // The later of MB and MF decides.
  EXPECT_FALSE(ParseMusic("MBMF D").background);
}

TEST(MusicMacro, NotesOctavesLengthsAndTempo) {
  struct Case {
    const char* macro;
    double hz;
    double seconds;
  };
  // A whole note lasts 240 / tempo seconds, and a length divides that: T60 with the default length
  // 4 gives 4 / 4 = 1 second. Each dot multiplies by 1.5, so two dots turn 0.5 into 1.125. N
  // counts semitones from 1 at the lowest C: N58 is 57 steps up, four octaves and nine semitones,
  // which is A in octave 4. Values out of range leave the current setting alone, even when they
  // have too many digits for an int.
  const Case cases[] = {
      {"A", kA4, 0.5},            {"C", kC4, 0.5},           {"A#", kASharp4, 0.5},
      {"A+", kASharp4, 0.5},      {"B-", kASharp4, 0.5},     {"C-", kB3, 0.5},       // flat of C: B below
      {"C#", kCSharp4, 0.5},      {"O5C", kC5, 0.5},         {"O0C", kC0, 0.5},
      {"O6B", kB6, 0.5},          {"O7A", kA4, 0.5},         // octave out of range: ignored
      {">A", kA5, 0.5},           {"<A", kA3, 0.5},          {"O6>A", 1760.0, 0.5},  // stops at 6
      {"O0<C", kC0, 0.5},         {"A8", kA4, 0.25},         {"A1", kA4, 2.0},
      {"A64", kA4, 2.0 / 64},     {"A65", kA4, 0.5},         // length out of range: the current one
      {"L2A", kA4, 1.0},          {"L0A", kA4, 0.5},         {"L99A", kA4, 0.5},
      {"T60A", kA4, 1.0},         {"T255L1A", kA4, 240.0 / 255}, {"T31A", kA4, 0.5},
      {"T256A", kA4, 0.5},        {"A.", kA4, 0.75},         {"A..", kA4, 1.125},
      {"A4.", kA4, 0.75},         {"a", kA4, 0.5},           {"o5 c", kC5, 0.5},
      {"N58", kA4, 0.5},          {"N49", kC4, 0.5},         {"N1", kC0, 0.5},
      {"N84", kB6, 0.5},          {"L8N58.", kA4, 0.375},    {"T99999999999A", kA4, 0.5},
  };
  for (const auto& c : cases) ExpectNotes(c.macro, {{c.hz, c.seconds, c.seconds * kNormal}});
}

TEST(MusicMacro, PausesArticulationAndGarbage) {
  ExpectNotes("P4", {{0, 0.5, 0}});
  ExpectNotes("P8.", {{0, 0.375, 0}});
  ExpectNotes("L2P", {{0, 1.0, 0}});  // no length: the current one
  ExpectNotes("R16", {{0, 0.125, 0}});
  ExpectNotes("N0", {{0, 0.5, 0}});
  ExpectNotes("MLA", {{kA4, 0.5, 0.5}});
  ExpectNotes("MSA", {{kA4, 0.5, 0.375}});
  ExpectNotes("MSMNA", {{kA4, 0.5, 0.4375}});
  ExpectNotes("N85A", {{kA4, 0.5, 0.4375}});  // note number out of range: skipped
  ExpectNotes("", {});
  ExpectNotes("  ;;XYZ$%", {});
  ExpectNotes("MQA", {{kA4, 0.5, 0.4375}});  // unknown mode letter: nothing but the note
  ExpectNotes("O", {});
  // Dots with no note before them add nothing, however long the run.
  EXPECT_TRUE(ParseMusic(std::string(100000, '.')).notes.empty());
}

// Reporting RecordsTunes is what makes the speaker keep its own list while this frontend is
// attached. Tunes are stored as copies, so the test can examine them after the calls return.
class RecordingFrontend : public Frontend {
 public:
  void Pump(Platform&, int) override {}
  void PlayTune(const Tune& tune) override { tunes.push_back(tune); }
  bool Has(Feature feature) const override { return feature == Feature::RecordsTunes; }
  std::vector<Tune> tunes;
};

TEST(Speaker, RecordsEveryTuneAndHandsItToTheFrontend) {
  Speaker speaker;
  speaker.Play("L4 D", 100.0, false);  // nothing attached: recorded only
  RecordingFrontend frontend;
  speaker.Attach(&frontend);
  speaker.Play("L16 DN0DN0D", 200.5, false);
  speaker.Play("L4 DN0D", 300.0, true);  // the caller asks for the background
  speaker.Beep(400.0);
  // The speaker has one tune more than the frontend, the one played before Attach. Played()[1] is
  // therefore the same tune as frontend.tunes[0].
  ASSERT_EQ(speaker.Played().size(), 4u);
  EXPECT_EQ(speaker.Played()[1].macro, "L16 DN0DN0D");
  EXPECT_DOUBLE_EQ(speaker.Played()[1].atLocalSeconds, 200.5);
  EXPECT_DOUBLE_EQ(speaker.Played()[3].atLocalSeconds, 400.0);
  ASSERT_EQ(frontend.tunes.size(), 3u);
  EXPECT_FALSE(frontend.tunes[0].background);
  EXPECT_EQ(frontend.tunes[0].notes.size(), 5u);
  // The macro has no MB, so this flag comes from the argument of Play alone.
  EXPECT_TRUE(frontend.tunes[1].background);
  EXPECT_TRUE(frontend.tunes[2].background);
  EXPECT_NEAR(frontend.tunes[2].notes.at(0).frequencyHz, kC5, kHundredthHz);
}


// A frontend that only sounds tunes, as the window and the terminal do.
class SoundingFrontend final : public Frontend {
 public:
  void Pump(Platform&, int) override {}
  void PlayTune(const Tune&) override { ++sounded; }
  // Has is left to the base class, which must not report RecordsTunes for the test below to hold.
  int sounded = 0;
};

TEST(Speaker, OnlyARecordingFrontendKeepsTunesAndOnlyTheLastOnes) {
  SoundingFrontend sounding;
  Speaker live;
  live.Attach(&sounding);
  for (int i = 0; i < 5000; ++i) live.Play("MBL16O5C", i, true);
  EXPECT_EQ(sounding.sounded, 5000);
  EXPECT_TRUE(live.Played().empty());  // a live display that beeps for days keeps nothing

  RecordingFrontend recording;
  Speaker headless;
  headless.Attach(&recording);
  const std::size_t extra = 7;
  // Each tune's time is its index, which shows which ones survive. With seven too many, tunes 0 to
  // 6 are dropped from the front and the oldest one left has time 7.
  for (std::size_t i = 0; i < Speaker::kMaxPlayedTunes + extra; ++i) headless.Play("MBC", static_cast<double>(i), true);
  ASSERT_EQ(headless.Played().size(), Speaker::kMaxPlayedTunes);
  EXPECT_DOUBLE_EQ(headless.Played().front().atLocalSeconds, static_cast<double>(extra));
  EXPECT_DOUBLE_EQ(headless.Played().back().atLocalSeconds, static_cast<double>(Speaker::kMaxPlayedTunes + extra - 1));
}

}  // namespace
}  // namespace kalviro::platform
