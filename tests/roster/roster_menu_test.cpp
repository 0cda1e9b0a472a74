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

const shell::ElementSetText& kIss = testing::kIssText;
const shell::ElementSetText& kHst = testing::kHstText;

void Load(const shell::ElementSetText& text, elements::ElementSet& set) {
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
    shell::Program& p = t.program;
    p.elementTexts[0] = kIss;
    if (c.loadHst) Load(kHst, p.elementSet);
    p.propagator.initialised = true;
    for (const std::string& key : {c.menuKey, keys::kEnter, keys::kEnter}) t.platform.PushKey(key);
    RosterMenu(p);
    elements::ElementSet expected = p.elementSet;
    Load(kIss, expected);
    EXPECT_EQ(p.elementSet.noradNumber, 25544);
    EXPECT_DOUBLE_EQ(p.elementSet.epochJulianDate, expected.epochJulianDate);
    EXPECT_DOUBLE_EQ(p.elementSet.meanMotion, 15.54190080);
    EXPECT_EQ(p.elementSet.line2Text, kIss.line2);
    EXPECT_TRUE(p.elementSet == expected);
    EXPECT_FALSE(p.propagator.initialised);
  }
}

TEST(RosterList, TheSetInForceAlreadyIsKeptWithItsModel) {
  testing::TestProgram t;
  shell::Program& p = t.program;
  p.elementTexts[0] = kIss;
  Load(kIss, p.elementSet);
  p.propagator.initialised = true;
  for (const std::string& key : {keys::kF1, keys::kEnter, keys::kEnter}) t.platform.PushKey(key);
  RosterMenu(p);
  EXPECT_EQ(p.elementSet.noradNumber, 25544);
  EXPECT_TRUE(p.propagator.initialised);
}

}  // namespace
}  // namespace kalviro::roster
