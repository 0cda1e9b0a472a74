/*
 * Checks Upper and TrimRight on ordinary, empty and edge inputs: trimming takes blanks from the
 * end only, so a leading blank and a tab after the text stay.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace kalviro {
namespace {

TEST(Text, UpperAndTrimRight) {
  EXPECT_EQ(Upper("sts-1 Zarya"), "STS-1 ZARYA");
  EXPECT_EQ(Upper(""), "");
  EXPECT_EQ(Upper("M\x81nchen"), "M\x81NCHEN");  // bytes above 127 stay as they are
  struct Case {
    const char* text;
    const char* trimmed;
  };
  for (const Case& c : {Case{"ISS (ZARYA)    ", "ISS (ZARYA)"}, Case{"   ", ""}, Case{"", ""}, Case{" A ", " A"},
                        Case{"A\t ", "A\t"}})
    EXPECT_EQ(TrimRight(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace kalviro
