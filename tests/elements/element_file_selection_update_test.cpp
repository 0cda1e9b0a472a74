#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "elements/automatic_update.h"
#include "elements/selection_fixtures.h"
#include "support/test_program.h"

namespace kalviro::elements {
namespace {

using kalviro::testing::kHst1;
using kalviro::testing::kHst2;
using kalviro::testing::kIss1;
using kalviro::testing::kIss2;

// A line 1 with another epoch (columns 19-32); the checksum is not looked at.
std::string WithEpoch(const std::string& line1, const std::string& epoch) {
  std::string line = line1;
  line.replace(18, 14, epoch);
  return line;
}

common::ElementSetText Slot(const std::string& name, const std::string& line1, const std::string& line2) {
  common::ElementSetText slot;
  slot.name = name;
  slot.name.resize(15, ' ');
  slot.line1 = line1;
  slot.line2 = line2;
  return slot;
}

TEST(AutomaticUpdate, SlotLabels) {
  EXPECT_EQ(SlotLabel(0), "P");
  EXPECT_EQ(SlotLabel(1), "S");
  EXPECT_EQ(SlotLabel(2), "1");
  EXPECT_EQ(SlotLabel(33), "32");
}

TEST(AutomaticUpdate, EpochComparison) {
  struct Case {
    const char* stored;  // columns 19-32 of the stored line 1
    const char* fresh;
    bool updated;
    bool markedNew;
  } cases[] = {
      {"18020.89808844", "18021.00000000", true, false},   // later day
      {"18020.89808844", "18020.89808845", true, false},   // a moment later
      {"18020.89808844", "18020.89808844", false, false},  // the same set
      {"18020.89808844", "18019.50000000", false, false},  // older
      {"18020.89808844", "17365.00000000", false, false},  // older year
      {"99365.00000000", "00001.00000000", true, false},   // 1999 before 2000
      {"49001.00000000", "50001.00000000", false, false},  // 2049 after 1950
      {"  020.89808844", "18001.00000000", true, true},    // never filled from a file
      {"  000.00000000", "  001.00000000", true, true},    // 1950 before 2000
  };
  for (const auto& c : cases) {
    std::array<common::ElementSetText, 1> slots{Slot("ISS (ZARYA)", WithEpoch(kIss1, c.stored), kIss2)};
    std::vector<std::string> report;
    const std::string fresh = WithEpoch(kIss1, c.fresh);
    const int updated = UpdateSlotsFromSet(slots, "ISS (NEW NAME)", fresh, kIss2,
                                           [&](const std::string& line) { report.push_back(line); });
    EXPECT_EQ(updated, c.updated ? 1 : 0) << c.stored << " / " << c.fresh;
    EXPECT_EQ(slots[0].line1, c.updated ? fresh : WithEpoch(kIss1, c.stored)) << c.stored << " / " << c.fresh;
    ASSERT_EQ(report.size(), c.updated ? 1u : 0u);
    if (c.updated) {
      EXPECT_EQ(report[0].size() >= 6 && report[0].substr(report[0].size() - 6) == " (new)", c.markedNew) << report[0];
    }
  }
}

TEST(AutomaticUpdate, ReportLineAndStoredTexts) {
  std::array<common::ElementSetText, 4> slots{
      Slot("ISS (ZARYA)", kIss1, kIss2), Slot("HST", kHst1, kHst2), common::ElementSetText{}, Slot("ISS", kIss1, kIss2)};
  std::vector<std::string> report;
  const std::string fresh = WithEpoch(kIss1, "18021.50000000");
  const int updated = UpdateSlotsFromSet(slots, "ISS (ZARYA) newest elements \x81", fresh, kIss2,
                                         [&](const std::string& line) { report.push_back(line); });
  EXPECT_EQ(updated, 2);
  ASSERT_EQ(report.size(), 2u);
  // The label, "Norad#" from column 15, the number with its blanks, the slot's
  // old 15-character name, and the new epoch.
  EXPECT_EQ(report[0], "Satellite P:  Norad# 25544 ISS (ZARYA)     @ 18021.50000000");
  EXPECT_EQ(report[1], "Satellite 2:  Norad# 25544 ISS             @ 18021.50000000");
  // The new name is cleaned and cut to the slot's 15 characters.
  EXPECT_EQ(slots[0].name, "ISS (ZARYA) new");
  EXPECT_EQ(slots[3].name, "ISS (ZARYA) new");
  EXPECT_EQ(slots[0].line1, fresh);
  EXPECT_EQ(slots[1].line1, kHst1);  // another satellite
  EXPECT_EQ(slots[2].line1, std::string(69, ' '));
}

TEST(AutomaticUpdate, StrayLinesNeverFillEmptySlots) {
  // An empty slot has no catalogue number; nor has a line that is no line 1.
  std::array<common::ElementSetText, 2> slots{Slot("ISS (ZARYA)", kIss1, kIss2), common::ElementSetText{}};
  const int updated = UpdateSlotsFromSet(slots, "JUNK", "some text that is no line 1", "more text", nullptr);
  EXPECT_EQ(updated, 0);
  EXPECT_EQ(slots[1].line1, std::string(69, ' '));
  EXPECT_EQ(slots[1].name, std::string(15, ' '));
}

TEST(AutomaticUpdate, ReadsTheWholeFileLoosely) {
  kalviro::testing::TestProgram t;
  const std::string newIss = WithEpoch(kIss1, "18022.25000000");
  const std::string newHst = WithEpoch(kHst1, "18021.00000000");
  // Blank and heading lines are skipped; the pair after a name is taken
  // without any test; a set cut short at the end is ignored.
  kalviro::testing::WriteTextFile(t.directory.File("NEW.TXT"),
                                  "-- heading\r\n \r\n\r\nISS\r\n" + newIss + "\r\n" + kIss2 + "\r\nHST\r\n" + newHst +
                                      "\r\nshort line 2\r\nTIANGONG\r\n1 37820U\r\n");
  std::array<common::ElementSetText, 3> slots{Slot("ISS (ZARYA)", kIss1, kIss2), Slot("HST", kHst1, kHst2),
                                             Slot("HST again", WithEpoch(kHst1, "18025.00000000"), kHst2)};
  const auto file = t.platform.files.OpenForReading("NEW.TXT");
  ASSERT_NE(file, nullptr);
  std::vector<std::string> report;
  EXPECT_EQ(UpdateSlotsFromFile(*file, slots, [&](const std::string& line) { report.push_back(line); }), 2);
  EXPECT_EQ(slots[0].line1, newIss);
  EXPECT_EQ(slots[1].line1, newHst);
  EXPECT_EQ(slots[1].line2, "short line 2" + std::string(57, ' '));
  EXPECT_EQ(slots[2].line1, WithEpoch(kHst1, "18025.00000000"));  // newer than the file's
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[1], "Satellite S:  Norad# 20580 HST             @ 18021.00000000");
}

}  // namespace
}  // namespace kalviro::elements
