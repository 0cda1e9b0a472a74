#include "shell/roster_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/two_line_parser.h"
#include "platform/keys.h"
#include "support/bundled_sets.h"
#include "support/test_program.h"

namespace kalviro::roster {
namespace {

namespace keys = platform::keys;

const common::ElementSetText& kIss = testing::kIssText;
const common::ElementSetText& kHst = testing::kHstText;

void Load(const common::ElementSetText& text, elements::ElementSet& set) {
  ASSERT_FALSE(elements::ParseLine1(text.line1, set));
  ASSERT_FALSE(elements::ParseLine2(text.line2, set));
  set.line1Text = text.line1;
  set.line2Text = text.line2;
}

// The list (F1 before editing, F5 before the choice of TARGET) leaves the set
// of text slot 0 in force, whatever the current set held before it, and the
// model starts afresh on a set that changed.
TEST(RosterList, TextSlotZeroIsInForceAfterTheList) {
  struct Case {
    const char* what;
    std::string menuKey;
    bool loadHst;  // else nothing loaded yet (a mission restored from the settings)
  };
  for (const Case& c : {Case{"edit list, other set", keys::kF1, true}, Case{"edit list, none yet", keys::kF1, false},
                        Case{"target list, other set", keys::kF5, true}}) {
    SCOPED_TRACE(c.what);
    testing::TestProgram t;
    core::Program& p = t.program;
    p.elementTexts[0] = kIss;
    if (c.loadHst) Load(kHst, p.satellite.elementSet);
    p.satellite.propagator.initialised = true;
    for (const std::string& key : {c.menuKey, keys::kEnter, keys::kEnter}) t.platform.PushKey(key);
    shell::RosterMenu(p);
    elements::ElementSet expected = p.satellite.elementSet;
    Load(kIss, expected);
    EXPECT_EQ(p.satellite.elementSet.noradNumber, 25544);
    EXPECT_DOUBLE_EQ(p.satellite.elementSet.epochJulianDate, expected.epochJulianDate);
    EXPECT_DOUBLE_EQ(p.satellite.elementSet.meanMotion, 15.54190080);
    EXPECT_EQ(p.satellite.elementSet.line2Text, kIss.line2);
    EXPECT_TRUE(p.satellite.elementSet == expected);
    EXPECT_FALSE(p.satellite.propagator.initialised);
  }
}

TEST(RosterList, TheSetInForceAlreadyIsKeptWithItsModel) {
  testing::TestProgram t;
  core::Program& p = t.program;
  p.elementTexts[0] = kIss;
  Load(kIss, p.satellite.elementSet);
  p.satellite.propagator.initialised = true;
  for (const std::string& key : {keys::kF1, keys::kEnter, keys::kEnter}) t.platform.PushKey(key);
  shell::RosterMenu(p);
  EXPECT_EQ(p.satellite.elementSet.noradNumber, 25544);
  EXPECT_TRUE(p.satellite.propagator.initialised);
}

// F4 makes the chosen roster slot's set the current satellite: that slot's
// and no neighbour's, and nothing for a free slot, a placeholder, the
// current satellite's own slot or a number outside the roster.
TEST(RosterPrimary, F4LoadsTheSetOfTheSlotChosen) {
  const common::ElementSetText kAo85{"AO-85          ",
                                    "1 40967U 15058D   18018.22539907  .00000223  00000-0  43141-4 0 02122",
                                    "2 40967 064.7773 286.4599 0190770 001.5645 358.6014 14.75622874031524"};
  const common::ElementSetText kNoaa19{"NOAA 19        ",
                                      "1 33591U 09005A   18020.91958580  .00000107  00000-0  83477-4 0  9992",
                                      "2 33591  99.1238 356.1693 0014450  24.0615 336.1228 14.12247534461122"};
  const common::ElementSetText kPlaceholder{"43017          ", "0 43017", ""};
  struct Case {
    const char* typed;
    const common::ElementSetText* loaded;  // nullptr: the current satellite stays
  };
  const Case cases[] = {
      {"3", &kIss}, {"4", &kHst}, {"5", &kNoaa19}, {"6", nullptr},  // slot 6 is free
      {"2", nullptr},                                                 // only a placeholder
      {"7", nullptr},                                                 // the current satellite's slot
      {"33", nullptr}, {"0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::TestProgram t;
    core::Program& p = t.program;
    p.elementTexts[0] = kAo85;
    Load(kAo85, p.satellite.elementSet);
    p.satellite.elementSet.satelliteName = kAo85.name;
    const struct {
      int slot;
      long number;
      const common::ElementSetText* text;
    } slots[] = {{2, 43017, &kPlaceholder}, {3, 25544, &kIss}, {4, 20580, &kHst}, {5, 33591, &kNoaa19}, {7, 40967, &kAo85}};
    for (const auto& s : slots) {
      SlotAt(p.roster, s.slot) = {s.number, "ABCD ", 0.0, 0.0, 114};
      p.elementTexts[static_cast<std::size_t>(s.slot + 1)] = *s.text;
    }
    t.platform.PushKey(keys::kF4);
    for (const char* ch = c.typed; *ch != '\0'; ++ch) t.platform.PushKey(std::string(1, *ch));
    t.platform.PushKey(keys::kEnter);
    if (c.loaded != nullptr) t.platform.PushKey("Y");
    t.platform.PushKey(keys::kEnter);  // out of the roster menu
    shell::RosterMenu(p);
    const common::ElementSetText& expected = c.loaded != nullptr ? *c.loaded : kAo85;
    EXPECT_EQ(p.elementTexts[0].name, expected.name);
    EXPECT_EQ(p.elementTexts[0].line1, expected.line1);
    EXPECT_EQ(p.satellite.elementSet.line2Text, expected.line2);
    EXPECT_EQ(p.satellite.elementSet.satelliteName, expected.name);
    elements::ElementSet parsed;
    Load(expected, parsed);
    EXPECT_EQ(p.satellite.elementSet.noradNumber, parsed.noradNumber);
    EXPECT_DOUBLE_EQ(p.satellite.elementSet.epochJulianDate, parsed.epochJulianDate);
    EXPECT_DOUBLE_EQ(p.satellite.elementSet.meanMotion, parsed.meanMotion);
    EXPECT_EQ(shell::PrimaryCatalogueNumber(p), parsed.noradNumber);
    // The roster itself is not touched.
    EXPECT_EQ(p.elementTexts[5].line1, kHst.line1);
    EXPECT_EQ(SlotAt(p.roster, 4).noradNumber, 20580);
  }
}

}  // namespace
}  // namespace kalviro::roster
