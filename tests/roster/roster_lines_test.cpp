/*
 * Checks the text form of a roster: one slot written as a line, a whole configuration text written
 * from a roster and its element texts, and that text read back. The two sample builders give a
 * matching pair in which roster slot s goes with text slot s + 1, because text slot 0 belongs to
 * the current satellite. The reading tests start from text the writer produced, so they prove that
 * both directions agree, and they also require a failed read to change nothing.
 */
#include "roster/roster_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalviro::roster {
namespace {

ElementTexts SampleTexts() {
  ElementTexts t{};
  t[0] = {"ISS (ZARYA)    ", "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
          "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"};
  t[7] = {"HST            ", "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991",
          "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135"};
  t[8] = {"22825          ", FixedText("0 22825", 69), std::string(69, ' ')};
  return t;
}

Roster SampleRoster() {
  Roster r{};
  // The defaults fill slots 1 to 5, so the two slots added next make seven in a row.
  SetDefaultRoster(r);
  SlotAt(r, 6) = {20580, "HST  ", -26.41802, -109.7302, 10110};
  SlotAt(r, 7) = {22825, "     ", 0.0, 0.0, 10114};
  return r;
}

TEST(RosterSlotLine, TheFileLayout) {
  EXPECT_EQ(RosterSlotLine({21639, "TDRW ", 0.0, -174.14, 10010}), "21639,\"TDRW \",  0.00000,-174.14000,10010");
  EXPECT_EQ(RosterSlotLine({7530, "AO7", -5.5, 3.25, 114}), "7530,\"AO7  \", -5.50000,   3.25000,  114");
}

TEST(ConfigurationFile, SavedClearedAndReadBackGivesTheSameSlotsByteForByte) {
  const Roster roster = SampleRoster();
  const ElementTexts texts = SampleTexts();
  const std::string saved = ConfigurationFileText(roster, texts);
  EXPECT_EQ(saved.substr(0, 3), "7\r\n");
  // 1 count line, 7 slot lines, 3 lines for each of text slots 0..8.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1 + 7 + 27);

  Roster cleared{};
  ElementTexts other{};
  other[0] = {"OTHER          ", FixedText("1 00005U", 69), FixedText("2 00005", 69)};
  ASSERT_TRUE(ReadConfigurationFile(saved, cleared, other));
  for (int s = 1; s <= 7; ++s) EXPECT_EQ(SlotAt(cleared, s), SlotAt(roster, s)) << s;
  // The current satellite stays; the roster's texts come back.
  EXPECT_EQ(other[0].name, "OTHER          ");
  EXPECT_EQ(other[7].line1, texts[7].line1);
  // Text slot 0 is saved too, so it must match again before the two texts can be equal.
  other[0] = texts[0];
  EXPECT_EQ(ConfigurationFileText(cleared, other), saved);
}

TEST(ConfigurationFile, TruncatedOrGarbageLeavesTheRosterAsItWas) {
  const std::string saved = ConfigurationFileText(SampleRoster(), SampleTexts());
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"count only", "7\r\n"},
      {"cut in a slot line", saved.substr(0, 60)},
      {"cut in the texts", saved.substr(0, saved.size() - 80)},
      {"count too high", "33\r\n" + saved.substr(3)},
      {"negative count", "-1\r\n"},
      {"not a number", "seven\r\n" + saved.substr(3)},
      {"binary", std::string("\x00\xff\x01\x02\"", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster r = SampleRoster();
    ElementTexts t = SampleTexts();
    // Marks a slot with a value the saved text lacks, so a read that stores slots before it fails
    // would show.
    SlotAt(r, 3).abbreviation = "KEEP ";
    EXPECT_FALSE(ReadConfigurationFile(c.text, r, t));
    EXPECT_EQ(SlotAt(r, 3).abbreviation, "KEEP ");
    EXPECT_EQ(t[7].name, "HST            ");
  }
}

TEST(ConfigurationFile, ReadingASmallerRosterClearsTheSlotsAboveIt) {
  Roster small{};
  SetDefaultRoster(small);
  const std::string text = ConfigurationFileText(small, SampleTexts());
  Roster r = SampleRoster();
  ElementTexts t = SampleTexts();
  ASSERT_TRUE(ReadConfigurationFile(text, r, t));
  EXPECT_EQ(RosterCount(r), 5);
  // Slots 6 and 7 were filled before the read.
  EXPECT_EQ(SlotAt(r, 6).noradNumber, 0);
}

}  // namespace
}  // namespace kalviro::roster
