/*
 * Decodes single element lines and checks the resulting ElementSet fields, the checksum arithmetic
 * and the limits that hint at a decayed satellite. Most cases start from one real space station
 * set; WithColumns overwrites a few columns and renews the checksum, and the parser then fills a
 * fresh ElementSet. ParseLine1 and ParseLine2 each fill their own part of the set and return true
 * when they refuse a line. They decode without judging the checksum, which LineChecksum and
 * ChecksumCorrect handle separately.
 */
#include "elements/two_line_parser.h"

#include <gtest/gtest.h>

#include <string>


namespace kalviro::elements {
namespace {

// ISS (ZARYA), as distributed with gpredict's satellite data (January 2018).
const std::string kIssLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kIssLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

// Replaces columns first..first+text.size()-1 (counting from 1) and mends the
// checksum so that only the changed field differs.
std::string WithColumns(std::string line, int first, const std::string& text, bool mendChecksum = true) {
  // As many characters go out as come in, so the line keeps its length and the later fields keep
  // their columns. The text must therefore end before column 69, which the next step overwrites.
  line.replace(static_cast<std::size_t>(first - 1), text.size(), text);
  // The old digit in column 69 does not disturb the new sum, since LineChecksum leaves out the
  // last character.
  if (mendChecksum) line[68] = static_cast<char>('0' + LineChecksum(line));
  return line;
}

TEST(LineChecksum, CountsDigitsAndMinusSigns) {
  EXPECT_EQ(LineChecksum(kIssLine1), 2);
  EXPECT_EQ(LineChecksum(kIssLine2), 4);
  EXPECT_TRUE(ChecksumCorrect(kIssLine1));
  EXPECT_TRUE(ChecksumCorrect(kIssLine2));
  // Line number, blanks, letters and one "-": 1 + 1 = 2; "+" and "." add nothing.
  std::string line = "1" + std::string(67, ' ') + "2";
  line.replace(10, 5, "AB-C+");
  line[20] = '.';
  EXPECT_EQ(LineChecksum(line), 2);
  EXPECT_TRUE(ChecksumCorrect(line));
  line[68] = 'X';  // a non-digit never matches
  EXPECT_FALSE(ChecksumCorrect(line));
  EXPECT_FALSE(ChecksumCorrect(kIssLine1.substr(0, 68)));
  // Columns 1 .. length-1: a 70-character line sums its column 69 too.
  EXPECT_EQ(LineChecksum(kIssLine1 + "X"), (2 + 2) % 10);
}

TEST(ParseLine1, DecodesEveryField) {
  ElementSet set;
  ASSERT_FALSE(ParseLine1(kIssLine1, set));
  EXPECT_EQ(set.noradNumber, 25544.0);
  EXPECT_EQ(set.noradText, "25544");
  EXPECT_EQ(set.intlDesignator, "98067A  ");
  EXPECT_EQ(set.launchYear, 1998.0);
  EXPECT_EQ(set.launchNumber, 67.0);
  EXPECT_EQ(set.launchPiece, "A  ");
  // The epoch text 18020.89808844 is split here: the first two digits give the year, the rest the
  // day with its fraction.
  EXPECT_EQ(set.epochYear, 2018.0);
  EXPECT_DOUBLE_EQ(set.epochDay, 20.89808844);
  // 20 January 2018, 0 h UT is JD 2458138.5.
  EXPECT_DOUBLE_EQ(set.epochJulianDate, 2458138.5 + 0.89808844);
  // The hours come from the day fraction alone, about 21.554 here, so a small tolerance covers the
  // arithmetic.
  EXPECT_NEAR(set.epochHours, 0.89808844 * 24.0, 1e-9);
  EXPECT_DOUBLE_EQ(set.ndot2, 0.00002078);
  EXPECT_EQ(set.nddot6, 0.0);
  EXPECT_DOUBLE_EQ(set.bstar, 0.38550e-4);
  EXPECT_EQ(set.ephemerisType, 0.0);
  EXPECT_EQ(set.elementSetNumber, 999.0);
}

TEST(ParseLine2, DecodesEveryField) {
  ElementSet set;
  ASSERT_FALSE(ParseLine2(kIssLine2, set));
  EXPECT_DOUBLE_EQ(set.inclination, 51.6424);
  EXPECT_DOUBLE_EQ(set.raAscendNode, 32.9776);
  EXPECT_DOUBLE_EQ(set.eccentricity, 0.0003646);
  EXPECT_DOUBLE_EQ(set.argPerigee, 28.7227);
  EXPECT_DOUBLE_EQ(set.meanAnomaly, 39.5332);
  EXPECT_DOUBLE_EQ(set.meanMotion, 15.54190080);
  // The line ends in "95614", but its final 4 is the checksum; the revolution number is 9561.
  EXPECT_EQ(set.revAtEpoch, 9561.0);
}

TEST(ParseLines, WrongLineNumberChangesNothing) {
  ElementSet set;
  // The values 7 and 8 are markers that no accepted line would leave in place, so they show that a
  // refused line writes nothing.
  set.noradNumber = 7;
  set.inclination = 8;
  EXPECT_TRUE(ParseLine1(kIssLine2, set));
  EXPECT_TRUE(ParseLine1("", set));
  EXPECT_TRUE(ParseLine2(WithColumns(kIssLine2, 1, "3"), set));
  EXPECT_TRUE(ParseLine2(kIssLine1, set));
  EXPECT_EQ(set.noradNumber, 7.0);
  EXPECT_EQ(set.inclination, 8.0);
}

TEST(ParseLine1, ExponentFieldsAndYearWindow) {
  struct Case {
    int column;
    const char* text;
    // A pointer to member lets one table cover different fields, as long as they are all doubles.
    double ElementSet::*field;
    double expected;
  };
  // The mantissa has an implied point: " 123 5  " reads as 12305 with exponent 0, hence 0.12305.
  // Epoch years up to 49 belong to 2000 and from 50 to 1900, and a blank launch year stays 0. A
  // field filled with asterisks reads as 1.0 with its sign, the magnitude that FieldOverflowed
  // looks for.
  const Case cases[] = {
      {45, " 12345-3", &ElementSet::nddot6, 0.12345e-3},
      {45, "-12345-3", &ElementSet::nddot6, -0.12345e-3},
      {45, "      -3", &ElementSet::nddot6, 0.0},     // six blanks: 0
      {45, " 123 5  ", &ElementSet::nddot6, 0.12305},  // blanks read as "0"
      {54, "-11606-4", &ElementSet::bstar, -0.11606e-4},
      {54, " 11606+1", &ElementSet::bstar, 1.1606},
      {54, "      -4", &ElementSet::bstar, 0.0},
      {19, "49", &ElementSet::epochYear, 2049.0},
      {19, "50", &ElementSet::epochYear, 1950.0},
      {19, "00", &ElementSet::epochYear, 2000.0},
      {10, "  ", &ElementSet::launchYear, 0.0},
      {10, "57", &ElementSet::launchYear, 1957.0},
      {10, "07", &ElementSet::launchYear, 2007.0},
      {34, " .********", &ElementSet::ndot2, 1.0},
      {34, "-.********", &ElementSet::ndot2, -1.0},
      {34, "-.00012345", &ElementSet::ndot2, -0.00012345},
      {65, "  12", &ElementSet::elementSetNumber, 12.0},
      {3, "ABCDE", &ElementSet::noradNumber, 0.0},  // no number reads as 0
  };
  for (const auto& c : cases) {
    ElementSet set;
    ASSERT_FALSE(ParseLine1(WithColumns(kIssLine1, c.column, c.text), set));
    EXPECT_DOUBLE_EQ(set.*c.field, c.expected) << "columns from " << c.column << " '" << c.text << "'";
  }
}

TEST(ParseLine1, TextFields) {
  ElementSet set;
  ASSERT_FALSE(ParseLine1(WithColumns(kIssLine1, 3, "  123"), set));
  // Leading blanks of the number become zeros in the text form.
  EXPECT_EQ(set.noradText, "00123");
  ASSERT_FALSE(ParseLine1(WithColumns(kIssLine1, 15, " ab"), set));
  EXPECT_EQ(set.launchPiece, "AB ");
  ASSERT_FALSE(ParseLine1(WithColumns(kIssLine1, 15, "   "), set));
  EXPECT_EQ(set.launchPiece, "   ");
  EXPECT_EQ(set.intlDesignator, "98067   ");
}

TEST(ParseLine1, ShortLineReadsAsBlankPadded) {
  ElementSet set;
  // Forty characters end inside the first-derivative field, so everything after it is read from
  // blanks and comes out as 0. Even a lone "1" is accepted, because only the line number decides.
  ASSERT_FALSE(ParseLine1(kIssLine1.substr(0, 40), set));
  EXPECT_EQ(set.noradNumber, 25544.0);
  EXPECT_EQ(set.bstar, 0.0);
  EXPECT_EQ(set.elementSetNumber, 0.0);
  ASSERT_FALSE(ParseLine1("1", set));
  EXPECT_EQ(set.noradText, "00000");
}

TEST(ParseLine1, EpochDates) {
  struct Case {
    const char* epoch;  // columns 19-32
    double julianDate;
    double hours;
  };
  // Day 1 is 1 January, so day 60 of 2000 is 2451544.5 + 59 = 2451603.5 at 0 h. In 2001, without a
  // leap day, the same number falls on 1 March.
  const Case cases[] = {
      {"00001.00000000", 2451544.5, 0.0},        // 1 January 2000, 0 h
      {"00060.50000000", 2451603.5 + 0.5, 12.0},  // 29 February 2000, leap year
      {"01060.50000000", 2451969.5 + 0.5, 12.0},  // 1 March 2001
      {"99365.25000000", 2451543.5 + 0.25, 6.0},  // 31 December 1999
      {"00366.75000000", 2451909.5 + 0.75, 18.0}, // 31 December 2000
      // Day numbers past the end of the year run on into December's count.
      {"01400.00000000", 2451909.5 + 400.0, 0.0},
      // Below day 1: counted on from 1 January minus one day.
      {"18000.50000000", 2458119.5 - 1.0 + 0.5, 12.0},
  };
  for (const auto& c : cases) {
    ElementSet set;
    ASSERT_FALSE(ParseLine1(WithColumns(kIssLine1, 19, c.epoch), set));
    EXPECT_DOUBLE_EQ(set.epochJulianDate, c.julianDate) << c.epoch;
    EXPECT_NEAR(set.epochHours, c.hours, 1e-9) << c.epoch;
  }
}

TEST(ParseLine2, EccentricityZeroReadsAsTenToTheMinusSeven) {
  ElementSet set;
  ASSERT_FALSE(ParseLine2(WithColumns(kIssLine2, 27, "0000000"), set));
  // The field cannot hold anything between 0 and this value, which is one unit of its seventh
  // digit.
  EXPECT_EQ(set.eccentricity, 1e-07);
  ASSERT_FALSE(ParseLine2(WithColumns(kIssLine2, 27, "9999999"), set));
  EXPECT_DOUBLE_EQ(set.eccentricity, 0.9999999);
}

TEST(DecaySigns, Thresholds) {
  ElementSet set;
  // The limits themselves do not count as decay: 16.2 revolutions a day and 75.0 both pass. The
  // derivative is judged by magnitude, and reaching 1.0 is enough.
  set.meanMotion = 16.2;
  EXPECT_FALSE(MayHaveDecayed(set));
  set.meanMotion = 16.21;
  EXPECT_TRUE(MayHaveDecayed(set));
  set.ndot2 = 0.99999;
  EXPECT_FALSE(FieldOverflowed(set));
  set.ndot2 = -1.0;
  EXPECT_TRUE(FieldOverflowed(set));
  EXPECT_FALSE(BelowDecayAltitude(75.0));
  EXPECT_TRUE(BelowDecayAltitude(74.999));
}

}  // namespace
}  // namespace kalviro::elements
