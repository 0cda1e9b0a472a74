/*
 * Checks how numbers become text and how text becomes numbers again. Pictures of # signs give
 * columns of fixed width, the general form gives a number without padding, and the reader takes
 * the number at the start of a text and tells how many characters it used. The last test joins the
 * two directions, because a saved number must survive writing and reading.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

namespace kalviro::shell {
namespace {

TEST(NumberText, Pictures) {
  struct Case {
    const char* picture;
    double value;
    const char* expected;
  };
  // A number too wide for its picture is printed in full behind a percent sign, so 123456 in five
  // places gives %123456. Characters other than the picture signs are copied as they stand.
  const Case cases[] = {
      {"###.#####,", 0.0, "  0.00000,"},
      {"####.#####,", -138.33, "-138.33000,"},
      {"#####", 10002, "10002"},
      {"#####", 123456, "%123456"},
      {"###.####°", 12.34567, " 12.3457°"},
      {"#.##", 1.5, "1.50"},
      {"#.##", -0.5, "-.50"},               // no room for the whole 0
      {"##.##", -0.5, "-0.50"},
      {"##.##", 123.456, "%123.46"},
      {"[###.##]", -8, "[ -8.00]"},
      {"[#]", 1, "[1]"},
      {"#### day(s)", 2, "   2 day(s)"},
      {".##", 0.5, ".50"},
      {"###", -0.4, "  0"},                 // rounds to zero: no minus sign
      {"#", 2.5, "3"},
      {"######.##", 1234.567, "  1234.57"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::FormatPicture(c.picture, c.value), c.expected) << c.picture << " " << c.value;
  // Several values fill the fields in turn. When they run out, the text stops before the first
  // field without a value, which is why " 5 = " ends there.
  EXPECT_EQ(common::FormatPicture("##:##", {1, 2}), " 1: 2");
  EXPECT_EQ(common::FormatPicture("## = ##", {5}), " 5 = ");
}

TEST(NumberText, GeneralNumberText) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {9415, "9415"},
      {-105.5, "-105.5"},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {0, "0"},
      {2449505.666666667, "2449505.666666667"},
      {2449505.5, "2449505.5"},
      {1.5e-05, "1.5D-05"},
      {0.001, ".001"},
      {1e20, "1D+20"},
      {123456789012345.0, "123456789012345"},
      {-0.0001234, "-1.234D-04"},
      {40.25, "40.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::GeneralNumberText(c.value), c.expected) << c.value;
  EXPECT_EQ(common::PlainNumber(5), " 5 ");
  EXPECT_EQ(common::PlainNumber(-5), "-5 ");
}

TEST(NumberText, LeadingNumber) {
  struct Case {
    const char* text;
    double value;
    std::size_t length;
  };
  // Leading blanks count towards the length, so "  12.5abc" uses 6. An exponent without digits is
  // not taken: "1e" uses 1.
  const Case cases[] = {
      {"  12.5abc", 12.5, 6}, {"-.5", -0.5, 3},     {"1e3", 1000, 3},  {"1D-2x", 0.01, 4},
      {"1e", 1, 1},           {"abc", 0, 0},        {"", 0, 0},        {"+7", 7, 2},
      {"13:45", 13, 2},       {"-", 0, 0},          {"1e999", 0, 5},   {" .", 0, 0},
  };
  for (const auto& c : cases) {
    // The start value 99 exposes a call that leaves the length unset when there is no number.
    std::size_t used = 99;
    EXPECT_DOUBLE_EQ(common::LeadingNumber(c.text, &used), c.value) << c.text;
    EXPECT_EQ(used, c.length) << c.text;
  }
}

// Whatever the settings file writes must read back as the same number.
TEST(NumberText, GeneralTextReadsBack) {
  const double values[] = {2451545.123456789, -0.000012345, 1e-300, 6378.135, 1.0 / 3.0, -105.5, 86399.999};
  // The allowed difference scales with the value, so 1e-300 is tested as strictly as 6378.135.
  for (double v : values) EXPECT_NEAR(common::LeadingNumber(common::GeneralNumberText(v)), v, std::abs(v) * 1e-15) << v;
}

}  // namespace
}  // namespace kalviro::shell
