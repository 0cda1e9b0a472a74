// The fast fixed-point text against printf, which it must match byte for byte,
// and the UTC text writer that keeps the last day's date against fresh texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "orbit/script_arguments.h"

namespace kalviro::orbit {
namespace {

std::string Printf(double value, int decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

TEST(FixedText, CasesThatRoundOnAHairOrCarry) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.0009765625, 9, "0.000976562"},      // an exact half: to even, as printf
      {2.5, 0, "2"},                         // exact halves go to the even digit
      {3.5, 0, "4"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {9.9999999996, 9, "10.000000000"},     // the fraction carries into the whole part
      {-0.0000000001, 9, "0.000000000"},     // never "-0.000000000"
      {-0.0, 3, "0.000"},
      {-1.5e-10, 9, "0.000000000"},
      {-2.0000000006, 9, "-2.000000001"},
      {2458139.500011574, 9, "2458139.500011574"},
      {1e300, 2, nullptr},                   // beyond the fast range: printf itself
      {-1e17, 1, nullptr},
      {NAN, 9, nullptr},
      {INFINITY, 9, nullptr},
  };
  for (const auto& c : cases) {
    const std::string expected = c.text ? c.text : Printf(c.value, c.decimals);
    EXPECT_EQ(FixedText(c.value, c.decimals), expected) << c.value;
    EXPECT_EQ(FixedText(c.value, c.decimals), Printf(c.value, c.decimals)) << c.value;
  }
}

TEST(FixedText, MatchesPrintfOnMillionsOfValues) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 16);
  std::uniform_int_distribution<int> decimals(0, 9);
  std::uniform_int_distribution<std::uint64_t> bits;
  int mismatches = 0;
  constexpr int kValues = 1'000'000;
  for (int i = 0; i < kValues && mismatches < 10; ++i) {
    double value;
    switch (i % 4) {
      case 0: value = unit(random) * std::pow(10.0, exponent(random)); break;
      // Values with few binary digits: the exact halves and near-halves.
      case 1: value = static_cast<double>(static_cast<std::int64_t>(bits(random) % 4000000000ULL) - 2000000000LL) /
                      std::ldexp(1.0, static_cast<int>(bits(random) % 40)); break;
      // Decimal values as the rows hold them, and their neighbours.
      case 2: value = std::nextafter(std::round(unit(random) * 1e13) / 1e9, bits(random) % 2 ? 1e300 : -1e300); break;
      default: {
        const std::uint64_t raw = bits(random);
        std::memcpy(&value, &raw, sizeof value);  // any bit pattern
      }
    }
    const int d = decimals(random);
    if (FixedText(value, d) != Printf(value, d)) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << value << " with " << d << " decimals: " << FixedText(value, d) << " vs "
                    << Printf(value, d);
    }
  }
  EXPECT_EQ(mismatches, 0);
}


// One writer across days, months, years and back again must write each date
// as a fresh text does: the date kept from the last row is only a shortcut.
TEST(UtcTextWriter, KeptDateFollowsEveryChangeOfDay) {
  Instant start;
  ASSERT_TRUE(ParseStart("2016-12-31 23:59:58", start));
  struct Step {
    double seconds;  // from start
    int decimals;
  };
  std::vector<Step> steps;
  for (double s = 0.0; s < 5.0; s += 0.25) steps.push_back({s, 3});             // into 2017
  steps.push_back({-86400.0 * 366.0, 0});                                        // a leap year back
  steps.push_back({86400.0 * 59.0 + 2.0, 9});                                    // 2017-03-01
  steps.push_back({86400.0 * 59.0 + 2.0 - 0.0000000004, 9});                     // rounds into the same day
  steps.push_back({1.9999999, 0});                                               // rounds up to the next day
  steps.push_back({-1e10, 2});                                                   // 1700s
  steps.push_back({0.0, 1});
  UtcTextWriter writer;
  for (const Step& step : steps) {
    const Instant instant{start.dayJulianDate, start.seconds + step.seconds};
    char buffer[kUtcTextMaxChars];
    const std::string written(buffer, writer.Write(buffer, instant, step.decimals));
    EXPECT_EQ(written, UtcText(instant, step.decimals)) << step.seconds;
  }
  char buffer[kUtcTextMaxChars];
  EXPECT_EQ(std::string(buffer, writer.Write(buffer, {start.dayJulianDate, start.seconds + 2.0}, 3)),
            "2017-01-01 00:00:00.000");
  EXPECT_EQ(std::string(buffer, writer.Write(buffer, {start.dayJulianDate, start.seconds + 1.9994}, 3)),
            "2016-12-31 23:59:59.999");
  EXPECT_EQ(std::string(buffer, writer.Write(buffer, {start.dayJulianDate, start.seconds + 1.9996}, 3)),
            "2017-01-01 00:00:00.000");
}

}  // namespace
}  // namespace kalviro::orbit
