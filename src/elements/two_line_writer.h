#pragma once
// Building a two-line element set from Keplerian elements: the name line and
// both lines in the columns the reader expects, with their checksums.

#include <string>

namespace kalviro::elements {

// The elements as entered (one record, reused by every conversion).
struct KeplerianRecord {
  std::string satelliteName = std::string(15, ' ');  // 15 characters, blank-filled
  long noradNumber = 0;
  std::string designation = std::string(8, ' ');  // 8 characters, blank-filled
  double epoch = 0.0;                             // YYDDD.TTTTTTTT
  double meanMotionDot2 = 0.0;                    // rev/day^2
  double meanMotionDdot6 = 0.0;
  double bstar = 0.0;
  long elementSetNumber = 0;
  double inclination = 0.0;   // degrees
  double raan = 0.0;          // degrees
  double eccentricity = 0.0;  // below 1
  double argPerigee = 0.0;    // degrees
  double meanAnomaly = 0.0;   // degrees
  double meanMotion = 0.0;    // rev/day
  long revNumber = 0;
};

struct TwoLineText {
  std::string name;  // without trailing blanks
  std::string line1;
  std::string line2;
};

// "NNNNN-N": five mantissa digits after an assumed point and the power of ten
// (-7, -5 or -3, one more where the rounding carries: 9.99996e-8 is "10000-6");
// "00000-0" for (nearly) zero, "n/a    " for 0.001 and above.
std::string ExponentField(double value);

// Values that do not fit their columns give lines of another length, which
// the reader then rejects.
TwoLineText WriteTwoLine(const KeplerianRecord& record);

}  // namespace kalviro::elements
